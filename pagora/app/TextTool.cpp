// The text tool's life: activation, beginning to edit a box (a story made
// for an empty one), switching boxes along the story, leaving for the select
// tool, the highlight drawn incrementally, the caret and the focus.

#include "pagora/app/TextTool.h"
#include "pagora/text/ImportTextDialog.h"

#include "pagora/app/PubApp.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/art/DrawDC.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Resources.h"

namespace {

// Keeps one text box at a time in edit mode for a view, together with its story, selection, caret
// and typing state. Activate makes the helper objects, BeginEditInSlab binds them to a box, and
// Deactivate undoes both, so Activate has to come first. The highlight is kept by inverting screen
// areas: the drawn range records what is inverted now, and UpdateHighlight works from the
// difference. Code that repaints or abandons the inverted area must therefore reset that record.
// This pointer names the tool whose drag timer was started last and is cleared when that tool
// stops or dies.
CBTextTool* gDragTarget = nullptr;
constexpr UINT ID_VIEW_PAGE_WIDTH_COMMAND = 32785;
// Status values that NewStream and the selection's Start hand back; they select which message the
// user gets.
constexpr int32_t kEngineTooSmall = -5, kEngineNotReached = -6;

bool IsHeaderOrFooter(const CBTextSlab* slab)
{
    return slab && (slab->GetKind() == kindTextHeader || slab->GetKind() == kindTextFooter);
}

scTextLocation EmptyLocation()
{
    return scTextLocation();
}

}  // namespace

void RegisterTextToolStrings()
{
    RegisterImportTextStrings();
    RegisterStrings(
        {{IDS_BOX_TOO_SMALL,
          "This box is too small for the size of the font used in it.\nTo edit the text in the box you "
          "will need to first resize it larger."},
         {IDS_STORY_NOT_HERE, "This text box is linked to a previous text box. Your story has not reached here yet."},
         {IDS_SELECTION_FAILED, "Error creating a selection. Unable to enter edit mode."},
         {IDS_STORY_INIT_FAILED, "Error Initializing your story. Unable to enter edit mode."},
         {IDS_HEADER_FONT_TOO_LARGE,
          "The font used in the header or footer you have selected to edit is too large for the size of "
          "the box.\nThe font size is being reduced so the text can be edited."},
         {IDS_TEXT_NOT_VIEWABLE,
          "All the text in this story cannot be viewed.\nConnect the text box or resize it to view all "
          "text."}});
}

CBTextTool* CBTextTool::DragTarget()
{
    return gDragTarget;
}

// Registering a clipboard format by name gives the same number to all programs that use the name,
// which is how RTF is shared with others.
CBTextTool::CBTextTool()
    : m_privateFormat(::RegisterClipboardFormat("CF_TAMLNBKTEXT")),
      m_rtfFormat(::RegisterClipboardFormat("Rich Text Format"))
{}

// A set view means the tool is still active, so the full Deactivate runs to release the box, story
// and helper objects.
CBTextTool::~CBTextTool()
{
    if (view) Deactivate();
    if (gDragTarget == this) gDragTarget = nullptr;
}

CBPubDoc* CBTextTool::Document() const
{
    return view ? view->GetDocument() : nullptr;
}

void CBTextTool::SendMessageBox(UINT id)
{
    AfxMessageBox(id, MB_OK);
}

// UpdateHighlight reads a drawn start without fStream as nothing drawn. This changes the record
// alone; whatever is inverted on the screen stays so until it is repainted.
void CBTextTool::ResetDrawn()
{
    m_drawnStart = EmptyLocation();
    m_drawnEnd = EmptyLocation();
}

