// LoadScaledBitmap and the picture controls.

#include "pagora/dialogs/PictureControls.h"

#include "pagora/art/Palettes.h"
#include "platform/imaging/Imaging.h"

#include <cstring>
#include <vector>

// Loads bitmap resources, fits them to a control and paints them, and builds 24-bit packed bitmaps
// from a pixel function. A resource passes through WorkCopy, which checks its header against its
// real size, then optionally MapSystemColours, then the imaging library, and ends as a
// screen-compatible HBITMAP that the caller owns. The button and picture classes load at their
// client size, so their windows must exist and have that size first. They share the program
// palette, which is selected into the device context before drawing where colours depend on it.
std::vector<std::uint8_t> PackedDib(int width, int height, const std::function<COLORREF(int x, int y)>& pixel)
{
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> bytes(40 + std::size_t(rowBytes) * std::size_t(height), 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, std::uint32_t(width));
    put32(8, std::uint32_t(height));
    bytes[12] = 1;
    bytes[14] = 24;
    put32(20, std::uint32_t(rowBytes * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            // A positive height means rows stored from the bottom up, so y 0 goes into the last
            // row. Each pixel is stored blue, green, red.
            std::uint8_t* at = bytes.data() + 40 + std::size_t((height - 1 - y) * rowBytes + x * 3);
            at[0] = GetBValue(c), at[1] = GetGValue(c), at[2] = GetRValue(c);
        }
    return bytes;
}

namespace {

std::uint32_t U32(const std::uint8_t* p)
{
    // The top byte is widened before the shift, because 128 or more shifted by 24 would not fit a
    // signed int.
    return std::uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}

// The classic grey scheme's colours and the system colours that replace them.
struct SchemeColour {
    std::uint32_t tableEntry;  // blue, green, red, 0 as the colour table holds it
    int sysColour;
};
constexpr SchemeColour kScheme[] = {
    {0x00000000, COLOR_BTNTEXT},        // black
    {0x00000080, COLOR_ACTIVECAPTION},  // dark blue (0, 0, 128)
    {0x00808080, COLOR_BTNSHADOW},      // dark grey
    {0x00C0C0C0, COLOR_BTNFACE},        // light grey
    {0x00FFFFFF, COLOR_BTNHIGHLIGHT},   // white
};

// The packed bitmap of the resource as a work copy of exactly its size:
// 40-byte header, table, rows; empty when the header does not fit the bytes.
std::vector<std::uint8_t> WorkCopy(LPCSTR name, int& roundedWidth, int& height)
{
    HRSRC resource = FindResource(GetModuleHandle(nullptr), name, RT_BITMAP);
    HGLOBAL loaded = resource ? LoadResource(GetModuleHandle(nullptr), resource) : nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    const std::size_t size = resource ? SizeofResource(GetModuleHandle(nullptr), resource) : 0;
    // A bitmap resource has no file header; it starts directly with the 40-byte information
    // header, and other header sizes are refused.
    if (!bytes || size < 40 || U32(bytes) != 40) return {};
    const std::int32_t width = std::int32_t(U32(bytes + 4));
    const std::int32_t h = std::int32_t(U32(bytes + 8));
    const int bits = bytes[14] | bytes[15] << 8;
    const std::uint32_t used = U32(bytes + 32);
    // These limits come before the size arithmetic and also make negating h below harmless. A
    // negative height marks rows stored from the top down.
    if (width <= 0 || width > 32767 || h == 0 || h < -32767 || h > 32767) return {};
    std::size_t colours = used;
    if (colours == 0) colours = bits == 8 ? 256 : bits == 4 ? 16 : bits == 1 ? 2 : 0;
    if (bits > 8) colours = 0;
    // Rows are padded to 32 bits: 33 pixels of 1 bit give (33 + 31) / 32 * 4 = 8 bytes.
    const std::size_t rows = std::size_t((std::int64_t(width) * bits + 31) / 32 * 4) * std::size_t(h < 0 ? -h : h);
    const std::size_t total = 40 + colours * 4 + rows;
    if (total > size) return {};  // the header promises more than the resource holds
    // The width reported is rounded up to a multiple of 4, 30 becoming 32, and LoadScaledBitmap
    // compares the requested width with this figure and not with the real one.
    roundedWidth = (width + 3) / 4 * 4;
    height = h < 0 ? -h : h;
    std::vector<std::uint8_t> copy(bytes, bytes + total);
    // The header's count is what the imaging library reads the table by.
    if (bits <= 8 && used == 0) {
        // Two bytes are enough, since the count is at most 256 (bytes 0 and 1) and the upper two
        // are already 0.
        copy[32] = std::uint8_t(colours);
        copy[33] = std::uint8_t(colours >> 8);
    }
    return copy;
}

// Relies on the count WorkCopy wrote into the header. Only exact matches are replaced; other
// entries keep their colour.
void MapSystemColours(std::vector<std::uint8_t>& copy)
{
    const std::size_t colours = U32(copy.data() + 32);
    for (std::size_t i = 0; i < colours; ++i) {
        std::uint8_t* entry = copy.data() + 40 + 4 * i;
        const std::uint32_t value = U32(entry);
        for (const SchemeColour& s : kScheme) {
            if (value != s.tableEntry) continue;
            const COLORREF c = GetSysColor(s.sysColour);
            // Written byte by byte because a COLORREF has red in its lowest byte, whereas the
            // table has blue there.
            entry[0] = GetBValue(c);
            entry[1] = GetGValue(c);
            entry[2] = GetRValue(c);
            entry[3] = 0;
            // Stopping at the first match keeps a replaced entry from being mapped a second time.
            break;
        }
    }
}

HPALETTE ProgramPaletteHandle()
{
    return static_cast<HPALETTE>(ProgramPalette().GetSafeHandle());
}

CSize ClientSize(const CWnd& window)
{
    CRect r;
    window.GetClientRect(&r);
    return r.Size();
}

}  // namespace

// The depth is read once, at the first call, and does not follow a later change of display mode.
// The reference lets a caller set another value.
int& ScreenBitsPerPixel()
{
    static int bits = [] {
        HDC screen = GetDC(nullptr);
        const int b = GetDeviceCaps(screen, BITSPIXEL);
        ReleaseDC(nullptr, screen);
        return b;
    }();
    return bits;
}

// Returns null when the name is empty, the resource does not pass WorkCopy or the imaging library
// refuses it. Otherwise the caller must delete the bitmap.
HBITMAP LoadScaledBitmap(LPCSTR name, int width, int height, int mapSysColors)
{
    // An integer id is not an address, so IS_INTRESOURCE must be tested before the name is read as
    // text.
    if (!name || (!IS_INTRESOURCE(name) && !*name)) return nullptr;
    int ownWidth = 0, ownHeight = 0;
    std::vector<std::uint8_t> work = WorkCopy(name, ownWidth, ownHeight);
    if (work.empty()) return nullptr;
    if (mapSysColors) MapSystemColours(work);
    ImageHandle image = kNoImage;
    if (ImgFromPackedDib(0, 0, 0, work.data(), work.size(), &image) != ImgOk) return nullptr;
    work.clear();
    // A width or height of 0 asks for the picture's own size. The picture is resized only when
    // both dimensions differ from its own.
    if (width > 0 && height > 0 && width != ownWidth && height != ownHeight) ImgResize(image, width, height, 0);
    const BITMAPINFOHEADER* dib = nullptr;
    HBITMAP bitmap = nullptr;
    if (ImgGetDib(image, &dib) == ImgOk) {
        const auto* base = reinterpret_cast<const std::uint8_t*>(dib);
        // The pixels start after the header and the table: 40 + 256 * 4 = 1064 bytes in for a
        // picture with 256 colours. Above 8 bits no table is counted.
        const std::size_t colours = dib->biBitCount <= 8 ? dib->biClrUsed : 0;
        HDC screen = GetDC(nullptr);
        // The palette has to be in the screen's context before SetDIBits, which matches the
        // colours to it on a palette display.
        HPALETTE old = ProgramPaletteHandle() ? SelectPalette(screen, ProgramPaletteHandle(), TRUE) : nullptr;
        RealizePalette(screen);
        bitmap = CreateCompatibleBitmap(screen, dib->biWidth, dib->biHeight);
        if (bitmap)
            SetDIBits(screen,
                      bitmap,
                      0,
                      UINT(dib->biHeight),
                      base + dib->biSize + colours * 4,
                      reinterpret_cast<const BITMAPINFO*>(dib),
                      DIB_RGB_COLORS);
        if (old) SelectPalette(screen, old, TRUE);
        ReleaseDC(nullptr, screen);
    }
    // The image is deleted only now because dib was obtained from it and is read up to this point.
    ImgDeleteImage(image);
    return bitmap;
}

HBITMAP LoadScaledBitmap(UINT id, int width, int height, int mapSysColors)
{
    return LoadScaledBitmap(MAKEINTRESOURCE(id), width, height, mapSysColors);
}

// ---- CBBitmapButton ----

BOOL CBBitmapButton::LoadBitmaps(LPCSTR up, LPCSTR down, LPCSTR focus, LPCSTR disabled)
{
    // Attach needs empty CBitmap objects, so the old pictures go first; if the up picture then
    // fails to load, the button is left without any.
    for (CBitmap* b : {&m_bitmap, &m_bitmapSel, &m_bitmapFocus, &m_bitmapDisabled}) b->DeleteObject();
    const CSize size = ClientSize(*this);
    HBITMAP upPicture = LoadScaledBitmap(up, size.cx, size.cy, mapSysColors);
    if (!upPicture) return FALSE;
    m_bitmap.Attach(upPicture);
    // A missing state stays empty: the drawing shows the up picture for it,
    // and the one up bitmap is deleted once.
    const std::pair<LPCSTR, CBitmap*> others[] = {
        {down, &m_bitmapSel}, {focus, &m_bitmapFocus}, {disabled, &m_bitmapDisabled}};
    for (const auto& [name, target] : others)
        if (HBITMAP picture = LoadScaledBitmap(name, size.cx, size.cy, mapSysColors)) target->Attach(picture);
    return TRUE;
}

void CBBitmapButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    CDC* dc = item ? CDC::FromHandle(item->hDC) : nullptr;
    CPalette* old = nullptr;
    if (dc && ProgramPalette().GetSafeHandle()) {
        // The former palette is put back after drawing because the context belongs to the sender
        // of the message.
        old = dc->SelectPalette(&ProgramPalette(), FALSE);
        dc->RealizePalette();
    }
    CBitmapButton::DrawItem(item);
    if (old) dc->SelectPalette(old, FALSE);
}

