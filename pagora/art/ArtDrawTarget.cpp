// The art renderer's drawing target on a device context: lazy pens and
// brushes in tinted, palette-relative colours.

#include "pagora/art/ArtDrawTarget.h"

#include "pagora/art/Palettes.h"

// Turns the renderer's drawing calls into GDI calls on a device context. SetDC comes first, since
// without an output the drawing calls do nothing. Setters mostly just record values, and a drawing
// call then goes through RealisePen, RealiseFill or both, which bring the selected objects up to
// date. Frame and fill calls go through OutlineOnly and FillOnly, which swap in a null brush or
// pen for one call. These four share the made objects and the context's original ones, which the
// destructor puts back.
void CBDrawTarget::PolyPolyline(const POINT* points, const int* counts, int polygons)
{
    for (int i = 0; i < polygons; ++i) {
        Polyline(points, counts[i]);
        // With counts 3 and 4, the first line takes points 0 to 2 and the second points 3 to 6.
        points += counts[i];
    }
}

CBGdiTarget::~CBGdiTarget()
{
    // The context must still be valid here, as the old objects are selected back into it. That
    // comes before the deletions, because GDI does not delete a pen or brush while it is selected.
    if (!output_) return;
    if (oldPen_) ::SelectObject(output_, oldPen_);
    if (oldBrush_) ::SelectObject(output_, oldBrush_);
    if (pen_) ::DeleteObject(pen_);
    if (brush_) ::DeleteObject(brush_);
    output_ = attributes_ = nullptr;
}

bool CBGdiTarget::SetDC(HDC output, HDC attributes)
{
    output_ = output;
    // The attribute handle serves only GetResolution; drawing goes to the output.
    attributes_ = attributes ? attributes : output;
    return true;
}

COLORREF CBGdiTarget::DeviceColour(COLORREF colour) const
{
    COLORREF tinted = colour;
    if (tint_ != 100) TintColor(colour, &tinted, tint_);
    // Only the three channels are taken over, so a flag in the high byte of the given colour is
    // replaced by the palette-relative one.
    return PALETTERGB(GetRValue(tinted), GetGValue(tinted), GetBValue(tinted));
}

void CBGdiTarget::RealisePen()
{
    // Without an output the changed mark stays set, so the pen is made by the first call that has
    // one.
    if (!penChanged_ || !output_) return;
    HPEN pen = ::CreatePen(penStyle_, penWidth_, DeviceColour(lineColour_));
    ++pensMade_;
    HGDIOBJ previous = ::SelectObject(output_, pen);
    // A pen made earlier is deleted only now that the new one has taken its place. The first time,
    // the replaced pen is the context's own and is kept for the destructor.
    if (pen_)
        ::DeleteObject(pen_);
    else
        oldPen_ = previous;
    pen_ = pen;
    penChanged_ = false;
}

void CBGdiTarget::RealiseFill()
{
    if (!fillChanged_ || !output_) return;
    HBRUSH brush = ::CreateSolidBrush(DeviceColour(fillColour_));
    ++brushesMade_;
    HGDIOBJ previous = ::SelectObject(output_, brush);
    // The same order as for the pen: select the new brush, then delete the earlier one or keep the
    // context's own.
    if (brush_)
        ::DeleteObject(brush_);
    else
        oldBrush_ = previous;
    brush_ = brush;
    fillChanged_ = false;
}

template <class Draw>
void CBGdiTarget::OutlineOnly(Draw draw)
{
    RealisePen();
    HGDIOBJ previous = ::SelectObject(output_, ::GetStockObject(NULL_BRUSH));
    // If no fill has been made yet, the brush just replaced is the context's own, so it is noted
    // here.
    if (!oldBrush_ && !brush_) oldBrush_ = previous;
    draw();
    ::SelectObject(output_, previous);
}

template <class Draw>
void CBGdiTarget::FillOnly(Draw draw)
{
    RealiseFill();
    HGDIOBJ previous = ::SelectObject(output_, ::GetStockObject(NULL_PEN));
    // The counterpart for the pen: noted only while the target has made none.
    if (!oldPen_ && !pen_) oldPen_ = previous;
    draw();
    ::SelectObject(output_, previous);
}

void CBGdiTarget::MoveTo(int x, int y)
{
    if (output_) ::MoveToEx(output_, x, y, nullptr);
}

void CBGdiTarget::LineTo(int x, int y)
{
    if (!output_) return;
    RealisePen();
    ::LineTo(output_, x, y);
}

void CBGdiTarget::FrameRect(int left, int top, int right, int bottom)
{
    if (output_) OutlineOnly([&] { ::Rectangle(output_, left, top, right, bottom); });
}

