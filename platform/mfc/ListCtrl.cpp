// CImageList and CListCtrl: the class library's calls over the layer's image lists and list view.
#include "platform/mfc/ListCtrl.h"

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

// Wraps an image list handle and the messages of a list view. CImageList holds one handle at a
// time: Create first destroys the old list, so a failed Create leaves none. CListCtrl keeps no
// item data here; its calls fill a record, send it to the control and read the answer from the
// same record.
BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList) return FALSE;
    ImageList_Destroy(m_hImageList);
    // Cleared so that a second call returns FALSE instead of destroying the handle twice.
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask)
{
    if (!bitmap) return -1;
    return ImageList_Add(m_hImageList,
                         static_cast<HBITMAP>(bitmap->GetSafeHandle()),
                         mask ? static_cast<HBITMAP>(mask->GetSafeHandle()) : nullptr);
}

BOOL CImageList::Draw(CDC* dc, int image, POINT at, UINT style)
{
    return dc ? ImageList_Draw(m_hImageList, image, dc->GetSafeHdc(), at.x, at.y, style) : FALSE;
}

CImageList* CListCtrl::SetImageList(CImageList* list, int which)
{
    SendMessage(LVM_SETIMAGELIST, WPARAM(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr));
    return nullptr;  // the previous list is known only by its handle
}

int CListCtrl::InsertItem(int item, LPCSTR text, int image)
{
    LVITEM record;
    // The mask tells the control which fields of the record to read.
    record.mask = LVIF_TEXT | LVIF_IMAGE;
    record.iItem = item;
    record.pszText = const_cast<LPSTR>(text);
    record.iImage = image;
    return InsertItem(&record);
}

CString CListCtrl::GetItemText(int item, int) const
{
    char buffer[1024] = {};
    LVITEM record;
    record.pszText = buffer;
    // The size includes the terminator, so at most 1023 characters come back.
    record.cchTextMax = int(sizeof buffer);
    SendMessage(LVM_GETITEMTEXT, WPARAM(item), reinterpret_cast<LPARAM>(&record));
    return CString(buffer);
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEM record;
    record.state = state;
    // Only bits set in the mask change; a bit in the mask but not in the state is cleared.
    record.stateMask = mask;
    return BOOL(SendMessage(LVM_SETITEMSTATE, WPARAM(item), reinterpret_cast<LPARAM>(&record)));
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const
{
    if (!rect) return FALSE;
    // The message reads the wanted part of the item from left, then overwrites it with the result.
    rect->left = LONG(code);
    return BOOL(SendMessage(LVM_GETITEMRECT, WPARAM(item), reinterpret_cast<LPARAM>(rect)));
}

int CListCtrl::HitTest(POINT at, UINT* flags) const
{
    LVHITTESTINFO info;
    info.pt = at;
    // The answer is -1 when no item lies at the point; the flags then tell where it fell.
    const int item = int(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags) *flags = info.flags;
    return item;
}
