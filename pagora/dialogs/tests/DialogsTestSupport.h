#pragma once
// Picture resources for the dialog tests: packed 4-bit DIBs in the classic
// grey scheme, registered as RT_BITMAP data the way the program's own are,
// with a log of which names were asked for; and pixels of what a control shows.

#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"
#include "platform/win/WinTesting.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dialogstest {

// The grey scheme's colours by table index.
enum Scheme { kBlack = 0, kDarkBlue = 1, kDarkGrey = 2, kLightGrey = 3, kWhite = 4, kRed = 5, kGreen = 6, kBlue = 7 };

inline const std::array<COLORREF, 8>& SchemeColours()
{
    static const std::array<COLORREF, 8> colours = {RGB(0, 0, 0),
                                                    RGB(0, 0, 128),
                                                    RGB(128, 128, 128),
                                                    RGB(192, 192, 192),
                                                    RGB(255, 255, 255),
                                                    RGB(255, 0, 0),
                                                    RGB(0, 255, 0),
                                                    RGB(0, 0, 255)};
    return colours;
}

// A packed 4-bit DIB of width x height whose pixel (x, y) (top-down) has the
// table index `index(x, y)`.
inline std::vector<std::uint8_t> SchemePicture(int width, int height, const std::function<int(int, int)>& index)
{
    const int rowBytes = ((width * 4 + 31) / 32) * 4;
    std::vector<std::uint8_t> bytes(40 + 8 * 4 + std::size_t(rowBytes * height), 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, std::uint32_t(width));
    put32(8, std::uint32_t(height));
    bytes[12] = 1;
    bytes[14] = 4;
    put32(20, std::uint32_t(rowBytes * height));
    put32(32, 8);
    for (int i = 0; i < 8; ++i) {
        const COLORREF c = SchemeColours()[std::size_t(i)];
        bytes[40 + 4 * std::size_t(i)] = GetBValue(c);
        bytes[41 + 4 * std::size_t(i)] = GetGValue(c);
        bytes[42 + 4 * std::size_t(i)] = GetRValue(c);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t& b = bytes[72 + std::size_t((height - 1 - y) * rowBytes + x / 2)];
            const int v = index(x, y) & 15;
            b = std::uint8_t(x % 2 ? (b & 0xF0) | v : (b & 0x0F) | v << 4);
        }
    return bytes;
}

inline std::vector<std::string>& AskedFor()
{
    static std::vector<std::string> names;
    return names;
}

// Registers a one-colour (or patterned) picture under `name`.
inline void RegisterPicture(const std::string& name, int width, int height, std::function<int(int, int)> index)
{
    RegisterResourceData(name, RT_BITMAP, [name, width, height, index] {
        AskedFor().push_back(name);
        return SchemePicture(width, height, index);
    });
}
inline void RegisterPicture(const std::string& name, int width, int height, int index)
{
    RegisterPicture(name, width, height, [index](int, int) { return index; });
}
inline void RegisterPicture(int id, int width, int height, std::function<int(int, int)> index)
{
    RegisterResourceData(id, RT_BITMAP, [id, width, height, index] {
        AskedFor().push_back("#" + std::to_string(id));
        return SchemePicture(width, height, index);
    });
}
inline void RegisterPicture(int id, int width, int height, int index)
{
    RegisterPicture(id, width, height, [index](int, int) { return index; });
}

inline COLORREF BitmapPixel(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

inline SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP b{};
    GetObject(bitmap, sizeof b, &b);
    return SIZE{b.bmWidth, b.bmHeight};
}

// A pixel of what a control shows now (its surface, or the widget rendered).
inline COLORREF ShownPixel(HWND window, int x, int y)
{
    const COLORREF surface = wintest::WindowPixel(window, x, y);
    if (surface != CLR_INVALID) return surface;
    HBITMAP shot = wintest::CaptureWindow(window);
    const COLORREF c = shot ? BitmapPixel(shot, x, y) : CLR_INVALID;
    if (shot) DeleteObject(shot);
    return c;
}

}  // namespace dialogstest
