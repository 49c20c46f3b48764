// The layout view's page commands: Go to Page and the page turners, Add,
// Delete, Copy and Paste Page, Snap To Guides, Hyphenation and Print's
// question about overflowing text.

#include "pagora/app/PageActions.h"
#include "pagora/app/PageDialogs.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/MessageBox.h"

// Moves the view between pages and adds, copies, pastes and deletes pages. The view keeps a left
// and a right page number and an active side, from which CurrentPageNumber gets the one page that
// the commands start from. Add Page and Paste Page both go through InsertTemplatePageAt, which
// needs a page template in the document. Add Page and Delete Page finish by clearing the undo list
// and recording one action, so a single undo step stands for the whole command.
int CPubView::CurrentPageNumber() const
{
    // A right page number of 0 does not count: with left 4, right 0 and side 1 active the answer
    // is 4.
    return TwoPageMode() && activeSide == 1 && rightPageNumber ? rightPageNumber : leftPageNumber;
}

void CPubView::EndEditing()
{
    // Selected objects are deselected, and text editing ends through the change of tool; with
    // another tool current nothing happens.
    if (currentTool == &selectionTool)
        selectionTool.Clear();
    else if (currentTool == &textTool)
        SetMouseTool(&selectionTool);
}

void CPubView::OnGoToPageCommand()
{
    CBLayoutManager* layout = GetLayout();
    if (!layout) return;
    RegisterPageDialogs();
    const int current = CurrentPageNumber();
    CBGoToPageDlg dialog(current, layout->GetPageCount(), this);
    if (dialog.DoModal() != IDOK) return;
    const int n = dialog.m_page;
    if (n != current) {
        // A page already on screen only needs its side made active, so the selection or the text
        // editing is left alone.
        if (n == leftPageNumber)
            SetActiveSide(0);
        else if (TwoPageMode() && n == rightPageNumber)
            SetActiveSide(1);
        else {
            // Must come before the page turns, while the page that holds the selection or the
            // edited text is still shown.
            EndEditing();
            GoToPage(n, activeSide);
        }
    }
    if (CBPubDoc* doc = GetDocument()) doc->ClearUndoList();
}

void CPubView::OnPageTurnCommand(UINT id)
{
    // Each button turns its own side whichever side is active: with 4 and 5 shown, right forward
    // asks for page 6 on side 1.
    switch (id) {
        case ID_PAGE_LEFT_BACK: GoToPage(leftPageNumber - 1, 0); break;
        case ID_PAGE_LEFT_FORWARD: GoToPage(leftPageNumber + 1, 0); break;
        case ID_PAGE_RIGHT_BACK: GoToPage(rightPageNumber - 1, 1); break;
        case ID_PAGE_RIGHT_FORWARD: GoToPage(rightPageNumber + 1, 1); break;
        default: break;
    }
}

BOOL CPubView::InsertTemplatePageAt(int n)
{
    // FALSE means that no page was added. The modified flag is left to the callers, so that
    // OnAddPage can set it once for all its pages.
    CBPubDoc* doc = GetDocument();
    if (!doc) return FALSE;
    doc->ClearUndoList();
    if (!doc->InsertTemplatePage(n)) return FALSE;
    if (displayMode == 2) {
        ShowPages(CurrentPageNumber(), n);
        SetActiveSide(1);
    } else
        GoToPage(n, 0);
    Invalidate(TRUE);
    return TRUE;
}

void CPubView::OnAddPage()
{
    CBPubDoc* doc = GetDocument();
    CBLayoutManager* layout = GetLayout();
    if (!doc || !layout || layout->GetPageCount() >= 100) return;
    RegisterPageDialogs();
    const int current = CurrentPageNumber();
    CBAddPageDlg dialog(current, 1, nullptr, doc);
    if (dialog.DoModal() != IDOK) return;
    const int templatePage = dialog.m_templatePage;
    const int first = current + 1;
    // The template has to be ready before the loop, since InsertTemplatePageAt makes its pages
    // from it. Copy Page fills it through the same CopyPageAsTemplate.
    const BOOL made = dialog.m_singleTextBox ? doc->MakeBlankPageTemplate(1) : doc->CopyPageAsTemplate(templatePage);
    if (!made || !doc->GetPageTemplate()) return;
    auto action =
        std::make_unique<CBAddPageAction>(templatePage, first, current + dialog.m_count, *doc->GetPageTemplate());
    // Each new page goes in after the current one and becomes current.
    int added = 0;
    for (int i = 0; i < dialog.m_count; ++i) {
        if (!InsertTemplatePageAt(CurrentPageNumber() + 1)) break;
        ++added;
    }
    if (!added) return;
    // The action was built with the planned range and is cut to what was added: from page 3 with a
    // count of 5, a stop after two pages changes the last page from 8 to 4 + 2 - 1 = 5.
    action->m_lastPage = first + added - 1;
    doc->SetModifiedFlag(TRUE);
    GoToPage(first, activeSide);
    doc->ClearUndoList();
    // release() gives the action up to the document; until here the unique_ptr frees it if no page
    // could be added.
    doc->AddUndoRecord(action.release());
}


