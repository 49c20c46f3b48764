#pragma once
// The two ruler bars of the main frame. CBHRulerBar (template 272, along the
// top) holds the corner, a page ruler over the first shown page and one over
// the second page in the two-page display modes; CBVRulerBar (template 273,
// along the left) holds one ruler down the height of the (left) page.
//
// The view places them again whenever it prepares a screen context
// (PlaceRulers): each ruler lies over its page on the screen, measures the
// page in inches or centimetres by the units preference and paints only the
// part of the page the view shows. The active page's ruler has a white face,
// the other a grey one. The bars shade the rest with a grey gradient under a
// strip of the active-caption colour; rows (columns) beyond the 30th band of
// the gradient keep the last band's grey. The corner where the bars meet
// shows a picture of two crossing guides; a press there makes the guide tool
// current and drags both guides of the page under the release.

#include "pagora/dialogs/FormatRecords.h"
#include "pagora/dialogs/PictureControls.h"
#include "pagora/text/Tab.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/Controls.h"

class CBDrawDC;
class CFrameWnd;
class CPubView;

constexpr UINT IDB_RULER_CORNER = 530, IDC_RULER_CORNER = 1159, IDC_FIRST_PAGE_RULER = 1110,
               IDC_SECOND_PAGE_RULER = 1111, IDC_TEXT_RULER = 1112, IDC_VERT_RULER = 1113;

// What every ruler remembers of its placing.
class CBBaseRulerMark {
public:
    CRect lastMark;  // the XOR mark drawn last, in ruler coordinates
    CWnd* owner = nullptr;
    CPubView* view = nullptr;
    BOOL positioned = FALSE;
    CRect windowRect;  // in the owner's client coordinates
    CRect clipRect;    // the part to paint, in the ruler's own coordinates
    BOOL visible = TRUE;
    BOOL active = TRUE;
    double rangeStart = 0.0, rangeEnd = 0.0;  // user units
    int side = 0;                             // 0 first (left) page, 1 second page
};

// A page ruler; horizontal unless made vertical.
class CBPageRuler : public CStatic, public CBBaseRulerMark {
public:
    explicit CBPageRuler(bool vertical = false) : vertical(vertical) {}

    // Stores the placing (rectangles in the owner's client coordinates) and
    // moves and repaints the window; clears the mark.
    void SetPosition(CWnd* ownerBar, const CRect& window, const CRect& clip, CPubView* followed, int pageSide = 0);
    // Face, ticks, labels, the guide's band and the frame onto a context
    // whose (0, 0) is the ruler's corner.
    virtual void Paint(HDC dc, const CRect& client);
    // The thin line across the ruler at the cursor while the cursor is over
    // the view, drawn with XOR over the last one (which it removes).
    void FollowMouse();

    const bool vertical;
    bool metric = false;
    bool marksGuides = true;

protected:
    // The view's client rectangle in this ruler's coordinates.
    CRect ViewInRuler() const;
    void DrawGuideMark(HDC dc, const CRect& client);
    // What a ruler draws over its scale, before its frame.
    virtual void PaintMarks(HDC, const CRect&) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The ruler over the text box being edited (and in the Tabs dialog): its
// scale with the tab stops and the paragraph's indents.
class CBTextRuler : public CBPageRuler {
public:
    CBTextRuler() { marksGuides = false; }
    // Takes copies of the stops and the interval; TRUE when the stops differ
    // from the ones held (their number, or any alignment, leader or position).
    BOOL SetTabStops(int32_t interval, const CBTabList& stops);
    // TRUE when the left, first-line or right indent differs.
    BOOL SetIndents(const CBParaFormat& format);

    CBTabList tabs;
    int32_t defaultInterval = 720;
    CBParaFormat paraFormat = kDefaultParaFormat;
    BOOL showTabs = TRUE;
    BOOL showIndents = TRUE;

protected:
    void PaintMarks(HDC dc, const CRect& client) override;
};

class CBVertRuler : public CBPageRuler {
public:
    CBVertRuler() : CBPageRuler(true) {}
};

// The horizontal bar's and the vertical bar's shading of a client area of
// the given size, for the part `area` (client coordinates). `offset` is where
// the view begins along the bar (the horizontal bar leaves the corner).
void PaintRulerBarBackground(HDC dc, const CRect& area, const CSize& barSize, int offset, bool vertical);

class CBHRulerBar : public CDialogBar {
public:
    BOOL Create(CFrameWnd* parent);
    using CDialogBar::Create;

    // The layout pass for the view (its screen context when given).
    void SetView(CPubView* view, CBDrawDC* dc);
    void UpdateUnits();
    void SetActiveSide(int side);
    void SetOriginOffset(int pixels) { originOffset = pixels; }
    // The text ruler over the box being edited, or none.
    void ShowTextRuler() { Layout(true); }
    void HideTextRuler() { Layout(false); }
    // At every idle update: the prompt of the ruler under the cursor in the
    // status bar, the mouse line (the second page's ruler only in the
    // two-page modes), and the text ruler follows the stops and indents
    // of the text being edited.
    void UpdateIdle();
    // The view's guide tool made current and its drag of both guides run
    // from a press at `screen`, to where the button is released.
    void StartGuideDrag(CPoint screen);

    CBPicture corner;  // holds the corner's picture, which the bar paints
    CBPageRuler firstRuler;
    CBPageRuler secondRuler;
    CBTextRuler textRuler;
    BOOL textRulerShown = FALSE;
    CPubView* view = nullptr;
    int displayMode = 0;
    int originOffset = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Place(CBPageRuler& ruler, const CRect& page, double rangeEnd, int pageSide);
    // The corner over the vertical bar, the bar's height and the origin offset wide.
    void PlaceCorner();
    CSize cornerSize;
    void Layout(bool withText, CBDrawDC* dc = nullptr);
};

class CBVRulerBar : public CDialogBar {
public:
    BOOL Create(CFrameWnd* parent);
    using CDialogBar::Create;

    void SetView(CPubView* view, CBDrawDC* dc);
    void UpdateUnits();
    // At every idle update: the ruler's prompt and the mouse line.
    void UpdateIdle();

    CBVertRuler ruler;
    CPubView* view = nullptr;
    int displayMode = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CRect lastPage;
    CRect lastClient;
    bool placedOnce = false;
};

// The device rectangle of the text box the view's text tool edits; FALSE when none.
BOOL GetTextCaretRect(CPubView* view, CRect& out, LONG& widthTwips, CBDrawDC* dc);

// Places the main frame's rulers for its view (the view's screen context).
void PlaceRulers(CPubView* view, CBDrawDC* dc);

// Templates 272 and 273.
void RegisterRulerBars();