// ---- CBToggleButton ----

BEGIN_MESSAGE_MAP(CBToggleButton, CBBitmapButton)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CBToggleButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item) return;
    // Tested before state, so a disabled button is drawn even while state is -1.
    if (!IsWindowEnabled()) {
        CBBitmapButton::DrawItem(item);
        return;
    }
    if (state == -1) return;  // keeps what it showed until the owner's next update
    if (state == 1 && m_bitmapSel.m_hObject) {
        CDC* dc = CDC::FromHandle(item->hDC);
        CDC memory;
        memory.CreateCompatibleDC(dc);
        BITMAP b{};
        m_bitmapSel.GetBitmap(&b);
        CBitmap* old = memory.SelectObject(&m_bitmapSel);
        const RECT& r = item->rcItem;
        dc->StretchBlt(
            r.left, r.top, r.right - r.left, r.bottom - r.top, &memory, 0, 0, b.bmWidth, b.bmHeight, SRCCOPY);
        // A bitmap still selected into a context cannot be deleted, so it is released before
        // memory goes away.
        memory.SelectObject(old);
        return;
    }
    CBBitmapButton::DrawItem(item);
}

void CBToggleButton::OnLButtonUp(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // Set before Default, which sends the click to the owner; the owner's handler can then choose
    // the next state without it being overwritten. Releasing outside the button is no click and
    // leaves the state alone.
    if (client.PtInRect(point)) state = -1;
    Default();
}

