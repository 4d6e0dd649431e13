/*
 * Stacks text samples down the screen: a shadowed title, lines in several scripts, three wrapped
 * paragraphs, a wrapped Japanese text and digits in a bitmap font. A running y value starts near
 * the top and is lowered after each block, so changing one step moves everything below it.
 */
#include "host/desktop/demos/TextDemo.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"

using namespace engine;

TextDemo* TextDemo::create() {
    return createWith<TextDemo>();
}

bool TextDemo::init() {
    if (!Scene::init()) return false;
    const Size size = getContentSize();
    addChild(LayerColor::create({245, 240, 228, 255}, size.width, size.height), -10);
    float y = size.height - 60.f;

    Label* title = Label::createWithSystemFont("Zandoriks", "Helvetica-Bold", 64);
    title->setTextColor({200, 60, 40, 255});
    title->enableShadow({0, 0, 0, 110}, Size(3, -3));
    title->setPosition(size.width / 2, y);
    addChild(title);
    y -= 90.f;

    const char* lines[] = {"Score 1,234,567  Best 98,765", "Punkte · Puntuación · Pontuação",
                           "Очки и жизни · Σκορ", "最高得分 · ハイスコア · 최고 점수"};
    for (const char* text : lines) {
        Label* l = Label::createWithSystemFont(text, "HelveticaNeue", 30);
        l->setTextColor({30, 30, 30, 255});
        l->setPosition(size.width / 2, y);
        addChild(l);
        y -= 52.f;
    }

    // Wrapped paragraphs in boxes, one per alignment; the box shows the measured size.
    const std::string paragraph = "Swipe to steer the snakes through the blocks and eat the food.";
    const TextHAlignment aligns[3] = {TextHAlignment::LEFT, TextHAlignment::CENTER,
                                      TextHAlignment::RIGHT};
    for (int i = 0; i < 3; ++i) {
        // Height 0 leaves the height open: the text wraps at 180 units and the label grows to fit
        // its lines.
        Label* l =
            Label::createWithSystemFont(paragraph, "HelveticaNeue", 22, Size(180, 0), aligns[i]);
        l->setTextColor({20, 20, 60, 255});
        LayerColor* box = LayerColor::create({180, 210, 255, 255}, l->getContentSize().width,
                                             l->getContentSize().height);
        // The boxes start at x 20, 225 and 430, leaving 25 units between them. Subtracting each
        // box's own height lines up their top edges at y - 20.
        box->setPosition(20.f + 205.f * static_cast<float>(i),
                         y - 20.f - l->getContentSize().height);
        // With its anchor at the lower left and its position left at zero, the label covers its
        // box exactly.
        l->setAnchorPoint({0, 0});
        box->addChild(l);
        addChild(box);
    }
    // A fixed step, not the measured height, so a longer paragraph or larger font needs a larger
    // value here.
    y -= 200.f;

    Label* cjk = Label::createWithSystemFont(
        "蛇をスワイプして、ブロックを壊そう。食べ物を食べると長くなります。", "Helvetica-Bold", 26,
        Size(560, 0), TextHAlignment::CENTER);
    cjk->setTextColor({60, 30, 90, 255});
    cjk->setPosition(size.width / 2, y);
    addChild(cjk);
    y -= 110.f;

    // The bitmap font comes from a file, so the digits are left out when it cannot be loaded.
    if (Label* digits = Label::createWithBMFont("fonts/PT_Caption.fnt", "0123456789")) {
        digits->setPosition(size.width / 2, y);
        digits->setColor({40, 120, 60});
        digits->setScale(0.8f);
        // The pulse ends at 0.8, the scale set above, so it repeats without a jump.
        digits->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.6f, 0.9f), ScaleTo::create(0.6f, 0.8f))));
        addChild(digits);
    }
    return true;
}
