#pragma once
// CPubView: the layout view. It shows one page, or two side by side, of the
// document at a zoom, keeps its own scroll bars, and passes every mouse, key,
// focus, scroll and timer message to the current mouse tool.
//
// Geometry (ViewGeometry.cpp). Units: page positions are twips; the view's
// logical coordinates are twips too, from the top-left corner of the scroll
// range (`extent`); device units are window pixels. Eight display modes:
//   1 two pages touching, 2 two pages apart, 3 one page fitted, 4 page width,
//   5-8 one page at 100, 150, 200, 400 %.
// Zoom and placement are recomputed at the next screen OnPrepareDC after a
// mode change, a resize or scrolling (`layoutDirty`); every recalculation
// puts the scroll position back to 0. Page corners stay at or below 32500
// (32000 for the right page of mode 2) and the background region is built in
// coordinates divided down to 16-bit range, as the page placement has always
// been computed. Scroll bars appear only in modes 4 to 8.
//
// Our window contexts are made afresh for every paint (the window class asks
// for its own context, whose mapping Windows keeps between paints): the view
// keeps the zoom it computed and OnPrepareDC gives every screen context that
// mapping and the scroll position as its window origin, which is what the
// kept context holds after a paint.
//
// Drawing and printing (ViewDrawing.cpp): background outside the pages, each
// page's shadow, content (CBPubDoc::DrawPage with flags 8, +1 printable area,
// +2+4 guides; 7 when printing), the tool's overlay, the outline (the active
// page's with its cyan inner line), the overflow markers, and the OLE item's
// placeholder. In the two-page modes each page's drawing stops at the other
// page's edge. A printed page is the page at true size with page coordinate
// (0, 0) on the paper's corner.

#include "pagora/app/MouseTool.h"
#include "pagora/app/PageFrame.h"
#include "pagora/app/SelectionTool.h"
#include "pagora/app/DrawingTools.h"
#include "pagora/app/GuideTool.h"
#include "pagora/app/ChainTools.h"
#include "pagora/app/TextTool.h"
#include "pagora/app/ViewCommandMap.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/LayoutObject.h"
#include "platform/mfc/View.h"

#include <string>
#include <vector>

class CBPage;
class CBPubDoc;
class CBDrawDC;
class CBLayoutManager;
class CBLayoutObject;
class CBFlowLink;
class CPubCntrItem;
class CCmdUI;

// What the format bar shows of the text being edited (CPubView::ReadTextAttributes).
struct CBTextAttributes {
    bool bold = false, italic = false, underline = false;
    int alignment = -1;
    int lineSpacing = -1;
    int size = 0;
    int style = -1;
    std::string face;
};

// An overflow marker: the last box of a story whose text does not fit
// (`box`, device units of the view's window) and the 11-pixel square just
// below its bottom-right corner, flush with its right edge, that marks it:
// black, magenta inside, a small white cross from its centre. The view
// rebuilds its markers at each drawing; a press inside a square is a press on
// that box's marker.
struct CBTabMarker {
    CBTabMarker() = default;
    CBTabMarker(LONG left, LONG top, LONG right, LONG bottom, CPubView* owner)
        : box(left, top, right, bottom),
          view(owner)
    {}
    // The square from the box, kept in `marker`.
    CRect GetRect();
    CRect Square() const { return CRect(box.right - 11, box.bottom, box.right, box.bottom + 11); }
    // In pixels, whatever the context's mapping (kept and given back).
    void Draw(CDC* dc) const;

    CRect box;
    CRect marker;
    DWORD boxId = 0;
    CPubView* view = nullptr;
    DWORD reserved = 0;
};

// The view's page-display and clipboard commands.
constexpr UINT ID_VIEW_GUIDES = 32793, ID_VIEW_PRINTABLE_AREA = 33013;
constexpr UINT ID_EDIT_COPY = 57634, ID_EDIT_CUT = 57635, ID_EDIT_PASTE = 57637;

