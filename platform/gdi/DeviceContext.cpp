// Device contexts: the registry, memory DCs, saved states, attributes,
// mapping modes and device capabilities.

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/PrintJob.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTransform>

#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace gdi {
namespace {

// Keeps the device contexts and answers the calls that create, save, change and query them. A
// handle is the address of a DeviceContext, and the set here decides which addresses are live:
// calls that take a handle pass through LiveDC before they touch the object. The attributes sit
// together in DcState, so SaveDC and RestoreDC copy them as a whole. toDevice and toLogical apply
// the origins and extents that the mapping calls store, and PixelSurfaceOf gives drawing code
// direct access to pixels where the device allows it.
std::unordered_set<const void*>& DCs()
{
    // Being local to the function, the set is built at the first call and is ready even for static
    // objects of other files.
    static std::unordered_set<const void*> dcs;
    return dcs;
}

// Numbers start at 1 and are not given out again after a DC is deleted.
int NextNumber()
{
    static int number = 0;
    return ++number;
}

// Rounds num / den to the nearest whole number, halves away from zero.
LONG RoundDiv(std::int64_t num, std::int64_t den)
{
    // A zero divisor yields 0 instead of a crash.
    if (den == 0) return 0;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Adds half the divisor before dividing, with everything doubled to stay in whole numbers: 5 /
    // 2 becomes (10 + 2) / 4 = 3. The sign is put back afterwards, so -5 / 2 gives -3. The divisor
    // has to be positive by now.
    std::int64_t q = (std::llabs(num) * 2 + den) / (den * 2);
    return LONG(num < 0 ? -q : q);
}

QSize& ScreenSizeOverride()
{
    // A default QSize counts as empty, which means that no override is set.
    static QSize size;
    return size;
}

// A test's override comes first, then the primary screen; the fixed size serves programs that run
// without a GUI application or a screen.
QSize ScreenSize()
{
    if (!ScreenSizeOverride().isEmpty()) return ScreenSizeOverride();
    if (qGuiApp) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry().size();
    }
    return QSize(1024, 768);
}

// In MM_ISOTROPIC the viewport extent shrinks on the axis with the larger
// scale so that both axes have the same one.
void Isotropize(DcState& s)
{
    // Zero window extents would be divisors below, so nothing is adjusted for them.
    if (s.mapMode != MM_ISOTROPIC || s.windowExt.cx == 0 || s.windowExt.cy == 0) return;
    double xScale = std::fabs(double(s.viewportExt.cx) / s.windowExt.cx);
    double yScale = std::fabs(double(s.viewportExt.cy) / s.windowExt.cy);
    // With a window of 100 x 100 and a viewport of 200 x 100 the scales are 2 and 1, and the
    // viewport width becomes 100 * 100 / 100 = 100. An extent is only ever made smaller here.
    if (xScale > yScale) {
        LONG cx =
            RoundDiv(std::int64_t(std::labs(s.windowExt.cx)) * std::labs(s.viewportExt.cy), std::labs(s.windowExt.cy));
        // The calculation uses absolute values, and the old sign is kept because it holds the
        // direction of the axis.
        s.viewportExt.cx = s.viewportExt.cx < 0 ? -cx : cx;
    } else if (yScale > xScale) {
        LONG cy =
            RoundDiv(std::int64_t(std::labs(s.windowExt.cy)) * std::labs(s.viewportExt.cx), std::labs(s.windowExt.cx));
        s.viewportExt.cy = s.viewportExt.cy < 0 ? -cy : cy;
    }
}

// A new DC starts with the stock pen, brush, font and palette selected; the bitmap is left to the
// creator of a memory DC.
DcState DefaultState()
{
    DcState s;
    s.pen = Ref<PenObject>(LivePen(StockObject(BLACK_PEN)));
    s.brush = Ref<BrushObject>(LiveBrush(StockObject(WHITE_BRUSH)));
    s.font = Ref<FontObject>(LiveFont(StockObject(SYSTEM_FONT)));
    s.palette = Ref<PaletteObject>(LivePalette(StockObject(DEFAULT_PALETTE)));
    return s;
}

