// The character classes of CharType1 across scripts: letters and digits
// beyond ASCII, spaces and controls, punctuation and symbols, and codes no
// script has.

#include "platform/win/Windows.h"

#include <gtest/gtest.h>

namespace {

TEST(CharType, EachCharacterHasTheClassesOfItsScript)
{
    struct Case {
        char32_t c;
        WORD type;
    };
    const Case cases[] = {
        {U'a', C1_DEFINED | C1_ALPHA | C1_LOWER | C1_XDIGIT},
        {U'Z', C1_DEFINED | C1_ALPHA | C1_UPPER},
        {U'č', C1_DEFINED | C1_ALPHA | C1_LOWER},
        {U'Đ', C1_DEFINED | C1_ALPHA | C1_UPPER},
        {U'é', C1_DEFINED | C1_ALPHA | C1_LOWER},
        {U'7', C1_DEFINED | C1_DIGIT | C1_XDIGIT},
        {U'٣', C1_DEFINED | C1_DIGIT},
        {U' ', C1_DEFINED | C1_SPACE | C1_BLANK},
        {U'\u00a0', C1_DEFINED | C1_SPACE | C1_BLANK},
        {U'\t', C1_DEFINED | C1_SPACE | C1_CNTRL | C1_BLANK},
        {U'\n', C1_DEFINED | C1_SPACE | C1_CNTRL},
        {U',', C1_DEFINED | C1_PUNCT},
        {U'»', C1_DEFINED | C1_PUNCT},
        {U'€', C1_DEFINED | C1_PUNCT},
        {U'\x378', 0},            // unassigned
        {char32_t(0x110000), 0},  // past the last code point
    };
    for (const Case& c : cases) EXPECT_EQ(CharType1(c.c), c.type) << std::hex << uint32_t(c.c);
}

}  // namespace