class CPubView : public CView, public CBPageView {
    DECLARE_DYNCREATE(CPubView)
public:
    static constexpr UINT ID_IMPORT_IMAGE = 32859;  // the Insert menu's Import Image
    // Objects > Add Graphic: square, column, row and any shape.
    static constexpr UINT ID_ADD_SQUARE_GRAPHIC = 32842, ID_ADD_COLUMN_GRAPHIC = 32843, ID_ADD_ROW_GRAPHIC = 32844,
                          ID_ADD_ANY_GRAPHIC = 32897;
    // The commands of the view's table (ViewCommandMap.cpp) that no other part names.
    static constexpr UINT ID_VIEW_TWO_ADJACENT = 32864, ID_VIEW_TWO_SEPARATE = 32862, ID_VIEW_PAGE_WIDTH = 32785,
                          ID_VIEW_100 = 32786, ID_VIEW_150 = 32787, ID_VIEW_200 = 32863, ID_VIEW_400 = 32985,
                          ID_TOOL_TEXT_BOX = 32808, ID_TOOL_LINE = 32810, ID_TOOL_BOX = 32811, ID_TOOL_POINTER = 32814,
                          ID_TOOL_CONNECT = 32915, ID_TOOL_DISCONNECT = 32916, ID_MODIFY = 32865,
                          ID_EDIT_DUPLICATE = 32780, ID_TINT_FIRST = 32901, ID_TINT_LAST = 32910, ID_FLIP_FIRST = 32849,
                          ID_FLIP_LAST = 32851, ID_ALIGN = 32911, ID_COLOR_FRAME = 32922, ID_COLOR_BEHIND = 32923,
                          ID_COLOR_OBJECT = 32924, ID_SCALE = 32940, ID_FRAME = 32912, ID_TEXT_AROUND_GRAPHIC = 32813,
                          ID_OBJECT_POSITION = 32815, ID_SPELL_FIRST = 33010, ID_SPELL_LAST = 33012,
                          ID_THESAURUS = 32982, ID_SPECIAL_EFFECTS_TEXT = 32937, ID_CREATE_GUIDES = 32989,
                          ID_TABS = 32800, ID_QUOTARIUM = 32893, ID_FIND_STORY = 33014, ID_FIND_DOCUMENT = 33015,
                          ID_FIND_SELECTION = 33016, ID_WORD_COUNT = 32836;
    CPubView();
    ~CPubView() override;

    CBPubDoc* GetDocument() const;
    CBLayoutManager* GetLayout() const;

