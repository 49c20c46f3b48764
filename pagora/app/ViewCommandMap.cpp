// The layout view's one command table (every command it takes, with its
// rule), the routing that reads it, the line and box style ranges taken
// before the routing, and the commands that live nowhere else: Modify with
// its changing text, Select All, the pointer.

#include "pagora/app/ViewCommandMap.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/LayoutActions.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/LayoutManager.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/WinApp.h"

#include <algorithm>

namespace {

// Each command id leads to one table row that says both whether the command may be chosen and what
// runs it. FindViewCommand picks the row; OnCmdMsg then either refreshes the menu entry or button
// through UpdateCommand or calls the row's run pointer, and IsCommandEnabled puts a throwaway
// CCmdUI through the same UpdateCommand. CPubView's member handlers become plain function pointers
// through small templates, so a row holds no state of its own. Running does not ask the rule
// again, so handlers such as OnModify and OnSelectAll test the current tool themselves.
constexpr UINT IDS_EDIT_TEXT = 2022, IDS_REPLACE_GRAPHIC = 2023, IDS_MODIFY_LINE = 2024, IDS_MODIFY_BOX = 2025;

// The member pointer is a template argument, so each handler gets its own plain function whose
// address fits CBViewCommand::run. The id is dropped: use this for handlers that serve a single
// command.
template <void (CPubView::*F)()>
void Call(CPubView& view, UINT)
{
    (view.*F)();
}

// Passes the id on, which a row covering a range needs: its handler is shared and can tell the
// commands apart only by the id.
template <void (CPubView::*F)(UINT)>
void CallWithId(CPubView& view, UINT id)
{
    (view.*F)(id);
}

// Turns the reference held by the table's decorate signature into the pointer that the CPubView
// update handlers take.
template <void (CPubView::*F)(CCmdUI*)>
void Update(CPubView& view, CCmdUI& ui)
{
    (view.*F)(&ui);
}

// Paired with a null run pointer in the spelling and thesaurus rows: the update greys the entry,
// and OnCmdMsg finds nothing to run.
bool Never(CPubView&, UINT)
{
    return false;
}

// The commands that do nothing (their rows only keep them enabled).
void Nothing(CPubView&, UINT) {}

}  // namespace

// The rules, in the words the rows use: a tool is current; selecting (the
// selection tool is current); editing text (the text tool edits a story);
// flag m (some selected object allows m).
bool CPubView::AnyTool() const
{
    return currentTool != nullptr;
}

// Tools are told apart by address, since the selection tool is a member of the view. An empty
// selection still passes, so rules that need objects add SelectingWith or a test of the list's
// size.
bool CPubView::SelectionToolCurrent() const
{
    return currentTool && currentTool == &selectionTool;
}

// One object with the flag is enough: with two objects selected and only one of them movable,
// Align is still enabled. Rows for a single object add size() == 1, which turns "some object" into
// "that object".
bool CPubView::SelectingWith(DWORD flags) const
{
    return SelectionToolCurrent() && selectionTool.AnyHasFlags(flags);
}

// Without a layout the count is 0, so Delete Page (more than 1) and Go To Page (more than 1 or 2)
// are disabled without a null test in their rules.
int CPubView::PageCount() const
{
    CBLayoutManager* layout = GetLayout();
    return layout ? int(layout->GetPageCount()) : 0;
}

