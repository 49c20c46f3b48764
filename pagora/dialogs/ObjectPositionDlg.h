#pragma once
// CBObjectPositionDlg (template 206, "Object Position"): one object's
// distances from the page's four edges and its size, in the user's units,
// each with a spin, and a miniature of the page that follows every change.
//
// Contract:
// - The caller describes the object and its page (CBObjectPlacement); the
//   dialog keeps Top + Height + Bottom = page height and Left + Width +
//   Right = page width, each term rounded to 3 decimals in inches and 2 in
//   centimetres (halves away from zero).
// - Size bounds: 490 twips up to the kind's size limit, kept within 32767
//   twips of the miniature's origin; a line without width (height) has 0 .. 0
//   and its field is disabled. Position bounds: a text box stays wholly on
//   the page; anything else must still reach the printable area. Both are
//   recomputed on every change.
// - Leaving a field (unless for Cancel) or stepping its spin checks all six
//   values and moves the linked ones; a refused value is put back. Return
//   (OK) in a field takes its value the same way first.
// - OK ends with IDOK only when the rectangle changed; a value the user left
//   as it was keeps its exact twips (GetRectTwips).
// - The miniature is the caller's control on 1022 (CBPositionPreviewControl).

#include "pagora/dialogs/BDialog.h"
#include "pagora/dialogs/DoubleEdit.h"

constexpr UINT IDD_OBJECT_POSITION = 206, IDB_OBJECT_POSITION = 550;
constexpr int IDC_POSITION_PREVIEW = 1022;

// The object and its page, in twips of the page.
struct CBObjectPlacement {
    CRect rect;
    LONG pageWidth = 0, pageHeight = 0;
    CSize sizeLimit;  // the largest size of the object's kind
    CRect printable;  // the printable area of the page
    bool textBox = false;
    bool line = false;
};

// The page miniature the dialog shows on its control 1022.
class CBPositionPreviewControl : public CWnd {
public:
    // Where the page lies in the miniature's own coordinates (twips).
    virtual CPoint PageOffset() const { return CPoint(0, 0); }
    // The edited object's copy moves to `rect` (twips of the page).
    virtual void ShowRect(const CRect& rect) = 0;
};

// The templates of the object property dialogs (again: the same each time).
void RegisterObjectPositionDialog();

class CBObjectPositionDlg : public CBPropertyDialog {
public:
    enum Value { top, left, right, bottom, width, height, valueCount };
    struct Bounds {
        double min = 0, max = 0;
    };

    CBObjectPositionDlg(const CBObjectPlacement& placement, CBPositionPreviewControl* preview = nullptr,
                        CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    // The rectangle the six values give, in twips of the page.
    CRect GetRectTwips() const;

    double values[valueCount] = {};
    Bounds bounds[valueCount];
    double pageWidth = 0, pageHeight = 0, maxCoord = 0;
    int decimals = 3;
    CBObjectPlacement placement;
    CPoint previewOffset;
    BOOL exchange = TRUE;
    CBDoubleEdit edits[valueCount];
    CBDoubleSpin spins[valueCount];
    CBPositionPreviewControl* preview = nullptr;

    void ComputeSizeBounds(bool horizontal);
    void ComputePositionBounds();

protected:
    void OnTopKillFocus() { React(top); }
    void OnLeftKillFocus() { React(left); }
    void OnRightKillFocus() { React(right); }
    void OnBottomKillFocus() { React(bottom); }
    void OnWidthKillFocus() { React(width); }
    void OnHeightKillFocus() { React(height); }
    LRESULT OnVScroll(WPARAM, LPARAM spin);
    DECLARE_MESSAGE_MAP()

private:
    double Round(double v) const;
    bool React(Value changed, bool fromSpin = false);  // false: a value was refused
    void ShowValue(Value which);
    void ApplySizeBounds(Value which);
    void ApplyPositionBounds();
    double m_opened[valueCount] = {};
};