    // ---- window and life cycle ----
    // Registers the window as a drop target; -1 when that fails. Data
    // dragged over the view is answered by OnDragEnter and OnDragOver
    // (ViewDropTarget.cpp), a drop by OnDrop (ViewDrop.cpp).
    int OnCreate(LPCREATESTRUCT cs);
    // The view's window class, registered once for the run: vertical and
    // horizontal redraw, double clicks, own context (0x2B); the arrow
    // cursor, no background brush, no icon.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    // A visible child window filling `rect` of the parent.
    BOOL Create(CWnd* parent, const RECT& rect, UINT id)
    {
        return Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, parent, id);
    }
    BOOL DestroyWindow() override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The commands of the view's table (ViewCommandMap.cpp).
    BOOL OnCmdMsg(UINT id, int code, void* extra, BOOL probeOnly = FALSE) override;
    // The line and box style ranges make their tool current before the routing.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The table's rule for the command now; FALSE for a command it lacks.
    BOOL IsCommandEnabled(UINT id);

    // ---- page display ----
    void SetDisplayMode(int mode);
    int GetDisplayMode() const { return displayMode; }
    void ShowPages(int leftNumber, int rightNumber);
    void GoToPage(int number, int side);
    // The number of the page the view works on: the right one when it is
    // the active side of a spread.
    int CurrentPageNumber() const;
    // Leaves the selection or the text editing before the view turns away.
    void EndEditing();
    // The document's page template as page n, shown (ViewPageCommands.cpp).
    BOOL InsertTemplatePageAt(int n);
    static constexpr UINT ID_PAGE_LEFT_FORWARD = 1079, ID_PAGE_LEFT_BACK = 1082, ID_PAGE_RIGHT_FORWARD = 1083,
                          ID_PAGE_RIGHT_BACK = 1085, ID_PAGE_GO_TO = 32892, ID_PAGE_ADD = 32817, ID_PAGE_COPY = 32818,
                          ID_PAGE_PASTE = 32819, ID_PAGE_DELETE = 32821, ID_VIEW_SNAP_TO_GUIDES = 32791,
                          ID_HYPHENATION = 32991, ID_VIEW_SINGLE_PAGE = 32784;
    void SetShowGuides(BOOL on);
    void SetShowPrintableArea(BOOL on);
    BOOL GetShowGuides() const { return showGuides; }
    BOOL GetShowPrintableArea() const { return showPrintableArea; }
    BOOL GetSnapToGuides() const { return snapToGuides; }

    // ---- zoom, placement and scrolling ----
    void RecalcLayout();
    void ApplyZoom(int mode, CBDrawDC* dc);
    double FitZoom(int contentWidth, int contentHeight, int clientWidth, int clientHeight, CBDrawDC* dc);
    void ComputeExtent(int mode, CBDrawDC* dc);
    void PlacePages(int mode, CBDrawDC* dc);
    BOOL NeedsHorzScrollBar(CBDrawDC* dc);
    BOOL NeedsVertScrollBar(CBDrawDC* dc);
    void UpdateScrollBars(CBDrawDC* dc);
    CPoint GetScrollPosition() const;
    void OnHScroll(UINT code, UINT pos);
    void OnVScroll(UINT code, UINT pos);
    BOOL ScrollAndRedraw(int bar, UINT code, UINT pos, int lineStep);  // one axis; true when it moved
    BOOL ScrollToShowRect(CRect& rect);
    BOOL ScrollRectIntoView(CRect& deviceRect) override;
    BOOL ShowPageArea(CBLayoutRect& area, BOOL switchPage);
    CRect GetVisibleRect() override;
    CSize GetLineStep() const override { return CSize(lineStepX, lineStepY); }
    double GetZoom() const { return zoom; }
    const CRect& GetExtent() const { return extent; }

    // ---- pages and points ----
    int PageAtPoint(int x, int y) const;
    int PointToPage(CPoint& point);
    void DeviceToPage(CPoint& out, DWORD pageId, CPoint point);
    void PagePointToDevice(CPoint& out, DWORD pageId, CPoint point);
    CBLayoutObject* ObjectAtPoint(int pageNumber, int x, int y);
    BOOL GetPageOriginByNumber(int number, CPoint& out) const;
    // The page's corner in view coordinates (CBPageView); FALSE when it is not shown.
    BOOL GetPageOrigin(DWORD pageId, POINT& origin) override;
    void GetPageScreenRect(CRect& out, DWORD pageId);
    BOOL SetActiveSide(int side);
    BOOL SetActivePageAtPoint(CPoint point);
    void ActivatePageById(DWORD pageId);
    BOOL GetLeftPageDeviceRect(CRect& out, CBDrawDC* dc);
    BOOL GetRightPageDeviceRect(CRect& out, CBDrawDC* dc);
    void LogicalRectToDevice(CRect& out, LONG left, LONG top, LONG right, LONG bottom, CBDrawDC* dc);
    void LogicalPointToDevice(CPoint& out, LONG x, LONG y, CBDrawDC* dc);
    void DeviceRectToLogical(CRect& out, LONG left, LONG top, LONG right, LONG bottom, CBDrawDC* dc);
    void DevicePointToLogical(CPoint& out, LONG x, LONG y, CBDrawDC* dc);
    void DeviceRectToPage(CRect& out, DWORD pageId, const CRect& deviceRect);
    BOOL InvalidatePageRect(DWORD pageId, LONG left, LONG top, LONG right, LONG bottom);
    BOOL InvalidateLayoutRect(const CBLayoutRect& rect);
    void InvalidateLeftPage();
    void InvalidateRightPage();
    void GetObjectUpdateRect(CRect& out, CBLayoutObject* object);
    void SelectObjectById(DWORD objectId);
    void GetViewCenterOnPage(CPoint& out);
    BOOL IsObjectOnShownPage(DWORD objectId);
    void SetTextEditing(BOOL on);

    int GetLeftPageNumber() const { return leftPageNumber; }
    int GetRightPageNumber() const { return rightPageNumber; }
    DWORD GetLeftPageId() const { return leftPageId; }
    DWORD GetRightPageId() const { return rightPageId; }
    int GetActiveSide() const { return activeSide; }
    const CBPageFrame& GetLeftFrame() const { return leftFrame; }
    const CBPageFrame& GetRightFrame() const { return rightFrame; }

    // ---- guides ----
    void SetHorizontalGuide(int y, DWORD pageId);
    void SetVerticalGuide(int x, DWORD pageId);
    void SetPageGuideFlags(DWORD flags, DWORD pageId);
    int GetHorizontalGuideY(DWORD pageId);
    int GetVerticalGuideX(DWORD pageId);
    BOOL GetHorizontalGuideRect(CRect& out, DWORD pageId);
    BOOL GetVerticalGuideRect(CRect& out, DWORD pageId);
    BOOL GetMarginEdgeRect(int edge, CRect& out, DWORD pageId);
    int HitTestGuides(int x, int y, DWORD pageId);

    // ---- drawing and printing ----
    void OnDraw(CDC* dc) override;
    virtual void DrawOverflowMarkers();
    BOOL BuildOverflowMarkers(std::vector<CBTabMarker>& markers);
    DWORD OverflowMarkerAtPoint(int x, int y) const;
    // The page drawing flags the screen passes now (8, 9, 14 or 15).
    UINT ScreenDrawFlags() const;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC*, CPrintInfo*) override {}
    void OnEndPrinting(CDC*, CPrintInfo*) override {}
    BOOL IsSelected(const CObject* object) const;
    int GetPrintPage() const { return printPage; }

    // ---- tools and flow links ----
    CBMouseTool* SetMouseTool(CBMouseTool* tool);
    CBMouseTool* GetMouseTool() const { return currentTool; }
    BOOL BuildFlowLinks(DWORD storyId, std::vector<CBFlowLink>& markers);
    // The creating and chaining tools (the tool commands, until the command map).
    void UseLineTool(int styleIndex = 0);
    void UseBoxTool(DWORD objectKind, int styleIndex = 0);
    void UseLinkTool();
    void UseUnlinkTool();

    CBSelection selectionTool;
    CBLineTool lineTool;
    CBBoxTool boxTool;
    CBGuideTool guideTool;
    CBLinkTool linkTool;
    CBUnlinkTool unlinkTool;
    CBTextTool textTool;
    DWORD objectToSelect = 0;
    std::vector<CBTabMarker> overflowMarkers;
    // The graphic clipboard formats the view reads, registered by name in
    // this order: Kvd3 square, column, row; Kvd5 square, column, row.
    UINT graphicFormats[6] = {};
    COleDropTarget dropTarget;

    // ---- the text being edited, as the format bar asks and sets it
    // (ViewTextDialogs.cpp): whether the view's own text tool edits a story;
    // bold, italic, underline (the attribute not 0: mixed counts as on), the
    // face ("Nesbrik Symbols" for symbols, empty when mixed), the size in
    // twentieths of a point (0 or less when mixed), the justification, the
    // line spacing (0 single, 1 one and a half, 2 double), the style (0-9 for
    // the predefined ones). Off, 0 or -1 while no text is edited.
    bool EditingText() const { return currentTool == &textTool && textTool.GetStory(); }
    BOOL IsBold();
    BOOL IsItalic();
    BOOL IsUnderline();
    std::string GetFaceName();
    int GetTextSize();
    int GetAlignment();
    int GetLineSpacing();
    int GetStyleIndex();
    // All of them in one reading of the selection; FALSE while no text is edited.
    BOOL ReadTextAttributes(CBTextAttributes& out);
    // The face or the size (twentieths of a point) of the selection, one
    // undo step each; then the view takes the keyboard focus.
    void SetFaceName(const char* name);
    void SetTextSize(int size);

    // ---- data dragged over the view (ViewDropTarget.cpp) ----
    // Enter: accepted when the data offers text, a bitmap, a metafile
    // picture, a DIB or a Kvd3 graphic (never a Kvd5 one alone), the first
    // of these in that order kept in dragFormat; the object descriptor's
    // size and grab offset taken in pixels. Over: none unless accepted;
    // with Ctrl and Shift none, with Ctrl copy, else move; the corner's view
    // position and the effect kept when the position changed. Leave: none.
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    void OnDragLeave() override;
    // The descriptor's extent and grab point (HIMETRIC); FALSE, both zero,
    // when the data has none.
    BOOL GetObjectDescriptorInfo(COleDataObject* data, CSize& size, CSize* offset);
    // Drop: the picture the data offers (Kvd3 square, row or column
    // graphic, metafile picture, DIB: the first offered) centred on the drop
    // position of the current page: a graphic at its shape's size, a
    // metafile picture with its shorter side 2160 twips, a DIB at 10 twips
    // a pixel; selected, the main window brought forward, no undo step.
    // FALSE, nothing placed, for anything else or data that does not read.
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) override;
    // A device point in page coordinates of the current page (in a spread
    // with the right page current, from the right page's corner).
    CPoint DropPosition(CPoint devicePoint);
    BOOL dragAccepted = FALSE;
    CLIPFORMAT dragFormat = 0;
    CPoint dragPoint{-1, -1};
    CSize dragSize{0, 0};
    CSize dragOffset{0, 0};
    DROPEFFECT dropEffect = DROPEFFECT_NONE;

