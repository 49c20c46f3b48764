#pragma once
// CBDrawDC: the device context through which the layout program draws pages,
// rules, frames and text.
//
// Contract:
// - Built on a window it takes the window's client-area context (the
//   screen's for no window), prepares it (the view's OnPrepareDC for a CView,
//   else MM_ISOTROPIC) and releases it when destroyed; built on another CDC it
//   shares that context's output handle and printing flag and owns nothing.
//   A context that cannot be had raises CResourceException.
// - SetZoom maps eight inches of twips (11520) onto 8 x ppi x zoom pixels,
//   isotropically; a zoom below 0.00001 counts as 0.01 and the viewport is at
//   least 8 pixels, so a page never vanishes.
// - Sizes convert between logical and device units by the extents of each
//   axis (origins play no part), halves rounded away from zero.
// - DrawFrame, DrawHorzRule and DrawVertRule never draw thinner than one
//   device pixel: a rule of thickness 0 is one pixel at any zoom.
// - SelectFont finds the program's symbol face by its internal name
//   "UserSet" and falls back to the default face, then to Arial, when the
//   device does not have the face asked for.

#include "platform/mfc/DC.h"
#include "platform/mfc/View.h"

class CBDrawDC : public CDC {
public:
    explicit CBDrawDC(CWnd* window);
    explicit CBDrawDC(CDC* dc);
    ~CBDrawDC() override;

    // Selects the font with face substitution; returns the font selected before.
    virtual CFont* SelectFont(CFont* font);
    virtual void PrepareForWindow();

    // HORZRES / HORZSIZE x 25.4 of the attribute handle, truncated; computed once.
    int GetPixelsPerInch();
    void SetZoom(double zoom);
    void SetIsotropicMapping(const SIZE& window, const SIZE& viewport);
    // Mapping mode and window and viewport extents (not the origins).
    void CopyMappingTo(CDC* other) const;
    CSize LogicalToDeviceSize(const SIZE& size) const;
    CSize DeviceToLogicalSize(const SIZE& size) const;

    void FillSolidRect(int left, int top, int right, int bottom, COLORREF color);
    void DrawFrame(int left, int top, int right, int bottom, int thickness, COLORREF color);
    void DrawHorzRule(int x1, int y1, int x2, int y2, int thickness, COLORREF color);
    void DrawVertRule(int x1, int y1, int x2, int y2, int thickness, COLORREF color);

    // The face that SelectFont falls back to; "Arial" until a fallback
    // finds the device answering with another.
    static CString& DefaultFaceName();

    // Drawing into an off-screen image (a thumbnail, a picture of a page):
    // neither printing nor the screen, so no guides and no editing shades.
    bool IsOffscreen() const { return m_offscreen; }
    void SetOffscreen(bool offscreen) { m_offscreen = offscreen; }

private:
    enum class Axis { Horizontal, Vertical };
    int OnePixelLogical(Axis axis) const;
    int RuleThicknessInPixels(int thickness, Axis axis) const;
    void DrawScreenRule(int x1, int y1, int x2, int y2, int thickness, COLORREF color, Axis axis);

    CWnd* m_pWnd = nullptr;
    bool m_fromWindow = false;
    bool m_offscreen = false;
    int m_pixelsPerInch = 0;
};