BOOL CBTextTool::Activate(CPubView* v)
{
    view = v;
    if (CBPubDoc* doc = Document()) doc->ClearUndoList();
    m_zoomAtActivation = v ? v->GetDisplayMode() : 0;
    CBPubApp* app = GetPubApp();
    // Display modes 1 to 3 switch to page width when the zoomEdit preference is on. SendMessage
    // returns after the command was handled, so the zoom is settled before the caret is made.
    if (v && v->m_hWnd && m_zoomAtActivation >= 1 && m_zoomAtActivation <= 3 && app && app->zoomEdit)
        v->SendMessage(WM_COMMAND, ID_VIEW_PAGE_WIDTH_COMMAND, 0);
    // The helper objects are deleted before they are replaced, so activating twice without a
    // Deactivate between does not leak them.
    delete m_caret;
    m_caret = new CBCaret;
    m_caret->SetWindow(v ? v->m_hWnd : nullptr);
    delete m_selection;
    m_selection = new CBTextSelection;
    delete m_typing;
    m_typing = new CBTypingState;
    m_mouseState = 1;
    ResetDrawn();
    return TRUE;
}

// Takes the edit state down in dependency order. The layout is reached through view, so view is
// cleared last.
BOOL CBTextTool::Deactivate()
{
    StopDragTimer();
    if (CBPubDoc* doc = Document()) doc->ClearUndoList();
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    if (m_slab) {
        InvalidateSlab(m_slab, nullptr);
        m_slab->SetEditMode(FALSE);
        // While it is edited, header or footer text lives in the edited story; leaving the box is
        // the moment it is passed on through the layout.
        if (IsHeaderOrFooter(m_slab) && m_story && layout) {
            if (m_slab->GetKind() == kindTextHeader)
                layout->PropagateHeaderText(*m_story);
            else
                layout->PropagateFooterText(*m_story);
        }
        // The page's region is rebuilt after edit mode was turned off, so that it is built from
        // the box's new state.
        if (layout)
            if (CBPage* page = layout->FindPageById(m_slab->GetPageId())) page->BuildRegion();
        // BeginEditInSlab gave the story a pointer to m_selection. It has to be taken back before
        // the selection is deleted below, or the story would keep a dangling pointer.
        if (m_story) m_story->SetEditor(nullptr);
        ResetDrawn();
        if (m_selection) {
            UpdateHighlight();
            m_selection->End();
        }
        InvalidateSlab(m_slab, nullptr);
        m_slab = nullptr;
    }
    delete m_selection;
    m_selection = nullptr;
    delete m_typing;
    m_typing = nullptr;
    ResetDrawn();
    m_story = nullptr;
    delete m_caret;  // hides and destroys the system caret
    m_caret = nullptr;
    if (view) view->SetTextEditing(FALSE);
    view = nullptr;
    return TRUE;
}

