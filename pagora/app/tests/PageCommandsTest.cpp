// The view's page commands: the page pairing of the display modes, Go to
// Page and the page turners, Add, Copy and Paste Page with their undo, Snap
// To Guides and Hyphenation.

#include "pagora/app/PageActions.h"
#include "pagora/app/PageDialogs.h"
#include "pagora/app/tests/ViewFixture.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "platform/mfc/tests/MenuUpdate.h"
#include "platform/testing/CommandOutput.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/WinTesting.h"

#include <functional>

namespace {

using app_testing::ViewTest;

// Sends page commands to the view and checks the page numbers shown, the order and content of the
// pages and the undo list. A command that opens a dialog does not return until the dialog closes,
// so each test first scripts the answers in a DialogScript and then sends the command. Pages sets
// the number of pages, Now reads what the view shows, and Kinds stands for a page's content when a
// copy is compared with its source. As in the other tests, ID_EDIT_UNDO undoes at first and redoes
// when sent again.
class PageCommandsTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterPageActionStrings();
        RegisterDialogStrings();
    }
    // Adds or removes pages at the end until the count fits, so the lower pages keep their ids.
    // RemovePage leaves the page to the caller, hence the delete.
    void Pages(int count)
    {
        while (Layout().GetPageCount() < count) Layout().AddPage(Layout().GetPageCount() + 1);
        while (Layout().GetPageCount() > count)
            delete Layout().RemovePage(Layout().GetPageIdByNumber(Layout().GetPageCount()));
    }
    void Command(UINT id) { fView->SendMessage(WM_COMMAND, id); }
    // What the view shows: the page numbers left and right, with 0 for no page, and the active
    // side, 0 for left and 1 for right.
    struct Shown {
        int left, right, side;
        bool operator==(const Shown&) const = default;
    };
    Shown Now() const { return {fView->GetLeftPageNumber(), fView->GetRightPageNumber(), fView->GetActiveSide()}; }
    std::string UndoText() const
    {
        return fDoc->GetUndoList().empty() ? std::string() : fDoc->GetUndoList().front()->GetMenuText();
    }
    // The kinds of the objects on a page, in its order.
    std::vector<DWORD> Kinds(int number)
    {
        // Kinds are compared and not ids, because a copied page has objects with ids of their own.
        // A page that does not exist gives the same empty vector as an empty page, so the tests
        // check the page count as well.
        std::vector<DWORD> kinds;
        CBPage* page = Layout().FindPageByNumberPtr(number);
        if (!page) return kinds;
        CBIdArray ids;
        page->GetChildIds(ids);
        for (int i = 0; i < ids.GetSize(); ++i)
            if (auto* o = dynamic_cast<CBLayoutObject*>(page->FindChild(ids[i]))) kinds.push_back(o->GetKind());
        return kinds;
    }
    // The Add Page dialog's answer: fields set, then OK.
    static DialogScript::Action AddPageAnswer(const char* count, const char* templatePage, bool single = false)
    {
        // The texts are captured as pointers and read only when the dialog runs, so they must live
        // until then; string literals do. A null templatePage leaves that field as the dialog
        // filled it.
        return [=](const ModalQuestion& q) {
            HWND dialog = static_cast<HWND>(q.window);
            if (single) SendDlgItemMessage(dialog, IDC_ADD_SINGLE_BOX, BM_CLICK, 0, 0);
            SetDlgItemText(dialog, IDC_ADD_COUNT, count);
            if (templatePage) SetDlgItemText(dialog, IDC_ADD_TEMPLATE, templatePage);
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
            return ModalAnswer{};
        };
    }
};

