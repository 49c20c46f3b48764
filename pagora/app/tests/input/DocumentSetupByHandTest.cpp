// Document Setup by hand, on the road New takes for a kind: a brochure opens
// in Letter landscape with three columns and 1440-twip gutters and OK lays it
// out; a newsletter opens in portrait with its masthead; pages 0 and 101 and
// columns 5 are refused with the range message and the field given back; a
// printable area 0.75 in from the top raises a 0.5 in top margin when the
// Margins page is shown and the miniature follows; five pages still draw two
// in the miniature; Cancel leaves the document as it was.

#include "pagora/app/tests/AppFixture.h"

#include "pagora/app/DocumentSetupDlg.h"
#include "pagora/app/DocumentSetupRoad.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"
#include "platform/mfc/Printing.h"
#include "platform/testing/RealInput.h"

#include <string>
#include <vector>

namespace app_testing {
namespace {

namespace ri = realinput;

// Works the setup dialog with real keys and clicks, then checks both what it showed and what
// layout came out of it. Each test queues its steps with ri::When before it calls New, since New
// returns only after the dialog has closed; the steps run meanwhile and leave what they saw in
// locals that the expectations read afterwards. The helpers look for controls through the active
// window, so they belong inside a step, while the dialog is open. Text columns are read the same
// way from the document's layout and from the miniature's own, so the two can be held against the
// same twips.
constexpr const char* kTitle = "Document Setup";

class DocumentSetupByHand : public AppByHandTest {
protected:
    void SetUp() override
    {
        AppByHandTest::SetUp();
        Start();
    }
    void TearDown() override
    {
        // The source outlives a test, and the one set below reads a local of its test by
        // reference, so it must not stay installed.
        SetPrintableAreaSource(nullptr);
        // Back to 0, the setting under which the other tests read and type inches.
        UnitsPreference() = 0;
        AppByHandTest::TearDown();
    }
    // New, with the road for `kind` in place of the picker; whether a layout was made.
    bool New(int kind)
    {
        // Stays FALSE if the picker is never called, so New then reports that no layout was made.
        BOOL made = FALSE;
        // The picker holds a reference to this call's `made`, so every New installs its own before
        // OnFileNew asks for it.
        app->projectPicker = [kind, &made](CBPubDoc& document) {
            made = RunDocumentSetupRoad(document, kind);
            return made;
        };
        app->OnFileNew();
        return made == TRUE;
    }
    static CBDocumentSetupDlg* Dialog()
    {
        // FromHandlePermanent makes no temporary wrapper, and the cast gives null when the active
        // window is something else, such as a message box. PageOf relies on that null.
        return dynamic_cast<CBDocumentSetupDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
    }
    // The shown page's window, which holds the control.
    static HWND PageOf(int id)
    {
        CBDocumentSetupDlg* dialog = Dialog();
        if (!dialog) return nullptr;
        // The Margins page has no window until it is first shown, hence the test for a null
        // handle. The page is chosen by which one holds the control, not by which is visible.
        for (HWND page : {dialog->appearance.m_hWnd, dialog->margins.m_hWnd})
            if (page && ::GetDlgItem(page, id)) return page;
        return nullptr;
    }
    static std::string Item(int id)
    {
        // Zeroed, so a control that gives no text reads as an empty string; anything beyond 63
        // characters is cut off.
        char text[64] = {};
        ::GetDlgItemText(PageOf(id), id, text, sizeof text);
        return text;
    }
    static bool Checked(int id) { return ::IsDlgButtonChecked(PageOf(id), id) == BST_CHECKED; }
    static bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(PageOf(id), id)); }
    static int FocusId() { return ::GetDlgCtrlID(::GetFocus()); }
    // Replaces the whole text of a field and leaves the focus there. The dialog acts on the value
    // only at what follows, so tests that want the miniature to change press Tab next.
    static void TypeInto(int id, const char* text)
    {
        ::SetFocus(::GetDlgItem(PageOf(id), id));
        ri::Key("Ctrl+A");
        ri::Type(text);
    }
    // A person's click on the middle of tab `index` (0 Appearance, 1 Margins).
    static void ClickTab(int index)
    {
        HWND dialog = ::GetActiveWindow();
        HWND tabs = ::GetDlgItem(dialog, IDC_SETUP_TABS);
        RECT r{};
        // The rectangle comes back in the tab control's own client coordinates, while the click is
        // given in the dialog's, hence the mapping below. A failed assertion leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(::SendMessage(tabs, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r)));
        POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::MapWindowPoints(tabs, dialog, &middle, 1);
        ri::ClickAt(middle.x, middle.y);
    }
    // The text columns of a page of the layout, left to right.
    static std::vector<CRect> Columns(CBLayoutManager& layout, int number)
    {
        // A page that does not exist gives an empty list, which callers notice by the size or by
        // at(0) throwing. Headers and footers have kinds of their own and are not counted as
        // columns.
        std::vector<CRect> columns;
        CBPage* page = layout.FindPageByNumberPtr(number);
        if (!page) return columns;
        CBIdArray ids;
        page->GetChildIds(ids);
        for (int i = 0; i < ids.GetSize(); ++i)
            if (auto* slab = dynamic_cast<CBLayoutObject*>(layout.FindObjectById(ids[i])))
                if (slab->GetKind() == kindText) columns.push_back(slab->GetRect());
        // The order of the child ids is not relied on. The gutter checks subtract one column's
        // right edge from the next one's left, which needs them sorted by position.
        std::sort(columns.begin(), columns.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
        return columns;
    }
};

TEST_F(DocumentSetupByHand, ABrochureOpensInLetterLandscapeWithThreeColumnsAndOkLaysItOut)
{
    std::string caption, columns, pages;
    // Each flag starts at the opposite of what is expected, so a step that never ran makes the
    // test fail instead of passing unseen.
    bool landscape = false, portrait = true, headerEnabled = true, footerStartEnabled = true;
    WORD format = 0;
    ri::When(kTitle, [&] {
        char text[128] = {};
        ::GetWindowText(::GetActiveWindow(), text, sizeof text);
        caption = text;
        columns = Item(IDC_SETUP_COLUMNS);
        pages = Item(IDC_SETUP_PAGES);
        landscape = Checked(IDC_SETUP_LANDSCAPE);
        portrait = Checked(IDC_SETUP_PORTRAIT);
        headerEnabled = Enabled(IDC_SETUP_HEADER);
        footerStartEnabled = Enabled(IDC_SETUP_FOOTER_START);
        // Read inside the step, because the dialog and its preview can be reached only while it is
        // the active window.
        format = Dialog()->preview.pageFormat;
        ri::Click("OK");
    });
    ASSERT_TRUE(New(1));
    EXPECT_EQ(caption, "Document Setup: Brochures");
    EXPECT_EQ(columns, "3");
    EXPECT_EQ(pages, "2");
    EXPECT_TRUE(landscape);
    EXPECT_FALSE(portrait);
    EXPECT_FALSE(headerEnabled) << "a brochure has no header";
    EXPECT_FALSE(footerStartEnabled);
    EXPECT_EQ(format, 7) << "two landscape pages, one below the other";
    CBLayoutManager& layout = Document()->m_layout;
    // Letter turned on its side: 11 in x 1440 = 15840 twips wide, 8.5 in x 1440 = 12240 high.
    EXPECT_EQ(layout.m_pageWidth, 15840);
    EXPECT_EQ(layout.m_pageHeight, 12240);
    EXPECT_EQ(layout.GetPageCount(), 2);
    const std::vector<CRect> laid = Columns(layout, 1);
    // Must stop the test on failure, as the lines below index the second and third column.
    ASSERT_EQ(laid.size(), 3u);
    EXPECT_EQ(laid[1].left - laid[0].right, 1440) << "1440-twip gutters";
    EXPECT_EQ(laid[2].left - laid[1].right, 1440);
    EXPECT_FALSE(Document()->IsModified());
}

TEST_F(DocumentSetupByHand, ANewsletterOpensInPortraitWithItsMastheadOn)
{
    bool masthead = false, portrait = false;
    ri::When(kTitle, [&] {
        masthead = Checked(IDC_SETUP_MASTHEAD);
        portrait = Checked(IDC_SETUP_PORTRAIT);
        // Return confirms the dialog just as a click on OK does, so New still reports a layout
        // made.
        ri::Key("Return");
    });
    ASSERT_TRUE(New(0));
    EXPECT_TRUE(masthead);
    EXPECT_TRUE(portrait);
    EXPECT_EQ(Document()->m_layout.m_pageWidth, 12240);
    EXPECT_EQ(Document()->m_layout.m_pageHeight, 15840);
}

TEST_F(DocumentSetupByHand, AKindOutsideTheSevenIsSetUpAndNamedAsNewsletters)
{
    // The kinds run from 0 to 6, so these two lie just outside either end.
    for (int kind : {-1, 7}) {
        std::string caption;
        ri::When(kTitle, [&] {
            char text[128] = {};
            ::GetWindowText(::GetActiveWindow(), text, sizeof text);
            caption = text;
            ri::Key("Return");
        });
        ASSERT_TRUE(New(kind));
        EXPECT_EQ(caption, "Document Setup: Newsletters") << kind;
        // The layout carries the number of the kind actually used, 0, and not the one passed in.
        EXPECT_EQ(Document()->m_layout.m_layoutId, 0u) << kind;
    }
}

TEST_F(DocumentSetupByHand, PagesZeroAndOneHundredOneAndColumnsFiveAreRefusedOnTheirField)
{
    struct Case {
        int field;
        const char* typed;
        const char* message;
        // Both ways of confirming are covered, so a value checked once on leaving the field and
        // again on OK would show up as a second message.
        bool clickOk;  // else Return: either way the value is told once
    } const cases[] = {
        {IDC_SETUP_PAGES, "0", "Please enter a number between 1 and 100.", false},
        {IDC_SETUP_PAGES, "101", "Please enter a number between 1 and 100.", true},
        {IDC_SETUP_COLUMNS, "5", "Please enter a number between 1 and 4.", true},
    };
    // Three steps for each case, in the order they must happen: the number is typed and confirmed,
    // the message is read and closed, and the dialog, still open, takes a good number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> shown;
        int focus = 0;
        bool stillOpen = false;
        ri::When(kTitle, [&] {
            TypeInto(c.field, c.typed);
            c.clickOk ? ri::Click("OK") : ri::Key("Return");
        });
        ri::When("The Quirell Nesbrik", [&] {
            shown = ri::VisibleTexts();
            ri::Key("Return");
        });
        ri::When(kTitle, [&] {
            stillOpen = true;
            focus = FocusId();
            ri::Type("2");  // the refused number was given back selected
            ri::Key("Return");
        });
        ASSERT_TRUE(New(6));
        // The message is looked for among all the texts of the box, since its button has a text
        // too.
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.message), shown.end()) << ::testing::PrintToString(shown);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(focus, c.field);
        CBLayoutManager& layout = Document()->m_layout;
        // The 2 typed over the refused number must be what was laid out, so the count checked is
        // that of the field the case used.
        if (c.field == IDC_SETUP_PAGES)
            EXPECT_EQ(layout.GetPageCount(), 2);
        else
            EXPECT_EQ(Columns(layout, 1).size(), 2u);
    }
}

