/*
 * Runs the start-up as a chain of delayed steps on the intro layer: init puts up the splash,
 * firstProc brings up the saved records, checkVersion compares version numbers, and
 * replaceMainScene leads to realReplaceMainScene, which swaps the scenes. A step names its
 * successor through after(), so the order lives in the steps themselves. An update alert halts the
 * chain, and only a button that calls replaceMainScene resumes it. The records must be up before
 * the later steps, and configFolder and onRecordsUp must be set before firstProc runs.
 */
#include "game/flow/introScene.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "game/flow/GameManager.h"
#include "game/flow/mainScene.h"
#include "game/flow/serviceSeam.h"
#include "game/screens/alertBox.h"

introScene* introScene::_this = nullptr;
std::string introScene::configFolder;
std::function<void()> introScene::onRecordsUp;

namespace {

// Splits at the dots and reads the leading digits of each token with strtol, so "1.2b.x" gives {1,
// 2, 0}. The last token has no dot after it; substr then clamps the oversized length to the end of
// the text. Empty text gives {0}, so the result always has at least one part.
std::vector<long> versionParts(const std::string& version) {
    std::vector<long> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = version.find('.', start);
        const std::string token = version.substr(start, dot - start);
        parts.push_back(std::strtol(token.c_str(), nullptr, 10));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// The store page opens and the game ends: an update is the only way on.
void updateAndQuit() {
    serviceSeam::sendAppUpdate();
    engine::Director::getInstance()->end();
}

}  // namespace

introScene::introScene() {
    _this = this;
}

introScene::~introScene() {
    // A newer intro may already have taken the pointer, and its registration must survive this
    // one's destruction.
    if (_this == this) _this = nullptr;
}

engine::Scene* introScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    introScene* layer = create();
    if (!scene || !layer) return nullptr;
    layer->setName("introScene");
    scene->addChild(layer);
    return scene;
}

introScene* introScene::create() {
    return engine::createWith<introScene>([](introScene* i) { return i->init(); });
}

bool introScene::init() {
    if (!_baseSceneLayer::init()) return false;
    GameManager* gm = GameManager::getInstance();
    const engine::Size win = gm->winSize();
    backdrop = engine::ui::Layout::create();
    if (!backdrop) return false;
    backdrop->setContentSize(win);
    backdrop->setAnchorPoint({0.f, 0.f});
    backdrop->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    backdrop->setBackGroundColor({255, 255, 255});
    addChild(backdrop);
    splash = engine::Sprite::create("Default@2x.png");
    if (splash) {
        const engine::Size image = splash->getContentSize();
        // The smaller ratio keeps the whole picture visible: 640 x 960 in a 1080 x 2400 window
        // gives min(1.6875, 2.5), so it is drawn 1080 x 1620 with bars of 390 above and below. An
        // empty picture would divide by zero.
        if (image.width > 0.f && image.height > 0.f)
            splash->setScale(std::min(win.width / image.width, win.height / image.height));
        splash->setPosition(win.width * 0.5f, win.height * 0.5f);
        backdrop->addChild(splash);
        // Where the splash does not reach (a 640 x 960 picture on a longer screen), the bars
        // continue its edges instead of flashing white before a dark game.
        if (const engine::Texture2D* picture = splash->getTexture())
            backdrop->setBackGroundColor(edgeColour(*picture));
    } else {
        // The white screen stands in; the start-up goes on without the picture.
        engine::logWarning("intro: the splash image Default@2x.png is missing");
    }
    // Scheduled rather than called, so that init returns and createScene can attach the layer
    // before the records are loaded.
    after(0.01f, &introScene::firstProc);
    return true;
}