// Exchanges one field of the state, named by a member pointer, and returns the old value. A null
// DC is allowed and yields the failure value, so callers can pass the result of LiveDC straight
// in.
template <class T>
T Previous(DeviceContext* d, T DcState::*field, T value, const char* name, T failure)
{
    if (!d) return failure;
    T old = d->state.*field;
    d->state.*field = value;
    if (Recording(d)) Record(d, std::string(name) + " " + std::to_string(value));
    return old;
}

// A null pointer means that the caller does not want the value, which is no error. Returning TRUE
// lets callers use the call as their own result.
BOOL OutPoint(LPPOINT out, POINT value)
{
    if (out) *out = value;
    return TRUE;
}

BOOL OutSize(LPSIZE out, SIZE value)
{
    if (out) *out = value;
    return TRUE;
}

}  // namespace

DeviceContext* LiveDC(const void* handle)
{
    // The address is only looked up, not followed, so a deleted or invented handle gives null
    // without its memory being read.
    if (!handle || !DCs().count(handle)) return nullptr;
    return static_cast<DeviceContext*>(const_cast<void*>(handle));
}

// The constructor does not do this, so whoever creates a DC must register it before its handle is
// of use.
void RegisterDC(DeviceContext* dc)
{
    DCs().insert(dc);
}
// Only takes the address out of the set; deleting the object remains the caller's task.
void UnregisterDC(DeviceContext* dc)
{
    DCs().erase(dc);
}

// Fills in the surface only when it returns true. The offset leads from device to image
// coordinates, and the clip is already in image coordinates and within the image, so callers can
// address pixels directly after testing against it.
bool PixelSurfaceOf(DeviceContext* dc, PixelSurface& surface, bool forReading)
{
    if (dc->kind == DcKind::Memory) {
        QImage* image = dc->bitmapImage();
        if (!image) return false;
        surface.image = image;
        surface.offset = QPoint(0, 0);
        surface.clip = QRegion(image->rect());
        if (dc->state.clip) surface.clip &= *dc->state.clip;
        surface.monochrome = dc->monochrome();
        return true;
    }
    // Outside a memory DC, pixels can be reached only while a painter is active on a QImage; a
    // printer page, for example, ends here.
    if (!dc->painter || !dc->painter->isActive() || !dc->device || dc->device->devType() != QInternal::Image)
        return false;
    const QTransform t = dc->painter->deviceTransform();
    // A surface can describe a shift by whole pixels and nothing more, so a scaled or rotated
    // painter is refused.
    if (t.type() > QTransform::TxTranslate) return false;
    auto* image = static_cast<QImage*>(dc->device);
    // Writing into an image whose pixels are shared with a copy would detach
    // it from the painter drawing on it; such a DC draws through the painter.
    if (!forReading && !image->isDetached()) return false;
    QPoint offset(int(std::lround(t.dx())), int(std::lround(t.dy())));
    QRegion clip(image->rect());
    // The painter's clip, the DC's own clip and the limit of the surface size all have to hold,
    // and each is moved by the offset before it is combined.
    if (dc->painter->hasClipping()) clip &= dc->painter->clipRegion().translated(offset);
    if (dc->state.clip) clip &= dc->state.clip->translated(offset);
    if (!dc->surfaceSize.isEmpty()) clip &= QRegion(QRect(offset, dc->surfaceSize));
    surface.image = image;
    surface.offset = offset;
    surface.clip = clip;
    surface.monochrome = false;
    return true;
}

}  // namespace gdi

using namespace gdi;

DeviceContext::DeviceContext() : number(NextNumber()), state(DefaultState()) {}

DeviceContext::~DeviceContext() = default;

double DeviceContext::scaleX() const
{
    // A zero window extent counts as scale 1 instead of being divided by. The result is negative
    // when the axis runs the other way.
    return state.windowExt.cx ? double(state.viewportExt.cx) / state.windowExt.cx : 1.0;
}

double DeviceContext::scaleY() const
{
    return state.windowExt.cy ? double(state.viewportExt.cy) / state.windowExt.cy : 1.0;
}

