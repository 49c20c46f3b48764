#pragma once
// Helpers for the gdi tests: a memory DC over a white colour bitmap, and
// ways to look at the pixels drawn.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/testing/OffscreenApp.h"

#include <string>
#include <vector>

// A memory DC with a colour bitmap of the given size, cleared to white.
class CanvasDC {
public:
    CanvasDC(int width, int height, bool monochrome = false);
    ~CanvasDC();
    CanvasDC(const CanvasDC&) = delete;
    CanvasDC& operator=(const CanvasDC&) = delete;

    HDC dc() const { return dc_; }
    operator HDC() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }

    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    // Pixels that are not white, as a bounding box (empty RECT when none).
    RECT inkBox() const;
    int inkCount(COLORREF color) const;
    // One row as text: '#' where the pixel has the colour, '.' elsewhere.
    std::string row(int y, int from, int to, COLORREF color) const;
    std::string column(int x, int from, int to, COLORREF color) const;
    void clear(COLORREF color = RGB(255, 255, 255));

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    int width_;
    int height_;
};

// Selects an object for the scope of a test block and deletes it afterwards.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
    ~Selected()
    {
        SelectObject(dc_, old_);
        DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ old_;
};

// The gdi tests run with the offscreen application (fonts need it).
class GdiTest : public OffscreenTest {};

LOGFONT MakeLogFont(const char* face, LONG height, LONG weight = FW_NORMAL, LONG escapement = 0);
