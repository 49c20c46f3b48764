// Lines, shapes and rectangle fills through QPainter, keeping GDI's pixel
// rules: lines leave out their last point, shapes fill up to but not
// including their right and bottom edge, cosmetic dashes fill their gaps with
// the background colour in OPAQUE mode.

#include "platform/gdi/GdiInternal.h"

#include <QPainterPath>

#include <climits>
#include <cmath>
#include <numbers>

namespace gdi {
namespace {

// Returns a reference so that SetSysColorProvider can assign through it. While it is null,
// ResolveBrush takes no system colour numbers.
SysColorProvider& Provider()
{
    static SysColorProvider provider = nullptr;
    return provider;
}

// Tells which of the two line drawing ways applies. The test uses the pen's logical width, so a
// pen of width 1 counts as cosmetic whatever the scale of the DC.
bool Cosmetic(const DeviceContext* d)
{
    return !d->state.pen || d->state.pen->log.lopnWidth.x <= 1;
}

// Strokes with the selected pen; draw() issues the painter calls.
template <class Draw>
void Stroke(QPainter& p, const DeviceContext* d, Draw draw)
{
    const PenObject* pen = d->state.pen.get();
    if (IsNullPen(pen)) return;
    QPen q = PenForDC(d, pen);
    // Fill leaves its brush in the painter, and without this line the closed shapes drawn here
    // would be filled again.
    p.setBrush(Qt::NoBrush);
    // In OPAQUE mode a solid line in the background colour goes down first and the dashes over it.
    // draw() therefore runs twice and must issue the same calls each time.
    if (q.style() == Qt::CustomDashLine && d->state.bkMode == OPAQUE) {
        QPen gaps = q;
        gaps.setStyle(Qt::SolidLine);
        gaps.setColor(ColorForDC(d, d->state.bkColor));
        p.setPen(gaps);
        draw();
    }
    p.setPen(q);
    draw();
}

template <class Draw>
void Fill(QPainter& p, const DeviceContext* d, const BrushObject* brush, Draw draw)
{
    if (IsNullBrush(brush)) return;
    // With no pen QPainter fills exactly width by height pixels, which gives GDI's excluded right
    // and bottom edge.
    p.setPen(Qt::NoPen);
    p.setBrush(BrushForDC(d, brush));
    draw();
}

// Pixel centres, where wide pens are centred.
QPointF Centre(QPoint p)
{
    return QPointF(p.x() + 0.5, p.y() + 0.5);
}

QPolygon DevicePolygon(const DeviceContext* d, const POINT* points, int count)
{
    QPolygon poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i) poly << d->toDevice(points[i].x, points[i].y);
    return poly;
}

QPolygonF CentredPolygon(const QPolygon& poly)
{
    QPolygonF out;
    out.reserve(poly.size());
    for (const QPoint& p : poly) out << Centre(p);
    return out;
}

// Cosmetic lines straight into an image, rasterised as GDI does: one pixel
// per step along the major axis, the minor coordinate rounded to the nearest
// pixel, the last point left out, the dash pattern carried along a polyline,
// and each pixel combined with the page by the ROP2 mode.
class PixelLines {
public:
    // The pen is read without a check, so an object is made only after StrokePolyline's IsNullPen
    // test. The surface is held by reference and must outlive the object.
    PixelLines(const DeviceContext* d, PixelSurface& surface) : d_(d), s_(surface)
    {
        const PenObject* pen = d->state.pen.get();
        color_ = ColorForDC(d, pen->log.lopnColor).rgb();
        gap_ = ColorForDC(d, d->state.bkColor).rgb();
        opaque_ = d->state.bkMode == OPAQUE;
        // Dash and gap lengths in turn, beginning with a dash. Other styles leave the list empty,
        // which OnDash takes as a solid line.
        switch (pen->log.lopnStyle & PS_STYLE_MASK) {
            case PS_DASH: dashes_ = {18, 6}; break;
            case PS_DOT: dashes_ = {3, 3}; break;
            case PS_DASHDOT: dashes_ = {9, 6, 3, 6}; break;
            case PS_DASHDOTDOT: dashes_ = {9, 3, 3, 3, 3, 3}; break;
            default: break;
        }
    }

