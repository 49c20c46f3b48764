// Block transfers, pattern fills, pixels and flood fill. On image-backed DCs
// the raster operation is evaluated per pixel from pattern, source and
// destination, exactly as GDI defines it; on a printer or PDF page only the
// operations that need not read the page are drawn.

#include "platform/gdi/GdiInternal.h"

#include <QPaintEngine>

#include <cmath>
#include <vector>

namespace gdi {
namespace {

// Carries out block transfers, fills, inversion, single pixels and flood fill on a device context.
// BitBlt, StretchBlt and PatBlt meet in Transfer, which resolves the source; Transfer and
// TransferImage then hand over to Apply, which works out the device rectangles and mirroring.
// Apply asks PixelSurfaceOf for direct access to the destination pixels: with it BlitPixels
// evaluates the operation pixel by pixel, without it BlitWithPainter draws what a QPainter can
// express and returns false for the rest. The flood fill needs to read its target and therefore
// has no painter path.
BYTE RopIndex(DWORD rop)
{
    // Bits 16 to 23 hold the truth table of the operation; SRCCOPY, 0x00CC0020, gives 0xCC.
    return BYTE((rop >> 16) & 0xFF);
}
// Compares the table entries that differ only in the source bit, i and i + 2 for i = 0, 1, 4, 5,
// which is the mask 0x33. For 0xCC they differ, so a source is needed; 0xF0 gives 0x3C ^ 0xF0 =
// 0xCC, and masked that is 0.
bool UsesSource(BYTE r)
{
    return (((r >> 2) ^ r) & 0x33) != 0;
}
// The same test for the pattern bit, comparing entry i with i + 4: 0xF0 needs a brush, 0xCC does
// not.
bool UsesPattern(BYTE r)
{
    return (((r >> 4) ^ r) & 0x0F) != 0;
}

// The result of a ternary raster operation: bit i of the index names the
// result for pattern bit (i & 4), source bit (i & 2), destination bit (i & 1).
QRgb Rop3(BYTE rop, QRgb p, QRgb s, QRgb d)
{
    // The common operations skip the loop below; they give the same result as it would.
    switch (rop) {
        case 0xCC: return s | 0xFF000000u;
        case 0xF0: return p | 0xFF000000u;
        case 0x00: return 0xFF000000u;
        case 0xFF: return 0xFFFFFFFFu;
        default: break;
    }
    quint32 r = 0;
    for (int i = 0; i < 8; ++i) {
        // Each set table bit adds the colour bits where pattern, source and destination have just
        // that combination. For 0x88 bits 3 and 7 are set, and together they yield s & d whatever
        // the pattern is.
        if (rop & (1 << i)) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    // The complements have disturbed the alpha byte as well, so it is set to opaque again.
    return (r & 0xFFFFFFu) | 0xFF000000u;
}

// Gives the recording a readable name; an operation without one appears as its full hexadecimal
// code.
std::string RopName(DWORD rop)
{
    switch (rop) {
        case SRCCOPY: return "SRCCOPY";
        case SRCPAINT: return "SRCPAINT";
        case SRCAND: return "SRCAND";
        case SRCINVERT: return "SRCINVERT";
        case SRCERASE: return "SRCERASE";
        case NOTSRCCOPY: return "NOTSRCCOPY";
        case NOTSRCERASE: return "NOTSRCERASE";
        case MERGECOPY: return "MERGECOPY";
        case MERGEPAINT: return "MERGEPAINT";
        case PATCOPY: return "PATCOPY";
        case PATPAINT: return "PATPAINT";
        case PATINVERT: return "PATINVERT";
        case DSTINVERT: return "DSTINVERT";
        case BLACKNESS: return "BLACKNESS";
        case WHITENESS: return "WHITENESS";
        default: {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "0x%08X", unsigned(rop));
            return buffer;
        }
    }
}

// The source of a transfer: its pixels in its own device space.
struct Source {
    // Stays null when the source is a plain image, which then has no background colour to decide a
    // monochrome conversion.
    DeviceContext* dc = nullptr;
    // Points at an image owned elsewhere, which must outlive the transfer.
    PixelSurface surface;
    QRect rect;  // source device rectangle, normalised
    bool flipX = false;
    bool flipY = false;
};

// The source pixel for destination pixel (dx, dy) of destination rect dr,
// converted to the destination's colour kind.
QRgb SourcePixel(const Source& src, const QRect& dr, int dx, int dy, const DeviceContext* dest, bool* outside)
{
    const QRect& sr = src.rect;
    // Samples at the centre of the destination pixel, in 64 bits so that the product cannot
    // overflow. Stretching 2 pixels to 4 reads columns 0, 0, 1, 1; shrinking 4 to 2 reads 1 and 3.
    // The destination rectangle must not be empty, as its size is the divisor.
    int u = int((std::int64_t(dx - dr.x()) * sr.width() * 2 + sr.width()) / (std::int64_t(dr.width()) * 2));
    int v = int((std::int64_t(dy - dr.y()) * sr.height() * 2 + sr.height()) / (std::int64_t(dr.height()) * 2));
    // Mirroring comes after scaling and counts from the far edge, so u stays within 0 to width -
    // 1.
    if (src.flipX) u = sr.width() - 1 - u;
    if (src.flipY) v = sr.height() - 1 - v;
    QPoint p(sr.x() + u + src.surface.offset.x(), sr.y() + v + src.surface.offset.y());
    *outside = !src.surface.image->rect().contains(p);
    // A source rectangle may reach beyond its image; the missing part enters the operation as
    // black.
    if (*outside) return 0xFF000000u;
    // Reads a pixel as 32 bits, so the source image has to be in a 32-bit format.
    QRgb s = reinterpret_cast<const QRgb*>(src.surface.image->constScanLine(p.y()))[p.x()];
    const bool destMono = dest->monochrome();
    if (src.surface.monochrome && !destMono)
        return ColorForDC(dest, (s & 0xFFFFFFu) ? dest->state.bkColor : dest->state.textColor).rgb();
    if (!src.surface.monochrome && destMono) {
        if (!src.dc) return MonoPixel(s);  // an image source: nearest of black and white
        // From colour to monochrome, pixels in the source DC's background colour turn white and
        // all others black. The opposite direction above uses the destination's colours: white
        // takes its background colour, black its text colour.
        return SameRgb(s, ColorForDC(src.dc, src.dc->state.bkColor).rgb()) ? 0xFFFFFFFFu : 0xFF000000u;
    }
    return s;
}

// Evaluates the operation on every pixel of the destination rectangle.
void BlitPixels(DeviceContext* d, PixelSurface& dest, const QRect& dr, const Source* src, BYTE rop)
{
    const BrushObject* brush = d->state.brush.get();
    const bool pattern = UsesPattern(rop);
    const bool mono = dest.monochrome;
    // The rectangle is in device coordinates and the clip in image coordinates, hence the shift.
    // What remains lies inside the clip, so the raw writes below need no further check.
    QRegion area = dest.clip & QRegion(dr.translated(dest.offset));
    QImage* image = dest.image;
    // The rectangles of a QRegion do not overlap. An inverting operation relies on that, since a
    // pixel visited twice would be back at its old value.
    for (const QRect& r : area) {
        for (int iy = r.top(); iy <= r.bottom(); ++iy) {
            auto* line = reinterpret_cast<QRgb*>(image->scanLine(iy));
            for (int ix = r.left(); ix <= r.right(); ++ix) {
                // Goes back to device coordinates, in which SourcePixel measures from dr and
                // BrushPixel gets its position.
                const int x = ix - dest.offset.x(), y = iy - dest.offset.y();
                QRgb s = 0;
                if (src) {
                    bool outside = false;
                    s = SourcePixel(*src, dr, x, y, d, &outside);
                }
                QRgb p = pattern ? BrushPixel(d, brush, x, y) : 0;
                // The old destination pixel is an operand and is overwritten right after, so the
                // source must not be the same image; Apply sees to that with a copy.
                QRgb out = Rop3(rop, p, s, line[ix]);
                // Keeps a monochrome bitmap to black and white even when the brush or the
                // operation yields a colour.
                if (mono) out = MonoPixel(out);
                line[ix] = out;
            }
        }
    }
}

// Only the raster engine really combines with the page (the PDF engine
// claims raster operations but cannot carry them out).
bool HasRasterOps(QPainter& p)
{
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
}

// The source rectangle as an image the size of the source pixels.
QImage SourceImage(const Source& src, const DeviceContext* dest)
{
    // The format has an alpha channel because BlitWithPainter later makes single pixels
    // transparent.
    QImage out(src.rect.size(), QImage::Format_ARGB32);
    // With a target of the source's own size the scaling in SourcePixel maps each pixel to itself,
    // and only mirroring and colour conversion remain. The painter does the resizing when it
    // draws.
    const QRect whole(QPoint(0, 0), src.rect.size());
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            bool outside = false;
            line[x] = SourcePixel(src, whole, x, y, dest, &outside) | 0xFF000000u;
        }
    }
    return out;
}

