// CBVYMSlab: the art picture box, its graphic's stored form and stream,
// drawing through the art engine, the traced wrap outline, quarter turns,
// mirrors, tint and the graphics browser.

#include "pagora/layout/VYMSlab.h"

#include "pagora/art/ArtLibrary.h"
#include "pagora/art/DrawDC.h"
#include "pagora/art/Palettes.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/Container.h"
#include "pagora/layout/PictureFiles.h"
#include "pagora/layout/PlaceableMetafile.h"
#include "platform/mfc/File.h"
#include "platform/mfc/MfcExceptions.h"

#include <algorithm>
#include <utility>
#include <vector>

// Keeps a picture box's art graphic together with its names, angle, mirrors, colour and tint, and
// draws, stores, copies and replaces it. The graphic's image bytes are its portable form:
// GetRawData yields them for storing, cloning and the clipboard, and ReadArtGraphic builds a
// graphic from them again. Drawing goes through m_params, which is filled just before the engine
// is called. Whatever changes the graphic or its turn must also renew the wrap outline, and the
// colour class follows the graphic.
IMPLEMENT_SERIAL(CBVYMSlab, CBBoxSlab, 1)

namespace {

CBGraphicsBrowser& Browser()
{
    static CBGraphicsBrowser browser;
    return browser;
}

}  // namespace

// Hands back the browser that was installed before, so a caller can put it back later.
CBGraphicsBrowser SetGraphicsBrowser(CBGraphicsBrowser browser)
{
    return std::exchange(Browser(), std::move(browser));
}

// The inverse of ArtTypeOfKind for types 0 to 3; another type counts as square.
DWORD ArtKindOfType(int type)
{
    switch (type) {
        case 1: return kindArtWide;
        case 2: return kindArtTall;
        case 3: return kindArtBrowserSelection;
        default: return kindArtSquare;
    }
}

int ArtTypeOfKind(DWORD kind)
{
    switch (kind) {
        case kindArtWide: return 1;
        case kindArtTall: return 2;
        case kindArtBrowserSelection: return 3;
        default: return 0;
    }
}

// Sizes are in twips, 1440 to the inch: wide is 6 by 1 inches, tall 1 by 6, and the rest, a
// browser selection included, 1.75 inches square.
CSize ArtDefaultSize(DWORD kind)
{
    switch (kind) {
        case kindArtWide: return CSize(8640, 1440);
        case kindArtTall: return CSize(1440, 8640);
        default: return CSize(2520, 2520);
    }
}

// Empty bytes, a library that does not open and a CException all end in nullptr, so callers treat
// unreadable data as a box without a graphic.
std::unique_ptr<CBArtGraphic> ReadArtGraphic(const std::string& image, const CString& name)
{
    if (image.empty()) return nullptr;
    try {
        CMemFile file(image.data(), UINT(image.size()));
        CBArtLibrary library;
        if (!library.Open(&file)) return nullptr;
        return std::unique_ptr<CBArtGraphic>(library.LoadGraphic(&file, static_cast<const char*>(name), true));
    } catch (const CException&) {
        return nullptr;
    }
}

CBVYMSlab::CBVYMSlab()
{
    m_kind = kindArtSquare;
    m_frameOn = FALSE;
    RectChanged();
    m_shadowOn = FALSE;
    RectChanged();
    m_capabilities |= capFrameStyle | capQuarterTurn | capFlip | capFrameColor | capTint | capWrapsText;
    m_document = GetActiveDocument();
}

CBVYMSlab::~CBVYMSlab()
{
    if (m_document) m_document->AddTempFile(GetStreamName());
}

// An unknown kind is refused before m_kind is touched.
BOOL CBVYMSlab::TakesStoredKind(DWORD kind)
{
    if (kind != kindArtSquare && kind != kindArtWide && kind != kindArtTall && kind != kindArtBrowserSelection)
        return FALSE;
    m_kind = kind;
    return TRUE;
}

std::string CBVYMSlab::GetStreamName() const
{
    return PictureStreamName("VYM", GetId());
}

// The length is passed explicitly because the image is binary and may hold zero bytes. An empty
// string stands for no graphic, which Serialize stores as size 0.
std::string CBVYMSlab::GetRawData() const
{
    unsigned long size = 0;
    const unsigned char* image = m_graphic ? m_graphic->GetImage(size) : nullptr;
    return image ? std::string(reinterpret_cast<const char*>(image), size) : std::string();
}