    void Segment(QPoint a, QPoint b)
    {
        // 64 bits are needed because the difference of two int coordinates may not fit an int.
        const std::int64_t dx = std::int64_t(b.x()) - a.x(), dy = std::int64_t(b.y()) - a.y();
        // One step for each pixel along the longer axis. From (0,0) to (5,2) that makes 5 steps
        // with x from 0 to 4 and y 0, 0, 1, 1, 2; the point (5,2) itself is not drawn. Equal
        // points give no steps and no pixel.
        const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
        const bool xMajor = std::llabs(dx) >= std::llabs(dy);
        // Only the steps whose major coordinate lies on the surface are
        // visited, so a line running far off the page costs nothing.
        const QRect bounds = s_.clip.boundingRect().translated(-s_.offset);
        const std::int64_t from = xMajor ? a.x() : a.y();
        const int dir = (xMajor ? dx : dy) < 0 ? -1 : 1;
        const std::int64_t lo = xMajor ? bounds.left() : bounds.top();
        const std::int64_t hi = xMajor ? bounds.right() : bounds.bottom();
        std::int64_t first = 0, last = steps - 1;
        // Keeps only the steps that land between lo and hi, both included. From -1000 to 1000 on a
        // surface from 0 to 99, first is 1000 and last is 1099, so 100 of the 2000 steps are
        // visited.
        if (dir > 0) {
            first = std::max(first, lo - from);
            last = std::min(last, hi - from);
        } else {
            // The same limits for a line running backwards, where step i lies at from - i, so that
            // hi bounds the first step and lo the last.
            first = std::max(first, from - hi);
            last = std::min(last, from - lo);
        }
        for (std::int64_t i = first; i <= last; ++i) {
            if (xMajor)
                Plot(from + dir * i, a.y() + RoundedStep(i, dy, steps), i);
            else
                Plot(a.x() + RoundedStep(i, dx, steps), from + dir * i, i);
        }
        // The whole length is added, skipped steps included, so clipping does not shift the
        // dashes. The next segment starts on the point this one left out and carries the pattern
        // on from there.
        phase_ += steps;
    }

private:
    // i * delta / steps, rounded to the nearest whole pixel (halves towards zero).
    static std::int64_t RoundedStep(std::int64_t i, std::int64_t delta, std::int64_t steps)
    {
        const int sign = delta < 0 ? -1 : 1;
        // i * |delta| fits: both are below 2^33.
        const std::int64_t n = i * std::llabs(delta);
        // Adding steps - 1 before the division rounds to the nearest without floating point. Half
        // a pixel, as with i 1, delta 1 and steps 2, gives 3 / 4 = 0.
        return sign * ((2 * n + steps - 1) / (2 * steps));
    }

    // Whether the i-th pixel of the current segment falls on a dash.
    bool OnDash(std::int64_t i) const
    {
        if (dashes_.empty()) return true;
        int period = 0;
        for (int len : dashes_) period += len;
        // The pattern repeats after the sum of its lengths. For PS_DASH, {18, 6}, pixel 20 is past
        // the dash of 18 and 2 into the gap, while pixel 24 begins a new dash.
        std::int64_t at = (phase_ + i) % period;
        for (std::size_t k = 0; k < dashes_.size(); ++k) {
            // Even entries are dashes and odd ones are gaps.
            if (at < dashes_[k]) return k % 2 == 0;
            at -= dashes_[k];
        }
        return true;
    }

    void Plot(std::int64_t x, std::int64_t y, std::int64_t i)
    {
        const bool on = OnDash(i);
        // In TRANSPARENT mode the gaps leave the page as it is; in OPAQUE mode they are drawn in
        // the background colour.
        if (!on && !opaque_) return;
        // Done before the value is narrowed to int; the halved range leaves room for adding the
        // surface offset.
        if (y < INT_MIN / 2 || y > INT_MAX / 2) return;
        const QPoint p = QPoint(int(x), int(y)) + s_.offset;
        // The clip is in image coordinates, so the offset comes first. This is the only bounds
        // test before the raw write below, so the clip must lie within the image.
        if (!s_.clip.contains(p)) return;
        // The cast needs an image with 32 bits per pixel.
        QRgb& pixel = reinterpret_cast<QRgb*>(s_.image->scanLine(p.y()))[p.x()];
        // Gap pixels go through the ROP2 mode just as dash pixels do.
        pixel = Rop2Pixel(d_->state.rop2, on ? color_ : gap_, pixel, s_.monochrome);
    }

    const DeviceContext* d_;
    PixelSurface& s_;
    QRgb color_ = 0;
    QRgb gap_ = 0;
    bool opaque_ = true;
    // Dash and gap lengths in pixels, in turn; empty for a solid line.
    std::vector<int> dashes_;
    std::int64_t phase_ = 0;  // pixels of the pattern used by earlier segments
};

void StrokePolyline(QPainter* p, DeviceContext* d, const QPolygon& poly, bool closed = false)
{
    // A single point has no line to draw; PathOutlines can hand one over when a tiny figure rounds
    // to one pixel.
    if (poly.size() < 2 || IsNullPen(d->state.pen.get())) return;
    PixelSurface surface;
    // Thin lines go straight into the pixels where the DC has them, and p is not used then. Other
    // lines need the painter.
    if (Cosmetic(d) && PixelSurfaceOf(d, surface)) {
        if (d->state.rop2 == R2_NOP) return;
        PixelLines lines(d, surface);
        for (int i = 1; i < poly.size(); ++i) lines.Segment(poly[i - 1], poly[i]);
        // Each segment leaves out its last point, so this one ends just before the first vertex.
        // Each corner is then plotted by one segment only, which matters for ROP2 modes such as
        // XOR, where a second plot would undo the first.
        if (closed) lines.Segment(poly.back(), poly.front());
        return;
    }
    if (!p) return;
    if (Cosmetic(d)) {
        // Thin pens take the whole-number points and wide pens the pixel centres, so that a wide
        // line lies evenly around its pixels.
        Stroke(*p, d, [&] { closed ? p->drawPolygon(poly) : p->drawPolyline(poly); });
    } else {
        QPolygonF centred = CentredPolygon(poly);
        Stroke(*p, d, [&] { closed ? p->drawPolygon(centred) : p->drawPolyline(centred); });
    }
}

std::string Args(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values) {
        if (!s.empty()) s += ",";
        s += std::to_string(v);
    }
    return s;
}

