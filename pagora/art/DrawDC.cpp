// CBDrawDC: zoom mapping, size conversion, frames and rules that never vanish,
// and font selection with the symbol face and its fallbacks.

#include "pagora/art/DrawDC.h"

#include <algorithm>
#include <cstring>

namespace {

// Draws rules, frames and text on a context whose logical units are scaled to pixels by the window
// and viewport extents. The extents are set first, by SetZoom, SetIsotropicMapping or the view.
// The size conversions read them back on each call, and the drawing methods use those conversions
// to keep thin lines visible. Printed rules are filled rectangles in logical units, while screen
// rules are drawn pixel by pixel in MM_TEXT. SelectFont works apart from the mapping and shares
// one work record and one default face across the program.
constexpr int kEightInchesOfTwips = 11520;
constexpr char kSymbolFaceKey[] = "UserSet";
constexpr char kSymbolFace[] = "Nesbrik Symbols";

// The one work record SelectFont fills, shared by the whole program.
LOGFONT& WorkLogFont()
{
    static LOGFONT work{};
    return work;
}

LONG RoundHalfAway(double v)
{
    return LONG(v >= 0 ? v + 0.5 : v - 0.5);
}

void SetFace(LOGFONT& lf, const char* face)
{
    // Clearing the field and copying at most LF_FACESIZE - 1 characters keeps a terminating zero
    // even for a name that is too long.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
}

}  // namespace

CString& CBDrawDC::DefaultFaceName()
{
    static CString face("Arial");
    return face;
}

// Without a window GetDC gets null and answers with the context of the whole screen. The flag
// m_fromWindow makes the destructor give the context back.
CBDrawDC::CBDrawDC(CWnd* window) : m_pWnd(window), m_fromWindow(true)
{
    if (!Attach(::GetDC(window ? window->m_hWnd : nullptr))) AfxThrowResourceException();
    // A virtual call in a constructor reaches this class's own version, not an override in a
    // derived class.
    PrepareForWindow();
}

CBDrawDC::CBDrawDC(CDC* dc)
{
    if (!dc || !Attach(dc->m_hDC)) AfxThrowResourceException();
    // The flag decides whether DrawHorzRule and DrawVertRule fill rectangles or draw screen
    // pixels, so it has to come along with the handle.
    m_bPrinting = dc->m_bPrinting;
}

// Detach comes first so that the base destructor no longer holds the handle. A context taken from
// a window is then released against that window, whose object must therefore still exist; a
// borrowed one stays with its owner.
CBDrawDC::~CBDrawDC()
{
    HDC dc = Detach();
    if (m_fromWindow && dc) ::ReleaseDC(m_pWnd ? m_pWnd->m_hWnd : nullptr, dc);
}

void CBDrawDC::PrepareForWindow()
{
    // The cast of a null window gives null, so the screen context takes the MM_ISOTROPIC branch.
    if (auto* view = dynamic_cast<CView*>(m_pWnd))
        view->OnPrepareDC(this, nullptr);
    else
        SetMapMode(MM_ISOTROPIC);
}

int CBDrawDC::GetPixelsPerInch()
{
    // Zero marks a value not yet computed. A device 480 mm and 1920 pixels wide gives 4 x 25.4 =
    // 101.6, kept as 101; one that reports no width counts as 96.
    if (m_pixelsPerInch == 0) {
        const int millimetres = ::GetDeviceCaps(m_hAttribDC, HORZSIZE);
        const int pixels = ::GetDeviceCaps(m_hAttribDC, HORZRES);
        m_pixelsPerInch = millimetres > 0 ? int(double(pixels) / millimetres * 25.4) : 96;
    }
    return m_pixelsPerInch;
}

void CBDrawDC::SetZoom(double zoom)
{
    if (zoom < 0.00001) zoom = 0.01;
    // At 96 pixels per inch zoom 1 gives 768 pixels, 15 twips to the pixel; zoom 0.01 gives 7.68,
    // rounded to 8.
    const int viewport = std::max(8, int(GetPixelsPerInch() * 8 * zoom + 0.5));
    // The mode goes first because GDI ignores extents in MM_TEXT, and the window extent precedes
    // the viewport extent because MM_ISOTROPIC adjusts the viewport to it.
    SetMapMode(MM_ISOTROPIC);
    SetWindowExt(kEightInchesOfTwips, kEightInchesOfTwips);
    SetViewportExt(viewport, viewport);
}