// GoToPage's pairing: (mode, pages, shown before, the call) -> shown after, beeps.
TEST_F(PageCommandsTest, GoToPagePairsThePagesOfEachModeAndBeepsOutsideTheDocument)
{
    // The fields n and side are the arguments of GoToPage; before and after are the state around
    // the call.
    struct Case {
        const char* what;
        int mode, pages;
        Shown before;
        int n, side;
        Shown after;
        size_t beeps;
    };
    // In mode 1 an even page stands left and the next odd one right, so 5 gives 4 and 5. In mode 2
    // the sides move freely, but the left stays below the right: from 6 and 7, sending the left
    // side to 7 pushes the right to 8. Sending it to 8 leaves no page 9 to push to, so the pair
    // becomes 7 and 8 with the right side active. The right side mirrors this at page 1.
    const Case cases[] = {
        {"mode 1: page 1 alone on the right", 1, 4, {2, 3, 0}, 1, 0, {0, 1, 1}, 0},
        {"mode 1: below 1 counts as 1", 1, 4, {2, 3, 0}, 0, 0, {0, 1, 1}, 0},
        {"mode 1: an even page on the left", 1, 4, {0, 1, 1}, 2, 0, {2, 3, 0}, 0},
        {"mode 1: an odd page on the right", 1, 5, {0, 1, 1}, 5, 0, {4, 5, 1}, 0},
        {"mode 1: the last even page alone on the left", 1, 4, {0, 1, 1}, 4, 0, {4, 0, 0}, 0},
        {"mode 1: beyond the document", 1, 4, {2, 3, 0}, 5, 0, {2, 3, 0}, 1},
        {"mode 2: the left turner keeps the right page", 2, 8, {3, 7, 0}, 6, 0, {6, 7, 0}, 0},
        {"mode 2: the left side reaching the right one", 2, 8, {6, 7, 0}, 7, 0, {7, 8, 0}, 0},
        {"mode 2: the left side at the last page", 2, 8, {6, 7, 0}, 8, 0, {7, 8, 1}, 0},
        {"mode 2: the last pair again beeps", 2, 8, {7, 8, 1}, 8, 0, {7, 8, 1}, 1},
        {"mode 2: the right turner keeps the left page", 2, 8, {3, 7, 1}, 4, 1, {3, 4, 1}, 0},
        {"mode 2: the right side below the left one", 2, 8, {3, 7, 1}, 2, 1, {1, 2, 1}, 0},
        {"mode 2: the right side at page 1", 2, 8, {3, 7, 1}, 1, 1, {1, 2, 0}, 0},
        {"mode 2: the first pair again beeps", 2, 8, {1, 2, 0}, 1, 1, {1, 2, 0}, 1},
        {"mode 2: below 1", 2, 8, {1, 2, 0}, 0, 0, {1, 2, 0}, 1},
        {"mode 3: a page", 3, 4, {1, 0, 0}, 3, 0, {3, 0, 0}, 0},
        {"mode 3: below 1", 3, 4, {2, 0, 0}, 0, 0, {2, 0, 0}, 1},
        {"mode 5: beyond the document", 5, 4, {2, 0, 0}, 5, 0, {2, 0, 0}, 1},
        {"mode 8: the last page", 8, 4, {2, 0, 0}, 4, 1, {4, 0, 0}, 0},
    };
    Show(800, 600, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pages(c.pages);
        // The mode is set before the pages and the side, so that whatever the switch chooses to
        // show is overwritten by the case's own start.
        fView->SetDisplayMode(c.mode);
        fView->ShowPages(c.before.left, c.before.right);
        fView->SetActiveSide(c.before.side);
        // Beeps made while setting up must not count for the call under test.
        wintest::ClearRecords();
        fView->GoToPage(c.n, c.side);
        EXPECT_EQ(Now(), c.after) << Now().left << "," << Now().right << " side " << Now().side;
        EXPECT_EQ(wintest::Beeps().size(), c.beeps);
        if (c.beeps) {
            EXPECT_EQ(wintest::Beeps().front(), UINT(MB_ICONEXCLAMATION));
        }
    }
}

