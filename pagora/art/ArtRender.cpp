// Drawing a decoded art graphic: the transform of its box, angle and flips,
// the pen width and colour rules, and its commands through a drawing target,
// with paths drawn natively or flattened into the work buffer; and the
// rotated bounds of a box.

#include "pagora/art/ArtFlatten.h"
#include "pagora/art/ArtGraphic.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Reads the command list's unaligned words.
class CommandReader {
public:
    explicit CommandReader(const std::vector<unsigned char>& list) : list_(list) {}
    // Every command starts with a four-byte code, so one to three leftover bytes count as the end.
    bool AtEnd() const { return at_ + 4 > list_.size(); }
    std::uint32_t U32()
    {
        // A word that does not fit whole reads as 0 and the position still moves on, so a cut-off
        // list ends the command loop.
        std::uint32_t v = 0;
        if (at_ + 4 <= list_.size()) std::memcpy(&v, list_.data() + at_, 4);
        at_ += 4;
        return v;
    }
    std::uint16_t U16()
    {
        std::uint16_t v = 0;
        if (at_ + 2 <= list_.size()) std::memcpy(&v, list_.data() + at_, 2);
        at_ += 2;
        return v;
    }
    const std::uint32_t* Words(std::size_t bytes, std::vector<std::uint32_t>& scratch)
    {
        scratch.resize(bytes / 4);
        if (at_ + bytes <= list_.size()) std::memcpy(scratch.data(), list_.data() + at_, bytes);
        at_ += bytes;
        return scratch.data();
    }

private:
    const std::vector<unsigned char>& list_;
    std::size_t at_ = 0;
};

bool Closed(const POINT* points, int n)
{
    // Compares the rounded points exactly. An empty list is not closed; a single point is.
    return n > 0 && points[0].x == points[n - 1].x && points[0].y == points[n - 1].y;
}

// Polygons of a flattened path, built in the work buffer.
class Flattener {
public:
    explicit Flattener(POINT* buffer) : buffer_(buffer) {}

    void Move(POINT p)
    {
        // Drawn segments are ended here without a closing point, so that polygon stays open.
        if (drawn_)
            Finish();
        else if (size_ > start_)
            size_ = start_;  // a previous move point is replaced
        Append(p);
    }
    void Close()
    {
        // A lone move point has nothing to close and stays as the start. Otherwise the start point
        // is repeated, which is what lets Closed recognise the polygon later, if the buffer had
        // room for it.
        if (!drawn_) return;
        Append(buffer_[start_]);
        Finish();
    }
    void Lines(const POINT* points, int k)
    {
        for (int i = 0; i < k; ++i) Append(points[i]);
        drawn_ = drawn_ || k > 0;
    }
    void Beziers(const POINT* points, int k)
    {
        for (int i = 0; i < k; ++i) {
            // The curve starts at the last stored point. An empty buffer has none, so the first
            // control point stands in.
            POINT from = size_ > 0 ? buffer_[size_ - 1] : points[3 * i];
            if (full_) return;
            int room = kArtWorkPoints - size_;
            int n = FlattenBezier(from, points[3 * i], points[3 * i + 1], points[3 * i + 2], buffer_ + size_, room);
            size_ += n;
            if (size_ >= kArtWorkPoints) full_ = true;
            drawn_ = true;
        }
    }
    // Ends the path: an unfinished polygon with drawn segments counts.
    void End(CBArtPath& path)
    {
        if (drawn_) Finish();
        // Only the counts go into the path record; the points stay in the work buffer.
        path.polygons = polygons_;
        std::copy(counts_, counts_ + polygons_, path.counts);
    }
    const POINT* Points() const { return buffer_; }
    const int* Counts() const { return counts_; }
    int Polygons() const { return polygons_; }

private:
    // Points past the buffer's room, and polygons past the sixteenth, are
    // left out: a path that big is drawn as far as it fits.
    void Append(POINT p)
    {
        if (size_ >= kArtWorkPoints) {
            full_ = true;
            return;
        }
        buffer_[size_++] = p;
    }
    void Finish()
    {
        // Polygons lie back to back, so their counts alone locate them. One that is empty or over
        // the limit is rolled back to start_, or its points would become the beginning of the next
        // polygon.
        if (polygons_ < kArtPathPolygons && size_ > start_)
            counts_[polygons_++] = size_ - start_;
        else
            size_ = start_;
        start_ = size_;
        drawn_ = false;
    }

