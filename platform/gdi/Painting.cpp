// How one GDI call reaches a QPainter: the painter for the DC, its clip and
// raster mode, and the Qt pens, brushes and colours made from GDI objects.

#include "platform/gdi/PrintJob.h"

#include <QPaintEngine>

#include <cmath>

namespace gdi {
namespace {

// The pen is Qt's source and the page its destination. R2_COPYPEN and R2_NOP have no case because
// PaintScope deals with both before it calls this.
QPainter::CompositionMode Rop2Mode(int rop2)
{
    switch (rop2) {
        case R2_BLACK: return QPainter::RasterOp_ClearDestination;
        case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
        case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
        case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
        case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
        case R2_NOT: return QPainter::RasterOp_NotDestination;
        case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
        case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
        case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
        case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
        case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
        case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
        case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
        case R2_WHITE: return QPainter::RasterOp_SetDestination;
        default: return QPainter::CompositionMode_SourceOver;
    }
}

// 8 x 8 hatch patterns: true where the hatch line lies.
bool HatchBit(int hatch, int x, int y)
{
    // Masking repeats the pattern every 8 pixels and also works left of or above the origin: -1
    // becomes 7.
    x &= 7;
    y &= 7;
    switch (hatch) {
        case HS_HORIZONTAL: return y == 7;
        case HS_VERTICAL: return x == 7;
        case HS_FDIAGONAL: return x == y;
        case HS_BDIAGONAL: return x + y == 7;
        case HS_CROSS: return x == 7 || y == 7;
        case HS_DIAGCROSS: return x == y || x + y == 7;
        default: return false;
    }
}

// The weights add up to 100, so the result stays within 0 to 255. Against the threshold of 128
// used below, pure green (150) turns white, while pure red (76) and pure blue (28) turn black.
int Luminance(QRgb c)
{
    return (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100;
}

}  // namespace

// A memory DC gets a painter of its own on its bitmap for the lifetime of the scope. Other DCs
// lend their painter, whose state is saved here and restored in the destructor. An early return
// leaves the scope without a painter.
PaintScope::PaintScope(DeviceContext* dc, bool applyRop2) : dc_(dc)
{
    if (dc->kind == DcKind::Memory) {
        QImage* image = dc->bitmapImage();
        if (!image || image->isNull()) return;
        own_ = std::make_unique<QPainter>();
        if (!own_->begin(image)) return;
        p_ = own_.get();
    } else {
        // This has to come before the painter is checked: starting a pending page runs the abort
        // procedure, and if that cancels the job, dc->painter is cleared.
        if (dc->print) EnsurePage(dc);
        if (!dc->painter || !dc->painter->isActive()) return;
        p_ = dc->painter;
        p_->save();
        saved_ = true;
    }
    p_->setRenderHint(QPainter::Antialiasing, false);
    p_->setRenderHint(QPainter::TextAntialiasing, true);
    p_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p_->setBrushOrigin(QPointF(dc->state.brushOrg.x, dc->state.brushOrg.y));
    if (dc->state.clip) {
        // A borrowed painter may already be clipped. The DC's clip then narrows that area and must
        // not replace it, or drawing could spill outside it.
        if (p_->hasClipping())
            p_->setClipRegion(*dc->state.clip, Qt::IntersectClip);
        else
            p_->setClipRegion(*dc->state.clip);
    }
    // R2_NOP leaves the page as it is, so the drawing is marked to be skipped. The other modes
    // need to read the page's pixels and are set on the raster engine alone; elsewhere the drawing
    // is painted normally.
    if (applyRop2 && dc->state.rop2 != R2_COPYPEN) {
        if (dc->state.rop2 == R2_NOP)
            skip_ = true;
        else if (p_->paintEngine() && p_->paintEngine()->type() == QPaintEngine::Raster)
            p_->setCompositionMode(Rop2Mode(dc->state.rop2));
    }
}

PaintScope::~PaintScope()
{
    if (saved_) p_->restore();
    // The painter has to finish before the pixels are edited directly. The pass over the image is
    // needed even though pens and brushes are already black or white, since smoothed text leaves
    // greys behind.
    if (own_ && own_->isActive()) {
        own_->end();
        if (dc_->monochrome()) MakeMonochrome(*dc_->bitmapImage());
    }
}

QColor ColorForDC(const DeviceContext* dc, COLORREF color)
{
    // A top byte of 0x01 marks a palette index in the low 16 bits: 0x01000002 means entry 2.
    // Without a palette, or with an index past its end, the colour is black.
    if ((color >> 24) == 0x01) {
        const PaletteObject* pal = dc->state.palette.get();
        std::size_t i = color & 0xFFFF;
        if (pal && i < pal->entries.size()) {
            const PALETTEENTRY& e = pal->entries[i];
            color = RGB(e.peRed, e.peGreen, e.peBlue);
        } else {
            color = 0;
        }
    }
    QColor c(GetRValue(color), GetGValue(color), GetBValue(color));
    if (dc->monochrome()) return Luminance(c.rgb()) >= 128 ? QColor(Qt::white) : QColor(Qt::black);
    return c;
}

bool IsNullPen(const PenObject* pen)
{
    return !pen || (pen->log.lopnStyle & PS_STYLE_MASK) == PS_NULL;
}

bool IsNullBrush(const BrushObject* brush)
{
    return !brush || brush->log.lbStyle == BS_NULL;
}

// Widths up to 1 give a line one device pixel wide at any scale, and only these can be dashed.
// Wider pens are scaled to device units and are solid with round ends and joins, whatever their
// style says.
QPen PenForDC(const DeviceContext* dc, const PenObject* pen)
{
    if (IsNullPen(pen)) return QPen(Qt::NoPen);
    QPen q(ColorForDC(dc, pen->log.lopnColor));
    const int width = pen->log.lopnWidth.x;
    if (width <= 1) {
        q.setWidth(1);
        q.setCosmetic(true);
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
        switch (pen->log.lopnStyle & PS_STYLE_MASK) {
            // Qt measures dashes in pen widths. As the width is 1 here, these are pixels: 18
            // drawn, then 6 left out.
            case PS_DASH: q.setDashPattern({18, 6}); break;
            case PS_DOT: q.setDashPattern({3, 3}); break;
            case PS_DASHDOT: q.setDashPattern({9, 6, 3, 6}); break;
            case PS_DASHDOTDOT: q.setDashPattern({9, 3, 3, 3, 3, 3}); break;
            default: break;
        }
    } else {
        q.setWidthF(std::max(1.0, double(dc->toDeviceWidth(width))));
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
    }
    return q;
}

// Gives the colour a brush has at one device pixel. The transparent flag is optional; a colour is
// returned even when it is set, so a caller that passes null still gets a usable value.
QRgb BrushPixel(const DeviceContext* dc, const BrushObject* brush, int x, int y, bool* transparent)
{
    if (transparent) *transparent = false;
    if (IsNullBrush(brush)) {
        if (transparent) *transparent = true;
        return 0xFF000000u;
    }
    const int bx = x - dc->state.brushOrg.x, by = y - dc->state.brushOrg.y;
    switch (brush->log.lbStyle) {
        case BS_HATCHED:
            if (HatchBit(int(brush->log.lbHatch), bx, by)) return ColorForDC(dc, brush->log.lbColor).rgb();
            // The gaps between hatch lines show the page in TRANSPARENT mode and the background
            // colour otherwise.
            if (dc->state.bkMode == TRANSPARENT && transparent) *transparent = true;
            return ColorForDC(dc, dc->state.bkColor).rgb();
        case BS_PATTERN: {
            const QImage& pat = brush->pattern;
            if (pat.isNull()) return 0xFF000000u;
            // The remainder of a negative number is negative in C++, so the width is added and the
            // remainder taken again: with width 8, -3 becomes 5.
            int px = ((bx % pat.width()) + pat.width()) % pat.width();
            int py = ((by % pat.height()) + pat.height()) % pat.height();
            QRgb c = pat.pixel(px, py);
            // A monochrome pattern carries no colours of its own: its black pixels take the DC's
            // text colour and the others its background colour, as they are at the time of
            // drawing.
            if (brush->patternMono)
                return ColorForDC(dc, (c & 0xFFFFFF) ? dc->state.bkColor : dc->state.textColor).rgb();
            return ColorForDC(dc, RGB(BYTE(qRed(c)), BYTE(qGreen(c)), BYTE(qBlue(c)))).rgb();
        }
        default: return ColorForDC(dc, brush->log.lbColor).rgb();
    }
}

// Solid brushes map directly. Hatches and patterns are drawn into a tile holding one full period,
// 8 x 8 for a hatch, which Qt then repeats.
QBrush BrushForDC(const DeviceContext* dc, const BrushObject* brush)
{
    if (IsNullBrush(brush)) return QBrush(Qt::NoBrush);
    if (brush->log.lbStyle == BS_SOLID) return QBrush(ColorForDC(dc, brush->log.lbColor));
    QSize size = brush->log.lbStyle == BS_PATTERN && !brush->pattern.isNull() ? brush->pattern.size() : QSize(8, 8);
    QImage tile(size, QImage::Format_ARGB32);
    // The tile starts at the brush origin, where the painter's brush origin puts it.
    const POINT org = dc->state.brushOrg;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            bool clear = false;
            // BrushPixel subtracts the brush origin, so adding it here cancels out and tile pixel
            // (0,0) is pattern pixel (0,0). Without this the origin would be applied twice.
            QRgb c = BrushPixel(dc, brush, x + org.x, y + org.y, &clear);
            tile.setPixel(x, y, clear ? 0u : (c | 0xFF000000u));
        }
    return QBrush(tile);
}

// Reads each row as 32-bit pixels, so the image must be in such a format. Fully transparent pixels
// are left alone.
void MakeMonochrome(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0) continue;
            line[x] = MonoPixel(line[x]);
        }
    }
}

