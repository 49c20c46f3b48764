// The line breaker's character loop, break choice, hyphenation and forced
// breaking. Line setup, positioning, justification and metrics are in
// SCBRKSET.cpp.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "pagora/CT/SCBRKST.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCTEXTCH.h"

namespace {


// Finds where one line of a paragraph ends. BRKLineBreak resets the shared break state, and the
// character loop adds widths to the running item cB, saving a copy in fItems at places where the
// line could end. When a word start no longer fits, or a code ends the line, one saved item is
// chosen by ragged or justified rules, if need be after the overflowing word has been hyphenated
// or broken by force. Restoring that item winds the state back to the break. Word spaces wait in
// pending totals until something follows them, so spaces at a line's end stay out of its width.
constexpr uint16_t kEnDash = 0x2013, kEmDash = 0x2014;

struct HyphPoint {
    int32_t position;  // records from the fitting item, from 1: the point follows that record
    // 1 for a record marked kDiscHyphen, 2 to 4 from the flags of AppHyphenate; Hyphenate skips
    // points of kind 4.
    int32_t kind;
};

// The first searches in ChooseRagged and ChooseJustified pass over these kinds; BestFit and
// ClosestFit, which run after Hyphenate, weigh them too.
bool IsHyphenKind(int32_t kind)
{
    return kind == eBreakHyphen || kind == eBreakAfterHyphen;
}

class Breaker {
public:
    // The record pointer is copied here, so s.fRecords has to be set before a Breaker is made.
    explicit Breaker(scBreakState& state) : s(state), r(state.fRecords) {}

    int32_t CharLoop();
    void Trailing();

private:
    scCharRec& Cur() { return r[s.cB.fOffset]; }
    bool Justified() const { return (s.fAlignment & kAlignMask) == kAlignJustified; }
    int32_t LineStart() const { return s.cB.fStartOffset; }

    void SaveItem(int32_t kind);
    [[gnu::noinline]] void DropOldestItem();
    void Restore(int32_t index, const scLineBreakItem& item);
    void Commit();
    bool WordStartFails(bool withPending);
    void AdvanceRun();
    void StepChar();
    int32_t Plain();

    int32_t Ordinary(scCharRec& rec);
    int32_t Ideographic(scCharRec& rec);
    int32_t WordSpace(scCharRec& rec);
    int32_t HardHyphen(scCharRec& rec);
    int32_t Table(uint16_t code, scCharRec& rec);
    int32_t ParaEnd();
    int32_t Tab(scCharRec& rec);
    int32_t Forced(int32_t kind);

    uint16_t ChooseBreak();
    int32_t ChooseRagged();
    int32_t ChooseJustified();
    int32_t BestFit();
    int32_t ClosestFit();
    void Hyphenate(int32_t fitting, int32_t overflow);
    bool WordPoints(const scLineBreakItem& a, const scLineBreakItem& b, HyphPoint* points, int& count);
    bool DiscPoints(const scLineBreakItem& a, const scLineBreakItem& b, HyphPoint* points, int& count);
    bool CaseAllowed(bool hasLower, bool hasUpper) const;
    void SetPendingBetween(int32_t index);
    void ForceBreak(const scLineBreakItem& a, const scLineBreakItem& b);
    // Justified lines are tested with their spaces at the minimum, other lines with normal spaces.
    int32_t LineWidthForHyphen() const { return (Justified() ? s.cB.fMinSpace : s.cB.fNormSpace) + s.cB.fCharWidth; }
    // True when the item leaves nothing on the line before it, so the word that follows cannot be
    // moved down whole and may have to be forced.
    bool IsLineStartItem(int32_t index) const { return index == 0 && s.fItems[0].fOffset == LineStart(); }