TEST_F(DocumentSetupByHand, APrintableAreaFromThreeQuartersOfAnInchRaisesAHalfInchTopMargin)
{
    // Portrait Letter with a margin of 180 twips, an eighth of an inch, on each side. The source
    // below reads this variable by reference, so a later step can change the area while the dialog
    // is open.
    CRect printable(180, 180, 12240 - 180, 15840 - 180);
    SetPrintableAreaSource([&](CBLayoutManager&) { return printable; });
    std::string topAfter;
    LONG miniatureTopBefore = 0, miniatureTopAfter = 0;
    ri::When(kTitle, [&] { ClickTab(1); });
    ri::When(kTitle, [&] {
        TypeInto(IDC_MARGIN_TOP, "0.5");
        // Leaving the field is what gets the typed value read and the miniature redrawn. Half an
        // inch is 720 twips, well inside the first limit of 180, so it stands for now.
        ri::Key("Tab");
    });
    ri::When(kTitle, [&] {
        miniatureTopBefore = Columns(Dialog()->preview.ownLayout, 1).at(0).top;
        ClickTab(0);
    });
    ri::When(kTitle, [&] {
        // The limit moves while Appearance is shown, and turning back to Margins asks for the area
        // again: 0.75 x 1440 = 1080 is more than 720, so the margin is raised to it.
        printable.top = 1080;  // 0.75 in
        ClickTab(1);
    });
    ri::When(kTitle, [&] {
        topAfter = Item(IDC_MARGIN_TOP);
        miniatureTopAfter = Columns(Dialog()->preview.ownLayout, 1).at(0).top;
        ri::Click("OK");
    });
    ASSERT_TRUE(New(6));
    EXPECT_EQ(miniatureTopBefore, 720) << "the typed half inch reached the miniature";
    EXPECT_EQ(topAfter, "0.75");
    EXPECT_EQ(miniatureTopAfter, 1080) << "the miniature follows the raised margin";
    EXPECT_EQ(Columns(Document()->m_layout, 1).at(0).top, 1080);
}

