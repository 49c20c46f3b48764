// The Add Page dialog's preview: the chosen page drawn schematically (its
// objects as rectangles, boxes and lines), the page typed into its field,
// and the single text box over the margins, below the header by the gap.

#include "pagora/app/PageActions.h"
#include "pagora/app/PageDialogs.h"
#include "pagora/app/tests/ViewFixture.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "platform/testing/DialogScript.h"

#include <functional>

namespace {

using app_testing::ViewTest;

// Opens the Add Page dialog through the view's own command and examines it from inside a scripted
// answer, because the dialog is modal and the command returns only after it closes. Positions are
// given in page coordinates and converted with the preview's own placement and scale, so the
// checks do not depend on the preview's size in pixels.
class AddPagePreviewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterPageActionStrings();
        RegisterDialogStrings();
    }
    // Runs Add Page with `look` called on the open dialog, then cancels it.
    void WithDialog(const std::function<void(HWND dialog, HWND preview)>& look)
    {
        DialogScript script;
        // The expectation must stand before the command is sent, as SendMessage comes back only
        // when the dialog is gone. Capturing by reference works for the same reason.
        script.Expect({.kind = "dialog", .name = "#237"}).Do([&](const ModalQuestion& q) {
            HWND dialog = static_cast<HWND>(q.window);
            look(dialog, GetDlgItem(dialog, IDC_ADD_PREVIEW));
            // A failed ASSERT inside `look` leaves only `look`, so the dialog is still cancelled
            // here.
            SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            return ModalAnswer{};
        });
        fView->SendMessage(WM_COMMAND, CPubView::ID_PAGE_ADD);
    }
    static CBAddPagePreview& Preview(HWND preview)
    {
        // Finds the window object already attached to the handle, so the handle must be that of a
        // live preview. The reference is good only while the dialog is open.
        return *dynamic_cast<CBAddPagePreview*>(CWnd::FromHandlePermanent(preview));
    }
    // The pixel of a page point in the preview.
    static COLORREF At(HWND preview, CPoint onPage)
    {
        ::UpdateWindow(preview);
        const CBAddPagePreview& p = Preview(preview);
        // The page's offset is added in page units before scaling. With an offset of 400 and a
        // scale of 1/32, page point 2800 falls on pixel 3200 / 32 = 100. Negative points reach the
        // area around the page.
        const int x = int((p.firstPlacement.left + onPage.x) * p.scale);
        const int y = int((p.firstPlacement.top + onPage.y) * p.scale);
        return wintest::WindowPixel(preview, x, y);
    }
    // The dark pixels along a horizontal run of page points.
    static int InkAlong(HWND preview, int y, int fromX, int toX)
    {
        int ink = 0;
        // Counts samples, not distinct pixels: one every 60 units, so 2500 to 9500 gives 117, and
        // neighbours may hit the same pixel. Callers therefore compare with 0 or a low threshold.
        for (int x = fromX; x <= toX; x += 60)
            if (At(preview, CPoint(x, y)) != RGB(255, 255, 255)) ++ink;
        return ink;
    }
};

TEST_F(AddPagePreviewTest, ThePreviewShowsThePageToCopyAndFollowsItsField)
{
    Show(800, 600, 3);
    // Page 2 holds a rectangle across the page's middle; pages 1 and 3 nothing.
    Layout().CreateSlab(CRect(2000, 6000, 10000, 9000), 2, kindRect);
    // The dialog proposes the page the view is on, which is why page 2 is expected below.
    fView->GoToPage(2, 0);
    WithDialog([&](HWND dialog, HWND preview) {
        ASSERT_NE(preview, nullptr);
        CBAddPagePreview& p = Preview(preview);
        EXPECT_EQ(p.ownLayout.GetPageCount(), 3);
        EXPECT_EQ(p.currentPage, 2);
        // Height 6000 is the rectangle's top edge, and the run stays 500 inside its corners at
        // 2000 and 10000.
        EXPECT_GT(InkAlong(preview, 6000, 2500, 9500), 10) << "the rectangle's top edge";
        EXPECT_EQ(InkAlong(preview, 7500, 2500, 9500), 0) << "inside it nothing";
        EXPECT_EQ(At(preview, CPoint(-300, -300)), ::GetSysColor(COLOR_BTNFACE)) << "around the page";

        // Changing an edit field's text notifies the dialog before the call returns, so the
        // preview can be checked at once.
        SetDlgItemText(dialog, IDC_ADD_TEMPLATE, "3");
        EXPECT_EQ(p.currentPage, 3);
        EXPECT_EQ(InkAlong(preview, 6000, 2500, 9500), 0) << "page 3 is empty";
        // Neither the empty field nor 9, in a document of three pages, may move the preview off
        // page 3.
        SetDlgItemText(dialog, IDC_ADD_TEMPLATE, "");
        SetDlgItemText(dialog, IDC_ADD_TEMPLATE, "9");
        EXPECT_EQ(p.currentPage, 3) << "a number outside the document leaves the picture";
    });
}

