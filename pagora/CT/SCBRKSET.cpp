// Line setup, positioning, justification and line metrics of the line
// breaker.
#include <algorithm>

#include "pagora/CT/SCBRKST.h"

namespace {

// The hang flags share the word with the alignment, so they are masked off before the comparison.
bool LeftOrJustified(uint32_t alignment)
{
    uint32_t a = alignment & kAlignMask;
    return a == kAlignLeft || a == kAlignJustified;
}

void AddOffset(scComposedLine& line, int32_t offset)
{
    if (line.fFlowDir.IsVertical())
        line.fOrgY += offset;
    else
        line.fOrgX += offset;
}

// Tries to set the paragraph's first character as an initial. On success the character is taken
// out of the line by moving fOffset past it, and its box limits the following lines. Otherwise the
// whole initial state is reset, which also ends an initial still active from before, and a stale
// mark on the record is cleared.
void InitialCap(scBreakState& s, scComposedLine& line, int32_t x, int32_t y)
{
    scCharRec& first = s.fRecords[s.cB.fOffset];
    s.fInitial.fPresent = false;
    const uint16_t code = first.character;
    if (code != 0 && CTIsVisible(code) && !CTIsWhite(code) && LeftOrJustified(s.fAlignment)) {
        scInitialDesc desc;
        const TypeSpec charSpec = scStyleCache::Current().Spec();
        if (AppGetInitialSpec(s.fParaSpec, charSpec, desc, code)) {
            scGlyphMetrics glyph;
            AppGetGlyphMetrics(scStyleCache::Para().InitialFont(), code, glyph);
            // The set size scales widths and the point size scales heights; a size of 2048 leaves
            // the glyph's metrics as they are, 4096 doubles them.
            const double hs = desc.fSetSize / 2048.0, vs = desc.fPointSize / 2048.0;
            const int32_t left = x + desc.fXOffset, base = y + desc.fYOffset;
            s.fInitial.fDesc = desc;
            s.fInitial.fBox.Set(left,
                                base - scRound(glyph.fAscent * vs),
                                left + scRound(glyph.fWidth * hs),
                                base + scRound(glyph.fDescent * vs));
            s.fInitial.fRight = s.fInitial.fBox.x2 + desc.fHGap;
            s.fInitial.fBottom = s.fInitial.fBox.y2 + desc.fVGap;
            s.fInitial.fColumn = line.fColumn;
            s.fInitial.fActive = s.fInitial.fPresent = true;
            first.Set(scCharRec::kInitialCap);
            ++s.cB.fOffset;
            return;
        }
    }
    s.fInitial = scInitialState();
    first.Clear(scCharRec::kInitialCap);
}

}  // namespace

// Returns the measure left after the indents. Needs the paragraph's style entry loaded and the
// cursor in cB at the line's start.
int32_t BRKLineSetup(scComposedLine& line, int32_t x, int32_t y, int32_t width, int16_t lineNumber,
                     int16_t consecutiveHyphens)
{
    scBreakState& s = BRKLineState();
    const scSpecRecord& para = scStyleCache::Para().Rec();
    s.fAlignment = para.fAlignment;
    s.fRightIndent = para.fRightIndent;
    // With a limit of 2, two hyphenated lines in a row bar a hyphen on the third; a limit of 0
    // bars them all.
    s.fHyphPermitted = para.fHyphenate != 0 && consecutiveHyphens < para.fMaxHyphLines;
    s.fLineX = line.fFlowDir.IsVertical() ? y : x;

    if (lineNumber == 0) {
        // The first spec must be current before InitialCap asks the style cache for the
        // character's spec. The cursor then moves on, so the item is not pushed twice.
        if (s.cB.fRunIndex < s.fRun->Count() && !(*s.fRun)[static_cast<uint32_t>(s.cB.fRunIndex)].IsEndMarker()) {
            BRKPushContext(s.cB.fRunIndex);
            ++s.cB.fRunIndex;
        }
        InitialCap(s, line, x, y);
        s.fHaveLastY = false;
    } else
        s.fInitial.fPresent = false;

    int32_t indent = 0;
    // A line at the same y as the one set up before gets no indent from the initial. A line
    // exactly at fBottom still gets it; the first one below, or in another column, switches the
    // initial off.
    if (s.fInitial.fActive && (!s.fHaveLastY || y != s.fLastY)) {
        if (y > s.fInitial.fBottom || line.fColumn != s.fInitial.fColumn)
            s.fInitial.fActive = false;
        else
            indent = s.fInitial.fRight - x;
    }
    // Added to the indent beside an initial, not used instead of it.
    if (LeftOrJustified(s.fAlignment) && lineNumber < para.fFirstIndentLines) indent += para.fFirstIndent;
    const scCharRec& first = s.fRecords[s.cB.fOffset];
    // Hanging punctuation makes the indent smaller, and so the measure wider: an advance of 200
    // with a hang of 5000 moves the line's start back by 100.
    if (LeftOrJustified(s.fAlignment) && (s.fAlignment & kAlignHangStart) && CTIsPunct(first.character))
        indent -= scRound(first.value * para.fLeftHang / 10000.0);
    s.fIndent = indent;
    s.fLastY = y;
    s.fHaveLastY = true;
    s.fLastColumn = line.fColumn;

    const int32_t measure = width - indent - s.fRightIndent;
    // A zone wider than the measure shrinks to half of it: zone 600 becomes 200 in a measure of
    // 400, but stays 600 in one of 700.
    s.fZone = measure < para.fHyphZone ? measure / 2 : para.fHyphZone;
    s.fMeasure = measure;
    s.fFiniteMeasure = measure < 0x7fffffff - 240;
    return measure;
}

