// The splash window: the picture's palette and rows read from its DIB, shown topmost and centred.
#include "pagora/app/SplashWnd.h"

#include "platform/win/Resources.h"

#include <cstring>

// Every early return leaves `valid` false with no colours, so callers need to test only that flag.
// The bytes may end anywhere: nothing past the fixed header is read until the computed total is
// known to fit.
CBSplashLayout ReadSplashLayout(const std::uint8_t* dib, std::size_t size)
{
    CBSplashLayout layout;
    if (!dib || size < sizeof(BITMAPINFOHEADER)) return layout;
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib, sizeof h);
    // A negative height marks a top-down DIB and is accepted; only zero is refused. More than 256
    // colours could not be indexed by 8-bit pixels.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > size || h.biBitCount != 8 || h.biCompression != BI_RGB ||
        h.biWidth <= 0 || h.biHeight == 0 || h.biClrUsed > 256)
        return layout;
    const std::size_t count = h.biClrUsed == 0 ? 256 : h.biClrUsed;
    // The rows follow the table the header announces, not one of 256 entries
    // whatever the count: a smaller table would shift every row.
    const std::size_t offset = h.biSize + count * 4;
    // The height is widened before it is negated, because the most negative 32-bit value has no
    // positive counterpart in 32 bits.
    const std::size_t rows = std::size_t(h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight);
    // For a 420 by 260 picture with 45 colours, the rows start at 40 + 45 * 4 = 220, and 420 * 260
    // more bytes make 109420 needed.
    const std::size_t need = offset + std::size_t(DibRowBytes(h.biWidth, 8)) * rows;
    if (need > size) return layout;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* q = dib + h.biSize + i * 4;  // blue, green, red, reserved
        layout.colours.push_back(PALETTEENTRY{q[2], q[1], q[0], 0});
    }
    layout.pixelOffset = offset;
    layout.valid = true;
    return layout;
}

CBSplashWnd::~CBSplashWnd()
{
    // The window holds a raw pointer to this object, so it must be gone before the object is.
    Destroy();
}

BOOL CBSplashWnd::Create(UINT templateId, UINT bitmapId)
{
    // The id is stored first because WM_INITDIALOG arrives inside CreateDialogParam, and
    // OnInitDialog loads the picture by it.
    m_bitmapId = bitmapId;
    m_hWnd = CreateDialogParam(GetModuleHandle(nullptr),
                               MAKEINTRESOURCE(templateId),
                               GetDesktopWindow(),
                               &CBSplashWnd::Proc,
                               reinterpret_cast<LPARAM>(this));
    return m_hWnd != nullptr;
}