// The table is built on the first call and never changes afterwards, so pointers to its rows stay
// valid until the program ends.
const std::vector<CBViewCommand>& ViewCommandTable()
{
    using V = CPubView;
    // The unary plus turns the captureless lambda into a plain function pointer. The rows copy
    // that pointer, so the static table does not depend on these locals once the function returns.
    auto selecting = +[](V& v, UINT) { return v.SelectionToolCurrent(); };
    auto editing = +[](V& v, UINT) { return v.EditingText(); };
    auto anyTool = +[](V& v, UINT) { return v.AnyTool(); };
    // A row gives first id, last id, run, enabled and decorate; members left out are null. Ranges
    // are inclusive and rest on the numeric order of the id constants, so a new id numbered inside
    // a range falls under that row. A null enabled with a decorate does not mean always enabled,
    // because the update handler may disable the entry. Limits by example: Add Page is allowed at
    // 99 pages and not at 100; Go To Page with 2 pages is refused in display mode 2 (2 > 2) and
    // allowed in the others (2 > 1).
    static const std::vector<CBViewCommand> table = {
        // File and Edit.
        {ID_FILE_PRINT, ID_FILE_PRINT, Call<&V::OnPrintCommand>},
        {ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW, +[](V& v, UINT) { v.OnFilePrintPreview(); }},
        {ID_EDIT_COPY,
         ID_EDIT_CUT,
         CallWithId<&V::OnTextClipboardCommand>,
         nullptr,
         Update<&V::OnUpdateTextClipboardCommand>},
        {ID_EDIT_PASTE,
         ID_EDIT_PASTE,
         CallWithId<&V::OnTextClipboardCommand>,
         nullptr,
         Update<&V::OnUpdateTextClipboardCommand>},
        {ID_EDIT_DELETE,
         ID_EDIT_DELETE,
         Call<&V::OnEditDelete>,
         +[](V& v, UINT) { return v.EditingText() || v.SelectingWith(kMayDelete); }},
        {V::ID_MODIFY, V::ID_MODIFY, Call<&V::OnModify>, nullptr, Update<&V::OnUpdateModify>},
        {V::ID_EDIT_DUPLICATE,
         V::ID_EDIT_DUPLICATE,
         Call<&V::OnEditDuplicate>,
         +[](V& v, UINT) { return v.SelectingWith(kMayDuplicate); }},
        {ID_EDIT_SELECT_ALL_TEXT,
         ID_EDIT_SELECT_ALL_TEXT,
         Call<&V::OnSelectAll>,
         +[](V& v, UINT) { return v.SelectionToolCurrent() || v.EditingText(); }},
        {V::ID_FIND_STORY, V::ID_FIND_SELECTION, CallWithId<&V::OnTextDialogCommand>, editing},
        // View.
        {V::ID_VIEW_TWO_SEPARATE,
         V::ID_VIEW_TWO_SEPARATE,
         CallWithId<&V::OnDisplayModeCommand>,
         nullptr,
         Update<&V::OnUpdateDisplayMode>},
        {V::ID_VIEW_TWO_ADJACENT,
         V::ID_VIEW_TWO_ADJACENT,
         CallWithId<&V::OnDisplayModeCommand>,
         nullptr,
         Update<&V::OnUpdateDisplayMode>},
        {V::ID_VIEW_SINGLE_PAGE,
         V::ID_VIEW_150,
         CallWithId<&V::OnDisplayModeCommand>,
         nullptr,
         Update<&V::OnUpdateDisplayMode>},
        {V::ID_VIEW_200,
         V::ID_VIEW_200,
         CallWithId<&V::OnDisplayModeCommand>,
         nullptr,
         Update<&V::OnUpdateDisplayMode>},
        {V::ID_VIEW_400,
         V::ID_VIEW_400,
         CallWithId<&V::OnDisplayModeCommand>,
         nullptr,
         Update<&V::OnUpdateDisplayMode>},
        {ID_VIEW_GUIDES, ID_VIEW_GUIDES, Call<&V::ToggleGuides>, nullptr, Update<&V::OnUpdateGuides>},
        {ID_VIEW_PRINTABLE_AREA,
         ID_VIEW_PRINTABLE_AREA,
         Call<&V::TogglePrintableArea>,
         nullptr,
         Update<&V::OnUpdatePrintableArea>},
        {V::ID_VIEW_SNAP_TO_GUIDES,
         V::ID_VIEW_SNAP_TO_GUIDES,
         Call<&V::OnSnapToGuides>,
         +[](V& v, UINT) { return v.GetShowGuides() != FALSE; },
         Update<&V::OnUpdateSnapToGuides>},
        {V::ID_PAGE_GO_TO,
         V::ID_PAGE_GO_TO,
         Call<&V::OnGoToPageCommand>,
         +[](V& v, UINT) { return v.PageCount() > (v.GetDisplayMode() == 2 ? 2 : 1); }},
        // Text menu and format bar.
        {ID_TEXT_SETTINGS, ID_TEXT_SETTINGS, CallWithId<&V::OnTextDialogCommand>, editing},
        {ID_PARAGRAPH_SETTINGS, ID_PARAGRAPH_SETTINGS, CallWithId<&V::OnTextDialogCommand>, editing},
        {V::ID_TABS, V::ID_TABS, CallWithId<&V::OnTextDialogCommand>, editing},
        {ID_STYLE_FIRST, ID_STYLE_LAST, CallWithId<&V::OnTextCommand>, nullptr, Update<&V::OnUpdateTextCommand>},
        {ID_STYLE_REVERT, ID_STYLE_REVERT, CallWithId<&V::OnTextCommand>, editing},
        {ID_DROP_CAP_2, ID_DROP_CAP_4, CallWithId<&V::OnTextCommand>, nullptr, Update<&V::OnUpdateTextCommand>},
        {ID_DROP_CAP_NONE, ID_DROP_CAP_NONE, CallWithId<&V::OnTextCommand>, nullptr, Update<&V::OnUpdateTextCommand>},
        {ID_BULLET_CIRCLE, ID_BULLET_DIAMOND, CallWithId<&V::OnTextCommand>, nullptr, Update<&V::OnUpdateTextCommand>},
        {ID_BULLET_NONE, ID_BULLET_NONE, CallWithId<&V::OnTextCommand>, nullptr, Update<&V::OnUpdateTextCommand>},
        {ID_INSERT_PAGE_NUMBER, ID_INSERT_DATE, CallWithId<&V::OnTextCommand>, editing},
        {ID_INSERT_SYMBOL, ID_INSERT_SYMBOL, CallWithId<&V::OnTextDialogCommand>, editing},
        {ID_RULE_THIN, ID_RULE_THICK, CallWithId<&V::OnTextCommand>, editing},
        {ID_IMPORT_TEXT, ID_IMPORT_TEXT, CallWithId<&V::OnTextCommand>, editing},
        {V::ID_QUOTARIUM, V::ID_QUOTARIUM, CallWithId<&V::OnTextDialogCommand>, editing},
        {ID_EXIT_TEXT_EDITING, ID_EXIT_TEXT_EDITING, CallWithId<&V::OnTextCommand>, editing},
        // Bold, Italic, Underline, the justifications and line spacings:
        // always (the format bar shows their state); they act while text is edited.
        {ID_TEXT_BOLD, ID_TEXT_UNDERLINE, CallWithId<&V::OnTextCommand>},
        {ID_JUSTIFY_FIRST, ID_SPACING_LAST, CallWithId<&V::OnTextCommand>},
        // Objects menu and tools palette.
        {V::ID_TOOL_TEXT_BOX, V::ID_TOOL_TEXT_BOX, CallWithId<&V::OnToolCommand>, anyTool},
        {V::ID_TOOL_LINE, V::ID_TOOL_BOX, CallWithId<&V::OnToolCommand>, anyTool},
        {V::ID_TOOL_POINTER, V::ID_TOOL_POINTER, Call<&V::ReturnToSelectionTool>},
        {V::ID_IMPORT_IMAGE, V::ID_IMPORT_IMAGE, Call<&V::OnImportImage>},
        {V::ID_ADD_SQUARE_GRAPHIC, V::ID_ADD_ROW_GRAPHIC, CallWithId<&V::OnAddGraphic>},
        {V::ID_ADD_ANY_GRAPHIC, V::ID_ADD_ANY_GRAPHIC, CallWithId<&V::OnAddGraphic>},
        {V::ID_COLOR_OBJECT, V::ID_COLOR_OBJECT, Call<&V::OnColorObject>, nullptr, Update<&V::OnUpdateColorObject>},
        {V::ID_COLOR_BEHIND, V::ID_COLOR_BEHIND, Call<&V::OnColorBehind>, nullptr, Update<&V::OnUpdateColorBehind>},
        {V::ID_COLOR_FRAME, V::ID_COLOR_FRAME, Call<&V::OnColorFrame>, nullptr, Update<&V::OnUpdateColorFrame>},
        {V::ID_TINT_FIRST, V::ID_TINT_LAST, CallWithId<&V::OnTintCommand>, nullptr, Update<&V::OnUpdateTintCommand>},
        {ID_ORDER_FIRST, ID_ORDER_LAST, CallWithId<&V::OnOrderCommand>, nullptr, Update<&V::OnUpdateOrderCommand>},
        {ID_ROTATE_RIGHT,
         ID_ROTATE_RIGHT,
         CallWithId<&V::OnRotateCommand>,
         +[](V& v, UINT) { return v.SelectingWith(kMayRotate); }},
        {ID_ROTATE_LEFT,
         ID_ROTATE_LEFT,
         CallWithId<&V::OnRotateCommand>,
         +[](V& v, UINT) { return v.SelectingWith(kMayRotate); }},
        {V::ID_FLIP_FIRST,
         V::ID_FLIP_LAST,
         CallWithId<&V::OnFlipCommand>,
         +[](V& v, UINT) { return v.SelectingWith(kMayFlip); }},
        {V::ID_ALIGN,
         V::ID_ALIGN,
         Call<&V::OnAlign>,
         +[](V& v, UINT) { return v.SelectingWith(kMayMove) && v.selectionTool.list.size() >= 2; }},
        {V::ID_SCALE,
         V::ID_SCALE,
         Call<&V::OnScale>,
         +[](V& v, UINT) { return v.SelectingWith(kMayScale) && v.selectionTool.list.size() == 1; }},
        {V::ID_FRAME, V::ID_FRAME, Call<&V::OnFrame>, +[](V& v, UINT) { return v.SelectingWith(kMayFrame); }},
        {V::ID_TEXT_AROUND_GRAPHIC,
         V::ID_TEXT_AROUND_GRAPHIC,
         Call<&V::OnTextAroundGraphic>,
         +[](V& v, UINT) { return v.SelectingWith(kMayWrapText); }},
        {V::ID_OBJECT_POSITION,
         V::ID_OBJECT_POSITION,
         Call<&V::OnObjectPosition>,
         +[](V& v, UINT) { return v.SelectingWith(kMayMove) && v.selectionTool.list.size() == 1; }},
        // Document and Tools menus.
        {V::ID_PAGE_ADD,
         V::ID_PAGE_ADD,
         Call<&V::OnAddPage>,
         +[](V& v, UINT) { return v.SelectionToolCurrent() && v.PageCount() < 100; }},
        {V::ID_PAGE_DELETE,
         V::ID_PAGE_DELETE,
         Call<&V::OnDeletePage>,
         +[](V& v, UINT) { return v.SelectionToolCurrent() && v.PageCount() > 1; }},
        {V::ID_TOOL_CONNECT, V::ID_TOOL_DISCONNECT, CallWithId<&V::OnToolCommand>},
        {V::ID_WORD_COUNT, V::ID_WORD_COUNT, CallWithId<&V::OnTextDialogCommand>},
        {V::ID_SPELL_FIRST, V::ID_SPELL_LAST, nullptr, Never},
        {V::ID_THESAURUS, V::ID_THESAURUS, nullptr, Never},
        {V::ID_HYPHENATION, V::ID_HYPHENATION, Call<&V::OnHyphenation>, nullptr, Update<&V::OnUpdateHyphenation>},
        // Commands without a menu entry.
        {V::ID_PAGE_LEFT_FORWARD, V::ID_PAGE_LEFT_FORWARD, CallWithId<&V::OnPageTurnCommand>},
        {V::ID_PAGE_LEFT_BACK, V::ID_PAGE_RIGHT_FORWARD, CallWithId<&V::OnPageTurnCommand>},
        {V::ID_PAGE_RIGHT_BACK, V::ID_PAGE_RIGHT_BACK, CallWithId<&V::OnPageTurnCommand>},
        {V::ID_PAGE_COPY, V::ID_PAGE_COPY, Call<&V::OnCopyPage>, selecting},
        {V::ID_PAGE_PASTE,
         V::ID_PAGE_PASTE,
         Call<&V::OnPastePage>,
         +[](V& v, UINT) { return v.SelectionToolCurrent() && v.GetDocument() && v.GetDocument()->GetPageTemplate(); }},
        {V::ID_SPECIAL_EFFECTS_TEXT, V::ID_SPECIAL_EFFECTS_TEXT, Nothing},
        {V::ID_CREATE_GUIDES, V::ID_CREATE_GUIDES, Nothing},
        // The style popups: the window's command entry takes them first
        // (CPubView::OnCommand); the routing that follows has nothing to do.
        {ID_LINE_STYLE_FIRST, ID_LINE_STYLE_LAST, Nothing},
        {ID_BOX_STYLE_FIRST, ID_BOX_STYLE_LAST, Nothing},
    };
    return table;
}

