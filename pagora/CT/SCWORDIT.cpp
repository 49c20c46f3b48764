// Word iterators: scWordIterator walks the paragraphs of a stream or of a selection's range.
#include "pagora/CT/SCWORDIT.h"

#include <algorithm>

#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCTEXTLI.h"

// Lines are matched by the offsets they hold before the edit, so the marking has to come before
// the text changes. Both comparisons include the ends, so a line that merely touches the range is
// marked as well.
int SCReplaceText(scContUnit& para, const std::u16string& text, int32_t start, int32_t& end)
{
    scAssert(start >= 0 && start <= end && end <= para.GetContentSize());
    // the lines over the range are drawn again once the paragraph is broken again
    for (scTextline* line = para.GetFirstline(); line && line->GetPara() == &para; line = line->GetNextLine())
        if (line->GetStartOffset() <= end && line->GetEndOffset() >= start) line->Mark(scREPAINT);
    para.Mark(scREBREAK);
    scCharArray& chars = para.GetCharArray();
    scSpecRun& run = para.GetSpecRun();
    // With equal lengths no offset moves, so the spec run and end stay as they are. When
    // ReplaceChars returns false, the general path below does the work.
    if (static_cast<int32_t>(text.size()) == end - start && chars.ReplaceChars(text, start, end)) {
        chars.RemeasureEdit(run, start, end);
        return 1;
    }
    // Signed: putting five codes over [4, 7) gives 5 - 3 = 2 and end goes from 7 to 9; a shorter
    // text gives a negative change.
    const int32_t change = static_cast<int32_t>(text.size()) - (end - start);
    try {
        chars.Insert(text, start, end);
    } catch (eStatusTypes) {
        scAssertText(false, "0");
    }
    // The run is shifted and resized before the widths are set, because SetSpecWidths is handed
    // this run together with the new end.
    run.BumpOffset(start, change);
    run.SetContentSize(para.GetContentSize());
    end += change;
    chars.SetSpecWidths(run, start, end, TypeSpec(), para.GetContentSize());
    return 1;
}

// ---------------------------------------------------------------- paragraphs of a stream or a range

scWordIterator::scWordIterator(scContUnit* stream) : fStream(stream), fCurrent(stream ? stream->FirstPara() : nullptr)
{
    fRange.fMark.SetEmpty();
    fRange.fPoint.SetEmpty();
}

// The range is a copy, so ordering its ends leaves the caller's selection alone. Ordering precedes
// Reset, which takes the mark's paragraph as the first one.
scWordIterator::scWordIterator(const scSelection& range) : fStream(range.GetStream()), fRange(range)
{
    fRange.Order();
    Reset();
}

void scWordIterator::Reset()
{
    fCurrent = fRange.fMark.fPara;
}

bool scWordIterator::NewParaIterator(scParaWordIterator*& out)
{
    out = nullptr;
    if (!fCurrent) return false;
    // For a range from offset 5 in one paragraph to offset 12 two paragraphs later, the bounds are
    // 5 to kAfterAll, then 0 to kAfterAll, then 0 to 12.
    const int32_t start = fRange.fMark.fPara == fCurrent ? fRange.fMark.fOffset : 0;
    const int32_t end = fRange.fPoint.fPara == fCurrent ? fRange.fPoint.fOffset : kAfterAll;
    // The new iterator points at this object's range and may write to it in ReplaceWord, so it
    // must not outlive this one.
    out = new scParaWordIterator(fRange.fMark.fPara ? &fRange : nullptr, fCurrent, start, end);
    return true;
}

int32_t scWordIterator::NextPara()
{
    if (!fCurrent) return -1;
    // the walk ends after the range's last paragraph (a stream walk at the stream's end)
    fCurrent = fCurrent == fRange.fPoint.fPara ? nullptr : fCurrent->GetNext();
    return fCurrent ? fCurrent->GetParaIndex() : -1;
}

void scWordIterator::GetRange(scTextLocation& mark, scTextLocation& point) const
{
    if (!fRange.fMark.fPara) {
        mark = scTextLocation();
        point = scTextLocation();
        return;
    }
    fRange.GetRange(mark, point);
}