TEST_F(DocumentSetupByHand, TheTabStaysWhileThePageHoldsARefusedValue)
{
    std::vector<std::string> shown;
    int messages = 0, pageAfter = -1, focus = 0;
    bool marginsMade = true;
    // The 5 is left unconfirmed in the field, so the tab click in the next step is what first
    // brings the refusal.
    ri::When(kTitle, [] { TypeInto(IDC_SETUP_COLUMNS, "5"); });
    ri::When(kTitle, [] { ClickTab(1); });
    ri::When("The Quirell Nesbrik", [&] {
        ++messages;
        shown = ri::VisibleTexts();
        ri::Key("Return");
    });
    ri::When(kTitle, [&] {
        pageAfter = Dialog()->tabs.GetCurSel();
        // At this point the Margins window must not exist yet, since the refusal came before the
        // page was turned.
        marginsMade = Dialog()->margins.m_hWnd != nullptr;
        focus = FocusId();
        ri::Type("4");
        ClickTab(1);
    });
    ri::When(kTitle, [&] {
        // The same flag now serves the opposite check: it becomes true if the second click, after
        // the good 4, did not create the page. Only a false at the end means both halves went
        // well.
        marginsMade = marginsMade || Dialog()->margins.m_hWnd == nullptr;
        ri::Click("OK");
    });
    ASSERT_TRUE(New(6));
    EXPECT_EQ(messages, 1);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Please enter a number between 1 and 4."), shown.end());
    EXPECT_EQ(pageAfter, 0) << "still on Appearance";
    EXPECT_FALSE(marginsMade);
    EXPECT_EQ(focus, IDC_SETUP_COLUMNS);
    EXPECT_EQ(Columns(Document()->m_layout, 1).size(), 4u);
}