TEST_F(PageCommandsTest, ThePageTurnersStepEachSide)
{
    Show(800, 600, 3);
    Pages(8);
    fView->SetDisplayMode(2);
    fView->ShowPages(3, 7);
    fView->SetActiveSide(0);
    // The left side goes from 3 to 6 while 7 stays on the right; one step more would meet the
    // right page.
    for (int left = 4; left <= 6; ++left) {
        Command(CPubView::ID_PAGE_LEFT_FORWARD);
        EXPECT_EQ(Now(), (Shown{left, 7, 0}));
    }
    // Each turner also makes its own side the active one, as the last number shows here and in the
    // steps below.
    Command(CPubView::ID_PAGE_RIGHT_FORWARD);
    EXPECT_EQ(Now(), (Shown{6, 8, 1}));
    Command(CPubView::ID_PAGE_RIGHT_BACK);
    EXPECT_EQ(Now(), (Shown{6, 7, 1}));
    Command(CPubView::ID_PAGE_LEFT_BACK);
    EXPECT_EQ(Now(), (Shown{5, 7, 0}));
}

TEST_F(PageCommandsTest, TwoPageModesNeedTwoPagesAndNoTextEditing)
{
    Show(800, 600, 5);
    Pages(1);
    Command(32864);
    EXPECT_EQ(fView->GetDisplayMode(), 3) << "one page: Single Page instead";
    Pages(4);
    fView->SetTextEditing(TRUE);
    Command(32862);
    EXPECT_EQ(fView->GetDisplayMode(), 4) << "editing text: nothing";
    fView->SetTextEditing(FALSE);
    // Page 3 is odd, so mode 1 shows it on the right beside page 2, and the right side becomes
    // active.
    fView->GoToPage(3, 0);
    Command(32864);
    EXPECT_EQ(fView->GetDisplayMode(), 1);
    EXPECT_EQ(Now(), (Shown{2, 3, 1})) << "the current page's spread";
}

TEST_F(PageCommandsTest, GoToPageTurnsToTheNumberAndClearsTheUndoListEvenForASideChange)
{
    Show(800, 600, 3);
    Pages(4);
    auto typed = [](const char* text) {
        return [=](const ModalQuestion& q) {
            HWND dialog = static_cast<HWND>(q.window);
            SetDlgItemText(dialog, IDC_GOTO_PAGE, text);
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
            return ModalAnswer{};
        };
    };
    {
        // One command runs through all three steps: 9 is beyond the four pages, the message
        // appears, and the dialog returns to take the 3.
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#193"}).Do(typed("9"));
        script.ExpectMessage("Please enter a number between 1 and 4.").Answer(IDOK);
        script.Expect({.kind = "dialog", .name = "#193"}).Do(typed("3"));
        Command(CPubView::ID_PAGE_GO_TO);
    }
    EXPECT_EQ(Now(), (Shown{3, 0, 0}));
    fView->SetDisplayMode(2);
    fView->ShowPages(1, 3);
    fView->SetActiveSide(0);
    // A record only to be cleared; it names no boxes and is not undone in this test.
    fDoc->AddUndoRecord(new CBDisconnectAction(0, 0));
    {
        DialogScript script;
        // Page 3 already stands on the right, so the view keeps 1 and 3 and only the active side
        // moves from 0 to 1.
        script.Expect({.kind = "dialog", .name = "#193"}).Do(typed("3"));
        Command(CPubView::ID_PAGE_GO_TO);
    }
    EXPECT_EQ(Now(), (Shown{1, 3, 1})) << "only the side changes";
    EXPECT_EQ(UndoCount(), 0u);
    {
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#193"}).Cancel();
        Command(CPubView::ID_PAGE_GO_TO);
    }
    EXPECT_EQ(Now(), (Shown{1, 3, 1}));
}