// ---------------------------------------------------------------- words of a paragraph

scParaWordIterator::scParaWordIterator(scSelection* range, scContUnit* para, int32_t startBound, int32_t endBound)
    : fRange(range),
      fPara(para),
      fStartBound(startBound),
      fEndBound(endBound)
{
    First();
}

void scParaWordIterator::First()
{
    // The bound is clamped because it may lie past the paragraph's present end.
    const int32_t start = std::clamp(fStartBound, 0, fPara->GetContentSize());
    fWord.fMark.SetPara(fPara, start);
    fWord.fMark.fLine = nullptr;
    {
        scCharLock lock(fPara->GetCharArray());
        fWord.fMark.fOffset = scCharArray::BlankWordStart(lock.Records(), start, true);
    }
    fWord.fPoint = fWord.fMark;
    fWord.StepBlankWord(true);
}

bool scParaWordIterator::Next()
{
    if (!fWord.fMark.fPara) return false;
    {
        // ReplaceWord may have changed the text from the mark on, so the word start is looked up
        // again before stepping.
        scCharLock lock(fWord.fMark.fPara->GetCharArray());
        fWord.fMark.fOffset = scCharArray::BlankWordStart(lock.Records(), fWord.fMark.fOffset, true);
    }
    // Keeps the span in order when the mark has just moved beyond the old point.
    if (fWord.fPoint.Before(fWord.fMark)) fWord.fPoint = fWord.fMark;
    if (!fWord.StepBlankWord(false)) return false;
    // A word ending exactly at the bound still counts. On false from this test the step has
    // already been made.
    return fWord.fPoint.fOffset <= fEndBound;
}

// Takes the whole paragraph, whatever the iterator's bounds are.
bool scParaWordIterator::SelectPara(scSelection& out) const
{
    if (!fPara) return false;
    out.fMark.SetPara(fPara, 0);
    out.fPoint.SetPara(fPara, fPara->GetContentSize());
    out.fMark.fLine = out.fPoint.fLine = nullptr;
    return true;
}

int32_t scParaWordIterator::GetWord(char16_t* buffer, int32_t capacity) const
{
    const int32_t length = fWord.fPoint.fOffset - fWord.fMark.fOffset;
    if (length <= 0 || fWord.fMark.fPara != fWord.fPoint.fPara) return 0;
    // A null buffer serves to ask for the size: a word of five codes returns -5, as it does with a
    // capacity of 4. No terminator is written.
    if (!buffer || capacity < length) return -length;
    std::u16string codes;
    fPara->GetCharArray().GetChars(codes, fWord.fMark.fOffset, fWord.fPoint.fOffset);
    std::copy(codes.begin(), codes.end(), buffer);
    return length;
}

int scParaWordIterator::ReplaceWord(const std::u16string& text)
{
    const int32_t oldEnd = fWord.fPoint.fOffset;
    int32_t end = oldEnd;
    const int result = SCReplaceText(*fPara, text, fWord.fMark.fOffset, end);
    if (result && end != oldEnd) {
        // The bound follows the text: a word growing from 3 to 5 codes moves a bound of 20 to 22,
        // so Next still stops at the same place. kAfterAll is a marker and is not shifted.
        if (fEndBound != kAfterAll) fEndBound += end - oldEnd;
        fWord.fPoint.fOffset = end;
    }
    // The shared range's end is updated too, so that a later iterator over this paragraph starts
    // with the moved bound.
    if (result && fRange && fRange->fPoint.fPara == fPara && fEndBound != kAfterAll) fRange->fPoint.fOffset = fEndBound;
    return result;
}

// ---------------------------------------------------------------- creation

status NewStreamWordIterator(scContUnit* para, scWordIterator*& out)
{
    out = nullptr;
    if (!para) return eBadArgument;
    return SCGuard([&] { out = new scWordIterator(para); });
}

status NewSelectionWordIterator(const scSelection* sel, scWordIterator*& out)
{
    out = nullptr;
    if (!sel) return eBadArgument;
    return SCGuard([&] { out = new scWordIterator(*sel); });
}
