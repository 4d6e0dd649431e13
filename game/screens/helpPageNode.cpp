/*
 * Builds one help page: a picture with a caption hung below its lower edge. Page 4 has no image
 * file; init makes a dark box for it, and makeItemDesc fills that box with six rows of icon, name
 * and description. The picture has to exist before the caption and the rows, because both are
 * placed by its size and become its children.
 */
#include "game/screens/helpPageNode.h"

#include <array>

#include "_common/StrFormat.h"
#include "_common/ui/LabelEx.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/progress/spItemType.h"
#include "game/screens/screenKit.h"

namespace {

constexpr int Z_CAPTION = 100;

// The localized text of a key that the localized `pattern` makes with `number`.
std::string numberedText(const char* pattern, int number) {
    // Two lookups: the pattern's own text is fetched first, then the text of the key made from it.
    // If the pattern comes back as "MSG_HELP_%03d", number 1 asks for "MSG_HELP_001".
    return screenKit::text(screenKit::withNumber(screenKit::text(pattern), number).c_str());
}

}  // namespace

helpPageNode* helpPageNode::create(int page) {
    return engine::createWith<helpPageNode>(page);
}

bool helpPageNode::init(int page) {
    if (!engine::Node::init()) return false;
    GameManager* gm = GameManager::getInstance();
    if (page == 4) {
        auto* box = screenKit::roundBox();
        if (!box) return false;
        box->setContentSize({WIDTH, HEIGHT});
        box->setColor({20, 20, 20});
        picture = box;
    } else {
        // Image names count from 0 and caption keys from 1: page 2 loads image/help_2.png and
        // takes caption number 3.
        picture = engine::Sprite::create(FORMAT_STR64("image/help_%d.png", page));
        if (!picture) return false;
    }
    addChild(picture, 1);
    caption = engine::Label::createWithSystemFont(numberedText("MSG_HELP_%03d", page + 1),
                                                  SYSTEM_FONT_BOLD, gm->getFontSize(30));
    if (!caption) return false;
    caption->setColor({40, 128, 40});
    caption->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    caption->setWidth(WIDTH);
    caption->setPosition(picture->getContentSize().width * 0.5f, -60.f);
    picture->addChild(caption, Z_CAPTION);
    if (page == 4) makeItemDesc();
    return true;
}

void helpPageNode::makeItemDesc() {
    struct Row {
        spItemType item;
        float width;
    };
    // The order matters: row r takes name and description number r + 1, so moving an item here
    // means renumbering its texts. The width is what the icon measures after scaling.
    static constexpr std::array<Row, 6> rows{{{ITEM_SNAKE, 60.f},
                                              {ITEM_BOOSTER, 60.f},
                                              {ITEM_MAGNET, 60.f},
                                              {ITEM_BOMB, 60.f},
                                              {ITEM_ALL_FOOD, 60.f},
                                              {ITEM_JEWEL, 40.f}}};
    GameManager* gm = GameManager::getInstance();
    const float boxHeight = picture->getContentSize().height;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        // Rows go down from the top in steps of 97: in the 610 high box the first lies at 560 and
        // the sixth at 75.
        const float y = boxHeight - 50.f - 97.f * static_cast<float>(r);
        const Row& row = rows[static_cast<std::size_t>(r)];
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(itemFrame(row.item))) {
            const float w = icon->getContentSize().width;
            // A 120 wide icon in a 60 wide row gets scale 0.5. A frame of no width keeps scale 1,
            // which avoids dividing by zero.
            icon->setScale(w > 0.f ? row.width / w : 1.f);
            icon->setPosition(50.f, y);
            picture->addChild(icon, 10);
            if (r == 5) {
                if (engine::Sprite* gauge =
                        engine::Sprite::createWithSpriteFrameName("result_guage")) {
                    // A child of the icon, behind it: the scale is in the icon's space.
                    gauge->setScale(0.6f);
                    gauge->setPosition(w * 0.5f, icon->getContentSize().height * 0.5f);
                    icon->addChild(gauge, -1);
                }
            }
        }
        engine::Label* name = engine::Label::createWithSystemFont(
            numberedText("MSG_HELP_ITEM_NAME_%02d", r + 1), SYSTEM_FONT_BOLD, gm->getFontSize(24));
        if (name) {
            name->setAnchorPoint({0.f, 0.5f});
            name->setColor({255, 128, 0});
            name->setPosition(86.f, y + 12.f);
            const float width = name->getContentSize().width;
            if (width > 350.f) name->setScale(350.f / width);
            picture->addChild(name, 10);
        }
        engine::Label* desc =
            engine::Label::createWithSystemFont(numberedText("MSG_HELP_ITEM_DESC_%02d", r + 1),
                                                SYSTEM_FONT_REGULAR, gm->getFontSize(21));
        // Only this row's description is dropped; its icon and name stay.
        if (!desc) continue;
        desc->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        desc->setAnchorPoint({0.f, 1.f});
        desc->setColor({240, 240, 240});
        desc->setPosition(86.f, y - 4.f);
        desc->setWidth(350.f);
        // Starts from the 21 set above and tries 20 down to 12. A description of the full 70 ends
        // at y - 74, just above the centre of the next row's name at y - 85.
        for (int size = 20;
             desc->getContentSize().height > DESC_MAX_HEIGHT && size >= DESC_MIN_SIZE; --size)
            desc->setSystemFontSize(gm->getFontSize(static_cast<float>(size)));
        picture->addChild(desc, 10);
    }
}
