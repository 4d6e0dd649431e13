/*
 * Builds four scenes that exercise the shared UI widgets: a long recycled list, buttons, number
 * labels and shader effects. Each starts from darkScene, which loads the game atlas into the
 * shared frame cache before any widget asks for a frame by name, and then places its widgets from
 * the window size. Widgets whose pictures or fonts are missing are mostly skipped, so a scene can
 * still come up partly filled. Repeating actions keep the list, the numbers and the fading block
 * moving without input, while the button scene answers touches through its listeners.
 */
#include "host/desktop/demos/UiDemoScenes.h"

#include <algorithm>
#include <string>

#include "_common/ui/ImageViewEx.h"
#include "_common/ui/LabelEx.h"
#include "_common/ui/ListViewEx.h"
#include "_common/ui/ListViewExDataSource.h"
#include "_common/ui/ListViewExDelegate.h"
#include "_common/ui/ParticleSystemQuadEx.h"
#include "_common/ui/ShaderAction.h"
#include "_common/ui/ShaderSprite.h"
#include "_common/ui/edgeRoundBox.h"
#include "_common/ui/jewelLabel.h"
#include "_common/ui/spriteButton.h"
#include "_common/ui/uiFontLabel.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextLayout.h"
#include "host/desktop/demos/DemoRowCell.h"

using namespace engine;

namespace {

constexpr const char* kAtlas = "image/img_game.plist";
constexpr float kRowHeight = 110.f;

Scene* darkScene() {
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    // A missing atlas is only logged. The scene is still returned, and the code that uses atlas
    // frames checks for null.
    if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile(kAtlas)) {
        logWarning("demo: the game atlas is missing; pictures are left out");
    }
    if (LayerColor* back = LayerColor::create({22, 22, 22, 255})) scene->addChild(back, -100);
    return scene;
}

// The label is returned so that the caller can change it later, as the button scene does with its
// status line.
LabelEx* caption(Scene* scene, const std::string& text, float y) {
    LabelEx* l = LabelEx::createCenterSystemFont("Helvetica-Bold", 34.f, text);
    if (l) {
        l->setPosition(scene->getContentSize().width / 2, y);
        scene->addChild(l, 10);
    }
    return l;
}

// A caption on a button's face, under its press shade so it darkens with it.
void labelButton(spriteButton* button, const std::string& text, float size,
                 const Color3B& colour = {255, 255, 255}) {
    LabelEx* l = LabelEx::createCenterSystemFont("Helvetica-Bold", size, text);
    if (!l) return;
    l->setColor(colour);
    // The label is a child of the button, so its position is in the button's own coordinates and
    // half the size is the centre.
    const Size face = button->getContentSize();
    l->setPosition(face.width / 2, face.height / 2);
    button->addChild(l, 100);
}

// The list demo's rows: 200 of them, shown by recycled cells; a tap logs the row.
class DemoRows : public Ref, public ListViewExDataSource, public ListViewExDelegate {
public:
    using ListViewExDelegate::tableCellTouched;
    // The same width and height are given to new cells below; change them together or the cells
    // will not fit their rows.
    Size cellSizeForTable(ListViewEx*) override { return {600.f, kRowHeight}; }
    int numberOfCellsInTableView(ListViewEx*) override { return 200; }
    ListExItem* tableCellAtIndex(ListViewEx* table, int row) override {
        // The cast holds because this source creates only DemoRowCell objects. A null result means
        // no cell is free for reuse, and a new one is made.
        auto* cell = static_cast<DemoRowCell*>(table->dequeueCell());
        if (!cell) cell = DemoRowCell::create(600.f, kRowHeight);
        // Runs for new and reused cells alike, since a reused one still shows its previous row.
        if (cell) cell->showRow(row);
        return cell;
    }
    void tableCellTouched(ListViewEx*, ListExItem* cell) override {
        // The index counts from 0, so adding 1 matches the title showRow gives the cell.
        logInfo("demo: row %d tapped", cell->getIdx() + 1);
    }
    void tableCellLongTouched(ListViewEx*, ListExItem* cell) override {
        logInfo("demo: row %d held", cell->getIdx() + 1);
    }
    // Highlighting only dims the cell, and the method below must put back the full 255.
    void tableCellHighlight(ListViewEx*, ListExItem* cell) override { cell->setOpacity(160); }
    void tableCellUnhighlight(ListViewEx*, ListExItem* cell) override { cell->setOpacity(255); }
};

}  // namespace

