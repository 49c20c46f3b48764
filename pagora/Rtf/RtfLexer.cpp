// The RTF reader's lexer: bytes in through the input function, cut into
// group, text, control and unknown tokens, with one character and one token
// pushed back. Token texts, words and numbers are bounded: a longer word is
// unknown, a number beyond 32 bits holds at the largest value.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>

#include "pagora/Rtf/RtfReader.h"

namespace {

// Input bytes are cut into tokens here, one at a time, each left in the shared fToken for the
// parser to inspect. NextToken does the cutting and ReadWord finishes a control word; GetToken and
// GetTokenRaw wrap NextToken to drop line ends. ReadChar refills the input buffer and records each
// byte in the token's text. Looking ahead uses two single places: fPushedChar for the character
// that ended a word, and fPushedToken for a whole token given back by UngetToken.
bool IsLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

// A hexadecimal digit's value; any other character its code minus 87, as
// escapes are not validated.
int HexValue(int c)
{
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    // 87 is 'a' minus 10, so 'e' (101) gives 14.
    return IsDigit(c) ? c - '0' : c - 87;
}

void AppendText(rtfToken& token, int c)
{
    // Characters past the limit are dropped, but the terminator is still written, so the array
    // needs one byte beyond rtfMaxTokenText.
    if (token.fTextLength < rtfMaxTokenText) token.fText[token.fTextLength++] = static_cast<char>(c);
    token.fText[token.fTextLength] = '\0';
}

void DropLastText(rtfToken& token)
{
    if (token.fTextLength > 0) token.fText[--token.fTextLength] = '\0';
}

}  // namespace

int rtfReader::ReadChar()
{
    if (fInputPos >= fInputLength) {
        // The end is remembered: after a read that gives nothing, the function is not called again
        // and later calls keep returning -1. A null function acts as empty input.
        if (fInputEnded || !fRead) return -1;
        const int32_t got = fRead(fContext, fInput, static_cast<int32_t>(sizeof fInput));
        if (got <= 0) {
            fInputEnded = true;
            return -1;
        }
        fInputPos = 0;
        fInputLength = got > static_cast<int32_t>(sizeof fInput) ? static_cast<int32_t>(sizeof fInput) : got;
    }
    const int c = fInput[fInputPos++];
    AppendText(fToken, c);
    return c;
}

void rtfReader::NextToken(bool raw)
{
    // A pushed token comes back as it was cut, so the raw flag has no influence on it.
    if (fHasPushedToken) {
        fToken = *fPushedToken;
        fHasPushedToken = false;
        return;
    }
    // The token starts as unknown, and the early returns below rely on that: input that ends right
    // after a backslash yields an unknown token, and the next call yields the end.
    fToken.fKind = rtfUnknownToken;
    fToken.fMajor = fToken.fMinor = 0;
    fToken.fParam = rtfNoParam;
    fToken.fText[0] = '\0';
    fToken.fTextLength = 0;

    int c;
    if (fPushedChar >= 0) {
        c = fPushedChar;
        fPushedChar = -1;
        // This character was removed from the text of the word it ended, so it is recorded here as
        // part of the new token.
        AppendText(fToken, c);
    } else {
        c = ReadChar();
    }
    if (c < 0) {
        fToken.fKind = rtfEOF;
        return;
    }
    // In raw mode braces fall through and become text, which leaves their handling to the caller.
    if (!raw && (c == '{' || c == '}')) {
        fToken.fKind = rtfGroupToken;
        fToken.fMajor = c == '{' ? rtfBeginGroup : rtfEndGroup;
        return;
    }
    if (c != '\\') {
        if (c == '\t') {
            fToken.fKind = rtfControlToken;
            fToken.fMajor = rtfSpecialChar;
            fToken.fMinor = rtfTab;
        } else {
            fToken.fKind = rtfTextToken;
            fToken.fMajor = c;
        }
        return;
    }
    c = ReadChar();
    if (c < 0) return;
    if (!IsLetter(c)) {
        if (c == '\'') {
            const int high = ReadChar();
            if (high < 0) return;
            const int low = ReadChar();
            if (low < 0) return;
            fToken.fKind = rtfTextToken;
            // "e9" gives 16 * 14 + 9 = 233. The mask keeps the result within a byte when the
            // digits are malformed.
            fToken.fMajor = (16 * HexValue(high) + HexValue(low)) & 0xff;
            return;
        }
        // These symbols stand for themselves. Raw mode treats other symbols so too; otherwise they
        // are looked up as one-character words.
        if (c == ':' || c == '{' || c == '}' || c == '\\' || raw) {
            fToken.fKind = rtfTextToken;
            fToken.fMajor = c;
            return;
        }
        const char word[2] = {static_cast<char>(c), '\0'};
        int32_t klass, code;
        rtfKeywordTable::LookupWord(word, 1, klass, code);
        if (klass != rtfNotFound) {
            fToken.fKind = rtfControlToken;
            fToken.fMajor = klass;
            fToken.fMinor = code;
        }
        return;
    }
    ReadWord(c);
}