TEST_F(DocumentSetupByHand, FivePagesDrawTwoInTheMiniatureAndLayOutFive)
{
    int miniaturePages = 0;
    WORD format = 0;
    ri::When(kTitle, [&] {
        TypeInto(IDC_SETUP_PAGES, "5");
        ri::Key("Tab");
    });
    ri::When(kTitle, [&] {
        // The miniature stops at two pages although the field says 5; the document's own layout is
        // checked for all five after OK.
        miniaturePages = Dialog()->preview.ownLayout.GetPageCount();
        format = Dialog()->preview.pageFormat;
        ri::Click("OK");
    });
    ASSERT_TRUE(New(4));
    EXPECT_EQ(miniaturePages, 2);
    EXPECT_EQ(format, 5) << "two portrait pages side by side";
    EXPECT_EQ(Document()->m_layout.GetPageCount(), 5);
}

TEST_F(DocumentSetupByHand, AccessKeysAndTabReachThePageFields)
{
    int afterAltP = 0, afterTab = 0, afterAltC = 0, afterAltT = 0;
    std::string typed;
    // Every key has its own step, and its effect is read at the start of the next one, once the
    // dialog has handled it.
    ri::When(kTitle, [] { ri::Key("Alt+P"); });
    ri::When(kTitle, [&] {
        afterAltP = FocusId();
        ri::Type("3");  // over the whole number, selected as by Tab
    });
    ri::When(kTitle, [&] {
        typed = Item(IDC_SETUP_PAGES);
        ri::Key("Tab");
    });
    ri::When(kTitle, [&] {
        afterTab = FocusId();
        ri::Key("Alt+C");
    });
    ri::When(kTitle, [&] {
        afterAltC = FocusId();
        ri::Key("Ctrl+Tab");
    });
    // Alt+T belongs to a field on the Margins page, so where the focus lands also proves that
    // Ctrl+Tab changed the page.
    ri::When(kTitle, [] { ri::Key("Alt+T"); });
    ri::When(kTitle, [&] {
        afterAltT = FocusId();
        ri::Key("Escape");
    });
    EXPECT_FALSE(New(0));
    EXPECT_EQ(afterAltP, IDC_SETUP_PAGES);
    EXPECT_EQ(typed, "3");
    EXPECT_EQ(afterTab, IDC_SETUP_COLUMNS) << "past the spin, on to the next field";
    EXPECT_EQ(afterAltC, IDC_SETUP_COLUMNS);
    EXPECT_EQ(afterAltT, IDC_MARGIN_TOP) << "Ctrl+Tab turned to the Margins page";
}

