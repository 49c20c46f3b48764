// The Text menu's and the format bar's commands sent to the view while a
// story is edited: each reaches the text tool with its argument (the ten
// styles, bullets, drop capitals, justifications, spacings, rules, Bold by
// the opposite of the selection's state), the entries ticked and greyed by
// the text at the caret, the Tabs interval turned into twips, and the
// dialogs' results (Font, Paragraph, Insert Symbol, Quotarium, Find/Replace,
// Word Count) handed to the tool as one undo step each.

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/TextDialogs.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/StoryFormat.h"
#include "pagora/text/TextSlab.h"
#include "platform/base/Text.h"
#include "platform/testing/DialogScript.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using app_testing::ObjectViewTest;

class TextCommandsTest : public ObjectViewTest {
protected:
    void TearDown() override
    {
        SetFontDialog(nullptr);
        SetParagraphDialog(nullptr);
        SetTabsDialog(nullptr);
        SetFindReplaceDialog(nullptr);
        SetWordCountDialog(nullptr);
        SetInsertSymbolDialog(nullptr);
        SetQuotariumDialog(nullptr);
        UnitsPreference() = 0;
        ObjectViewTest::TearDown();
    }
    // A box whose story holds the paragraphs in the body style, edited with
    // the caret at its start.
    void Edit(const std::vector<std::u16string>& texts)
    {
        auto* box = dynamic_cast<CBTextSlab*>(Layout().CreateSlab(CRect(1440, 1440, 8640, 7200), 1, kindText));
        CBStory* story = Layout().CreateStory();
        box->SetStory(story->GetId());
        SCColumnAddStream(
            box->GetFrameColumn(), ct_testing::MakeStory(Layout().GetStyleSpec(kBodyTextStyle), texts), nullptr);
        story->InsertFrameAfter(0, box->GetId());
        story->AdoptColumnStream(*box);
        SCColumnRecompose(box->GetFrameColumn(), nullptr);
        fView->SetMouseTool(&fView->textTool);
        ASSERT_TRUE(fView->textTool.ActivateAt(box, 0, 0));
    }
    CBStory& Story() { return *fView->textTool.GetStory(); }
    void Select(int32_t p0, int32_t o0, int32_t p1, int32_t o1)
    {
        scTextLocation a, b;
        a.fStream = b.fStream = Story().GetStream();
        a.fParaNumber = p0, a.fOffset = o0, b.fParaNumber = p1, b.fOffset = o1;
        fView->textTool.GetSelection()->Hilite(a, b);
        fView->textTool.GetSelection()->SetAnchor();
    }
    std::string Text()
    {
        std::u16string all;
        for (scContUnit* p = Story().GetStream(); p; p = p->GetNext()) {
            std::u16string text;
            if (p->GetCharArray().ContentSize() > 0)
                p->GetCharArray().GetChars(text, 0, p->GetCharArray().ContentSize());
            if (p != Story().GetStream()) all += u"\n";
            all += text;
        }
        return Utf16ToUtf8(all);
    }
};

// Each command's argument, read back from the story it changed.
TEST_F(TextCommandsTest, EachCommandReachesTheTextToolWithItsArgument)
{
    Edit({u"Plain words here"});
    struct Case {
        UINT id;
        std::function<intptr_t()> read;
        intptr_t expected;
    };
    auto style = [this] { return intptr_t(fView->GetStyleIndex()); };
    auto bullet = [this] { return Story().GetParagraphAttribute(paraBullet) & 0xFF; };
    auto drop = [this] { return Story().GetParagraphAttribute(paraDropLines); };
    auto justification = [this] { return intptr_t(fView->GetAlignment()); };
    auto spacing = [this] { return intptr_t(fView->GetLineSpacing()); };
    std::vector<Case> cases;
    for (int n = 0; n < 10; ++n) cases.push_back({UINT(32992 + n), style, n});
    // Revert to Default: the style's own settings again (the bold set first goes).
    cases.push_back({33007, [this] { return intptr_t(fView->IsBold()); }, 0});
    for (auto [id, character] : {std::pair{32886u, 107}, {32887u, 102}, {32888u, 92}, {33017u, 0}})
        cases.push_back({id, bullet, character});
    for (auto [id, lines] : {std::pair{32882u, 2}, {32883u, 3}, {32884u, 4}, {33008u, 0}})
        cases.push_back({id, drop, lines});
    for (int j : {1, 2, 3, 0}) cases.push_back({UINT(32929 + j), justification, j});
    for (int s : {2, 1, 0}) cases.push_back({UINT(32933 + s), spacing, s});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(0, 0, 0, 5);
        if (c.id == 33007) Command(32925);
        Command(c.id);
        EXPECT_EQ(c.read(), c.expected);
    }
    // The rules: one separator line each, of its own weight, one undo step.
    for (UINT id : {32889u, 32890u, 32891u}) {
        SCOPED_TRACE(id);
        Select(0, 0, 0, 0);
        const size_t before = Text().size();
        Command(id);
        EXPECT_GT(Text().size(), before);
        EXPECT_EQ(UndoItem(), "&Undo Separator Line\tCtrl+Z");
    }
}

