// The tab control through the class library: a dialog's CTabCtrl bound with
// DDX_Control, its tabs inserted by text, and the change a person makes heard
// through the dialog's ON_NOTIFY entries, whose answer can keep the tab.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"

#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs a dialog holding a tab control and checks both directions: a change of tab reaching the
// dialog's message map, and CTabCtrl calls reaching the control. TabsDialog binds the control
// during OnInitDialog, fills it, and records what its two handlers hear. A script callback works
// on the dialog while DoModal runs and closes it with OK, and the recorded list is compared after
// that. A second part creates a modeless page on the same kind of dialog.
enum { IDD_TABS = 710, IDC_TABS = 1040 };

class TabsDialog : public CDialog {
public:
    TabsDialog() : CDialog(IDD_TABS) {}
    CTabCtrl tabs;
    bool refuse = false;
    std::vector<std::string> heard;

    BOOL OnInitDialog() override
    {
        // The base call runs DoDataExchange, which binds tabs to its control; before it, the
        // insertions would have no window to go to.
        CDialog::OnInitDialog();
        tabs.InsertItem(0, "Appearance");
        // The -1 means no image, and 144 is a value that is read back from the item later.
        tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, 1, "Margins", -1, 144);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_TABS, tabs); }
    // Runs before the selection moves, so GetCurSel still gives the old tab. A nonzero result
    // makes the control keep that tab.
    void OnChanging(NMHDR*, LRESULT* result)
    {
        heard.push_back("changing " + std::to_string(tabs.GetCurSel()));
        *result = refuse ? 1 : 0;
    }
    // Runs once the selection has moved, so GetCurSel gives the new tab.
    void OnChange(NMHDR*, LRESULT* result)
    {
        heard.push_back("change " + std::to_string(tabs.GetCurSel()));
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TabsDialog, CDialog)
ON_NOTIFY(TCN_SELCHANGING, IDC_TABS, OnChanging)
ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, OnChange)
END_MESSAGE_MAP()

class TabCtrlTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        RegisterDialog(IDD_TABS,
                       DialogTemplate{.caption = "Document Setup",
                                      .x = 0,
                                      .y = 0,
                                      .cx = 200,
                                      .cy = 140,
                                      .controls = {Control("", IDC_TABS, WC_TABCONTROL, WS_TABSTOP, 4, 4, 192, 110),
                                                   DefPushButton("OK", IDOK, 150, 120, 44, 14)}});
    }
    void TearDown() override
    {
        wintest::ResetWindowing();
        OffscreenTest::TearDown();
    }
};

TEST_F(TabCtrlTest, TheDialogHearsAPersonsChangeAndItsAnswerKeepsTheTab)
{
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refused" : "allowed");
        TabsDialog dialog;
        dialog.refuse = refuse;
        // Neither a tab index nor the -1 for no selection, so a callback that did not run cannot
        // look like a result.
        int after = -2;
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#710"}).Do([&](const ModalQuestion& q) {
            EXPECT_EQ(dialog.tabs.GetItemCount(), 2);
            EXPECT_EQ(dialog.tabs.GetCurSel(), 0);
            // SetCurFocus sends the changing and change notifications, which SetCurSel does not.
            dialog.tabs.SetCurFocus(1);  // as a person's click does
            after = dialog.tabs.GetCurSel();
            SendMessage(static_cast<HWND>(q.window), WM_COMMAND, IDOK, 0);
            return ModalAnswer{};
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(after, refuse ? 0 : 1);
        // A refusal stops after the first notification, so "change 1" is missing from that list.
        const std::vector<std::string> expected =
            refuse ? std::vector<std::string>{"changing 0"} : std::vector<std::string>{"changing 0", "change 1"};
        EXPECT_EQ(dialog.heard, expected);
    }
}