// A transfer onto a device that cannot be read back.
bool BlitWithPainter(DeviceContext* d, const QRect& dr, const Source* src, BYTE rop)
{
    PaintScope scope(d, false);
    if (!scope.ok()) return false;
    QPainter& p = scope.p();
    QBrush brush = BrushForDC(d, d->state.brush.get());
    switch (rop) {
        case 0x00: p.fillRect(dr, Qt::black); return true;
        case 0xFF: p.fillRect(dr, Qt::white); return true;
        case 0xF0: p.fillRect(dr, brush); return true;
        default: break;
    }
    if (src) {
        // Limits the temporary image to 2^27 pixels, which at four bytes each is 512 MB. The
        // product is taken in 64 bits so that large extents cannot wrap past the test.
        if (std::int64_t(src->rect.width()) * src->rect.height() > (std::int64_t(1) << 27)) return false;
        QImage image = SourceImage(*src, d);
        switch (rop) {
            case 0xCC: p.drawImage(QRectF(dr), image); return true;
            case 0x33:
                // InvertRgb leaves alpha alone, so the inverted image stays opaque.
                image.invertPixels(QImage::InvertRgb);
                p.drawImage(QRectF(dr), image);
                return true;
            case 0x88:  // AND: white leaves the page as it is
            case 0xEE:  // OR: black leaves the page as it is
            {
                // Pixels of the neutral colour become fully transparent, and the others are
                // painted over the page as they are. For black and white masks that equals the
                // real operation: black AND anything is black, white OR anything is white.
                const QRgb keep = rop == 0x88 ? 0xFFFFFFu : 0x000000u;
                for (int y = 0; y < image.height(); ++y) {
                    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                    for (int x = 0; x < image.width(); ++x)
                        if ((line[x] & 0xFFFFFFu) == keep) line[x] = 0;
                }
                p.drawImage(QRectF(dr), image);
                return true;
            }
            default: break;
        }
        // The remaining operations depend on what is already on the page, so they need an engine
        // that can combine with it.
        if (!HasRasterOps(p)) return false;
        QPainter::CompositionMode mode;
        switch (rop) {
            // Each table is matched to Qt's mode with the same formula: 0x66 is S ^ D, 0x44 is S &
            // ~D, 0x11 is ~S & ~D and 0xBB is ~S | D.
            case 0x66: mode = QPainter::RasterOp_SourceXorDestination; break;
            case 0x44: mode = QPainter::RasterOp_SourceAndNotDestination; break;
            case 0x11: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
            case 0xBB: mode = QPainter::RasterOp_NotSourceOrDestination; break;
            default: return false;
        }
        p.setCompositionMode(mode);
        p.drawImage(QRectF(dr), image);
        return true;
    }
    if (!HasRasterOps(p)) return false;
    if (rop == 0x55) {
        // This mode looks only at the destination, so the fill colour has no influence.
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(dr, Qt::black);
        return true;
    }
    if (rop == 0x5A) {
        // The brush takes the role of Qt's source here, which turns S ^ D into the wanted P ^ D.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(dr, brush);
        return true;
    }
    return false;
}