Scene* UiDemoScenes::createList() {
    Scene* scene = darkScene();
    if (!scene) return nullptr;
    const Size win = scene->getContentSize();
    caption(scene, "200 rows, recycled", win.height - 60.f);
    auto* rows = new DemoRows();
    ListViewEx* list = ListViewEx::create();
    if (!list) {
        // No list has taken the rows yet, so the reference from new is dropped here to free them.
        rows->release();
        return nullptr;
    }
    // The scene keeps the rows alive as long as the list.
    list->setUserObject(rows);
    // Gives up the creating reference once the list holds its own. Releasing before setUserObject
    // would destroy the rows while they are still needed as data source and delegate.
    rows->release();
    // From its bottom at 20 the view reaches up to 140 below the top edge, which leaves room for
    // the caption.
    list->setViewSize({600.f, win.height - 160.f});
    list->setAnchorPoint({0.5f, 0.f});
    list->setPosition(win.width / 2, 20.f);
    list->setTopMargin(20.f);
    list->setBottomMargin(20.f);
    list->setDataSource(rows);
    list->setDelegate(rows);
    scene->addChild(list, 0);
    // Comes after the source, delegate, size and margins are set, so the rows are laid out with
    // the final values.
    list->reloadData();
    // Without a finger on it the list glides to its end and back, so a headless run scrolls.
    list->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.f),
        CallFunc::create([list] { list->scrollCenterAtItem(199, 6.f, true); }),
        DelayTime::create(7.f), CallFunc::create([list] { list->scrollAtItem(0, 6.f, true); }),
        DelayTime::create(6.f))));
    return scene;
}

Scene* UiDemoScenes::createButtons() {
    Scene* scene = darkScene();
    if (!scene) return nullptr;
    const Size win = scene->getContentSize();
    LabelEx* status = caption(scene, "Press a button", win.height - 80.f);
    // Makes one listener per button. The name is copied into it because the listener outlives this
    // function, and only the ENDED event changes the status text, so a touch that merely begins or
    // moves leaves it alone.
    auto report = [status](const std::string& name) {
        return [status, name](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED && status) {
                status->setString(name + " pressed");
            }
        };
    };
    float y = win.height - 250.f;
    // The face needs an atlas frame. Without it the button is skipped along with its step down in
    // y, so the jewels move up into its place.
    if (Scale9Sprite* face =
            Scale9Sprite::createWithSpriteFrameName("round_box_16_40", {19, 19, 2, 2})) {
        face->setContentSize({400.f, 110.f});
        face->setColor({0, 200, 255});
        spriteButton* wide = spriteButton::create(face);
        wide->setPosition(win.width / 2, y);
        wide->addTouchEventListener(report("The wide button"));
        labelButton(wide, "Play", 48.f);
        scene->addChild(wide);
        y -= 180.f;
    }
    if (spriteButton* jewel = spriteButton::create("item_jewel2")) {
        jewel->setPosition(win.width / 2 - 120.f, y);
        jewel->addTouchEventListener(report("The jewel"));
        scene->addChild(jewel);
    }
    // Same picture as the jewel beside it, but disabled and without a listener, to compare the two
    // looks.
    if (spriteButton* off = spriteButton::create("item_jewel2")) {
        off->setPosition(win.width / 2 + 120.f, y);
        off->setEnabled(false);
        scene->addChild(off);
        caption(scene, "disabled", y - 80.f)->setPositionX(win.width / 2 + 120.f);
    }
    y -= 220.f;
    if (Scale9Sprite* face =
            Scale9Sprite::createWithSpriteFrameName("round_box_16_40", {19, 19, 2, 2})) {
        face->setContentSize({400.f, 90.f});
        spriteButton* grey = spriteButton::create(face);
        grey->setPosition(win.width / 2, y);
        // Greying is separate from setEnabled: this button is not disabled here and still gets a
        // listener.
        grey->showGray(true);
        grey->addTouchEventListener(report("The grey button"));
        labelButton(grey, "Greyed out", 40.f, {40, 40, 40});
        scene->addChild(grey);
    }
    return scene;
}

