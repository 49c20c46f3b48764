#pragma once
// Surfaces for the drawing tests: a recording memory DC and an image-backed
// one whose pixels can be read back.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/testing/OffscreenApp.h"

#include <string>
#include <vector>

namespace brissa {

// A memory DC over a white 32-bit bitmap, recording every call.
class CanvasDC {
public:
    CanvasDC(int width, int height)
        : dc_(CreateCompatibleDC(nullptr)),
          bitmap_(CreateBitmap(width, height, 1, 32, nullptr)),
          old_(SelectObject(dc_, bitmap_)),
          width_(width),
          height_(height)
    {
        Clear(RGB(255, 255, 255));
        StartRecording(dc_);
    }
    ~CanvasDC()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    CanvasDC(const CanvasDC&) = delete;
    CanvasDC& operator=(const CanvasDC&) = delete;

    operator HDC() const { return dc_; }
    std::vector<std::string> Calls() const { return RecordedCalls(dc_); }
    void ClearCalls() { ClearRecording(dc_); }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

    void Clear(COLORREF color)
    {
        const bool recording = !RecordedCalls(dc_).empty();
        HBRUSH brush = CreateSolidBrush(color);
        const RECT all{0, 0, width_, height_};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
        if (!recording) ClearRecording(dc_);
    }

    // The bounding box of the pixels that are not `background` (empty when none).
    RECT InkBox(COLORREF background = RGB(255, 255, 255)) const
    {
        RECT box{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (At(x, y) != background) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box.right > box.left ? box : RECT{};
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    int width_;
    int height_;
};

inline bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

}  // namespace brissa
