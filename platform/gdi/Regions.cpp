// Regions as QRegion, region painting and the clip region of a DC.

#include "platform/gdi/GdiInternal.h"

#include <QPainterPath>
#include <QVector>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace gdi {
namespace {

// Turns a region into the return code of the region and clip calls, by the number of rectangles it
// is made of: an L shape needs two and is COMPLEXREGION.
int TypeOf(const QRegion& r)
{
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Corners may come in either order: (10, 0, 2, 5) becomes x 2, y 0, width 8, height 5. Equal edges
// give an empty rectangle.
QRect Normalised(int left, int top, int right, int bottom)
{
    return QRect(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top));
}

// The Create calls end here. The object is registered before its handle goes out, so a caller
// never holds an unregistered one.
HRGN NewRegion(const QRegion& region)
{
    auto* r = new RegionObject;
    r->region = region;
    Register(r);
    return r;
}

// A region in logical units of the DC, in its device pixels.
QRegion ToDevice(const DeviceContext* d, const QRegion& region)
{
    // In MM_TEXT a logical unit is a pixel, so shifting by the two origins is enough. Other modes
    // may scale, so each rectangle is mapped by itself and the results are joined.
    if (d->state.mapMode == MM_TEXT)
        return region.translated(d->state.viewportOrg.x - d->state.windowOrg.x,
                                 d->state.viewportOrg.y - d->state.windowOrg.y);
    QRegion out;
    // QRect::right() is the last column inside, so one is added to get the exclusive edge: x 2
    // with width 3 has right() 4 and passes 5.
    for (const QRect& r : region) out += d->toDeviceRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    return out;
}

// What can be drawn now: the clip region, or the whole surface.
QRegion Visible(const DeviceContext* d)
{
    if (d->state.clip) return *d->state.clip;
    return QRegion(d->deviceBounds());
}

RECT ToRect(const QRect& r)
{
    return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

}  // namespace
}  // namespace gdi

