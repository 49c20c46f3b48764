// Tests of conversion between UTF-8 (the text in memory) and the 8-bit code pages of files made
// elsewhere.
#include "platform/base/CodePage.h"

#include <cerrno>
#include <iconv.h>

#include <gtest/gtest.h>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"

namespace {

// Checks the conversions in both directions against three kinds of evidence: glibc's iconv, byte
// values written out by hand, and round trips. The loops run over this list, so a page added to
// the tests belongs here and also in the name choice of IconvDecode, whose last branch takes
// whatever is not Cp1250 or Cp852 as CP1252. The later tests fix what happens to text that does
// not fit a page: one function raises, the other replaces and counts.
constexpr CodePage kAll[] = {CodePage::Cp1250, CodePage::Cp852, CodePage::Cp1252};

// glibc's converter, an independent reading of the code pages; nullopt where it
// leaves a byte undefined.
std::optional<std::string> IconvDecode(unsigned char byte, CodePage cp)
{
    const char* name = cp == CodePage::Cp1250 ? "CP1250" : cp == CodePage::Cp852 ? "IBM852" : "CP1252";
    iconv_t cd = iconv_open("UTF-8", name);
    // A converter that cannot be opened gives nullopt too, the same answer as for an undefined
    // byte.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1)) return std::nullopt;
    // iconv moves outPtr past what it wrote, so the distance from out is the length of the UTF-8
    // sequence; out itself carries no length.
    return std::string(out, static_cast<std::size_t>(outPtr - out));
}

TEST(CodePage, EveryByteAgreesWithGlibc)
{
    for (CodePage cp : kAll) {
        for (int b = 0x20; b < 0x100; ++b) {
            // Control bytes below 0x20 and DEL are left out of the comparison with glibc; the
            // round trip below covers them.
            if (b == 0x7F) continue;
            SCOPED_TRACE(std::string(CodePageName(cp)) + " byte " + std::to_string(b));
            const std::string ours = FromCodePage(std::string(1, static_cast<char>(b)), cp);
            const auto theirs = IconvDecode(static_cast<unsigned char>(b), cp);
            // Byte 0x81 has no character in CP1252, for example, so iconv refuses it and
            // FromCodePage must give U+0081.
            if (theirs)
                EXPECT_EQ(ours, *theirs);
            else  // undefined byte: the C1 control of the same number
                EXPECT_EQ(Utf8ToUtf32(ours), std::u32string(1, static_cast<char32_t>(b)));
        }
    }
}

TEST(CodePage, EveryByteStringSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 0x100; ++b) all.push_back(static_cast<char>(b));
    for (CodePage cp : kAll) {
        SCOPED_TRACE(CodePageName(cp));
        const std::string utf8 = FromCodePage(all, cp);
        EXPECT_TRUE(IsValidUtf8(utf8));
        // This holds only if the 256 bytes decode to 256 different characters. Were two undefined
        // bytes to share one substitute, the way back could not tell them apart.
        EXPECT_EQ(ToCodePage(utf8, cp), all);
    }
}

TEST(CodePage, CroatianLettersHaveTheirBytes)
{
    const struct {
        const char* letter;
        unsigned char cp1250;
        unsigned char cp852;
    } cases[] = {
        {"č", 0xE8, 0x9F},
        {"ć", 0xE6, 0x86},
        {"đ", 0xF0, 0xD0},
        {"š", 0x9A, 0xE7},
        {"ž", 0x9E, 0xA7},
        {"Č", 0xC8, 0xAC},
        {"Ć", 0xC6, 0x8F},
        {"Đ", 0xD0, 0xD1},
        {"Š", 0x8A, 0xE6},
        {"Ž", 0x8E, 0xA6},
    };
    // The same number means different letters in the two pages: 0xD0 is đ in Cp852 but Đ in
    // Cp1250. Both directions are checked, so a mix-up of pages or of case shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(ToCodePage(c.letter, CodePage::Cp1250), std::string(1, static_cast<char>(c.cp1250)));
        EXPECT_EQ(ToCodePage(c.letter, CodePage::Cp852), std::string(1, static_cast<char>(c.cp852)));
        EXPECT_EQ(FromCodePage(std::string(1, static_cast<char>(c.cp1250)), CodePage::Cp1250), c.letter);
        EXPECT_EQ(FromCodePage(std::string(1, static_cast<char>(c.cp852)), CodePage::Cp852), c.letter);
    }
    const std::string sentence = "Čađavi Šljivić žuri: ČĆĐŠŽ čćđšž";
    for (CodePage cp : {CodePage::Cp1250, CodePage::Cp852})
        EXPECT_EQ(FromCodePage(ToCodePage(sentence, cp), cp), sentence);
}

TEST(CodePage, WesternLettersRoundTripThrough1252)
{
    const std::string text = "Größe café naïve Œuvre Š Ž € „quote“ — ÿŸ ÀÉÎÕÜ àéîõü";
    EXPECT_EQ(FromCodePage(ToCodePage(text, CodePage::Cp1252), CodePage::Cp1252), text);
    // é keeps its Unicode number 0xE9 as its byte, while € (U+20AC) sits at 0x80, so copying the
    // low byte of the code point would not do.
    EXPECT_EQ(ToCodePage("é€", CodePage::Cp1252), "\xE9\x80");
}

TEST(CodePage, UnmappableCharacterRaisesOrIsReplaced)
{
    // The count is of characters without a place in the page, whether they get a look-alike or the
    // "?". "Đuro Čačić" gives 4 for Đ, Č, č and ć; "ž €" gives 1, since ž has byte 0xA7 in Cp852
    // and only € is replaced.
    const struct {
        const char* text;
        CodePage cp;
        const char* replaced;
        std::size_t count;
    } cases[] = {
        {"ćevapi", CodePage::Cp1252, "cevapi", 1},
        {"Đuro Čačić", CodePage::Cp1252, "Duro Cacic", 4},
        {"ž €", CodePage::Cp852, "\xA7 ?", 1},
        {"Ωmega", CodePage::Cp1250, "?mega", 1},
        {"„x“", CodePage::Cp852, "\"x\"", 2},
        {"漢", CodePage::Cp1250, "?", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THROW(ToCodePage(c.text, c.cp), EConvertError);
        std::size_t count = 0;
        EXPECT_EQ(ToCodePageReplacing(c.text, c.cp, '?', &count), c.replaced);
        EXPECT_EQ(count, c.count);
    }
    try {
        ToCodePage("abć", CodePage::Cp1252);
        FAIL();
    } catch (const EConvertError& e) {
        // The position counts from 1: a and b come first, so ć is at 3.
        EXPECT_EQ(e.Message(), "The character \"ć\" (U+0107) at position 3 has no place in code page 1252");
    }
    EXPECT_EQ(ToCodePageReplacing("Ω", CodePage::Cp1252, '_'), "_");
}

TEST(CodePage, InvalidUtf8RaisesInBothVariants)
{
    for (CodePage cp : kAll) {
        // Replacement is for valid characters without a place, not for broken input. The first
        // text ends after a lead byte; the second is an overlong form, which UTF-8 forbids.
        EXPECT_THROW(ToCodePage("ab\xC3", cp), EConvertError);
        EXPECT_THROW(ToCodePageReplacing("\xC0\xAF", cp), EConvertError);
    }
}

}  // namespace
