// The handle registry, the stock objects, and creating, selecting, querying
// and deleting pens, brushes, fonts, bitmaps and palettes.

#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace gdi {
namespace {

// Maps each public handle to its object core, and handle arguments are resolved through that map
// before an object is touched. Creators fill a new object and register it, SelectObject puts it
// into the DC state through a Ref, and DeleteObject destroys it or marks it while it is in use.
// ReleaseUse finishes a marked object when its last use ends. Stock objects sit in the same map,
// but are left out of the live count and are not destroyed.
std::unordered_map<const GdiObject*, ObjectCore*>& Objects()
{
    static std::unordered_map<const GdiObject*, ObjectCore*> objects;
    return objects;
}

int& NonStockCount()
{
    static int count = 0;
    return count;
}

LOGFONT MakeLogFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// The stock flag is set before Register because RegisterCore reads it to decide whether the object
// counts. These objects live as long as the process: DestroyObject returns early for them.
template <class T>
T* NewStock()
{
    auto* o = new T;
    o->stock = true;
    Register(o);
    return o;
}

BrushObject* StockBrush(UINT style, COLORREF color)
{
    auto* b = NewStock<BrushObject>();
    b->log.lbStyle = style;
    b->log.lbColor = color;
    return b;
}

PenObject* StockPen(UINT style, COLORREF color)
{
    auto* p = NewStock<PenObject>();
    p->log.lopnStyle = style;
    p->log.lopnColor = color;
    return p;
}

FontObject* StockFont(const LOGFONT& lf)
{
    auto* f = NewStock<FontObject>();
    f->log = lf;
    return f;
}

// The twenty static colours of the default palette.
PaletteObject* DefaultPalette()
{
    auto* p = NewStock<PaletteObject>();
    const COLORREF colors[20] = {RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
                                 RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
                                 RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
                                 RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
                                 RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
    for (COLORREF c : colors) p->entries.push_back(PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0});
    return p;
}

// Indexed directly by the stock constants. A slot that the constructor does not fill stays null,
// so StockObject can answer null for an index inside the range. The bitmap stands apart because no
// stock constant names it; StockBitmap hands it out.
struct StockTable {
    ObjectCore* objects[DEFAULT_GUI_FONT + 1] = {};
    BitmapObject* bitmap = nullptr;
    StockTable()
    {
        objects[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
        objects[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
        objects[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
        objects[NULL_BRUSH] = StockBrush(BS_NULL, 0);
        objects[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
        objects[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
        objects[NULL_PEN] = StockPen(PS_NULL, 0);
        objects[OEM_FIXED_FONT] = StockFont(MakeLogFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal"));
        objects[ANSI_FIXED_FONT] = StockFont(MakeLogFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier"));
        objects[ANSI_VAR_FONT] = StockFont(MakeLogFont(13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"));
        objects[SYSTEM_FONT] = StockFont(MakeLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"));
        objects[DEVICE_DEFAULT_FONT] = StockFont(MakeLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"));
        objects[DEFAULT_PALETTE] = DefaultPalette();
        objects[SYSTEM_FIXED_FONT] = StockFont(MakeLogFont(15, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys"));
        // In a LOGFONT a negative height asks for a character height, a positive one for a cell
        // height that includes internal leading.
        objects[DEFAULT_GUI_FONT] = StockFont(MakeLogFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg"));
        bitmap = NewStock<BitmapObject>();
        bitmap->image = QImage(1, 1, QImage::Format_RGB32);
        bitmap->image.fill(Qt::black);
        bitmap->monochrome = true;
    }
};

// Built on the first call. Nothing the constructor runs may look up a handle, since LiveObject
// calls Stock() and would re-enter this initialisation before it is done.
StockTable& Stock()
{
    static StockTable table;
    return table;
}

// Bytes per row as reported to callers, not as stored. Monochrome rows are padded to 16 bits: a
// width of 17 gives (17 + 15) / 16 = 2 words, so 4 bytes. Colour rows take 4 bytes a pixel, so the
// same width gives 68.
int BitmapWidthBytes(const BitmapObject* b)
{
    return b->monochrome ? ((b->image.width() + 15) / 16) * 2 : b->image.width() * 4;
}

}  // namespace

// A monochrome bitmap is also stored as 32-bit pixels; only the flag tells it apart. The new
// object has no use yet and lives until DeleteObject.
BitmapObject* NewBitmap(int width, int height, bool monochrome)
{
    // Widened to 64 bits before multiplying, since 65536 x 65536 would not fit in an int. The
    // limit is 2^27 pixels, or 512 MiB at 4 bytes each: 16384 x 8192 just passes.
    if (width <= 0 || height <= 0 || std::int64_t(width) * height > (std::int64_t(1) << 27)) return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    // QImage reports a failed allocation as a null image, and otherwise leaves its pixels
    // uninitialised, hence the fill that follows.
    if (image.isNull()) return nullptr;
    image.fill(Qt::black);
    auto* b = new BitmapObject;
    b->image = std::move(image);
    b->monochrome = monochrome;
    Register(b);
    return b;
}

namespace {

// The GetObject convention: a null buffer asks for the size needed, and a short buffer gets the
// leading bytes only. The answer is the number of bytes copied. T must be plain data, since it is
// copied with memcpy.
template <class T>
int CopyOut(const T& value, int size, void* buffer)
{
    if (!buffer) return int(sizeof(T));
    if (size <= 0) return 0;
    int n = std::min(size, int(sizeof(T)));
    std::memcpy(buffer, &value, std::size_t(n));
    return n;
}

}  // namespace

// The stock flag must be final by now: it decides the count here, and DestroyObject skips stock
// objects, so a later change would unbalance the two.
void RegisterCore(ObjectCore* core, GdiObject* handle)
{
    Objects().emplace(handle, core);
    if (!core->stock) ++NonStockCount();
}

// The handle is only compared as an address and not dereferenced, so a null, foreign or already
// deleted one gives null instead of a bad read.
ObjectCore* LiveObject(const GdiObject* handle)
{
    if (!handle) return nullptr;
    Stock();  // the stock objects are known before any lookup
    auto& objects = Objects();
    auto it = objects.find(handle);
    return it == objects.end() ? nullptr : it->second;
}

// The registry is keyed by the GdiObject address, which may differ from the ObjectCore address of
// the same object, so the conversion has to be a real cast.
GdiObject* HandleOf(ObjectCore* core)
{
    return core ? dynamic_cast<GdiObject*>(core) : nullptr;
}

void DestroyObject(ObjectCore* object)
{
    if (!object || object->stock) return;
    // Unregistered before the delete, because HandleOf needs the object alive for its cast. The
    // count drops only if an entry was really removed.
    if (Objects().erase(HandleOf(object))) --NonStockCount();
    delete object;
}

// Ends one use. With uses at 2 the first call only lowers the count; the second reaches 0, frees a
// bitmap for selection into another DC, and destroys the object if DeleteObject had marked it. The
// caller must not touch the object afterwards.
void ReleaseUse(ObjectCore* object)
{
    if (--object->uses > 0) return;
    object->uses = 0;
    if (object->kind == ObjKind::Bitmap) static_cast<BitmapObject*>(object)->selectedInto = nullptr;
    if (object->deletePending) DestroyObject(object);
}

GdiObject* StockObject(int which)
{
    if (which < 0 || which > DEFAULT_GUI_FONT) return nullptr;
    return HandleOf(Stock().objects[which]);
}

BitmapObject* StockBitmap()
{
    return Stock().bitmap;
}

// Gives the text that SelectObject puts into a DC's recording, so changing the wording changes
// recorded output. The stock system font, for instance, starts as "font 'System' 16 w700".
std::string DescribeObject(const ObjectCore* o)
{
    static const char* const penStyles[] = {
        "PS_SOLID", "PS_DASH", "PS_DOT", "PS_DASHDOT", "PS_DASHDOTDOT", "PS_NULL", "PS_INSIDEFRAME"};
    switch (o->kind) {
        case ObjKind::Pen: {
            auto* p = static_cast<const PenObject*>(o);
            // The mask drops the pen type, cap and join bits, leaving the number that indexes the
            // names above. The names must therefore stay in the order of the PS_ values, 0 to 6.
            UINT style = p->log.lopnStyle & PS_STYLE_MASK;
            return "pen " + std::string(style <= 6 ? penStyles[style] : "PS_?") + " " +
                   std::to_string(p->log.lopnWidth.x) + " " + ColorText(p->log.lopnColor);
        }
        case ObjKind::Brush: {
            auto* b = static_cast<const BrushObject*>(o);
            if (b->log.lbStyle == BS_NULL) return "brush null";
            if (b->log.lbStyle == BS_HATCHED)
                return "brush hatch " + std::to_string(b->log.lbHatch) + " " + ColorText(b->log.lbColor);
            if (b->log.lbStyle == BS_PATTERN) return "brush pattern";
            return "brush " + ColorText(b->log.lbColor);
        }
        case ObjKind::Font: {
            auto* f = static_cast<const FontObject*>(o);
            std::string s = "font '" + std::string(f->log.lfFaceName) + "' " + std::to_string(f->log.lfHeight) + " w" +
                            std::to_string(f->log.lfWeight);
            if (f->log.lfItalic) s += " italic";
            if (f->log.lfUnderline) s += " underline";
            if (f->log.lfEscapement) s += " esc" + std::to_string(f->log.lfEscapement);
            return s;
        }
        case ObjKind::Bitmap: {
            auto* b = static_cast<const BitmapObject*>(o);
            return "bitmap " + std::to_string(b->image.width()) + "x" + std::to_string(b->image.height()) +
                   (b->monochrome ? " mono" : "");
        }
        case ObjKind::Region: return "region";
        case ObjKind::Palette: return "palette";
    }
    return "object";
}

}  // namespace gdi

using namespace gdi;

// ---- pens ----
HPEN CreatePen(int style, int width, COLORREF color)
{
    // Only the plain styles are taken; a value with geometric or cap bits is out of range and
    // gives null.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
    auto* p = new PenObject;
    p->log.lopnStyle = UINT(style);
    // A negative width becomes 0, which in GDI means a one-pixel line whatever the mapping.
    p->log.lopnWidth.x = std::max(width, 0);
    p->log.lopnColor = color;
    Register(p);
    return p;
}

HPEN CreatePenIndirect(const LOGPEN* logPen)
{
    if (!logPen) return nullptr;
    return CreatePen(int(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor);
}

// ---- brushes ----
HBRUSH CreateSolidBrush(COLORREF color)
{
    auto* b = new BrushObject;
    b->log.lbStyle = BS_SOLID;
    b->log.lbColor = color;
    Register(b);
    return b;
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    auto* b = new BrushObject;
    b->log.lbStyle = BS_HATCHED;
    b->log.lbColor = color;
    b->log.lbHatch = std::uintptr_t(hatch);
    Register(b);
    return b;
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    BitmapObject* bm = LiveBitmap(bitmap);
    if (!bm) return nullptr;
    auto* b = new BrushObject;
    b->log.lbStyle = BS_PATTERN;
    // The brush holds its own image value. QImage copies on write, so the bitmap can be redrawn or
    // deleted afterwards without changing the brush.
    b->pattern = bm->image.convertToFormat(QImage::Format_RGB32);
    // Carried over separately because the pixels are 32-bit either way and no longer show that the
    // source was monochrome.
    b->patternMono = bm->monochrome;
    Register(b);
    return b;
}

// lbHatch changes meaning with the style: a hatch number for BS_HATCHED, a bitmap handle for
// BS_PATTERN, and ignored for solid and null brushes. Styles not listed give null.
HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush)
{
    if (!logBrush) return nullptr;
    switch (logBrush->lbStyle) {
        case BS_SOLID: return CreateSolidBrush(logBrush->lbColor);
        case BS_HATCHED: return CreateHatchBrush(int(logBrush->lbHatch), logBrush->lbColor);
        case BS_NULL: {
            auto* b = new BrushObject;
            b->log.lbStyle = BS_NULL;
            Register(b);
            return b;
        }
        case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(logBrush->lbHatch));
        default: return nullptr;
    }
}

// ---- fonts ----
HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont) return nullptr;
    auto* f = new FontObject;
    f->log = *logFont;
    // The caller's array may be filled to its last byte. Code such as DescribeObject reads the
    // name as a C string, so the end is forced here.
    f->log.lfFaceName[LF_FACESIZE - 1] = '\0';
    Register(f);
    return f;
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR faceName)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = BYTE(italic);
    lf.lfUnderline = BYTE(underline);
    lf.lfStrikeOut = BYTE(strikeOut);
    lf.lfCharSet = BYTE(charSet);
    lf.lfOutPrecision = BYTE(outPrecision);
    lf.lfClipPrecision = BYTE(clipPrecision);
    lf.lfQuality = BYTE(quality);
    lf.lfPitchAndFamily = BYTE(pitchAndFamily);
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// ---- bitmaps ----
HBITMAP CreateBitmap(int width, int height, UINT /*planes*/, UINT bitsPerPixel, const void* bits)
{
    bool mono = bitsPerPixel == 1;
    BitmapObject* b = NewBitmap(width, height, mono);
    if (!b || !bits) return b;
    const auto* bytes = static_cast<const BYTE*>(bits);
    if (mono) {
        // Source rows are padded to whole 16-bit words: a width of 20 gives 35 / 16 = 2 words, so
        // 4 bytes a row.
        int stride = ((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(b->image.scanLine(y));
            const BYTE* row = bytes + std::size_t(y) * std::size_t(stride);
            // The leftmost pixel is the high bit of its byte: x = 10 reads byte 1 with mask 0x80
            // >> 2 = 0x20. A set bit turns white, a clear one black.
            for (int x = 0; x < width; ++x) line[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
        }
    } else {
        const auto* words = static_cast<const DWORD*>(bits);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(b->image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = 0xFF000000u | (words[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0xFFFFFFu);
        }
    }
    return b;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm)
{
    if (!bm) return nullptr;
    return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return nullptr;
    // An empty size gives a 1x1 monochrome bitmap, as in Windows, not a failure. Negative sizes go
    // on to NewBitmap, which refuses them.
    if (width == 0 || height == 0) return NewBitmap(1, 1, true);
    // Only a memory DC that is itself monochrome passes that on; a colour bitmap needs a window DC
    // or a memory DC already in colour.
    return NewBitmap(width, height, d->kind == DcKind::Memory && d->monochrome());
}

BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE size)
{
    // These are the optional physical dimensions, not pixels, and none are stored, so a live
    // bitmap answers 0 x 0. GetObject gives the pixel size.
    if (!LiveBitmap(bitmap) || !size) return FALSE;
    *size = SIZE{0, 0};
    return TRUE;
}

// ---- palettes ----
HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (!palette || palette->palNumEntries == 0) return nullptr;
    auto* p = new PaletteObject;
    // palPalEntry is the start of a variable-length array, so the caller's block must really hold
    // palNumEntries entries.
    p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    Register(p);
    return p;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL /*forceBackground*/)
{
    DeviceContext* d = LiveDC(dc);
    PaletteObject* p = LivePalette(palette);
    if (!d || !p) return nullptr;
    // Read before the assignment, because replacing the Ref can end the old palette's last use.
    PaletteObject* old = d->state.palette.get();
    d->state.palette = Ref<PaletteObject>(p);
    return old;
}

UINT RealizePalette(HDC dc)
{
    // No entries are remapped here, so a live DC reports 0 changed entries.
    return LiveDC(dc) ? 0 : GDI_ERROR;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    PaletteObject* p = LivePalette(palette);
    if (!p) return 0;
    if (!entries) return UINT(p->entries.size());
    UINT n = 0;
    // Stops at the end of the palette or at count, whichever comes first: with 20 entries, start
    // 18 and count 5 copy 2. A start past the end copies none.
    for (UINT i = start; i < p->entries.size() && n < count; ++i, ++n) entries[n] = p->entries[i];
    return n;
}

COLORREF GetNearestColor(HDC dc, COLORREF color)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return CLR_INVALID;
    QColor c = ColorForDC(d, color);
    return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
}

// ---- any object ----
HGDIOBJ GetStockObject(int which)
{
    return StockObject(which);
}

// Answers the object replaced, so that the caller can select it back. Regions differ: they answer
// a region type, and no earlier handle.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    DeviceContext* d = LiveDC(dc);
    ObjectCore* o = LiveObject(object);
    if (!d || !o) return nullptr;
    // Regions are left out here because their case below hands over to SelectClipRgn.
    if (Recording(d) && o->kind != ObjKind::Region) Record(d, "SelectObject " + DescribeObject(o));
    // A metafile DC is told of the object and the state below still changes, so GetCurrentObject
    // and the returned old handle work while recording.
    if (d->metafile) d->metafile->Select(o);
    DcState& s = d->state;
    switch (o->kind) {
        case ObjKind::Pen: {
            HGDIOBJ old = s.pen.get();
            s.pen = Ref<PenObject>(static_cast<PenObject*>(o));
            return old;
        }
        case ObjKind::Brush: {
            HGDIOBJ old = s.brush.get();
            s.brush = Ref<BrushObject>(static_cast<BrushObject*>(o));
            return old;
        }
        case ObjKind::Font: {
            HGDIOBJ old = s.font.get();
            s.font = Ref<FontObject>(static_cast<FontObject*>(o));
            return old;
        }
        case ObjKind::Bitmap: {
            auto* b = static_cast<BitmapObject*>(o);
            if (d->kind != DcKind::Memory) return nullptr;
            // A bitmap can be in one DC at a time. Selecting it again into the same DC is allowed,
            // and the stock bitmap is exempt, so many DCs can share it.
            if (!b->stock && b->selectedInto && b->selectedInto != d) return nullptr;
            HGDIOBJ old = s.bitmap.get();
            s.bitmap = Ref<BitmapObject>(b);
            // Set after the Ref assignment, since ReleaseUse clears this field when a bitmap's
            // last use ends.
            if (!b->stock) b->selectedInto = d;
            return old;
        }
        case ObjKind::Region: {
            int type = SelectClipRgn(dc, static_cast<RegionObject*>(o));
            // The type code is cast into the handle's pointer value. It points at nothing and must
            // not be selected or deleted.
            return type == ERROR ? HGDI_ERROR : reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(type));
        }
        case ObjKind::Palette: return nullptr;  // palettes go through SelectPalette
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object)
{
    ObjectCore* o = LiveObject(object);
    if (!o) return FALSE;
    // Deleting a stock object reports success and does nothing, so callers need not tell the two
    // sorts apart.
    if (o->stock) return TRUE;
    if (o->uses > 0) {
        // A selected bitmap is refused and stays intact; the caller must select another one first
        // and delete again. Other kinds are marked and answer TRUE at once, but stay live, usable
        // and counted until ReleaseUse sees the last use end.
        if (o->kind == ObjKind::Bitmap) return FALSE;
        o->deletePending = true;
        return TRUE;
    }
    DestroyObject(o);
    return TRUE;
}

int GetObject(HGDIOBJ object, int bufferSize, LPVOID buffer)
{
    ObjectCore* o = LiveObject(object);
    if (!o) return 0;
    switch (o->kind) {
        case ObjKind::Pen: return CopyOut(static_cast<PenObject*>(o)->log, bufferSize, buffer);
        case ObjKind::Brush: return CopyOut(static_cast<BrushObject*>(o)->log, bufferSize, buffer);
        case ObjKind::Font: return CopyOut(static_cast<FontObject*>(o)->log, bufferSize, buffer);
        case ObjKind::Bitmap: {
            auto* b = static_cast<BitmapObject*>(o);
            BITMAP bm;
            bm.bmWidth = b->image.width();
            bm.bmHeight = b->image.height();
            bm.bmWidthBytes = BitmapWidthBytes(b);
            bm.bmPlanes = 1;
            // Reports the logical depth: a monochrome bitmap answers 1 although its pixels are
            // stored in 32 bits.
            bm.bmBitsPixel = b->monochrome ? 1 : 32;
            return CopyOut(bm, bufferSize, buffer);
        }
        // For a palette only the entry count is copied, as a WORD; the colours come from
        // GetPaletteEntries.
        case ObjKind::Palette: return CopyOut(WORD(static_cast<PaletteObject*>(o)->entries.size()), bufferSize, buffer);
        case ObjKind::Region: return 0;
    }
    return 0;
}

DWORD GetObjectType(HGDIOBJ object)
{
    ObjectCore* o = LiveObject(object);
    if (!o) return 0;
    switch (o->kind) {
        case ObjKind::Pen: return OBJ_PEN;
        case ObjKind::Brush: return OBJ_BRUSH;
        case ObjKind::Font: return OBJ_FONT;
        case ObjKind::Bitmap: return OBJ_BITMAP;
        case ObjKind::Region: return OBJ_REGION;
        case ObjKind::Palette: return OBJ_PAL;
    }
    return 0;
}

// The handle still belongs to the DC's selection, and asking adds no use. A type without a case,
// such as a region, gives null.
HGDIOBJ GetCurrentObject(HDC dc, UINT objectType)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return nullptr;
    switch (objectType) {
        case OBJ_PEN: return d->state.pen.get();
        case OBJ_BRUSH: return d->state.brush.get();
        case OBJ_FONT: return d->state.font.get();
        case OBJ_BITMAP: return d->state.bitmap.get();
        case OBJ_PAL: return d->state.palette.get();
        default: return nullptr;
    }
}

// Includes objects marked for deletion but still selected. To find leaks, compare the number
// before and after some work, once the DCs involved have let go of their objects.
int LiveGdiObjectCount()
{
    return NonStockCount();
}
