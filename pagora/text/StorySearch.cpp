// A story's search and replace, spelling pass and word count, on the
// engine's search object and word iterators.
#include "pagora/CT/SCCHREC.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCTEXTCH.h"
#include "pagora/text/Story.h"
#include "platform/base/Text.h"

namespace {

constexpr int32_t kWordCapacity = 1000;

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
    range.boxId = start.fAppColumn ? static_cast<const CBTextFrame*>(start.fAppColumn)->GetFrameId() : 0;
    range.startPara = start.fParaNumber;
    range.startOffset = start.fOffset;
    range.endPara = end.fParaNumber;
    range.endOffset = end.fOffset;
}

bool CBStory::IsWholeWord(const scSelection& match) const
{
    const CBTextLocation& a = match.fMark;
    const CBTextLocation& b = match.fPoint;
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
    const int options = (matchCase & 1) | (wholeWord ? 2 : 0);
    if (m_search && text == m_searchString && options == m_searchOptions) return;  // the same search goes on
    m_searchString = text;
    m_searchOptions = options;
    m_wholeWord = wholeWord != 0;
    m_haveMatch = false;
    m_search.reset();
    scStreamSearch* search = nullptr;
    if (m_stream && NewStreamSearch(m_stream, Utf8ToUtf16(text), (matchCase & 1) ? kSearchExact : 0, search) == 0)
        m_search.reset(search);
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
    for (;;) {
        if (!m_search->FindNext()) {
            m_search.reset();
            m_haveMatch = false;
            return 0;
        }
        scSelection found;
        m_search->GetFound(found);
        if (!m_wholeWord || IsWholeWord(found)) {
            m_haveMatch = true;
            return 1;
        }
    }
}

BOOL CBStory::FindNext(CBFoundRange& range) const
{
    scSelection match;
    if (!HasSearchMatch(match)) return FALSE;
    scTextLocation start, end;
    match.GetRange(start, end);
    FillRange(start, end, range);
    return TRUE;
}

BOOL CBStory::SetReplaceText(const std::string& text)
{
    if (!m_search) return FALSE;
    m_search->Replace(Utf8ToUtf16(text));
    return TRUE;
}

void CBStory::EndSearch()
{
    m_search.reset();
    m_haveMatch = false;
    m_searchString.clear();
    m_searchOptions = -1;
}

void CBStory::StartSpellCheck()
{
    m_currentWord.reset();
    m_words.reset();
    scWordIterator* words = nullptr;
    if (m_stream && NewStreamWordIterator(m_stream, words) == 0) m_words.reset(words);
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

int CBStory::CountWords() const
{
    if (!m_stream) return 0;
    scWordIterator* raw = nullptr;
    if (NewStreamWordIterator(m_stream, raw) != 0) return 0;
    std::unique_ptr<scWordIterator> words(raw);
    int count = 0;
    do {
        scParaWordIterator* chunk = nullptr;
        if (!words->NewParaIterator(chunk)) break;
        std::unique_ptr<scParaWordIterator> word(chunk);
        for (bool more = true; more; more = word->Next()) {
            char16_t buffer[kWordCapacity];
            if (word->GetWord(buffer, kWordCapacity) > 0) ++count;
        }
    } while (words->NextPara() >= 0);
    return count;
}
