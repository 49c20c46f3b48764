// The fonts of the form layer's controls on the device contexts of the drawing layer: a control's
// font as a LOGFONT on the screen, and the size a label's text takes in it.
#include "brissa/components/ControlFonts.h"

#include <cstring>

namespace brissa {

namespace {

// A screen-compatible DC with the font selected, for measuring.
class ScreenMeasure {
public:
    explicit ScreenMeasure(const TFont& font) : dc_(CreateCompatibleDC(nullptr))
    {
        const LOGFONT logFont = ScreenLogFont(font);
        font_ = CreateFontIndirect(&logFont);
        old_ = SelectObject(dc_, font_);
    }
    ~ScreenMeasure()
    {
        SelectObject(dc_, old_);
        DeleteObject(font_);
        DeleteDC(dc_);
    }
    ScreenMeasure(const ScreenMeasure&) = delete;
    ScreenMeasure& operator=(const ScreenMeasure&) = delete;
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HFONT font_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

}  // namespace

LOGFONT ScreenLogFont(const TFont& font)
{
    HDC screen = CreateCompatibleDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    DeleteDC(screen);

    LOGFONT logFont;
    logFont.lfHeight = -((font.Size * pixelsPerInch + 36) / 72);
    logFont.lfWeight = font.Bold() ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = (font.Style & fsItalic) ? 1 : 0;
    logFont.lfUnderline = (font.Style & fsUnderline) ? 1 : 0;
    logFont.lfStrikeOut = (font.Style & fsStrikeOut) ? 1 : 0;
    logFont.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(logFont.lfFaceName, font.Name.c_str(), LF_FACESIZE - 1);
    return logFont;
}

SIZE MeasureTextBlock(const TFont& font, const std::string& text, UINT flags)
{
    ScreenMeasure measure(font);
    RECT rect{0, 0, 0, 0};
    // An empty text still takes one line, as a label sized to it does.
    const std::string measured = text.empty() ? std::string(" ") : text;
    DrawText(measure.dc(), measured.c_str(), int(measured.size()), &rect, flags | DT_CALCRECT);
    SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    if (text.empty()) size.cx = 0;
    return size;
}

}  // namespace brissa
