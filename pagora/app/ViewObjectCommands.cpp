// The view's commands on the selected objects: Delete, Duplicate, Tint, the
// flips, Align, Scale, Frame, Text Around Graphic, Object Position, and when
// the order commands may be chosen.

#include "pagora/app/PubView.h"

#include "pagora/app/LayoutActions.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/ObjectDialogs.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "platform/mfc/CmdUI.h"

namespace {

// Hands the object commands to the selection tool's list, and Delete to the text tool while text
// is being edited. Apart from the clipboard commands, whose caller has tested the tool, a handler
// acts on objects only while the selection tool is current. Align, Scale, Frame and Object
// Position refresh the selection tool only when the operation reports a change. The update
// handlers read the same selection, so the menu state follows what the command would act on.
constexpr DWORD kMayReorder = 0x10000;
// Tint 100 % (32901) down to 10 % (32910); Flip Horizontal, Vertical, Both.
constexpr UINT ID_TINT_100 = 32901, ID_FLIP_HORIZONTAL = 32849;

int TintOf(UINT id)
{
    // IDs rise as the tint falls, in steps of ten: 32904 is 3 past the first and gives 100 - 30 =
    // 70.
    return 100 - 10 * int(id - ID_TINT_100);
}

}  // namespace

void CPubView::OnEditDelete()
{
    // Tested before the selection tool, so that Delete removes characters, not objects, while text
    // is being edited.
    if (EditingText()) {
        textTool.DeleteSelection(0);
        return;
    }
    if (currentTool != &selectionTool || selectionTool.list.empty()) return;
    selectionTool.list.Delete();
}


void CPubView::OnEditDuplicate()
{
    if (currentTool != &selectionTool || selectionTool.list.empty()) return;
    selectionTool.list.Duplicate();
    selectionTool.Refresh();
}

void CPubView::OnObjectClipboardCommand(UINT id)
{
    // OnTextClipboardCommand calls this only with no text being edited and the selection tool
    // current, so neither is tested here.
    CBSelectionList& list = selectionTool.list;
    bool changed = false;
    if (id == ID_EDIT_COPY) {
        // Copy leaves changed false, so it does not mark the document as modified.
        list.Copy();
    } else if (id == ID_EDIT_CUT) {
        changed = list.Cut() > 0;
    } else if (id == ID_EDIT_PASTE) {
        CBLayoutManager* layout = GetLayout();
        CBPage* page = layout ? layout->FindPageByNumberPtr(CurrentPageNumber()) : nullptr;
        CPoint centre;
        GetViewCenterOnPage(centre);
        // A missing layout or page leaves page null, and then nothing is pasted or marked as
        // changed.
        changed = page && list.Paste(page->GetId(), centre);
        if (changed) selectionTool.Refresh();
    }
    if (CBPubDoc* doc = GetDocument(); doc && changed) doc->SetModifiedFlag(TRUE);
}

bool CPubView::ObjectClipboardCommandEnabled(UINT id)
{
    // Paste does not depend on the selection, so it is answered before the flags of the selected
    // objects are looked at.
    if (id == ID_EDIT_PASTE) return CBSelectionList::CanPaste();
    return selectionTool.AnyHasFlags(id == ID_EDIT_CUT ? kMayCut : kMayCopy);
}


// One selected object that may change places, not already at the top (the
// upward commands) or at the bottom (the downward ones) of its page.
void CPubView::OnUpdateOrderCommand(CCmdUI* ui)
{
    CBLayoutManager* layout = GetLayout();
    const std::vector<DWORD>& selected = selectionTool.Selected();
    // The size is tested before front() is called, and an ID that finds no layout object ends as
    // null like the other failures.
    auto* object = layout && currentTool == &selectionTool && selected.size() == 1
                       ? dynamic_cast<CBLayoutObject*>(layout->FindObjectById(selected.front()))
                       : nullptr;
    CBPage* page = object && object->Can(kMayReorder) ? layout->FindPageById(object->GetPageId()) : nullptr;
    if (!page) {
        ui->Enable(FALSE);
        return;
    }
    const bool upward = ui->m_nID == ID_ORDER_BRING_FORWARD || ui->m_nID == ID_ORDER_BRING_TO_FRONT;
    // If object 7 is alone on its page, it is both top and bottom, so all four commands are
    // disabled.
    ui->Enable((upward ? page->GetTopObjectId() : page->GetBottomObjectId()) != object->GetId());
}

void CPubView::OnTintCommand(UINT id)
{
    if (currentTool != &selectionTool || selectionTool.list.empty()) return;
    selectionTool.list.Tint(TintOf(id));
}

void CPubView::OnUpdateTintCommand(CCmdUI* ui)
{
    const bool enabled = currentTool == &selectionTool && selectionTool.AnyHasFlags(kMayTint);
    ui->Enable(enabled);
    // The tick also needs enabled, so a disabled entry is never left ticked.
    ui->SetCheck(enabled && selectionTool.list.GetTint() == TintOf(ui->m_nID));
}

void CPubView::OnFlipCommand(UINT id)
{
    if (currentTool != &selectionTool || selectionTool.list.empty()) return;
    // The list takes the distance from the first flip ID: 32849 gives 0 and 32851 gives 2.
    selectionTool.list.Flip(int(id - ID_FLIP_HORIZONTAL));
}


void CPubView::OnAlign()
{
    if (currentTool != &selectionTool || selectionTool.list.size() < 2) return;
    int choice = -1;  // none, after Cancel too
    if (!RunAlignDialog(choice)) return;
    if (selectionTool.list.Align(choice)) selectionTool.Refresh();
}


void CPubView::OnScale()
{
    if (currentTool != &selectionTool || selectionTool.list.size() != 1) return;
    // At(0) is valid because the size was just found to be exactly 1.
    if (selectionTool.list.At(0).Scale()) selectionTool.Refresh();
}


void CPubView::OnFrame()
{
    if (currentTool != &selectionTool || selectionTool.list.empty()) return;
    if (selectionTool.list.Frame()) selectionTool.Refresh();
}


void CPubView::OnTextAroundGraphic()
{
    if (currentTool == &selectionTool) selectionTool.OnTextAroundGraphic();
}


void CPubView::OnObjectPosition()
{
    if (currentTool != &selectionTool || selectionTool.list.size() != 1) return;
    if (selectionTool.list.At(0).EditPosition()) selectionTool.Refresh();
}
