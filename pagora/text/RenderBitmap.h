#pragma once
// The render bitmap an opaque text box composes its text in on the screen
// before one copy to the window: 8 bits a pixel in the program's 256
// colours, grown as needed and kept for the next drawing.

#include "platform/mfc/DC.h"

class CBRenderBitmap {
public:
    CBRenderBitmap() = default;
    ~CBRenderBitmap();
    CBRenderBitmap(const CBRenderBitmap&) = delete;
    CBRenderBitmap& operator=(const CBRenderBitmap&) = delete;

    // Ready for a rectangle of dc's logical units: its device size plus 32
    // pixels right and below, the width a multiple of 4. A bitmap at least
    // that wide and high is kept; otherwise a new one is made. FALSE when it
    // cannot be.
    BOOL Ensure(CDC* dc, const CRect& rect);
    HBITMAP Get() const { return m_bitmap; }
    // The device rectangle the bitmap was made for.
    const CRect& Extent() const { return m_extent; }

private:
    HBITMAP m_bitmap = nullptr;
    CRect m_extent;
};