TEST_F(PageCommandsTest, AddPageInsertsCopiesAfterTheCurrentPageAsOneUndoStep)
{
    Show(800, 600, 3);
    TextBox(2, CRect(1440, 1440, 4320, 2880), false);
    Layout().CreateLine(CPoint(1440, 5000), CPoint(5000, 5000), 2);
    const std::vector<DWORD> second = Kinds(2);
    fView->GoToPage(1, 0);
    {
        DialogScript script;
        // Two copies of page 2 go in after page 1. They become pages 2 and 3, and the old pages 2
        // and 3 move to 4 and 5.
        script.Expect({.kind = "dialog", .name = "#237"}).Do(AddPageAnswer("2", "2"));
        Command(CPubView::ID_PAGE_ADD);
    }
    ASSERT_EQ(Layout().GetPageCount(), 5);
    EXPECT_EQ(Kinds(2), second) << "a copy of page 2";
    EXPECT_EQ(Kinds(3), second);
    EXPECT_EQ(Kinds(4), second) << "the old page 2";
    EXPECT_EQ(Now().left, 2) << "the first new page";
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(UndoText(), "&Undo Add Page");
    // The copies look just like the old page 2, so only the ids can tell whether the undo removed
    // the right ones. The old pages, now 4 and 5, must return to 2 and 3.
    const DWORD old2 = Layout().GetPageIdByNumber(4), old3 = Layout().GetPageIdByNumber(5);
    Command(ID_EDIT_UNDO);
    ASSERT_EQ(Layout().GetPageCount(), 3);
    EXPECT_EQ(Layout().GetPageIdByNumber(2), old2) << "exactly the pages added";
    EXPECT_EQ(Layout().GetPageIdByNumber(3), old3);
    EXPECT_EQ(Now().left, 2) << "back at the template page";
    EXPECT_EQ(UndoText(), "&Redo Add Page");
}

// Add Page, Undo, Copy Page of another page, Redo: the pages come back as
// they were added, not as copies of the page copied since.
TEST_F(PageCommandsTest, RedoOfAddPageUsesItsOwnTemplateNotTheLastCopiedPage)
{
    Show(800, 600, 3);
    TextBox(1, CRect(1440, 1440, 4320, 2880), false);
    Layout().CreateLine(CPoint(1440, 5000), CPoint(5000, 5000), 3);
    const std::vector<DWORD> first = Kinds(1);
    // If the two pages had the same kinds, a redo from the wrong one would go unnoticed.
    ASSERT_NE(first, Kinds(3));
    {
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#237"}).Do(AddPageAnswer("1", "1"));
        Command(CPubView::ID_PAGE_ADD);
    }
    ASSERT_EQ(Layout().GetPageCount(), 4);
    Command(ID_EDIT_UNDO);
    ASSERT_EQ(Layout().GetPageCount(), 3);
    // Turned by a direct call and not by the Go To Page command, which clears the undo list and
    // with it the redo this test needs.
    fView->GoToPage(3, 0);
    Command(CPubView::ID_PAGE_COPY);
    Command(ID_EDIT_UNDO);  // redo
    ASSERT_EQ(Layout().GetPageCount(), 4);
    EXPECT_EQ(Kinds(2), first);
    EXPECT_EQ(Now().left, 2);
}

