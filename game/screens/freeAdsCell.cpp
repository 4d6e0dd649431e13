/*
 * Builds a row that offers jewels for a rewarded video and keeps its button in step with whether a
 * video can be shown. init lays out the box, button and texts, then calls chkAvaiableAds, which
 * queues itself again as a tagged action until a video is available. A tap runs onClickAds, and
 * the video's answer arrives in the static grantReward, which works without the row. Constructor
 * and destructor maintain a set of live rows, which tells that answer whether the row that began
 * it may still be used.
 */
#include "game/screens/freeAdsCell.h"

#include <set>

#include "_common/SoundManager.h"
#include "_common/ui/LabelEx.h"
#include "_common/ui/edgeRoundBox.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/flow/registerGameSounds.h"
#include "game/flow/serviceSeam.h"
#include "game/progress/spItemType.h"
#include "game/screens/alertBox.h"
#include "game/screens/screenKit.h"
#include "game/screens/shownJewels.h"
#include "game/screens/upgradeBtn.h"

namespace {

constexpr int Z_PARTS = 100;

}  // namespace

freeAdsCell* freeAdsCell::_this = nullptr;

namespace {

std::set<const freeAdsCell*>& liveCells() {
    static std::set<const freeAdsCell*> cells;
    return cells;
}

constexpr float MIN_SUB_SIZE = 14.f;

}  // namespace

freeAdsCell::freeAdsCell() {
    _this = this;
    liveCells().insert(this);
}

freeAdsCell::~freeAdsCell() {
    liveCells().erase(this);
    // Only the newest row clears the pointer, so an older row destroyed later leaves its
    // successor's entry alone.
    if (_this == this) _this = nullptr;
}

bool freeAdsCell::isAlive(const freeAdsCell* cell) {
    // Only the address is looked up and the row itself is not read, so a pointer to a destroyed
    // row may be passed. Null gives false.
    return cell && liveCells().count(cell) > 0;
}

freeAdsCell* freeAdsCell::create(const engine::Size& size) {
    return engine::createWith<freeAdsCell>(size);
}

bool freeAdsCell::init(const engine::Size& size) {
    if (!engine::Node::init()) return false;
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    GameManager* gm = GameManager::getInstance();
    edgeRoundBox* box = edgeRoundBox::create(size);
    if (!box) return false;
    box->setAnchorPoint({0.f, 0.f});
    addChild(box, 1);
    const engine::Color3B colour = box->setColorWithNum(1);

    // The picture is optional: without its frame the row is still built. The jewel is a child of
    // the gauge and takes on its scale, so it shows at 1.8 * 13 / 36 = 0.65.
    if (engine::Sprite* gauge = engine::Sprite::createWithSpriteFrameName("result_guage")) {
        gauge->setScale(13.f / 36.f);
        gauge->setPosition(50.f, size.height * 0.5f);
        box->addChild(gauge, Z_PARTS);
        if (engine::Sprite* jewel =
                engine::Sprite::createWithSpriteFrameName(itemFrame(ITEM_JEWEL))) {
            const engine::Size g = gauge->getContentSize();
            jewel->setScale(1.8f);
            jewel->setAnchorPoint({0.5f, 0.6f});
            jewel->setPosition(g.width * 0.5f, g.height * 0.5f);
            gauge->addChild(jewel, Z_PARTS);
        }
    }

    videoButton = upgradeBtn::create(true);
    if (!videoButton) return false;
    videoButton->setPosition(size.width - 10.f, size.height * 0.5f);
    box->addChild(videoButton, Z_PARTS);
    const engine::Color3B light = videoButton->applyColor(colour);
    screenKit::onRelease(videoButton, [this] { onClickAds(); });

    // Width left for both texts: a 600 wide row with a 200 wide button gives 600 - 100 - 180 - 10
    // = 310.
    const float limit = size.width - 100.f - 0.9f * videoButton->getContentSize().width - 10.f;
    titleLabel = engine::Label::createWithSystemFont(
        screenKit::withNumber(screenKit::text("MSG_ADS_JEWEL_01"), gm->getRewardAdsCnt()),
        SYSTEM_FONT_BOLD, gm->getFontSize(32));
    if (!titleLabel) return false;
    titleLabel->setAnchorPoint({0.f, 0.f});
    titleLabel->setPosition(98.f, size.height * 0.5f + 2.f);
    box->addChild(titleLabel, Z_PARTS);
    const float width = titleLabel->getContentSize().width;
    // A slightly long title is scaled, a much longer one gets a smaller font and wraps. With a
    // limit of 310, a width of 350 is scaled by 0.89, while 400 would need 0.78 and wraps instead.
    if (width > limit) {
        if (limit / width >= 0.8f) {
            titleLabel->setScale(limit / width);
        } else {
            titleLabel->setSystemFontSize(gm->getFontSize(24));
            titleLabel->setHorizontalAlignment(engine::TextHAlignment::LEFT);
            titleLabel->setWidth(limit);
        }
    }

    subLabel = engine::Label::createWithSystemFont(screenKit::text("MSG_ADS_JEWEL_02"),
                                                   SYSTEM_FONT_REGULAR, gm->getFontSize(22));
    if (!subLabel) return false;
    subLabel->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    subLabel->setAnchorPoint({0.f, 1.f});
    subLabel->setPosition(98.f, size.height * 0.5f - 4.f);
    subLabel->setWidth(limit);
    subLabel->setColor(light);
    box->addChild(subLabel, Z_PARTS);
    // Long translations stay inside the box's lower half.
    const float room = size.height * 0.5f - 10.f;
    // Tries sizes 21 down to 14 and then stops, even if the text is still too high.
    for (float s = 21.f; subLabel->getContentSize().height > room && s >= MIN_SUB_SIZE; s -= 1.f)
        subLabel->setSystemFontSize(gm->getFontSize(s));

    chkAvaiableAds();
    return true;
}

void freeAdsCell::chkAvaiableAds() {
    const bool available = serviceSeam::isVideoAvailable();
    if (videoButton) videoButton->setOn(available);
    // Taps and rewards call this too, so the pending poll is dropped first; otherwise several
    // would run side by side.
    stopActionByTag(POLL_TAG);
    if (available) return;
    engine::Action* poll = engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { chkAvaiableAds(); }));
    poll->setTag(POLL_TAG);
    runAction(poll);
}

void freeAdsCell::onClickAds() {
    screenKit::playClick();
    if (!serviceSeam::isNetworkAvailable()) {
        if (alertBox* alert = alertBox::createWithKey("MSG_NEED_NETWORK", 160))
            alert->addBtn(alertBox::BTN_OK, nullptr);
        return;
    }
    if (!serviceSeam::isVideoAvailable()) return;
    freeAdsCell* self = this;
    const bool started =
        serviceSeam::showVideoAds([self](bool rewarded) { grantReward(rewarded, self); });
    // The video just started may have been the last one ready, so the button is brought up to date
    // at once.
    if (started) chkAvaiableAds();
}

void freeAdsCell::grantReward(bool rewarded, freeAdsCell* startedBy) {
    // An unrewarded answer ends here, with no jewels, sound or button update.
    if (!rewarded) return;
    GameManager* gm = GameManager::getInstance();
    gm->grantVideoReward();
    // The screen may have closed while the video played: saved either way, and shown on
    // whatever screen is open now.
    refreshShownJewels();
    SoundManager::getInstance()->playEffect(SoundManager::NORMAL, SFX_JEWEL, false, 1.0f);
    if (isAlive(startedBy)) startedBy->chkAvaiableAds();
}