void CPubView::OnCopyPage()
{
    if (CBPubDoc* doc = GetDocument()) doc->CopyPageAsTemplate(CurrentPageNumber());
}

void CPubView::OnPastePage()
{
    CBPubDoc* doc = GetDocument();
    if (!doc || !doc->GetPageTemplate()) return;
    if (InsertTemplatePageAt(CurrentPageNumber() + 1)) doc->SetModifiedFlag(TRUE);
}

void CPubView::OnSnapToGuides()
{
    snapToGuides = !snapToGuides;
}

void CPubView::OnUpdateSnapToGuides(CCmdUI* ui)
{
    ui->SetCheck(snapToGuides);
}

void CPubView::OnHyphenation()
{
    CBPubDoc* doc = GetDocument();
    if (!doc) return;
    doc->SetHyphenation(!doc->GetHyphenation());
    Invalidate(TRUE);
}

void CPubView::OnUpdateHyphenation(CCmdUI* ui)
{
    CBPubDoc* doc = GetDocument();
    ui->SetCheck(doc && doc->GetHyphenation());
}

void CPubView::OnDeletePage()
{
    CBPubDoc* doc = GetDocument();
    CBLayoutManager* layout = GetLayout();
    // With a single page the command ends here, before the dialog.
    if (!doc || !layout || layout->GetPageCount() < 2) return;
    RegisterPageDialogs();
    const int current = CurrentPageNumber();
    CBDeletePageDlg dialog(current, 1, 1, layout->GetPageCount(), this);
    if (dialog.DoModal() != IDOK) return;
    // Both questions come before the first change, so Cancel at either leaves the pages as they
    // were.
    if (AfxMessageBox(PageCommandText(IDS_DELETE_STORIES).c_str(), MB_OKCANCEL) != IDOK) return;
    if (currentTool == &selectionTool) selectionTool.Clear();
    auto action = std::make_unique<CBDeletePageAction>();
    int first = 0, last = 0;
    dialog.GetRange(first, last);
    action->m_firstPage = first;
    action->m_lastPage = last;
    auto show = [&](int number) {
        // An ID of 0 means that no page has this number, and then no page is activated.
        if (const DWORD id = layout->GetPageIdByNumber(number)) ActivatePageById(id);
        GoToPage(number, 0);
    };
    if (dialog.m_which == 0) {
        action->AddPage(layout->RemovePage(layout->GetPageIdByNumber(current)));
        // The following page has taken over the number: after deleting 3 of 5 the new page 3 is
        // shown, after deleting 5 of 5 only 4 remain and page 4 is shown.
        show(layout->GetPageCount() < current ? current - 1 : current);
    } else {
        // The pages behind move down after each removal, so the number first is removed again and
        // again: for 3 to 5, page 3 goes three times. Using n would skip pages.
        for (int n = first; n <= last; ++n) action->AddPage(layout->RemovePage(layout->GetPageIdByNumber(first)));
        // If the current page was deleted, the page now numbered first is shown, or the one before
        // it: with 4 to 5 of 5 gone, 4 > 3, so page 3. A current page before the range needs no
        // move.
        if (current >= first && current <= last)
            show(first > layout->GetPageCount() ? first - 1 : first);
        else if (current > last)
            show(first);
    }
    doc->SetModifiedFlag(TRUE);
    doc->UpdateAllViews(static_cast<CView*>(nullptr), hintRepaintAll, nullptr);
    if (TwoPageMode() && layout->GetPageCount() == 1) SendMessage(WM_COMMAND, ID_VIEW_SINGLE_PAGE);
    doc->ClearUndoList();
    doc->AddUndoRecord(action.release());
}


void CPubView::OnPrintCommand()
{
    CBLayoutManager* layout = GetLayout();
    // Without overflowing text, or without a layout, printing starts with no question.
    if (layout && layout->HasOverflowText()) {
        RegisterPageDialogs();
        if (AfxMessageBox(PageCommandText(IDS_PRINT_OVERFLOW).c_str(), MB_OKCANCEL) != IDOK) return;
    }
    OnFilePrint();
}
