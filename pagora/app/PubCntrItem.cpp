// CPubCntrItem: the program's embedded or linked object.
#include "pagora/app/PubCntrItem.h"

#include "platform/mfc/Archive.h"

// Hands each change and the end of in-place editing to COleClientItem first, then redraws the
// document's views or deactivates the item as a whole.
IMPLEMENT_SERIAL(CPubCntrItem, COleClientItem, 0)

void CPubCntrItem::OnChange(UINT notification, DWORD param)
{
    COleClientItem::OnChange(notification, param);
    if (COleDocument* document = GetDocument()) document->UpdateAllViews(nullptr, 0, nullptr);
}

void CPubCntrItem::OnDeactivateUI(BOOL undoable)
{
    COleClientItem::OnDeactivateUI(undoable);
    Deactivate();
}
