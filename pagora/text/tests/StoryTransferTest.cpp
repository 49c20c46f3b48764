// Text into and out of a story on a real text box: typed characters beyond
// 8 bits and the control codes, symbols, rules, page-number fields, plain
// UTF-8 text, streams, and the selection out as text, a block and an
// application text.
#include <gtest/gtest.h>

#include <cstring>

#include "pagora/CT/SCCHREC.h"
#include "pagora/text/tests/StoryEditFixture.h"
#include "platform/base/Text.h"
#include "platform/win/WinClipboard.h"

using namespace text_testing;

namespace {

// Drives one story through the fixture: Make fills the paragraphs, Caret or Select sets the place,
// a story call changes or copies text, and Text, CharSpec and CharRecord read the result back.
// Within a test each call starts from the text and caret the one before left, so the steps cannot
// be reordered. KeptText plays the application's side of a transfer: outgoing text arrives through
// ParaSpec and Char, incoming text is pulled through NextPara.
class StoryTransfer : public StoryEditTest {};

// An application text that keeps what the engine hands it, and hands back
// the paragraphs it holds.
class KeptText : public scAppText {
public:
    void Reset() override { fParas.clear(); }
    void ParaSpec(const TypeSpec& spec) override { fParas.push_back({spec, u"", {}}); }
    // Needs a ParaSpec call first, since the character joins the last paragraph held. One spec is
    // kept for each code, so specs runs parallel to text.
    void Char(uint16_t code, const TypeSpec& spec) override
    {
        fParas.back().text += char16_t(code);
        fParas.back().specs.push_back(spec);
    }
    // Hands out one paragraph a call and answers -1 once fNext has passed the last. A single
    // character spec covers the paragraph: that of its first character, or the paragraph's own
    // spec when none was kept.
    int32_t NextPara(std::u16string& text, TypeSpec& paraSpec, TypeSpec& charSpec) override
    {
        if (fNext >= fParas.size()) return -1;
        const Para& p = fParas[fNext++];
        text = p.text;
        paraSpec = p.spec;
        charSpec = p.specs.empty() ? p.spec : p.specs.front();
        return 0;
    }
    struct Para {
        TypeSpec spec;
        std::u16string text;
        std::vector<TypeSpec> specs;
    };
    std::vector<Para> fParas;
    size_t fNext = 0;
};

TEST_F(StoryTransfer, TypedCharactersTakeTheEnginesFullCode)
{
    Make({u"ab"});
    Caret(0, 1);
    // Cut to 8 bits, 0x10d would become 13, the code that maps to a paragraph split, so the full
    // width matters here.
    for (uint16_t c : {uint16_t(0x10d), uint16_t(0x20ac), uint16_t(0x2014)}) EXPECT_TRUE(fStory.TypeChar(c, nullptr));
    EXPECT_EQ(Text(0), u"ač€—b");
    EXPECT_TRUE(fStory.InsertSymbol(0x161, nullptr));
    EXPECT_EQ(Text(0)[4], u'š') << "a symbol above 8 bits";
}

TEST_F(StoryTransfer, ControlCodesAndTheirMapping)
{
    Make({u"abcdef"});
    Caret(0, 3);
    EXPECT_EQ(CTMapControlChar(6), 0) << "6 and 7 have no mapping of their own";
    EXPECT_EQ(CTMapControlChar(8), scBackSpace);
    EXPECT_EQ(CTMapControlChar(13), scParaSplit);
    EXPECT_EQ(CTMapControlChar(0x10d), 0x10d);
    // The caret starts between c and d: this takes c, the forward delete takes d, and the tab then
    // goes in at offset 2, where the last backspace removes it.
    EXPECT_TRUE(fStory.TypeChar(scBackSpace, nullptr)) << "6 reaches the engine as it is";
    EXPECT_EQ(Text(0), u"abdef");
    EXPECT_TRUE(fStory.TypeChar(scForwardDelete, nullptr));
    EXPECT_EQ(Text(0), u"abef");
    EXPECT_TRUE(fStory.TypeChar(9, nullptr)) << "a tab goes through the mapping";
    EXPECT_EQ(Text(0), u"ab\tef");
    EXPECT_TRUE(fStory.TypeChar(8, nullptr)) << "backspace through the mapping";
    EXPECT_EQ(Text(0), u"abef");
    EXPECT_FALSE(fStory.TypeChar(1, nullptr)) << "a control code the engine has none for";
    EXPECT_EQ(Text(0), u"abef");
}

TEST_F(StoryTransfer, SymbolsRulesAndFields)
{
    Make({u"text"});
    Caret(0, 4);
    const TypeSpec textSpec = CharSpec(0, 3);
    ASSERT_TRUE(fStory.InsertSymbol('S', nullptr));
    ASSERT_TRUE(fStory.InsertSymbol('T', nullptr));
    EXPECT_STREQ(CharRecord(0, 4).fFontName, "UserSet");
    EXPECT_EQ(fStory.InsertionSpec(), textSpec) << "what follows the symbols takes the text's spec";
    ASSERT_TRUE(fStory.TypeChar('x', nullptr));
    EXPECT_EQ(Text(0), u"textSTx");
    EXPECT_EQ(CharSpec(0, 6), textSpec);
    EXPECT_STREQ(CharRecord(0, 6).fFontName, "Arial");

    fStory.InsertRule(2, nullptr);
    EXPECT_EQ(Text(0)[7], char16_t(15));
    EXPECT_EQ(CharRecord(0, 7).fRotation, 40);
    EXPECT_FALSE(fStory.InsertionSpec()) << "a rule leaves the insertion spec";

    // With only a caret there is no text to change, so bold waits in the insertion spec until the
    // field takes it and empties it.
    fStory.SetBold(1, nullptr, nullptr);
    fStory.InsertPageNumber(nullptr);
    EXPECT_EQ(Text(0).size(), 9u);
    EXPECT_EQ(Text(0)[8], char16_t(scField));
    EXPECT_EQ(CharRecord(0, 8).fTextStyle & 2, 2u) << "the field took the insertion spec";
    EXPECT_FALSE(fStory.InsertionSpec());
}

TEST_F(StoryTransfer, TextInAndOutKeepsEveryCharacter)
{
    Make({u"start"});
    Caret(0, 5);
    fStory.SetItalic(1, nullptr, nullptr);
    const std::string text = " čaj — 5 € ž\nnext line";
    ASSERT_TRUE(fStory.InsertText(text, nullptr));
    EXPECT_EQ(Text(0), u"start čaj — 5 € ž");
    EXPECT_EQ(Text(1), u"next line");
    // "start" fills 0 to 4, the space is 5 and č is 6, so 7 is the a of the inserted text.
    EXPECT_EQ(CharRecord(0, 7).fTextStyle & 1, 1u) << "in the insertion spec";
    EXPECT_FALSE(fStory.InsertionSpec());

    Select(0, 5, 1, 9);
    std::string out;
    ASSERT_TRUE(fStory.GetSelectedText(out));
    EXPECT_EQ(out, text);
    HGLOBAL block = fStory.CopyTextToGlobal();
    ASSERT_NE(block, nullptr);
    // Counted in bytes, with one for the closing zero: č and ž take two bytes each, € and — three.
    EXPECT_EQ(GlobalSize(block), text.size() + 1);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), text.c_str()) << "the block holds UTF-8";
    GlobalUnlock(block);
    GlobalFree(block);

    KeptText kept;
    ASSERT_TRUE(fStory.CopyToScrap(kept));
    ASSERT_EQ(kept.fParas.size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(kept.fParas[0].text) + "\n" + Utf16ToUtf8(kept.fParas[1].text), text);

    // without an editor the whole story goes out
    fStory.SetEditor(nullptr);
    // Without an editor there is no selection to read and no caret to insert at, so this call and
    // InsertText fail, while the two copies fall back to the whole story.
    EXPECT_FALSE(fStory.GetSelectedText(out));
    block = fStory.CopyTextToGlobal();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block))), "start" + text);
    GlobalUnlock(block);
    GlobalFree(block);
    KeptText whole;
    ASSERT_TRUE(fStory.CopyToScrap(whole));
    EXPECT_EQ(whole.fParas.size(), 2u);
    EXPECT_FALSE(fStory.InsertText("x", nullptr));
}

TEST_F(StoryTransfer, StreamsCutCopiedAndPasted)
{
    Make({u"one two three"});
    Select(0, 4, 0, 8);
    scContUnit* copied = nullptr;
    // Copied before the cut, which removes the selected "two " with its trailing space.
    ASSERT_TRUE(fStory.CopySelection(copied));
    scContUnit* cut = nullptr;
    ASSERT_TRUE(fStory.CutSelection(cut, nullptr));
    EXPECT_EQ(Text(0), u"one three");
    Caret(0, 9);
    ASSERT_TRUE(fStory.PasteScrap(copied, nullptr));
    EXPECT_EQ(Text(0), u"one threetwo ");
    // Pasting does not use up the stream, so the caller still has to delete both.
    SCStreamDelete(copied, nullptr);
    SCStreamDelete(cut, nullptr);

    KeptText text;
    text.fParas.push_back({Style(kBody), u"pasted", {}});
    Caret(0, 0);
    ASSERT_TRUE(fStory.PasteAppText(text, nullptr));
    EXPECT_EQ(Text(0).substr(0, 6), u"pasted");
}

}  // namespace
