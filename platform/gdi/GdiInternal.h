#pragma once
// Inside platform/gdi only: the objects behind the handles, the handle
// registry and the helpers the drawing files share.

#include <cmath>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"
#include "platform/gdi/GdiRecording.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPrinter;

enum class ObjKind { Pen, Brush, Font, Bitmap, Region, Palette };

// The layer's bookkeeping of every object; the concrete types below derive
// from it and from the public handle type.
struct ObjectCore {
    explicit ObjectCore(ObjKind k) : kind(k) {}
    virtual ~ObjectCore() = default;
    ObjectCore(const ObjectCore&) = delete;
    ObjectCore& operator=(const ObjectCore&) = delete;

    const ObjKind kind;
    bool stock = false;
    int uses = 0;                // references held by DC states (current and saved)
    bool deletePending = false;  // DeleteObject came while it was still in use
};

struct PenObject final : GdiPen, ObjectCore {
    PenObject() : ObjectCore(ObjKind::Pen) {}
    LOGPEN log;
};

struct BrushObject final : GdiBrush, ObjectCore {
    BrushObject() : ObjectCore(ObjKind::Brush) {}
    LOGBRUSH log;
    QImage pattern;  // BS_PATTERN: 8 x 8 copy of the bitmap
    bool patternMono = false;
};

struct FontObject final : GdiFont, ObjectCore {
    FontObject() : ObjectCore(ObjKind::Font) {}
    LOGFONT log;
};

// The DIB form of an 8-bit DIB section: its colour table and rows of
// indexes, and the rows as last exchanged with the image (what differs was
// written by the caller).
struct DibSection {
    LONG width = 0, height = 0;  // height > 0: rows bottom-up
    std::vector<QRgb> colors;
    std::vector<unsigned char> bits, exchanged;
};

struct BitmapObject final : GdiBitmap, ObjectCore {
    BitmapObject() : ObjectCore(ObjKind::Bitmap) {}
    ~BitmapObject();
    QImage image;             // Format_RGB32 (or ARGB32 from an image with alpha)
    bool monochrome = false;  // pixels are kept pure black or white
    DeviceContext* selectedInto = nullptr;
    std::unique_ptr<DibSection> section;  // a DIB section's DIB form, or none
};

struct RegionObject final : GdiRegion, ObjectCore {
    RegionObject() : ObjectCore(ObjKind::Region) {}
    QRegion region;  // device pixels
};