TEST_F(DocumentSetupByHand, ANewslettersHeaderOnPageTwoAndA4PaperReachTheLayoutAndThePrinter)
{
    bool startEnabledBefore = true, startEnabledAfter = false;
    ri::When(kTitle, [&] {
        // The list for the first header page follows the Header box, so it is read once before the
        // click and once, in the next step, after it.
        startEnabledBefore = Enabled(IDC_SETUP_HEADER_START);
        ri::Click("Header");
    });
    ri::When(kTitle, [&] {
        startEnabledAfter = Enabled(IDC_SETUP_HEADER_START);
        ::SetFocus(::GetDlgItem(PageOf(IDC_SETUP_HEADER_START), IDC_SETUP_HEADER_START));
        ri::Key("Down");  // "Page 2"
    });
    ri::When(kTitle, [] {
        ::SetFocus(::GetDlgItem(PageOf(IDC_SETUP_PAPER), IDC_SETUP_PAPER));
        ri::Key("Down Down");  // A4
    });
    ri::When(kTitle, [] { ri::Click("OK"); });
    ASSERT_TRUE(New(0));
    EXPECT_FALSE(startEnabledBefore) << "no header asked for yet";
    EXPECT_TRUE(startEnabledAfter);
    CBLayoutManager& layout = Document()->m_layout;
    // A4 is 210 x 297 mm, which at 1440 twips to 25.4 mm rounds to 11906 x 16838.
    EXPECT_EQ(layout.m_pageWidth, 11906);
    EXPECT_EQ(layout.m_pageHeight, 16838);
    EXPECT_TRUE(layout.m_headersOn);
    EXPECT_EQ(layout.m_headerFirstPage, 2);
    EXPECT_EQ(AfxGetPrinterDeviceMode().dmPaperSize, DMPAPER_A4) << "the one printer setting follows the paper";
    EXPECT_EQ(AfxGetPrinterDeviceMode().dmOrientation, DMORIENT_PORTRAIT);
}