TEST_F(PageCommandsTest, AddPageWithASingleTextBoxAndItsLimits)
{
    Show(800, 600, 3);
    // Headers are switched on so that the new page gets a header box, whose bottom edge at 1080
    // sets where the text box begins.
    fDoc->m_layout.m_headersOn = TRUE;
    fDoc->m_layout.m_headerRect = CRect(1080, 720, 11160, 1080);
    {
        DialogScript script;
        // The controls exist only while the dialog is open, so they are checked in here, after the
        // click and before OK.
        script.Expect({.kind = "dialog", .name = "#237"}).Do([](const ModalQuestion& q) {
            HWND dialog = static_cast<HWND>(q.window);
            SendDlgItemMessage(dialog, IDC_ADD_SINGLE_BOX, BM_CLICK, 0, 0);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_ADD_TEMPLATE)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_ADD_CHOOSE_TEXT)));
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_ADD_SINGLE_TEXT)));
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
            return ModalAnswer{};
        });
        Command(CPubView::ID_PAGE_ADD);
    }
    ASSERT_EQ(Layout().GetPageCount(), 4);
    // The header comes before the text box in the page's order, and nothing else is on the page.
    EXPECT_EQ(Kinds(2), (std::vector<DWORD>{DWORD(kindTextHeader), DWORD(kindText)}));
    // The text box fills the page's margin rectangle, which a new document
    // takes from the printer's printable area, below the header by the gap.
    CBPage* added = Layout().FindPageByNumberPtr(2);
    CRect margins;
    ASSERT_TRUE(added->GetMargins(margins));
    EXPECT_EQ(margins, Layout().m_marginRect);
    const DWORD boxId = Layout().GetPageTextSlabId(added->GetId());
    auto* box = dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(boxId));
    ASSERT_NE(box, nullptr);
    // The top is the header's bottom plus a gap of 360, which makes 1440; the other three sides
    // are the page's margins.
    EXPECT_EQ(box->GetRect(), CRect(margins.left, 1080 + 360, margins.right, margins.bottom));
    Pages(99);
    {
        DialogScript script;
        // With 99 pages there is room for 100 - 99 = 1 more, so a count of 2 is refused with the
        // range 1 to 1. The dialog then opens again and is cancelled.
        script.Expect({.kind = "dialog", .name = "#237"}).Do(AddPageAnswer("2", nullptr));
        script.ExpectMessage("Please enter a number between 1 and 1.").Answer(IDOK);
        script.Expect({.kind = "dialog", .name = "#237"}).Cancel();
        Command(CPubView::ID_PAGE_ADD);
    }
    EXPECT_EQ(Layout().GetPageCount(), 99);
    EXPECT_TRUE(mfc_testing::UpdateMenuItem(*fView, CPubView::ID_PAGE_ADD).enabled);
    Pages(100);
    // At 100 pages the command itself is disabled, while at 99 it was still enabled.
    EXPECT_FALSE(mfc_testing::UpdateMenuItem(*fView, CPubView::ID_PAGE_ADD).enabled);
}

TEST_F(PageCommandsTest, PastePageNeedsACopyAndLeavesNoUndoRecord)
{
    Show(800, 600, 3);
    // This record tells the two pastes apart: the one with nothing copied leaves it in the list,
    // the real one clears the list.
    fDoc->AddUndoRecord(new CBDisconnectAction(0, 0));
    Command(CPubView::ID_PAGE_PASTE);
    EXPECT_EQ(Layout().GetPageCount(), 3) << "nothing copied yet";
    EXPECT_EQ(UndoCount(), 1u);
    Layout().CreateLine(CPoint(1440, 5000), CPoint(5000, 5000), 1);
    const std::vector<DWORD> first = Kinds(1);
    // Page 2 must differ from page 1, or the check on page 3 could not tell which one was pasted.
    ASSERT_NE(first, Kinds(2));
    Command(CPubView::ID_PAGE_COPY);
    // The paste goes in after the current page, so the copy of page 1 becomes page 3 and the view
    // turns to it.
    fView->GoToPage(2, 0);
    Command(CPubView::ID_PAGE_PASTE);
    ASSERT_EQ(Layout().GetPageCount(), 4);
    EXPECT_EQ(Kinds(3), first);
    EXPECT_EQ(Now().left, 3);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(PageCommandsTest, SnapToGuidesAndHyphenationFlipTheirSwitches)
{
    Show(800, 600, 3);
    // The switch starts on, so the first command turns it off and the second on again.
    for (const bool on : {false, true}) {
        Command(CPubView::ID_VIEW_SNAP_TO_GUIDES);
        EXPECT_EQ(mfc_testing::UpdateMenuItem(*fView, CPubView::ID_VIEW_SNAP_TO_GUIDES).checked, on);
    }
    const int before = fDoc->GetHyphenation();
    Command(CPubView::ID_HYPHENATION);
    // Only on or off is compared here, as the setting is a number; after the second command the
    // very same number must be back.
    EXPECT_EQ(fDoc->GetHyphenation() != 0, before == 0);
    EXPECT_EQ(mfc_testing::UpdateMenuItem(*fView, CPubView::ID_HYPHENATION).checked, before == 0);
    Command(CPubView::ID_HYPHENATION);
    EXPECT_EQ(fDoc->GetHyphenation(), before);
}

// The Delete Page dialog's answer: a range typed, then OK.
DialogScript::Action DeleteRange(int from, int to)
{
    // The numbers are captured by value, because the dialog runs after this function has returned.
    return [=](const ModalQuestion& q) {
        HWND dialog = static_cast<HWND>(q.window);
        // The range choice is clicked before anything is typed, and the From field must then be
        // enabled.
        SendDlgItemMessage(dialog, IDC_DELETE_RANGE, BM_CLICK, 0, 0);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_DELETE_FROM)));
        SetDlgItemText(dialog, IDC_DELETE_FROM, std::to_string(from).c_str());
        SetDlgItemText(dialog, IDC_DELETE_TO, std::to_string(to).c_str());
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        return ModalAnswer{};
    };
}

