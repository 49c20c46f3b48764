#pragma once
// CDC, the class library's device context, over an HDC of platform/gdi, and
// the contexts tied to a window: CClientDC (GetDC), CWindowDC, CPaintDC
// (BeginPaint ... EndPaint).
//
// Contract:
// - A CDC has an output handle (m_hDC, where drawing goes) and an attribute
//   handle (m_hAttribDC, which answers questions: mapping, metrics, device
//   caps); Attach sets both to one handle. The object deletes a handle it
//   made itself (CreateCompatibleDC) when it is destroyed; an attached one is
//   only detached.
// - The drawing calls are the Win32 calls on the output handle; the ones that
//   read state use the attribute handle, as the class library does.
// - SelectObject hands back the object that was selected before, as the
//   program's own object when it owns that handle, else as a temporary
//   wrapper (platform/mfc/GdiObject.h).

#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/MfcExceptions.h"
#include "platform/mfc/MfcString.h"
#include "platform/win/Windows.h"

class CWnd;

// Raised when a device context (or another system resource) cannot be had.
class CResourceException : public CException {
public:
    CResourceException() : CException("A required resource was unavailable.") {}
};
[[noreturn]] void AfxThrowResourceException();

class CDC : public CObject {
public:
    CDC() = default;
    ~CDC() override;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* reference);
    BOOL DeleteDC();
    BOOL IsPrinting() const { return m_bPrinting; }

    // A temporary CDC for a handle (the DC a message carries); null for NULL.
    static CDC* FromHandle(HDC dc);
    static void ForgetTemporary(HDC dc);

    // ---- state ----
    virtual int SaveDC() { return ::SaveDC(m_hDC); }
    virtual BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CSize GetWindowExt() const;
    CSize GetViewportExt() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint GetViewportOrg() const;
    void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hAttribDC, points, count); }
    void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2); }
    void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hAttribDC, points, count); }
    void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2); }
    // Sizes by the extents alone (origins play no part), as the class library converts them.
    void LPtoDP(LPSIZE size) const;
    void DPtoLP(LPSIZE size) const;
    // HIMETRIC (0.01 mm) to device units: against the physical inch in the
    // fixed mapping modes, against the logical inch (LOGPIXELSX/Y) otherwise.
    void HIMETRICtoDP(LPSIZE size) const;
    void HIMETRICtoLP(LPSIZE size) const;
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }

    // ---- objects ----
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    virtual CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* region);  // as SelectClipRgn
    CGdiObject* SelectStockObject(int which);
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // ---- clipping ----
    int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? HRGN(*region) : nullptr); }
    int ExcludeClipRect(const RECT* rect);
    int IntersectClipRect(const RECT* rect);
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hAttribDC, rect); }
    virtual BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    virtual BOOL RectVisible(const RECT* rect) const { return ::RectVisible(m_hDC, rect); }

    // ---- drawing ----
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(const RECT* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    void FillRect(const RECT* rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? HBRUSH(*brush) : nullptr); }
    void FrameRect(const RECT* rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? HBRUSH(*brush) : nullptr); }
    void InvertRect(const RECT* rect) { ::InvertRect(m_hDC, rect); }
    // A rectangle in one colour, with a temporary solid brush.
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    void DrawFocusRect(const RECT* rect);
    // A drag rectangle: the frame of `last` (`sizeLast` thick) inverted back
    // and the frame of `rect` (`size` thick) inverted, in one step; a frame
    // of thickness 0 or no rectangle is left alone. Drawing the same frame
    // again erases it. The brushes stand for the halftone pattern.
    void DrawDragRect(const RECT* rect, SIZE size, const RECT* last, SIZE sizeLast, CBrush* brush = nullptr,
                      CBrush* brushLast = nullptr);
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                    int sourceHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }

    // ---- text ----
    virtual BOOL TextOut(int x, int y, LPCSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx);
    virtual int DrawText(LPCSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format)
    {
        return DrawText(text, text.GetLength(), rect, format);
    }
    virtual int Escape(int escape, int inputSize, LPCSTR input, LPVOID output);
    CSize GetTextExtent(LPCSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetrics(m_hAttribDC, metrics); }
    int GetTextFace(int count, LPSTR faceName) const { return ::GetTextFace(m_hAttribDC, count, faceName); }
    int GetTextFace(CString& faceName) const;

protected:
    bool m_ownsHandle = false;
};

// A context of a window given back with ReleaseDC when the object goes.
class CReleasedDC : public CDC {
public:
    ~CReleasedDC() override;

protected:
    CReleasedDC(HWND window, HDC dc);
    HWND m_hWnd = nullptr;
};

// The client area of a window (GetDC / ReleaseDC).
class CClientDC : public CReleasedDC {
public:
    explicit CClientDC(CWnd* window);
};

// The whole window, frame included (GetWindowDC / ReleaseDC).
class CWindowDC : public CReleasedDC {
public:
    explicit CWindowDC(CWnd* window);
};

// Painting in WM_PAINT (BeginPaint / EndPaint).
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};