TEST_F(TextCommandsTest, TheStyleOfTheCaretIsTickedAndNoneOverParagraphsOfSeveralStyles)
{
    Edit({u"First paragraph", u"Second paragraph"});
    Select(0, 2, 0, 2);
    Command(32992);  // Billboard
    for (UINT id = 32992; id <= 33001; ++id) EXPECT_EQ(Ticked(id), id == 32992) << id;
    Select(1, 3, 1, 3);
    for (UINT id = 32992; id <= 33001; ++id) EXPECT_EQ(Ticked(id), id == 32998) << id;  // Body Copy #1
    Select(0, 2, 1, 3);
    for (UINT id = 32992; id <= 33001; ++id) {
        EXPECT_FALSE(Ticked(id)) << id;
        EXPECT_TRUE(Enabled(id)) << id;
    }
}

// Drop capitals only in left or fully justified paragraphs; the entry of the
// paragraph's drop capital ticked.
TEST_F(TextCommandsTest, DropCapEntriesAreGreyedInCentredOrRightAlignedParagraphs)
{
    Edit({u"Words to drop"});
    const UINT entries[] = {33008, 32882, 32883, 32884};
    for (int justification = 0; justification < 4; ++justification) {
        SCOPED_TRACE(justification);
        Command(UINT(32929 + justification));
        for (UINT id : entries) EXPECT_EQ(Enabled(id), justification == 0 || justification == 3) << id;
    }
    Command(32929);
    Command(32883);
    for (UINT id : entries) EXPECT_EQ(Ticked(id), id == 32883) << id;
}

// Bold asks for the opposite of the selection's bold attribute, which counts
// a mixed selection as bold: a second Bold there takes the bold away.
TEST_F(TextCommandsTest, BoldPassesTheOppositeOfTheSelectionsBoldAttribute)
{
    Edit({u"Some bold words"});
    Select(0, 0, 0, 4);
    EXPECT_FALSE(fView->IsBold());
    Command(32925);
    EXPECT_TRUE(fView->IsBold());
    EXPECT_EQ(Story().GetCharAttribute(charBold), 2);
    Select(0, 0, 0, 9);  // half bold
    EXPECT_EQ(Story().GetCharAttribute(charBold), -1);
    EXPECT_TRUE(fView->IsBold());
    Command(32925);
    EXPECT_EQ(Story().GetCharAttribute(charBold), 0);
    for (UINT id : {32926u, 32927u}) {
        Command(id);
        Command(id);
    }
    EXPECT_FALSE(fView->IsItalic());
    EXPECT_FALSE(fView->IsUnderline());
    Command(32926);
    Command(32927);
    EXPECT_TRUE(fView->IsItalic());
    EXPECT_TRUE(fView->IsUnderline());
}

