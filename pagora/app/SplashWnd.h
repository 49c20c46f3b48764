#pragma once
// CBSplashWnd: the window the program shows while it starts, on template 132:
// topmost, sized to the splash picture (bitmap 131, an 8-bit DIB with its
// colour table), centred on the desktop, painted from a memory DC through the
// picture's own palette. The picture's rows follow the colour table its header
// announces (the used-colour count, 256 when that is 0).

#include "platform/win/Windows.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a packed 8-bit DIB's parts lie: the colours of its palette and the
// offset of its rows from the header's start; `valid` only when the header,
// the table and every row fit the bytes.
struct CBSplashLayout {
    bool valid = false;
    std::vector<PALETTEENTRY> colours;
    std::size_t pixelOffset = 0;
};
CBSplashLayout ReadSplashLayout(const std::uint8_t* dib, std::size_t size);

class CBSplashWnd {
public:
    CBSplashWnd() = default;
    ~CBSplashWnd();
    CBSplashWnd(const CBSplashWnd&) = delete;
    CBSplashWnd& operator=(const CBSplashWnd&) = delete;

    // Creates and shows the window; FALSE when the template is missing. A
    // missing or unreadable picture leaves the template's own face.
    BOOL Create(UINT templateId = 132, UINT bitmapId = 131);
    void Destroy();

    HWND m_hWnd = nullptr;
    HDC memoryDC = nullptr;  // holds the picture at its own size
    HPALETTE palette = nullptr;
    SIZE bitmapSize{};

private:
    static INT_PTR CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    void OnPaint();
    void OnDestroy();

    UINT m_bitmapId = 131;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    RECT m_client{};
};
