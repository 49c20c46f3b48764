// The keyword table and the lexer as tables of cases: words with and without
// numbers, signs, delimiters, escapes, symbols in both modes, unknown words
// and the bounds on words and numbers.
#include <gtest/gtest.h>

#include <string>

#include "pagora/Rtf/tests/RtfFixture.h"

using namespace rtf_testing;

namespace {

// Lookup goes from a word, backslash included, to its class and code; Name goes back without the
// backslash. The two are not inverses where rows share a pair: "\ltrpar" looks up as 11, 41, but
// Name(11, 41) gives "ltr". Case counts as well: "\PAR" is not found, and "\picwGoal" and
// "\picwgoal" both give 13, 5.
TEST(RtfKeywords, TableRowsLookupsAndNames)
{
    rtfKeywordTable table;
    EXPECT_EQ(rtfKeywordTable::RowCount(), 682) << "the 680 words and the two of characters by number";
    struct Case {
        const char* text;
        int32_t klass, code;
    } cases[] = {{"\\par", 6, 11},
                 {"\\b", 12, 1},
                 {"\\picwGoal", 13, 5},
                 {"\\picwgoal", 13, 5},
                 {"\\ltrpar", 11, 41},
                 {"\\rtf", 0, -1},
                 {"\\deff", 1, -1},
                 {"\\mac", 2, 1},
                 {"\\tleq", 11, 55},
                 {"\\pnstart", 19, 0},
                 {"\\aup", 25, 0},
                 {"\\u", 26, 0},
                 {"\\uc", 26, 1},
                 {"\\PAR", rtfNotFound, rtfNotFound},
                 {"\\", rtfNotFound, rtfNotFound}};
    for (const Case& c : cases) {
        int32_t klass, code;
        rtfKeywordTable::Lookup(c.text, klass, code);
        EXPECT_EQ(klass, c.klass) << c.text;
        EXPECT_EQ(code, c.code) << c.text;
    }
    EXPECT_STREQ(rtfKeywordTable::Name(6, 11), "par") << "the first row of a pair";
    EXPECT_STREQ(rtfKeywordTable::Name(11, 41), "ltr");
    EXPECT_STREQ(rtfKeywordTable::Name(2, 0), "ansi");
    EXPECT_EQ(rtfKeywordTable::Name(6, 99), nullptr);
    EXPECT_EQ(rtfKeywordHash("ab"), 'a' + 'b');
    // The byte 0xe9 is 233 unsigned and 233 - 256 = -23 as a signed char. The hash can thus be
    // negative, which matters to whatever turns it into an index.
    EXPECT_EQ(rtfKeywordHash("\xe9"), -23) << "signed bytes";
}

class RtfLexer : public ReaderTest {};

struct TokenCase {
    const char* input;
    bool raw;
    int32_t kind, major, minor, param;
    // Only its first character is compared, and only '{' is taken for a group; any other character
    // must come back as a text token.
    const char* next;  // the text of the following token, or null
};

TEST_F(RtfLexer, TokensAsATable)
{
    // Some rows worth tracing: a minus sign with no digit after it is consumed, so "\fi-x" has no
    // number and is followed by "x". A hex digit above '9' counts as the letter less 87 without a
    // check, so "\'zz" is 16 * 35 + 35 = 595, cut to a byte: 83. One blank after a word belongs to
    // the word. Raw mode turns braces and "\~" into plain text. Numbers are clamped to the same
    // magnitude on both sides of zero.
    const TokenCase cases[] = {
        {"\\b0 x", false, rtfControlToken, 12, 1, 0, nullptr},
        {"\\b x", false, rtfControlToken, 12, 1, rtfNoParam, nullptr},
        {"\\fs-20 ", false, rtfControlToken, 12, 10, -20, nullptr},
        {"\\fi-x", false, rtfControlToken, 11, 6, rtfNoParam, "x"},
        {"\\'e9", false, rtfTextToken, 233, 0, rtfNoParam, nullptr},
        {"\\'E9", false, rtfTextToken, 233, 0, rtfNoParam, nullptr},
        {"\\'zz", false, rtfTextToken, (16 * ('z' - 87) + ('z' - 87)) & 0xff, 0, rtfNoParam, nullptr},
        {"\xe9", false, rtfTextToken, 0xe9, 0, rtfNoParam, nullptr},
        {"\\PAR ", false, rtfUnknownToken, 0, 0, rtfNoParam, nullptr},
        {"\\par{", false, rtfControlToken, 6, 11, rtfNoParam, "{"},
        {"\\par x", false, rtfControlToken, 6, 11, rtfNoParam, "x"},
        {"\\{", false, rtfTextToken, '{', 0, rtfNoParam, nullptr},
        {"\\~", false, rtfControlToken, 6, 6, rtfNoParam, nullptr},
        {"\\~", true, rtfTextToken, '~', 0, rtfNoParam, nullptr},
        {"{", true, rtfTextToken, '{', 0, rtfNoParam, nullptr},
        {"{", false, rtfGroupToken, rtfBeginGroup, 0, rtfNoParam, nullptr},
        {"}", false, rtfGroupToken, rtfEndGroup, 0, rtfNoParam, nullptr},
        {"\t", false, rtfControlToken, 6, 13, rtfNoParam, nullptr},
        {"\\\n", false, rtfControlToken, 6, 11, rtfNoParam, nullptr},
        {"\\*", false, rtfControlToken, 6, 23, rtfNoParam, nullptr},
        {"\\u-3937?", false, rtfControlToken, 26, 0, -3937, "?"},
        {"\\li99999999999999999999 ", false, rtfControlToken, 11, 7, 2147483647, nullptr},
        {"\\li-99999999999999999999 ", false, rtfControlToken, 11, 7, -2147483647, nullptr},
        {"", false, rtfEOF, 0, 0, rtfNoParam, nullptr},
        {"\\", false, rtfUnknownToken, 0, 0, rtfNoParam, nullptr},
        {"\\'e", false, rtfUnknownToken, 0, 0, rtfNoParam, nullptr},
    };
    for (const TokenCase& c : cases) {
        // Make builds a new reader for each row, so no pushed-back token or group is carried from
        // one case to the next.
        rtfReader& r = Make(c.input);
        r.NextToken(c.raw);
        const rtfToken& t = r.Token();
        EXPECT_EQ(t.fKind, c.kind) << c.input;
        EXPECT_EQ(t.fMajor, c.major) << c.input;
        // The minor code is compared for control tokens alone; the 0 in the other rows is a
        // filler.
        if (c.kind == rtfControlToken) {
            EXPECT_EQ(t.fMinor, c.minor) << c.input;
        }
        EXPECT_EQ(t.fParam, c.param) << c.input;
        if (c.next) {
            r.NextToken(false);
            const bool group = c.next[0] == '{';
            EXPECT_EQ(r.Token().fKind, group ? rtfGroupToken : rtfTextToken) << c.input;
            if (!group) {
                EXPECT_EQ(r.Token().fMajor, c.next[0]) << c.input;
            }
        }
    }
}

TEST_F(RtfLexer, WordsAndTextsAreBounded)
{
    // A word of 5,000 letters is unknown and read whole; the text after it is the next token.
    rtfReader& r = Make("\\" + std::string(5000, 'b') + "1 z");
    r.NextToken(false);
    EXPECT_EQ(r.Token().fKind, rtfUnknownToken);
    // The stored text is cut at the bound, yet the number behind all 5,000 letters is still found,
    // so the lexer reads on to the true end of the word.
    EXPECT_EQ(r.Token().fParam, 1);
    EXPECT_LE(r.Token().fTextLength, rtfMaxTokenText);
    r.NextToken(false);
    EXPECT_EQ(r.Token().fMajor, 'z');
    // Digits beyond any size end in the largest value.
    rtfReader& n = Make("\\fs" + std::string(5000, '9') + " z");
    // The second Make destroyed the reader that r refers to; from here on only n may be used.
    n.NextToken(false);
    EXPECT_EQ(n.Token().fParam, 2147483647);
    n.NextToken(false);
    EXPECT_EQ(n.Token().fMajor, 'z');
}

TEST_F(RtfLexer, PushBackAndItsErrors)
{
    // Only one token can be pushed back, and only after one has been read. PeekToken returns the
    // kind of the coming token without consuming it, which is why the next NextToken still
    // delivers 'x'.
    rtfReader& r = Make("\\b x");
    EXPECT_THROW(r.UngetToken(), rtfErrorCodes) << "nothing read yet";
    r.NextToken(false);
    r.UngetToken();
    EXPECT_THROW(r.UngetToken(), rtfErrorCodes);
    r.NextToken(false);
    EXPECT_EQ(r.Token().fMajor, 12) << "the pushed-back token again";
    EXPECT_EQ(r.PeekToken(), rtfTextToken);
    r.NextToken(false);
    EXPECT_EQ(r.Token().fMajor, 'x');
    // SetToken joins the word and its number into the token's text: "\fs" and 24 become "\fs24".
    r.SetToken(rtfControlToken, 12, 10, 24, "\\fs");
    EXPECT_STREQ(r.Token().fText, "\\fs24");
}

TEST_F(RtfLexer, BareLineBreaksAreNoText)
{
    rtfReader& r = Make("a\r\nb");
    EXPECT_EQ(r.GetToken(), rtfTextToken);
    EXPECT_EQ(r.Token().fMajor, 'a');
    EXPECT_EQ(r.GetToken(), rtfTextToken);
    EXPECT_EQ(r.Token().fMajor, 'b');
    EXPECT_EQ(r.GetToken(), rtfEOF);
}

}  // namespace