// Declared ahead because Transfer and TransferImage call it before its definition further down.
bool Apply(DeviceContext* d, int x, int y, int w, int h, Source* src, BYTE r);

BOOL Transfer(const char* name, HDC dest, int x, int y, int w, int h, HDC source, int xs, int ys, int ws, int hs,
              DWORD rop)
{
    DeviceContext* d = LiveDC(dest);
    if (!d) return FALSE;
    const BYTE r = RopIndex(rop);
    // The source handle is looked up only if the operation reads a source, so a BitBlt with
    // PATCOPY works with a null one.
    DeviceContext* s = UsesSource(r) ? LiveDC(source) : nullptr;
    // Recording comes before the source is checked, so a call that then fails for lack of a source
    // is in the record too.
    if (Recording(d)) {
        std::string entry = std::string(name) + " " + std::to_string(x) + "," + std::to_string(y) + "," +
                            std::to_string(w) + "," + std::to_string(h);
        if (UsesSource(r))
            entry += " from " + std::to_string(xs) + "," + std::to_string(ys) +
                     (std::string(name) == "StretchBlt" ? "," + std::to_string(ws) + "," + std::to_string(hs) : "");
        Record(d, entry + " " + RopName(rop));
    }
    if (UsesSource(r) && !s) return FALSE;
    Source src;
    if (s) {
        // A memory DC's bitmap is synchronised first, before its pixels are fetched for reading.
        if (s->kind == DcKind::Memory) SyncDibSection(s->state.bitmap.get());
        if (!PixelSurfaceOf(s, src.surface, true)) return FALSE;
        // Both corners go through the source DC's own mapping. Their difference gives the extent
        // in device pixels, with a sign that Apply needs to detect mirroring.
        QPoint sa = s->toDevice(xs, ys), sb = s->toDevice(xs + ws, ys + hs);
        src.dc = s;
        src.rect = QRect(sa, QSize(sb.x() - sa.x(), sb.y() - sa.y()));  // signed, normalised below
    }
    return Apply(d, x, y, w, h, s ? &src : nullptr, r) ? TRUE : FALSE;
}

}  // namespace

