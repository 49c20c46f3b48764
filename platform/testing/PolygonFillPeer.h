#pragma once
// The plain-Qt peer of drawing benchmarks: polygons filled and outlined with
// QPainter straight into an image, without antialiasing, so that a layer's
// drawing can be timed beside the toolkit doing the same pixels' work.
#include <cstdint>
#include <memory>
#include <vector>

class PolygonFillPeer {
public:
    PolygonFillPeer(int width, int height);
    ~PolygonFillPeer();
    // Points as x, y pairs; counts per polygon; colours 0x00BBGGRR.
    // The outline is drawn with a pen of the given width (1 and less: one pixel).
    void Draw(const std::vector<int>& xy, const std::vector<int>& counts, std::uint32_t fill, std::uint32_t line,
              bool outline, int penWidth = 1);
    void Clear();

private:
    struct Image;
    std::unique_ptr<Image> image_;
};
