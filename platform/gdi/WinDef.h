#pragma once
// The basic Win32 scalar, geometry and handle types shared by platform/gdi and
// platform/win (and the layers above them). Handles are typed pointers to
// opaque structures, so that a pen can never be passed where a window is meant.

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using WCHAR = char16_t;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using ATOM = WORD;
using COLORREF = DWORD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c)
{
    return BYTE(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c)
{
    return BYTE((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c)
{
    return BYTE((c >> 16) & 0xFF);
}

constexpr WORD LOWORD(std::uintptr_t v)
{
    return WORD(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v)
{
    return WORD((v >> 16) & 0xFFFF);
}
constexpr LONG MAKELONG(WORD lo, WORD hi)
{
    return LONG(DWORD(lo) | (DWORD(hi) << 16));
}
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi)
{
    return LPARAM(MAKELONG(lo, hi));
}
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi)
{
    return WPARAM(DWORD(MAKELONG(lo, hi)));
}

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Handle types. GDI objects derive from one base so that any of them converts
// to HGDIOBJ, as SelectObject and DeleteObject expect; only platform/gdi makes,
// reads and frees them (its own types derive from these). A device context is
// no GDI object and stays fully opaque.
struct GdiObject {
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

protected:
    GdiObject() = default;
    virtual ~GdiObject() = default;
};
#define DESK_GDI_HANDLE_TYPE(Name)                                                                                     \
    struct Name : GdiObject {                                                                                          \
    protected:                                                                                                         \
        Name() = default;                                                                                              \
        ~Name() override = default;                                                                                    \
    }
DESK_GDI_HANDLE_TYPE(GdiPen);
DESK_GDI_HANDLE_TYPE(GdiBrush);
DESK_GDI_HANDLE_TYPE(GdiFont);
DESK_GDI_HANDLE_TYPE(GdiBitmap);
DESK_GDI_HANDLE_TYPE(GdiRegion);
DESK_GDI_HANDLE_TYPE(GdiPalette);
#undef DESK_GDI_HANDLE_TYPE
struct DeviceContext;
using HGDIOBJ = GdiObject*;
using HPEN = GdiPen*;
using HBRUSH = GdiBrush*;
using HFONT = GdiFont*;
using HBITMAP = GdiBitmap*;
using HRGN = GdiRegion*;
using HPALETTE = GdiPalette*;
using HDC = DeviceContext*;

using LPINT = int*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using LPBYTE = BYTE*;
using FLOAT = float;

// A colour that names no colour (GetPixel outside the bitmap, failed SetTextColor).
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b)
{
    return 0x02000000 | RGB(r, g, b);
}
constexpr COLORREF PALETTEINDEX(WORD i)
{
    return 0x01000000 | COLORREF(i);
}

// The value SelectObject returns for a region it could not select.
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(-1)))