Scene* UiDemoScenes::createLabels() {
    Scene* scene = darkScene();
    if (!scene) return nullptr;
    const Size win = scene->getContentSize();
    caption(scene, "Numbers count in 18 ticks", win.height - 80.f);
    const TFONTTYPE types[] = {FONT_TYPE_1, FONT_TYPE_2, FONT_TYPE_3, FONT_TYPE_4};
    float y = win.height - 200.f;
    constexpr float kPadWidth = 360.f;
    for (TFONTTYPE type : types) {
        // These two types get a light pad behind them, and only they are shrunk to fit it.
        const bool boxed = type == FONT_TYPE_1 || type == FONT_TYPE_4;
        if (boxed) {
            if (edgeRoundBox* pad = edgeRoundBox::create({kPadWidth, 90.f})) {
                pad->setColor({230, 230, 230});
                pad->setPosition(win.width / 2, y);
                scene->addChild(pad, 0);
            }
        }
        uiFontLabel* number = uiFontLabel::create(type);
        // Stops at the first font that cannot be created. y then stays at that place, and the
        // price below takes it.
        if (!number) break;
        number->setPosition(win.width / 2, y);
        number->setScale(1.5f);
        scene->addChild(number, 1);
        if (boxed) {
            // Long numbers shrink to stay inside their box while they count.
            number->schedule(
                [number](float) {
                    // The pad less 15 units on each side, 330 in all. A number 200 wide keeps the
                    // full scale of 1.5, while one 300 wide is reduced to 330 / 300 = 1.1.
                    const float room = kPadWidth - 30.f;
                    // The qualified call takes the plain node size even if the label overrides
                    // getContentSize; the base scale is then applied by hand.
                    const float wide =
                        number->Node::getContentSize().width * number->getBaseScale();
                    // A width of zero keeps 1.5 and avoids dividing by zero.
                    number->setScale(wide > 0.f ? std::min(1.5f, room / wide) : 1.5f);
                },
                "fit-box");
        }
        // The number is set before the delay, so the first value appears as soon as the action
        // runs, with a new one every 1.5 seconds. The action runs on the label it captures.
        number->runAction(RepeatForever::create(
            Sequence::create(CallFunc::create([number] {
                                 // The remainder gives 0 to 1999999, so the length varies up to
                                 // seven digits and exercises the fitting above.
                                 number->setNumber(engine::systemRandom() % 2000000u, true);
                             }),
                             DelayTime::create(1.5f))));
        y -= 150.f;
    }
    if (jewelLabel* price = jewelLabel::create(1500, false)) {
        price->setPosition(win.width / 2, y);
        scene->addChild(price, 1);
    }
    if (LabelEx* text =
            LabelEx::createWithSystemFont("Zandoriks · Зандорикс · ザンドリクス", "HelveticaNeue",
                                          30.f, {560.f, 0.f}, TextHAlignment::CENTER)) {
        text->setPosition(win.width / 2, y - 120.f);
        scene->addChild(text, 1);
    }
    return scene;
}