    POINT* buffer_;
    int size_ = 0;
    int start_ = 0;
    bool drawn_ = false;
    bool full_ = false;
    int counts_[kArtPathPolygons] = {};
    int polygons_ = 0;
};

}  // namespace

// Mode 0 outlines, 1 fills and 2 does both. The segment codes consume the points in order, lines
// and Béziers being followed by a count word. A target with native paths receives the segments
// themselves; for others they become polygons, and only then is the path record filled in.
void CBArtGraphic::DrawPath(CBDrawTarget& target, int mode, const std::uint32_t* segments, std::size_t segmentWords,
                            const POINT* points, int n, CBArtPath& path)
{
    if (target.NativePaths()) {
        // Mode 2 runs this twice, for the fill and then the outline, so used and start must begin
        // afresh in each run.
        auto emit = [&] {
            int used = 0;
            POINT start{0, 0};
            for (std::size_t i = 0; i < segmentWords && segments[i] != kArtSegmentsEnd; ++i) {
                switch (segments[i]) {
                    case kArtMove:
                        if (used < n) {
                            start = points[used++];
                            target.MoveTo(start);
                        }
                        break;
                    case kArtClose: target.LineTo(start); break;
                    case kArtLines:
                    case kArtBeziers: {
                        if (i + 1 >= segmentWords) return;
                        bool lines = segments[i] == kArtLines;
                        int k = int(segments[i + 1]) * (lines ? 1 : 3);
                        ++i;
                        // A count beyond the points left is cut, and curves are drawn only in
                        // whole threes: 3 curves with 8 points left give k = min(9, 8) = 8, of
                        // which 6 are drawn, while used moves past all 8.
                        k = std::min(k, n - used);
                        if (k > 0)
                            lines ? target.PolylineTo(points + used, k) : target.PolyBezierTo(points + used, k - k % 3);
                        used += k;
                        break;
                    }
                    default: break;
                }
            }
        };
        if (mode == 0) {
            target.BeginOutline();
            emit();
            target.EndOutline();
            return;
        }
        target.BeginPath();
        emit();
        target.EndPath();
        target.FillPath();
        if (mode == 2) {
            target.BeginOutline();
            emit();
            target.EndOutline();
        }
        return;
    }

    POINT* buffer = ArtWorkBuffer();
    if (!buffer) return;  // no work buffer: flattened paths draw nothing
    Flattener flat(buffer);
    int used = 0;
    for (std::size_t i = 0; i < segmentWords && segments[i] != kArtSegmentsEnd; ++i) {
        switch (segments[i]) {
            case kArtMove:
                if (used < n) flat.Move(points[used++]);
                break;
            case kArtClose: flat.Close(); break;
            case kArtLines:
            case kArtBeziers: {
                if (i + 1 >= segmentWords) break;
                bool lines = segments[i] == kArtLines;
                int k = int(segments[++i]);
                // This limit is in whole segments: 8 points left allow 2 curves, and used then
                // moves by 6.
                int available = (n - used) / (lines ? 1 : 3);
                k = std::min(k, available);
                lines ? flat.Lines(points + used, k) : flat.Beziers(points + used, k);
                used += lines ? k : 3 * k;
                break;
            }
            default: break;
        }
    }
    flat.End(path);
    int polygons = flat.Polygons();
    if (polygons == 0) return;
    const POINT* out = flat.Points();
    const int* counts = flat.Counts();
    auto polylines = [&] {
        if (polygons == 1)
            target.Polyline(out, counts[0]);
        else
            target.PolyPolyline(out, counts, polygons);
    };
    auto fills = [&] {
        if (polygons == 1)
            target.FillPolygon(out, counts[0]);
        else
            target.FillPolyPolygon(out, counts, polygons);
    };
    if (mode == 0) {
        polylines();
    } else if (mode == 1) {
        fills();
    } else {
        // One combined call serves only when every polygon ends on its first point. A single open
        // one sends the whole set through a fill and then open polylines.
        bool allClosed = true;
        const POINT* p = out;
        for (int i = 0; i < polygons; ++i) {
            allClosed = allClosed && Closed(p, counts[i]);
            p += counts[i];
        }
        if (allClosed) {
            if (polygons == 1)
                target.Polygon(out, counts[0]);
            else
                target.PolyPolygon(out, counts, polygons);
        } else {
            fills();
            polylines();
        }
    }
}

