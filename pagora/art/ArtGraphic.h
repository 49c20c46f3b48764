#pragma once
// One graphic of an art library in drawable form: CBArtGraphic holds the
// command list and the point arrays decoded from the graphic's record stream,
// its size and flags, and its single-graphic image when one was kept, and
// draws itself into a box of a device context; CBArtImporter decodes it from
// a directory entry and its data block. Also the art engine's work buffer, the
// rotated bounds of a box and the tracing of a rendered bitmap into wrap
// polygons.
//
// Contract:
// - Load stores the image it is given whatever the result, applies the
//   usability test, takes W, H and the flags, unpacks a packed stream, counts
//   and then decodes the records. It fails, before allocating the command list
//   or the points, on an unknown record tag or segment letter, a negative
//   count, a record that runs past the stream, a path whose segments need more
//   points than it has, or more than kMaxArtPoints points in all. The caller
//   then deletes the graphic.
// - Draw needs the work buffer (ArtEngineInit) for flattened paths; without it
//   they draw nothing. Every Draw overwrites the device points.

#include "pagora/art/ArtDrawTarget.h"
#include "pagora/art/ArtMatrix.h"
#include "pagora/art/WrapOutline.h"

#include "platform/mfc/DC.h"

#include <cstdint>
#include <vector>

// Points of one graphic at most (its source and device arrays each).
constexpr std::size_t kMaxArtPoints = std::size_t(1) << 22;
// The work buffer: 65535 bytes of points, 8 bytes a point.
constexpr int kArtWorkPoints = 65535 / 8;
constexpr int kArtPathPolygons = 16;

// Allocates the one work buffer of flattened paths; false without memory.
bool ArtEngineInit();
void ArtEngineShutdown();

// Command codes of the decoded list.
enum ArtCommand : std::uint32_t {
    kArtPenWidth = 0,
    kArtNoEffect = 1,
    kArtFillColour = 2,
    kArtLineColour = 3,
    kArtPolyline = 4,
    kArtPolygon = 5,
    kArtPath = 6,
    kArtEnd = 7,
};
// Segment codes of a path command.
enum ArtSegment : std::uint32_t { kArtMove = 0, kArtClose = 1, kArtLines = 2, kArtBeziers = 3, kArtSegmentsEnd = 4 };

// The polygons of one flattened path.
class CBArtPath {
public:
    virtual ~CBArtPath() = default;
    int counts[kArtPathPolygons] = {};
    int polygons = 0;
};

struct CBArtDrawParams {
    CDC* dc = nullptr;
    CBArtRect box;
    double angle = 0;    // degrees
    int flip = 0;        // 1 mirror left-right, 2 top-bottom, 3 both
    int outputKind = 0;  // 2 and 3: paths through the device's path calls; else flattened
    int forceColour = 0;
    COLORREF colour = 0;
    unsigned short tint = 100;
};

class CBArtGraphic {
public:
    virtual ~CBArtGraphic() = default;

    // The single-graphic image and its size in bytes (none and 0 when the
    // graphic was loaded without one). The graphic owns it.
    const unsigned char* GetImage(unsigned long& size) const;

    void Draw(const CBArtDrawParams& params);
    // Draws through a target with a base transform; angle in radians turns the
    // graphic about its own centre.
    void Render(CBDrawTarget& target, const CBArtRect& box, double angle, int flip, const CBArtMatrix& transform,
                COLORREF colour, bool force);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool SingleColour() const { return singleColour_ != 0; }
    bool ProportionalPen() const { return proportionalPen_ != 0; }
    int RecordCount() const { return recordCount_; }
    // The record stream, unpacked when it was stored packed.
    const std::vector<unsigned char>& RecordBytes() const { return records_; }
    const std::vector<unsigned char>& Commands() const { return commands_; }
    const std::vector<POINT>& SourcePoints() const { return source_; }
    const std::vector<POINT>& DevicePoints() const { return device_; }
    int PathCount() const { return int(paths_.size()); }
    const CBArtPath& Path(int i) const { return paths_[i]; }

protected:
    void DrawPath(CBDrawTarget& target, int mode, const std::uint32_t* segments, std::size_t segmentWords,
                  const POINT* points, int n, CBArtPath& path);

    std::vector<unsigned char> image_;
    std::vector<unsigned char> records_;
    std::vector<unsigned char> commands_;
    std::vector<POINT> source_;
    std::vector<POINT> device_;
    std::vector<CBArtPath> paths_;
    int width_ = 0;
    int height_ = 0;
    int recordCount_ = 0;
    unsigned char singleColour_ = 0;
    unsigned char proportionalPen_ = 0;
};

class CBArtImporter : public CBArtGraphic {
public:
    bool Load(int libraryType, const unsigned char* entry, const unsigned char* data, std::vector<unsigned char> image);

    // The point decoder's current point, carried from record to record.
    std::int32_t currentX = 0;
    std::int32_t currentY = 0;
};

// The box replaced by the bounding rectangle of the box turned by the angle
// (degrees) about its centre.
void GetRotatedBounds(RECT& box, double degrees);

// The pixels a bitmap's outline is traced from.
struct CBOutlineBitmap {
    const unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::uint32_t background = 0;
    int bytesPerPixel = 1;  // 1 to 4
    int bytesPerRow = 0;
};

// Appends the traced contours of the bitmap's non-background pixels to the
// outline: the points of each and one count per contour. True.
bool TraceOutline(const CBOutlineBitmap& bitmap, CBWrapOutline* outline);
