/*
 * Splits code points into lines with one greedy scan: wrap sums advances, remembers the latest
 * permitted break and returns to it when the next character would overflow. The two mark tables
 * decide, through canBreakBetween, which neighbours stay together. Reported widths come from
 * widthOf, not from the running sum, which still includes trailing spaces.
 */
#include "engine/text/LineBreaking.h"

namespace engine {

namespace {

float widthOf(const std::vector<uint32_t>& cps, const std::vector<float>& adv, size_t begin,
              size_t end) {
    while (end > begin && LineBreaking::isSpace(cps[end - 1])) --end;
    float w = 0.f;
    for (size_t i = begin; i < end; ++i) w += adv[i];
    return w;
}

}  // namespace

bool LineBreaking::mayNotBeginLine(uint32_t cp) {
    static constexpr char32_t kMarks[] =
        U"!),.:;?]}"
        U"、。，．・：；？！）］｝〕〉》」』】〙〗〟’”ー゛゜ヽヾゝゞ々〻"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U"ｧｨｩｪｫｯｬｭｮｰ｡､･";
    for (const char32_t mark : kMarks)
        if (mark != 0 && cp == static_cast<uint32_t>(mark)) return true;
    return cp >= 0x31F0 && cp <= 0x31FF;  // small katakana for Ainu
}

bool LineBreaking::mayNotEndLine(uint32_t cp) {
    static constexpr char32_t kMarks[] = U"([{（［｛〔〈《「『【〘〖〝‘“";
    for (const char32_t mark : kMarks)
        if (mark != 0 && cp == static_cast<uint32_t>(mark)) return true;
    return false;
}

std::vector<LineBreaking::Line> LineBreaking::wrap(const std::vector<uint32_t>& cps,
                                                   const std::vector<float>& adv, float maxWidth) {
    std::vector<Line> lines;
    const size_t n = cps.size() < adv.size() ? cps.size() : adv.size();
    size_t lineStart = 0;
    // A break is recorded just at i > lineStart, so the smallest real one is 1.
    size_t lastBreak = 0;  // 0 = none on this line yet
    float width = 0.f;
    auto emit = [&](size_t end) {
        lines.push_back({lineStart, end, widthOf(cps, adv, lineStart, end)});
    };
    for (size_t i = 0; i < n; ++i) {
        if (cps[i] == '\n') {
            emit(i);
            lineStart = i + 1;
            lastBreak = 0;
            width = 0.f;
            continue;
        }
        if (i > lineStart && canBreakBetween(cps[i - 1], cps[i])) lastBreak = i;
        // A space does not trigger a wrap, and i > lineStart leaves a too-wide character on its
        // own line. With advances of 10 and maxWidth 30, "a bcd" overflows at c, breaks before b
        // and counts b again.
        if (maxWidth > 0.f && i > lineStart && !isSpace(cps[i]) && width + adv[i] > maxWidth) {
            const size_t breakAt = lastBreak > lineStart ? lastBreak : i;
            emit(breakAt);
            lineStart = breakAt;
            lastBreak = 0;
            width = 0.f;
            for (size_t k = lineStart; k < i; ++k) width += adv[k];
        }
        width += adv[i];
    }
    // Also runs for empty text or after a final newline, giving an empty line.
    emit(n);
    return lines;
}

}  // namespace engine
