// CDC and the window contexts: handles, selection of the class library's
// objects, and the calls passed on to platform/gdi.

#include "platform/mfc/DC.h"

#include "platform/mfc/Wnd.h"

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace {
// Wraps device context handles in objects that know whether they must delete them, and passes
// drawing on to GDI. Drawing goes to m_hDC, while questions about mapping and text metrics go to
// m_hAttribDC; Attach and CreateCompatibleDC set both together. FromHandle keeps its wrappers for
// borrowed handles in this map, one per HDC, until ForgetTemporary drops them. The window contexts
// take a handle in their constructors, throw when there is none, and give it back in their
// destructors. Size conversions use the extents and ScaleBy.
std::unordered_map<HDC, std::unique_ptr<CDC>>& Temporaries()
{
    static std::unordered_map<HDC, std::unique_ptr<CDC>> map;
    return map;
}
}  // namespace

void AfxThrowResourceException()
{
    throw CResourceException();
}

CDC::~CDC()
{
    if (m_ownsHandle && m_hDC) ::DeleteDC(m_hDC);
}

BOOL CDC::Attach(HDC dc)
{
    // An object that already holds a handle refuses another, since overwriting an owned one would
    // leak it.
    if (!dc || m_hDC) return FALSE;
    m_hDC = m_hAttribDC = dc;
    m_ownsHandle = false;
    return TRUE;
}

// Ownership passes to the caller: the flag is cleared too, so the destructor will not delete the
// handle returned here.
HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    m_ownsHandle = false;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* reference)
{
    if (m_hDC) return FALSE;
    HDC dc = ::CreateCompatibleDC(reference ? reference->m_hDC : nullptr);
    if (!dc) return FALSE;
    m_hDC = m_hAttribDC = dc;
    m_ownsHandle = true;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC) return FALSE;
    // Read before Detach, which clears the flag. A handle that is only attached is let go without
    // being deleted, and that counts as success.
    const bool owned = m_ownsHandle;
    HDC dc = Detach();
    return owned ? ::DeleteDC(dc) : TRUE;
}

CDC* CDC::FromHandle(HDC dc)
{
    if (!dc) return nullptr;
    // Indexing inserts an empty entry for a handle not seen before, which the next lines fill.
    // Later calls with the same handle return the same object, which stays owned by the map.
    auto& temp = Temporaries()[dc];
    if (!temp) {
        temp = std::make_unique<CDC>();
        temp->Attach(dc);
    }
    return temp.get();
}

// Destroys the wrapper but not the handle. Pointers that FromHandle returned for this handle
// dangle afterwards, and a later FromHandle makes a new wrapper.
void CDC::ForgetTemporary(HDC dc)
{
    auto it = Temporaries().find(dc);
    if (it != Temporaries().end()) {
        it->second->Detach();
        Temporaries().erase(it);
    }
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    // Starts at zero, so a call that fails without filling it in returns an empty size.
    SIZE old{};
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return old;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE old{};
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return old;
}

CSize CDC::GetWindowExt() const
{
    SIZE s{};
    ::GetWindowExtEx(m_hAttribDC, &s);
    return s;
}

CSize CDC::GetViewportExt() const
{
    SIZE s{};
    ::GetViewportExtEx(m_hAttribDC, &s);
    return s;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old{};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old{};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetWindowOrg() const
{
    POINT p{};
    ::GetWindowOrgEx(m_hAttribDC, &p);
    return p;
}

CPoint CDC::GetViewportOrg() const
{
    POINT p{};
    ::GetViewportOrgEx(m_hAttribDC, &p);
    return p;
}

CPen* CDC::SelectObject(CPen* pen)
{
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* font)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}

// Unlike the other overloads this returns the clipping call's result code, not the object selected
// before.
int CDC::SelectObject(CRgn* region)
{
    return SelectClipRgn(region);
}

CGdiObject* CDC::SelectStockObject(int which)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(which)));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    HPALETTE old = ::SelectPalette(m_hDC, palette ? HPALETTE(*palette) : nullptr, forceBackground);
    return CPalette::FromHandle(old);
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

int CDC::ExcludeClipRect(const RECT* rect)
{
    return ::ExcludeClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}