// ---- CBPicture and CBPictureSelector ----

namespace {
// SetImage of both: the picture at the client size, the old one deleted.
BOOL ReplacePicture(CStatic& control, HBITMAP& held, LPCSTR name)
{
    const CSize size = ClientSize(control);
    HBITMAP picture = LoadScaledBitmap(name, size.cx, size.cy, 1);
    // The old picture is deleted only once the new one is loaded, so a failure leaves the control
    // showing what it had.
    if (!picture) return FALSE;
    if (held) DeleteObject(held);
    held = picture;
    control.Invalidate(TRUE);
    return TRUE;
}

void PaintPicture(CWnd& control, HBITMAP bitmap, bool selectPalette)
{
    // Created even when there is no bitmap, because it validates the window; otherwise WM_PAINT
    // would keep coming.
    CPaintDC dc(&control);
    if (selectPalette && ScreenBitsPerPixel() == 8 && ProgramPalette().GetSafeHandle()) {
        dc.SelectPalette(&ProgramPalette(), TRUE);
        dc.RealizePalette();
    }
    if (bitmap) ImgPaintBitmap(dc, bitmap, ProgramPaletteHandle(), 0, 0);
}
}  // namespace

BEGIN_MESSAGE_MAP(CBPicture, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CBPicture::~CBPicture()
{
    if (bitmap) DeleteObject(bitmap);
}

BOOL CBPicture::SetImage(LPCSTR name)
{
    return ReplacePicture(*this, bitmap, name);
}
BOOL CBPicture::SetImage(UINT id)
{
    return SetImage(MAKEINTRESOURCE(id));
}
void CBPicture::OnPaint()
{
    PaintPicture(*this, bitmap, true);
}

BEGIN_MESSAGE_MAP(CBPictureSelector, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CBPictureSelector::~CBPictureSelector()
{
    if (bitmap) DeleteObject(bitmap);
}

BOOL CBPictureSelector::SetImage(LPCSTR name)
{
    return ReplacePicture(*this, bitmap, name);
}
BOOL CBPictureSelector::SetImage(UINT id)
{
    return SetImage(MAKEINTRESOURCE(id));
}

void CBPictureSelector::SetSelection(int n)
{
    if (baseId != 0 && m_hWnd && n >= -1) {
        // The resource at baseId shows no selection and the following ones show each choice: with
        // baseId 500, -1 loads 500 and 2 loads 503.
        SetImage(UINT(baseId + n + 1));
        Invalidate(TRUE);
    }
    selection = n;
}

// The client area is divided into equal cells numbered row by row. With 2 rows, 3 columns and a
// client of 90 x 60, the point (70, 40) gives row 1, column 2 and selection 5. The point must lie
// inside the client area, as it is not checked here.
void CBPictureSelector::SelectAtPoint(CPoint point)
{
    if (rows < 1 || columns < 1) return;
    const CSize size = ClientSize(*this);
    if (size.cx <= 0 || size.cy <= 0) return;
    const int row = point.y * rows / size.cy;
    const int column = point.x * columns / size.cx;
    SetSelection(row * columns + column);
}

void CBPictureSelector::OnPaint()
{
    PaintPicture(*this, bitmap, false);
}

// ---- CBStretchPicture ----

BEGIN_MESSAGE_MAP(CBStretchPicture, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CBStretchPicture::~CBStretchPicture()
{
    // The static control holds the bitmap, so it can be fetched back only while the window exists.
    // SetBitmap returns the previous one, and deleting it is left to this class.
    if (m_hWnd)
        if (HBITMAP image = SetBitmap(nullptr)) DeleteObject(image);
}

BOOL CBStretchPicture::LoadImage(LPCSTR name)
{
    HBITMAP picture = ::LoadBitmap(GetModuleHandle(nullptr), name);
    if (!picture) return FALSE;
    if (HBITMAP previous = SetBitmap(picture)) DeleteObject(previous);
    return TRUE;
}

void CBStretchPicture::OnPaint()
{
    CPaintDC dc(this);
    HBITMAP image = GetBitmap();
    if (!image) return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    // StretchBlt takes logical units on both sides, so both contexts share a mapping mode and both
    // sizes are converted. In MM_TEXT the conversion changes nothing.
    memory.SetMapMode(dc.GetMapMode());
    HGDIOBJ old = ::SelectObject(memory, image);
    BITMAP b{};
    ::GetObject(image, sizeof b, &b);
    CPoint size(b.bmWidth, b.bmHeight);
    memory.DPtoLP(&size);
    CRect client;
    GetClientRect(&client);
    dc.DPtoLP(&client);
    dc.StretchBlt(client.left, client.top, client.Width(), client.Height(), &memory, 0, 0, size.x, size.y, SRCCOPY);
    ::SelectObject(memory, old);
}

// ---- CBCenteredPicture ----

BEGIN_MESSAGE_MAP(CBCenteredPicture, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CBCenteredPicture::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (ProgramPalette().GetSafeHandle()) {
        dc.SelectPalette(&ProgramPalette(), FALSE);
        dc.RealizePalette();
    }
    HBITMAP image = GetBitmap();
    if (!image) return;
    BITMAP b{};
    ::GetObject(image, sizeof b, &b);
    // Centred at its own size without scaling: a client 100 wide and a bitmap 33 wide give 50 - 16
    // = 34. A larger picture starts at a negative position and is clipped.
    const int left = (client.left + client.right) / 2 - b.bmWidth / 2;
    const int top = (client.top + client.bottom) / 2 - b.bmHeight / 2;
    const CRect picture(left, top, left + b.bmWidth, top + b.bmHeight);
    // The picture's area is left out while the border is filled, so it does not flash in the
    // window colour first.
    dc.ExcludeClipRect(&picture);
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    CRgn all;
    all.CreateRectRgnIndirect(&client);
    // Brings the excluded area back into the clipping region; without this the BitBlt below would
    // draw nothing.
    dc.SelectClipRgn(&all);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    HGDIOBJ old = ::SelectObject(memory, image);
    dc.BitBlt(picture.left, picture.top, b.bmWidth, b.bmHeight, &memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
}