void CBDrawDC::SetIsotropicMapping(const SIZE& window, const SIZE& viewport)
{
    SetMapMode(MM_ISOTROPIC);
    SetWindowExt(window);
    SetViewportExt(viewport);
}

void CBDrawDC::CopyMappingTo(CDC* other) const
{
    if (!other) return;
    other->SetMapMode(GetMapMode());
    other->SetWindowExt(GetWindowExt());
    other->SetViewportExt(GetViewportExt());
}

// Multiplying as double before dividing avoids integer overflow. With 11520 units on 768 pixels,
// 100 units are 6.67 pixels, so 7. A zero window extent returns the size unchanged instead of
// dividing by zero.
CSize CBDrawDC::LogicalToDeviceSize(const SIZE& size) const
{
    const CSize window = GetWindowExt(), viewport = GetViewportExt();
    if (window.cx == 0 || window.cy == 0) return size;
    return CSize(RoundHalfAway(double(size.cx) * viewport.cx / window.cx),
                 RoundHalfAway(double(size.cy) * viewport.cy / window.cy));
}

// Rounding makes this an inexact inverse of LogicalToDeviceSize: 100 units become 7 pixels, and 7
// pixels become 105 units.
CSize CBDrawDC::DeviceToLogicalSize(const SIZE& size) const
{
    const CSize window = GetWindowExt(), viewport = GetViewportExt();
    if (viewport.cx == 0 || viewport.cy == 0) return size;
    return CSize(RoundHalfAway(double(size.cx) * window.cx / viewport.cx),
                 RoundHalfAway(double(size.cy) * window.cy / viewport.cy));
}

int CBDrawDC::OnePixelLogical(Axis axis) const
{
    const CSize one = DeviceToLogicalSize(CSize(1, 1));
    return axis == Axis::Horizontal ? one.cx : one.cy;
}

// The rule's thickness on the screen: a rule is at least one logical pixel
// thick; a rule of thickness 0 is exactly one device pixel even where one
// logical unit is more than a pixel.
int CBDrawDC::RuleThicknessInPixels(int thickness, Axis axis) const
{
    if (thickness == 0) return 1;
    const int t = std::max(thickness, OnePixelLogical(axis));
    const CSize device = LogicalToDeviceSize(axis == Axis::Vertical ? CSize(0, t) : CSize(t, 0));
    // With 15 units to the pixel a thickness of 20 is 1.33 pixels, so 1, and 30 gives 2.
    return std::max(1, int(axis == Axis::Vertical ? device.cy : device.cx));
}

// FillRect leaves out the right and bottom edges, so a band from a to a + t is exactly t units
// thick.
void CBDrawDC::FillSolidRect(int left, int top, int right, int bottom, COLORREF color)
{
    CBrush brush(color);
    const RECT r{left, top, right, bottom};
    CDC::FillRect(&r, &brush);
}

void CBDrawDC::DrawFrame(int left, int top, int right, int bottom, int thickness, COLORREF color)
{
    // When the two upright sides would meet, the rectangle is filled whole. Width 40 with
    // thickness 20 is such a case.
    if (2 * thickness >= right - left) {
        FillSolidRect(left, top, right, bottom, color);
        return;
    }
    const int t = std::max(thickness, OnePixelLogical(Axis::Horizontal));
    // The sides straddle the rectangle's edges: with t = 30 and left = 100 the left band runs from
    // 85 to 115. Each band reaches the outer corners, so no notch is left there.
    const int h = t / 2;
    FillSolidRect(left - h, top - h, right - h + t, top - h + t, color);
    FillSolidRect(left - h, top - h, left - h + t, bottom - h + t, color);
    FillSolidRect(left - h, bottom - h, right - h + t, bottom - h + t, color);
    FillSolidRect(right - h, top - h, right - h + t, bottom - h + t, color);
}

