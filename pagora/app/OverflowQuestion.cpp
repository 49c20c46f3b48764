// The overflow marker's question, the new page it adds and the link into it.

#include "pagora/app/OverflowQuestion.h"

#include "pagora/app/OverflowDlg.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/text/LayoutManager.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/MessageBox.h"

namespace {
// Asks whether an overflowing story should get a new page, runs the Add Page command and links the
// overflowing box to the new page's text box. The command hands back no page id, so the view's
// current page is compared before and after it. That page is the right one when the right side is
// active and has a page, else the left one.
DWORD CurrentPageId(CPubView* view)
{
    return view->GetActiveSide() == 1 && view->GetRightPageId() ? view->GetRightPageId() : view->GetLeftPageId();
}
}  // namespace

BOOL AskOverflowQuestion(CWnd* owner)
{
    RegisterOverflowDialog();
    CBOverflowDlg dialog(owner);
    return dialog.DoModal() == IDOK && dialog.m_choice == 1;
}

void ShowUnlinkableOverflowMessage(CPubView*)
{
    AfxMessageBox("Mastheads, Headers, and Footers cannot be connected to another text box.  To have your text fit "
                  "in this box, you can resize the text, or delete some text.",
                  MB_OK | MB_ICONINFORMATION);
}

BOOL RunAddPageCommand(CPubView* view)
{
    if (!view || !view->OnCmdMsg(ID_PAGE_ADD, CN_COMMAND, nullptr, TRUE)) return FALSE;
    // SendMessage returns once the command is done, so the caller can compare pages at once. TRUE
    // means the command was sent, not that a page was added.
    view->SendMessage(WM_COMMAND, ID_PAGE_ADD);
    return TRUE;
}

BOOL OverflowIntoNewPage(CPubView* view, DWORD boxId)
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    CBObject* box = layout ? layout->FindObjectById(boxId) : nullptr;
    if (!box || !AskOverflowQuestion(view)) return FALSE;
    const DWORD before = CurrentPageId(view);
    RunAddPageCommand(view);
    const DWORD after = CurrentPageId(view);
    // The view did not turn to another page, as when the Add Page dialog is cancelled.
    if (after == before) return FALSE;
    const DWORD next = layout->GetPageTextSlabId(after);
    CBObject* nextBox = next ? layout->FindObjectById(next) : nullptr;
    // From here on a FALSE leaves the added page in place, unlinked.
    if (!nextBox || !layout->LinkTextSlabs(box, nextBox)) return FALSE;
    if (CBPubDoc* doc = view->GetDocument()) {
        doc->SetModifiedFlag(TRUE);
        doc->UpdateAllViews(static_cast<CBPageView*>(nullptr), hintRepaintAll, nullptr);
    }
    view->selectionTool.Select(next);
    return TRUE;
}