// Works in two stages: first the box gets a story with a laid-out stream, then the selection is
// started at the point. The members already name the new box during both, so a failure calls
// restore to put the old box and story back. The old box loses edit mode after both stages have
// succeeded.
BOOL CBTextTool::BeginEditInSlab(CBTextSlab* slab, int x, int y, BOOL keepUndo)
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    if (!slab || !layout || !m_selection) return FALSE;
    CBTextSlab* oldSlab = m_slab;
    CBStory* oldStory = m_story;
    const DWORD oldPage = oldSlab ? oldSlab->GetPageId() : 0;
    auto restore = [&] {
        m_slab = oldSlab;
        m_story = oldStory;
    };
    m_slab = slab;
    m_story = slab->HasStory() ? layout->FindStory(slab->GetStoryId()) : nullptr;

    // Covers a box without a story, and a story that exists but has no stream yet.
    if (!m_story || !m_story->GetStream()) {
        if (!m_story) {
            m_story = layout->CreateStory();
            if (!m_story || !slab->SetStory(m_story->GetId())) {
                restore();
                return FALSE;
            }
        }
        // A stream is made from the story's first box, which may not be the one clicked. If that
        // box cannot be found as a text box, the clicked one is used.
        CBTextSlab* first = slab;
        if (const DWORD firstId = m_story->GetFirstFrame(); firstId && firstId != slab->GetId())
            if (auto* box = dynamic_cast<CBTextSlab*>(layout->FindObjectById(firstId))) first = box;
        const DWORD kind = slab->GetKind();
        // Style 7 is for headers and footers, 1 for mastheads and 6 for other boxes.
        const int style = kind == kindTextHeader || kind == kindTextFooter ? 7 : kind == kindTextMasthead ? 1 : 6;
        TypeSpec spec = layout->GetStyleSpec(style);
        int32_t status = 0;
        BOOL made = m_story->NewStream(*first, spec, &status);
        // Headers and footers get a second try with the style's size brought to 200, for boxes too
        // low for the normal size.
        if (!made && IsHeaderOrFooter(slab))
            made = m_story->NewStream(*first, CBStory::DeriveSizedSpec(spec, 200), &status);
        if (!made) {
            // The too-small message fits when the clicked box is itself the first; if an earlier
            // box was too small, the general message is shown.
            if (status == kEngineTooSmall && first == slab)
                SendMessageBox(IDS_BOX_TOO_SMALL);
            else if (status == kEngineNotReached)
                SendMessageBox(IDS_STORY_NOT_HERE);
            else
                SendMessageBox(IDS_STORY_INIT_FAILED);
            restore();
            return FALSE;
        }
        m_story->TextShown();
    }

    if (oldSlab && oldSlab != slab && IsHeaderOrFooter(oldSlab) && oldStory) {
        if (oldSlab->GetKind() == kindTextHeader)
            layout->PropagateHeaderText(*oldStory);
        else
            layout->PropagateFooterText(*oldStory);
    }

    // The device point in the column of the box.
    CPoint onPage;
    view->DeviceToPage(onPage, slab->GetPageId(), CPoint(x, y));
    // The edit scroll belongs to the box already being edited; a newly entered box is taken as
    // unscrolled.
    if (slab == oldSlab) onPage.y += slab->GetHiliteEditScroll();
    const CRect text = slab->GetTextRect();
    POINT column = slab->RotatePoint(onPage.x - text.left, onPage.y - text.top);
    if (column.x < 0) column.x = 0;

    // The old highlight is inverted away before Start moves the selection, while the drawn range
    // can still be redrawn against the old text.
    if (oldSlab) ClearHighlight();
    int32_t status = m_selection->Start(slab->GetFrameColumn(), scMuPoint{column.x, column.y});
    // Any failure in a header or footer is first treated as a font problem: the whole text is set
    // to size 200 and Start is tried once more. A second failure falls through to the messages
    // below.
    if (status != 0 && IsHeaderOrFooter(slab)) {
        SendMessageBox(IDS_HEADER_FONT_TOO_LARGE);
        m_story->SetEditor(nullptr);
        m_story->SetSize(200, nullptr, nullptr);
        status = m_selection->Start(slab->GetFrameColumn(), scMuPoint{column.x, column.y});
    }
    if (status != 0) {
        // Text that does not reach the story's first box can have no earlier box holding it back,
        // so there the box is called too small.
        const bool first = m_story->GetFirstFrame() == slab->GetId();
        if (status == kEngineNotReached)
            SendMessageBox(first ? IDS_BOX_TOO_SMALL : IDS_STORY_NOT_HERE);
        else
            SendMessageBox(IDS_SELECTION_FAILED);
        restore();
        UpdateHighlight();
        return FALSE;
    }

    // A click inside the box already edited skips all this: undo list, edit mode and page regions
    // stay as they are.
    if (slab != oldSlab) {
        if (CBPubDoc* doc = Document(); doc && !keepUndo) doc->ClearUndoList();
        if (oldSlab) {
            InvalidateSlab(oldSlab, nullptr);
            oldSlab->SetEditMode(FALSE);
        }
        // Linked boxes share one story, which must keep its editor when editing moves between
        // them.
        if (oldStory && oldStory != m_story) oldStory->SetEditor(nullptr);
        slab->SetEditMode(TRUE);
        view->SetTextEditing(slab->GetRotation() != 0 ? TRUE : FALSE);
        if (CBPage* page = layout->FindPageById(slab->GetPageId())) page->BuildRegion();
        if (oldPage && oldPage != slab->GetPageId())
            if (CBPage* page = layout->FindPageById(oldPage)) page->BuildRegion();
        InvalidateSlab(slab, nullptr);
        // UpdateWindow paints at once, so the box is on the screen before UpdateHighlight inverts
        // parts of it. Inverting first would be lost under the later paint.
        if (view->m_hWnd) view->UpdateWindow();
    }

    // The next typed character starts a new undo action, even when the click stayed in the same
    // box.
    m_typing->newRun = TRUE;
    if (m_story->GetLastFrame() == slab->GetId() && slab->HasOverflow()) GrowLastFrame();
    m_story->SetEditor(m_selection);
    UpdateHighlight();
    return TRUE;
}

