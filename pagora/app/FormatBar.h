#pragma once
// CBFormatBar: the text format bar under the menu (template 103, bar id
// 103): the paragraph-style list, the font list, the size list, Bold,
// Italic, Underline, the four justifications and three line spacings, and
// the Change Style Set and Tabs buttons.
//
// It is alive only while the view's own text tool edits a story: at every
// idle update (UpdateControls) it reads the text's attributes through the
// view once (CPubView::ReadTextAttributes) and shows them; otherwise every
// control is disabled and every toggle off. Its buttons send their commands
// to the frame, which routes them to the view (or the document); the face
// and the size go through CPubView::SetFaceName and SetTextSize, a chosen
// style is posted to the view as its command 32992 + n.
//
// The size field (our combo box's edit is the combo's own window) takes
// only backspace, "." and digits (anything else beeps); it keeps its text
// when it gets the focus for Escape; Enter and Escape post WM_RETURNTOVIEW
// to the bar, which gives the view the focus; losing the focus applies the
// size typed (4 to 400 points; anything else below 4 or above 400 in its
// whole part gives message 3000 and keeps the focus in the field). All size
// lists share one closed-up flag, so the arrows in a closed list open it
// rather than stepping through the sizes, and a size chosen from the open
// list applies when the list closes.

#include "pagora/dialogs/PictureControls.h"
#include "platform/mfc/ControlBar.h"

#include <string>

class CPubView;
class CFrameWnd;

constexpr UINT WM_RETURNTOVIEW = WM_USER + 101;  // 0x465: wParam 0, lParam 1 accept, 2 cancel

// The font list: a face that is not in the list (a document from another
// machine) shows by name with no item selected.
class CBFontCombo : public CWnd {
public:
    // The first item after `start` that begins with the name, selected; none:
    // the name kept and shown, no item selected. The index chosen, or -1.
    int SelectFace(int start, const char* name);
    std::string faceShown;
};

// The size field's own rules (the keys it takes, the text kept for Escape).
class CBSizeEdit {
public:
    // Gaining the focus: the text kept when its whole part is 4 .. 400.
    void OnSetFocus(const std::string& text);
    // What a typed character does: taken as typed, or handled here (Enter
    // and Escape post WM_RETURNTOVIEW to the bar, anything else beeps).
    bool TakesCharacter(UINT character) const;
    std::string savedText;
};

// The size list: the size field's keys and focus, and its reflected
// close-up and selection-change notifications.
class CBSizeCombo : public CWnd {
public:
    static bool& ClosedUp();  // one flag for every size list
    void OnCloseUp();
    void OnSelChange();
    CBSizeEdit edit;
    CWnd* bar = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CBFormatBar : public CDialogBar {
public:
    static constexpr UINT ID_CHANGE_STYLE_SET = 32827, IDC_STYLE_LIST = 1031, IDC_FONT_LIST = 1092,
                          IDC_SIZE_LIST = 1038, ID_BOLD = 32925, ID_ITALIC = 32926, ID_UNDERLINE = 32927,
                          ID_JUSTIFY_LEFT = 32929, ID_SPACING_SINGLE = 32933, ID_TABS = 32800;
    // Template 103 at the frame's top: the pictures loaded, the fonts listed
    // ("Times New Roman" shown), no style selected, "12" in the size field.
    BOOL Create(CFrameWnd* parent);
    // The frame's active view when it is a layout view.
    CPubView* GetPubView() const;
    // The idle update: every control as the text being edited gives it.
    void UpdateControls();
    // Reading the size field: a text other than a single blank whose whole
    // part is outside 4 .. 400 shows message 3000, rewrites the field from
    // the selection and fails.
    BOOL ExchangeSize();

    CBBitmapButton changeStyleSetButton;
    CWnd styleList;
    CBFontCombo fontList;
    CBSizeCombo sizeList;
    CBToggleButton toggles[10];  // bold, italic, underline, left, centre, right, full, single, 1.5, double
    CBBitmapButton tabsButton;
    std::string sizeText;
    CFrameWnd* frame = nullptr;
    int lastSize = 0;  // twentieths of a point; 0 unknown
    std::string lastFace;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool EditingText(CPubView*& view) const;
    static std::string SizeText(int size);
    void RewriteSizeField(int size);
    void ApplySize();
    void ChooseFace();
    void ChooseStyle();
    static void SetState(CBToggleButton& button, int state);
};

// The bar's template, its buttons' pictures and its controls' prompts.
void RegisterFormatBar();
void RegisterFormatBarPictures();