std::string CBVYMSlab::GetClipboardData(UINT request)
{
    if (!m_graphic) return {};
    if (request == kArtClipboardGraphic) {
        const std::string data = GetRawData();
        constexpr std::size_t kLibraryHeader = 128, kCleared = 52;
        // Guarantees that the fill and the writes at 36 to 39 and 46 below stay inside the block.
        if (data.size() < kLibraryHeader + kCleared) return {};
        std::string block = data.substr(kLibraryHeader);
        // Cleared first, since the size and the colour class are then written into this same
        // stretch. For 1180 bytes of data the block has 1052 and the size is 1000, stored low byte
        // first as E8 03 00 00.
        std::fill(block.begin(), block.begin() + kCleared, '\0');
        const DWORD size = DWORD(block.size() - kCleared);
        for (int i = 0; i < 4; ++i) block[36 + i] = char((size >> (8 * i)) & 0xFF);
        block[46] = char(m_colourClass);
        return block;
    }
    if (request != 3) return {};
    HMETAFILE metafile = RecordMetafile();
    if (!metafile) return {};
    // An inner width of 1440 twips becomes 2540 units. The 64-bit factor keeps the product from
    // overflowing before the division.
    const CRect inner = GetInnerRect();
    // Hundredths of a millimetre, as other programs take a metafile picture.
    std::string file = PlaceableMetafileBytes(
        metafile, LONG(inner.Width() * 2540LL / 1440), LONG(inner.Height() * 2540LL / 1440), 2540);
    DeleteMetaFile(metafile);
    return file;
}

HMETAFILE CBVYMSlab::RecordMetafile()
{
    if (!m_graphic) return nullptr;
    const CRect inner = GetInnerRect();
    if (inner.Width() <= 0 || inner.Height() <= 0) return nullptr;
    HDC recording = CreateMetaFile(nullptr);
    if (!recording) return nullptr;
    // The window extent equals the inner size, so the graphic is recorded in twips and scales to
    // whatever extent the player sets.
    SetMapMode(recording, MM_ANISOTROPIC);
    SetWindowOrgEx(recording, 0, 0, nullptr);
    SetWindowExtEx(recording, inner.Width(), inner.Height(), nullptr);
    CDC dc;
    dc.Attach(recording);
    // DrawGraphic overwrites m_params, so the state from before the recording is put back
    // afterwards.
    const CBArtDrawParams kept = m_params;
    DrawGraphic(&dc, CRect(0, 0, inner.Width(), inner.Height()));
    m_params = kept;
    // Detached so that the CDC does not delete the handle when it goes out of scope; CloseMetaFile
    // needs it still open.
    dc.Detach();
    return CloseMetaFile(recording);
}

// Only a graphic of a single colour lets the object's colour be chosen, so the capability has to
// be set or removed each time m_graphic changes.
void CBVYMSlab::UpdateColourClass()
{
    m_colourClass = m_graphic && m_graphic->SingleColour() ? 1 : 0;
    if (m_colourClass)
        m_capabilities |= capObjectColor;
    else
        m_capabilities &= ~DWORD(capObjectColor);
}

// Takes ownership of the graphic. It is installed first because both the colour class and the
// outline are worked out from it.
void CBVYMSlab::SetGraphic(CBArtGraphic* graphic, DWORD kind)
{
    m_graphic.reset(graphic);
    m_kind = kind;
    UpdateColourClass();
    RenderCache();
}

BOOL CBVYMSlab::ChooseGraphic()
{
    CBGraphicChoice choice;
    const CBGraphicsBrowser& browser = Browser();
    // When nothing is chosen the present graphic stays, and the answer tells whether there is one.
    if (!browser || !browser(ArtTypeOfKind(m_kind), m_library, m_graphicName, choice) || !choice.graphic)
        return m_graphic != nullptr;
    m_library = choice.library;
    m_graphicName = choice.name;
    SetGraphic(choice.graphic, ArtKindOfType(choice.type));
    return TRUE;
}

// ---- drawing and the outline ----

