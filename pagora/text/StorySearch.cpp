// A story's search and replace, spelling pass and word count, on the
// engine's search object and word iterators.
#include "pagora/CT/SCCHREC.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCTEXTCH.h"
#include "pagora/text/Story.h"
#include "platform/base/Text.h"

#include <algorithm>

namespace {

// Room for one word in UTF-16 units, shared by the spelling pass and the word count. Both take a
// GetWord result of zero or less as no word.
constexpr int32_t kWordCapacity = 1000;

// Codes below 256 are left to the engine's table. Above that every code counts as part of a word
// except U+2000 to U+206F and U+3000, so a Cyrillic letter continues a word while a long dash
// (U+2014) ends it.
bool IsWordCode(uint32_t code)
{
    if (code < 256) return CTIsWordChar(code);
    return !(code >= 0x2000 && code <= 0x206F) && code != 0x3000;  // general punctuation and spaces end words
}

// The word of a word iterator's current position, "" when it has none or it is too long.
std::string WordText(const scParaWordIterator& word)
{
    char16_t buffer[kWordCapacity];
    const int32_t n = word.GetWord(buffer, kWordCapacity);
    return n > 0 ? Utf16ToUtf8(std::u16string_view(buffer, static_cast<size_t>(n))) : std::string();
}

}  // namespace

void CBStory::FillRange(const scTextLocation& start, const scTextLocation& end, CBFoundRange& range) const
{
    range.storyId = GetId();
    // The box is that of the frame where the range starts, even when the range ends in another
    // one. A start without a column gives 0. The cast is unchecked, so a column set on a location
    // must be a CBTextFrame.
    range.boxId = start.fAppColumn ? static_cast<const CBTextFrame*>(start.fAppColumn)->GetFrameId() : 0;
    range.startPara = start.fParaNumber;
    range.startOffset = start.fOffset;
    range.endPara = end.fParaNumber;
    range.endOffset = end.fOffset;
}

// Only the two characters touching the match are tested, and a match at the paragraph's start or
// end passes on that side. For "cat" found in "concat" at offsets 3 to 6, Record(2) is "n", so the
// match is refused.
bool CBStory::IsWholeWord(const scSelection& match) const
{
    const CBTextLocation& a = match.fMark;
    const CBTextLocation& b = match.fPoint;
    // Mark and point can stand in either order, so the pair is sorted before its offsets are used.
    const CBTextLocation& start = b.Before(a) ? b : a;
    const CBTextLocation& end = b.Before(a) ? a : b;
    if (start.fPara && start.fOffset > 0 && IsWordCode(start.fPara->GetCharArray().Record(start.fOffset - 1).character))
        return false;
    if (end.fPara && end.fOffset < end.fPara->GetContentSize() &&
        IsWordCode(end.fPara->GetCharArray().Record(end.fOffset).character))
        return false;
    return true;
}

void CBStory::SetSearchText(const std::string& text, BOOL wholeWord, BOOL matchCase, int)
{
    // Bit 0 is match case and bit 1 is whole word, so both together give 3. Valid options are 0 to
    // 3, and the -1 set elsewhere equals none of them.
    const int options = (matchCase & 1) | (wholeWord ? 2 : 0);
    if (m_search && text == m_searchString && options == m_searchOptions) return;  // the same search goes on
    m_searchString = text;
    m_searchOptions = options;
    m_wholeWord = wholeWord != 0;
    m_haveMatch = false;
    m_search.reset();
    scStreamSearch* search = nullptr;
    // Whole word is not passed to the engine; FindNextMatch filters for it. If no search can be
    // made, m_search stays empty and FindNextMatch returns 0.
    if (m_stream && NewStreamSearch(m_stream, Utf8ToUtf16(text), (matchCase & 1) ? kSearchExact : 0, search) == 0)
        m_search.reset(search);
}