void CBGdiTarget::FillRect(int left, int top, int right, int bottom)
{
    // With a null pen GDI's Rectangle comes out one pixel smaller each way: 0, 0, 10, 10 fills 9
    // by 9 pixels.
    if (output_) FillOnly([&] { ::Rectangle(output_, left, top, right, bottom); });
}

void CBGdiTarget::Polyline(const POINT* points, int n)
{
    if (!output_) return;
    RealisePen();
    ::Polyline(output_, points, n);
}

void CBGdiTarget::PolylineTo(const POINT* points, int n)
{
    // Unlike Polyline, this starts at the current position and leaves it at the last point.
    if (!output_) return;
    RealisePen();
    ::PolylineTo(output_, points, n);
}

void CBGdiTarget::Polygon(const POINT* points, int n)
{
    if (!output_) return;
    RealisePen();
    RealiseFill();
    ::Polygon(output_, points, n);
}

void CBGdiTarget::FramePolygon(const POINT* points, int n)
{
    if (output_) OutlineOnly([&] { ::Polygon(output_, points, n); });
}

void CBGdiTarget::FillPolygon(const POINT* points, int n)
{
    if (output_) FillOnly([&] { ::Polygon(output_, points, n); });
}

void CBGdiTarget::PolyPolygon(const POINT* points, const int* counts, int polygons)
{
    // The single-polygon call makes its own check for an output.
    if (polygons == 1) return Polygon(points, counts[0]);
    if (!output_) return;
    RealisePen();
    RealiseFill();
    ::PolyPolygon(output_, points, counts, polygons);
}

void CBGdiTarget::FramePolyPolygon(const POINT* points, const int* counts, int polygons)
{
    if (polygons == 1) return FramePolygon(points, counts[0]);
    if (output_) OutlineOnly([&] { ::PolyPolygon(output_, points, counts, polygons); });
}

void CBGdiTarget::FillPolyPolygon(const POINT* points, const int* counts, int polygons)
{
    if (polygons == 1) return FillPolygon(points, counts[0]);
    if (output_) FillOnly([&] { ::PolyPolygon(output_, points, counts, polygons); });
}

void CBGdiTarget::BeginPath()
{
    if (output_) ::BeginPath(output_);
}

void CBGdiTarget::EndPath()
{
    if (output_) ::EndPath(output_);
}

void CBGdiTarget::FillPath()
{
    // GDI closes open figures, fills them and then discards the path, so stroking it as well takes
    // StrokeAndFillPath.
    if (output_) FillOnly([&] { ::FillPath(output_); });
}

void CBGdiTarget::StrokePath()
{
    if (output_) OutlineOnly([&] { ::StrokePath(output_); });
}

void CBGdiTarget::StrokeAndFillPath()
{
    if (!output_) return;
    RealisePen();
    RealiseFill();
    ::StrokeAndFillPath(output_);
}

void CBGdiTarget::PolyBezierTo(const POINT* points, int n)
{
    // A negative count would turn into a huge one in the cast to DWORD, so it is stopped here.
    if (!output_ || n <= 0) return;
    RealisePen();
    ::PolyBezierTo(output_, points, DWORD(n));
}

void CBGdiTarget::SetDrawMode(int mode)
{
    drawMode_ = static_cast<unsigned short>(mode);
    // The mode goes straight to the context, not through the pen; a mode other than 1 means
    // copying.
    if (output_) ::SetROP2(output_, mode == 1 ? R2_XORPEN : R2_COPYPEN);
}

void CBGdiTarget::SetLineColour(COLORREF colour)
{
    // Untinted values are compared, so setting the same colour again costs no new pen.
    if (colour != lineColour_) {
        lineColour_ = colour;
        penChanged_ = true;
    }
}

void CBGdiTarget::SetPenWidth(unsigned short width)
{
    if (width != penWidth_) {
        penWidth_ = width;
        penChanged_ = true;
    }
}

void CBGdiTarget::SetPenStyle(unsigned short style)
{
    if (style != penStyle_) {
        penStyle_ = style;
        penChanged_ = true;
    }
}

void CBGdiTarget::SetFillColour(COLORREF colour)
{
    if (colour != fillColour_) {
        fillColour_ = colour;
        fillChanged_ = true;
    }
}

POINT CBGdiTarget::GetResolution()
{
    // Without a context the resolution is 0 by 0, which a caller must not divide by.
    if (!attributes_) return POINT{0, 0};
    return POINT{::GetDeviceCaps(attributes_, LOGPIXELSX), ::GetDeviceCaps(attributes_, LOGPIXELSY)};
}