// Transforms all source points into device_ once, then replays the command list, with each drawing
// command taking the next points in order. Skipping a command must therefore still advance point.
void CBArtGraphic::Render(CBDrawTarget& target, const CBArtRect& box, double angle, int flip,
                          const CBArtMatrix& transform, COLORREF colour, bool force)
{
    // Both sizes are divisors below.
    if (width_ == 0 || height_ == 0) return;
    bool ownColour = singleColour_ || force;
    COLORREF line = ownColour ? colour : 0, fill = ownColour ? colour : 0;
    target.SetLineColour(line);
    target.SetFillColour(fill);
    target.SetPenWidth(1);

    double W = width_, H = height_;
    // Pre operations reach a point in reverse order, so it passes through the y reversal, the
    // flip, the rotation, the scaling to the box, the box offset and last the caller's transform.
    // With H = 100, y = 0 first becomes 100, the box's bottom edge. Reordering these calls changes
    // the picture.
    CBArtMatrix t = transform;
    t.PreTranslate(box.left, box.top);
    t.PreScale((box.right - box.left) / W, (box.bottom - box.top) / H);
    // The turn, in radians, happens in graphic units before scaling, so a box of other proportions
    // stretches the turned graphic.
    t.RotateAbout(W / 2, H / 2, angle);
    switch (flip) {
        // Mirrors left to right within the width: with W = 200, x = 30 becomes 170.
        case 1:
            t.PreTranslate(W, 0);
            t.PreScale(-1, 1);
            break;
        case 2:
            t.PreTranslate(0, H);
            t.PreScale(1, -1);
            break;
        case 3:
            t.PreTranslate(W, H);
            t.PreScale(-1, -1);
            break;
        default: break;
    }
    t.PreTranslate(0, H);
    t.PreScale(1, -1);  // the graphic's y axis points up
    device_.resize(source_.size());
    for (std::size_t i = 0; i < source_.size(); ++i) device_[i] = t.Apply(source_[i].x, source_[i].y);

    double sx = (box.right - box.left) / W, sy = (box.bottom - box.top) / H;
    int m = std::min(box.right - box.left, box.bottom - box.top);

    CommandReader in(commands_);
    std::vector<std::uint32_t> scratch;
    std::size_t point = 0, pathIndex = 0;
    // Cuts a command's count to the points left, giving 0 once they are used up.
    auto pointsFor = [&](std::uint32_t n) -> int {
        return int(std::min<std::size_t>(n, device_.size() - std::min(point, device_.size())));
    };
    while (!in.AtEnd()) {
        std::uint32_t code = in.U32();
        switch (code) {
            case kArtPenWidth: {
                int v = in.U16();
                // The width follows the box's shorter side or the smaller scale, is wrapped to 16
                // bits, then rounded to twentieths with a minimum of 1. Proportional with v = 20
                // and m = 144: 20 * 144 / 72 = 40, and (40 + 10) / 20 = 2.
                long long p = proportionalPen_ ? static_cast<long long>(double(v) * m / 72)
                                               : static_cast<long long>(std::min(v * sx, v * sy));
                long long wrapped = ((p % 65536) + 65536) % 65536;
                target.SetPenWidth(static_cast<unsigned short>(std::max<long long>((wrapped + 10) / 20, 1)));
                break;
            }
            // The operand must still be read, or the next code would be taken from the wrong
            // place.
            case kArtNoEffect: in.U16(); break;
            case kArtFillColour:
            case kArtLineColour: {
                // The colour is read before force is tested, to keep the reader in step. Without
                // force, a single-colour graphic replaces only colour 0 with the caller's; its
                // other colours stand.
                COLORREF c = in.U32();
                if (force) break;
                COLORREF chosen = singleColour_ && c == 0 ? colour : c;
                code == kArtFillColour ? target.SetFillColour(chosen) : target.SetLineColour(chosen);
                break;
            }
            case kArtPolyline: {
                int n = pointsFor(in.U32());
                if (n > 0) target.Polyline(device_.data() + point, n);
                point += n;
                break;
            }
            case kArtPolygon: {
                int mode = in.U16();
                int n = pointsFor(in.U32());
                const POINT* p = device_.data() + point;
                bool closed = Closed(p, n);
                if (n > 0) {
                    if (mode == 0) {
                        closed ? target.FramePolygon(p, n) : target.Polyline(p, n);
                    } else if (mode == 1) {
                        target.FillPolygon(p, n);
                    } else if (closed) {
                        target.Polygon(p, n);
                    } else {
                        // An open polygon's outline must not gain a closing edge, so fill and line
                        // are drawn apart; fewer than three points enclose nothing to fill.
                        if (n > 2) target.FillPolygon(p, n);
                        target.Polyline(p, n);
                    }
                }
                point += n;
                break;
            }
            case kArtPath: {
                int mode = in.U16();
                std::uint32_t size = in.U32();
                int n = pointsFor(in.U32());
                const std::uint32_t* segments = in.Words(size, scratch);
                // A path without a record is not drawn, but its points and index are still counted
                // so that later commands stay aligned.
                if (pathIndex < paths_.size())
                    DrawPath(target, mode, segments, size / 4, device_.data() + point, n, paths_[pathIndex]);
                point += n;
                ++pathIndex;
                break;
            }
            case kArtEnd: return;
            // An unknown code consumes only its own four bytes. A new command with operands needs
            // a case that reads them.
            default: break;
        }
    }
}