BOOL CBVYMSlab::Draw(CBDrawDC* dc)
{
    CBBoxSlab::Draw(dc);
    const CRect inner = GetInnerRect();
    if (!m_graphic) {
        // The hatching marks an empty box on the screen only; printed and offscreen output leave
        // it out.
        if (!dc->IsPrinting() && !dc->IsOffscreen()) {
            HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
            HGDIOBJ old = SelectObject(dc->GetSafeHdc(), hatch);
            dc->Rectangle(inner.left, inner.top, inner.right, inner.bottom);
            // The old brush goes back first, because a brush must not be deleted while it is
            // selected into a device context.
            SelectObject(dc->GetSafeHdc(), old);
            DeleteObject(hatch);
        }
        return TRUE;
    }
    DrawGraphic(dc, inner);
    return TRUE;
}

// Needs a graphic; both callers check for one. The rectangle goes through GetRotatedBounds with
// the negated angle, and the engine receives that box together with the angle itself.
void CBVYMSlab::DrawGraphic(CDC* dc, const CRect& rect)
{
    RECT destination = rect;
    GetRotatedBounds(destination, -double(m_angle));
    m_params.dc = dc;
    m_params.box = CBArtRect(destination.left, destination.top, destination.right, destination.bottom);
    m_params.angle = m_angle;
    m_params.outputKind = 0;
    m_params.forceColour = 0;
    // SetTint and Serialize store the tint unchecked, so the limit is applied here: 130 draws as
    // 100 and -5 as 0.
    m_params.tint = static_cast<unsigned short>(std::clamp(m_tint, 0, 100));
    m_params.colour = m_colour;
    m_graphic->Draw(m_params);
    // The device context belongs to the caller and must not be remembered beyond the call.
    m_params.dc = nullptr;
}

void CBVYMSlab::RenderCache()
{
    // Starts with an empty outline, so every early return below leaves an outline without points
    // rather than the one of an earlier shape.
    m_wrapOutline = std::make_unique<CBWrapOutline>();
    if (!m_graphic) return;
    const CRect inner = GetInnerRect();
    // one pixel per point
    const int width = int(inner.Width() * (1.0 / 1440) * 72);
    const int height = int(inner.Height() * (1.0 / 1440) * 72);
    if (width <= 0 || height <= 0) return;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[kProgramColourCount];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;  // bottom-up
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    const PALETTEENTRY* table = ProgramColourTable();
    for (int i = 0; i < kProgramColourCount; ++i)
        info.colors[i] = {table[i].peBlue, table[i].peGreen, table[i].peRed, 0};
    CDC memory;
    if (!memory.CreateCompatibleDC(nullptr)) return;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(
        memory.GetSafeHdc(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) ::DeleteObject(bitmap);
        return;
    }
    HGDIOBJ previous = ::SelectObject(memory.GetSafeHdc(), bitmap);
    // Fills with the table's first colour, so untouched pixels match the background index 0 given
    // to the tracer.
    memory.FillSolidRect(0, 0, width, height, RGB(table[0].peRed, table[0].peGreen, table[0].peBlue));
    RECT destination{0, 0, width, height};
    GetRotatedBounds(destination, -double(m_angle));
    // The rows run bottom-up: mirrored top to bottom for the drawing only (a
    // half turn more where the quarter turn exchanges the directions).
    const CBArtDrawParams kept = m_params;
    // The flip is toggled, not set, so a graphic already mirrored top to bottom is drawn
    // unmirrored here. An angle of 90 goes to the engine as 270.
    m_params.dc = &memory;
    m_params.box = CBArtRect(destination.left, destination.top, destination.right, destination.bottom);
    m_params.flip ^= kMirrorVertical;
    m_params.angle = m_angle + ((m_angle == 90 || m_angle == 270) ? 180 : 0);
    // Fixed tint and colour make the traced shape independent of the object's own settings, which
    // is why SetTint need not renew the outline.
    m_params.tint = 100;
    m_params.outputKind = 1;
    m_params.forceColour = 1;
    m_params.colour = RGB(0, 255, 0);
    m_graphic->Draw(m_params);
    // Brings back the real mirrors and angle and drops the pointer to the local device context.
    m_params = kept;
    ::GdiFlush();
    // The pixels are read straight from memory, so GDI's pending drawing had to be flushed first.
    // Rows are padded to four bytes: a width of 126 takes 128.
    CBOutlineBitmap traced;
    traced.pixels = static_cast<const unsigned char*>(bits);
    traced.width = width;
    traced.height = height;
    traced.background = 0;
    traced.bytesPerPixel = 1;
    traced.bytesPerRow = (width + 3) & ~3;
    TraceOutline(traced, m_wrapOutline.get());
    ::SelectObject(memory.GetSafeHdc(), previous);
    ::DeleteObject(bitmap);
    // Back from pixels to twips and to the box's place: with the inner corner at (1440, 720),
    // pixel (10, 5) becomes (1640, 820).
    for (POINT& p : m_wrapOutline->points) p = {p.x * 20 + inner.left, p.y * 20 + inner.top};
}

