#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>

#include "_common/Singleton.h"
#include "engine/math/Color.h"
#include "game/progress/SKIN_TYPE.h"
#include "game/progress/SaveJson.h"
#include "game/progress/SecureValues.h"
#include "game/progress/skinBodyLook.h"

// The skins: the selected one, what each still costs, the variants in use by live snakes and
// the look of every segment.
class skinManager : public Singleton<skinManager> {
public:
    static constexpr long long NOTHING_TO_BUY = 72057594037927935LL;  // 2^56 - 1
    static constexpr int PALETTE_SIZE = 8;
    static const std::array<engine::Color3B, PALETTE_SIZE> palette;

    skinManager();

    long long minNeedJewel = NOTHING_TO_BUY;
    std::set<int> usedVariants;  // variants of the player's live snakes
    secureInt curSkinNo = 0;
    std::array<secureInt, SKIN_COUNT> needJewel{};  // 0 or less: unlocked
    // Saves the progress; the game manager installs its save, so that a new selection is
    // kept across a restart like every other change of progress.
    std::function<void()> saveProgress;

    // The skin's record; an index outside the table reads as skin 0.
    static const SKIN_TYPE& skinType(int skin);
    [[nodiscard]] static bool isValidSkin(int skin) { return skin >= 0 && skin < SKIN_COUNT; }

    // Frame, scale, tint and extras of segment `index` (0 the head) of a variant.
    [[nodiscard]] skinBodyLook getBodyLook(int skin, int variant, int index) const;

    [[nodiscard]] int getCurMaxSubSkinNo(int skin) const;
    int getNewSubSkinNo(int skin);
    // Whether `variant` is in use; picture-times-colour and two-tone skins may replace it by a
    // free one and then answer false.
    bool hasSubSkinNo(int skin, int& variant);
    [[nodiscard]] int getNewSubSkinNoForUI(int skin, int current) const;
    void diaSnake(int skin, int variant);

    [[nodiscard]] engine::Color4F getRmColor(int skin, int variant) const;
    // Decodes a two-tone variant (0..55) into two different palette indices.
    static void get2ToneColor(int skin, int variant, int& first, int& second);
    [[nodiscard]] float getDefaultGap(int skin) const;

    [[nodiscard]] long long getNeedJewelForOpen(int skin) const;
    // True when the skin is unlocked afterwards.
    bool decNeedJewelForOpen(int skin, int amount);
    // Selects the skin and saves when the selection changed.
    void setCurSkinNo(int skin);
    void calaMinNeedJewel();
    [[nodiscard]] bool isNew(unsigned long long jewelCnt) const;

    void writeJsonData(SaveJsonWriter& writer) const;
    void readJsonData(const SaveJsonValue& value);

private:
    // The pair choice of two-tone skins: keeps the first colour free of `marked` where it can,
    // then a second colour after it; always a variant in 0..55.
    static int pickTwoTone(int variant, std::array<bool, PALETTE_SIZE> marked);
};