private:
    friend const std::vector<CBViewCommand>& ViewCommandTable();
    void UpdateCommand(const CBViewCommand& row, CCmdUI& ui);
    // The table's words: a tool is current; the selection tool is current;
    // it is, and some selected object allows all of `flags`.
    bool AnyTool() const;
    bool SelectionToolCurrent() const;
    bool SelectingWith(DWORD flags) const;
    int PageCount() const;
    void OnModify();
    void OnUpdateModify(CCmdUI* ui);
    void OnSelectAll();
    // The pointer: the selection tool, the object last selected selected again.
    void ReturnToSelectionTool();
    BOOL OriginOf(DWORD pageId, POINT& out) const;
    // The corner of the left page's frame when `left`, else of the right
    // page's when the mode shows two and `right`.
    BOOL FrameCorner(bool left, bool right, POINT& out) const;
    CBPage* ShownPage(DWORD pageId, CPoint* origin = nullptr) const;
    CBPage* ActivePage() const;
    // The guide across the page (`across`) or down it: its device position,
    // its band of one pixel, and its move to a device position.
    int GuideAt(DWORD pageId, bool across);
    BOOL GuideBand(CRect& out, DWORD pageId, bool across);
    void MoveGuide(int at, DWORD pageId, bool across);
    // Queues a repaint of the page's shown guides, the whole page across.
    void InvalidateGuides(DWORD pageId);
    void OnSize();
    void PassToTool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, bool& handled);
    // Ctrl+Page Up / Ctrl+Page Down (without Shift, not while text is edited):
    // the page before or after the active one; FALSE when the key is not one.
    BOOL TurnPageByKey(bool forward);
    int OnViewKeyDown(UINT key, UINT repeat, UINT flags);
    void AfterHint();
    void DrawPageSide(CBDrawDC& dc, const CBPageFrame& frame, int number, DWORD pageId, bool twoPages, bool left);
    void DrawOleItem(CDC* dc);
    CBDrawDC* NewWindowDC();
    bool TwoPageMode() const { return displayMode == 1 || displayMode == 2; }
    void OnDisplayModeCommand(UINT id);
    void OnUpdateDisplayMode(CCmdUI* ui);
    void OnUpdateGuides(CCmdUI* ui);
    void OnUpdatePrintableArea(CCmdUI* ui);
    void OnToolCommand(UINT id);
    // The text tool's commands while it edits (ViewTextCommands.cpp), and
    // the order and turn commands on the selected object, each with its undo.
    void OnTextCommand(UINT id);
    // Font, Paragraph, Tabs, Insert Symbol, Quotarium and Find/Replace while
    // text is edited, Word Count always, each through its dialog's entry
    // point (TextDialogs.h), the result handed to the text tool.
    void OnTextDialogCommand(UINT id);
    // Cut, Copy and Paste while the text tool edits.
    void OnTextClipboardCommand(UINT id);
    void OnUpdateTextClipboardCommand(CCmdUI* ui);
    // Cut, Copy and Paste of the selected objects (the selection tool's);
    // a paste lands on the current page.
    void OnObjectClipboardCommand(UINT id);
    bool ObjectClipboardCommandEnabled(UINT id);
    void OnUpdateTextCommand(CCmdUI* ui);
    void OnOrderCommand(UINT id);
    // Every selected object that may turn, as one undo step.
    void OnRotateCommand(UINT id);
    // Add Graphic (the four commands) and Import Image (ViewPictureCommands.cpp):
    // from the selection tool, the graphic chosen in the browser or the
    // picture chosen in the picture dialog centred on the view's centre on
    // the current page, selected alone, the one undo step of the list.
    static DWORD GraphicKindOfCommand(UINT id);
    void OnAddGraphic(UINT id);
    void OnImportImage();