CBWrapOutline* CBVYMSlab::GetWrapOutline(BOOL ownShape)
{
    // The traced outline serves only a transparent box without a frame; otherwise the base class
    // answers. It is built on demand, since Serialize and Clone leave it null.
    if (m_graphic && ownShape && IsTransparent() && !m_frameOn) {
        if (!m_wrapOutline) RenderCache();
        return m_wrapOutline.get();
    }
    return CBBoxSlab::GetWrapOutline(ownShape);
}

// Does nothing without an active document, without bounds, or when the page's object is not a
// CBContainer.
void CBVYMSlab::Rewrap()
{
    CBActiveDocument* document = GetActiveDocument();
    if (!document) return;
    CRect bounds;
    if (!GetBounds(bounds)) return;
    if (auto* page = dynamic_cast<CBContainer*>(document->FindObjectById(GetPageId())))
        page->InvalidateTextInRect(bounds);
}

// ---- turns, mirrors and tint ----

void CBVYMSlab::AfterTurn()
{
    // The flips read the angle from m_params, so it has to follow m_angle after each turn. The
    // outline is renewed before the text is asked to flow around it.
    m_params.angle = m_angle;
    RenderCache();
    Rewrap();
}

BOOL CBVYMSlab::RotateLeft()
{
    // Wraps at a full turn: 270 becomes 0.
    m_angle = (m_angle + 90) % 360;
    QuarterTurn();
    AfterTurn();
    return TRUE;
}

BOOL CBVYMSlab::RotateRight()
{
    // Zero counts as 360, so a turn from 0 gives 270 instead of -90.
    m_angle = (m_angle == 0 ? 360 : m_angle) - 90;
    QuarterTurn();
    AfterTurn();
    return TRUE;
}

BOOL CBVYMSlab::FlipHorizontal()
{
    // Mirrors are kept in the graphic's own directions. After a quarter turn these are exchanged
    // on the page, so a horizontal flip at 90 or 270 toggles the vertical mirror; flipping twice
    // restores the picture.
    const bool turned = m_params.angle != 0 && m_params.angle != 180;
    m_params.flip ^= turned ? kMirrorVertical : kMirrorHorizontal;
    AfterTurn();
    return TRUE;
}

BOOL CBVYMSlab::FlipVertical()
{
    const bool turned = m_params.angle != 0 && m_params.angle != 180;
    m_params.flip ^= turned ? kMirrorHorizontal : kMirrorVertical;
    AfterTurn();
    return TRUE;
}

BOOL CBVYMSlab::FlipBoth()
{
    // Both directions change together, so the angle makes no difference here.
    m_params.flip ^= kMirrorHorizontal | kMirrorVertical;
    AfterTurn();
    return TRUE;
}

BOOL CBVYMSlab::SetTint(int percentage)
{
    m_tint = percentage;
    return TRUE;
}

// ---- the record ----

void CBVYMSlab::Serialize(CArchive& ar)
{
    CBBoxSlab::Serialize(ar);
    if (CBActiveDocument* document = GetArchiveDocument(ar)) m_document = document;
    ReportingArchiveErrorsThenEnding([&] {
        if (ar.IsStoring()) {
            std::string data = GetRawData();
            // Angle in the low 16 bits, mirrors in the high ones: angle 90 with flip value 1 is
            // stored as 0x0001005A. Loading must split it the same way.
            const DWORD packed = (DWORD(m_angle) & 0xFFFF) | (DWORD(m_params.flip) << 16);
            ar << m_library << m_graphicName << packed << DWORD(m_colour) << DWORD(m_tint) << DWORD(data.size());
            if (!data.empty()) StorePayloadBytes(ar, std::move(data), TRUE, GetStreamName());
            return;
        }
        DWORD packed = 0, colour = 0, tint = 0, size = 0;
        // The order must match the writing above exactly.
        ar >> m_library >> m_graphicName >> packed >> colour >> tint >> size;
        m_angle = int(packed & 0xFFFF);
        m_params.flip = int(packed >> 16);
        m_params.angle = m_angle;
        m_colour = colour;
        m_params.colour = colour;
        m_tint = int(tint);
        // Dropped before the payload is read, so a failed load leaves an empty box and not the
        // former graphic.
        m_graphic.reset();
        m_wrapOutline.reset();
        if (PicturesLeftOut(ar)) {
            m_library.Empty();
            m_graphicName.Empty();
        } else if (size != 0) {
            std::string data;
            if (LoadPayloadBytes(ar, size, GetStreamName(), data)) m_graphic = ReadArtGraphic(data, m_graphicName);
        }
        UpdateColourClass();
    });
}