void CBStory::SetSearchLimit(const CBFoundRange* limit)
{
    // Only the paragraphs and offsets are compared, not the story or box. Setting the same limit
    // again therefore keeps the running search at its place.
    const bool same = limit ? m_limited && limit->startPara == m_limit.startPara &&
                                  limit->startOffset == m_limit.startOffset && limit->endPara == m_limit.endPara &&
                                  limit->endOffset == m_limit.endOffset
                            : !m_limited;
    if (same) return;
    m_limited = limit != nullptr;
    m_limit = limit ? *limit : CBFoundRange{};
    m_search.reset();  // the next SetSearchText starts a new search
    m_haveMatch = false;
    m_searchOptions = -1;
}

int CBStory::HasSearchMatch(scSelection& match) const
{
    if (!m_search || !m_haveMatch) return 0;
    m_search->GetFound(match);
    return 1;
}

int CBStory::FindNextMatch()
{
    if (!m_search) return 0;
    // Each turn takes the engine's next hit, and the loop ends with one that passes both the limit
    // and the whole word test. When the hits run out the search is dropped, so SetSearchText with
    // the same text starts over.
    for (;;) {
        if (!m_search->FindNext()) {
            m_search.reset();
            m_haveMatch = false;
            return 0;
        }
        scSelection found;
        m_search->GetFound(found);
        if (m_limited) {
            const CBTextLocation& a = found.fMark;
            const CBTextLocation& b = found.fPoint;
            const CBTextLocation& start = b.Before(a) ? b : a;
            const CBTextLocation& end = b.Before(a) ? a : b;
            // A hit ahead of the range is skipped rather than ending the search, since later ones
            // may lie inside. With a limit starting at paragraph 2, offset 5, a hit at offset 3 is
            // passed over and one at offset 5 is kept.
            if (start.fParaNumber < m_limit.startPara ||
                (start.fParaNumber == m_limit.startPara && start.fOffset < m_limit.startOffset))
                continue;
            // The end offset is exclusive, so a hit that ends exactly on it still counts.
            if (end.fParaNumber > m_limit.endPara ||
                (end.fParaNumber == m_limit.endPara && end.fOffset > m_limit.endOffset)) {
                m_search.reset();  // past the range: the search is over
                m_haveMatch = false;
                return 0;
            }
        }
        if (!m_wholeWord || IsWholeWord(found)) {
            m_haveMatch = true;
            return 1;
        }
    }
}

// Reports the match FindNextMatch last accepted and does not move the search on. The range is left
// untouched when there is none.
BOOL CBStory::FindNext(CBFoundRange& range) const
{
    scSelection match;
    if (!HasSearchMatch(match)) return FALSE;
    scTextLocation start, end;
    match.GetRange(start, end);
    FillRange(start, end, range);
    return TRUE;
}

BOOL CBStory::SetReplaceText(const std::string& text, std::string* replaced)
{
    if (!m_search) return FALSE;
    scSelection found;
    m_search->GetFound(found);
    scContUnit* para = found.fMark.fPara;
    const int32_t from = std::min(found.fMark.fOffset, found.fPoint.fOffset);
    const int32_t to = std::max(found.fMark.fOffset, found.fPoint.fOffset);
    std::u16string old;
    // The old text has to be read before Replace overwrites it.
    if (para && to > from) para->GetCharArray().GetChars(old, from, to);
    const std::u16string now = Utf8ToUtf16(text);
    if (!m_search->Replace(now)) return FALSE;
    if (replaced) *replaced = Utf16ToUtf8(old);
    // The limit's end follows a change of length in its own paragraph: replacing 3 characters with
    // 5 moves an end offset of 20 to 22. Lengths are in UTF-16 units, as the offsets are.
    if (m_limited && para && para->GetParaIndex() == m_limit.endPara)
        m_limit.endOffset += static_cast<int32_t>(now.size()) - (to - from);
    return TRUE;
}

