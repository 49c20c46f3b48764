// Text between the Win32 calls (UTF-8 in caller buffers) and Qt, and the
// string routines of the API.

#include "platform/win/WinCore.h"

#include "platform/base/Croatian.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace win {

// Converts between the UTF-8 byte strings of the API and Qt's QString, and supplies the API's own
// copy, compare, format and character-class calls. Sizes and returned lengths count bytes, not
// characters. CopyOut is the bounded copy that lstrcpyn builds on, while comparison without case
// goes through CroatianCompareText. Most calls read a null source as empty text.
QString ToQt(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
QString ToQt(LPCSTR text)
{
    return text ? QString::fromUtf8(text) : QString();
}

std::string FromQt(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// `size` includes the terminator, and the result does not. For "ač" (3 bytes) and size 3, n starts
// at 2, inside the second letter, and backs up to 1, so "a" is copied and 1 returned. With no room
// at all the buffer is left untouched.
int CopyOut(const std::string& text, LPSTR buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    std::size_t n = std::min(text.size(), std::size_t(size - 1));
    // Never cut a UTF-8 sequence: back up to the start of the last character.
    if (n < text.size()) {
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return int(n);
}

// "&Save && Exit" becomes "Save & Exit": a single ampersand goes, a double one leaves one.
// Scanning bytes is enough, as '&' never occurs inside a longer UTF-8 sequence.
QString WithoutMnemonic(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return ToQt(out);
}

int CompareItems(const std::string& a, const std::string& b)
{
    return CroatianCompareText(a, b);
}

}  // namespace win

using namespace win;

int wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments)
{
    if (!buffer || !format) return 0;
    // The buffer must hold 1024 bytes, for the call has no size argument. vsnprintf returns the
    // length the full text would need, so a text of 1500 is cut and reported below as 1023.
    const int n = std::vsnprintf(buffer, 1024, format, arguments);
    if (n < 0) {
        buffer[0] = '\0';
        return 0;
    }
    return std::min(n, 1023);
}

int wsprintf(LPSTR buffer, LPCSTR format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = wvsprintf(buffer, format, arguments);
    va_end(arguments);
    return n;
}

int lstrlen(LPCSTR text)
{
    return text ? int(std::strlen(text)) : 0;
}

LPSTR lstrcpy(LPSTR to, LPCSTR from)
{
    if (!to) return nullptr;
    std::strcpy(to, from ? from : "");
    return to;
}

LPSTR lstrcpyn(LPSTR to, LPCSTR from, int size)
{
    // A size of 0 or less leaves the target as it was, without even a terminator.
    if (!to || size <= 0) return to;
    CopyOut(from ? from : "", to, size);
    return to;
}

LPSTR lstrcat(LPSTR to, LPCSTR from)
{
    if (!to) return nullptr;
    std::strcat(to, from ? from : "");
    return to;
}

// strcmp promises only the sign of its result; this narrows it to -1, 0 or 1.
int lstrcmp(LPCSTR a, LPCSTR b)
{
    const int r = std::strcmp(a ? a : "", b ? b : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int lstrcmpi(LPCSTR a, LPCSTR b)
{
    const int r = CroatianCompareText(a ? a : "", b ? b : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

LPSTR CharUpper(LPSTR text)
{
    if (!text) return text;
    const std::string upper = CroatianUpper(text);
    std::memcpy(text, upper.c_str(), std::min(upper.size(), std::strlen(text)) + 1);
    return text;
}

LPSTR CharLower(LPSTR text)
{
    if (!text) return text;
    const std::string lower = CroatianLower(text);
    std::memcpy(text, lower.c_str(), std::min(lower.size(), std::strlen(text)) + 1);
    return text;
}

// The flags add up: 'A' is defined, upper case, a letter and a hex digit. Code points that are
// unassigned or out of range give 0.
WORD CharType1(char32_t c)
{
    if (c > QChar::LastValidCodePoint || QChar::category(c) == QChar::Other_NotAssigned) return 0;
    WORD type = C1_DEFINED;
    if (QChar::isUpper(c)) type |= C1_UPPER;
    if (QChar::isLower(c)) type |= C1_LOWER;
    if (QChar::isDigit(c)) type |= C1_DIGIT;
    if (QChar::isSpace(c)) type |= C1_SPACE;
    // Symbols count as punctuation here, so '+' gets the flag although Unicode files it under
    // mathematical symbols.
    if (QChar::isPunct(c) || QChar::isSymbol(c)) type |= C1_PUNCT;
    if (QChar::category(c) == QChar::Other_Control) type |= C1_CNTRL;
    if (c == ' ' || c == '\t' || c == 0xA0 || QChar::category(c) == QChar::Separator_Space) type |= C1_BLANK;
    // isxdigit is defined only for unsigned char values and EOF, so larger code points must not
    // reach it.
    if (c < 0x80 && std::isxdigit(int(c))) type |= C1_XDIGIT;
    if (QChar::isLetter(c)) type |= C1_ALPHA;
    return type;
}