TEST_F(PageCommandsTest, DeletePageRefusesRangesThatDoNotLeaveAPage)
{
    struct Case {
        int from, to;
        const char* message;
    };
    // The document has 10 pages. A From above To is refused first, as 11 to 4 shows, where 11 is
    // also out of range. When To is the last page, From must be at least 2; otherwise the allowed
    // numbers end at 9, so that one page is left over.
    const Case cases[] = {
        {5, 3, "The \"from\" page number must be less than or equal to the \"to\" page number."},
        {1, 10, "Your document is 10 pages long.\nYou cannot delete all of the pages in your document."},
        {1, 11, "Please enter a number between 1 and 9."},
        {0, 10, "Please enter a number between 2 and 10."},
        {0, 11, "Please enter a number between 1 and 9."},
        {11, 4, "The \"from\" page number"},
    };
    Show(800, 600, 3);
    Pages(10);
    // Each refusal brings the dialog back, so it is expected a second time and cancelled there,
    // and the page count must not change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#161"}).Do(DeleteRange(c.from, c.to));
        script.ExpectMessage(c.message).Answer(IDOK);
        script.Expect({.kind = "dialog", .name = "#161"}).Cancel();
        Command(CPubView::ID_PAGE_DELETE);
        EXPECT_EQ(Layout().GetPageCount(), 10);
    }
}

TEST_F(PageCommandsTest, DeletingARangeBeforeTheShownPageTurnsToItsFirstAndUndoPutsThePagesBack)
{
    Show(800, 600, 3);
    Pages(6);
    std::vector<DWORD> ids;
    // The id of page n is kept at n - 1, so ids[3] is the page that was number 4.
    for (int n = 1; n <= 6; ++n) ids.push_back(Layout().GetPageIdByNumber(n));
    fView->GoToPage(5, 0);
    {
        DialogScript script;
        // The range is valid, so the question about the stories comes up; Cancel there must leave
        // all six pages.
        script.Expect({.kind = "dialog", .name = "#161"}).Do(DeleteRange(2, 3));
        script.ExpectMessage("Any stories contained entirely on the deleted page(s) will also be deleted.")
            .Answer(IDCANCEL);
        Command(CPubView::ID_PAGE_DELETE);
    }
    EXPECT_EQ(Layout().GetPageCount(), 6) << "Cancel to the question";
    {
        DialogScript script;
        // Page 5 is shown while 2 and 3 go. The view turns to the first number of the range, page
        // 2, which is now the old page 4.
        script.Expect({.kind = "dialog", .name = "#161"}).Do(DeleteRange(2, 3));
        script.ExpectMessage("Any stories contained entirely").Answer(IDOK);
        Command(CPubView::ID_PAGE_DELETE);
    }
    ASSERT_EQ(Layout().GetPageCount(), 4);
    EXPECT_EQ(Now(), (Shown{2, 0, 0}));
    EXPECT_EQ(fView->GetLeftPageId(), ids[3]) << "the old page 4";
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(UndoText(), "&Undo Delete Page");
    Command(ID_EDIT_UNDO);
    ASSERT_EQ(Layout().GetPageCount(), 6);
    // The pages must come back under their old ids and in their old places, not as new pages of
    // the same number.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Layout().GetPageIdByNumber(n), ids[size_t(n - 1)]) << n;
    Command(ID_EDIT_UNDO);  // redo
    EXPECT_EQ(Layout().GetPageCount(), 4);
    EXPECT_EQ(Layout().GetPageIdByNumber(2), ids[3]);
}

