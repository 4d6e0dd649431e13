/*
 * Gives a snake its skin and colour variant, then leaves the rest of its setup to spSnakeMoveCtl.
 * Player snakes obtain their variant from the skin manager and hand it back on destruction; the
 * others just pick a colour. Both create() forms return null when init() fails.
 */
#include "game/play/model/spSnake.h"

#include "engine/base/Random.h"
#include "game/play/model/fieldContext.h"
#include "game/progress/skinManager.h"

spSnake::~spSnake() {
    if (holdsVariant) skinManager::getInstance()->diaSnake(skinIdx, colorIdx);
}

std::unique_ptr<spSnake> spSnake::create(const fieldContext& context, bool player, int skin,
                                         engine::Vec2 pos, int tail, bool asFood) {
    auto snake = std::make_unique<spSnake>(context);
    if (!snake->init(player, skin, pos, tail, asFood)) return nullptr;
    return snake;
}

std::unique_ptr<spSnake> spSnake::create(spSnake* from) {
    if (from == nullptr) return nullptr;
    auto snake = std::make_unique<spSnake>(from->context());
    if (!snake->init(from)) return nullptr;
    return snake;
}

bool spSnake::init(bool player, int skin, const engine::Vec2& pos, int tail, bool asFood) {
    skinManager* skins = skinManager::getInstance();
    // An invalid skin falls back to 0 before it is used to look up variants.
    skinIdx = skinManager::isValidSkin(skin) ? skin : 0;
    isPlayer = player;
    if (isPlayer && !asFood) {
        colorIdx = skins->getNewSubSkinNo(skinIdx);
        holdsVariant = true;
    } else {
        // The count of variants must not be zero here, as it is the divisor.
        colorIdx = static_cast<int>(engine::systemRandom() %
                                    static_cast<uint32_t>(skins->getCurMaxSubSkinNo(skinIdx)));
    }
    return spSnakeMoveCtl::init(pos, tail, asFood);
}

// A null source or one that is not an spSnake fails before a variant is obtained, so nothing has
// to be handed back.
bool spSnake::init(spSnakeMoveCtl* from) {
    const auto* source = dynamic_cast<spSnake*>(from);
    if (source == nullptr) return false;
    skinManager* skins = skinManager::getInstance();
    isPlayer = source->isPlayer;
    skinIdx = source->skinIdx;
    if (isPlayer) {
        colorIdx = skins->getNewSubSkinNo(skinIdx);
        holdsVariant = true;
    } else {
        colorIdx = skins->getNewSubSkinNoForUI(skinIdx, source->colorIdx);
    }
    return spSnakeMoveCtl::init(from);
}

void spSnake::makeNewBody() {
    bodies.emplace_back();
    bodies.back().bornFrame = context().frames();
}

void spSnake::showNum(bool show) {
    labelVisible = show;
    deltaMoveSnake({0.0f, 200.0f}, false);
}