// Text for the call log, with the count first: three points give "3: 0,0 5,0 5,5".
std::string PointsText(const POINT* points, int count)
{
    std::string s = std::to_string(count) + ":";
    for (int i = 0; i < count; ++i) s += " " + std::to_string(points[i].x) + "," + std::to_string(points[i].y);
    return s;
}

// The rectangle a shape's outline runs along (pixel centres), for a pen of
// device width w: on the edge pixels, or inside them for PS_INSIDEFRAME.
QRectF OutlineRect(const DeviceContext* d, const QRect& r)
{
    // A 10 by 10 box at the origin gives an outline from 0.5 to 9.5, through the centres of pixels
    // 0 and 9. A PS_INSIDEFRAME pen 4 pixels wide has an inset of 2, so the outline runs from 2.5
    // to 7.5 and the ink stays within the box.
    double inset = 0;
    const PenObject* pen = d->state.pen.get();
    if (pen && (pen->log.lopnStyle & PS_STYLE_MASK) == PS_INSIDEFRAME && pen->log.lopnWidth.x > 1)
        inset = double(d->toDeviceWidth(pen->log.lopnWidth.x) / 2);
    return QRectF(r.x() + 0.5 + inset, r.y() + 0.5 + inset, r.width() - 1 - 2 * inset, r.height() - 1 - 2 * inset);
}

double ParametricAngle(QPointF c, double rx, double ry, QPoint p)
{
    // A flat box has no angle to measure, and this also avoids dividing by zero.
    if (rx <= 0 || ry <= 0) return 0;
    // Dividing by the radii measures the angle on the circle that the ellipse is stretched from; y
    // is negated because device y grows downwards. With rx 20 and ry 10, a point 20 right of and
    // 10 above the centre gives 45 degrees, not the 27 seen on the page.
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180.0 / std::numbers::pi;
}

enum class ArcKind { Arc, Pie, Chord };

BOOL DrawArcShape(HDC dc, ArcKind kind, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    if (Recording(d)) {
        const char* name = kind == ArcKind::Arc ? "Arc " : kind == ArcKind::Pie ? "Pie " : "Chord ";
        Record(d, name + Args({left, top, right, bottom, xs, ys, xe, ye}));
    }
    PaintScope scope(d);
    if (!scope.ok()) return FALSE;
    QPainter& p = scope.p();
    QRect r = d->toDeviceRect(left, top, right, bottom);
    QRectF box(r);
    QPointF c = box.center();
    // The start and end points only give directions from the centre, so they need not lie on the
    // ellipse.
    double a0 = ParametricAngle(c, box.width() / 2, box.height() / 2, d->toDevice(xs, ys));
    double a1 = ParametricAngle(c, box.width() / 2, box.height() / 2, d->toDevice(xe, ye));
    // The arc runs counterclockwise from start to end. A start at 90 and an end at 0 degrees give
    // -90, which the loop turns into 270. Equal directions become 360, the full ellipse.
    double span = a1 - a0;
    while (span <= 0) span += 360;
    // QPainter takes angles in sixteenths of a degree, so 270 degrees is passed as 4320.
    const int start16 = int(std::lround(a0 * 16)), span16 = int(std::lround(span * 16));
    // An arc encloses nothing and is only stroked. The fill takes the whole box and comes first,
    // so that the outline lies over it.
    if (kind == ArcKind::Pie) Fill(p, d, d->state.brush.get(), [&] { p.drawPie(box, start16, span16); });
    if (kind == ArcKind::Chord) Fill(p, d, d->state.brush.get(), [&] { p.drawChord(box, start16, span16); });
    QRectF outline = OutlineRect(d, r);
    Stroke(p, d, [&] {
        if (kind == ArcKind::Arc)
            p.drawArc(outline, start16, span16);
        else if (kind == ArcKind::Pie)
            p.drawPie(outline, start16, span16);
        else
            p.drawChord(outline, start16, span16);
    });
    return TRUE;
}