TEST_F(PageCommandsTest, DeletingDownToOnePageInASpreadFallsBackToSinglePage)
{
    Show(800, 600, 3);
    Pages(2);
    Command(32864);
    ASSERT_EQ(fView->GetDisplayMode(), 1);
    fView->GoToPage(2, 0);
    {
        DialogScript script;
        // The dialog opens set to the current page, so OK alone deletes page 2.
        script.Expect({.kind = "dialog", .name = "#161"}).Do([](const ModalQuestion& q) {
            SendMessage(static_cast<HWND>(q.window), WM_COMMAND, IDOK, 0);  // the current page, as it opens
            return ModalAnswer{};
        });
        script.ExpectMessage("Any stories contained entirely").Answer(IDOK);
        Command(CPubView::ID_PAGE_DELETE);
    }
    ASSERT_EQ(Layout().GetPageCount(), 1);
    // One page cannot make a spread, so the view leaves mode 1 for mode 3.
    EXPECT_EQ(fView->GetDisplayMode(), 3);
    EXPECT_EQ(Now(), (Shown{1, 1, 0})) << "Single Page names the current page on both sides";
    EXPECT_FALSE(mfc_testing::UpdateMenuItem(*fView, CPubView::ID_PAGE_DELETE).enabled) << "one page left";
}

TEST_F(PageCommandsTest, PrintingOverflowingTextAsksFirst)
{
    Show(800, 600, 3);
    // The box is 460 units high and gets six paragraphs, so the text cannot fit; the assertion
    // below makes sure of it before anything is printed.
    auto* box = TextBox(1, CRect(1440, 1440, 4320, 1900), false);
    CBStory* story = Layout().CreateStory();
    box->SetStory(story->GetId());
    std::vector<std::u16string> texts;
    for (int n = 1; n <= 6; ++n) texts.push_back(app_testing::Paragraph(n));
    SCColumnAddStream(
        box->GetFrameColumn(), ct_testing::MakeStory(Layout().GetStyleSpec(kBodyTextStyle), texts), nullptr);
    story->InsertFrameAfter(0, box->GetId());
    story->AdoptColumnStream(*box);
    SCColumnRecompose(box->GetFrameColumn(), nullptr);
    ASSERT_TRUE(Layout().HasOverflowText());
    const char* question = "At least one text box in your document is in an overflow condition";
    {
        DialogScript script;
        // Cancel ends the command at the question: no print dialog is scripted here.
        script.ExpectMessage(question).Answer(IDCANCEL);
        Command(ID_FILE_PRINT);
    }
    ScratchDir dir;
    const std::string pdf = dir.File("overflow.pdf");
    {
        DialogScript script;
        script.ExpectMessage(question).Answer(IDOK);
        // After OK the print dialog follows, and its answer is the path of the PDF to write.
        script.Expect({.kind = "print"}).AnswerText(pdf);
        Command(ID_FILE_PRINT);
    }
    // The final dash makes pdftotext write to standard output, so the printed text can be searched
    // here.
    const std::string text = CommandOutput("pdftotext '" + pdf + "' -");
    EXPECT_NE(text.find("Paragraph 1"), std::string::npos) << text;
}

}  // namespace