// The rows are searched in table order and the first match wins, so a row overlapping an earlier
// one would never be reached for the shared ids.
const CBViewCommand* FindViewCommand(UINT id)
{
    const std::vector<CBViewCommand>& table = ViewCommandTable();
    // Both ends count, so a row for one command simply repeats its id as first and last.
    auto row = std::find_if(
        table.begin(), table.end(), [id](const CBViewCommand& r) { return id >= r.first && id <= r.last; });
    return row == table.end() ? nullptr : &*row;
}

// The part after the tab is the key shown at the right of the menu entry, and the ampersand marks
// the underlined letter. OnUpdateModify loads these texts by id, so they belong in place before
// the Modify entry is first updated.
void RegisterViewCommandStrings()
{
    RegisterStrings({{IDS_EDIT_TEXT, "&Edit Text\tEnter"},
                     {IDS_REPLACE_GRAPHIC, "R&eplace Graphic\tEnter"},
                     {IDS_MODIFY_LINE, "&Modify Line\tEnter"},
                     {IDS_MODIFY_BOX, "&Modify Box\tEnter"}});
}

// ---- the routing ----

void CPubView::UpdateCommand(const CBViewCommand& row, CCmdUI& ui)
{
    // A row without a rule leaves the enabling as the CCmdUI came in.
    if (row.enabled) ui.Enable(row.enabled(*this, ui.m_nID));
    // Runs after the rule, so an update handler has the last word and can disable what the rule
    // allowed.
    if (row.decorate) row.decorate(*this, ui);
}