Scene* UiDemoScenes::createEffects() {
    Scene* scene = darkScene();
    if (!scene) return nullptr;
    const Size win = scene->getContentSize();
    caption(scene, "Shader effects", win.height - 60.f);
    if (ParticleSystemQuadEx* back = ParticleSystemQuadEx::create("particle/back_effect5.plist")) {
        back->setPosition(win.width / 2, win.height / 2);
        scene->addChild(back, -50);
    }
    const ShaderSprite::ShaderType types[] = {
        ShaderSprite::ShaderType::NotUse,    ShaderSprite::ShaderType::Grayscale,
        ShaderSprite::ShaderType::Sepia,     ShaderSprite::ShaderType::Pixellate,
        ShaderSprite::ShaderType::Halftone,  ShaderSprite::ShaderType::Polkadot,
        ShaderSprite::ShaderType::Vignette,  ShaderSprite::ShaderType::Sketch,
        ShaderSprite::ShaderType::Trapezoid, ShaderSprite::ShaderType::GaussianBlur,
        ShaderSprite::ShaderType::WaterWave, ShaderSprite::ShaderType::White,
    };
    int i = 0;
    for (ShaderSprite::ShaderType type : types) {
        // A picture of its own: the effects measure in whole-texture coordinates.
        ShaderSprite* s = ShaderSprite::create("image/help_0.png");
        // Every turn loads the same file, so one failure ends the loop instead of trying again.
        if (!s) break;
        // Scales the longer side to 160; with centres 190 apart, at least 30 units stay free
        // between neighbours.
        const float fit = 160.f / std::max(s->getContentSize().width, s->getContentSize().height);
        s->setScale(fit);
        // Three columns, left to right: the remainder less 1 gives -1, 0 or 1. Picture 4 lands in
        // the middle of the second row, at 410 below the top, and the twelve types fill four rows.
        s->setPosition(win.width / 2 + (static_cast<float>(i % 3) - 1.f) * 190.f,
                       win.height - 220.f - static_cast<float>(i / 3) * 190.f);
        scene->addChild(s, 1);
        s->setShader(type, type == ShaderSprite::ShaderType::White ? 2.f : 0.6f, 0.f, 0.f);
        // Lets the sprite's update run every frame.
        s->scheduleUpdate();
        ++i;
    }
    // The bottom row: the shine and a fade on blocks at the ends, and between them one
    // grayscale program drawn at three strengths, each picture with its own.
    const float rowY = 130.f;
    if (ShaderSprite* shiny = ShaderSprite::createWithSpriteFrameName("block3")) {
        shiny->setColor({255, 200, 0});
        shiny->setScale(0.75f);
        // The bottom row has five places 128 units apart, from -256 to 256 around the centre; the
        // blocks take the two ends.
        shiny->setPosition(win.width / 2 - 256.f, rowY);
        shiny->makeRandomShinyEffect();
        scene->addChild(shiny, 1);
    }
    const float strengths[] = {0.f, 0.5f, 1.f};
    for (int k = 0; k < 3; ++k) {
        ShaderSprite* s = ShaderSprite::create("image/help_0.png");
        if (!s) break;
        // The longer side becomes 120, which leaves 8 units between pictures at this spacing.
        s->setScale(120.f / std::max(s->getContentSize().width, s->getContentSize().height));
        s->setPosition(win.width / 2 + static_cast<float>(k - 1) * 128.f, rowY);
        s->setShader(ShaderSprite::ShaderType::Grayscale, strengths[k], 0.f, 0.f);
        scene->addChild(s, 1);
    }
    if (ShaderSprite* fading = ShaderSprite::createWithSpriteFrameName("block3")) {
        fading->setColor({255, 60, 60});
        fading->setScale(0.75f);
        fading->setPosition(win.width / 2 + 256.f, rowY);
        scene->addChild(fading, 1);
        auto* toGrey = ShaderAction::create(ShaderAction::Type::Grayscale, 1.5f, 0.f, 1.f);
        // Playing the action and then its reverse brings the effect back to its starting value, so
        // the loop repeats smoothly.
        fading->runAction(RepeatForever::create(Sequence::create(toGrey, toGrey->reverse())));
    }
    return scene;
}
