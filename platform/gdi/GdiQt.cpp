// The Qt seam for the other platform layers: DCs over a painter, bitmaps
// from images, fonts and colours.

#include "platform/gdi/GdiInternal.h"

using namespace gdi;

// The DC only borrows the painter, so the caller must keep it alive until the DC is released. A
// null device falls back to the one the painter is on, and a null painter gives no DC.
HDC CreateDCOnPainter(QPainter* painter, QPaintDevice* device, DcKind kind)
{
    if (!painter) return nullptr;
    auto* dc = new DeviceContext;
    // A memory DC paints its selected bitmap and not a painter, so that kind is turned into a
    // window DC here.
    dc->kind = kind == DcKind::Memory ? DcKind::Window : kind;
    dc->painter = painter;
    dc->device = device ? device : painter->device();
    // Window DCs keep the resolution a new DeviceContext starts with, whatever the device reports.
    if (dc->kind != DcKind::Window && dc->device) {
        dc->dpiX = dc->device->logicalDpiX();
        dc->dpiY = dc->device->logicalDpiY();
    }
    RegisterDC(dc);
    return dc;
}

void ReleaseDCOnPainter(HDC dc)
{
    // A DC with print set is left alone here, as is a handle that is no longer live.
    DeviceContext* d = LiveDC(dc);
    if (d && !d->print) DeleteDC(dc);
}

QPainter* PainterOfDC(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    return d ? d->painter : nullptr;
}

void SetDCSurfaceSize(HDC dc, int width, int height)
{
    if (DeviceContext* d = LiveDC(dc)) d->surfaceSize = QSize(std::max(0, width), std::max(0, height));
}

void SetDCResolution(HDC dc, int dpiX, int dpiY)
{
    DeviceContext* d = LiveDC(dc);
    // Both values must be positive or neither changes; a DC with print set keeps its own
    // resolution.
    if (d && !d->print && dpiX > 0 && dpiY > 0) {
        d->dpiX = dpiX;
        d->dpiY = dpiY;
    }
}

HBITMAP BitmapFromImage(const QImage& image)
{
    if (image.isNull()) return nullptr;
    auto* b = new BitmapObject;
    // A copy of its own: the image may be a window surface a painter is on.
    b->image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // convertToFormat hands back shared pixels when the format already matches, and equal
    // addresses show that. constBits is used because bits() would itself detach the image.
    if (b->image.constBits() == image.constBits()) b->image = b->image.copy();
    Register(b);
    return b;
}

const QImage* ImageOfBitmap(HBITMAP bitmap)
{
    BitmapObject* b = LiveBitmap(bitmap);
    return b ? &b->image : nullptr;
}

const QImage* ImageOfDC(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    return d ? d->bitmapImage() : nullptr;
}

BOOL DrawImageOnDC(HDC dc, int x, int y, const QImage& image)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || image.isNull()) return FALSE;
    // Recorded before a painter is obtained, so the log also holds a call that then returns FALSE.
    if (Recording(d))
        Record(d,
               "DrawImage " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(image.width()) + "x" +
                   std::to_string(image.height()));
    PaintScope scope(d, false);
    if (!scope.ok()) return FALSE;
    scope.p().drawImage(d->toDevice(x, y), image);
    return TRUE;
}

BOOL DrawImageOnDC(HDC dc, const RECT& rect, const QImage& image)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || image.isNull()) return FALSE;
    if (Recording(d))
        Record(d,
               "DrawImage " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                   std::to_string(rect.right) + "," + std::to_string(rect.bottom));
    PaintScope scope(d, false);
    if (!scope.ok()) return FALSE;
    scope.p().drawImage(QRectF(d->toDeviceRect(rect.left, rect.top, rect.right, rect.bottom)), image);
    return TRUE;
}

QColor QtColor(COLORREF color)
{
    // Just the three colour bytes are read: a palette index in a COLORREF is not looked up here.
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF ColorRefOf(const QColor& color)
{
    return RGB(BYTE(color.red()), BYTE(color.green()), BYTE(color.blue()));
}