struct PaletteObject final : GdiPalette, ObjectCore {
    PaletteObject() : ObjectCore(ObjKind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

namespace gdi {

// ---- handle registry ----
// Registers a new object under its handle.
void RegisterCore(ObjectCore* core, GdiObject* handle);
template <class T>
T* Register(T* object)
{
    RegisterCore(object, object);
    return object;
}
// The object behind a handle when it is live and of that kind, else null.
// Never dereferences an unknown pointer.
ObjectCore* LiveObject(const GdiObject* handle);
GdiObject* HandleOf(ObjectCore* core);
template <class T>
T* Live(const GdiObject* handle, ObjKind kind)
{
    ObjectCore* o = LiveObject(handle);
    return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline PenObject* LivePen(const GdiObject* h)
{
    return Live<PenObject>(h, ObjKind::Pen);
}
inline BrushObject* LiveBrush(const GdiObject* h)
{
    return Live<BrushObject>(h, ObjKind::Brush);
}
inline FontObject* LiveFont(const GdiObject* h)
{
    return Live<FontObject>(h, ObjKind::Font);
}
inline BitmapObject* LiveBitmap(const GdiObject* h)
{
    return Live<BitmapObject>(h, ObjKind::Bitmap);
}
// Brings a DIB section's image and its DIB rows together: what the caller
// wrote into the rows goes into the image, then every image pixel becomes
// the nearest colour of the table and its index goes into the rows. Nothing
// for other bitmaps.
void SyncDibSection(BitmapObject* bitmap);
inline RegionObject* LiveRegion(const GdiObject* h)
{
    return Live<RegionObject>(h, ObjKind::Region);
}
inline PaletteObject* LivePalette(const GdiObject* h)
{
    return Live<PaletteObject>(h, ObjKind::Palette);
}
// Frees an object now (it must be unused).
void DestroyObject(ObjectCore* object);

GdiObject* StockObject(int which);
BitmapObject* StockBitmap();  // the 1 x 1 monochrome bitmap of a fresh memory DC
// A registered bitmap of black pixels; NULL for a size that cannot be had.
BitmapObject* NewBitmap(int width, int height, bool monochrome);

// A counted reference from a DC state to an object; an object whose deletion
// was deferred is freed when its last reference goes.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* p) : p_(p) { acquire(); }
    Ref(const Ref& o) : p_(o.p_) { acquire(); }
    Ref& operator=(const Ref& o)
    {
        if (this != &o) {
            T* old = p_;
            p_ = o.p_;
            acquire();
            release(old);
        }
        return *this;
    }
    ~Ref() { release(p_); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    void acquire()
    {
        if (p_) ++p_->uses;
    }
    static void release(T* p);
    T* p_ = nullptr;
};
void ReleaseUse(ObjectCore* object);
template <class T>
void Ref<T>::release(T* p)
{
    if (p) ReleaseUse(p);
}

// ---- device contexts ----
struct DcState {
    Ref<PenObject> pen;
    Ref<BrushObject> brush;
    Ref<FontObject> font;
    Ref<BitmapObject> bitmap;  // memory DCs
    Ref<PaletteObject> palette;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int charExtra = 0;
    POINT brushOrg{};
    POINT position{};  // current position, logical
    int mapMode = MM_TEXT;
    POINT windowOrg{};
    POINT viewportOrg{};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    std::optional<QRegion> clip;  // device pixels; none = no clipping
};

struct PrintJob;

// What a metafile DC (CreateMetaFile) collects: its calls as 16-bit metafile
// records in logical units. Pens and brushes take one slot of the object
// table for each distinct look, made when first selected and never deleted,
// so handles the program deletes and makes again cost nothing.
class MetafileRecorder {
public:
    void Add(WORD function, std::initializer_list<int> params);
    void Points(WORD function, const POINT* points, int count);  // Polygon, Polyline
    void PolyPolygon(const POINT* points, const INT* counts, int polygons);
    void Figures(const QPainterPath& path, bool fill, bool outline, const DcState& state);
    void Select(const ObjectCore* object);
    std::vector<BYTE> Bits() const;  // the header and the records, the end record last

private:
    void Put(WORD function, const std::vector<WORD>& params);
    WORD Slot(const std::vector<WORD>& create);

    std::vector<BYTE> records_;
    std::vector<std::vector<WORD>> slots_;  // each slot's create record: function, then its parameters
    std::size_t largest_ = 3;               // words of the largest record
};

}  // namespace gdi

struct DeviceContext {
    DeviceContext();
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    DcKind kind = DcKind::Memory;
    int number = 0;
    gdi::DcState state;
    std::vector<gdi::DcState> saved;

    // Over a painter (window, preview) or the printer's painter while a document is open.
    QPainter* painter = nullptr;
    QPaintDevice* device = nullptr;
    QSize surfaceSize;

    std::unique_ptr<gdi::PrintJob> print;  // printer and PDF DCs

    int dpiX = 96;
    int dpiY = 96;
    int referenceNumColors = -1;  // memory DCs made compatible with a printer

    bool recording = false;
    std::vector<std::string> record;

    // A metafile DC records its calls here instead of drawing; its mapping
    // calls are recorded without changing its own (logical = device).
    std::unique_ptr<gdi::MetafileRecorder> metafile;

    // ---- the path bracket (BeginPath ... EndPath), device pixels ----
    bool inPath = false;   // lines and curves go into the path, not onto the page
    bool hasPath = false;  // a closed bracket waits for FillPath or StrokePath
    QPainterPath path;

    // ---- mapping ----
    double scaleX() const;  // device units per logical unit (signed)
    double scaleY() const;
    QPoint toDevice(int x, int y) const;
    QPointF toDeviceF(double x, double y) const;
    POINT toLogical(int x, int y) const;
    QRect toDeviceRect(int left, int top, int right, int bottom) const;  // normalised, exclusive
    int toDeviceWidth(int logical) const;                                // length along x, at least 0

    // ---- surfaces ----
    QImage* bitmapImage() const;  // memory DCs: the selected bitmap's pixels
    bool monochrome() const;
    QPaintDevice* metricsDevice() const;  // where fonts are measured (null = screen)
    QRect deviceBounds() const;           // the drawable area in device pixels
};

namespace gdi {

DeviceContext* LiveDC(const void* handle);
void RegisterDC(DeviceContext* dc);
void UnregisterDC(DeviceContext* dc);

// ---- pixel access ----
// An image a DC's pixels can be read and written in: the memory DC's bitmap,
// or the QImage under a window painter that is only translated.
struct PixelSurface {
    QImage* image = nullptr;
    QPoint offset;  // device point (0,0) lies at this image pixel
    QRegion clip;   // image pixels that may change
    bool monochrome = false;
};
// forReading: the pixels are only read (a shared image may be read, not written).
bool PixelSurfaceOf(DeviceContext* dc, PixelSurface& surface, bool forReading = false);

// ---- painting ----
// A painter ready for one call: the DC's clip, ROP2 and no antialiasing for
// shapes. On a memory DC it is a fresh painter on the bitmap; elsewhere the
// DC's painter with its state saved and restored afterwards.
class PaintScope {
public:
    explicit PaintScope(DeviceContext* dc, bool applyRop2 = true);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    bool ok() const { return p_ != nullptr && !skip_; }
    QPainter& p() { return *p_; }

private:
    DeviceContext* dc_;
    QPainter* p_ = nullptr;
    std::unique_ptr<QPainter> own_;
    bool saved_ = false;
    bool skip_ = false;  // R2_NOP
};

QColor ColorForDC(const DeviceContext* dc, COLORREF color);
QPen PenForDC(const DeviceContext* dc, const PenObject* pen);
QBrush BrushForDC(const DeviceContext* dc, const BrushObject* brush);
bool IsNullPen(const PenObject* pen);
bool IsNullBrush(const BrushObject* brush);
// The colour a brush paints at a device pixel (hatch gaps in the background colour).
QRgb BrushPixel(const DeviceContext* dc, const BrushObject* brush, int x, int y, bool* transparent = nullptr);
void MakeMonochrome(QImage& image);
QRgb MonoPixel(QRgb color);  // black or white, by brightness
// A pen colour combined with a page pixel by a ROP2 mode (R2_COPYPEN ...).
QRgb Rop2Pixel(int rop2, QRgb pen, QRgb page, bool monochrome);
bool SameRgb(QRgb a, QRgb b);
// A brush handle: a live brush, or a system colour written (HBRUSH)(COLOR_xxx + 1).
const BrushObject* ResolveBrush(HBRUSH handle, BrushObject& scratch);
// Fills device pixels with a brush, without pen or ROP2.
bool FillDeviceRegion(DeviceContext* dc, const QRegion& region, const BrushObject* brush);
// Inverts device pixels (DSTINVERT); false where the device cannot.
bool InvertDeviceRegion(DeviceContext* dc, const QRegion& region);
// A transfer from an image (its pixel rectangle, signed extents mirror) to a
// logical rectangle of the DC, as BitBlt and StretchBlt do it.
bool TransferImage(DeviceContext* dc, int x, int y, int w, int h, const QImage& image, const QRect& sourceRect,
                   DWORD rop);

// ---- fonts ----
// Device pixels to logical units on each axis, rounded (a DC without a scale counts as 1).
inline double AbsScaleX(const DeviceContext* d)
{
    return std::fabs(d->scaleX()) > 0 ? std::fabs(d->scaleX()) : 1.0;
}
inline double AbsScaleY(const DeviceContext* d)
{
    return std::fabs(d->scaleY()) > 0 ? std::fabs(d->scaleY()) : 1.0;
}
inline LONG ToLogicalX(const DeviceContext* d, double px)
{
    return LONG(std::lround(px / AbsScaleX(d)));
}
inline LONG ToLogicalY(const DeviceContext* d, double px)
{
    return LONG(std::lround(px / AbsScaleY(d)));
}

struct RealizedFont {
    QFont font;
    double ascent = 0;  // device pixels
    double descent = 0;
    double emHeight = 0;
};
RealizedFont RealizeFont(const DeviceContext* dc, const LOGFONT& logFont);
const LOGFONT& CurrentLogFont(const DeviceContext* dc);
// Device pixels per logical unit on each axis, and the device's pixels per
// inch (for the default size of a font of height 0).
QFont FontFromLogFont(const LOGFONT& logFont, double pixelsPerLogicalY, double pixelsPerLogicalX, int dpiY,
                      QPaintDevice* metricsDevice);
QStringList FamiliesFor(const LOGFONT& logFont);
// The face name a font answers to (GetTextFace), as Windows reports it: the
// asked face when it is installed or has a stand-in, else the Windows face of
// its pitch and family that the stand-in replaces.
std::string WindowsFaceName(const LOGFONT& logFont);

// ---- recording ----
bool Recording(const DeviceContext* dc);
void Record(DeviceContext* dc, std::string entry);
std::string ColorText(COLORREF color);
std::string QuoteText(const char* text, int count);
std::string DescribeObject(const ObjectCore* object);

// ---- text of the program, UTF-8 ----
QString Utf8(const char* text, int count);

}  // namespace gdi