BOOL CBTextTool::ActivateAt(CBTextSlab* slab, int x, int y)
{
    if (!BeginEditInSlab(slab, x, y)) {
        ExitToSelectTool();
        return FALSE;
    }
    // The point (0, 0) is a request for the top of the box, not a place on the screen.
    if (x == 0 && y == 0) {
        m_selection->MoveToColumnTop(TRUE);
        UpdateHighlight();
    }
    const scTextLocation end = m_selection->GetPointLocation();
    ScrollIntoView(end, end, FALSE);
    m_selection->SetAnchor();
    return TRUE;
}

// Moves edit mode to another box without starting the selection anew, clearing the undo list or
// changing a story's editor. It therefore suits boxes of one story, where the selection has
// already moved on; for another story use BeginEditInSlab.
void CBTextTool::SwitchToSlab(CBTextSlab* slab)
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    if (!slab || slab == m_slab || !layout) return;
    CBTextSlab* old = m_slab;
    DWORD oldPage = 0;
    if (old) {
        InvalidateSlab(old, nullptr);
        old->SetEditMode(FALSE);
        oldPage = old->GetPageId();
    }
    m_slab = slab;
    m_story = layout->FindStory(slab->GetStoryId());
    slab->SetEditMode(TRUE);
    view->SetTextEditing(slab->GetRotation() != 0 ? TRUE : FALSE);
    if (old && slab->GetRotation() != 0) InvalidateSlab(old, nullptr);
    if (m_story && m_story->GetLastFrame() == slab->GetId() && slab->HasOverflow()) GrowLastFrame();
    if (CBPage* page = layout->FindPageById(slab->GetPageId())) page->BuildRegion();
    if (oldPage && oldPage != slab->GetPageId())
        if (CBPage* page = layout->FindPageById(oldPage)) page->BuildRegion();
    InvalidateSlab(slab, nullptr);
}

void CBTextTool::ExitToSelectTool()
{
    if (!view) return;
    if (m_slab) {
        InvalidateSlab(m_slab, nullptr);
        m_slab->SetEditMode(FALSE);
    }
    // The id and the view are copied first, because Deactivate clears both m_slab and view during
    // SetMouseTool.
    const DWORD edited = m_slab ? m_slab->GetId() : 0;
    CPubView* v = view;
    v->SetMouseTool(&v->selectionTool);  // deactivates this tool
    if (edited) v->SelectObjectById(edited);
}

CBTextSlab* CBTextTool::TextSlabAtPoint(int x, int y)
{
    if (!view) return nullptr;
    CPoint point(x, y);
    const int number = view->PointToPage(point);
    if (!number) return nullptr;
    CBLayoutManager* layout = view->GetLayout();
    const DWORD pageId = layout ? layout->GetPageIdByNumber(number) : 0;
    // The edited box is tested before the general search, so it wins where ObjectAtPoint would
    // name another object at the same place.
    if (m_slab && pageId == m_slab->GetPageId() && m_slab->HitTest(&point)) return m_slab;
    CBLayoutObject* object = view->ObjectAtPoint(number, x, y);
    if (object && (object->GetCapabilities() & capEditableText)) return dynamic_cast<CBTextSlab*>(object);
    return nullptr;
}