TEST_F(TabCtrlTest, ItsCallsReachTheControl)
{
    TabsDialog dialog;
    DialogScript script;
    script.Expect({.kind = "dialog", .name = "#710"}).Do([&](const ModalQuestion& q) {
        CTabCtrl& tabs = dialog.tabs;
        // The return value is the tab selected before, here 0.
        EXPECT_EQ(tabs.SetCurSel(1), 0);
        EXPECT_TRUE(dialog.heard.empty()) << "SetCurSel tells nobody";
        TCITEM item;
        // The mask says which fields are asked for, and the stored value is the one wanted here.
        item.mask = TCIF_PARAM;
        EXPECT_TRUE(tabs.GetItem(1, &item));
        EXPECT_EQ(item.lParam, 144);
        CRect tab;
        EXPECT_TRUE(tabs.GetItemRect(1, &tab));
        TCHITTESTINFO hit;
        hit.pt = tab.CenterPoint();
        EXPECT_EQ(tabs.HitTest(&hit), 1);
        CRect area;
        tabs.GetClientRect(&area);
        const CRect whole = area;
        // FALSE turns the control's whole area into the part left for a page, which begins below
        // the tabs; TRUE goes the other way and so has to give the starting rectangle back.
        tabs.AdjustRect(FALSE, &area);
        EXPECT_GT(area.top, tab.bottom);
        tabs.AdjustRect(TRUE, &area);
        EXPECT_EQ(area, whole);
        // Tab 1 is selected at this point. Removing tab 0 shifts it down, and the selection
        // follows it to index 0.
        EXPECT_TRUE(tabs.DeleteItem(0));
        EXPECT_EQ(tabs.GetCurSel(), 0) << "Margins, moved down";
        EXPECT_TRUE(tabs.DeleteAllItems());
        EXPECT_EQ(tabs.GetItemCount(), 0);
        SendMessage(static_cast<HWND>(q.window), WM_COMMAND, IDOK, 0);
        return ModalAnswer{};
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace

namespace {

enum { IDD_TAB_PAGE = 711, IDC_PAGE_FIELD = 1041 };

// A page with one number field; its data exchange copies value into the control when the page is
// initialised, and inits counts those initialisations.
class PageDialog : public CDialog {
public:
    PageDialog() : CDialog(IDD_TAB_PAGE) {}
    int inits = 0;
    int value = 7;
    BOOL OnInitDialog() override
    {
        ++inits;
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_PAGE_FIELD, value); }
};

TEST_F(TabCtrlTest, APageIsMadeModelessOnItsParentBoundToItsObjectAndMadeAgainAfterItGoes)
{
    // WS_CHILD lets the page live inside the sheet, which the IsChild check below depends on.
    RegisterDialog(IDD_TAB_PAGE,
                   DialogTemplate{.caption = "",
                                  .cx = 120,
                                  .cy = 60,
                                  .style = WS_CHILD | DS_CONTROL,
                                  .controls = {EditText(IDC_PAGE_FIELD, 4, 4, 40, 12)}});
    TabsDialog sheet;
    PageDialog page;
    DialogScript script;
    script.Expect({.kind = "dialog"}).Do([&](const ModalQuestion&) {
        // The second round works only if DestroyWindow has detached the object from its first
        // window, leaving it free for another Create.
        for (int round = 0; round < 2; ++round) {
            EXPECT_TRUE(page.Create(IDD_TAB_PAGE, &sheet));
            EXPECT_TRUE(::IsChild(sheet.m_hWnd, page.m_hWnd));
            EXPECT_EQ(CWnd::FromHandlePermanent(page.m_hWnd), &page);
            char text[16] = {};
            ::GetDlgItemText(page.m_hWnd, IDC_PAGE_FIELD, text, sizeof text);
            EXPECT_STREQ(text, "7") << "its data went to the controls";
            EXPECT_FALSE(page.Create(IDD_TAB_PAGE, &sheet)) << "one window at a time";
            page.DestroyWindow();
            EXPECT_EQ(page.m_hWnd, nullptr);
        }
        return ModalAnswer{.result = IDOK};
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // One for each round: the refused second Create does not reach OnInitDialog.
    EXPECT_EQ(page.inits, 2);
}

}  // namespace
