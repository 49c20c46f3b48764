#pragma once
// CBMaskBitmap: a bitmap drawn with the colour of its top-left pixel made
// transparent. The mask (1 where the picture has that colour) is made once,
// on the first drawing or by BuildMask; the picture is composed off screen
// over the target's background and copied in one piece, so nothing flickers.
// The work bitmap and the three memory contexts stay from the first drawing
// until the object goes; the work bitmap is made for the first target's
// colour depth.

#include "platform/mfc/GdiObject.h"

class CBMaskBitmap : public CBitmap {
public:
    CBMaskBitmap() = default;
    ~CBMaskBitmap() override;
    CBMaskBitmap(const CBMaskBitmap&) = delete;
    CBMaskBitmap& operator=(const CBMaskBitmap&) = delete;

    // The bitmap's size in pixels, read from it on first use.
    int GetWidth();
    int GetHeight();
    // A new mask for the picture as it is now.
    void BuildMask(HDC dc);
    // Draws the piece width x height from (sourceX, sourceY) of the picture
    // at (x, y), its transparent colour letting the target show.
    void DrawTransparent(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY);

    HBITMAP GetMask() const { return m_mask; }
    HBITMAP GetWorkBitmap() const { return m_work; }

private:
    void ReadSize();

    int m_width = 0;
    int m_height = 0;
    HBITMAP m_mask = nullptr;
    HBITMAP m_work = nullptr;
    HDC m_maskDC = nullptr;
    HDC m_pictureDC = nullptr;
    HDC m_workDC = nullptr;
};