// Lines from a logical point into the DC's path; a path without a figure yet
// starts one at that point.
void PathLineFrom(DeviceContext* d, POINT from, const std::vector<POINT>& to)
{
    // Within a figure the line goes on from the path's own last point, and from is not used.
    if (d->path.elementCount() == 0) d->path.moveTo(d->toDevice(from.x, from.y));
    for (const POINT& p : to) d->path.lineTo(d->toDevice(p.x, p.y));
}

}  // namespace

// A live brush wins. Otherwise a handle from 1 to 31 is a system colour index plus one, as Windows
// allows for FillRect: handle 6 asks the provider for colour 5. The answer is then built in
// scratch, so the result is valid only as long as scratch is.
const BrushObject* ResolveBrush(HBRUSH handle, BrushObject& scratch)
{
    if (BrushObject* b = LiveBrush(handle)) return b;
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value >= 1 && value <= 31 && Provider()) {
        scratch.log.lbStyle = BS_SOLID;
        scratch.log.lbColor = Provider()(int(value - 1));
        return &scratch;
    }
    return nullptr;
}

// Fills a device rectangle with a brush, no pen, no ROP2 (FillRect, FillRgn).
bool FillDeviceRegion(DeviceContext* d, const QRegion& region, const BrushObject* brush)
{
    PaintScope scope(d, false);
    if (!scope.ok()) return false;
    QPainter& p = scope.p();
    // A null brush paints nothing but still counts as success.
    if (IsNullBrush(brush)) return true;
    QBrush b = BrushForDC(d, brush);
    for (const QRect& r : region) p.fillRect(r, b);
    return true;
}

}  // namespace gdi

using namespace gdi;

void SetSysColorProvider(SysColorProvider provider)
{
    // Takes effect at the next ResolveBrush call; a null provider turns system colour handles off
    // again.
    Provider() = provider;
}

// Draws lines, straight into the pixels where the DC has them.
bool DrawLines(DeviceContext* d, const QPolygon& poly)
{
    PixelSurface surface;
    // Checked before a PaintScope is opened, since writing pixels needs no painter. StrokePolyline
    // makes the same two tests, so it does not miss the null painter passed here.
    if (Cosmetic(d) && PixelSurfaceOf(d, surface)) {
        StrokePolyline(nullptr, d, poly);
        return true;
    }
    PaintScope scope(d);
    if (!scope.ok()) return false;
    StrokePolyline(&scope.p(), d, poly);
    return true;
}

// ---- lines ----
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    // Copied out before the new position overwrites it.
    if (old) *old = d->state.position;
    d->state.position = POINT{x, y};
    if (Recording(d)) Record(d, "MoveToEx " + Args({x, y}));
    // An open path bracket comes before the metafile: the move only starts a new figure in the
    // path, and the metafile gets the finished path later from FillPath, StrokePath or
    // StrokeAndFillPath.
    if (d->inPath)
        d->path.moveTo(d->toDevice(x, y));
    else if (d->metafile)
        d->metafile->Add(0x0214, {y, x});
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || !position) return FALSE;
    *position = d->state.position;
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    if (Recording(d)) Record(d, "LineTo " + Args({x, y}));
    // The start is saved before the position moves on, so that path, metafile and direct drawing
    // all leave the new position behind.
    POINT from = d->state.position;
    d->state.position = POINT{x, y};
    if (d->inPath) {
        PathLineFrom(d, from, {POINT{x, y}});
        return TRUE;
    }
    if (d->metafile) {
        // Only the end point is stored, because a player of the metafile keeps a current position
        // of its own.
        d->metafile->Add(0x0213, {y, x});
        return TRUE;
    }
    QPolygon line;
    // The end pixel is left out, but the next LineTo starts on it, so joined lines have no hole
    // between them.
    line << d->toDevice(from.x, from.y) << d->toDevice(x, y);
    return DrawLines(d, line) ? TRUE : FALSE;
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    DeviceContext* d = LiveDC(dc);
    // Unlike PolylineTo, this neither reads nor moves the current position, so it needs at least
    // two points of its own.
    if (!d || !points || count < 2) return FALSE;
    if (Recording(d)) Record(d, "Polyline " + PointsText(points, count));
    if (d->inPath) {
        d->path.addPolygon(QPolygonF(DevicePolygon(d, points, count)));
        return TRUE;
    }
    if (d->metafile) {
        d->metafile->Points(0x0325, points, count);
        return TRUE;
    }
    return DrawLines(d, DevicePolygon(d, points, count)) ? TRUE : FALSE;
}