QPoint DeviceContext::toDevice(int x, int y) const
{
    const DcState& s = state;
    // In MM_TEXT one unit is one pixel, so only the origins matter and no rounding takes place.
    if (s.mapMode == MM_TEXT) return QPoint(x - s.windowOrg.x + s.viewportOrg.x, y - s.windowOrg.y + s.viewportOrg.y);
    // Products are formed in 64 bits. With MM_LOMETRIC at 96 dpi, 254 units give x = 254 * 96 /
    // 254 = 96, and y = -96 because that axis points upwards.
    LONG dx = RoundDiv((std::int64_t(x) - s.windowOrg.x) * s.viewportExt.cx, s.windowExt.cx) + s.viewportOrg.x;
    LONG dy = RoundDiv((std::int64_t(y) - s.windowOrg.y) * s.viewportExt.cy, s.windowExt.cy) + s.viewportOrg.y;
    return QPoint(dx, dy);
}

// Keeps the fractions that toDevice rounds away.
QPointF DeviceContext::toDeviceF(double x, double y) const
{
    const DcState& s = state;
    return QPointF((x - s.windowOrg.x) * scaleX() + s.viewportOrg.x, (y - s.windowOrg.y) * scaleY() + s.viewportOrg.y);
}

POINT DeviceContext::toLogical(int x, int y) const
{
    const DcState& s = state;
    // Without a viewport extent the mapping has no inverse, and the point is returned as it came.
    if (s.viewportExt.cx == 0 || s.viewportExt.cy == 0) return POINT{x, y};
    // Rounding means the way there and back need not return the same value: in MM_LOMETRIC at 96
    // dpi, logical 1 maps to pixel 0 and that back to 0.
    LONG lx = RoundDiv((std::int64_t(x) - s.viewportOrg.x) * s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x;
    LONG ly = RoundDiv((std::int64_t(y) - s.viewportOrg.y) * s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y;
    return POINT{lx, ly};
}

QRect DeviceContext::toDeviceRect(int left, int top, int right, int bottom) const
{
    QPoint a = toDevice(left, top);
    QPoint b = toDevice(right, bottom);
    // The corners are sorted because a mapping with an upward axis swaps top and bottom. Width and
    // height are plain differences, so the right and bottom edges are excluded.
    int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
    int t = std::min(a.y(), b.y()), bt = std::max(a.y(), b.y());
    return QRect(l, t, r - l, bt - t);
}

// Gives a length without direction. It can be 0: one unit of MM_LOMETRIC at 96 dpi is 0.38 pixels,
// so a caller that needs a visible line has to set a minimum.
int DeviceContext::toDeviceWidth(int logical) const
{
    return int(std::lround(std::fabs(logical * scaleX())));
}

// The pointer leads into the selected bitmap and must not be kept when another bitmap may have
// been selected.
QImage* DeviceContext::bitmapImage() const
{
    if (kind != DcKind::Memory || !state.bitmap) return nullptr;
    return &state.bitmap->image;
}

// Only a memory DC can be monochrome, and it is so through its bitmap, so the answer changes with
// the selection.
bool DeviceContext::monochrome() const
{
    return kind == DcKind::Memory && state.bitmap && state.bitmap->monochrome;
}

// With a print job the printer's device is the measure, even if a drawing device is set as well.
QPaintDevice* DeviceContext::metricsDevice() const
{
    if (print) return PrinterDevice(*print);
    return device;
}

// The first size that applies wins: the bitmap, the printable area, a set surface size, then the
// whole device. Without one of these the result is an empty rectangle.
QRect DeviceContext::deviceBounds() const
{
    if (kind == DcKind::Memory) return state.bitmap ? state.bitmap->image.rect() : QRect();
    if (print) return QRect(QPoint(0, 0), PrintableSize(*print));
    if (!surfaceSize.isEmpty()) return QRect(QPoint(0, 0), surfaceSize);
    if (device) return QRect(0, 0, device->width(), device->height());
    return QRect();
}

// ---- creation ----
HDC CreateCompatibleDC(HDC reference)
{
    DeviceContext* ref = nullptr;
    // A null reference is allowed and keeps the default resolution, but a handle that is no longer
    // live makes the call fail.
    if (reference && !(ref = LiveDC(reference))) return nullptr;
    auto* dc = new DeviceContext;
    dc->kind = DcKind::Memory;
    // A memory DC is never without a bitmap at the start; drawing goes to the stock bitmap until
    // another one is selected.
    dc->state.bitmap = Ref<BitmapObject>(StockBitmap());
    if (ref) {
        dc->dpiX = ref->dpiX;
        dc->dpiY = ref->dpiY;
        // The number of colours of a printing reference is asked once and stored, so the new DC
        // can still report it after the reference is gone.
        if (ref->print) dc->referenceNumColors = GetDeviceCaps(reference, NUMCOLORS);
    }
    RegisterDC(dc);
    return dc;
}

BOOL DeleteDC(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    // An open print job is abandoned while the DC is still registered and intact. Unregistering
    // follows before the delete, so the set never holds a freed address.
    if (d->print) AbandonPrintJob(d);
    UnregisterDC(d);
    delete d;
    return TRUE;
}

DcKind KindOfDC(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    // A dead handle is reported as Memory too, so callers who must tell the difference need
    // IsValidDC.
    return d ? d->kind : DcKind::Memory;
}

BOOL IsValidDC(HDC dc)
{
    return LiveDC(dc) ? TRUE : FALSE;
}

int LiveDCCount()
{
    return int(DCs().size());
}

// ---- state ----
int SaveDC(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return 0;
    // The stack gets a full copy of the attributes, including references to the selected objects.
    // The returned depth is the level that RestoreDC accepts for this state.
    d->saved.push_back(d->state);
    if (Recording(d)) Record(d, "SaveDC");
    if (d->metafile) d->metafile->Add(0x001E, {});
    return int(d->saved.size());
}

BOOL RestoreDC(HDC dc, int level)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || level == 0) return FALSE;
    int count = int(d->saved.size());
    // Positive levels count from the oldest state and negative ones from the newest. With three
    // states saved, level 1 gives index 0 and level -1 gives index 2; a level outside the stack
    // changes nothing.
    int index = level > 0 ? level - 1 : count + level;
    if (index < 0 || index >= count) return FALSE;
    d->state = d->saved[std::size_t(index)];
    // Drops the restored state together with those saved after it, so one level cannot be restored
    // twice.
    d->saved.resize(std::size_t(index));
    if (Recording(d)) Record(d, "RestoreDC " + std::to_string(level));
    if (d->metafile) d->metafile->Add(0x0127, {level});
    return TRUE;
}