QRgb MonoPixel(QRgb color)
{
    return Luminance(color) >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
}

// Works out for one pixel what Rop2Mode leaves to Qt. For R2_XORPEN, which is 7, the table is 6
// (binary 0110), so (0,1) and (1,0) give 1: a bit is set where pen and page differ.
QRgb Rop2Pixel(int rop2, QRgb pen, QRgb page, bool monochrome)
{
    quint32 r = 0;
    if (rop2 == R2_COPYPEN) {
        r = pen;
    } else {
        // The four bits of rop2 - 1 give the result for (pen bit, page bit)
        // = (0,0), (0,1), (1,0), (1,1).
        const int table = rop2 - 1;
        for (int i = 0; i < 4; ++i)
            if (table & (1 << i)) r |= ((i & 2) ? pen : ~pen) & ((i & 1) ? page : ~page);
    }
    // The table was applied to the alpha bits too, where XOR of two opaque pixels gives 0, so the
    // result is made opaque again.
    r = (r & 0xFFFFFFu) | 0xFF000000u;
    return monochrome ? MonoPixel(r) : r;
}

bool SameRgb(QRgb a, QRgb b)
{
    return (a & 0xFFFFFFu) == (b & 0xFFFFFFu);
}

// The count is in bytes, not characters. Null text or a count of zero or less gives an empty
// string.
QString Utf8(const char* text, int count)
{
    if (!text || count <= 0) return QString();
    return QString::fromUtf8(text, count);
}

}  // namespace gdi