void rtfReader::ReadWord(int c)
{
    char word[rtfMaxWordLength + 1];
    int32_t length = 0;
    bool tooLong = false;
    while (c >= 0 && IsLetter(c)) {
        // Letters beyond the limit are still consumed, so the whole word and its number form one
        // token and the tail does not turn into text.
        if (length < rtfMaxWordLength)
            word[length++] = static_cast<char>(c);
        else
            tooLong = true;
        c = ReadChar();
    }
    if (!tooLong) {
        int32_t klass, code;
        rtfKeywordTable::LookupWord(word, length, klass, code);
        if (klass != rtfNotFound) {
            fToken.fKind = rtfControlToken;
            fToken.fMajor = klass;
            fToken.fMinor = code;
        }
    }
    if (c < 0) return;
    int sign = 1;
    if (c == '-') {
        sign = -1;
        c = ReadChar();
        if (c < 0) return;
    }
    if (IsDigit(c)) {
        int64_t value = 0;
        while (c >= 0 && IsDigit(c)) {
            value = value * 10 + (c - '0');
            // Holding the value at each digit keeps the multiplication within 64 bits however many
            // digits follow. The sign is applied afterwards, so the range is symmetric.
            if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
            c = ReadChar();
        }
        fToken.fParam = static_cast<int32_t>(value * sign);
        if (c < 0) return;
    }
    // The delimiter: a blank goes with the word, anything else starts the next token.
    DropLastText(fToken);
    if (c != ' ') fPushedChar = c;
}

int32_t rtfReader::GetToken()
{
    do {
        NextToken(false);
    } while (fToken.fKind == rtfTextToken && (fToken.fMajor == '\n' || fToken.fMajor == '\r'));
    return fToken.fKind;
}

int32_t rtfReader::GetTokenRaw()
{
    do {
        NextToken(true);
    } while (fToken.fKind == rtfTextToken && (fToken.fMajor == '\n' || fToken.fMajor == '\r'));
    return fToken.fKind;
}

void rtfReader::UngetToken()
{
    // There is room for one token only, so it must be read again before another is given back.
    if (fHasPushedToken) throw rtfDoublePushBack;
    if (fToken.fKind < 0) throw rtfPushBackBeforeToken;
    if (!fPushedToken) fPushedToken = std::make_unique<rtfToken>();
    *fPushedToken = fToken;
    fHasPushedToken = true;
}

int32_t rtfReader::PeekToken()
{
    // The peeked token overwrites fToken, so a caller has to save what it still needs from the old
    // one. Line ends are not dropped here and show up as text.
    NextToken(false);
    UngetToken();
    return fToken.fKind;
}

void rtfReader::SetToken(int32_t kind, int32_t major, int32_t minor, int32_t param, const char* text)
{
    fToken.fKind = kind;
    fToken.fMajor = major;
    fToken.fMinor = minor;
    fToken.fParam = param;
    if (param == rtfNoParam)
        std::snprintf(fToken.fText, sizeof fToken.fText, "%s", text ? text : "");
    else
        std::snprintf(fToken.fText, sizeof fToken.fText, "%s%d", text ? text : "", param);
    // The length is measured on the stored string because snprintf may have cut it.
    fToken.fTextLength = static_cast<int32_t>(std::strlen(fToken.fText));
}