BOOL CBStory::ReplaceChars(int32_t paraNumber, int32_t offset, int32_t length, const std::string& text,
                           std::string* replaced)
{
    if (!m_stream || paraNumber < 0 || offset < 0 || length < 0) return FALSE;
    scContUnit* para = m_stream->FirstPara();
    for (int32_t n = 0; para && n < paraNumber; ++n) para = para->GetNext();
    // Paragraphs count from 0, and the characters must lie within one of them. A range reaching
    // past its end is refused whole, not clipped.
    if (!para || offset + length > para->GetContentSize()) return FALSE;
    std::u16string old;
    if (length > 0) para->GetCharArray().GetChars(old, offset, offset + length);
    int32_t end = offset + length;
    if (!SCReplaceText(*para, Utf8ToUtf16(text), offset, end)) return FALSE;
    if (replaced) *replaced = Utf16ToUtf8(old);
    return TRUE;
}

void CBStory::EndSearch()
{
    // Ends the search but leaves any limit in force; only SetSearchLimit changes that.
    m_search.reset();
    m_haveMatch = false;
    m_searchString.clear();
    m_searchOptions = -1;
}

void CBStory::StartSpellCheck(const scSelection* range)
{
    // The current word was made by m_words, so it is released first.
    m_currentWord.reset();
    m_words.reset();
    scWordIterator* words = nullptr;
    if (m_stream && (range ? NewSelectionWordIterator(range, words) : NewStreamWordIterator(m_stream, words)) == 0)
        m_words.reset(words);
}

int CBStory::NextWordToCheck(std::string& word)
{
    word.clear();
    if (!m_words) return 0;
    auto firstOfChunk = [this] {
        scParaWordIterator* chunk = nullptr;
        if (!m_words->NewParaIterator(chunk)) return false;
        m_currentWord.reset(chunk);
        return true;
    };
    bool have = false;
    // There are three cases: the first call opens the first chunk, later ones step within the
    // chunk, and at its end the next chunk is opened. A chunk that cannot be opened ends the pass,
    // and calls then return 0 until StartSpellCheck.
    if (!m_currentWord) {
        have = firstOfChunk();
    } else if (m_currentWord->Next()) {
        have = true;
    } else {
        m_currentWord.reset();
        have = m_words->NextPara() >= 0 && firstOfChunk();
    }
    if (!have) {
        m_currentWord.reset();
        m_words.reset();
        return 0;
    }
    // A word WordText cannot hold comes back empty with a result of 1, so the end of the pass must
    // be judged by the result and not by the string.
    word = WordText(*m_currentWord);
    return 1;
}

BOOL CBStory::ReplaceWord(const std::string& correction)
{
    if (!m_currentWord) return FALSE;
    return m_currentWord->ReplaceWord(Utf8ToUtf16(correction)) != 0;
}

BOOL CBStory::SelectCheckedWord(CBFoundRange& range) const
{
    if (!m_currentWord) return FALSE;
    scSelection word;
    m_currentWord->GetSelection(word);
    scTextLocation start, end;
    word.GetRange(start, end);
    FillRange(start, end, range);
    return TRUE;
}

int CBStory::CountWords(const scSelection* range) const
{
    if (!m_stream) return 0;
    scWordIterator* raw = nullptr;
    if ((range ? NewSelectionWordIterator(range, raw) : NewStreamWordIterator(m_stream, raw)) != 0 || !raw) return 0;
    // The count has its own iterators, so a spelling pass under way keeps its place.
    std::unique_ptr<scWordIterator> words(raw);
    int count = 0;
    do {
        scParaWordIterator* chunk = nullptr;
        if (!words->NewParaIterator(chunk)) break;
        std::unique_ptr<scParaWordIterator> word(chunk);
        // A new chunk iterator already stands on its first word, so the word is read before Next
        // is called.
        for (bool more = true; more; more = word->Next()) {
            char16_t buffer[kWordCapacity];
            if (word->GetWord(buffer, kWordCapacity) > 0) ++count;
        }
    } while (words->NextPara() >= 0);
    return count;
}
