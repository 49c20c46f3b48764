#pragma once
// The print-preview window: the view's pages drawn one at a time on a sheet
// of the printer's paper at true size on the screen (one inch of paper is one
// inch of screen), with buttons "Print...", "Next Page", "Prev Page" and
// "Close" and scroll bars where the sheet is larger than the window; Next
// Page and Prev Page are greyed at the last and the first page.
//
// Contract:
// - Each page is drawn through the view as a printed page is: the preview DC
//   counts as printing, the view's OnPrepareDC (with the job's m_bPreview
//   set) prepares it and OnPrint draws it; the DC's viewport origin is the
//   sheet's corner, and the printer's physical offset plays no part.
// - The window owns the job (CPrintInfo) and the printer DC behind it; it
//   deletes itself when destroyed. "Print..." closes it and runs the view's
//   print command.

#include "platform/mfc/View.h"

#include <memory>

class CPrintPreviewWnd : public CWnd {
public:
    static CPrintPreviewWnd* Show(CView* view, std::unique_ptr<CPrintInfo> info);
    // The preview window that is open, or none.
    static CPrintPreviewWnd* Current();

    UINT GetCurrentPage() const { return m_info->m_nCurPage; }
    void GoToPage(UINT page);
    // The sheet's rectangle in the window's client area, pixels.
    CRect GetSheetRect() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The bar's keys, as the class library's preview bar takes them: Escape
    // closes, the buttons' access keys (with or without Alt) and Tab work.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void PostNcDestroy() override;

private:
    CPrintPreviewWnd(CView* view, std::unique_ptr<CPrintInfo> info);
    void Paint();
    void Layout();
    void UpdateButtons();
    void Scroll(int bar, int code);

    CView* m_view;
    std::unique_ptr<CPrintInfo> m_info;
    CSize m_sheet;  // the paper in screen pixels
    CPoint m_scroll;
};
