// How many columns of one size a story needs at most, counted from its paragraphs as they are
// measured, whatever the font.
#include "pagora/CT/testing/ColumnEstimate.h"

#include <algorithm>

#include "pagora/CT/SCTEXTCH.h"

namespace ct_testing {

// Enough columns for the text whatever the font, counted from each paragraph
// as measured (its records hold the advances the line breaker takes, none
// negative, but for word spaces: the breaker sets them at the spec's word
// space, dropping the kerning of a space with the character after it). The lines of a paragraph, justified, without hyphenation, in a
// spec without indents or initials:
//
// Break opportunities come before each word (after its spaces), after a
// hyphen or dash and around an ideograph; call the text from one to the next
// a piece: every piece lies inside one word (a run of non-spaces). For a line
// i that is not the paragraph's last, its records (text and trailing spaces,
// the spaces at the spec's word space) plus the first piece of line i + 1
// (or its first character, where a word longer than the line is broken by
// force) reach the measure m: the breaker takes the break closest to a full
// line with normal spaces among those within the minimum and maximum spaces,
// and the next break's line would have been no closer, or beyond the
// minimum spaces, or without one the longest line within the minimum spaces;
// a forced break takes the longest part of the word that fits. Those first
// pieces are apart from one another and lie in at most k words for k lines,
// so for a paragraph of L lines, T the sum of its advances and S(k) the sum
// of its k widest words:
//     (L - 1) m <= T + S(L - 1).
// S is bounded from above by putting the words in 32 classes of width (a
// class's widest possible width for each word; words as wide as the measure
// or wider by their sum), and by (L - 1) times the widest word; L is at most
// one more than the largest k that the bound allows.
//
// The columns: the first baseline of a column is the type size and each
// further line adds the lead (split into parts that are rounded, so at most
// one more), each paragraph's first line the spacing between paragraphs as
// well; a line fits while its baseline is within the depth, and a column
// ends only there (no keep rules in the spec, and the measure, the column's
// width, is never under a twip). So every column but the last holds more
// than (depth - line - spacing) / line units, counting a unit for each line
// and, for each paragraph, as many as its spacing takes; the flow gets one
// column more than that needs.
ColumnEstimate::ColumnEstimate(const scSpecRecord& spec, int32_t width, int32_t depth)
    : fMeasure(std::max<int32_t>(width, 1)),
      fWordSpace(spec.fWordSpace)
{
    const int64_t lead = spec.fLeadingAbsolute ? spec.fLeading : spec.fPointSize + spec.fLeading;
    const int64_t line = std::max<int64_t>({lead + 1, spec.fPointSize, 1});
    const int64_t spacing = std::max<int32_t>(spec.fSpaceBefore, 0) + std::max<int32_t>(spec.fSpaceAfter, 0);
    fPerColumn = std::max<int64_t>(1, (depth - line - spacing) / line + 1);
    fParagraphUnits = (spacing + line - 1) / line;
    fClassScale = ((static_cast<uint64_t>(kClasses) << 32) + static_cast<uint64_t>(fMeasure) - 1) /
                  static_cast<uint64_t>(fMeasure);
}

void ColumnEstimate::Add(const scContUnit& para)
{
    const int32_t n = para.GetContentSize();
    scCharLock lock(para.GetCharArray());
    const scCharRec* r = lock.Records();
    int64_t total = 0, word = 0, widest = 0, wideSum = 0, wide = 0;
    int64_t classes[kClasses] = {};
    auto endWord = [&] {
        widest = std::max(widest, word);
        if (word >= fMeasure)
            wideSum += word, ++wide;
        else if (word > 0)  // its class or a wider one (the scale rounds up)
            ++classes[std::min<uint64_t>(kClasses - 1, (static_cast<uint64_t>(word) * fClassScale) >> 32)];
        word = 0;
    };
    for (int32_t i = 0; i < n; ++i) {
        const bool space = r[i].character == scWordSpace;
        const int32_t w = space ? fWordSpace : r[i].value;
        total += w;
        if (!space)
            word += w;
        else if (word > 0)
            endWord();
    }
    endWord();
    int64_t lines = NonLastLines(total, wideSum, wide, classes) + 1;
    if (widest < fMeasure) lines = std::min(lines, total / (fMeasure - widest) + 1);
    fUnits += lines + fParagraphUnits;
}

int ColumnEstimate::Columns() const
{
    return static_cast<int>(fUnits / fPerColumn + 2);
}

// The largest k with k m <= T + S(k), S taken from the classes: the wide
// words first (for them k m - S(k) stays at most 0), then class by class
// from the widest, each word adding m less its class's upper width.
int64_t ColumnEstimate::NonLastLines(int64_t total, int64_t wideSum, int64_t wide, const int64_t* classes) const
{
    int64_t k = wide, over = wide * fMeasure - wideSum;  // over: k m - S(k), at most T
    for (int c = kClasses - 1; c >= 0; --c) {
        const int64_t upper = ((c + 1) * fMeasure + kClasses - 1) / kClasses;
        const int64_t step = fMeasure - upper;
        if (step <= 0 || classes[c] * step <= total - over) {
            k += classes[c];
            over += classes[c] * std::max<int64_t>(step, 0);
            continue;
        }
        return k + (total - over) / step;
    }
    return k + (total - over) / fMeasure;
}

}  // namespace ct_testing