engine::Color3B introScene::edgeColour(const engine::Texture2D& picture) {
    const int w = picture.getPixelsWide();
    const int h = picture.getPixelsHigh();
    const std::vector<uint8_t>& rgba = picture.getPixels();
    // Four bytes per pixel are indexed below without further checks, so a buffer shorter than that
    // is turned away here.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return {255, 255, 255};
    std::array<std::vector<uint8_t>, 3> channels;
    const auto take = [&](int x, int y) {
        const size_t at =
            (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        for (size_t c = 0; c < 3; ++c) channels[c].push_back(rgba[at + c]);
    };
    for (int x = 0; x < w; ++x) {
        take(x, 0);
        take(x, h - 1);
    }
    // The corners already came with the rows, so the columns skip the first and last y. A 4 x 3
    // picture gives 8 samples from the rows and 2 from the columns.
    for (int y = 1; y + 1 < h; ++y) {
        take(0, y);
        take(w - 1, y);
    }
    uint8_t middle[3];
    for (size_t c = 0; c < 3; ++c) {
        std::vector<uint8_t>& values = channels[c];
        // Only the middle position has to be in order, so a full sort is not needed. With 10
        // samples it is index 5, the upper of the two middle values. A median keeps a few odd edge
        // pixels from tinting the bars, as an average would.
        std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                         values.end());
        middle[c] = values[values.size() / 2];
    }
    return {middle[0], middle[1], middle[2]};
}

void introScene::after(float seconds, void (introScene::*step)()) {
    runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds),
                                 engine::CallFunc::create([this, step] { (this->*step)(); })));
}

void introScene::firstProc() {
    serviceSeam::bringUpRecords(configFolder);
    // Called after the records are brought up, so the callback can rely on them.
    if (onRecordsUp) onRecordsUp();
    after(0.2f, &introScene::checkVersion);
}

void introScene::checkVersion() {
    const std::string mine = serviceSeam::getAppVersion();
    // The minimum is tested first, so a version below both limits gets the alert without a way
    // into the game. With version 1.2 and minimum 1.3 the comparison gives -1 and the chain stops
    // here.
    if (compareVersion(mine, serviceSeam::minVersion()) < 0) {
        if (alertBox* alert = alertBox::createWithKey("alarm_msg_update_min_ver", 160))
            alert->addBtn(alertBox::BTN_OK, updateAndQuit);
        return;
    }
    if (compareVersion(mine, serviceSeam::curVersion()) < 0) {
        alertBox* alert = alertBox::createWithKey("alarm_msg_update_cur_ver", 160);
        // This update is optional, so a failed alert must not strand the player on the splash.
        if (!alert) {
            replaceMainScene();
            return;
        }
        // The button may be pressed much later, so the handler looks the intro up again through
        // _this and does nothing when it is gone.
        alert->addBtn(alertBox::BTN_NO, [] {
            if (introScene::_this) introScene::_this->replaceMainScene();
        });
        alert->addBtn(alertBox::BTN_YES, updateAndQuit);
        return;
    }
    replaceMainScene();
}

void introScene::replaceMainScene() {
    // The sign-in is not forced and its result is ignored: the main scene follows after the delay
    // whatever the answer.
    GameManager::getInstance()->connectGameCenter(false, [](bool) {});
    after(0.2f, &introScene::realReplaceMainScene);
}

void introScene::realReplaceMainScene() {
    GameManager* gm = GameManager::getInstance();
    gm->sendAnalyticsStart();
    // Built before the swap, so a failure leaves the intro on screen. Building it also registers
    // it as the root scene and opens the title.
    engine::Scene* main = mainScene::createScene();
    if (!main) {
        engine::logError("intro: the main scene could not be built");
        return;
    }
    engine::Director::getInstance()->replaceScene(main);
    gm->playBGM();
}

signed char introScene::compareVersion(const std::string& a, const std::string& b) {
    const std::vector<long> left = versionParts(a);
    const std::vector<long> right = versionParts(b);
    // Parts are compared as numbers from the left, and the first difference decides: "1.10" is
    // newer than "1.9" because 10 > 9, though plain text order says the opposite. The shorter
    // version is padded with zeros, so "1.2" against "1.2.1" ends at 0 < 1 and gives -1.
    const std::size_t n = std::max(left.size(), right.size());
    for (std::size_t i = 0; i < n; ++i) {
        const long l = i < left.size() ? left[i] : 0;
        const long r = i < right.size() ? right[i] : 0;
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}
