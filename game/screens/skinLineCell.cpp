#include "game/screens/skinLineCell.h"

#include "game/screens/freeAdsCell.h"
#include "game/screens/screenKit.h"
#include "game/screens/skinOneCell.h"

namespace {

constexpr int Z_ROW = 100;

}  // namespace

skinLineCell* skinLineCell::create(float width) {
    return engine::createWith<skinLineCell>(width);
}

bool skinLineCell::init(float width) {
    if (!ListExItem::init()) return false;
    holderNode = engine::Node::create();
    if (!holderNode) return false;
    holderNode->setAnchorPoint({0.5f, 0.5f});
    holderNode->setContentSize({width - 50.f, 170.f});
    holderNode->setPosition(width * 0.5f, ROW_HEIGHT * 0.5f);
    addChild(holderNode, Z_ROW);
    const float mid = (width - 50.f) * 0.5f;
    for (std::size_t i = 0; i < skinCells.size(); ++i) {
        skinCells[i] = skinOneCell::create();
        if (!skinCells[i]) return false;
        skinCells[i]->setPosition(mid + 212.f * (static_cast<float>(i) - 1.f), 85.f);
        holderNode->addChild(skinCells[i], Z_ROW);
    }
    return true;
}

void skinLineCell::resetData(int row) {
    rowIndex = row;
    holderNode->setVisible(row > 0);
    if (row == 0) {
        if (!adsRow) {
            adsRow = freeAdsCell::create({holderNode->getContentSize().width, 130.f});
            if (adsRow) {
                adsRow->setPosition(holderNode->getPosition());
                addChild(adsRow, Z_ROW);
            }
        } else {
            adsRow->setVisible(true);
            adsRow->chkAvaiableAds();
        }
        // A recycled row keeps no skins behind the free row.
        for (skinOneCell* cell : skinCells) cell->reset(-1);
        return;
    }
    // Kept hidden for the next time this cell shows row 0: scrolling makes nothing new.
    if (adsRow) {
        adsRow->setVisible(false);
        adsRow->stopActionByTag(freeAdsCell::POLL_TAG);
    }
    for (int i = 0; i < SKINS_PER_ROW; ++i) {
        const int skin = (row - 1) * SKINS_PER_ROW + i;
        skinCells[static_cast<std::size_t>(i)]->reset(skin > LAST_SKIN ? -1 : skin);
    }
}

bool skinLineCell::clickTest(const engine::Vec2& point) {
    if (!holderNode->isVisible()) return false;
    for (skinOneCell* cell : skinCells) {
        if (cell->getSkinNo() < 0 || cell->getSkinNo() > LAST_SKIN) continue;
        // The rectangles are in the holder's space, which sits 25 units in from the row's
        // edge and 15 up: the point moves there first, or taps land on the wrong skin.
        const engine::Vec2 local = holderNode->convertToNodeSpace(convertToWorldSpace(point));
        if (!cell->getCellRect().containsPoint(local)) continue;
        if (cell == skinOneCell::_checkedSkinCell) return true;
        if (cell->check(true)) screenKit::playClick();
        return false;
    }
    return false;
}