// The dialog's interval is in the user's unit; the tool gets it in twips,
// truncated: 1 inch is 1440, 2.54 cm is 1439.
TEST_F(TextCommandsTest, TheTabsIntervalReachesTheToolInTwipsTruncated)
{
    Edit({u"Tabbed text"});
    struct Case {
        int units;
        double interval;
        int32_t twips;
    } cases[] = {{0, 1.0, 1440}, {1, 2.54, 1439}, {0, 0.25, 360}, {1, 1.0, 566}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twips);
        UnitsPreference() = c.units;
        double shown = -1;
        int most = 0;
        SetTabsDialog([&](double& interval, const CBTabList&, CBTabList& result, int mostStops) {
            shown = interval;
            most = mostStops;
            interval = c.interval;
            result.AddTail(CBTab(tabRight, '.', 2880));
            return true;
        });
        Command(32800);
        EXPECT_EQ(most, 9);
        int32_t interval = 0;
        CBTabList tabs;
        Story().GetTabs(interval, tabs);
        EXPECT_EQ(interval, c.twips);
        ASSERT_EQ(tabs.GetCount(), 1);
        EXPECT_EQ(tabs.Begin()->m_position, 2880u);
    }
    // Shown in the unit: 566 twips as 0.998361 cm, the stops in twips; Cancel changes nothing.
    UnitsPreference() = 1;
    {
        double shown = -1;
        CBTabList passed;
        SetTabsDialog([&](double& interval, const CBTabList& current, CBTabList&, int) {
            shown = interval;
            passed = current;
            return false;
        });
        Command(32800);
        EXPECT_NEAR(shown, 0.998361, 1e-6);
        ASSERT_EQ(passed.GetCount(), 1);
        EXPECT_EQ(passed.Begin()->m_alignment, 2u);
        EXPECT_EQ(passed.Begin()->m_leader, 46);
        EXPECT_EQ(passed.Begin()->m_position, 2880u);
    }
    SetTabsDialog([](double& interval, const CBTabList&, CBTabList&, int) {
        interval = 1.27;
        return true;
    });
    Command(32800);
    SetTabsDialog(nullptr);
    int32_t interval = 0;
    CBTabList tabs;
    Story().GetTabs(interval, tabs);
    EXPECT_EQ(interval, 719);
    EXPECT_EQ(tabs.GetCount(), 0);
}

// Font and Paragraph: the selection's values in, the chosen ones applied as
// one undo step; the selected text is the Font dialog's sample.
TEST_F(TextCommandsTest, FontAndParagraphApplyTheirDialogsChoicesAndCancelChangesNothing)
{
    Edit({u"Sample text here"});
    Select(0, 0, 0, 6);
    std::string sample;
    int32_t sizeShown = 0;
    SetFontDialog([&](CBCharFormat& format, const std::string& text) {
        sample = text;
        sizeShown = format.size;
        format.size = 480;
        format.italic = 1;
        return true;
    });
    Command(32771);
    EXPECT_EQ(sample, "Sample");
    EXPECT_GT(sizeShown, 0);
    EXPECT_EQ(fView->GetTextSize(), 480);
    EXPECT_TRUE(fView->IsItalic());
    SetFontDialog(nullptr);
    {
        DialogScript script;
        std::string shownSize;
        script.Expect({.kind = "dialog", .name = "#146"}).Do([&](const ModalQuestion& q) {
            char text[32] = {};
            GetDlgItemText(static_cast<HWND>(q.window), 1059, text, sizeof text);
            shownSize = text;
            SendDlgItemMessage(static_cast<HWND>(q.window), 1068, BM_CLICK, 0, 0);  // Bold
            SendDlgItemMessage(static_cast<HWND>(q.window), IDCANCEL, BM_CLICK, 0, 0);
            return ModalAnswer{};
        });
        Command(32771);
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(shownSize, "24") << "480 twentieths of a point";
    }
    EXPECT_FALSE(fView->IsBold()) << "Cancel changes nothing";
    {
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#146"}).Do([](const ModalQuestion& q) {
            SendDlgItemMessage(static_cast<HWND>(q.window), 1068, BM_CLICK, 0, 0);  // Bold
            SendDlgItemMessage(static_cast<HWND>(q.window), IDOK, BM_CLICK, 0, 0);
            return ModalAnswer{};
        });
        Command(32771);
    }
    EXPECT_TRUE(fView->IsBold()) << "the Font dialog's Bold";
    EXPECT_EQ(fView->GetTextSize(), 480) << "the size left as it was";
    fDoc->OnEditUndo();
    EXPECT_FALSE(fView->IsBold()) << "one undo step";
    EXPECT_EQ(fView->GetTextSize(), 480);

    SetParagraphDialog([](CBParaFormat& format) {
        format.alignment = 2;
        format.leftIndent = 360;
        return true;
    });
    Command(32867);
    EXPECT_EQ(fView->GetAlignment(), 2);
    EXPECT_EQ(Story().GetParagraphAttribute(paraLeftIndent), 360);
    SetParagraphDialog(nullptr);
    {
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#271"}).Do([](const ModalQuestion& q) {
            auto dialog = static_cast<HWND>(q.window);
            SendDlgItemMessage(dialog, 1071, BM_CLICK, 0, 0);  // Center
            SendDlgItemMessage(dialog, IDOK, BM_CLICK, 0, 0);
            return ModalAnswer{};
        });
        Command(32867);
    }
    EXPECT_EQ(fView->GetAlignment(), 1);
}