bool TransferImage(DeviceContext* d, int x, int y, int w, int h, const QImage& image, const QRect& sourceRect,
                   DWORD rop)
{
    // The conversion provides the 32-bit pixels that SourcePixel reads. The local copy lives until
    // Apply returns, which is as long as src points to it.
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Source src;
    src.surface.image = &rgb;
    src.surface.offset = QPoint(0, 0);
    src.rect = sourceRect;
    return Apply(d, x, y, w, h, &src, RopIndex(rop));
}

namespace {

// Carries out a transfer to the logical destination rectangle. The source
// rectangle comes in device pixels with signed extents; opposite signs of
// destination and source extents mirror.
bool Apply(DeviceContext* d, int x, int y, int w, int h, Source* src, BYTE r)
{
    // Mapping both corners, rather than a corner and a size, lets negative extents and upward axes
    // come out right. In MM_TEXT x = 20 with w = -10 gives a = 20 and b = 10, so columns 10 to 19
    // are covered.
    QPoint a = d->toDevice(x, y), b = d->toDevice(x + w, y + h);
    QRect dr(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    // An empty destination counts as success with nothing to draw; it also keeps a zero divisor
    // out of SourcePixel.
    if (dr.isEmpty()) return true;
    if (src) {
        const QRect signedRect = src->rect;
        src->rect = QRect(std::min(signedRect.left(), signedRect.left() + signedRect.width()),
                          std::min(signedRect.top(), signedRect.top() + signedRect.height()),
                          std::abs(signedRect.width()),
                          std::abs(signedRect.height()));
        if (src->rect.isEmpty()) return true;
        // Mirrors only if exactly one of the two extents is negative; two negative ones cancel
        // out.
        src->flipX = ((b.x() - a.x()) < 0) != (signedRect.width() < 0);
        src->flipY = ((b.y() - a.y()) < 0) != (signedRect.height() < 0);
    }
    // HALFTONE averages the source pixels that a resized copy merges (between
    // bitmaps of one colour kind; a colour conversion stays exact).
    QImage smooth;
    if (src && r == 0xCC && d->state.stretchMode == HALFTONE && src->rect.size() != dr.size() &&
        src->surface.monochrome == d->monochrome()) {
        // Cuts the source out in image coordinates, resizes it and builds the mirroring in. The
        // lines after it therefore reset offset, rectangle and flip flags, otherwise the image
        // would be shifted or mirrored a second time.
        smooth = src->surface.image->copy(src->rect.translated(src->surface.offset))
                     .scaled(dr.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .mirrored(src->flipX, src->flipY)
                     .convertToFormat(QImage::Format_RGB32);
        src->surface.image = &smooth;
        src->surface.offset = QPoint(0, 0);
        src->rect = smooth.rect();
        src->flipX = src->flipY = false;
    }
    PixelSurface target;
    if (PixelSurfaceOf(d, target)) {
        // A source that is the destination itself is read from a copy.
        QImage copy;
        // Without the copy an overlapping move would read pixels it has just written: shifting a
        // row one to the right would spread its first pixel over the whole row.
        if (src && src->surface.image == target.image) {
            copy = target.image->copy();
            src->surface.image = &copy;
        }
        BlitPixels(d, target, dr, src, r);
        return true;
    }
    return BlitWithPainter(d, dr, src, r);
}

}  // namespace

// Takes the region in device coordinates. On a device without direct pixel access the result is
// false if one of the rectangles could not be inverted.
bool InvertDeviceRegion(DeviceContext* d, const QRegion& region)
{
    PixelSurface target;
    if (PixelSurfaceOf(d, target)) {
        for (const QRect& r : region) BlitPixels(d, target, r, nullptr, 0x55);
        return true;
    }
    bool ok = true;
    // The call stands before "&& ok" so that the remaining rectangles are still inverted after one
    // has failed.
    for (const QRect& r : region) ok = BlitWithPainter(d, r, nullptr, 0x55) && ok;
    return ok;
}

}  // namespace gdi

using namespace gdi;

// Passes the same extents for both sides, each in the logical units of its own DC. If the two
// mappings differ, the copy is therefore still resized.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xs, int ys, DWORD rop)
{
    return Transfer("BitBlt", dest, x, y, width, height, source, xs, ys, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xs, int ys, int ws, int hs, DWORD rop)
{
    return Transfer("StretchBlt", dest, x, y, width, height, source, xs, ys, ws, hs, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    // There is no source handle to read from, so operations that need one are refused before
    // anything is recorded.
    if (UsesSource(RopIndex(rop))) return FALSE;
    return Transfer("PatBlt", dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

BOOL InvertRect(HDC dc, const RECT* rect)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || !rect) return FALSE;
    if (Recording(d))
        Record(d,
               "InvertRect " + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                   std::to_string(rect->right) + "," + std::to_string(rect->bottom));
    // The corners may come in either order, as toDeviceRect sorts them; right and bottom are not
    // part of the area.
    QRect r = d->toDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty()) return TRUE;
    return InvertDeviceRegion(d, QRegion(r)) ? TRUE : FALSE;
}

// ---- pixels ----
COLORREF GetPixel(HDC dc, int x, int y)
{
    DeviceContext* d = LiveDC(dc);
    PixelSurface surface;
    // Asks for read access only, which also accepts an image whose pixels are shared with a copy.
    if (!d || !PixelSurfaceOf(d, surface, true)) return CLR_INVALID;
    QPoint p = d->toDevice(x, y) + surface.offset;
    // The clip lies within the image, so this test also keeps the raw access below in range.
    if (!surface.clip.contains(p)) return CLR_INVALID;
    QRgb c = reinterpret_cast<const QRgb*>(surface.image->constScanLine(p.y()))[p.x()];
    // QRgb and COLORREF hold red and blue in opposite places, so the value is rebuilt from its
    // channels.
    return RGB(BYTE(qRed(c)), BYTE(qGreen(c)), BYTE(qBlue(c)));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return CLR_INVALID;
    if (Recording(d)) Record(d, "SetPixel " + std::to_string(x) + "," + std::to_string(y) + " " + ColorText(color));
    PixelSurface surface;
    QColor c = ColorForDC(d, color);
    if (PixelSurfaceOf(d, surface)) {
        QPoint p = d->toDevice(x, y) + surface.offset;
        if (!surface.clip.contains(p)) return CLR_INVALID;
        reinterpret_cast<QRgb*>(surface.image->scanLine(p.y()))[p.x()] = c.rgb() | 0xFF000000u;
    } else {
        PaintScope scope(d, false);
        if (!scope.ok()) return CLR_INVALID;
        // Without direct access the pixel is drawn as a rectangle of one device unit, whatever the
        // mapping scale is.
        scope.p().fillRect(QRect(d->toDevice(x, y), QSize(1, 1)), c);
    }
    // Returns the colour that ColorForDC chose for this DC, which can differ from the one asked
    // for.
    return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color)
{
    return SetPixel(dc, x, y, color) != CLR_INVALID;
}

// ---- flood fill ----
BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || (type != FLOODFILLBORDER && type != FLOODFILLSURFACE)) return FALSE;
    if (Recording(d))
        Record(d,
               std::string(type == FLOODFILLBORDER ? "FloodFill " : "ExtFloodFill surface ") + std::to_string(x) + "," +
                   std::to_string(y) + " " + ColorText(color));
    PixelSurface surface;
    if (!PixelSurfaceOf(d, surface)) return FALSE;  // a printer page cannot be read back
    QPoint start = d->toDevice(x, y) + surface.offset;
    if (!surface.clip.contains(start)) return FALSE;
    QImage& image = *surface.image;
    const QRgb key = ColorForDC(d, color).rgb();
    // The key colour means the edge for FLOODFILLBORDER and the area itself for FLOODFILLSURFACE;
    // the search needs only this one test for both.
    auto inside = [&](QRgb c) { return type == FLOODFILLBORDER ? !SameRgb(c, key) : SameRgb(c, key); };
    auto pixel = [&](QPoint p) -> QRgb& { return reinterpret_cast<QRgb*>(image.scanLine(p.y()))[p.x()]; };
    // A start point on the border, or not in the surface colour, has no area to fill and is a
    // failure.
    if (!inside(pixel(start))) return FALSE;
    const BrushObject* brush = d->state.brush.get();
    if (IsNullBrush(brush)) return TRUE;

