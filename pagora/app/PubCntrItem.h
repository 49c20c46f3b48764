#pragma once
// CPubCntrItem: the program's embedded or linked object. No object server
// runs here, so the item keeps its record and storage as they were read and
// draws as a placeholder; it always sits at (10, 10)-(210, 210) of the view,
// a change redraws every view, and closing its user interface deactivates it.

#include "platform/mfc/OleDocument.h"

class CPubCntrItem : public COleClientItem {
    DECLARE_SERIAL(CPubCntrItem)
public:
    explicit CPubCntrItem(COleDocument* document = nullptr) : COleClientItem(document) {}

    void Serialize(CArchive& ar) override { COleClientItem::Serialize(ar); }
    void OnChange(UINT notification, DWORD param) override;
    void OnGetItemPosition(CRect& position) override { position = CRect(10, 10, 210, 210); }
    BOOL OnChangeItemPosition(const CRect& position) override
    {
        return COleClientItem::OnChangeItemPosition(position) ? TRUE : FALSE;
    }
    void OnDeactivateUI(BOOL undoable) override;
};