using namespace gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return NewRegion(QRegion(Normalised(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return NewRegion(QRegion(Normalised(left, top, right, bottom), QRegion::Ellipse));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    QPainterPath path;
    // The corner sizes are full diameters, hence the halves for the radii. The curve is then
    // flattened to a polygon with whole-number points, because QRegion cannot be made from a path.
    path.addRoundedRect(QRectF(Normalised(left, top, right, bottom)), cornerWidth / 2.0, cornerHeight / 2.0);
    return NewRegion(QRegion(path.toFillPolygon().toPolygon()));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    // Fewer than three points enclose no area, so no region is made.
    if (!points || count < 3) return nullptr;
    QPolygon poly;
    for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
    return NewRegion(QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode)
{
    if (!points || !counts || polygons < 1) return nullptr;
    // A single polygon goes to QRegion directly. Several are scanned row by row below, so that the
    // fill rule counts the edges of all of them together.
    if (polygons == 1) return CreatePolygonRgn(points, counts[0], fillMode);
    struct Edge {
        double x0, y0, x1, y1;
        // 1 when y grows from the first point to the second, -1 when it shrinks; WINDING adds
        // these up.
        int direction;
    };
    std::vector<Edge> edges;
    int top = INT_MAX, bottom = INT_MIN;
    const POINT* p = points;
    for (int i = 0; i < polygons; ++i) {
        const int n = counts[i];
        // Such a polygon gives no edges, but its points are still stepped over so that the next
        // polygon starts at the right place. A negative count steps over none.
        if (n < 2) {
            p += std::max(n, 0);
            continue;
        }
        for (int k = 0; k < n; ++k) {
            // The last point joins back to the first, so callers need not repeat it.
            const POINT a = p[k], b = p[(k + 1) % n];
            top = std::min({top, int(a.y)}), bottom = std::max({bottom, int(a.y)});
            // Horizontal edges are left out: they never cross the centre of a row, and the
            // crossing formula below would divide by zero.
            if (a.y != b.y) edges.push_back({double(a.x), double(a.y), double(b.x), double(b.y), b.y > a.y ? 1 : -1});
        }
        p += n;
    }
    // Each row of pixels takes the spans whose centres lie inside by the fill
    // rule; rows with the same spans make one band.
    QVector<QRect> rects;
    // The spans of the band still being collected, which began at row bandTop. While it is empty
    // closeBand adds nothing, so the starting value of bandTop is never used.
    std::vector<std::pair<int, int>> previous;
    int bandTop = 0;
    auto closeBand = [&](int y) {
        for (auto [from, to] : previous) rects.push_back(QRect(from, bandTop, to - from, y - bandTop));
    };
    std::vector<std::pair<double, int>> crossings;
    for (int y = top; y < bottom; ++y) {
        const double centre = y + 0.5;
        crossings.clear();
        for (const Edge& e : edges) {
            const double low = std::min(e.y0, e.y1), high = std::max(e.y0, e.y1);
            // Points are whole numbers and centres end in .5, so a row never runs through a
            // corner. An edge from (0,0) to (10,10) crosses row 2 at x = 2.5.
            if (centre >= low && centre < high)
                crossings.push_back({e.x0 + (centre - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.direction});
        }
        std::sort(crossings.begin(), crossings.end());
        std::vector<std::pair<int, int>> spans;
        int winding = 0, count = 0;
        double from = 0;
        for (auto [x, direction] : crossings) {
            // Two nested squares drawn in the same direction give winding sums of 1, 2, 1, 0,
            // which is one span under WINDING. By the odd count they give two spans with a hole
            // between them.
            const bool wasInside = fillMode == WINDING ? winding != 0 : (count & 1);
            winding += direction;
            ++count;
            const bool inside = fillMode == WINDING ? winding != 0 : (count & 1);
            if (!wasInside && inside)
                from = x;
            else if (wasInside && !inside) {
                // A pixel is taken when its centre lies at or after the left crossing and before
                // the right one: 1.5 to 4.5 gives a = 1 and b = 4, the pixels 1, 2 and 3.
                const int a = int(std::ceil(from - 0.5)), b = int(std::ceil(x - 0.5));
                if (b > a) {
                    // Touching spans are joined because setRects needs the rectangles of a band to
                    // neither overlap nor touch, sorted by y and then x.
                    if (!spans.empty() && spans.back().second >= a)
                        spans.back().second = std::max(spans.back().second, b);
                    else
                        spans.push_back({a, b});
                }
            }
        }
        if (spans != previous) {
            closeBand(y);
            previous = spans;
            bandTop = y;
        }
    }
    // The last band has no following row to close it. If no polygon gave an edge, the loop adds
    // nothing and the region is empty.
    closeBand(bottom);
    QRegion region;
    if (!rects.isEmpty()) region.setRects(rects.constData(), int(rects.size()));
    return NewRegion(region);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    RegionObject* r = LiveRegion(region);
    if (!r) return FALSE;
    r->region = QRegion(Normalised(left, top, right, bottom));
    return TRUE;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode)
{
    RegionObject* d = LiveRegion(dest);
    RegionObject* ra = LiveRegion(a);
    RegionObject* rb = LiveRegion(b);
    // RGN_COPY does not look at b. dest must already exist, and may be the same region as a or b
    // because the result is worked out before it is assigned.
    if (!d || !ra || (mode != RGN_COPY && !rb)) return ERROR;
    switch (mode) {
        case RGN_AND: d->region = ra->region & rb->region; break;
        case RGN_OR: d->region = ra->region | rb->region; break;
        case RGN_XOR: d->region = ra->region ^ rb->region; break;
        case RGN_DIFF: d->region = ra->region - rb->region; break;
        case RGN_COPY: d->region = ra->region; break;
        default: return ERROR;
    }
    return TypeOf(d->region);
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    RegionObject* r = LiveRegion(region);
    if (!r) return ERROR;
    r->region.translate(dx, dy);
    return TypeOf(r->region);
}

int GetRgnBox(HRGN region, LPRECT box)
{
    RegionObject* r = LiveRegion(region);
    if (!r || !box) return ERROR;
    *box = r->region.isEmpty() ? RECT{} : ToRect(r->region.boundingRect());
    return TypeOf(r->region);
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    RegionObject* ra = LiveRegion(a);
    RegionObject* rb = LiveRegion(b);
    if (!ra || !rb) return ERROR;
    return ra->region == rb->region ? TRUE : FALSE;
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    RegionObject* r = LiveRegion(region);
    return r && r->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    RegionObject* r = LiveRegion(region);
    if (!r || !rect) return FALSE;
    return r->region.intersects(Normalised(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE : FALSE;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush)
{
    DeviceContext* d = LiveDC(dc);
    RegionObject* r = LiveRegion(region);
    // scratch has to live as long as b, which points into it when brush is a system colour number
    // and not a real brush.
    BrushObject scratch;
    const BrushObject* b = ResolveBrush(brush, scratch);
    if (!d || !r || !b) return FALSE;
    if (Recording(d)) Record(d, "FillRgn " + DescribeObject(b));
    return FillDeviceRegion(d, ToDevice(d, r->region), b) ? TRUE : FALSE;
}

BOOL PaintRgn(HDC dc, HRGN region)
{
    DeviceContext* d = LiveDC(dc);
    RegionObject* r = LiveRegion(region);
    if (!d || !r) return FALSE;
    if (Recording(d)) Record(d, "PaintRgn");
    return FillDeviceRegion(d, ToDevice(d, r->region), d->state.brush.get()) ? TRUE : FALSE;
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height)
{
    DeviceContext* d = LiveDC(dc);
    RegionObject* r = LiveRegion(region);
    BrushObject scratch;
    const BrushObject* b = ResolveBrush(brush, scratch);
    if (!d || !r || !b || width < 0 || height < 0) return FALSE;
    if (Recording(d)) Record(d, "FrameRgn " + DescribeObject(b));
    // A point is inner when the points width to its left and right and height above and below it
    // are in the region too. A 10 by 10 square with width 2 and height 1 keeps an inner part of 6
    // by 8. This is done in logical units, before ToDevice.
    const QRegion& all = r->region;
    QRegion inner = all & all.translated(width, 0) & all.translated(-width, 0) & all.translated(0, height) &
                    all.translated(0, -height);
    return FillDeviceRegion(d, ToDevice(d, all - inner), b) ? TRUE : FALSE;
}

BOOL InvertRgn(HDC dc, HRGN region)
{
    DeviceContext* d = LiveDC(dc);
    RegionObject* r = LiveRegion(region);
    if (!d || !r) return FALSE;
    if (Recording(d)) Record(d, "InvertRgn");
    return InvertDeviceRegion(d, ToDevice(d, r->region)) ? TRUE : FALSE;
}

// ---- clipping ----
int SelectClipRgn(HDC dc, HRGN region)
{
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return ERROR;
    RegionObject* r = LiveRegion(region);
    // Only a null region with RGN_COPY removes the clip; a handle that is not live, or a null one
    // in another mode, is an error and leaves the clip as it was.
    if (!r) {
        if (region || mode != RGN_COPY) return ERROR;
        d->state.clip.reset();
        if (Recording(d)) Record(d, "SelectClipRgn none");
        return SIMPLEREGION;
    }
    // Without a clip the combining modes start from the whole surface, so RGN_DIFF cuts a hole out
    // of the page. The region is taken as device pixels and, unlike in FillRgn, is not mapped.
    QRegion current = Visible(d);
    QRegion result;
    switch (mode) {
        case RGN_COPY: result = r->region; break;
        case RGN_AND: result = current & r->region; break;
        case RGN_OR: result = current | r->region; break;
        case RGN_XOR: result = current ^ r->region; break;
        case RGN_DIFF: result = current - r->region; break;
        default: return ERROR;
    }
    // The DC keeps the region's value, not its handle, so later changes to the caller's region do
    // not move the clip.
    d->state.clip = result;
    if (Recording(d)) {
        QRect box = result.boundingRect();
        Record(d,
               "SelectClipRgn " + std::to_string(box.x()) + "," + std::to_string(box.y()) + "," +
                   std::to_string(box.x() + box.width()) + "," + std::to_string(box.y() + box.height()));
    }
    return TypeOf(result);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return ERROR;
    QRect r = d->toDeviceRect(left, top, right, bottom);
    // On a surface without a size the intersection would come out empty, so the first rectangle
    // becomes the clip as it is.
    QRegion result = d->state.clip || !d->deviceBounds().isEmpty() ? Visible(d) & QRegion(r) : QRegion(r);
    d->state.clip = result;
    if (Recording(d))
        Record(d,
               "IntersectClipRect " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) +
                   "," + std::to_string(bottom));
    return TypeOf(result);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return ERROR;
    QRegion result = Visible(d) - QRegion(d->toDeviceRect(left, top, right, bottom));
    d->state.clip = result;
    if (Recording(d))
        Record(d,
               "ExcludeClipRect " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) +
                   "," + std::to_string(bottom));
    return TypeOf(result);
}

int OffsetClipRgn(HDC dc, int dx, int dy)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return ERROR;
    if (!d->state.clip) return SIMPLEREGION;
    // The difference of two mapped points drops the origins and leaves only the scaled distance.
    QPoint a = d->toDevice(0, 0), b = d->toDevice(dx, dy);
    d->state.clip->translate(b - a);
    return TypeOf(*d->state.clip);
}

int GetClipBox(HDC dc, LPRECT box)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || !box) return ERROR;
    QRegion visible = Visible(d);
    if (visible.isEmpty()) {
        *box = RECT{};
        return NULLREGION;
    }
    QRect r = visible.boundingRect();
    // The box goes back in logical units. The mapping may flip an axis, so the smaller value is
    // picked for left and top.
    POINT a = d->toLogical(r.x(), r.y());
    POINT b = d->toLogical(r.x() + r.width(), r.y() + r.height());
    *box = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return TypeOf(visible);
}

int GetClipRgn(HDC dc, HRGN region)
{
    DeviceContext* d = LiveDC(dc);
    RegionObject* r = LiveRegion(region);
    if (!d || !r) return -1;
    // 0 is no error: it says that no clip is set, and region stays untouched. Otherwise the
    // region's old content is replaced by the clip, in device pixels.
    if (!d->state.clip) return 0;
    r->region = *d->state.clip;
    return 1;
}

BOOL PtVisible(HDC dc, int x, int y)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    return Visible(d).contains(d->toDevice(x, y)) ? TRUE : FALSE;
}

BOOL RectVisible(HDC dc, const RECT* rect)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || !rect) return FALSE;
    return Visible(d).intersects(d->toDeviceRect(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE : FALSE;
}