    // Find the area first, then paint it: the brush may use the key colour.
    const QRect bounds = surface.clip.boundingRect();
    // One flag for each pixel of the clip's bounding rectangle, row by row. With bounds at (10,
    // 20) and a width of 100, the point (12, 21) has index 1 * 100 + 2 = 102.
    std::vector<bool> seen(std::size_t(bounds.width()) * std::size_t(bounds.height()), false);
    auto index = [&](QPoint p) {
        return std::size_t(p.y() - bounds.y()) * std::size_t(bounds.width()) + std::size_t(p.x() - bounds.x());
    };
    std::vector<QPoint> area;
    std::vector<QPoint> stack{start};
    // Points are marked when they are first met, not when they are taken off the stack, so none
    // gets into the area twice.
    seen[index(start)] = true;
    while (!stack.empty()) {
        QPoint p = stack.back();
        stack.pop_back();
        area.push_back(p);
        // Only the four direct neighbours count, so the fill does not slip through a diagonal
        // line.
        const QPoint next[4] = {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)};
        for (const QPoint& n : next) {
            // The bounds test must stay first, because index is valid only for points inside them.
            // The clip can be smaller than its bounding rectangle and is tested separately.
            if (!bounds.contains(n) || seen[index(n)] || !surface.clip.contains(n)) continue;
            seen[index(n)] = true;
            if (inside(pixel(n))) stack.push_back(n);
        }
    }
    for (const QPoint& p : area) {
        bool clear = false;
        QRgb c = BrushPixel(d, brush, p.x() - surface.offset.x(), p.y() - surface.offset.y(), &clear);
        // Where the brush reports a clear pixel, the old colour stays.
        if (!clear) pixel(p) = c | 0xFF000000u;
    }
    return TRUE;
}

BOOL FloodFill(HDC dc, int x, int y, COLORREF border)
{
    return ExtFloodFill(dc, x, y, border, FLOODFILLBORDER);
}