BOOL PolylineTo(HDC dc, const POINT* points, int count)
{
    DeviceContext* d = LiveDC(dc);
    // One point is enough here because the current position is the start of the line.
    if (!d || !points || count < 1) return FALSE;
    if (Recording(d)) Record(d, "PolylineTo " + PointsText(points, count));
    if (d->inPath) {
        PathLineFrom(d, d->state.position, std::vector<POINT>(points, points + count));
        d->state.position = points[count - 1];
        return TRUE;
    }
    if (d->metafile) {
        // The record holds a complete polyline, so the current position goes in as its first
        // point.
        std::vector<POINT> line{d->state.position};
        line.insert(line.end(), points, points + count);
        d->metafile->Points(0x0325, line.data(), int(line.size()));
        d->state.position = points[count - 1];
        return TRUE;
    }
    QPolygon poly;
    // Built before the position is updated, because its first point is the old position.
    poly << d->toDevice(d->state.position.x, d->state.position.y) << DevicePolygon(d, points, count);
    d->state.position = points[count - 1];
    return DrawLines(d, poly) ? TRUE : FALSE;
}

BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || !points || !counts) return FALSE;
    // All counts are checked before the first line is drawn, so a bad one leaves the page
    // untouched.
    for (DWORD i = 0; i < polylines; ++i) {
        if (counts[i] < 2) return FALSE;
    }
    for (DWORD i = 0; i < polylines; ++i) {
        // The log shows one Polyline entry for each line, not a PolyPolyline.
        if (Recording(d)) Record(d, "Polyline " + PointsText(points, int(counts[i])));
        if (!DrawLines(d, DevicePolygon(d, points, int(counts[i])))) return FALSE;
        // The points of all lines lie one after another in a single array.
        points += counts[i];
    }
    return TRUE;
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye)
{
    return DrawArcShape(dc, ArcKind::Arc, left, top, right, bottom, xs, ys, xe, ye);
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye)
{
    // Joins both ends of the arc to the centre, while Chord joins them to each other by a straight
    // line.
    return DrawArcShape(dc, ArcKind::Pie, left, top, right, bottom, xs, ys, xe, ye);
}

BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye)
{
    return DrawArcShape(dc, ArcKind::Chord, left, top, right, bottom, xs, ys, xe, ye);
}

// ---- shapes ----
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    if (Recording(d)) Record(d, "Rectangle " + Args({left, top, right, bottom}));
    if (d->metafile) {
        // The edges go in reverse order, as metafile parameters are stored last one first.
        d->metafile->Add(0x041B, {bottom, right, top, left});
        return TRUE;
    }
    PaintScope scope(d);
    if (!scope.ok()) return FALSE;
    QPainter& p = scope.p();
    QRect r = d->toDeviceRect(left, top, right, bottom);
    // A rectangle without area is drawn as nothing and still succeeds.
    if (r.width() <= 0 || r.height() <= 0) return TRUE;
    if (IsNullPen(d->state.pen.get())) {
        // Without a pen the figure is one pixel smaller, as in Windows.
        Fill(p, d, d->state.brush.get(), [&] { p.drawRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1)); });
        return TRUE;
    }
    Fill(p, d, d->state.brush.get(), [&] { p.drawRect(r); });
    if (Cosmetic(d)) {
        // QPainter's one-pixel outline covers one pixel more than the given width and height. A
        // box 10 wide therefore passes 9 and touches pixels 0 to 9.
        QRect outline(r.x(), r.y(), r.width() - 1, r.height() - 1);
        Stroke(p, d, [&] {
            // A box one pixel wide or high has an outline without area, so a line is drawn
            // instead. For 1 by 10 the outline is 0 by 9, and adding (1, 1) to bottomRight() makes
            // the line run from y to y + 9, all 10 pixels.
            if (outline.width() == 0 || outline.height() == 0)
                p.drawLine(outline.topLeft(), outline.bottomRight() + QPoint(1, 1));
            else
                p.drawRect(outline);
        });
    } else {
        QRectF outline = OutlineRect(d, r);
        Stroke(p, d, [&] { p.drawRect(outline); });
    }
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    if (Recording(d)) Record(d, "Ellipse " + Args({left, top, right, bottom}));
    if (d->metafile) {
        d->metafile->Add(0x0418, {bottom, right, top, left});
        return TRUE;
    }
    PaintScope scope(d);
    if (!scope.ok()) return FALSE;
    QPainter& p = scope.p();
    QRect r = d->toDeviceRect(left, top, right, bottom);
    if (r.width() <= 0 || r.height() <= 0) return TRUE;
    if (IsNullPen(d->state.pen.get())) {
        // Without a pen the ellipse is one pixel smaller each way, as in Rectangle.
        Fill(p, d, d->state.brush.get(), [&] { p.drawEllipse(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1)); });
        return TRUE;
    }
    // The fill spans the whole box, while the outline below runs through the centres of its edge
    // pixels.
    Fill(p, d, d->state.brush.get(), [&] { p.drawEllipse(QRectF(r)); });
    QRectF outline = OutlineRect(d, r);
    Stroke(p, d, [&] { p.drawEllipse(outline); });
    return TRUE;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    if (Recording(d)) Record(d, "RoundRect " + Args({left, top, right, bottom, cornerWidth, cornerHeight}));
    PaintScope scope(d);
    if (!scope.ok()) return FALSE;
    QPainter& p = scope.p();
    QRect r = d->toDeviceRect(left, top, right, bottom);
    if (r.width() <= 0 || r.height() <= 0) return TRUE;
    // The corner sizes are diameters, so they are halved, and a radius never exceeds half the box.
    // At one pixel per unit, a corner width of 40 on a box 30 wide gives 15, not 20.
    double rx = std::min(double(d->toDeviceWidth(cornerWidth)) / 2, r.width() / 2.0);
    // The vertical scale may be negative, hence the absolute value.
    double ry = std::min(std::fabs(cornerHeight * d->scaleY()) / 2, r.height() / 2.0);
    Fill(p, d, d->state.brush.get(), [&] { p.drawRoundedRect(QRectF(r), rx, ry); });
    QRectF outline = OutlineRect(d, r);
    Stroke(p, d, [&] { p.drawRoundedRect(outline, rx, ry); });
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    DeviceContext* d = LiveDC(dc);
    // Two points are accepted and give an outline without an area.
    if (!d || !points || count < 2) return FALSE;
    if (Recording(d)) Record(d, "Polygon " + PointsText(points, count));
    if (d->inPath) {
        d->path.addPolygon(QPolygonF(DevicePolygon(d, points, count)));
        // Closes the figure, which addPolygon alone leaves open when the last point differs from
        // the first.
        d->path.closeSubpath();
        return TRUE;
    }
    if (d->metafile) {
        d->metafile->Points(0x0324, points, count);
        return TRUE;
    }
    PaintScope scope(d);
    if (!scope.ok()) return FALSE;
    QPainter& p = scope.p();
    QPolygon poly = DevicePolygon(d, points, count);
    Qt::FillRule rule = d->state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    Fill(p, d, d->state.brush.get(), [&] { p.drawPolygon(poly, rule); });
    // Stroked after the fill so that the outline stays on top. The closing line is added by
    // StrokePolyline, so poly does not repeat its first point.
    StrokePolyline(&p, d, poly, true);
    return TRUE;
}

BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || !points || !counts || polygons <= 0) return FALSE;
    if (Recording(d)) Record(d, "PolyPolygon " + std::to_string(polygons));
    if (d->inPath) {
        for (int i = 0; i < polygons; ++i) {
            if (counts[i] < 2) return FALSE;
            d->path.addPolygon(QPolygonF(DevicePolygon(d, points, counts[i])));
            d->path.closeSubpath();
            points += counts[i];
        }
        return TRUE;
    }
    if (d->metafile) {
        // The counts are checked first, so a bad one leaves no record behind.
        for (int i = 0; i < polygons; ++i)
            if (counts[i] < 2) return FALSE;
        d->metafile->PolyPolygon(points, counts, polygons);
        return TRUE;
    }
    PaintScope scope(d);
    if (!scope.ok()) return FALSE;
    QPainter& p = scope.p();
    // All polygons go into one path so that the fill rule sees them together: by the odd-even rule
    // a square inside another becomes a hole, which filling them one by one would paint over.
    QPainterPath path;
    path.setFillRule(d->state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // Kept beside the path because each outline is stroked as a polygon of its own.
    std::vector<QPolygon> polys;
    for (int i = 0; i < polygons; ++i) {
        // Nothing has been painted yet at this point, since the fill and the outlines follow the
        // loop.
        if (counts[i] < 2) return FALSE;
        polys.push_back(DevicePolygon(d, points, counts[i]));
        path.addPolygon(QPolygonF(polys.back()));
        path.closeSubpath();
        points += counts[i];
    }
    Fill(p, d, d->state.brush.get(), [&] { p.drawPath(path); });
    Stroke(p, d, [&] {
        for (const QPolygon& poly : polys) p.drawPolygon(poly);
    });
    return TRUE;
}