public:
    // The handler of the scanner's registered message "QTWAIN_IMAGEXFER"
    // (ScannedImage.cpp): wParam the memory of a packed DIB, which the view
    // takes and frees; a null handle does nothing. The picture lands at the
    // view's centre on the current page, selected, the one undo step; one
    // that cannot be imported or placed shows "Error loading scanned image".
    LRESULT OnTwainTransfer(WPARAM memoryHandle, LPARAM unused);

private:
    // Delete (the menu and the Delete key), Duplicate, Tint, the flips and the order
    // commands' enabling (ViewObjectCommands.cpp): the selection tool's
    // objects, text while the text tool edits.
    void OnEditDelete();
    void OnEditDuplicate();
    void OnUpdateOrderCommand(CCmdUI* ui);
    // Tint 100 % ... 10 % (the common tint ticked) and the three flips.
    void OnTintCommand(UINT id);
    void OnUpdateTintCommand(CCmdUI* ui);
    void OnFlipCommand(UINT id);
    // The colour commands through the Color Palette (ViewColorCommands.cpp):
    // the selected objects' colour, colour behind (Clear offered: none) and
    // frame colour, the text's colour while the text tool edits; the update
    // handlers keep the tools palette's swatches.
    bool Selecting() const;
    void OnColorObject();
    void OnColorBehind();
    void OnColorFrame();
    void OnUpdateColorObject(CCmdUI* ui);
    void OnUpdateColorBehind(CCmdUI* ui);
    void OnUpdateColorFrame(CCmdUI* ui);
    // Scale and Object Position on the one selected object, Frame and Text
    // Around Graphic on every selected object that allows it, each through
    // its dialog and one undo step.
    void OnScale();
    void OnFrame();
    void OnTextAroundGraphic();
    void OnObjectPosition();
    // Align: the Align dialog's choice for two or more objects.
    void OnAlign();
    // The page commands (ViewPageCommands.cpp).
    void OnGoToPageCommand();
    void OnPageTurnCommand(UINT id);
    void OnAddPage();
    void OnCopyPage();
    void OnDeletePage();
    // Print, asking first when some text does not fit its boxes.
    void OnPrintCommand();
    void OnPastePage();
    void OnSnapToGuides();
    void OnUpdateSnapToGuides(CCmdUI* ui);
    void OnHyphenation();
    void OnUpdateHyphenation(CCmdUI* ui);
    void ToggleGuides() { SetShowGuides(!showGuides); }
    void TogglePrintableArea() { SetShowPrintableArea(!showPrintableArea); }

    CPubCntrItem* selectedItem = nullptr;
    CBMouseTool* currentTool = nullptr;
    CBPageFrame leftFrame;
    CBPageFrame rightFrame;
    CBViewBackground background;
    int activeSide = 0;
    int leftPageNumber = 1;
    DWORD leftPageId = 0;
    int rightPageNumber = 0;
    DWORD rightPageId = 0;
    int printPage = 0;
    int lineStepX = 360;
    int lineStepY = 480;
    BOOL layoutDirty = FALSE;
    int displayMode = 0;
    CRect extent;
    BOOL showPrintableArea = FALSE;
    BOOL showGuides = TRUE;
    BOOL snapToGuides = TRUE;
    BOOL textEditing = FALSE;
    double zoom = 1.0;

    DECLARE_MESSAGE_MAP()
};