// The end points and thickness are turned into pixels while the zoom mapping is still active;
// after the switch to MM_TEXT the extents would no longer give the scale. The parameter across
// names the axis along which the thickness grows.
void CBDrawDC::DrawScreenRule(int x1, int y1, int x2, int y2, int thickness, COLORREF color, Axis across)
{
    const CSize from = LogicalToDeviceSize(CSize(x1, y1));
    const CSize to = LogicalToDeviceSize(CSize(x2, y2));
    const int td = RuleThicknessInPixels(thickness, across);
    // In MM_TEXT the scaled points land where the mapping put them: the window
    // origin is scaled like them, the viewport origin (already in pixels) stays.
    const CSize windowOrg = LogicalToDeviceSize(CSize(GetWindowOrg().x, GetWindowOrg().y));
    const CPoint viewportOrg = GetViewportOrg();
    const int saved = SaveDC();
    SetMapMode(MM_TEXT);
    SetWindowOrg(windowOrg.cx, windowOrg.cy);
    SetViewportOrg(viewportOrg);
    CPen pen(PS_SOLID, 1, color);
    CPen* old = SelectObject(&pen);
    // Lines one pixel wide are laid side by side around the true position: td = 3 uses offsets -1,
    // 0 and 1, and td = 2 uses -1 and 0.
    for (int i = 0; i < td; ++i) {
        if (across == Axis::Vertical) {
            MoveTo(from.cx, from.cy - td / 2 + i);
            LineTo(to.cx, to.cy - td / 2 + i);
        } else {
            MoveTo(from.cx - td / 2 + i, from.cy);
            LineTo(to.cx - td / 2 + i, to.cy);
        }
    }
    // The pen must leave the context before its object is destroyed at the end of the method.
    SelectObject(old);
    RestoreDC(saved);
}

void CBDrawDC::DrawHorzRule(int x1, int y1, int x2, int y2, int thickness, COLORREF color)
{
    if (IsPrinting()) {
        const int t = std::max(thickness, OnePixelLogical(Axis::Vertical));
        FillSolidRect(x1, y1 - t / 2, x2, y1 - t / 2 + t, color);
        return;
    }
    DrawScreenRule(x1, y1, x2, y2, thickness, color, Axis::Vertical);
}

// The upright twin of DrawHorzRule: thickness counts along x, so the pixel size comes from the
// horizontal axis.
void CBDrawDC::DrawVertRule(int x1, int y1, int x2, int y2, int thickness, COLORREF color)
{
    if (IsPrinting()) {
        const int t = std::max(thickness, OnePixelLogical(Axis::Horizontal));
        const int left = x1 - t / 2;
        FillSolidRect(left, y1, t == 1 ? left + 1 : left + t - 1, y2, color);
        return;
    }
    DrawScreenRule(x1, y1, x2, y2, thickness, color, Axis::Horizontal);
}

// Selects the font, asks the device which face it really uses and rebuilds the font while the two
// names differ. The caller's CFont itself is changed by a substitution. A null font selects
// nothing and returns null.
CFont* CBDrawDC::SelectFont(CFont* font)
{
    if (!font) return nullptr;
    LOGFONT& work = WorkLogFont();
    CFont* previous = CDC::SelectObject(font);
    font->GetLogFont(&work);
    auto reselect = [&] {
        // The previous font goes back first, because a font still selected into a context must not
        // be deleted.
        CDC::SelectObject(previous);
        font->DeleteObject();
        font->CreateFontIndirect(&work);
        CDC::SelectObject(font);
    };
    auto actualFace = [&] {
        CString face;
        GetTextFace(face);
        return face;
    };
    if (std::strcmp(work.lfFaceName, kSymbolFaceKey) == 0) {
        SetFace(work, kSymbolFace);
        reselect();
    }
    if (actualFace() != work.lfFaceName) {
        SetFace(work, DefaultFaceName());
        reselect();
        if (actualFace() != work.lfFaceName) {
            // GDI weighs character set, precision and pitch as well as the name, so values carried
            // over from the requested font could keep Arial from being matched.
            work.lfCharSet = ANSI_CHARSET;
            work.lfOutPrecision = OUT_TT_ONLY_PRECIS;
            work.lfClipPrecision = CLIP_STROKE_PRECIS;
            work.lfQuality = DEFAULT_QUALITY;
            work.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
            SetFace(work, "Arial");
            reselect();
            // Remembering the device's own answer lets later fallbacks ask for a face it does have
            // and stop at the first substitution.
            DefaultFaceName() = actualFace();
        }
    }
    return previous;
}