// ---- fills with an explicit brush ----
int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* d = LiveDC(dc);
    // Must live until the fill is done, because b may point into it.
    BrushObject scratch;
    const BrushObject* b = ResolveBrush(brush, scratch);
    if (!d || !rect || !b) return 0;
    if (Recording(d))
        Record(d, "FillRect " + Args({rect->left, rect->top, rect->right, rect->bottom}) + " " + DescribeObject(b));
    QRect r = d->toDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    // An empty rectangle is a success with nothing to paint; 0 is kept for bad arguments and a
    // surface that cannot be painted.
    if (r.isEmpty()) return 1;
    return FillDeviceRegion(d, QRegion(r), b) ? 1 : 0;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* d = LiveDC(dc);
    BrushObject scratch;
    const BrushObject* b = ResolveBrush(brush, scratch);
    if (!d || !rect || !b) return 0;
    if (Recording(d))
        Record(d, "FrameRect " + Args({rect->left, rect->top, rect->right, rect->bottom}) + " " + DescribeObject(b));
    QRect r = d->toDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty()) return 1;
    // The border is one logical unit wide.
    int wx = std::max(1, d->toDeviceWidth(1));
    // At least one device pixel, so that the border does not vanish when the page is scaled down.
    // At 3 pixels per unit it is 3 pixels thick.
    int wy = std::max(1, int(std::lround(std::fabs(d->scaleY()))));
    QRegion frame(r);
    QRect inner = r.adjusted(wx, wy, -wx, -wy);
    // When the borders meet, nothing is cut out and the whole rectangle is painted: 2 pixels wide
    // with a border of 1 leaves an inner width of 0.
    if (!inner.isEmpty()) frame -= QRegion(inner);
    return FillDeviceRegion(d, frame, b) ? 1 : 0;
}

// ---- rectangles ----
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (!rect) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT to, const RECT* from)
{
    if (!to || !from) return FALSE;
    *to = *from;
    return TRUE;
}

// Negative values shrink the rectangle. Nothing stops the edges from crossing, and IsRectEmpty
// then reports it as empty.
BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (!rect) return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect) return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect)
{
    // A null pointer counts as empty, and so does a rectangle with crossed edges.
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    // Right and bottom are outside: with left 0 and right 10, x = 9 is in and x = 10 is not.
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL IntersectRect(LPRECT out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b) return FALSE;
    // Worked out in a local first, so out may be the same rectangle as a or b. Rectangles that
    // only touch, such as 0 to 5 and 5 to 10, give left 5 and right 5, which is empty.
    RECT r{std::max(a->left, b->left),
           std::max(a->top, b->top),
           std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *out = RECT{};
        return FALSE;
    }
    *out = r;
    return TRUE;
}

