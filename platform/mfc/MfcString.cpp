// CString: the class library's string with the methods the layout program uses, over a std::string
// holding UTF-8.
#include "platform/mfc/MfcString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Implements the CString methods as byte operations on the std::string s_. Out-of-range positions
// and counts are mostly clamped or answered with -1 rather than thrown, and null text arguments to
// comparing, searching, replacing and inserting count as empty. Case folding touches ASCII letters
// alone, so the bytes of multi-byte UTF-8 characters pass through unchanged. Direct writing goes
// through GetBuffer or GetBufferSetLength, with ReleaseBuffer afterwards to set the final length.
char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

}  // namespace

int CString::Compare(const char* other) const
{
    // std::string::compare promises just the sign of its result, so it is reduced to -1, 0 or 1.
    return Sign(s_.compare(other ? other : ""));
}

int CString::CompareNoCase(const char* other) const
{
    const char* a = s_.c_str();
    const char* b = other ? other : "";
    for (;; ++a, ++b) {
        // Compared as unsigned so that UTF-8 bytes from 0x80 up sort after ASCII even where char
        // is signed.
        unsigned char ca = static_cast<unsigned char>(AsciiUpper(*a));
        unsigned char cb = static_cast<unsigned char>(AsciiUpper(*b));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    first = std::clamp(first, 0, GetLength());
    // first must be clamped before this, or the upper limit could be negative. On "abcde", Mid(3,
    // 10) keeps first 3 and cuts count to 2, giving "de".
    count = std::clamp(count, 0, GetLength() - first);
    return CString(s_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

void CString::MakeUpper()
{
    std::transform(s_.begin(), s_.end(), s_.begin(), AsciiUpper);
}
void CString::MakeLower()
{
    std::transform(s_.begin(), s_.end(), s_.begin(), AsciiLower);
}
void CString::MakeReverse()
{
    std::reverse(s_.begin(), s_.end());
}

void CString::TrimLeft()
{
    auto it = std::find_if_not(s_.begin(), s_.end(), IsBlank);
    s_.erase(s_.begin(), it);
}

void CString::TrimRight()
{
    while (!s_.empty() && IsBlank(s_.back())) s_.pop_back();
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength()) return -1;
    auto pos = s_.find(ch, static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the character search, start may equal the length: an empty sub is found there.
    if (start < 0 || start > GetLength()) return -1;
    auto pos = s_.find(sub ? sub : "", static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    auto pos = s_.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(const char* oldText, const char* newText)
{
    std::string_view from(oldText ? oldText : "");
    std::string_view to(newText ? newText : "");
    // An empty pattern would match at pos without moving it on, and the loop would never end.
    if (from.empty()) return 0;
    int count = 0;
    std::string out;
    std::size_t pos = 0;
    // Searches the original text while out is built apart, so inserted text is never searched
    // again. Replacing "aa" by "b" in "aaa" hits at 0, continues at 2 and gives "ba" with count 1.
    for (std::size_t hit; (hit = s_.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(s_, pos, hit - pos);
        out.append(to);
        ++count;
    }
    out.append(s_, pos, std::string::npos);
    s_ = std::move(out);
    return count;
}

int CString::Replace(char oldCh, char newCh)
{
    int count = 0;
    for (char& c : s_)
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    return count;
}

int CString::Remove(char ch)
{
    auto end = std::remove(s_.begin(), s_.end(), ch);
    // std::remove has moved the kept characters forward but not changed the size, so the
    // difference must be taken before the erase.
    int count = static_cast<int>(s_.end() - end);
    s_.erase(end, s_.end());
    return count;
}

int CString::Insert(int index, const char* text)
{
    index = std::clamp(index, 0, GetLength());
    s_.insert(static_cast<std::size_t>(index), text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // A count reaching past the end is fine: erase stops at the end of the string.
    if (index >= 0 && index < GetLength() && count > 0)
        s_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    return GetLength();
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args)
{
    va_list copy;
    // The measuring call uses up its argument list, so it gets a copy and args stays fresh for the
    // real formatting.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0) {
        s_.clear();
        return;
    }
    // One byte more than needed, because vsnprintf also writes a terminating NUL; the resize below
    // drops it again.
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(needed));
    // s_ is replaced last, so an argument pointing into this same string is still readable during
    // both passes.
    s_ = std::move(out);
}

char* CString::GetBuffer(int minLength)
{
    // Grows but never shrinks; added bytes are NUL, and until ReleaseBuffer they count in
    // GetLength.
    if (minLength > GetLength()) s_.resize(static_cast<std::size_t>(minLength));
    return s_.data();
}

char* CString::GetBufferSetLength(int length)
{
    s_.resize(static_cast<std::size_t>(std::max(length, 0)));
    return s_.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0) newLength = static_cast<int>(std::strlen(s_.c_str()));
    // Can shorten but not lengthen. After GetBuffer(10) on "abc" and writing "hello" with its NUL,
    // the default call leaves length 5.
    s_.resize(static_cast<std::size_t>(std::min(newLength, GetLength())));
}
