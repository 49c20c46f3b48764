#pragma once
// CBPageTurnerBar: the strip along the bottom of the main frame (template
// 213) that stands where a status bar would. From left to right: the
// frame's message text, one or two page-number fields with their arrows that
// turn the view's pages, the view-mode list and the style set's name.
//
// Its layout follows the view's display mode: one page group in the one-page
// modes, the spread's two numbers between two outer arrows in mode 1, two
// whole groups in mode 2; the page group is centred under the view. It holds
// no document data: everything it shows is read from the active view.

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/Controls.h"
#include "pagora/dialogs/PictureControls.h"

#include <string>

class CFrameWnd;
class CPubView;

// The bar's controls.
constexpr UINT IDC_TURNER_FIRST_BACK = 1079, IDC_TURNER_FIRST_NUMBER = 1081, IDC_TURNER_FIRST_FORWARD = 1082,
               IDC_TURNER_SECOND_BACK = 1083, IDC_TURNER_SECOND_NUMBER = 1084, IDC_TURNER_SECOND_FORWARD = 1085,
               IDC_TURNER_VIEW_MODE = 1030, IDC_TURNER_STYLE_SET = 1088, IDC_TURNER_MESSAGE = 1080;

// The main window's active view when it is a CPubView; else none.
CPubView* GetActivePubView();

class CBPageTurnerBar : public CDialogBar {
public:
    // The bar on template 213 at the frame's bottom, its controls attached
    // and the arrows' pictures loaded. FALSE when the window is not made.
    BOOL Create(CFrameWnd* parent);
    using CDialogBar::Create;

    // The message field's text (pane 0); none empties it.
    BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);
    // The view's first and second page numbers, " " for a 0.
    void UpdatePageNumbers(CPubView* view);
    // Lays the bar out for the active view's mode and its window.
    void RecalcLayout();
    // The style set's name of the active view's document, when it changed.
    void UpdateStyleSetName();

    CStatic styleSetName;
    CWnd viewModeList;  // a drop-down list
    CStatic messageField;
    CStatic secondNumber;
    CStatic firstNumber;
    CBBitmapButton secondForward{1};
    CBBitmapButton secondBack{1};
    CBBitmapButton firstForward{1};
    CBBitmapButton firstBack{1};
    std::string lastStyleSetName = "Toon Town";

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonUp(UINT flags, CPoint point);

private:
    void Turn(UINT id);
    void OnViewModeChosen();
    int laidOutWidth = 0;

    DECLARE_MESSAGE_MAP()
};

// Template 213, the bar's prompts and the arrows' pictures.
void RegisterPageTurnerBar();