void CBTextTool::InvalidateSlab(CBTextSlab* slab, const CRect* rect)
{
    if (!slab || !view || !view->m_hWnd) return;
    // Column coordinates become page coordinates by adding the text rectangle's origin and taking
    // off the edit scroll. With rect top 100, text top 1000 and scroll 300, the top is 760 after
    // the margin of 40. A turned box cannot be mapped by such a shift and uses its bounds.
    if (rect && slab->GetRotation() == 0) {
        const CRect text = slab->GetTextRect();
        const LONG scroll = slab->GetHiliteEditScroll();
        view->InvalidatePageRect(slab->GetPageId(),
                                 rect->left + text.left - 40,
                                 rect->top + text.top - scroll - 40,
                                 rect->right + text.left + 40,
                                 rect->bottom + text.top - scroll + 40);
        return;
    }
    CRect bounds;
    if (!slab->GetBounds(bounds)) return;
    bounds.InflateRect(20, 20);
    view->InvalidatePageRect(slab->GetPageId(), bounds.left, bounds.top, bounds.right, bounds.bottom);
}

// ---- the highlight

void CBTextTool::UpdateHighlight(CDC* dc)
{
    if (!view || !m_selection || !m_selection->GetHandle() || !m_caret) return;
    scTextLocation start, end;
    m_selection->GetRange(start, end);
    // Nothing moved since the last drawing. The fStream test keeps a reset record from passing as
    // drawn.
    if (SameTextPlace(start, m_drawnStart) && SameTextPlace(end, m_drawnEnd) && m_drawnStart.fStream) return;
    CDC own;
    bool released = false;
    if (!dc) {
        if (!view->m_hWnd) return;
        own.Attach(::GetDC(view->m_hWnd));
        view->OnPrepareDC(&own);
        dc = &own;
        released = true;
    }
    CBTextDrawContext context;
    context.dc = dc;
    context.caret = m_caret;
    context.view = view;
    m_caret->m_mapping = dc;
    SetHiliteContext(&context);
    scSelection* handle = m_selection->GetHandle();
    // Redrawing a part sets the engine's selection to that part for a moment, so the real range
    // has to be set again once all parts are done.
    auto redraw = [&](const scTextLocation& a, const scTextLocation& b) {
        m_selection->Hilite(a, b);
        SCSelectionRedraw(handle, HiliteProc);
    };
    // True both when nothing is drawn and when a caret is; in neither case is there an inverted
    // range to remove.
    const bool drawnEmpty = !m_drawnStart.fStream || SameTextPlace(m_drawnStart, m_drawnEnd);
    const bool newEmpty = SameTextPlace(start, end);
    if (newEmpty) {
        if (!drawnEmpty) redraw(m_drawnStart, m_drawnEnd);
        redraw(start, end);
    } else if (drawnEmpty) {
        m_caret->Hide();
        redraw(start, end);
    } else {
        // Inverting the stretch between old and new ends is enough. From 10-20 to 10-25, only
        // 20-25 is inverted. From 10-20 to 30-40, the stretches are 10-30 and 20-40: 10-20 goes
        // off, 20-30 is inverted twice and so unchanged, and 30-40 goes on.
        if (!SameTextPlace(start, m_drawnStart)) redraw(m_drawnStart, start);
        if (!SameTextPlace(end, m_drawnEnd)) redraw(m_drawnEnd, end);
    }
    m_selection->Hilite(start, end);
    m_drawnStart = start;
    m_drawnEnd = end;
    // The context and the caret's mapping point at objects that end with this call, so both are
    // dropped before returning.
    SetHiliteContext(nullptr);
    m_caret->m_mapping = nullptr;
    // Detach takes the handle away from own, so its destructor does not dispose of a DC that
    // ReleaseDC gives back.
    if (released) ::ReleaseDC(view->m_hWnd, own.Detach());
}

