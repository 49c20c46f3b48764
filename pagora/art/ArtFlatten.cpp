// The art engine's work buffer and the integer flattening of Bezier segments.

#include "pagora/art/ArtFlatten.h"

#include "pagora/art/ArtGraphic.h"

#include <cstdint>
#include <memory>
#include <new>

namespace {

// Turns cubic Bezier segments into integer points and holds the one buffer of points behind
// ArtWorkBuffer. FlattenBezier scales its points up by 1024 and hands them to the recursive
// Flatten, which halves the curve until a piece is flat enough and then writes that piece's end.
// The buffer lives in a function-local static, filled by ArtEngineInit and released by
// ArtEngineShutdown; FlattenBezier itself writes to whatever array its caller passes.
std::unique_ptr<POINT[]>& WorkBuffer()
{
    static std::unique_ptr<POINT[]> buffer;
    return buffer;
}

struct Scaled {
    std::int64_t x, y;
};

Scaled Half(Scaled a, Scaled b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}  // truncates toward zero

std::int64_t Cross(Scaled u, Scaled v)
{
    return u.x * v.y - u.y * v.x;
}

// Subdivision is bounded: 40 halvings bring any 32-bit curve below a unit.
constexpr int kMaxDepth = 40;
// Cross products of coordinates scaled by 1024 grow by 1024², so this is 2 in unscaled units: 2 ×
// 1024 × 1024.
constexpr std::int64_t kFlatness = 2097152;

// The start point is never written, so the caller has to supply it. The left half goes first,
// which keeps the points in curve order.
void Flatten(Scaled p0, Scaled p1, Scaled p2, Scaled p3, int depth, POINT* out, int room, int& written)
{
    if (written >= room) return;
    std::int64_t d1 = Cross({p1.x - p0.x, p1.y - p0.y}, {p2.x - p1.x, p2.y - p1.y});
    std::int64_t d2 = Cross({p2.x - p0.x, p2.y - p0.y}, {p3.x - p2.x, p3.y - p2.y});
    if ((d1 >= -kFlatness && d1 <= kFlatness && d2 >= -kFlatness && d2 <= kFlatness) || depth >= kMaxDepth) {
        // The shift rounds down, so a fraction moves up only from 896/1024: 5 × 1024 + 896 gives
        // 6, one less gives 5.
        out[written++] = POINT{int((p3.x + 128) >> 10), int((p3.y + 128) >> 10)};
        return;
    }
    Scaled p01 = Half(p0, p1), p12 = Half(p1, p2), p23 = Half(p2, p3);
    Scaled p012 = Half(p01, p12), p123 = Half(p12, p23);
    Scaled mid = Half(p012, p123);
    Flatten(p0, p01, p012, mid, depth + 1, out, room, written);
    Flatten(mid, p123, p23, p3, depth + 1, out, room, written);
}

Scaled Scale(POINT p)
{
    return {std::int64_t(p.x) * 1024, std::int64_t(p.y) * 1024};
}

}  // namespace

bool ArtEngineInit()
{
    // A failed allocation leaves the buffer null instead of throwing, and an earlier buffer is
    // gone either way.
    WorkBuffer().reset(new (std::nothrow) POINT[kArtWorkPoints]);
    return WorkBuffer() != nullptr;
}

void ArtEngineShutdown()
{
    WorkBuffer().reset();
}

POINT* ArtWorkBuffer()
{
    return WorkBuffer().get();
}

int FlattenBezier(POINT p0, POINT p1, POINT p2, POINT p3, POINT* out, int room)
{
    int written = 0;
    Flatten(Scale(p0), Scale(p1), Scale(p2), Scale(p3), 0, out, room, written);
    return written;
}