// ---- attributes ----
COLORREF SetTextColor(HDC dc, COLORREF color)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return CLR_INVALID;
    COLORREF old = d->state.textColor;
    // The colour is stored as given, without being matched to what the device can show.
    d->state.textColor = color;
    if (Recording(d)) Record(d, "SetTextColor " + ColorText(color));
    return old;
}

COLORREF GetTextColor(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    return d ? d->state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return CLR_INVALID;
    COLORREF old = d->state.bkColor;
    d->state.bkColor = color;
    if (Recording(d)) Record(d, "SetBkColor " + ColorText(color));
    return old;
}

COLORREF GetBkColor(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    return d ? d->state.bkColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode)
{
    DeviceContext* d = LiveDC(dc);
    // Since 0 is neither of the two modes, it can serve as the failure value.
    if (!d || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    int old = d->state.bkMode;
    d->state.bkMode = mode;
    if (Recording(d)) Record(d, mode == OPAQUE ? "SetBkMode OPAQUE" : "SetBkMode TRANSPARENT");
    return old;
}

int GetBkMode(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    return d ? d->state.bkMode : 0;
}

int SetROP2(HDC dc, int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    DeviceContext* d = LiveDC(dc);
    // A DC with a metafile gets the record and also changes its own state below, unlike in the
    // mapping calls, which only write the record. The null test is needed here because Previous
    // handles a dead handle only later.
    if (d && d->metafile) d->metafile->Add(0x0104, {mode});
    return Previous(d, &DcState::rop2, mode, "SetROP2", 0);
}

int GetROP2(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    return d ? d->state.rop2 : 0;
}

int SetPolyFillMode(HDC dc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING) return 0;
    DeviceContext* d = LiveDC(dc);
    if (d && d->metafile) d->metafile->Add(0x0106, {mode});
    return Previous(d, &DcState::polyFillMode, mode, "SetPolyFillMode", 0);
}