// The chosen symbol is put in the symbol face; the chosen quotation replaces
// the selection; each one undo step, and Cancel inserts nothing.
TEST_F(TextCommandsTest, SymbolAndQuotationGoIntoTheTextAsOneUndoStepEach)
{
    Edit({u"ab"});
    Select(0, 1, 0, 1);
    {
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#283"}).Cancel();
        Command(32805);
    }
    EXPECT_EQ(Text(), "ab");
    SetInsertSymbolDialog([](uint16_t& code) {
        code = 38;
        return true;
    });
    Command(32805);
    EXPECT_EQ(Text(), "a&b");
    EXPECT_EQ(UndoItem(), "&Undo Symbol\tCtrl+Z");
    Select(0, 1, 0, 2);
    EXPECT_EQ(fView->GetFaceName(), "Nesbrik Symbols");
    fDoc->OnEditUndo();
    EXPECT_EQ(Text(), "ab");

    Select(0, 0, 0, 1);
    SetQuotariumDialog([](std::string& quotation) {
        quotation = "To be.";
        return true;
    });
    Command(32893);
    EXPECT_EQ(Text(), "To be.b");
    EXPECT_EQ(UndoItem(), "&Undo Paste\tCtrl+Z");
    fDoc->OnEditUndo();
    EXPECT_EQ(Text(), "ab");
    SetQuotariumDialog(nullptr);
    {
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "233"}).Cancel();
        Command(32893);
    }
    EXPECT_EQ(Text(), "ab");
}

// Find/Replace gets the tool and its scope by command; Word Count the tool
// only while text is edited, and it can be chosen with the select tool too.
TEST_F(TextCommandsTest, FindReplaceTakesItsScopeAndWordCountTheToolWhileEditing)
{
    std::vector<int> scopes;
    SetFindReplaceDialog([&](CBTextTool& tool, int scope, CWnd* parent) {
        EXPECT_EQ(&tool, &fView->textTool);
        EXPECT_EQ(parent, fView.get());
        scopes.push_back(scope);
    });
    std::vector<bool> withTool;
    SetWordCountDialog([&](CBPubDoc& doc, CBTextTool* tool) {
        EXPECT_EQ(&doc, fDoc.get());
        withTool.push_back(tool != nullptr);
    });
    ASSERT_TRUE(Enabled(32836));
    Command(32836);
    Edit({u"Find me"});
    for (UINT id : {33014u, 33015u, 33016u}) Command(id);
    Command(32836);
    EXPECT_EQ(scopes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(withTool, (std::vector<bool>{false, true}));
}

// The format bar's questions follow the selection and stop while no text is edited.
TEST_F(TextCommandsTest, TheFormatBarsQuestionsFollowTheSelection)
{
    Edit({u"Mixed sizes"});
    Select(0, 0, 0, 5);
    fView->SetTextSize(210);
    CBTextAttributes a;
    ASSERT_TRUE(fView->ReadTextAttributes(a));
    EXPECT_EQ(a.size, 210);
    EXPECT_EQ(fView->GetTextSize(), 210);
    Select(0, 0, 0, 8);
    EXPECT_LE(fView->GetTextSize(), 0);
    ASSERT_TRUE(fView->ReadTextAttributes(a));
    EXPECT_LE(a.size, 0);
    EXPECT_EQ(a.style, 6);
    EXPECT_EQ(a.alignment, fView->GetAlignment());
    EXPECT_EQ(a.lineSpacing, fView->GetLineSpacing());
    EXPECT_EQ(a.face, fView->GetFaceName());
    fView->SetFaceName("Arial");
    EXPECT_EQ(fView->GetFaceName(), "Arial");
    fView->SetMouseTool(&fView->selectionTool);
    EXPECT_FALSE(fView->ReadTextAttributes(a));
    EXPECT_FALSE(fView->IsBold());
    EXPECT_EQ(fView->GetTextSize(), 0);
}

}  // namespace
