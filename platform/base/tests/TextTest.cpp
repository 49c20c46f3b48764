// Tests of string helpers with the names the programs use.
#include "platform/base/Text.h"

#include <gtest/gtest.h>

#include "platform/base/Errors.h"

namespace {

// Pins down the conversions between UTF-8, UTF-16 and UTF-32 and the string helpers that work on
// UTF-8 text. Broken input makes the UTF-32 conversions throw EConvertError, while the UTF-16 ones
// put U+FFFD in its place and carry on. Positions and lengths count characters from 1, not bytes.
// Case helpers come in two kinds, one folding a to z only and one using character tables.
TEST(Utf8, DecodesAndEncodesEveryLength)
{
    const std::string text = "a\u00E9\u010D\u20AC\U0001F600";  // 1, 2, 2, 3 and 4 bytes
    const std::u32string wide = Utf8ToUtf32(text);
    EXPECT_EQ(wide, (std::u32string{U'a', 0xE9, 0x10D, 0x20AC, 0x1F600}));
    EXPECT_EQ(Utf32ToUtf8(wide), text);
    EXPECT_EQ(CharCount(text), 5u);
}

TEST(Utf8, RejectsInvalidSequences)
{
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"lone continuation", "a\x80"},
        {"truncated", "\xC4"},
        {"truncated three-byte", "\xE2\x82"},
        {"overlong slash", "\xC0\xAF"},
        {"overlong three-byte", "\xE0\x80\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"bad continuation", "\xC4\x41"},
        {"byte FF", "\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(IsValidUtf8(c.bytes));
        EXPECT_THROW(Utf8ToUtf32(c.bytes), EConvertError);
    }
    // A surrogate is no character by itself, so it is refused when encoding just as its three-byte
    // form is when decoding.
    EXPECT_THROW(Utf32ToUtf8(std::u32string(1, char32_t{0xD800})), EConvertError);
}

TEST(RuntimeStrings, TrimRemovesBlanksAndControlsOnly)
{
    EXPECT_EQ(Trim("  \t Mlijeko  \r\n"), "Mlijeko");
    EXPECT_EQ(TrimLeft("  a b  "), "a b  ");
    EXPECT_EQ(TrimRight("  a b  "), "  a b");
    EXPECT_EQ(Trim("  "), "");
    EXPECT_EQ(Trim(" čaj "), "čaj");  // bytes of č are never trimmed
}

TEST(RuntimeStrings, CopyAndPosCountCharacters)
{
    const std::string s = "čćđšž-abc";
    EXPECT_EQ(Copy(s, 1, 3), "čćđ");
    EXPECT_EQ(Copy(s, 4, 100), "šž-abc");
    // A start below 1 counts as 1, and a count past the end is cut to what is there.
    EXPECT_EQ(Copy(s, 0, 2), "čć");
    EXPECT_EQ(Copy(s, 20, 2), "");
    EXPECT_EQ(Copy(s, 2, 0), "");
    // The fifth character, although it starts at the ninth byte: the four letters before it take
    // two bytes each.
    EXPECT_EQ(Pos("ž", s), 5);
    EXPECT_EQ(Pos("abc", s), 7);
    EXPECT_EQ(Pos("x", s), 0);
    EXPECT_EQ(Pos("", s), 0);
}

TEST(RuntimeStrings, StringOfCharAndReplace)
{
    EXPECT_EQ(StringOfChar(' ', 3), "   ");
    EXPECT_EQ(StringOfChar(' ', -1), "");
    EXPECT_EQ(StringOfChar(U'ž', 2), "žž");
    EXPECT_EQ(StringReplace("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(StringReplace("a-b-c", "-", "+", rfReplaceAll), "a+b+c");
    EXPECT_EQ(StringReplace("ČAJ i čaj", "čaj", "kava", rfReplaceAll | rfIgnoreCase), "kava i kava");
    EXPECT_EQ(StringReplace("ČAJ i čaj", "čaj", "kava", rfReplaceAll), "ČAJ i kava");
    // An empty pattern matches nothing, so the text comes back unchanged.
    EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");
    // When case is ignored, both the dotted capital İ and the dotless ı match a plain I.
    EXPECT_EQ(StringReplace("İzmir i ızmir", "IZMIR", "X", rfReplaceAll | rfIgnoreCase), "X i X");
}

TEST(RuntimeStrings, AsciiAndCharacterTableCasing)
{
    // UpperCase touches a..z only; AnsiUpperCase every letter.
    EXPECT_EQ(UpperCase("čakovec d.o.o."), "čAKOVEC D.O.O.");
    EXPECT_EQ(AnsiUpperCase("čakovec d.o.o."), "ČAKOVEC D.O.O.");
    EXPECT_EQ(LowerCase("ŠIBENIK"), "Šibenik");
    EXPECT_EQ(AnsiLowerCase("ŠIBENIK"), "šibenik");
    EXPECT_EQ(CompareText("abc", "ABD"), -1);
    EXPECT_TRUE(SameText("Config", "CONFIG"));
    EXPECT_FALSE(SameText("čaj", "ČAJ"));  // outside a..z only the character tables fold
    EXPECT_TRUE(AnsiSameText("čaj", "ČAJ"));
    EXPECT_LT(AnsiCompareText("Zagreb", "Žminj"), 0);
    // Compared by code, where capitals come before small letters: Z is 0x5A and a is 0x61.
    EXPECT_LT(CompareStr("Z", "a"), 0);
}

}  // namespace

TEST(Utf16, CarriesEveryCharacterBothWaysAndMarksWhatIsBroken)
{
    const std::string text = "č ć đ š ž — € 𝄞";
    const std::u16string utf16 = Utf8ToUtf16(text);
    EXPECT_EQ(utf16[0], u'\u010D');
    EXPECT_EQ(utf16[12], u'\u20AC');
    EXPECT_EQ(utf16.size(), 16u) << "the clef takes a surrogate pair";
    EXPECT_EQ(Utf16ToUtf8(utf16), text);
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(Utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}),
              "a\xEF\xBF\xBD"
              "b");
}
