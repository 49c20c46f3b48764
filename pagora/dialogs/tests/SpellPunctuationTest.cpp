// The punctuation a checked word loses at its end (and at its start) and
// gets back with its replacement: printable characters that are neither
// letters, digits nor spaces, in any script.

#include "pagora/dialogs/SpellCheckDlg.h"

#include <gtest/gtest.h>

namespace {

TEST(SpellPunctuation, TheEndOfAWordLosesItsPunctuationOnly)
{
    struct Case {
        const char* word;
        const char* kept;
        const char* cut;
    };
    const Case cases[] = {
        {"word,", "word", ","},
        {"word", "word", ""},
        {"word?!", "word", "?!"},
        {"end).", "end", ")."},
        {"\"quoted\"", "\"quoted", "\""},
        {"čovječe!", "čovječe", "!"},  // letters beyond ASCII stay
        {"café", "café", ""},
        {"Đakovo;", "Đakovo", ";"},
        {"ŽABA", "ŽABA", ""},
        {"1999.", "1999", "."},  // digits stay
        {"٣٤,", "٣٤", ","},      // digits of another script too
        {"l'été", "l'été", ""},  // only the end is cut
        {"dash—", "dash", "—"},
        {"price€", "price", "€"},  // symbols are printable, not letters
        {"50%", "50", "%"},
        {"...", "", "..."},
        {"word\u00a0", "word\u00a0", ""},  // a space is not punctuation
        {"tab\t", "tab\t", ""},            // nor a control character
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string word = c.word;
        EXPECT_EQ(SplitTrailingPunctuation(word), c.cut);
        EXPECT_EQ(word, c.kept);
    }
}

TEST(SpellPunctuation, TheStartOfAWordLosesItsOpeningPunctuation)
{
    struct Case {
        const char* word;
        const char* kept;
        const char* cut;
    };
    const Case cases[] = {
        {"(twice", "twice", "("},
        {"\"Yes", "Yes", "\""},
        {"„Čemu", "Čemu", "„"},
        {"«¿Qué", "Qué", "«¿"},
        {"word", "word", ""},
        {"1999", "1999", ""},
        {"...", "", "..."},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string word = c.word;
        EXPECT_EQ(SplitLeadingPunctuation(word), c.cut);
        EXPECT_EQ(word, c.kept);
    }
}

TEST(SpellPunctuation, LettersDigitsAndSpacesOfEveryScriptAreNotPunctuation)
{
    for (char32_t c : {U'a',
                       U'Z',
                       U'č',
                       U'ć',
                       U'đ',
                       U'š',
                       U'ž',
                       U'é',
                       U'ß',
                       U'Ж',
                       U'ω',
                       U'7',
                       U'٣',
                       U' ',
                       U'\u00a0',
                       U'\u2003',
                       U'\n',
                       U'\x7f'})
        EXPECT_FALSE(IsTrailingPunctuation(c)) << uint32_t(c);
    for (char32_t c : {U'.', U',', U';', U':', U'!', U'?', U'"', U')', U'»', U'…', U'—', U'€', U'%', U'\''})
        EXPECT_TRUE(IsTrailingPunctuation(c)) << uint32_t(c);
    EXPECT_FALSE(IsTrailingPunctuation(U'\x378')) << "an unassigned code is not printable";
}

}  // namespace