int GetPolyFillMode(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    return d ? d->state.polyFillMode : 0;
}

int SetStretchBltMode(HDC dc, int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return Previous(LiveDC(dc), &DcState::stretchMode, mode, "SetStretchBltMode", 0);
}

int GetStretchBltMode(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    return d ? d->state.stretchMode : 0;
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT old)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    // The old origin is handed out before it is overwritten; the same order holds in the other
    // setters with an "old" argument.
    OutPoint(old, d->state.brushOrg);
    d->state.brushOrg = POINT{x, y};
    return TRUE;
}

BOOL GetBrushOrgEx(HDC dc, LPPOINT origin)
{
    DeviceContext* d = LiveDC(dc);
    // Unlike in the setters, a null pointer is a failure here, as there would be nothing to
    // deliver.
    return d && origin ? OutPoint(origin, d->state.brushOrg) : FALSE;
}

// ---- mapping modes ----
int SetMapMode(HDC dc, int mode)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    // For a metafile the mode is only recorded. The DC's own mapping stays as it is, and MM_TEXT
    // is reported as the old mode.
    if (d->metafile) {
        d->metafile->Add(0x0103, {mode});
        return MM_TEXT;
    }
    DcState& s = d->state;
    int old = s.mapMode;
    s.mapMode = mode;
    // Sets up modes with a physical unit: that many units make one inch, which is as many pixels
    // as the resolution says. MM_TWIPS at 96 dpi maps 1440 units to 96 pixels, so 15 units make
    // one pixel. The negative height makes y grow upwards.
    auto fixed = [&](LONG unitsPerInch) {
        s.windowExt = SIZE{unitsPerInch, unitsPerInch};
        s.viewportExt = SIZE{d->dpiX, -d->dpiY};
    };
    switch (mode) {
        case MM_TEXT:
            s.windowExt = SIZE{1, 1};
            s.viewportExt = SIZE{1, 1};
            break;
        case MM_LOMETRIC: fixed(254); break;
        case MM_HIMETRIC: fixed(2540); break;
        case MM_LOENGLISH: fixed(100); break;
        case MM_HIENGLISH: fixed(1000); break;
        case MM_TWIPS: fixed(1440); break;
        // Keeps the extents of the previous mode and only evens out their scales. MM_ANISOTROPIC
        // takes them over unchanged, and origins survive every change of mode.
        case MM_ISOTROPIC: Isotropize(s); break;
        default: break;
    }
    if (Recording(d)) Record(d, "SetMapMode " + std::to_string(mode));
    return old;
}

int GetMapMode(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    return d ? d->state.mapMode : 0;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    if (d->metafile) {
        // The parameters are written with y before x; the other origin and extent records do the
        // same.
        d->metafile->Add(0x020B, {y, x});
        return OutPoint(old, POINT{0, 0}), TRUE;
    }
    // The old origin is read before the new one is stored, so the caller receives the previous
    // value.
    OutPoint(old, d->state.windowOrg);
    d->state.windowOrg = POINT{x, y};
    if (Recording(d)) Record(d, "SetWindowOrgEx " + std::to_string(x) + "," + std::to_string(y));
    return TRUE;
}

BOOL GetWindowOrgEx(HDC dc, LPPOINT origin)
{
    DeviceContext* d = LiveDC(dc);
    return d && origin ? OutPoint(origin, d->state.windowOrg) : FALSE;
}

BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT old)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    return SetWindowOrgEx(dc, d->state.windowOrg.x + dx, d->state.windowOrg.y + dy, old);
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    if (d->metafile) {
        d->metafile->Add(0x020D, {y, x});
        return OutPoint(old, POINT{0, 0}), TRUE;
    }
    OutPoint(old, d->state.viewportOrg);
    d->state.viewportOrg = POINT{x, y};
    if (Recording(d)) Record(d, "SetViewportOrgEx " + std::to_string(x) + "," + std::to_string(y));
    return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, LPPOINT origin)
{
    DeviceContext* d = LiveDC(dc);
    return d && origin ? OutPoint(origin, d->state.viewportOrg) : FALSE;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    return SetViewportOrgEx(dc, d->state.viewportOrg.x + dx, d->state.viewportOrg.y + dy, old);
}

BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE old)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    if (d->metafile) {
        d->metafile->Add(0x020C, {y, x});
        return OutSize(old, SIZE{1, 1}), TRUE;
    }
    OutSize(old, d->state.windowExt);
    // In the modes with fixed extents the call succeeds without changing anything, but the caller
    // still receives the current extent.
    if (d->state.mapMode != MM_ISOTROPIC && d->state.mapMode != MM_ANISOTROPIC) return TRUE;
    // A zero extent would be a divisor in toDevice or toLogical, so it is refused and the old
    // mapping stays in force.
    if (x == 0 || y == 0) return FALSE;
    d->state.windowExt = SIZE{x, y};
    // In MM_ISOTROPIC this may shrink the stored viewport extent, and later calls do not enlarge
    // it again. The window extent should therefore be set before the viewport extent.
    Isotropize(d->state);
    if (Recording(d)) Record(d, "SetWindowExtEx " + std::to_string(x) + "," + std::to_string(y));
    return TRUE;
}

BOOL GetWindowExtEx(HDC dc, LPSIZE extent)
{
    DeviceContext* d = LiveDC(dc);
    return d && extent ? OutSize(extent, d->state.windowExt) : FALSE;
}

BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE old)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FALSE;
    if (d->metafile) {
        d->metafile->Add(0x020E, {y, x});
        return OutSize(old, SIZE{1, 1}), TRUE;
    }
    OutSize(old, d->state.viewportExt);
    if (d->state.mapMode != MM_ISOTROPIC && d->state.mapMode != MM_ANISOTROPIC) return TRUE;
    if (x == 0 || y == 0) return FALSE;
    d->state.viewportExt = SIZE{x, y};
    // Trims the new extent at once, so GetViewportExtEx can return less than was asked for: 200 x
    // 100 on a square window is stored as 100 x 100.
    Isotropize(d->state);
    if (Recording(d)) Record(d, "SetViewportExtEx " + std::to_string(x) + "," + std::to_string(y));
    return TRUE;
}

BOOL GetViewportExtEx(HDC dc, LPSIZE extent)
{
    DeviceContext* d = LiveDC(dc);
    return d && extent ? OutSize(extent, d->state.viewportExt) : FALSE;
}

BOOL ScaleWindowExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || xDenom == 0 || yDenom == 0) return FALSE;
    SIZE e = d->state.windowExt;
    // Multiplies in 64 bits before dividing, and the division cuts off fractions: an extent of 100
    // scaled by 2 / 3 becomes 66. A result of 0 is refused by SetWindowExtEx in the modes with
    // free extents.
    return SetWindowExtEx(dc, int(std::int64_t(e.cx) * xNum / xDenom), int(std::int64_t(e.cy) * yNum / yDenom), old);
}

BOOL ScaleViewportExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || xDenom == 0 || yDenom == 0) return FALSE;
    SIZE e = d->state.viewportExt;
    // Starts from the stored viewport extent, which in MM_ISOTROPIC may already have been trimmed.
    return SetViewportExtEx(dc, int(std::int64_t(e.cx) * xNum / xDenom), int(std::int64_t(e.cy) * yNum / yDenom), old);
}