    scBreakState& s;
    scCharRec* r;
};

// Shifts the items down one slot and renumbers them, since ForceBreak uses fIndex as a slot
// number. The item at the line's start can go this way, and IsLineStartItem is then false for the
// rest.
void Breaker::DropOldestItem()
{
    for (int i = 1; i < s.fNumItems; ++i) {
        s.fItems[i - 1] = s.fItems[i];
        s.fItems[i - 1].fIndex = i - 1;
    }
    --s.fNumItems;
}

inline void Breaker::SaveItem(int32_t kind)
{
    if (s.fNumItems >= kBreakItems) [[unlikely]]
        DropOldestItem();
    // Kind and index are written into cB itself before the copy, so cB.fKind keeps the kind saved
    // last; the calls SaveItem(s.cB.fKind) build on that.
    s.cB.fKind = kind;
    s.cB.fIndex = s.fNumItems;
    s.fItems[s.fNumItems++] = s.cB;
}

// Makes the item the running state again and takes it and the later ones off the list, so the next
// SaveItem refills its slot. Contexts, run index, next run offset and selected style are moved
// back with it, because stepping on from here takes specs and space widths from them.
void Breaker::Restore(int32_t index, const scLineBreakItem& item)
{
    s.cB = item;
    s.fNumItems = index;
    // contexts of spec runs that start at or after the break go
    while (s.cB.fContexts > 1 && s.fContexts[s.cB.fContexts - 1].fRunItemOffset >= item.fOffset &&
           item.fOffset > LineStart())
        --s.cB.fContexts;
    if (s.cB.fContexts < kBreakContexts) s.fContexts[s.cB.fContexts].Vacate();
    const scSpecRun& run = *s.fRun;
    // fRunIndex names the next run to enter. The run is therefore looked up for the last record
    // before the break, and one is added.
    if (item.fOffset > LineStart()) s.cB.fRunIndex = run.IndexNear(s.cB.fRunIndex - 1, item.fOffset - 1) + 1;
    BRKNextRunOffset();
    int32_t inForce = s.cB.fRunIndex > 0 ? s.cB.fRunIndex - 1 : 0;
    if (run[static_cast<uint32_t>(inForce)].spec()) scStyleCache::Select(run[static_cast<uint32_t>(inForce)].spec());
}

// Takes the pending spaces into the line once something follows them. fNumSpaces counts the spaces
// since the last commit, which are the trailing ones if the line ends now, so it starts again from
// 0.
inline void Breaker::Commit()
{
    s.cB.fMinSpace += s.fPendMin;
    s.cB.fNormSpace += s.fPendNorm;
    s.cB.fMaxSpace += s.fPendMax;
    s.fPendMin = s.fPendNorm = s.fPendMax = 0;
    s.cB.fNumSpaces = 0;
    s.fInWord = true;
    s.fAfterSpace = false;
}

// At the start of a word: save a break opportunity and test whether the
// line so far still fits with minimum spaces.
bool Breaker::WordStartFails(bool withPending)
{
    if (!s.fAfterSpace) return false;
    // Saved before the commit, so the item's width leaves out the spaces that would trail there,
    // and before the test, so the overflowing place is itself on the list when a break is chosen.
    SaveItem(eBreakOpportunity);
    int32_t need = s.cB.fMinSpace + (withPending ? s.fPendMin : 0);
    // With a measure of 1000, characters of 900, minimum spaces of 60 and 20 pending, the room of
    // 100 covers the 80 needed. The coming word's own width is not in the test; if it overflows, a
    // later word start or the paragraph's end finds out.
    if (s.fMeasure - s.cB.fCharWidth < need) return true;
    Commit();
    return false;
}

void Breaker::AdvanceRun()
{
    if (s.cB.fOffset < s.fNextRunOffset)  // the common case: no spec change here
        return;
    const scSpecRun& run = *s.fRun;
    // Several runs can start at or before one offset, so each is entered in turn and the last
    // stays in force. The closing zero record enters none.
    while (s.cB.fRunIndex < run.Count() && !run[static_cast<uint32_t>(s.cB.fRunIndex)].IsEndMarker() &&
           run[static_cast<uint32_t>(s.cB.fRunIndex)].offset() <= s.cB.fOffset && Cur().character != 0) {
        BRKPushContext(s.cB.fRunIndex);
        ++s.cB.fRunIndex;
        ++s.cB.fSpecChanges;
    }
    BRKNextRunOffset();
}

// One character without break tests (hyphenation and forced breaking).
void Breaker::StepChar()
{
    AdvanceRun();
    scCharRec& rec = Cur();
    // Adds to the same totals as the loop's handlers, but a word start here saves and commits
    // without a fit test; Hyphenate and ForceBreak test the width themselves.
    switch (rec.character) {
        case scWordSpace: {
            const scSpecRecord& spec = scStyleCache::Current().Rec();
            if (s.fInWord) {
                ++s.cB.fWords;
                s.fInWord = false;
            }
            s.fAfterSpace = true;
            s.fPendMin += spec.fMinWordSpace;
            s.fPendNorm += spec.fWordSpace;
            s.fPendMax += spec.fMaxWordSpace;
            rec.value = spec.fWordSpace;
            ++s.cB.fNumSpaces;
            s.NoteSpace();
            break;
        }
        case scRulePS:
            if (s.fAfterSpace) {
                SaveItem(eBreakOpportunity);
                Commit();
            }
            // The low 16 bits of the value are a signed amount, scaled by the set size: a set size
            // of 12000 and a value of -512 give -3000, a move backwards. The product is taken in
            // 64 bits so that it cannot overflow.
            s.cB.fCharWidth += scRoundDiv(
                static_cast<int64_t>(scStyleCache::Current().Rec().fSetSize) * static_cast<int16_t>(rec.value), 2048);
            break;
        case scFixAbsSpace:
        case scFigureSpace:
        case scThinSpace:
        case scEnSpace:
        case scEmSpace:
            if (s.fAfterSpace) {
                SaveItem(eBreakOpportunity);
                Commit();
            }
            s.cB.fCharWidth += rec.value;
            break;
        default:
            if (s.fAfterSpace) {
                SaveItem(eBreakOpportunity);
                Commit();
            }
            s.cB.fCharWidth += rec.value;
            ++s.cB.fChars;
            break;
    }
    ++s.cB.fOffset;
}

// A handler answers 1 to go on and 2 when the break has been chosen. After a 2, ChooseBreak has
// already wound the state back, so nothing more may be added to it.
int32_t Breaker::Ordinary(scCharRec& rec)
{
    if (WordStartFails(true)) {
        ChooseBreak();
        return 2;
    }
    s.fInWord = true;
    s.cB.fCharWidth += rec.value;
    ++s.cB.fChars;
    ++s.cB.fOffset;
    return 1;
}

// A break may come before each ideographic character, with or without a space, so an item is saved
// and the fit tested each time. The test covers only what stands before this character; its own
// width is caught by a later test.
int32_t Breaker::Ideographic(scCharRec& rec)
{
    SaveItem(eBreakOpportunity);
    if (s.fMeasure - s.cB.fCharWidth < s.cB.fMinSpace + s.fPendMin) {
        ChooseBreak();
        return 2;
    }
    if (s.fAfterSpace) Commit();
    s.fInWord = true;
    s.cB.fCharWidth += rec.value;
    ++s.cB.fChars;
    ++s.cB.fOffset;
    return 1;
}

int32_t Breaker::WordSpace(scCharRec& rec)
{
    const scSpecRecord& spec = scStyleCache::Current().Rec();
    // Only the first space after a word counts the word; further spaces in a row just add to the
    // pending totals.
    if (s.fInWord) {
        ++s.cB.fWords;
        s.fInWord = false;
    }
    s.fAfterSpace = true;
    s.fPendMin += spec.fMinWordSpace;
    s.fPendNorm += spec.fWordSpace;
    s.fPendMax += spec.fMaxWordSpace;
    rec.value = spec.fWordSpace;
    ++s.cB.fNumSpaces;
    s.NoteSpace();
    ++s.cB.fOffset;
    return 1;
}

int32_t Breaker::HardHyphen(scCharRec& rec)
{
    if (WordStartFails(false)) {
        ChooseBreak();
        return 2;
    }
    s.fInWord = true;
    s.cB.fCharWidth += rec.value;
    ++s.cB.fChars;
    ++s.cB.fOffset;
    // The break lies after the hyphen or dash, so the item is saved once its width is in and the
    // offset has moved on. What follows carries on as the same word, without a fit test of its
    // own.
    SaveItem(eBreakAfterHyphen);
    return 1;
}

int32_t Breaker::ParaEnd()
{
    scAssertText(Cur().character == 0, "gbrS.cB.theChRec->character == 0");
    // Pending spaces are left out, so blanks at the paragraph's end do not push its last word off
    // the line.
    int32_t slack = s.fMeasure - s.cB.fCharWidth;
    SaveItem(eBreakParaEnd);
    if (slack < s.cB.fMinSpace || slack < s.cB.fNormSpace) {
        ChooseBreak();
        return 2;
    }
    // A 0 from ChooseBreak means that the zero record follows the chosen break, so the line
    // reaches the paragraph's end, and 3 passes that on. Otherwise an earlier item was taken.
    return ChooseBreak() == 0 ? 3 : 2;
}

int32_t Breaker::Forced(int32_t kind)
{
    Cur().value = 0;
    // The code belongs to this line, with no width, so the item is saved past it. Earlier items
    // still compete with it in ChooseBreak, since the last word before the code may overflow.
    ++s.cB.fOffset;
    SaveItem(kind);
    ChooseBreak();
    return 2;
}

int32_t Breaker::Tab(scCharRec& rec)
{
    SaveItem(eBreakOpportunity);
    rec.value = 0;
    const int32_t position = s.fLineX + s.fPendNorm + s.cB.fNormSpace + s.cB.fCharWidth + s.fIndent;
    scCachedStyle& style = scStyleCache::Current();
    const TypeSpec charSpec = style.Spec();
    scTabRecord tab;
    SpecMgrNextTab(s.fParaSpec, charSpec, tab, position, 0, s.fLineNumber);

    // the width of the text after the tab, and the part of it before the decimal character
    const scSpecRun& run = *s.fRun;
    int32_t w = 0, beforeDecimal = -1;
    // A local copy, since looking ahead must not move the line's own run index.
    int32_t runIndex = s.cB.fRunIndex;
    const uint16_t decimal = style.Rec().fDecimalChar;
    for (int32_t i = s.cB.fOffset + 1;; ++i) {
        uint16_t c = r[i].character;
        if (c == 0 || c == scTabSpace || c == scHardReturn || c == scVertTab ||
            (c >= scQuadCenter && c <= scQuadJustify) || c == scFillSpace)
            break;
        while (runIndex < run.Count() && !run[static_cast<uint32_t>(runIndex)].IsEndMarker() &&
               run[static_cast<uint32_t>(runIndex)].offset() <= i) {
            if (run[static_cast<uint32_t>(runIndex)].spec())
                scStyleCache::Select(run[static_cast<uint32_t>(runIndex)].spec());
            ++runIndex;
        }
        const scCachedStyle& at = scStyleCache::Current();
        if (c == decimal && beforeDecimal < 0) beforeDecimal = w;
        if (c == scWordSpace)
            w += at.Rec().fWordSpace;
        else if (c == scRulePS)
            w += scRoundDiv(static_cast<int64_t>(at.Rec().fSetSize) * static_cast<int16_t>(r[i].value), 2048);
        else
            w += r[i].value;
    }
    // The look-ahead selected the styles of later runs; the tab's own has to be back in force
    // before the line goes on.
    if (charSpec) scStyleCache::Select(charSpec);

    // The part of the following text that goes left of the stop. With the stop at 5000, the line
    // at 3000 and text of 1200, alignment 2 advances 800 and alignment 3 advances 1400; alignment
    // 4 with 900 before the decimal character advances 1100.
    int32_t t = 0;
    switch (tab.fAlignment) {
        case 2: t = w; break;
        case 3: t = scRoundDiv(w, 2); break;
        case 4: t = beforeDecimal >= 0 ? beforeDecimal : w; break;
        default: t = 0; break;
    }
    int32_t advance = tab.fPosition - t - position;
    // The text is wider than the gap before the stop, so it starts where the line stands and runs
    // past the stop. With stop 5000, position 3000 and 2500 of text at alignment 2, the advance of
    // -500 becomes 0 and t drops to 2000.
    if (advance < 0) {
        t += advance;
        advance = 0;
    }
    const int32_t lineSoFar = s.fPendNorm + s.cB.fNormSpace + s.cB.fCharWidth;
    // The tab moves to the next line only if something already stands on this one; otherwise this
    // line would take nothing and the next would meet the same tab.
    if (lineSoFar + advance + w > s.fMeasure && (s.cB.fChars > 0 || s.cB.fSpaces > 0 || s.cB.fFills > 0)) {
        ChooseBreak();
        return 2;
    }
    rec.value = advance;
    // Everything up to the end of the tab is folded into the character width, the spaces before it
    // included. Their totals go back to 0, or they would be counted twice.
    s.cB.fCharWidth = tab.fPosition - s.fIndent - s.fLineX - t;
    s.cB.fMinSpace = s.cB.fNormSpace = s.cB.fMaxSpace = 0;
    s.fPendMin = s.fPendNorm = s.fPendMax = 0;
    s.cB.fSpaces = s.cB.fWords = s.cB.fNumSpaces = 0;
    s.fInWord = true;
    // Makes the text after the tab start like a word, with an item saved and the fit tested.
    s.fAfterSpace = true;
    ++s.cB.fFills;
    ++s.cB.fOffset;
    return 1;
}

int32_t Breaker::Table(uint16_t code, scCharRec& rec)
{
    switch (code) {
        case scEndStream: return ParaEnd();
        case scTabSpace: return Tab(rec);
        case scHardReturn: return Forced(eBreakForced);
        case scVertTab: return Forced(eBreakVertTab);
        case scField: {
            // The field's text is made and measured each time the loop reaches it, and without an
            // object the width is 0. The width is stored in the record, and the field then counts
            // as one character of a word.
            std::unique_ptr<scFieldObject> field(CreateFieldObject(nullptr, rec.AttrByte()));
            int32_t width = 0;
            if (field) {
                // the text of the column the line goes into (a page number is that column's page)
                const auto* column = static_cast<const scColumn*>(s.fLastColumn);
                std::u16string text;
                field->GetText(text, column ? column->GetAppObject() : nullptr, scStyleCache::Current().Spec());
                std::basic_string<uint16_t> codes(text.begin(), text.end());
                width = scCharArray::MeasureString(
                    codes.data(), static_cast<int32_t>(codes.size()), nullptr, scStyleCache::Current().Spec());
            }
            rec.value = width;
            return Ordinary(rec);
        }
        case scFullMeasure:
            // Takes the whole measure, so it can only come first. With characters already on the
            // line, a break before it is saved and the line ends there or earlier.
            if (s.cB.fChars == 0) {
                rec.value = s.fMeasure;
                s.cB.fCharWidth += s.fMeasure;
                ++s.cB.fChars;
                ++s.cB.fOffset;
                s.fInWord = true;
                s.fAfterSpace = false;
                // The loop then reads the zero record and ParaEnd closes the line; a forced break
                // here would leave an empty line to follow.
                if (Cur().character == 0) return 1;
                SaveItem(eBreakForced);
                ChooseBreak();
                return 2;
            }
            SaveItem(eBreakOpportunity);
            ChooseBreak();
            return 2;
        case scQuadCenter:
        case scQuadLeft:
        case scQuadRight:
        case scQuadJustify:
            rec.value = 0;
            ++s.cB.fOffset;
            // Cur() is now the record after the quad code. A zero there makes this the paragraph's
            // last line, which BRKLineBreak may leave unjustified. The alignment the code asks for
            // is taken up in Trailing.
            SaveItem(Cur().character == 0 ? eBreakParaEnd : eBreakForced);
            ChooseBreak();
            return 2;
        case scFixAbsSpace:
        case scFigureSpace:
        case scThinSpace:
        case scEnSpace:
        case scEmSpace:
            if (WordStartFails(true)) {
                ChooseBreak();
                return 2;
            }
            s.cB.fCharWidth += rec.value;
            ++s.cB.fOffset;
            return 1;
        case scRulePS:
            if (WordStartFails(true)) {
                ChooseBreak();
                return 2;
            }
            s.cB.fCharWidth += scRoundDiv(
                static_cast<int64_t>(scStyleCache::Current().Rec().fSetSize) * static_cast<int16_t>(rec.value), 2048);
            // A negative amount can pull the position left of the line's start; the furthest such
            // point is kept, beginning from 0 on each line.
            if (s.cB.fCharWidth < s.fMinKernPos) s.fMinKernPos = s.cB.fCharWidth;
            ++s.cB.fOffset;
            return 1;
        case scFillSpace:
            if (WordStartFails(false)) {
                ChooseBreak();
                return 2;
            }
            // One fill is enough to keep BRKLineBreak from justifying the line; it goes to
            // BRKPositionLine instead.
            ++s.cB.fFills;
            rec.value = 0;
            ++s.cB.fOffset;
            return 1;
        default: return Ordinary(rec);
    }
}

// The common case: the characters of words and the word spaces between
// them under one spec, up to the next spec change or a code a handler
// takes, on local copies of the per-character totals. Answers 2 when a
// word start no longer fits (the break is chosen), else 1.
inline int32_t Breaker::Plain()
{
    const scSpecRecord& spec = scStyleCache::Current().Rec();
    const int32_t minSpace = spec.fMinWordSpace, normSpace = spec.fWordSpace, maxSpace = spec.fMaxWordSpace;
    constexpr uint16_t kCleared = static_cast<uint16_t>(~(scCharRec::kLineEnd | scCharRec::kHyphKindMask));
    int32_t offset = s.cB.fOffset, width = s.cB.fCharWidth, chars = s.cB.fChars;
    const int32_t stop = s.fNextRunOffset;
    while (offset < stop) {
        scCharRec& rec = r[offset];
        const uint16_t code = rec.character;
        // One unsigned comparison covers 33 up to just below the en dash: code 32 wraps round to
        // 65535 and fails. The breaking hyphen is left to HardHyphen, which saves an item after
        // it.
        if (static_cast<uint16_t>(code - 33) < kEnDash - 33 && code != scBreakingHyphen) {
            rec.flags &= kCleared;
            if (s.fAfterSpace) {  // a word starts: a break opportunity, and the fit with minimum spaces
                // SaveItem copies cB, so the local totals have to be written back first. After
                // ChooseBreak they are stale and must not be stored, since cB then describes the
                // chosen break.
                s.cB.fOffset = offset;
                s.cB.fCharWidth = width;
                s.cB.fChars = chars;
                SaveItem(eBreakOpportunity);
                if (s.fMeasure - width < s.cB.fMinSpace + s.fPendMin) {
                    ChooseBreak();
                    return 2;
                }
                Commit();
            }
            width += rec.value;
            ++chars;
            ++offset;
        } else if (code == scWordSpace) {
            rec.flags &= kCleared;
            if (s.fInWord) {
                ++s.cB.fWords;
                s.fInWord = false;
            }
            s.fAfterSpace = true;
            s.fPendMin += minSpace;
            s.fPendNorm += normSpace;
            s.fPendMax += maxSpace;
            rec.value = normSpace;
            ++s.cB.fNumSpaces;
            s.cB.fOffset = offset;
            s.NoteSpace();
            ++offset;
        } else
            break;
    }
    s.cB.fOffset = offset;
    s.cB.fCharWidth = width;
    s.cB.fChars = chars;
    return 1;
}

int32_t Breaker::CharLoop()
{
    for (;;) {
        if (s.cB.fOffset >= s.fNextRunOffset) AdvanceRun();
        if (s.cB.fOffset < s.fNextRunOffset) {
            const int32_t result = Plain();
            if (result != 1) return result;
            // Going round lets AdvanceRun enter the new run before its first record is handled. A
            // zero record goes straight on to ParaEnd, as no run is entered there.
            if (s.cB.fOffset >= s.fNextRunOffset && Cur().character != 0) continue;  // a spec change first
        }
        scCharRec& rec = Cur();
        // A line-end or hyphen mark set when the same records were broken before would otherwise
        // stay on a record that now lies inside the line.
        rec.Clear(scCharRec::kLineEnd | scCharRec::kHyphKindMask);
        const uint16_t code = rec.character;
        int32_t result;
        if (code >= 64) {
            if (code >= 256 && CTIsIdeographic(code))
                result = Ideographic(rec);
            else if (code == kEnDash || code == kEmDash)
                result = HardHyphen(rec);
            else
                result = Ordinary(rec);
        } else if (code == scWordSpace)
            result = WordSpace(rec);
        else if (code == scBreakingHyphen)
            result = HardHyphen(rec);
        else if (code < 32)
            result = Table(code, rec);
        else
            result = Ordinary(rec);
        if (result != 1) return result;
    }
}

// Reads back from the break through the codes that can close a line: a return or vertical tab,
// then a quad code, then the spaces. The quad code replaces only the alignment bits of fAlignment.
// Running this twice on one break gives the same result, which happens when ParaEnd answers 3.
void Breaker::Trailing()
{
    int32_t i = s.cB.fOffset - 1;
    if (i >= LineStart() && (r[i].character == scHardReturn || r[i].character == scVertTab)) --i;
    if (i >= LineStart() && r[i].character >= scQuadCenter && r[i].character <= scQuadJustify) {
        // Indexed by the distance from scQuadCenter, so the order has to follow that of the quad
        // codes.
        static const uint32_t kAlign[] = {kAlignCentred, kAlignLeft, kAlignRight, kAlignJustified};
        s.fAlignment = (s.fAlignment & ~kAlignMask) | kAlign[r[i].character - scQuadCenter];
        --i;
    }
    // Each space still uncommitted at the break must be a word space record here; a mismatch means
    // that the count and the text have drifted apart.
    for (int32_t n = s.cB.fNumSpaces; n > 0; --n, --i)
        scAssertText(i >= LineStart() && r[i].character == scWordSpace, "!numberToNull");
}

// Picks an item, restores it and corrects its totals, so that the state describes the line ending
// there. The result is the character after the break, 0 at the paragraph's end.
uint16_t Breaker::ChooseBreak()
{
    int32_t index = Justified() ? ChooseJustified() : ChooseRagged();
    if (index == 0 && s.fNumItems > 1 && s.fItems[0].fOffset == LineStart()) index = 1;
    // A line always takes something: a break at the line's start would
    // leave the same text for the next line again.
    if (s.fItems[index].fOffset == LineStart()) {
        int32_t later = -1;
        for (int32_t i = index + 1; i < s.fNumItems && later < 0; ++i)
            if (s.fItems[i].fOffset > LineStart()) later = i;
        if (later < 0 && s.cB.fOffset > LineStart()) {
            // No saved item lies past the line's start, so the place reached so far becomes one.
            SaveItem(s.cB.fKind);
            later = s.fNumItems - 1;
        }
        if (later >= 0) index = later;
    }
    Restore(index, s.fItems[index]);
    s.cB.fSpaces -= s.cB.fNumSpaces;  // its trailing spaces
    if (s.cB.fKind == eBreakHyphen) {
        s.fHyphenated = true;
        if (s.cB.fOffset > LineStart()) {
            scCharRec& last = r[s.cB.fOffset - 1];
            // The total gets the last character's own width in the current style: 480 in the
            // record against 500 from the style adds 20. The record itself is not changed.
            if (last.Has(scCharRec::kWidthAdjusted))
                s.cB.fCharWidth += scStyleCache::Current().CharWidth(last.character) - last.value;
        }
    } else {
        s.fHyphenated = false;
        // Skipped for a hyphen break, which lies inside a word and has no closing codes or spaces
        // before it.
        Trailing();
    }
    return r[s.cB.fOffset].character;
}

int32_t Breaker::ChooseRagged()
{
    const int32_t n = s.fNumItems;
    const int32_t measure = s.fMeasure;
    const int32_t rag = scStyleCache::Current().Rec().fRagTolerance;
    // With a zone, the latest break ending close enough to the measure is taken without
    // hyphenating: for measure 1000 and zone 100, widths from 900 to 1000 qualify. A rag tolerance
    // also asks for a width that differs from the previous line's by more than the tolerance.
    if (s.fZone != 0) {
        for (int32_t i = n - 1; i >= 0; --i) {
            const scLineBreakItem& it = s.fItems[i];
            if (IsHyphenKind(it.fKind)) continue;
            int32_t w = it.Natural();
            if (w <= measure && static_cast<int64_t>(measure) <= static_cast<int64_t>(w) + s.fZone &&
                (rag == 0 || std::llabs(static_cast<int64_t>(s.fPrevWidth) - w) > rag))
                return i;
        }
    }
    int32_t overflow = -1;
    int32_t bestExcess = 0;
    // Finds the two items round the word that crosses the measure. Widths of 700, 950 and 1080
    // against 1000 make 1080 the overflowing item and 950 the fitting one, and Hyphenate works
    // between them.
    for (int32_t i = n - 1; i >= 0 && s.fItems[i].Natural() > measure; --i) {
        if (IsHyphenKind(s.fItems[i].fKind)) continue;
        int32_t excess = s.fItems[i].Natural() - measure;
        if (overflow < 0 || excess < bestExcess) overflow = i, bestExcess = excess;
    }
    // Stands in when the search found nothing; if this item fits, Hyphenate returns at once.
    if (overflow < 0) overflow = n - 1;
    int32_t fitting = -1;
    for (int32_t i = overflow - 1; i >= 0; --i)
        if (!IsHyphenKind(s.fItems[i].fKind) && s.fItems[i].Natural() <= measure) {
            fitting = i;
            break;
        }
    if (fitting < 0) fitting = overflow;
    Hyphenate(fitting, overflow);
    // Hyphenate may have rewritten the list, so the choice is made afresh and not from the two
    // indexes.
    return BestFit();
}

int32_t Breaker::ChooseJustified()
{
    const int32_t n = s.fNumItems;
    const int32_t measure = s.fMeasure;
    int32_t best = -1, bestAbs = 0, oldestOver = -1;
    for (int32_t i = n - 1; i >= 0; --i) {
        const scLineBreakItem& it = s.fItems[i];
        if (IsHyphenKind(it.fKind)) continue;
        int32_t room = measure - it.fCharWidth;
        int32_t slack = room - it.fNormSpace;
        if (best >= 0 && bestAbs < std::abs(slack)) break;
        // An item is usable when its spaces can fill the measure within their limits. With measure
        // 1000, characters of 800 and spaces of 100, 150 and 250, the room of 200 is in range and
        // the slack is 50. The smallest absolute slack wins, and the first worse one going back
        // ends the search.
        if (it.fMinSpace <= room && room <= it.fMaxSpace && (best < 0 || std::abs(slack) < bestAbs))
            best = i, bestAbs = std::abs(slack);
        if (slack <= 0) oldestOver = i;
    }
    if (best >= 0) return best;
    // No item can be filled by its spaces alone, so the word to divide runs from the latest item
    // narrower than the measure to the earliest one that fills or exceeds it.
    int32_t overflow = oldestOver >= 0 ? oldestOver : n - 1;
    int32_t fitting = overflow;
    for (int32_t i = overflow; i >= 0; --i)
        if (!IsHyphenKind(s.fItems[i].fKind) && s.fItems[i].Natural() < measure) {
            fitting = i;
            break;
        }
    Hyphenate(fitting, overflow);
    return ClosestFit();
}

int32_t Breaker::BestFit()
{
    const int32_t n = s.fNumItems;
    const int32_t rag = scStyleCache::Current().Rec().fRagTolerance;
    // Prefers a line that differs visibly from the one before. With measure 1000, previous width
    // 960 and tolerance 50, a width of 980 differs by 20 and is passed over, while 890 differs by
    // 70 and is taken.
    if (rag != 0)
        for (int32_t i = n - 1; i >= 0; --i) {
            int32_t w = s.fItems[i].Natural();
            if (w <= s.fMeasure && std::llabs(static_cast<int64_t>(s.fPrevWidth) - w) > rag) return i;
        }
    for (int32_t i = n - 1; i >= 0; --i)
        if (s.fItems[i].Natural() <= s.fMeasure) return i;
    // Nothing fits, so the latest item is given; the callers have saved at least one.
    return n - 1;
}

int32_t Breaker::ClosestFit()
{
    int32_t best = -1, bestAbs = 0;
    for (int32_t i = s.fNumItems - 1; i >= 0; --i) {
        const scLineBreakItem& it = s.fItems[i];
        // Measured with minimum spaces, the item that falls short by least is taken: widths of
        // 1020, 985 and 900 against 1000 give 20, -15 and -100, and 985 wins.
        int32_t v = it.fCharWidth + it.fMinSpace - s.fMeasure;
        if (best >= 0 && v > bestAbs) break;
        if (v < 0 && (best < 0 || -v < bestAbs)) best = i, bestAbs = -v;
    }
    return best >= 0 ? best : s.fNumItems - 1;
}

// Items do not carry the pending totals, so the spaces after an item are recovered from the next
// item's committed ones: 300 there and 250 here leave 50. A tab between them resets the totals,
// and the floor of 0 keeps the difference from going negative. Must run before Restore, which
// overwrites cB and shortens the list.
void Breaker::SetPendingBetween(int32_t index)
{
    const scLineBreakItem& a = s.fItems[index];
    const scLineBreakItem& next = index + 1 < s.fNumItems ? s.fItems[index + 1] : s.cB;
    s.fPendMin = std::max(next.fMinSpace - a.fMinSpace, 0);
    s.fPendNorm = std::max(next.fNormSpace - a.fNormSpace, 0);
    s.fPendMax = std::max(next.fMaxSpace - a.fMaxSpace, 0);
}

bool Breaker::CaseAllowed(bool hasLower, bool hasUpper) const
{
    const scSpecRecord& spec = scStyleCache::Current().Rec();
    // An all-capital word needs both flags, a capitalised one only fHyphCapitals, and a lower-case
    // one neither.
    return (spec.fHyphNoLower || hasLower) && (spec.fHyphCapitals || !hasUpper);
}

bool Breaker::WordPoints(const scLineBreakItem& a, const scLineBreakItem& b, HyphPoint* points, int& count)
{
    count = 0;
    const scSpecRecord& spec = scStyleCache::Current().Rec();
    int32_t i = a.fOffset;
    while (i < b.fOffset && r[i].character != 0 && !CTIsLetter(r[i].character)) ++i;
    uint16_t letters[64] = {};
    int32_t positions[64];
    int n = 0;
    bool hasLower = false, hasUpper = false;
    for (; i < b.fOffset && r[i].character != 0; ++i) {
        uint16_t c = r[i].character;
        if (c == scBreakingHyphen) return false;
        // Marks in the text take over from the hyphenator: one found in the word hands the whole
        // search to DiscPoints.
        if (r[i].Has(scCharRec::kDiscHyphen)) return DiscPoints(a, b, points, count);
        if (CTIsLetter(c)) {
            // Longer words are cut here, which keeps one place free for the closing zero.
            if (n >= 63) break;
            hasLower |= CTIsLower(c);
            hasUpper |= CTIsUpper(c);
            letters[n] = CHToLower(c);
            // Counts records and not letters, so skipped leading marks are included: in a quoted
            // word the first letter has position 2.
            positions[n] = i - a.fOffset + 1;
            ++n;
        } else if (c == scRulePS || c == scFixAbsSpace)
            continue;
        else
            break;
    }
    if (n < spec.fMinWord || !CaseAllowed(hasLower, hasUpper)) return false;
    letters[n] = 0;
    uint16_t flags[64] = {};
    if (!AppHyphenate(letters, flags)) return false;
    for (int j = 0; j < n && count < 64; ++j) {
        // Letter j is the last one before the break. For 7 letters with 2 required before and 3
        // after, j may be 1 to 3, which leaves 2 to 4 letters in front and 5 to 3 behind.
        if (!flags[j] || j < spec.fMinBefore - 1 || j >= n - spec.fMinAfter) continue;
        int32_t kind = flags[j] <= 2 ? 2 : (flags[j] == 3 ? 3 : 4);
        points[count++] = {positions[j], kind};
    }
    return count > 0;
}

bool Breaker::DiscPoints(const scLineBreakItem& a, const scLineBreakItem& b, HyphPoint* points, int& count)
{
    count = 0;
    const scSpecRecord& spec = scStyleCache::Current().Rec();
    bool hasLower = false, hasUpper = false;
    int32_t position = 0;
    for (int32_t i = a.fOffset; i < b.fOffset && r[i].character != 0; ++i) {
        uint16_t c = r[i].character;
        if (c == scBreakingHyphen) {
            // A breaking hyphen in the word already gives a place to break, so points found before
            // it are discarded.
            count = 0;
            return false;
        }
        if (CTIsWhite(c) && c != scFixAbsSpace && c != scRulePS) break;
        ++position;
        hasLower |= CTIsLower(c);
        hasUpper |= CTIsUpper(c);
        if (r[i].Has(scCharRec::kDiscHyphen) && position >= spec.fMinBefore && count < 64)
            points[count++] = {position, 1};
    }
    if (!CaseAllowed(hasLower, hasUpper)) {
        count = 0;
        return false;
    }
    int kept = 0;
    // The word's length is known only after the loop, so points too near its end are dropped in
    // this second pass.
    for (int k = 0; k < count; ++k)
        if (points[k].position < position - spec.fMinAfter) points[kept++] = points[k];
    count = kept;
    return count > 0;
}

void Breaker::Hyphenate(int32_t fitting, int32_t overflow)
{
    // Nothing lies between the two items, or the later one fits after all, so the list stays as it
    // is.
    if (overflow == fitting || s.fItems[overflow].Natural() <= s.fMeasure) return;
    // A word longer than the line is broken by force only when no hard
    // hyphen inside it already offers a break that fits.
    bool hyphenFits = false;
    for (int32_t i = fitting + 1; i < overflow; ++i)
        hyphenFits |= s.fItems[i].fKind == eBreakAfterHyphen && s.fItems[i].Natural() <= s.fMeasure;
    const bool lineStart = IsLineStartItem(fitting) && !hyphenFits;
    if (!(s.fHyphPermitted && scStyleCache::Current().Rec().fHyphenate)) {
        if (lineStart) {
            const scLineBreakItem a = s.fItems[fitting], b = s.fItems[overflow];  // the items are rewritten
            ForceBreak(a, b);
        }
        return;
    }
    const scLineBreakItem a = s.fItems[fitting], b = s.fItems[overflow];
    HyphPoint points[64];
    int count = 0;
    if (!WordPoints(a, b, points, count)) {
        if (lineStart) ForceBreak(a, b);
        return;
    }
    SetPendingBetween(fitting);
    Restore(fitting, a);
    // Puts the state back at a word start, so the first StepChar saves the fitting item again and
    // commits the spaces before it.
    s.fAfterSpace = true;
    s.fInWord = false;
    int used = 0;
    for (int k = 0; k < count; ++k) {
        if (points[k].kind == 4) continue;
        const int32_t target = a.fOffset + points[k].position;
        while (s.cB.fOffset < target && Cur().character != 0) StepChar();
        SaveItem(eBreakHyphen);
        scCharRec& previous = r[s.cB.fOffset - 1];
        if (!previous.Has(scCharRec::kDiscHyphen)) previous.SetHyphKind(points[k].kind);
        ++used;
        // The first point that overflows is still saved, and later ones could only be wider. The
        // chooser then goes back to one that fits.
        if (LineWidthForHyphen() > s.fMeasure) break;
    }
    if (used > 0 || !lineStart)
        SaveItem(s.cB.fKind);
    else
        ForceBreak(a, b);
}

// Offers a break after each character of a word that has no better place. The two items must be
// copies, as the saves below write over their slots. When the word has more characters than there
// are slots, the oldest items drop out and those nearest the measure remain.
void Breaker::ForceBreak(const scLineBreakItem& a, const scLineBreakItem& b)
{
    if (a.fIndex < s.fNumItems)  // else the pending spaces are set already
        SetPendingBetween(a.fIndex);
    Restore(a.fIndex, a);
    s.fAfterSpace = true;
    s.fInWord = false;
    const bool visible = scStyleCache::Current().Rec().fHyphForced != 0;
    // up to the overflowing item (by offset: tabs and fixed spaces count no characters)
    while (s.cB.fOffset < b.fOffset && Cur().character != 0) {
        StepChar();
        if (Cur().character == 0) {  // the word ends the paragraph: no hyphen there
            SaveItem(eBreakParaEnd);
            break;
        }
        SaveItem(eBreakHyphen);
        if (visible && CTIsVisible(r[s.cB.fOffset - 1].character)) r[s.cB.fOffset - 1].SetHyphKind(3);
        // Tested after the save, so the list ends with the first break that is too wide and the
        // one before it can be chosen.
        if (LineWidthForHyphen() > s.fMeasure) break;
    }
    SaveItem(s.cB.fKind);
}

}  // namespace