void CBVYMSlab::Clone(CBLayoutObject* source, BOOL copyContents)
{
    // A source of another class passes on only what the base class copies.
    auto* other = dynamic_cast<CBVYMSlab*>(source);
    if (other) m_kind = other->m_kind;
    CBBoxSlab::Clone(source, copyContents);
    if (!other) return;
    m_library = other->m_library;
    m_graphicName = other->m_graphicName;
    m_params = other->m_params;
    m_params.dc = nullptr;
    m_colourClass = other->m_colourClass;
    m_colour = other->m_colour;
    m_angle = other->m_angle;
    m_tint = other->m_tint;
    if (copyContents) {
        // The graphic has a single owner, so the clone builds its own from the image bytes instead
        // of sharing the pointer. Without copyContents only names and settings are taken over.
        m_graphic = ReadArtGraphic(other->GetRawData(), m_graphicName);
        UpdateColourClass();
    }
    m_wrapOutline.reset();
}

// ---- editing ----

BOOL CBVYMSlab::Edit(CBActiveDocument* document)
{
    // Kept so that the redraw covers the old place as well as the new one.
    const CRect before = m_rect;
    CBGraphicChoice choice;
    const CBGraphicsBrowser& browser = Browser();
    if (browser && browser(ArtTypeOfKind(m_kind), m_library, m_graphicName, choice) && choice.graphic) {
        // Cloned before anything changes, so the undo record holds the old graphic, kind and
        // rectangle.
        auto* copy = new CBVYMSlab;
        copy->m_document = m_document;
        copy->Clone(this, TRUE);
        copy->SetPageId(GetPageId());
        m_graphic.reset(choice.graphic);
        m_library = choice.library;
        m_graphicName = choice.name;
        const DWORD kind = ArtKindOfType(choice.type);
        if (kind != m_kind) {
            // A new kind brings its default size around the same centre: a box from 5000 to 7520
            // has its centre at 6260, and as a wide one runs from 1940 to 10580.
            const LONG cx = m_rect.left + (m_rect.right - m_rect.left) / 2;
            const LONG cy = m_rect.top + (m_rect.bottom - m_rect.top) / 2;
            const CSize size = ArtDefaultSize(kind);
            m_rect = CRect(cx - size.cx / 2, cy - size.cy / 2, cx - size.cx / 2 + size.cx, cy - size.cy / 2 + size.cy);
            m_kind = kind;
            if (m_angle == 90 || m_angle == 270) {
                // RotateLeft is used for its QuarterTurn on the new rectangle. It also adds 90 to
                // the angle, so the angle is put back in both places.
                const int angle = m_angle;
                RotateLeft();
                m_angle = angle;
                m_params.angle = angle;
            }
        }
        if (document) {
            // Earlier records are cleared first, leaving the replacement as the one added
            // afterwards. Without a document no record is made and the copy is deleted here.
            document->ClearUndoList();
            document->AddUndoRecord(new CBGraphicReplaceAction(copy, this, GetPageId()));
        } else {
            delete copy;
        }
    }
    if (document) {
        document->UpdateAllViews(nullptr, hintEraseSelection, nullptr);
        CBLayoutRect area(GetPageId(), UnionOfRects({before, m_rect}));
        document->UpdateAllViews(nullptr, hintInvalidatePageRect, &area);
        document->UpdateAllViews(nullptr, hintSelectObject, this);
    }
    // Runs after a cancelled choice too. After a replacement it is needed because the graphic was
    // installed without SetGraphic, and a RotateLeft above traced the outline at a passing angle.
    UpdateColourClass();
    RenderCache();
    Rewrap();
    return TRUE;
}