// How far the line's end may hang past the measure: a share of the hyphen's width on a hyphenated
// line, else of the last non-white character if that is punctuation, else 0. The style current at
// the call supplies the share, so the line's end must be settled first.
int32_t BRKHangWidth()
{
    scBreakState& s = BRKLineState();
    scCachedStyle& style = scStyleCache::Current();
    const int32_t hang = style.Rec().fRightHang;
    if (s.fHyphenated) return scRound(style.CharWidth(style.Rec().fHyphenChar) * hang / 10000.0);
    int32_t i = s.cB.fOffset - 1;
    while (i >= s.cB.fStartOffset && CTIsWhite(s.fRecords[i].character)) --i;
    if (i >= s.cB.fStartOffset && CTIsPunct(s.fRecords[i].character))
        return scRound(s.fRecords[i].value * hang / 10000.0);
    return 0;
}

void BRKPositionLine(scComposedLine& line)
{
    scBreakState& s = BRKLineState();
    int32_t width = s.cB.fNormSpace + s.cB.fCharWidth;
    if (s.cB.fFills > 0) {
        // Fill spaces divide what the text leaves over: measure 1000, width 700 and 3 fills give
        // 100 each, after which the line counts as full.
        const int32_t share = scRoundDiv(s.fMeasure - width, s.cB.fFills);
        for (int32_t i = s.cB.fStartOffset; i < s.cB.fOffset; ++i)
            if (s.fRecords[i].character == scFillSpace) s.fRecords[i].value = share;
        width = s.fMeasure;
    }
    const uint32_t align = s.fFlushLeft ? kAlignLeft : (s.fAlignment & kAlignMask);
    // Tracking behind the last character may fall outside the measure, except after a hyphen. With
    // measure 1000, width 900 and tracking 10, a right-aligned line moves by 110 and a centred one
    // by 55.
    const int32_t tracking = s.fHyphenated ? 0 : scStyleCache::Current().Rec().fTracking;
    int32_t offset = s.fIndent;
    if (align == kAlignCentred)
        offset = s.fIndent + scRound((s.fMeasure + tracking - width) * 0.5);
    else if (align == kAlignRight) {
        int32_t measure = s.fMeasure;
        if (s.fAlignment & kAlignHangEnd) measure += BRKHangWidth();
        offset = s.fIndent + measure - width + tracking;
    }
    AddOffset(line, offset);
    line.fWidth = width;
}