BOOL UnionRect(LPRECT out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b) return FALSE;
    // Empty rectangles are left out of the union; otherwise an all-zero one would stretch the
    // result to the origin.
    if (IsRectEmpty(a) && IsRectEmpty(b)) {
        *out = RECT{};
        return FALSE;
    }
    if (IsRectEmpty(a)) {
        *out = *b;
        return TRUE;
    }
    if (IsRectEmpty(b)) {
        *out = *a;
        return TRUE;
    }
    *out = RECT{std::min(a->left, b->left),
                std::min(a->top, b->top),
                std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// ---- Bezier curves and the path bracket ----
namespace {

// A path's figures as device polygons for the pen, each with whether it was closed.
std::vector<std::pair<QPolygon, bool>> PathOutlines(const QPainterPath& path)
{
    std::vector<std::pair<QPolygon, bool>> outlines;
    // toSubpathPolygons also flattens curves into short straight pieces, so the pen sees only
    // points.
    for (const QPolygonF& figure : path.toSubpathPolygons()) {
        QPolygon poly;
        for (const QPointF& p : figure) {
            QPoint q(int(std::lround(p.x())), int(std::lround(p.y())));
            // Short pieces of a curve often round to the same pixel, and only one such point is
            // kept.
            if (poly.isEmpty() || poly.back() != q) poly << q;
        }
        bool closed = figure.size() > 2 && figure.isClosed();
        // The way back to the start is drawn by StrokePolyline, so the repeated first point goes.
        // A square given as five points leaves as four with closed set.
        if (closed && poly.size() > 1 && poly.front() == poly.back()) poly.removeLast();
        outlines.emplace_back(poly, closed);
    }
    return outlines;
}

bool StrokeOutlines(DeviceContext* d, const QPainterPath& path)
{
    PaintScope scope(d);
    if (!scope.ok()) return false;
    // Each figure is a new StrokePolyline call, so where pixels are written directly the dash
    // pattern starts again with every figure.
    for (const auto& [poly, closed] : PathOutlines(path)) StrokePolyline(&scope.p(), d, poly, closed);
    return true;
}

// The path is taken by value because the fill rule is set on this copy.
bool FillPathArea(DeviceContext* d, QPainterPath path)
{
    PaintScope scope(d);
    if (!scope.ok()) return false;
    path.setFillRule(d->state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    QPainter& p = scope.p();
    Fill(p, d, d->state.brush.get(), [&] { p.drawPath(path); });
    return true;
}

// Takes the closed bracket's path for one of the path calls; false when there is none.
bool TakePath(DeviceContext* d, QPainterPath& path)
{
    // An open bracket cannot be used yet. Taking the path also empties it, so a second call fails
    // until BeginPath and EndPath have run again.
    if (d->inPath || !d->hasPath) return false;
    path = d->path;
    d->path = QPainterPath();
    d->hasPath = false;
    return true;
}

}  // namespace

BOOL PolyBezierTo(HDC dc, const POINT* points, DWORD count)
{
    DeviceContext* d = LiveDC(dc);
    // Each curve takes three points: two control points and its end.
    if (!d || !points || count == 0 || count % 3 != 0) return FALSE;
    if (Recording(d)) Record(d, "PolyBezierTo " + PointsText(points, int(count)));
    QPainterPath curve;
    // Inside a bracket the curves are added to the DC's path and nothing is drawn; otherwise they
    // collect in a local path for this call.
    QPainterPath& into = d->inPath ? d->path : curve;
    // Reads the old position, so the position may change only after the curves are added. A figure
    // already begun in a bracket goes on from its own last point.
    if (into.elementCount() == 0) into.moveTo(d->toDevice(d->state.position.x, d->state.position.y));
    for (DWORD i = 0; i < count; i += 3)
        into.cubicTo(d->toDevice(points[i].x, points[i].y),
                     d->toDevice(points[i + 1].x, points[i + 1].y),
                     d->toDevice(points[i + 2].x, points[i + 2].y));
    d->state.position = points[count - 1];
    if (!d->inPath && d->metafile) {
        d->metafile->Figures(curve, false, true, d->state);
        return TRUE;
    }
    // Outside a bracket the curves are only stroked, never filled.
    return d->inPath || StrokeOutlines(d, curve) ? TRUE : FALSE;
}

BOOL PolyBezier(HDC dc, const POINT* points, DWORD count)
{
    DeviceContext* d = LiveDC(dc);
    // One start point and then three for each curve: 4 points make one curve, 7 make two.
    if (!d || !points || count < 4 || (count - 1) % 3 != 0) return FALSE;
    POINT position = d->state.position;
    // The work is done by moving to the first point and calling PolyBezierTo, so the log shows
    // those two calls and no PolyBezier entry.
    MoveToEx(dc, points[0].x, points[0].y, nullptr);
    BOOL done = PolyBezierTo(dc, points + 1, count - 1);
    if (!d->inPath) d->state.position = position;  // PolyBezier leaves the current position alone
    return done;
}

BOOL BeginPath(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    if (Recording(d)) Record(d, "BeginPath");
    // Any earlier path is dropped, even one from a bracket that was never ended. inPath means an
    // open bracket and hasPath a finished one; the calls here never leave both set.
    d->path = QPainterPath();
    d->inPath = true;
    d->hasPath = false;
    return TRUE;
}

BOOL EndPath(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    // Fails without an open bracket, which leaves a finished path from before as it was.
    if (!d || !d->inPath) return FALSE;
    if (Recording(d)) Record(d, "EndPath");
    d->inPath = false;
    d->hasPath = true;
    return TRUE;
}

BOOL AbortPath(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    // Drops an open bracket as well as a finished one, and succeeds when there is neither.
    d->inPath = false;
    d->hasPath = false;
    d->path = QPainterPath();
    return TRUE;
}

namespace {

// The closed bracket's path handed to one of the path calls, which uses it up.
template <class Draw>
BOOL UsePath(HDC dc, const char* call, Draw draw)
{
    DeviceContext* d = LiveDC(dc);
    QPainterPath path;
    // The path is used up before anything is drawn, so it is gone even if draw fails. The call is
    // logged only when there was a path to use.
    if (!d || !TakePath(d, path)) return FALSE;
    if (Recording(d)) Record(d, call);
    return draw(d, path) ? TRUE : FALSE;
}

}  // namespace

BOOL FillPath(HDC dc)
{
    return UsePath(dc, "FillPath", [](DeviceContext* d, const QPainterPath& path) {
        // The two flags ask for the fill and the outline. The comma passes over the result of
        // Figures, so the metafile case reports TRUE.
        if (d->metafile) return d->metafile->Figures(path, true, false, d->state), true;
        return FillPathArea(d, path);
    });
}

BOOL StrokePath(HDC dc)
{
    return UsePath(dc, "StrokePath", [](DeviceContext* d, const QPainterPath& path) {
        if (d->metafile) return d->metafile->Figures(path, false, true, d->state), true;
        // Open figures stay open here; only StrokeAndFillPath closes them for the outline.
        return StrokeOutlines(d, path);
    });
}

BOOL StrokeAndFillPath(HDC dc)
{
    return UsePath(dc, "StrokeAndFillPath", [](DeviceContext* d, const QPainterPath& path) {
        // Open figures are closed for the fill and for the outline.
        QPainterPath closed;
        for (const QPolygonF& figure : path.toSubpathPolygons()) {
            closed.addPolygon(figure);
            closed.closeSubpath();
        }
        if (d->metafile) return d->metafile->Figures(closed, true, true, d->state), true;
        // The fill can take the path as it is, because filling treats open figures as closed. The
        // outline comes second to lie on top, and is skipped when the fill fails.
        return FillPathArea(d, path) && StrokeOutlines(d, closed);
    });
}