// Answers outside a menu update whether a command may be chosen, with the same result the menu
// would show.
BOOL CPubView::IsCommandEnabled(UINT id)
{
    const CBViewCommand* row = FindViewCommand(id);
    // Ids without a row and rows with nothing to run count as disabled, without asking any rule.
    if (!row || !row->run) return FALSE;
    CCmdUI probe(id);
    // The decorate step is needed here too: Modify, for one, has no enabled pointer and is greyed
    // only by its update handler. It also brings that step's side effects, such as setting the
    // palette's swatches for the colour commands.
    UpdateCommand(*row, probe);
    return probe.m_bEnabled;
}

// TRUE ends the routing. With probeOnly the answer is the same, but nothing is updated or run.
BOOL CPubView::OnCmdMsg(UINT id, int code, void* extra, BOOL probeOnly)
{
    if (const CBViewCommand* row = FindViewCommand(id)) {
        if (code == CN_UPDATE_COMMAND_UI) {
            // For an update, extra carries the CCmdUI to fill in. The command is claimed even when
            // there is none, so no later target decides its state.
            if (!probeOnly && extra) UpdateCommand(*row, *static_cast<CCmdUI*>(extra));
            return TRUE;
        }
        // The menus and keys come through the frame, which runs no disabled
        // command; the program's own bars send some straight to the window.
        if (code == CN_COMMAND && row->run) {
            // The rule is deliberately not asked at this point; see the note above on who asks it.
            if (!probeOnly) row->run(*this, id);
            return TRUE;
        }
    }
    // Reached by ids outside the table, by other notification codes, and by a command whose row
    // has no run pointer.
    return CView::OnCmdMsg(id, code, extra, probeOnly);
}