void BRKSetSpaces(int32_t wordAdvance)
{
    scBreakState& s = BRKLineState();
    // the line's first fSpaces word spaces
    const int32_t spaces = s.cB.fSpaces;
    if (s.cB.fFills == 0 && spaces <= kSpaceSlots) {
        // no tab restarted the count: the noted offsets are those spaces
        for (int32_t n = 0; n < spaces; ++n) {
            scCharRec& rec = s.fRecords[s.fSpaceAt[n]];
            scAssert(rec.character == scWordSpace);
            rec.value = wordAdvance;
        }
        return;
    }
    // After a tab the count no longer matches the noted offsets, and beyond kSpaceSlots none were
    // noted, so the records are searched. Word spaces after the counted ones keep their advance.
    int32_t set = 0;
    scCharRec* const end = s.fRecords + s.cB.fOffset;
    for (scCharRec* rec = s.fRecords + s.cB.fStartOffset; rec < end && set < spaces; ++rec) {
        const int32_t space = rec->character == scWordSpace;
        rec->value ^= (rec->value ^ wordAdvance) & -space;  // wordAdvance on a space, as it was elsewhere
        set += space;
    }
    scAssert(set == spaces);
}

// Word spaces take up the slack first, letter spacing only when they would leave the spec's
// limits. Word advances are written to the records; letter spacing is only stored in fLetterSpace.
// cB and fHyphenated must be final.
void BRKJustify()
{
    scBreakState& s = BRKLineState();
    const scSpecRecord& spec = scStyleCache::Current().Rec();
    int32_t measure = s.fMeasure;
    if (s.fAlignment & kAlignHangEnd) measure += BRKHangWidth();
    // All the room the word spaces have to fill together, not just the excess over their normal
    // width.
    const int32_t slack = measure - s.cB.fCharWidth + (s.fHyphenated ? 0 : spec.fTracking);
    // A hyphen mark on the last character adds one more gap, the one before the hyphen, so the gap
    // counts below do not drop the last character.
    const bool lastMarked = s.cB.fOffset > s.cB.fStartOffset && s.fRecords[s.cB.fOffset - 1].HasHyphenMark();
    const int32_t chars = s.cB.fChars;
    const int32_t spaces = s.cB.fSpaces;
    int32_t letter = 0;
    auto divide = [](int32_t amount, int32_t n) { return n > 0 ? scRoundDiv(amount, n) : amount; };
    if (spaces > 0) {
        int32_t word = scRoundDiv(slack, spaces);
        // The characters alone are too wide: the spaces close up and the letters are squeezed with
        // no lower limit. Slack -90 over 10 characters gives -10 in each of 9 gaps.
        if (word < 0) {
            letter = divide(slack, lastMarked ? chars : chars - 1);
            word = 0;
        } else if (word > spec.fMaxWordSpace || word < spec.fMinWordSpace) {
            const bool tooLoose = word > spec.fMaxWordSpace;
            const int32_t limit = tooLoose ? spec.fMaxWordSpace : spec.fMinWordSpace;
            const int32_t committed = tooLoose ? s.cB.fMaxSpace : s.cB.fMinSpace;
            // Gaps inside words only: 13 characters and 2 spaces make three words with 10 gaps.
            // Slack 400 asks for spaces of 200; with a maximum of 150, 300 is committed and the
            // other 100 gives letter spacing 10.
            int32_t n = lastMarked ? chars - spaces : chars - spaces - 1;
            if (n < 0) n = 0;
            letter = divide(slack - committed, n);
            if (letter < spec.fMinLetterSpace || letter > spec.fMaxLetterSpace) {
                // Letter spacing stops at its limit and the word spaces take the rest, even past
                // their own limit: in the example above, a maximum of 6 leaves (400 - 60) / 2 =
                // 170 a space. The inner max keeps the clamp's bounds in order if the spec's are
                // reversed.
                letter = std::clamp(letter, spec.fMinLetterSpace, std::max(spec.fMinLetterSpace, spec.fMaxLetterSpace));
                word = scRoundDiv(slack - scRound(static_cast<double>(letter) * n), spaces);
            } else
                word = limit;
        } else
            letter = 0;
        BRKSetSpaces(word);
        s.fWordSpace = word;
    } else {
        // Without word spaces the letter spacing is held to its limits, so the line may end short
        // of the measure or beyond it.
        letter = divide(slack, lastMarked ? chars : chars - 1);
        if (letter > spec.fMaxLetterSpace)
            letter = spec.fMaxLetterSpace;
        else if (letter <= spec.fMinLetterSpace)
            letter = spec.fMinLetterSpace;
    }
    s.fLetterSpace = letter;
}