TEST_F(DocumentSetupByHand, InCentimetresTheMarginsReadCmAndKeepTheirTwips)
{
    // Set before New, so the dialog opens with its fields already in centimetres.
    UnitsPreference() = 1;
    std::string top, unit;
    ri::When(kTitle, [] { ClickTab(1); });
    ri::When(kTitle, [&] {
        top = Item(IDC_MARGIN_TOP);
        unit = Item(IDC_MARGIN_UNITS);
        TypeInto(IDC_MARGIN_LEFT, "5.08");
        ri::Key("Return");
    });
    ASSERT_TRUE(New(6));
    EXPECT_EQ(top, "2.54") << "an inch of Custom's margin";
    EXPECT_EQ(unit, "cm");
    // 5.08 / 2.54 x 1440 = 2880. One twip of slack is left for rounding a typed decimal, while the
    // untouched top margin below must match exactly.
    EXPECT_NEAR(Columns(Document()->m_layout, 1).at(0).left, 2880, 1) << "two inches";
    EXPECT_EQ(Columns(Document()->m_layout, 1).at(0).top, 1440) << "the top margin left as shown keeps its twips";
}

TEST_F(DocumentSetupByHand, TheSpinsArrowsStepColumnsAndMarginsAndTheMiniatureFollows)
{
    // A click on the upper arrow of the spin `id` on the shown page.
    const auto clickUp = [](int id) {
        HWND dialog = ::GetActiveWindow();
        HWND spin = ::GetDlgItem(PageOf(id), id);
        RECT r{};
        ::GetClientRect(spin, &r);
        // The arrows stand one above the other, so a quarter of the height down is the middle of
        // the upper one. A client rectangle starts at 0, 0, so half of `right` is the centre.
        POINT up{r.right / 2, r.bottom / 4};
        ::MapWindowPoints(spin, dialog, &up, 1);
        ri::ClickAt(up.x, up.y);
    };
    size_t miniatureColumns = 0;
    std::string columns, top;
    LONG miniatureTop = 0;
    ri::When(kTitle, [&] { clickUp(IDC_SETUP_COLUMNS_SPIN); });
    ri::When(kTitle, [&] {
        columns = Item(IDC_SETUP_COLUMNS);
        miniatureColumns = Columns(Dialog()->preview.ownLayout, 1).size();
        ClickTab(1);
    });
    ri::When(kTitle, [&] { clickUp(IDC_MARGIN_TOP_SPIN); });
    ri::When(kTitle, [&] {
        top = Item(IDC_MARGIN_TOP);
        miniatureTop = Columns(Dialog()->preview.ownLayout, 1).at(0).top;
        ri::Key("Return");
    });
    ASSERT_TRUE(New(6));
    EXPECT_EQ(columns, "2");
    EXPECT_EQ(miniatureColumns, 2u);
    EXPECT_EQ(top, "1.05") << "one step of 0.05 in.";
    // 1.05 in x 1440 = 1512 twips, so the arrow's step reached the miniature without the field
    // being left by hand.
    EXPECT_EQ(miniatureTop, 1512);
    EXPECT_EQ(Columns(Document()->m_layout, 1).size(), 2u);
}

TEST_F(DocumentSetupByHand, CancelLaysOutNothing)
{
    ri::When(kTitle, [] {
        TypeInto(IDC_SETUP_PAGES, "0");  // not read: Cancel takes nothing
        ri::Click("Cancel");
    });
    // No step waits for a message box, because Cancel must close the dialog without reading the 0
    // in the field.
    EXPECT_FALSE(New(0));
}

}  // namespace
}  // namespace app_testing