BOOL CPubView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word holds the command id; the high word is the notification code.
    const UINT id = LOWORD(wParam);
    if (id >= ID_LINE_STYLE_FIRST && id <= ID_LINE_STYLE_LAST) {
        // The style number is the distance from the start of the range: ID_LINE_STYLE_FIRST + 3
        // starts the line tool with style 3.
        UseLineTool(int(id - ID_LINE_STYLE_FIRST));
    } else if (id >= ID_BOX_STYLE_FIRST && id <= ID_BOX_STYLE_LAST) {
        UseBoxTool(kindRect, int(id - ID_BOX_STYLE_FIRST));
    }
    // The style ids go on to the routing as well, where their do-nothing rows claim them. Those
    // rows also keep the popup entries enabled.
    return CView::OnCommand(wParam, lParam);
}

// ---- Modify, Select All, the pointer ----

// The one selected object's own editor: a text box for typing, any other
// object its dialog (which records its undo).
void CPubView::OnModify()
{
    // OnCmdMsg may run this without asking OnUpdateModify, so the tool is tested again.
    if (SelectionToolCurrent()) selectionTool.Modify();
}

// Selecting one object: the entry names what it modifies. Nothing or more
// than one object selected: greyed, its text kept. Any other kind or tool:
// "Edit Text", greyed.
void CPubView::OnUpdateModify(CCmdUI* ui)
{
    const size_t count = selectionTool.list.size();
    // Returning before SetText is what keeps the entry's present text.
    if (SelectionToolCurrent() && count != 1) {
        ui->Enable(FALSE);
        return;
    }
    // These defaults stand as they are for any other tool, whatever the selection list holds.
    UINT text = IDS_EDIT_TEXT;
    bool enabled = false;
    if (SelectionToolCurrent()) {
        // Exactly one object is selected here, so the common kind is that object's own kind.
        const DWORD kind = selectionTool.GetCommonKind();
        // Enabled until the last branch finds a kind without an editor. The four kinds from
        // kindText to kindText + 3 all count as text, and the graphic range includes both its
        // ends.
        enabled = true;
        if (kind == kindLine)
            text = IDS_MODIFY_LINE;
        else if (kind == kindBox || kind == kindRect)
            text = IDS_MODIFY_BOX;
        else if (kind >= kindText && kind <= kindText + 3)
            text = IDS_EDIT_TEXT;
        else if ((kind >= kindGraphic && kind <= kindArtWide) || kind == kindBitmap || kind == kindMetafile)
            text = IDS_REPLACE_GRAPHIC;
        else
            enabled = false;
    }
    ui->Enable(enabled);
    ui->SetText(AfxLoadString(text).c_str());
}

void CPubView::OnSelectAll()
{
    // Text editing goes first and selects within the story; the selection tool selects objects.
    // With any other tool nothing happens, which agrees with the rule in the command's row.
    if (EditingText())
        OnTextCommand(ID_EDIT_SELECT_ALL_TEXT);
    else if (SelectionToolCurrent())
        selectionTool.SelectAll();
}

void CPubView::ReturnToSelectionTool()
{
    // The tool is switched before the object is selected, so the selection is made in the tool
    // that is already current.
    SetMouseTool(&selectionTool);
    // A null objectToSelect leaves the selection as the tool switch left it. The pointer is not
    // cleared here.
    if (objectToSelect) selectionTool.Select(objectToSelect);
}