void CBArtGraphic::Draw(const CBArtDrawParams& params)
{
    CBGdiTarget target(params.outputKind == 2 || params.outputKind == 3);
    HDC handle = params.dc ? params.dc->m_hDC : nullptr;
    target.SetDC(handle, handle);
    target.SetTint(params.tint);
    double theta = ArtPi() / 180 * params.angle;
    const CBArtRect& box = params.box;
    CBArtMatrix m;
    // The turn goes in through the caller's transform, and Render's own angle is 0, so it acts
    // after scaling to the box and does not distort the graphic.
    m.RotateAbout(box.left + (box.right - box.left) / 2, box.top + (box.bottom - box.top) / 2, theta);
    Render(target, box, 0, params.flip, m, params.colour, params.forceColour != 0);
}

// Turns the four corners about the centre and replaces box with their extent. A box of 0, 0, 100,
// 50 turned by 90 degrees about (50, 25) becomes 25, -25, 75, 75.
void GetRotatedBounds(RECT& box, double degrees)
{
    int w = box.right - box.left, h = box.bottom - box.top;
    CBArtMatrix m;
    m.PostTranslate(box.left, box.top);
    // The halves are integer divisions, so an odd size puts the centre half a unit low: a width of
    // 5 gives 2.
    POINT c = m.Apply(w / 2, h / 2);
    m.PostRotateAbout(c.x, c.y, ArtPi() / 180 * degrees);
    POINT corners[4] = {m.Apply(0, 0), m.Apply(w, 0), m.Apply(0, h), m.Apply(w, h)};
    // Starting from a real corner keeps the origin out of the extent.
    RECT out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const POINT& p : corners) {
        out.left = std::min(out.left, p.x);
        out.top = std::min(out.top, p.y);
        out.right = std::max(out.right, p.x);
        out.bottom = std::max(out.bottom, p.y);
    }
    box = out;
}
