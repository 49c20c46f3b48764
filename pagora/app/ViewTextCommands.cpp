// The view's text commands, handed to the text tool while it edits (Copy of
// one selected picture copies its picture), and the order and turn commands
// on the selected object, each recorded for undo.

#include "pagora/app/LayoutActions.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/PictureClipboard.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/layout/WMFSlab.h"
#include "pagora/text/ImportTextDialog.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "platform/mfc/CmdUI.h"

namespace {

// The drop capital's lines and the bullet character of each command.
int DropCapLines(UINT id)
{
    // The ID after ID_DROP_CAP_2 gives 1 + 2 = 3 lines; None gives 0.
    return id == ID_DROP_CAP_NONE ? 0 : int(id - ID_DROP_CAP_2) + 2;
}

int BulletOf(UINT id)
{
    // OnTextCommand sets these values and OnUpdateTextCommand compares with them, so a change here
    // affects both the bullet and its tick. None reaches the default and gives 0.
    switch (id) {
        case ID_BULLET_CIRCLE: return 107;
        case ID_BULLET_CIRCLE + 1: return 102;
        case ID_BULLET_DIAMOND: return 92;
        default: return 0;
    }
}

bool IsDropCap(UINT id)
{
    // DropCapLines counts from ID_DROP_CAP_2 and fits only these IDs, so both text handlers ask
    // this first.
    return id == ID_DROP_CAP_NONE || (id >= ID_DROP_CAP_2 && id <= ID_DROP_CAP_4);
}

bool IsBullet(UINT id)
{
    return id == ID_BULLET_NONE || (id >= ID_BULLET_CIRCLE && id <= ID_BULLET_DIAMOND);
}

// The one selected object and its page; none unless exactly one object on a page is selected.
CBPage* SelectedObjectAndPage(const CBSelection& selection, CBLayoutManager* layout, CBLayoutObject*& object)
{
    // Cleared first, so no old pointer is left on failure. The object can be found and its page
    // not, so callers must test the returned page, not the object.
    object = nullptr;
    if (!layout || selection.Selected().size() != 1) return nullptr;
    object = dynamic_cast<CBLayoutObject*>(layout->FindObjectById(selection.Selected().front()));
    return object ? layout->FindPageById(object->GetPageId()) : nullptr;
}

}  // namespace

void CPubView::OnTextCommand(UINT id)
{
    // Branches that act go on to SetFocus at the end, which returns the keyboard to the text.
    // Leaving the editing, a cancelled import and an unknown ID return before it.
    if (!EditingText()) return;
    CBTextTool& tool = textTool;
    if (id == ID_EDIT_DELETE) {
        tool.DeleteSelection(0);
    } else if (id == ID_EXIT_TEXT_EDITING) {
        tool.ExitToSelectTool();
        return;
    } else if (id == ID_EDIT_SELECT_ALL_TEXT) {
        tool.SelectAll();
    } else if (id == ID_TEXT_BOLD) {
        // The tool is given the state wanted, the opposite of what IsBold reads from the story;
        // italic and underline work alike.
        tool.ToggleBold(!IsBold());
    } else if (id == ID_TEXT_ITALIC) {
        tool.ToggleItalic(!IsItalic());
    } else if (id == ID_TEXT_UNDERLINE) {
        tool.ToggleUnderline(!IsUnderline());
    } else if (id >= ID_JUSTIFY_FIRST && id <= ID_JUSTIFY_LAST) {
        // The distance from the first ID of the range is the value itself, so ID_JUSTIFY_FIRST
        // gives 0. Line spacing and styles are numbered the same way.
        tool.SetJustification(int32_t(id - ID_JUSTIFY_FIRST));
    } else if (id >= ID_SPACING_FIRST && id <= ID_SPACING_LAST) {
        tool.SetLineSpacing(int32_t(id - ID_SPACING_FIRST));
    } else if (id >= ID_STYLE_FIRST && id <= ID_STYLE_LAST) {
        tool.ApplyStyle(int(id - ID_STYLE_FIRST));
    } else if (id == ID_STYLE_REVERT) {
        tool.RevertStyle();
    } else if (IsDropCap(id)) {
        tool.SetDropCap(DropCapLines(id));
    } else if (IsBullet(id)) {
        tool.SetBullet(BulletOf(id));
    } else if (id == ID_INSERT_PAGE_NUMBER) {
        tool.InsertPageNumber();
    } else if (id == ID_INSERT_DATE) {
        tool.InsertDate();
    } else if (id >= ID_RULE_THIN && id <= ID_RULE_THICK) {
        // Rules count from 1, unlike the ranges above: ID_RULE_THIN gives 1.
        tool.InsertRule(int32_t(id - ID_RULE_THIN) + 1);
    } else if (id == ID_IMPORT_TEXT) {
        CBImportTextDialog dialog(this);
        if (dialog.DoModal() != IDOK) return;
        // The local string keeps the characters alive while the import reads them through c_str().
        const std::string path = dialog.GetPathName().str();
        dialog.asPlainText ? tool.ImportText(path.c_str()) : tool.ImportFile(path.c_str());
    } else {
        return;
    }
    SetFocus();
}

