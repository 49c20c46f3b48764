#pragma once
// The seam between platform/gdi and the other platform layers that stand on
// Qt (win, vcl, report, mfc). Not for program code.
//
// A window DC is a DC over a QPainter that its maker (platform/win in
// BeginPaint or GetDC) has begun on the window's paint device. The DC never
// ends or deletes that painter; it saves and restores the painter's state
// around each call and draws in the painter's own coordinates, so a painter
// translated to a child window's origin gives that child's client
// coordinates. When the device is a QImage and the painter's transform is a
// plain translation, the DC reads and writes its pixels directly (GetPixel,
// FloodFill, exact raster operations, BitBlt from it): give window DCs an
// image-backed surface where the program reads back what it drew.

#include "platform/gdi/Gdi.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <QPageSize>

class QPainter;
class QPaintDevice;
struct PrinterChoice;

namespace gdi {
// The paper of a printer choice as the toolkit names it (a PDF file's
// default is A4).
QPageSize PageSizeOf(const PrinterChoice& choice, bool pdf);
}  // namespace gdi

// ---- DCs over a painter ----
// kind is normally DcKind::Window; DcKind::Preview or DcKind::Printer make a
// DC over a painter on a preview page or a printer of the caller's.
// `device` is what the painter paints on (fonts are measured for it).
HDC CreateDCOnPainter(QPainter* painter, QPaintDevice* device, DcKind kind);
// Deletes such a DC (leaving the painter alone). DeleteDC does the same.
void ReleaseDCOnPainter(HDC dc);
// The painter a DC draws through: the one given above, the printer's while a
// document is open, or null (memory DCs paint their bitmap directly).
QPainter* PainterOfDC(HDC dc);
// The DC's device pixel size for window DCs: the window's client size, which
// GetClipBox and the FloodFill bounds use. Defaults to the device's size.
void SetDCSurfaceSize(HDC dc, int width, int height);
// The pixels per inch a DC over a painter reports and maps by (LOGPIXELSX/Y,
// the metric mapping modes, default font sizes): a print preview draws a page
// with the printer's resolution on a scaled painter. Window DCs report 96.
void SetDCResolution(HDC dc, int dpiX, int dpiY);

// ---- bitmaps and images ----
// A colour bitmap holding a copy of the image (converted to 32 bits; alpha
// is kept for DrawImageOnDC). Null image: NULL.
HBITMAP BitmapFromImage(const QImage& image);
// The bitmap's pixels (Format_RGB32, or ARGB32 when made from an image with
// alpha); valid until the bitmap is deleted or drawn on again.
const QImage* ImageOfBitmap(HBITMAP bitmap);
// The pixels a memory DC draws into (its selected bitmap).
const QImage* ImageOfDC(HDC dc);
// Draws an image with its alpha at a logical point, unscaled (icons, cursors).
BOOL DrawImageOnDC(HDC dc, int x, int y, const QImage& image);
// The same, scaled to a logical rectangle.
BOOL DrawImageOnDC(HDC dc, const RECT& rect, const QImage& image);

// ---- fonts and colours ----
// The Qt font a GDI font resolves to on the screen (96 pixels per inch): face
// mapped, size in pixels from lfHeight.
QFont QtFontOf(HFONT font);
// The same for a LOGFONT measured on a DC (its mapping mode and resolution).
QFont QtFontForDC(HDC dc, const LOGFONT& logFont);
// The free face a Windows face name maps to ("Arial" -> "Liberation Sans").
QString MappedFaceName(const LOGFONT& logFont);
QColor QtColor(COLORREF color);
COLORREF ColorRefOf(const QColor& color);

// ---- system colours ----
// platform/win supplies GetSysColor here, so that a brush handle written as
// (HBRUSH)(COLOR_xxx + 1), as window classes and FillRect accept it, paints
// that system colour. Without a provider such handles fail like unknown ones.
using SysColorProvider = COLORREF (*)(int index);
void SetSysColorProvider(SysColorProvider provider);