// One state serves each line in turn, so a line has to be finished before the next is begun.
scBreakState* gBreakState = nullptr;

void BRKNotInited()
{
    SCAssertFailed("gbrS != nullptr", __FILE__, __LINE__);
}

void BRKInit()
{
    if (gBreakState) return;
    try {
        gBreakState = new scBreakState();
    } catch (const std::bad_alloc&) {
        SCRaise(eMemoryError);
    }
}

void BRKFini()
{
    delete gBreakState;
    // Cleared so that a second call deletes nothing and BRKInit can build a new state.
    gBreakState = nullptr;
}

bool BRKInited()
{
    return gBreakState != nullptr;
}

// consecutiveHyphens and runIndex come in as the previous line left them and go out ready for the
// next; count and letterSpace are results only. The next line begins at startOffset plus count.
// The result is the kind of the chosen break, or a special value when nothing fits or the
// paragraph is empty.
int32_t BRKLineBreak(scCharRec* records, const scSpecRun& run, int32_t startOffset, int32_t& count,
                     scComposedLine& line, int16_t lineNumber, int16_t& consecutiveHyphens, int32_t& runIndex,
                     int32_t& letterSpace)
{
    scBreakState& s = BRKState();
    scAssert(records != nullptr && startOffset >= 0);
    scAssert(line.fRecordCount == 0 || startOffset < line.fRecordCount);
    scAssert(runIndex >= 0 && runIndex < run.Count());

    // 1. reset the per-line state
    s.fNumItems = 0;
    s.cB = scLineBreakItem();
    s.cB.fStartOffset = s.cB.fOffset = startOffset;
    s.cB.fRunIndex = runIndex;
    s.fPendMin = s.fPendNorm = s.fPendMax = 0;
    s.fInWord = false;
    s.fAfterSpace = true;  // a line starts like a word
    s.fMinKernPos = 0;
    s.fHyphenated = false;
    s.fLetterSpace = 0;
    s.fRecords = records;
    s.fRun = &run;
    s.fLine = &line;
    if (line.fInkExtents.Valid()) line.fInkExtents.Translate(line.fOrgX, line.fOrgY);
    const scSpecRunItem& startItem = run[static_cast<uint32_t>(runIndex)];
    if (startItem.spec()) scStyleCache::Select(startItem.spec());
    s.fPrevWidth = line.fPrevWidth;
    s.fLineNumber = lineNumber;
    s.fFlushLeft =
        (line.fFlags & (line.fFlowDir.IsVertical() ? scComposedLine::kFlushLeftV : scComposedLine::kFlushLeftH)) != 0;
    s.fParaSpec = scStyleCache::Para().Spec();

    Breaker breaker(s);
    // Shared by the exits that yield a line. It reads cB as it stands, so the break must already
    // be chosen and restored.
    auto finish = [&](int32_t status) {
        count = s.cB.fOffset - startOffset;
        scAssert(count >= 0);
        consecutiveHyphens = s.fHyphenated ? static_cast<int16_t>(consecutiveHyphens + 1) : int16_t(0);
        int32_t lastAdvance = 0;
        // A line that ends in a control code passes 0, as such a record holds no glyph advance.
        if (count > 0 && records[s.cB.fOffset - 1].character >= 32) lastAdvance = records[s.cB.fOffset - 1].value;
        BRKLineMetrics(line, line.fLead.Sum(), lastAdvance);
        runIndex = run.IndexNear(s.cB.fRunIndex - 1, s.cB.fOffset);
        if (count > 0) records[s.cB.fOffset - 1].Set(scCharRec::kLineEnd);
        letterSpace = s.fLetterSpace;
        line.fCount = count;
        line.fStartOffset = startOffset;
        return status;
    };

    // 2. line setup
    const int32_t measure = BRKLineSetup(line, line.fOrgX, line.fOrgY, line.fMeasure, lineNumber, consecutiveHyphens);
    BRKNextRunOffset();
    if (measure < 1) {
        // Without an initial, the return skips finish, so runIndex and consecutiveHyphens keep
        // their values. With one, the line still gets its position and metrics.
        if (!s.fInitial.fPresent) {
            count = 0;
            line.fCount = 0;
            return eBreakNothingFits;
        }
        BRKPositionLine(line);
        return finish(eBreakNothingFits);
    }
    // 3. an empty paragraph (or an empty last line after a line break)
    if (records[s.cB.fOffset].character == 0 &&
        (s.cB.fOffset == 0 || records[s.cB.fOffset - 1].character != scHardReturn)) {
        s.cB.fKind = eBreakParaEnd;
        line.fAlignment = s.fAlignment;
        BRKPositionLine(line);
        return finish(eBreakEmptyPara);
    }
    // 4. the character loop
    int32_t result = breaker.CharLoop();
    if (result == 3) breaker.Trailing();
    line.fAlignment = s.fAlignment;
    const uint32_t align = s.fFlushLeft ? kAlignLeft : (s.fAlignment & kAlignMask);
    // Fills rule out justifying, and fFlushLeft overrides the paragraph's alignment.
    if (align == kAlignJustified && s.cB.fFills == 0) {
        const int32_t natural = s.cB.fNormSpace + s.cB.fCharWidth;
        auto addIndent = [&] {
            if (line.fFlowDir.IsVertical())
                line.fOrgY += s.fIndent;
            else
                line.fOrgX += s.fIndent;
        };
        // The paragraph's last line keeps its natural width unless kAlignJustifyLast is set. One
        // wider than the measure goes on to be justified, so that its spaces can be drawn in.
        if (s.cB.fKind == eBreakParaEnd && !(s.fAlignment & kAlignJustifyLast) && natural <= s.fMeasure) {
            line.fWidth = natural;
            addIndent();
        } else if (s.fFiniteMeasure) {
            BRKJustify();
            addIndent();
            line.fWidth = s.fMeasure;
        } else {
            line.fWidth = natural;
            addIndent();
        }
    } else
        BRKPositionLine(line);
    return finish(s.cB.fKind);
}