BOOL LPtoDP(HDC dc, LPPOINT points, int count)
{
    DeviceContext* d = LiveDC(dc);
    // A null array is accepted if there is nothing to convert; the call then succeeds.
    if (!d || (!points && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) {
        QPoint p = d->toDevice(points[i].x, points[i].y);
        // Converts in place, so each point is read completely before it is replaced.
        points[i] = POINT{p.x(), p.y()};
    }
    return TRUE;
}

BOOL DPtoLP(HDC dc, LPPOINT points, int count)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || (!points && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) points[i] = d->toLogical(points[i].x, points[i].y);
    return TRUE;
}

// ---- device capabilities ----
int GetDeviceCaps(HDC dc, int index)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return 0;
    if (d->print) {
        int value = 0;
        // The printer's own answer takes precedence; values it does not supply are worked out
        // below like those of other devices.
        if (PrinterCaps(*d->print, index, value)) return value;
    }
    // The screen's size holds for windows and also for memory DCs, whose bitmap size is not
    // reported here. Page-like kinds use their own bounds instead.
    QSize size = ScreenSize();
    int dpiX = d->dpiX, dpiY = d->dpiY;
    bool printerLike = d->kind == DcKind::Printer || d->kind == DcKind::Pdf || d->kind == DcKind::Preview;
    if (d->kind == DcKind::Preview || d->kind == DcKind::Printer || d->kind == DcKind::Pdf)
        size = d->deviceBounds().size();
    bool mono = d->monochrome();
    switch (index) {
        case DRIVERVERSION: return 0x4000;
        case TECHNOLOGY: return printerLike ? DT_RASPRINTER : DT_RASDISPLAY;
        // Converts pixels to millimetres through the resolution: 1024 pixels at 96 dpi are 1024 *
        // 25.4 / 96 = 270.9, reported as 271.
        case HORZSIZE: return int(std::lround(size.width() * 25.4 / dpiX));
        case VERTSIZE: return int(std::lround(size.height() * 25.4 / dpiY));
        case HORZRES:
        case DESKTOPHORZRES: return size.width();
        case VERTRES:
        case DESKTOPVERTRES: return size.height();
        case BITSPIXEL: return mono ? 1 : (printerLike ? 24 : 32);
        case PLANES: return 1;
        case NUMBRUSHES:
        case NUMPENS: return -1;
        case NUMFONTS: return 0;
        case NUMCOLORS:
            // A monochrome bitmap decides this before the stored value does, so the answer can
            // change when another bitmap is selected.
            if (mono) return 2;
            return d->referenceNumColors;
        case CURVECAPS:
            return CC_CIRCLES | CC_PIE | CC_CHORD | CC_ELLIPSES | CC_WIDE | CC_STYLED | CC_INTERIORS | CC_ROUNDRECT;
        case LINECAPS: return 0xFE;
        case POLYGONALCAPS: return 0xFF;
        case TEXTCAPS: return TC_OP_CHARACTER | TC_CR_ANY | TC_SA_CONTIN | TC_IA_ABLE | TC_UA_ABLE | TC_SO_ABLE;
        case CLIPCAPS: return 1;
        case RASTERCAPS: {
            int caps =
                RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB | RC_SCALING;
            if (d->kind == DcKind::Memory || d->kind == DcKind::Window) caps |= RC_FLOODFILL;
            return caps;
        }
        case ASPECTX:
        case ASPECTY: return 36;
        // The diagonal that belongs to 36 by 36: the root of 2592 is about 50.9. The three values
        // have to be changed together.
        case ASPECTXY: return 51;
        case LOGPIXELSX: return dpiX;
        case LOGPIXELSY: return dpiY;
        case SIZEPALETTE:
        case NUMRESERVED: return 0;
        case COLORRES: return 24;
        // Equals the HORZRES computed here, so a page described by these values has no margins.
        case PHYSICALWIDTH: return printerLike ? size.width() : 0;
        case PHYSICALHEIGHT: return printerLike ? size.height() : 0;
        case VREFRESH: return printerLike ? 0 : 60;
        default: return 0;
    }
}

void SetScreenSizeForTesting(int width, int height)
{
    // A width or height of zero or less removes the override again, which a test should do at its
    // end because the value is shared by the whole process.
    ScreenSizeOverride() = width > 0 && height > 0 ? QSize(width, height) : QSize();
}