// Makes a run item's spec current and records its lead and ink for BRKLineMetrics. The run cursor
// is left to the caller, and an item without a spec changes nothing.
void BRKPushContext(int32_t runIndex)
{
    scBreakState& s = BRKLineState();
    const scSpecRunItem& item = (*s.fRun)[static_cast<uint32_t>(runIndex)];
    if (!item.spec()) return;
    scCachedStyle& style = scStyleCache::Select(item.spec());
    if (s.cB.fChars == 1) s.fAlignment = scStyleCache::Para().Rec().fAlignment;
    // One slot stays free, so at most 49 of the 50 are used and the Vacate below stays inside the
    // array.
    if (s.cB.fContexts >= kBreakContexts - 1) return;  // further spec changes are followed for widths only
    scLineBreakContext& c = s.fContexts[s.cB.fContexts];
    c.fRunItemOffset = item.offset();
    c.fSpec = item.spec();
    c.fFlow = scStyleCache::FlowDir();
    c.fLead = SCSplitLead(style.Lead(), c.fFlow);
    c.fInk = style.InkExtents();
    c.fSlant = style.Rec().fSlant;
    ++s.cB.fContexts;
    s.fContexts[s.cB.fContexts].Vacate();
}

// Needs the line's final origin and width, so BRKPositionLine has to come first.
void BRKLineMetrics(scComposedLine& line, int32_t leadBefore, int32_t lastAdvance)
{
    scBreakState& s = BRKLineState();
    int32_t winner = -1, best = 0;
    for (int32_t i = s.cB.fContexts - 1; i >= 0; --i) {
        const int32_t lead = s.fContexts[i].fLead.Sum();
        // Only a lead above leadBefore can win, and the later of two equal ones does: 240, 280,
        // 280 after 200 picks the third. With no winner, the line's maximum lead is left as it
        // was.
        if (lead > leadBefore && (winner < 0 || lead > best)) winner = i, best = lead;
    }
    if (winner >= 0) {
        line.fMaxLead = s.fContexts[winner].fLead;
        line.fMaxLeadSpec = s.fContexts[winner].fSpec;
    }
    for (int32_t i = 0; i < s.cB.fContexts; ++i) {
        scXRect box = s.fContexts[i].fInk;
        if (!box.Valid()) continue;
        box.Translate(line.fOrgX, line.fOrgY);
        line.fInkExtents.Union(box);
    }
    if (line.fInkExtents.Valid()) {
        // The ink runs to the last character's, which starts its advance
        // before the line's end. A character so much wider than a narrow line
        // that its ink would end before the first character's begins fills
        // the line alone, from the line's start.
        const bool vertical = line.fFlowDir.IsVertical();
        auto stretched = [&](scXRect ink, int32_t grow) {
            (vertical ? ink.y1 : ink.x1) += s.fMinKernPos;
            (vertical ? ink.y2 : ink.x2) += grow;
            return ink;
        };
        scXRect ink = stretched(line.fInkExtents, line.fWidth - lastAdvance);
        if (!ink.Valid()) ink = stretched(line.fInkExtents, 0);
        line.fInkExtents = ink;
    }
    // Joined last, because the initial's box is already absolute and must not be stretched with
    // the text.
    if (s.fInitial.fPresent) line.fInkExtents.Union(s.fInitial.fBox);
}

// Works on the records alone, without break state or spec limits. Trailing spaces count neither as
// spaces nor as width: width 1000, other advances 700 and 3 inner spaces give 100 each.
bool BRKRejustify(scCharRec* records, int32_t from, int32_t to, int32_t width)
{
    int32_t spaces = 0, others = 0;
    for (int32_t i = from; i < to; ++i) {
        if (records[i].character != scWordSpace) {
            others += records[i].value;
            continue;
        }
        for (int32_t j = i + 1; j < to; ++j)
            if (CTIsVisible(records[j].character)) {
                ++spaces;
                break;
            }
    }
    if (spaces == 0) return false;
    const int32_t advance = scRoundDiv(width - others, spaces);
    bool changed = false;
    for (int32_t i = from; i < to; ++i) {
        if (records[i].character != scWordSpace) continue;
        // Must be the same test as in the counting pass, or the advances written would not add up
        // to the width.
        bool followed = false;
        for (int32_t j = i + 1; j < to && !followed; ++j) followed = CTIsVisible(records[j].character);
        if (followed && records[i].value != advance) {
            records[i].value = advance;
            changed = true;
        }
    }
    return changed;
}
