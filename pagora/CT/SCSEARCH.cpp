// scStreamSearch: finds a string in a stream paragraph by paragraph, forward or backward, keeping
// the last match as a selection, and replaces the match.
#include "pagora/CT/SCSEARCH.h"

#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCWORDIT.h"

namespace {

// Collapses the selection to one place. The line pointers are dropped because the search works by
// paragraph and offset alone.
void SetCaret(scSelection& s, const CBTextLocation& at)
{
    s.fMark = s.fPoint = at;
    s.fMark.fLine = s.fPoint.fLine = nullptr;
}

}  // namespace

// Any paragraph of the stream will do as the argument: the range runs from offset 0 of the first
// paragraph to the content end of the last.
scStreamSearch::scStreamSearch(scContUnit* stream, const std::u16string& text, int flags)
    : fText(text),
      fStream(stream->FirstPara()),
      fFlags(flags)
{
    scContUnit* last = static_cast<scContUnit*>(fStream->Last());
    fRange.fMark.SetPara(fStream, 0);
    fRange.fPoint.SetPara(last, last->GetContentSize());
    fRange.fMark.fLine = fRange.fPoint.fLine = nullptr;
    fRange.Order();
    SetCaret(fFound, fRange.fMark);
    Restart();
}

void scStreamSearch::Restart()
{
    SetCaret(fFound, fFlags & kSearchBackward ? fRange.fPoint : fRange.fMark);
}

// Resumes at the last match: forward from its end, backward with its start as the upper limit.
// Searching "aa" in "aaaa" forward finds 0 to 2, then goes on from 2. When nothing is found the
// old match stays, so Restart is needed to begin again.
int scStreamSearch::FindNext()
{
    const int32_t n = static_cast<int32_t>(fText.size());
    if (!(fFlags & kSearchBackward)) {
        for (scContUnit* p = fFound.fMark.fPara; p; p = p->GetNext()) {
            const int32_t from = p == fFound.fPoint.fPara ? fFound.fPoint.fOffset : 0;
            // Paragraphs before the range's last one have no limit of their own, hence kAfterAll.
            const int32_t to = p == fRange.fPoint.fPara ? fRange.fPoint.fOffset : kAfterAll;
            int32_t at = 0;
            if (p->GetCharArray().Find(fText, fFlags, from, to, at)) {
                fFound.fMark.SetPara(p, at);
                fFound.fPoint.SetPara(p, at + n);
                fFound.fMark.fLine = fFound.fPoint.fLine = nullptr;
                return 1;
            }
            if (p == fRange.fPoint.fPara) break;
        }
        return 0;
    }
    for (scContUnit* p = fFound.fMark.fPara; p; p = p->GetPrev()) {
        const int32_t from = p == fRange.fMark.fPara ? fRange.fMark.fOffset : 0;
        const int32_t to = p == fFound.fMark.fPara ? fFound.fMark.fOffset : kAfterAll;
        int32_t at = 0;
        if (p->GetCharArray().Find(fText, fFlags, from, to, at)) {
            fFound.fMark.SetPara(p, at);
            fFound.fPoint.SetPara(p, at + n);
            fFound.fMark.fLine = fFound.fPoint.fLine = nullptr;
            return 1;
        }
        if (p == fRange.fMark.fPara) break;
    }
    return 0;
}

int scStreamSearch::Replace(const std::u16string& text)
{
    scContUnit* para = fFound.fMark.fPara;
    // A match lies within one paragraph; anything else is not replaced.
    if (!para || fFound.fPoint.fPara != para) return 0;
    const int32_t oldEnd = fFound.fPoint.fOffset;
    int32_t end = oldEnd;
    const int result = SCReplaceText(*para, text, fFound.fMark.fOffset, end);
    if (result) {
        // The match now covers the new text, so a forward search goes on behind it and does not
        // search the replacement.
        fFound.fPoint.fOffset = end;
        // The range's end moves with the change in length: a match of 3 units replaced by 5 takes
        // an end of 40 to 42.
        if (fRange.fPoint.fPara == para) fRange.fPoint.fOffset += end - oldEnd;
    }
    return result;
}

void scStreamSearch::GetRange(scTextLocation& mark, scTextLocation& point) const
{
    fRange.GetRange(mark, point);
}

status NewStreamSearch(scContUnit* para, const std::u16string& text, int flags, scStreamSearch*& out)
{
    out = nullptr;
    if (!para || text.empty()) return eBadArgument;
    // A zero unit inside the text is refused along with empty text, before any search is made.
    for (char16_t c : text)
        if (c == 0) return eBadArgument;
    return SCGuard([&] { out = new scStreamSearch(para, text, flags); });
}
