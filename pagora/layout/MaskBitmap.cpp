// CBMaskBitmap: the transparent colour's mask, and the off-screen composition
// of picture and background with the exclusive-or, and, exclusive-or steps.

#include "pagora/layout/MaskBitmap.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiDib.h"
#include "platform/gdi/GdiDraw.h"
#include "platform/gdi/GdiObjects.h"

// Draws a picture with one colour left out, by way of a monochrome mask and an off-screen work
// bitmap. DrawTransparent builds the mask if there is none, composes picture and background in the
// work bitmap and copies the wanted piece to the target. The bitmaps and contexts are kept between
// calls and freed here; each drawing selects its bitmaps out again, since GDI does not delete a
// bitmap that is still selected into a context.
CBMaskBitmap::~CBMaskBitmap()
{
    if (m_mask) ::DeleteObject(m_mask);
    if (m_maskDC) ::DeleteDC(m_maskDC);
    if (m_pictureDC) ::DeleteDC(m_pictureDC);
    if (m_work) ::DeleteObject(m_work);
    if (m_workDC) ::DeleteDC(m_workDC);
}

void CBMaskBitmap::ReadSize()
{
    // A size is kept once both sides are nonzero; a failed read leaves zeros and is tried again on
    // the next call.
    if (m_width != 0 && m_height != 0) return;
    BITMAP description{};
    if (m_hObject && GetBitmap(&description)) {
        m_width = description.bmWidth;
        m_height = description.bmHeight;
    }
}

int CBMaskBitmap::GetWidth()
{
    ReadSize();
    return m_width;
}

int CBMaskBitmap::GetHeight()
{
    ReadSize();
    return m_height;
}

void CBMaskBitmap::BuildMask(HDC dc)
{
    // The old mask goes first, so an early return leaves none and DrawTransparent then draws
    // nothing.
    if (m_mask) ::DeleteObject(m_mask);
    m_mask = nullptr;
    const int w = GetWidth(), h = GetHeight();
    if (!m_hObject || w <= 0 || h <= 0) return;
    HDC maskDC = ::CreateCompatibleDC(dc);
    HDC pictureDC = ::CreateCompatibleDC(dc);
    m_mask = ::CreateBitmap(w, h, 1, 1, nullptr);
    HGDIOBJ oldMask = ::SelectObject(maskDC, m_mask);
    HGDIOBJ oldPicture = ::SelectObject(pictureDC, m_hObject);
    // pixels of the top-left pixel's colour become 1, all others 0
    ::SetBkColor(pictureDC, ::GetPixel(pictureDC, 0, 0));
    ::BitBlt(maskDC, 0, 0, w, h, pictureDC, 0, 0, SRCCOPY);
    ::SelectObject(maskDC, oldMask);
    ::SelectObject(pictureDC, oldPicture);
    ::DeleteDC(maskDC);
    ::DeleteDC(pictureDC);
}

void CBMaskBitmap::DrawTransparent(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY)
{
    if (!m_hObject) return;
    if (!m_mask) BuildMask(dc);
    const int w = GetWidth(), h = GetHeight();
    if (!m_mask || w <= 0 || h <= 0) return;
    if (!m_workDC) m_workDC = ::CreateCompatibleDC(dc);
    // Made from the target's context, because a new memory context holds a monochrome bitmap and
    // would yield another one.
    if (!m_work) m_work = ::CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ oldWork = ::SelectObject(m_workDC, m_work);
    // the target's background under the whole picture, so that the piece
    // copied back at (x, y) lies over its own background
    ::BitBlt(m_workDC, 0, 0, w, h, dc, x - sourceX, y - sourceY, SRCCOPY);
    if (!m_pictureDC) m_pictureDC = ::CreateCompatibleDC(dc);
    if (!m_maskDC) m_maskDC = ::CreateCompatibleDC(dc);
    HGDIOBJ oldPicture = ::SelectObject(m_pictureDC, m_hObject);
    // With white background and black text colours, mask 1 becomes white and 0 black. For
    // background 0x0F and picture 0xF0 the first exclusive-or gives 0xFF; where the mask is 1 this
    // survives and the last step restores 0x0F, where it is 0 it is cleared and the last step
    // gives 0xF0.
    HGDIOBJ oldMask = ::SelectObject(m_maskDC, m_mask);
    ::SetBkColor(m_workDC, RGB(255, 255, 255));
    ::SetTextColor(m_workDC, RGB(0, 0, 0));
    ::BitBlt(m_workDC, 0, 0, w, h, m_pictureDC, 0, 0, SRCINVERT);
    ::BitBlt(m_workDC, 0, 0, w, h, m_maskDC, 0, 0, SRCAND);
    ::BitBlt(m_workDC, 0, 0, w, h, m_pictureDC, 0, 0, SRCINVERT);
    ::BitBlt(dc, x, y, width, height, m_workDC, sourceX, sourceY, SRCCOPY);
    ::SelectObject(m_workDC, oldWork);
    ::SelectObject(m_pictureDC, oldPicture);
    ::SelectObject(m_maskDC, oldMask);
}
