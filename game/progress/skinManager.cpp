/*
 * Turns a skin, a variant and a segment index into a drawable look, picks variants for new snakes,
 * and keeps the unlock prices and the selected skin. A variant packs its choice into one integer:
 * a picture, a palette colour, picture * 8 + colour, or a colour pair, depending on the skin's
 * kind and colour mode. getNewSubSkinNo records the variant in usedVariants, and diaSnake takes it
 * out again. minNeedJewel is a cached minimum, so code that changes needJewel must call
 * calaMinNeedJewel before isNew is asked.
 */
#include "game/progress/skinManager.h"

#include <algorithm>
#include <cstdlib>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "_common/JsonReaders.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/progress/SKIN_TEXTURE.h"

namespace {

// These match SKIN_TYPE::kind in the skin table, and getRmColor relies on their numeric order.
constexpr int KIND_PLAIN = 0;
constexpr int KIND_PICTURE = 2;
constexpr int KIND_PICTURE_COLOUR = 3;
constexpr int KIND_HEAD_BODY_COLOUR = 4;
constexpr int KIND_HEAD_BODY = 5;
constexpr int KIND_STRETCH_TINTED = 6;
constexpr int KIND_STRETCH = 7;
constexpr int KIND_BLINK = 8;
constexpr int MODE_GRADIENT = 2;
constexpr int MODE_TWO_TONE = 3;
constexpr int TWO_TONE_VARIANTS = 56;
constexpr int PAIRS = 28;
// A picture loop that must find a different variant gives up after this many draws.
constexpr int MAX_UI_DRAWS = 1000;

uint32_t draw() {
    return engine::systemRandom();
}

// Fills the "%d" fields of a frame-name format in order; a format without fields stays as it is.
std::string formatFrame(const std::string& format, int a, int b = 0) {
    std::string out;
    out.reserve(format.size() + 8);
    int field = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // Only a bare "%d" is a field: "x_%d_%d" with 2 and 1 gives "x_2_1", while "%02d" is
        // copied unchanged.
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd') {
            out += std::to_string(field == 0 ? a : b);
            ++field;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

int wrap(int value, int count) {
    if (count <= 0) return 0;
    const int m = value % count;
    return m < 0 ? m + count : m;
}

// Number of the unordered pair (first, second) with first < second; first 6 is always pair 27.
int pairNumber(int first, int second) {
    // Pairs are numbered row by row: (0, 1) to (0, 7) are 0 to 6, and (1, 2) is 7. So (3, 6) gives
    // 14 + 6 = 20. pairStart in get2ToneColor must describe the same rows.
    static constexpr int offset[6] = {-1, 5, 10, 14, 17, 19};
    if (first >= 6) return PAIRS - 1;
    return offset[first] + second;
}

}  // namespace

// Variants store positions in this table, so reordering it changes their colours. White must stay
// last, because index 7 is never the lower colour of a pair.
const std::array<engine::Color3B, skinManager::PALETTE_SIZE> skinManager::palette = {{
    {255, 255, 0},    // yellow
    {255, 0, 255},    // magenta
    {0, 255, 255},    // cyan
    {0, 0, 255},      // blue
    {0, 255, 0},      // green
    {255, 0, 0},      // red
    {255, 128, 0},    // orange
    {255, 255, 255},  // white
}};

skinManager::skinManager() {
    // A skin's starting price equals its number, so skin 0 is unlocked from the start and skin 50
    // costs 50 jewels.
    for (int i = 0; i < SKIN_COUNT; ++i) needJewel[static_cast<size_t>(i)] = i;
    calaMinNeedJewel();
}

const SKIN_TYPE& skinManager::skinType(int skin) {
    return _gSkinType[isValidSkin(skin) ? skin : 0];
}

int skinManager::getCurMaxSubSkinNo(int skin) const {
    const SKIN_TYPE& type = skinType(skin);
    switch (type.kind) {
        case KIND_PLAIN:
            // Seven, not PALETTE_SIZE, leaves out white, the last palette entry. The 56 two-tone
            // variants are 28 unordered pairs times two orders.
            return type.colourMode == MODE_TWO_TONE ? TWO_TONE_VARIANTS : 7;
        case KIND_PICTURE_COLOUR:
        case KIND_HEAD_BODY_COLOUR:
            return type.variantCount * PALETTE_SIZE;
        default:
            // The table has to give these skins a count above 0, since callers use the result as a
            // divisor.
            return type.variantCount;
    }
}

void skinManager::get2ToneColor(int /*skin*/, int variant, int& first, int& second) {
    static constexpr int pairStart[7] = {0, 7, 13, 18, 22, 25, 27};
    const int v = wrap(variant, TWO_TONE_VARIANTS);
    // Variant 20 falls in the row starting at 18, so f is 3 and second is 4 + 2 = 6. Variant 48
    // has the same q and is swapped to (6, 3).
    const int q = v % PAIRS;
    int f = 6;
    while (pairStart[f] > q) --f;
    first = f;
    second = f + 1 + (q - pairStart[f]);
    if (v >= PAIRS) std::swap(first, second);
}

skinBodyLook skinManager::getBodyLook(int skin, int variant, int index) const {
    const SKIN_TYPE& type = skinType(skin);
    const SKIN_TEXTURE& family = SKIN_TEXTURE::get(type.texture);
    const int v = wrap(variant, getCurMaxSubSkinNo(skin));
    const int i = std::max(index, 0);
    const std::string format = family.variantFormat;

    skinBodyLook look;
    look.frame = family.firstFrame;
    look.scale = {family.scaleX, family.scaleY};
    auto frameOf = [&](int a, int b = 0) {
        return format.empty() ? std::string(family.firstFrame) : formatFrame(format, a, b);
    };

    engine::Color3B colour = engine::Color3B::WHITE;
    if (type.colourMode == MODE_GRADIENT) {
        colour = palette[static_cast<size_t>(v % PALETTE_SIZE)];
        // k runs from 0 to 7 and back to 1 over 14 segments, so segment 10 folds to 4 and the head
        // keeps the plain colour.
        int k = i % 14;
        if (k > 7) k = 14 - k;
        // Every channel below 255 rises from its own value to 255 and back (a channel of 0 runs
        // 0, 36, 72, ... 255): orange's half green keeps it apart from red.
        const float t = static_cast<float>(k) / 7.0f;
        const auto rise = [t](uint8_t c) {
            return c == 255 ? c
                            : static_cast<uint8_t>(static_cast<float>(c) +
                                                   t * static_cast<float>(255 - c));
        };
        colour = {rise(colour.r), rise(colour.g), rise(colour.b)};
    } else if (type.colourMode == MODE_TWO_TONE) {
        int first = 0;
        int second = 0;
        get2ToneColor(skin, v, first, second);
        colour = palette[static_cast<size_t>(i % 2 == 0 ? first : second)];
    }

    const engine::Color3B variantColour = palette[static_cast<size_t>(v % PALETTE_SIZE)];
    switch (type.kind) {
        case KIND_PLAIN:
            look.tinted = true;
            look.color = colour;
            break;
        case KIND_PICTURE:
            look.frame = frameOf(v);
            break;
        case KIND_PICTURE_COLOUR:
            look.frame = frameOf(v / PALETTE_SIZE);
            look.tinted = true;
            look.color = variantColour;
            break;
        case KIND_HEAD_BODY_COLOUR:
            // Variant 19 is picture 19 / 8 = 2 in colour 19 % 8 = 3; the second field picks head
            // 0, body 1 or tail 2.
            look.frame = frameOf(v / PALETTE_SIZE, i != 0 ? 1 : 0);
            look.tinted = true;
            look.color = variantColour;
            if (i != 0) look.tailFrame = frameOf(v / PALETTE_SIZE, 2);
            break;
        case KIND_HEAD_BODY:
            look.frame = frameOf(v, i != 0 ? 1 : 0);
            break;
        case KIND_STRETCH_TINTED:
        case KIND_STRETCH:
        case KIND_BLINK:
            // The head's frame follows the variant, while body segments all ask for number 99.
            // Leaving early keeps the head untinted, centred and without the blink.
            look.frame = frameOf(i == 0 ? v : 99);
            if (i == 0) break;
            if (type.kind == KIND_BLINK) {
                look.flipAndFade = true;
            } else {
                look.anchorBottom = true;
                if (type.kind == KIND_STRETCH_TINTED) {
                    look.tinted = true;
                    look.color = variantColour;
                }
            }
            break;
        default:
            break;
    }
    return look;
}

int skinManager::pickTwoTone(int variant, std::array<bool, PALETTE_SIZE> marked) {
    int a = 0;
    int b = 0;
    get2ToneColor(0, variant, a, b);
    const uint32_t r = draw();
    if (marked[static_cast<size_t>(a)]) {
        int f = a;
        const int stepBase = static_cast<int>(r % 8) + 1;
        for (int k = 0; k < 8; ++k) {
            // The jump is stepBase + k from the colour reached so far, so it grows by one per try.
            // Colour 7 is passed over because no pair starts with it. Eight tries may still end on
            // a marked colour.
            const int candidate = (stepBase + f + k) % 8;
            if (candidate != 7) f = candidate;
            if (!marked[static_cast<size_t>(f)]) break;
        }
        a = f;
    }
    // A swapped variant can leave 7 here, which becomes 0. With a at most 6, m is at least 2 and a
    // + 1 is a palette index.
    a %= 7;
    marked[static_cast<size_t>(a)] = true;
    const int m = 8 - a;
    const int r2 = static_cast<int>(draw() % static_cast<uint32_t>(m));
    if (marked[static_cast<size_t>(b)]) {
        // Candidates lie in a..7, which keeps a the lower of the pair. With a = 5, m = 3 and r2 =
        // 1 they are 7, then 5 itself.
        for (int j = 1; j <= m - 1; ++j) {
            b = (a + ((j + r2) % m)) % 8;
            if (!marked[static_cast<size_t>(b)]) break;
        }
    }
    // With every colour taken the last candidate can be the first colour itself, which names no
    // pair (and gave -1); take the next colour instead.
    if (b == a) b = a + 1;
    int result = pairNumber(a, b);
    // Adding 28 swaps the colours: 20 decodes to (3, 6) and 48 to (6, 3).
    if (draw() % 100 < 50) result += PAIRS;
    return result;
}

bool skinManager::hasSubSkinNo(int skin, int& variant) {
    const SKIN_TYPE& type = skinType(skin);
    if (type.kind == KIND_PICTURE_COLOUR) {
        std::array<bool, 256> pictureUsed{};
        std::array<bool, PALETTE_SIZE> colourUsed{};
        for (int used : usedVariants) {
            const int u = std::max(used, 0);
            pictureUsed[static_cast<size_t>((u / PALETTE_SIZE) % 256)] = true;
            colourUsed[static_cast<size_t>(u % PALETTE_SIZE)] = true;
        }
        const int v = std::max(variant, 0);
        // A used picture rejects the variant whatever its colour. Paths that answer true leave
        // variant unchanged, so the caller can go on counting from it.
        if (pictureUsed[static_cast<size_t>((v / PALETTE_SIZE) % 256)]) return true;
        const int c = v % PALETTE_SIZE;
        if (!colourUsed[static_cast<size_t>(c)]) return false;
        for (int step = 1; step <= 7; ++step) {
            const int other = (c + step) % PALETTE_SIZE;
            if (!colourUsed[static_cast<size_t>(other)]) {
                // Keeps the picture and moves only the colour: 19 with colour 3 taken and 4 free
                // becomes 20.
                variant = (v / PALETTE_SIZE) * PALETTE_SIZE + other;
                return false;
            }
        }
        return true;
    }
    if (type.colourMode == MODE_TWO_TONE) {
        std::array<bool, PALETTE_SIZE> marked{};
        for (int used : usedVariants) {
            int first = 0;
            int second = 0;
            get2ToneColor(skin, used, first, second);
            marked[static_cast<size_t>(first)] = true;
            marked[static_cast<size_t>(second)] = true;
        }
        // The draw is replaced even if it was free, and the answer is false, so getNewSubSkinNo
        // settles two-tone skins in one call.
        variant = pickTwoTone(variant, marked);
        return false;
    }
    return usedVariants.count(variant) != 0;
}

int skinManager::getNewSubSkinNo(int skin) {
    const int n = getCurMaxSubSkinNo(skin);
    int v = static_cast<int>(draw() % static_cast<uint32_t>(n));
    if (!usedVariants.empty() && hasSubSkinNo(skin, v)) {
        // Tries each other number once, wrapping round at n. If none is accepted, v stays the
        // first draw, so live snakes may share a variant.
        for (int i = 1; i < n; ++i) {
            int w = (v + i) % n;
            if (!hasSubSkinNo(skin, w)) {
                v = w;
                break;
            }
        }
    }
    usedVariants.insert(v);
    return v;
}

int skinManager::getNewSubSkinNoForUI(int skin, int current) const {
    const SKIN_TYPE& type = skinType(skin);
    const int n = getCurMaxSubSkinNo(skin);
    int result = current;
    for (int attempt = 0; attempt < MAX_UI_DRAWS && result == current; ++attempt) {
        if (type.kind == KIND_PICTURE_COLOUR) {
            const int w = static_cast<int>(draw() % static_cast<uint32_t>(n));
            if (w / PALETTE_SIZE != current / PALETTE_SIZE &&
                w % PALETTE_SIZE != current % PALETTE_SIZE)
                result = w;
        } else if (type.colourMode == MODE_TWO_TONE) {
            std::array<bool, PALETTE_SIZE> marked{};
            int first = 0;
            int second = 0;
            get2ToneColor(skin, current, first, second);
            marked[static_cast<size_t>(first)] = true;
            marked[static_cast<size_t>(second)] = true;
            result = pickTwoTone(current, marked);
        } else {
            result = static_cast<int>(draw() % static_cast<uint32_t>(n));
        }
    }
    // Needed when no draw was accepted, as for a one-picture skin, whose picture cannot change:
    // with n = 8, current 3 becomes 4. With n = 1 the answer is still 0.
    if (result == current) result = (wrap(current, n) + 1) % n;
    return result;
}

void skinManager::diaSnake(int /*skin*/, int variant) {
    usedVariants.erase(variant);
}

engine::Color4F skinManager::getRmColor(int skin, int variant) const {
    const SKIN_TYPE& type = skinType(skin);
    const int v = wrap(variant, getCurMaxSubSkinNo(skin));
    engine::Color3B colour = engine::Color3B::WHITE;
    // Kinds 3 to 8 get a palette colour even where getBodyLook leaves the segments untinted (5, 7
    // and 8). Kind 2 comes out white unless its mode is gradient.
    if (type.kind >= KIND_PICTURE_COLOUR && type.kind <= KIND_BLINK) {
        colour = palette[static_cast<size_t>(v % PALETTE_SIZE)];
    } else if (type.kind == KIND_PLAIN && type.colourMode == MODE_TWO_TONE) {
        int first = 0;
        int second = 0;
        get2ToneColor(skin, v, first, second);
        colour = palette[static_cast<size_t>(first)];
    } else if (type.colourMode == MODE_GRADIENT) {
        colour = palette[static_cast<size_t>(v % PALETTE_SIZE)];
    }
    return engine::Color4F(engine::Color4B(colour, 255));
}

float skinManager::getDefaultGap(int skin) const {
    return skinType(skin).defaultGap;
}

long long skinManager::getNeedJewelForOpen(int skin) const {
    if (!isValidSkin(skin)) return NOTHING_TO_BUY;
    return needJewel[static_cast<size_t>(skin)];
}

bool skinManager::decNeedJewelForOpen(int skin, int amount) {
    if (!isValidSkin(skin)) {
        engine::logWarning("skinManager: no skin %d to unlock", skin);
        return false;
    }
    secureInt& left = needJewel[static_cast<size_t>(skin)];
    // An unlocked skin takes no further payment. Overpaying is stored as it falls: 5 left minus 8
    // gives -3, still unlocked. Saving is left to the caller.
    if (left <= 0) return true;
    left = left - amount;
    calaMinNeedJewel();
    return left < 1;
}

void skinManager::setCurSkinNo(int skin) {
    if (!isValidSkin(skin)) {
        engine::logWarning("skinManager: no skin %d to select, keeping %d", skin,
                           static_cast<int>(curSkinNo));
        return;
    }
    if (skin == curSkinNo) return;
    curSkinNo = skin;
    // Empty until a function is installed, and calling an empty std::function throws.
    if (saveProgress) saveProgress();
}

void skinManager::calaMinNeedJewel() {
    minNeedJewel = NOTHING_TO_BUY;
    // Only skins still locked count: a remainder of 0 or below is unlocked.
    for (const secureInt& price : needJewel)
        if (price > 0) minNeedJewel = std::min<long long>(minNeedJewel, price);
}

bool skinManager::isNew(unsigned long long jewelCnt) const {
    // With nothing left to buy no jewel count is enough.
    if (minNeedJewel == NOTHING_TO_BUY) return false;
    return jewelCnt >= static_cast<unsigned long long>(minNeedJewel);
}

void skinManager::writeJsonData(SaveJsonWriter& writer) const {
    writer.Key("skinNo");
    writer.Int(curSkinNo);
    writer.Key("skin");
    writer.StartArray();
    for (const secureInt& price : needJewel) {
        writer.StartObject();
        writer.Key("skinJl");
        writer.Int(price);
        writer.EndObject();
    }
    writer.EndArray();
}

void skinManager::readJsonData(const SaveJsonValue& value) {
    if (!value.IsObject()) return;
    const int selected = getJsonInt32Value(value, "skinNo", 0);
    if (!isValidSkin(selected))
        engine::logWarning("skinManager: saved skin %d is not in the table, selecting 0", selected);
    // Assigned directly, because setCurSkinNo would save before the prices below have been read.
    curSkinNo = isValidSkin(selected) ? selected : 0;
    const auto found = value.FindMember("skin");
    if (found == value.MemberEnd() || !found->value.IsArray()) return;
    const auto& array = found->value.GetArray();
    // Entries match skins by position only, so reordering the skin table would move prices to
    // other skins. A longer array is cut at the table's size; a shorter one leaves the remaining
    // prices as they were.
    const auto count = std::min<rapidjson::SizeType>(array.Size(), SKIN_COUNT);
    for (rapidjson::SizeType i = 0; i < count; ++i)
        needJewel[i] = getJsonInt32Value(array[i], "skinJl", static_cast<int32_t>(i));
    calaMinNeedJewel();
}