int CDC::IntersectClipRect(const RECT* rect)
{
    return ::IntersectClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old{};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(m_hDC, rect, brush);
    ::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // Turns a width and height into edges, right and bottom exclusive: x 5 with cx 10 fills
    // columns 5 to 14. Negative extents give a rectangle with its edges swapped.
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    const int x = rect->left, y = rect->top, cx = rect->right - rect->left, cy = rect->bottom - rect->top;
    // The top and left strips stop one unit short, leaving the top right and bottom left corners
    // to the bottomRight colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // The width of -1 reaches back from the far edge: with x 0 and cx 10 the rectangle runs from
    // 10 to 9, standing for column 9. This relies on FillRect accepting swapped edges.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

namespace {
// The four strips of a frame `size` thick inside `r`, inverted.
void InvertFrame(HDC dc, const RECT& r, SIZE size)
{
    if (size.cx <= 0 && size.cy <= 0) return;
    // Strips that meet or overlap would invert some pixels twice and so restore them. A rectangle
    // 4 high with a thickness of 2 is therefore inverted whole.
    if (r.bottom - r.top <= 2 * size.cy || r.right - r.left <= 2 * size.cx) {  // all frame: inverted once
        ::InvertRect(dc, &r);
        return;
    }
    // The top and bottom strips take the full width and the side strips fit between them, so each
    // corner is inverted once. For 0,0,10,10 and a thickness of 2, the left strip is 0,2,2,8.
    const RECT strips[] = {{r.left, r.top, r.right, r.top + size.cy},
                           {r.left, r.bottom - size.cy, r.right, r.bottom},
                           {r.left, r.top + size.cy, r.left + size.cx, r.bottom - size.cy},
                           {r.right - size.cx, r.top + size.cy, r.right, r.bottom - size.cy}};
    // A thickness of 0 in one direction gives empty strips there, which are skipped.
    for (const RECT& strip : strips)
        if (strip.right > strip.left && strip.bottom > strip.top) ::InvertRect(dc, &strip);
}
}  // namespace

void CDC::DrawDragRect(const RECT* rect, SIZE size, const RECT* last, SIZE sizeLast, CBrush*, CBrush*)
{
    // The old frame is inverted first, which erases it provided the caller passes the same
    // rectangle and thickness it was drawn with. Pixels in both frames are inverted twice and end
    // up unchanged.
    if (last) InvertFrame(m_hDC, *last, sizeLast);
    if (rect) InvertFrame(m_hDC, *rect, size);
}

void CDC::DrawFocusRect(const RECT* rect)
{
    // A dotted frame drawn by inverting, so a second call takes it away.
    const int oldRop = ::SetROP2(m_hDC, R2_NOT);
    // Under R2_NOT the pen's colour plays no part; only its dots decide which pixels are inverted.
    HPEN pen = ::CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    // The old pen is kept so that it can be selected back before the new one is deleted; a pen
    // still selected into a context must not be deleted.
    HGDIOBJ oldPen = ::SelectObject(m_hDC, pen);
    // The null brush leaves the inside of the rectangle alone.
    HGDIOBJ oldBrush = ::SelectObject(m_hDC, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
    ::SelectObject(m_hDC, oldBrush);
    ::SelectObject(m_hDC, oldPen);
    ::DeleteObject(pen);
    ::SetROP2(m_hDC, oldRop);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    return ::StretchBlt(
        m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource, sourceWidth, sourceHeight, rop);
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count)
{
    return ::TextOut(m_hDC, x, y, text, count);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx)
{
    return ::ExtTextOut(m_hDC, x, y, options, rect, text, count, dx);
}

int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format)
{
    return ::DrawText(m_hDC, text, count, rect, format);
}

int CDC::Escape(int escape, int inputSize, LPCSTR input, LPVOID output)
{
    return ::Escape(m_hDC, escape, inputSize, input, output);
}

CSize CDC::GetTextExtent(LPCSTR text, int count) const
{
    SIZE s{};
    ::GetTextExtentPoint32(m_hAttribDC, text, count, &s);
    return s;
}

int CDC::GetTextFace(CString& faceName) const
{
    // LF_FACESIZE is the room for a face name including its terminator, and the same limit is
    // passed to the call.
    char face[LF_FACESIZE] = {};
    const int n = ::GetTextFace(m_hAttribDC, LF_FACESIZE, face);
    faceName = face;
    return n;
}

// ---- window contexts ----

CReleasedDC::CReleasedDC(HWND window, HDC dc) : m_hWnd(window)
{
    // When this throws, the destructor of the unfinished object does not run, so ReleaseDC is not
    // called for a handle that was never had.
    if (!Attach(dc)) AfxThrowResourceException();
}

// Detach hands the handle to ReleaseDC and empties the object, so the CDC destructor that runs
// next finds nothing to delete.
CReleasedDC::~CReleasedDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

namespace {
HWND HandleOf(CWnd* window)
{
    // A null window gives a null handle, for which GetDC returns a context for the whole screen.
    return window ? window->m_hWnd : nullptr;
}
}  // namespace

CClientDC::CClientDC(CWnd* window) : CReleasedDC(HandleOf(window), ::GetDC(HandleOf(window))) {}

CWindowDC::CWindowDC(CWnd* window) : CReleasedDC(HandleOf(window), ::GetWindowDC(HandleOf(window))) {}

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(HandleOf(window))
{
    // BeginPaint fills m_ps, which must stay unchanged until the destructor passes it to EndPaint.
    if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    // The handle belongs to the paint session, so the object lets go of it before EndPaint ends
    // that session.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

namespace {
// MulDiv: the product over the divisor, halves rounded away from zero.
int ScaleBy(int value, int numerator, int denominator)
{
    // A zero divisor, such as an extent that could not be read, returns the value unscaled instead
    // of dividing by zero.
    if (denominator == 0) return value;
    // Widened to 64 bits so that the product of two ints cannot overflow.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = std::llabs(static_cast<long long>(denominator)) / 2;
    // Rounds on magnitudes and puts the sign back afterwards, because integer division cuts toward
    // zero. 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 gives -3.
    const long long rounded = (product >= 0) == (denominator > 0)
                                  ? (std::llabs(product) + half) / std::llabs(static_cast<long long>(denominator))
                                  : -((std::llabs(product) + half) / std::llabs(static_cast<long long>(denominator)));
    return int(rounded);
}
}  // namespace

void CDC::LPtoDP(LPSIZE size) const
{
    // The extents are used without their signs, so a mapping mode whose y axis points up does not
    // turn a height negative; the size keeps its own sign.
    const CSize window = GetWindowExt(), viewport = GetViewportExt();
    size->cx = ScaleBy(size->cx, std::abs(viewport.cx), std::abs(window.cx));
    size->cy = ScaleBy(size->cy, std::abs(viewport.cy), std::abs(window.cy));
}

void CDC::DPtoLP(LPSIZE size) const
{
    const CSize window = GetWindowExt(), viewport = GetViewportExt();
    size->cx = ScaleBy(size->cx, std::abs(window.cx), std::abs(viewport.cx));
    size->cy = ScaleBy(size->cy, std::abs(window.cy), std::abs(viewport.cy));
}

void CDC::HIMETRICtoDP(LPSIZE size) const
{
    constexpr int kHimetricInch = 2540;
    const int mode = GetMapMode();
    // This leaves the fixed modes. MM_TEXT and the modes from MM_ISOTROPIC up have no fixed
    // physical unit, so they go by the logical inch below.
    if (mode < MM_ISOTROPIC && mode != MM_TEXT) {
        // The mapping mode is borrowed for the conversion and put back, which is why a const
        // method has to cast. LPtoDP reads the extents, so it must run between the two calls.
        const_cast<CDC*>(this)->SetMapMode(MM_HIMETRIC);
        LPtoDP(size);
        const_cast<CDC*>(this)->SetMapMode(mode);
        return;
    }
    // An inch is 2540 units of 0.01 mm. At 96 dots per inch, 1000 becomes 96000 / 2540, or 37.8,
    // rounded to 38.
    size->cx = ScaleBy(size->cx, GetDeviceCaps(LOGPIXELSX), kHimetricInch);
    size->cy = ScaleBy(size->cy, GetDeviceCaps(LOGPIXELSY), kHimetricInch);
}

void CDC::HIMETRICtoLP(LPSIZE size) const
{
    // Goes through whole device units, so the result is rounded twice and can differ slightly from
    // a direct conversion.
    HIMETRICtoDP(size);
    DPtoLP(size);
}