void CBTextTool::ClearHighlight()
{
    if (!view || !m_selection || !m_selection->GetHandle()) return;
    // A drawn caret or an empty record needs no inverting; for those the record is just reset.
    const bool drawnRange = m_drawnStart.fStream && !SameTextPlace(m_drawnStart, m_drawnEnd);
    if (drawnRange && view->m_hWnd) {
        scTextLocation start, end;
        m_selection->GetRange(start, end);
        CDC dc;
        dc.Attach(::GetDC(view->m_hWnd));
        view->OnPrepareDC(&dc);
        CBTextDrawContext context;
        context.dc = &dc;
        context.caret = m_caret;
        context.view = view;
        m_caret->m_mapping = &dc;
        SetHiliteContext(&context);
        m_selection->Hilite(m_drawnStart, m_drawnEnd);
        SCSelectionRedraw(m_selection->GetHandle(), HiliteProc);
        // Puts back the selection's own range, which was replaced by the drawn one for the redraw.
        m_selection->Hilite(start, end);
        SetHiliteContext(nullptr);
        m_caret->m_mapping = nullptr;
        ::ReleaseDC(view->m_hWnd, dc.Detach());
    }
    ResetDrawn();
}

void CBTextTool::Draw(CBDrawDC* dc, DWORD pageId)
{
    if (!dc || !m_slab || dc->IsPrinting() || dc->IsOffscreen()) return;
    if (pageId == m_slab->GetPageId()) {
        // The caret is hidden before the text is painted over it; UpdateHighlight brings it back
        // for an empty range.
        if (m_caret) m_caret->Hide();
        m_slab->DrawText(dc);
        if (!m_slab->m_frameOn) m_slab->DrawFrameGuide(dc);
    }
    // The highlight is drawn in the view's coordinates, not the page's.
    const CPoint pageOrg = dc->GetWindowOrg();
    dc->SetWindowOrg(view->GetScrollPosition());
    // With the record reset, UpdateHighlight inverts the whole selection afresh instead of a
    // difference.
    ResetDrawn();
    UpdateHighlight(dc);
    dc->SetWindowOrg(pageOrg);
}

// ---- the caret and the focus

void CBTextTool::ShowCaretIfCaret()
{
    if (m_selection && m_selection->IsCaret() && m_caret) m_caret->Show();
}

void CBTextTool::ResetCaret()
{
    if (!m_caret) return;
    m_caret->Destroy();
    m_caret->Create();
}

void CBTextTool::OnKillFocus(CWnd*)
{
    ResetDrawn();
    if (m_caret) m_caret->Destroy();
}

// The caret was destroyed when the focus left, so it is created again, and shown if the selection
// is an empty range. The repaint then draws the highlight anew, as OnKillFocus reset its record.
void CBTextTool::OnSetFocus(CWnd*)
{
    if (!m_caret) return;
    m_caret->Create();
    ShowCaretIfCaret();
    if (CWnd* frame = AfxGetMainWnd()) frame->Invalidate(FALSE);
}

int CBTextTool::CanCutCopy()
{
    return m_selection && m_selection->GetHandle() && !m_selection->IsCaret() ? 1 : 0;
}

CRect& CBTextTool::GetBounds(CRect& out)
{
    out = CRect();
    if (!m_selection || !m_selection->GetHandle() || !m_slab) return out;
    const CRect text = m_slab->GetTextRect();
    if (!m_selection->IsCaret()) {
        out = text;
        return out;
    }
    const scTextLocation at = m_selection->GetMarkLocation();
    // A mark without a usable position gives the empty rectangle.
    if (at.fPosition == kBeforeAll) return out;
    // The character's box stands on its baseline: position 100, width 50, baseline 500 and size
    // 240 give 100 to 150 across and 260 to 500 down, before the shift to the page.
    out = CRect(at.fPosition, at.fBaseline - at.fPointSize, at.fPosition + at.fWidth, at.fBaseline);
    out.OffsetRect(text.left, text.top);
    return out;
}

void CBTextTool::StopDragTimer()
{
    if (view && view->m_hWnd) ::KillTimer(view->m_hWnd, kTextDragTimer);
    // Another tool may have started a drag since, and its claim must survive.
    if (gDragTarget == this) gDragTarget = nullptr;
}

// The target is set before the timer starts, so the timer procedure finds it from the first tick.
void CBTextTool::StartDrag()
{
    gDragTarget = this;
    if (view && view->m_hWnd) ::SetTimer(view->m_hWnd, kTextDragTimer, 100, TextToolTimerProc);
}