TEST_F(AddPagePreviewTest, TheSingleTextBoxCoversTheMarginsBelowTheHeaderAsTheAddedPageWillHaveIt)
{
    Show(800, 600, 3);
    Layout().m_headersOn = TRUE;
    // The bottom edge, 1080, is the base of the expected box: its top must be 1080 + 360 = 1440.
    Layout().m_headerRect = CRect(1080, 720, 11160, 1080);
    CRect shownBox;
    {
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#237"}).Do([&](const ModalQuestion& q) {
            HWND dialog = static_cast<HWND>(q.window);
            HWND preview = GetDlgItem(dialog, IDC_ADD_PREVIEW);
            CBAddPagePreview& p = Preview(preview);
            CRect margins;
            Layout().FindPageByNumberPtr(1)->GetMargins(margins);
            const int middle = (margins.left + margins.right) / 2;
            SendDlgItemMessage(dialog, IDC_ADD_SINGLE_BOX, BM_CLICK, 0, 0);
            EXPECT_EQ(p.mode, 1);
            // ASSERT cannot be used in a lambda that returns a value, so the null page is guarded
            // by hand below and the dialog still gets closed.
            EXPECT_NE(p.singlePage, nullptr);
            CBIdArray ids;
            if (p.singlePage) p.singlePage->GetChildIds(ids);
            // If no text object is found, shownBox stays empty and the comparison below fails.
            for (int i = 0; i < ids.GetSize(); ++i)
                if (auto* o = dynamic_cast<CBLayoutObject*>(p.singlePage->FindChild(ids[i]));
                    o && o->GetKind() == kindText)
                    shownBox = o->GetRect();
            EXPECT_EQ(shownBox, CRect(margins.left, 1080 + 360, margins.right, margins.bottom))
                << "over the margins, 360 twips below the header on a Letter page";
            // The box's outline and the header's are drawn, the page inside stays white.
            int ink = 0;
            // Starts and stops 300 short of the corners, so only the left edge itself is sampled.
            for (int y = shownBox.top + 300; y < shownBox.bottom - 300; y += 120)
                ink += At(preview, CPoint(shownBox.left, y)) != RGB(255, 255, 255);
            EXPECT_GT(ink, 10) << "the text box's left edge";
            EXPECT_EQ(At(preview, CPoint(middle, (shownBox.top + shownBox.bottom) / 2)), RGB(255, 255, 255));
            EXPECT_NE(At(preview, CPoint(middle, 1080)), RGB(255, 255, 255)) << "the header's bottom edge";
            // OK instead of Cancel, so that the page is really added and can be compared with the
            // preview.
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
            return ModalAnswer{};
        });
        fView->SendMessage(WM_COMMAND, CPubView::ID_PAGE_ADD);
    }
    ASSERT_EQ(Layout().GetPageCount(), 4);
    // The new page follows page 1, which makes it number 2 of now four.
    CBPage* added = Layout().FindPageByNumberPtr(2);
    auto* box = dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(Layout().GetPageTextSlabId(added->GetId())));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetRect(), shownBox) << "the page added is the page shown";
}

}  // namespace