void CPubView::OnUpdateTextCommand(CCmdUI* ui)
{
    const UINT id = ui->m_nID;
    if (!EditingText()) {
        ui->Enable(FALSE);
        // Ticks are taken away from the groups that get one below, since with no text being edited
        // there is no current style, drop capital or bullet to show.
        if ((id >= ID_STYLE_FIRST && id <= ID_STYLE_LAST) || IsDropCap(id) || IsBullet(id)) ui->SetCheck(0);
        return;
    }
    CBStory* story = textTool.GetStory();
    // While editing every entry can be chosen; the current style and bullet are ticked.
    if (id >= ID_STYLE_FIRST && id <= ID_STYLE_LAST) {
        ui->Enable(TRUE);
        ui->SetCheck(textTool.GetStyleIndex() == int(id - ID_STYLE_FIRST));
    } else if (IsDropCap(id)) {
        const intptr_t justification = story->GetParagraphAttribute(paraAlignment);
        // Drop capitals can be chosen only for alignments 0 and 3. The tick is set regardless, so
        // a paragraph with another alignment still shows its number of lines.
        ui->Enable(justification == 0 || justification == 3);
        ui->SetCheck(story->GetParagraphAttribute(paraDropLines) == DropCapLines(id));
    } else if (IsBullet(id)) {
        ui->Enable(TRUE);
        // Only the low byte holds the character to compare: 0x16B is cut to 0x6B, which is 107 and
        // ticks ID_BULLET_CIRCLE.
        ui->SetCheck((story->GetParagraphAttribute(paraBullet) & 0xFF) == BulletOf(id));
    } else {
        ui->Enable(TRUE);
    }
}

void CPubView::OnTextClipboardCommand(UINT id)
{
    if (!EditingText()) {
        // With no text being edited the same menu IDs go to the objects, but only under the
        // selection tool; OnUpdateTextClipboardCommand decides along the same lines.
        if (SelectionToolCurrent()) OnObjectClipboardCommand(id);
        return;
    }
    if (id == ID_EDIT_PASTE)
        textTool.Paste();
    else
        textTool.CutCopy(id == ID_EDIT_CUT);
    SetFocus();
}

void CPubView::OnUpdateTextClipboardCommand(CCmdUI* ui)
{
    if (!EditingText()) {
        ui->Enable(SelectionToolCurrent() && ObjectClipboardCommandEnabled(ui->m_nID));
        return;
    }
    ui->Enable(ui->m_nID == ID_EDIT_PASTE ? textTool.CanPaste() : textTool.CanCutCopy());
}

// ---- order and turns

void CPubView::OnOrderCommand(UINT id)
{
    // Changes the object's place first and records it afterwards, because the action exists only
    // if the page reports a move.
    CBPubDoc* doc = GetDocument();
    CBLayoutObject* object = nullptr;
    CBPage* page = SelectedObjectAndPage(selectionTool, GetLayout(), object);
    if (!doc || !page) return;
    const DWORD objectId = object->GetId();
    CBUndoAction* action = nullptr;
    int steps = 0;
    switch (id) {
        case ID_ORDER_BRING_TO_FRONT:
            steps = page->BringToFront(objectId);
            // The number returned by the page is kept in the action; 0 means that nothing moved
            // and nothing is recorded.
            if (steps) action = new CBBringToFrontAction(objectId, page->GetId(), steps);
            break;
        case ID_ORDER_BRING_FORWARD:
            if (page->BringForward(objectId, TRUE)) action = new CBBringForwardAction(objectId, page->GetId());
            break;
        case ID_ORDER_SEND_BACK:
            if (page->SendBack(objectId, TRUE)) action = new CBSendBackAction(objectId, page->GetId());
            break;
        case ID_ORDER_SEND_TO_BACK:
            steps = page->SendToBack(objectId);
            if (steps) action = new CBSendToBackAction(objectId, page->GetId(), steps);
            break;
        default: return;
    }
    // Without a move the views are not redrawn and the undo list keeps its earlier step.
    if (!action) return;
    doc->UpdateAllViews(static_cast<CBPageView*>(nullptr), hintRedrawObject, object);
    // Clearing before adding leaves this action as the only step to undo.
    doc->ClearUndoList();
    doc->AddUndoRecord(action);
}

void CPubView::OnRotateCommand(UINT id)
{
    if (!GetDocument() || currentTool != &selectionTool || selectionTool.list.empty()) return;
    // ID_ROTATE_RIGHT passes true; another ID passes false.
    selectionTool.list.Rotate(id == ID_ROTATE_RIGHT);
    selectionTool.Refresh();
}
