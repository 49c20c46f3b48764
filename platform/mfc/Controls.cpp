// CStatic, CButton's reflected owner drawing, CBitmapButton.

#include "platform/mfc/Controls.h"

// Carries out the picture and button controls, chiefly a button that paints itself from up to four
// bitmaps. AutoLoad subclasses a dialog item, loads the pictures named after its text and sizes
// the button to the up picture. Each WM_DRAWITEM reflected to OnChildNotify then reaches DrawItem,
// which picks a bitmap by the item's state. Only the up picture is required, as it is the fallback
// for the others.
IMPLEMENT_DYNAMIC(CEdit, CWnd)

HBITMAP CStatic::SetBitmap(HBITMAP bitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

HBITMAP CStatic::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0));
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CBitmapButton::LoadBitmaps(LPCSTR up, LPCSTR down, LPCSTR focus, LPCSTR disabled)
{
    // The old pictures go first, so a reload that fails leaves the button with none rather than
    // with its former ones.
    for (CBitmap* b : {&m_bitmap, &m_bitmapSel, &m_bitmapFocus, &m_bitmapDisabled}) b->DeleteObject();
    if (!up || !m_bitmap.LoadBitmap(up)) return FALSE;
    // Failures of the optional pictures are not reported; DrawItem tests each handle and falls
    // back.
    if (down) m_bitmapSel.LoadBitmap(down);
    if (focus) m_bitmapFocus.LoadBitmap(focus);
    if (disabled) m_bitmapDisabled.LoadBitmap(disabled);
    return TRUE;
}

BOOL CBitmapButton::LoadBitmaps(UINT up, UINT down, UINT focus, UINT disabled)
{
    auto name = [](UINT id) { return id ? MAKEINTRESOURCE(id) : nullptr; };
    return LoadBitmaps(name(up), name(down), name(focus), name(disabled));
}

BOOL CBitmapButton::LoadPicturesOfItem(UINT id, CWnd* parent)
{
    if (!SubclassDlgItem(id, parent)) return FALSE;
    CString stem;
    GetWindowText(stem);
    // An item with the text "OK" asks for "OKU", "OKD", "OKF" and "OKX".
    return LoadBitmaps(stem + "U", stem + "D", stem + "F", stem + "X");
}

BOOL CBitmapButton::AutoLoad(UINT id, CWnd* parent)
{
    if (!LoadPicturesOfItem(id, parent)) return FALSE;
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent()
{
    BITMAP b{};
    if (!m_bitmap.m_hObject || !m_bitmap.GetBitmap(&b)) return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, b.bmWidth, b.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item) return;
    CBitmap* picture = &m_bitmap;
    const UINT state = item->itemState;
    // The order is the priority: a button both pressed and focused shows the down picture, or the
    // focus picture when there is no down one.
    if ((state & ODS_SELECTED) && m_bitmapSel.m_hObject)
        picture = &m_bitmapSel;
    else if ((state & ODS_FOCUS) && m_bitmapFocus.m_hObject)
        picture = &m_bitmapFocus;
    else if ((state & ODS_DISABLED) && m_bitmapDisabled.m_hObject)
        picture = &m_bitmapDisabled;
    if (!picture->m_hObject) return;
    CDC* dc = CDC::FromHandle(item->hDC);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(picture);
    const RECT& r = item->rcItem;
    // Copied from the picture's top left corner at the item's size, without scaling, so a button
    // smaller than its picture crops it.
    dc->BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &memory, 0, 0, SRCCOPY);
    // A bitmap can be selected into only one context at a time, so it is released before the
    // memory context goes.
    memory.SelectObject(old);
}