void CBSplashWnd::Destroy()
{
    // DestroyWindow sends WM_DESTROY before it returns, so OnDestroy has freed the drawing objects
    // by the next line. A second call finds a null handle and does nothing.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

INT_PTR CALLBACK CBSplashWnd::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    // This is null for messages that arrive before WM_INITDIALOG has stored the pointer, hence the
    // tests of `self` below.
    auto* self = reinterpret_cast<CBSplashWnd*>(GetWindowLongPtr(window, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            self = reinterpret_cast<CBSplashWnd*>(lParam);
            SetWindowLongPtr(window, DWLP_USER, lParam);
            self->m_hWnd = window;
            self->OnInitDialog();
            return TRUE;
        case WM_PAINT:
            // Without a picture, FALSE leaves the painting to the dialog's default handling, which
            // shows the template's face.
            if (!self || !self->memoryDC) return FALSE;
            self->OnPaint();
            return TRUE;
        case WM_DESTROY:
            if (self) self->OnDestroy();
            return FALSE;
        default: return FALSE;
    }
}

void CBSplashWnd::OnInitDialog()
{
    // Hidden until it has its size and place; then above every other window.
    ::ShowWindow(m_hWnd, SW_HIDE);
    HMODULE module = GetModuleHandle(nullptr);
    HRSRC resource = FindResource(module, MAKEINTRESOURCE(m_bitmapId), RT_BITMAP);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const auto* dib = static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    const CBSplashLayout layout = ReadSplashLayout(dib, resource ? SizeofResource(module, resource) : 0);
    RECT r{};
    ::GetWindowRect(m_hWnd, &r);
    if (layout.valid) {
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
        bitmapSize = SIZE{header->biWidth, header->biHeight < 0 ? -header->biHeight : header->biHeight};
        // LOGPALETTE already contains one entry, so this buffer has room for one more than is
        // used.
        std::vector<std::uint8_t> logical(sizeof(LOGPALETTE) + layout.colours.size() * sizeof(PALETTEENTRY));
        auto* lp = reinterpret_cast<LOGPALETTE*>(logical.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = WORD(layout.colours.size());
        std::memcpy(lp->palPalEntry, layout.colours.data(), layout.colours.size() * sizeof(PALETTEENTRY));
        palette = CreatePalette(lp);
        r.right = r.left + bitmapSize.cx;
        r.bottom = r.top + bitmapSize.cy;
    }
    // Without a picture these are still the template's own dimensions. With one 420 pixels wide on
    // a 1024-pixel screen, the left edge lands at (1024 - 420) / 2 = 302.
    const int width = r.right - r.left, height = r.bottom - r.top;
    ::SetWindowPos(m_hWnd,
                   HWND_TOPMOST,
                   (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                   width,
                   height,
                   SWP_SHOWWINDOW);
    if (!layout.valid) return;
    // The template's own text stands in for the picture only when there is none.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::ShowWindow(child, SW_HIDE);
    HDC client = ::GetDC(m_hWnd);
    // The palette must be selected and realized before CreateDIBitmap, which converts the
    // picture's colours through the DC's current palette. The old one goes back before the DC is
    // released.
    HPALETTE old = SelectPalette(client, palette, FALSE);
    RealizePalette(client);
    m_bitmap = CreateDIBitmap(client,
                              reinterpret_cast<const BITMAPINFOHEADER*>(dib),
                              CBM_INIT,
                              dib + layout.pixelOffset,
                              reinterpret_cast<const BITMAPINFO*>(dib),
                              DIB_RGB_COLORS);
    memoryDC = CreateCompatibleDC(client);
    SelectPalette(client, old, FALSE);
    ::ReleaseDC(m_hWnd, client);
    // The bitmap the DC came with is kept so that OnDestroy can put it back.
    if (m_bitmap) m_previousBitmap = SelectObject(memoryDC, m_bitmap);
    ::GetClientRect(m_hWnd, &m_client);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
}

void CBSplashWnd::OnPaint()
{
    PAINTSTRUCT ps;
    // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(m_hWnd, &ps);
    HPALETTE old = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    StretchBlt(dc,
               m_client.left,
               m_client.top,
               m_client.right - m_client.left,
               m_client.bottom - m_client.top,
               memoryDC,
               0,
               0,
               bitmapSize.cx - 1,
               bitmapSize.cy - 1,
               SRCCOPY);
    SelectPalette(dc, old, FALSE);
    EndPaint(m_hWnd, &ps);
}

void CBSplashWnd::OnDestroy()
{
    // A bitmap cannot be deleted while it is selected into a DC, so the original is put back and
    // the DC deleted before the picture goes.
    if (memoryDC) {
        if (m_previousBitmap) SelectObject(memoryDC, m_previousBitmap);
        DeleteDC(memoryDC);
    }
    if (m_bitmap) DeleteObject(m_bitmap);
    if (palette) DeleteObject(palette);
    // Clearing the handles makes Proc skip OnPaint from here on and keeps Destroy from touching a
    // window that no longer exists.
    memoryDC = nullptr;
    m_bitmap = nullptr;
    m_previousBitmap = nullptr;
    palette = nullptr;
    m_hWnd = nullptr;
}
