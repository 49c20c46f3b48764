// Painting: update regions, WM_PAINT with BeginPaint / EndPaint, window DCs
// from GetDC, and the surface that keeps what was drawn on a window. All DCs
// open on one window share one QPainter on its surface (a paint device takes
// one painter at a time); each DC keeps its own clipping in platform/gdi.

#include "platform/win/WinCore.h"

#include "platform/gdi/GdiQt.h"

#include <QPainter>
#include <QWidget>

#include <map>

namespace win {
namespace {

// Gives windows with their own surface a Windows-style paint cycle on top of a QImage.
// Invalidation collects in the window's updateRegion and schedules a dispatch, and UpdateWindow
// sends WM_PAINT at once. BeginPaint then takes the region, clears it, and hands out a DC clipped
// to it. DCs come from SurfaceDC, which counts users of the window's shared painter, or from
// ScratchDC, whose picture is thrown away on release. Each DC is recorded in Dcs() until
// ReleaseDC, and the surface changes size only while no painter is open on it.
struct ScratchSurface {
    QImage image;
    // Declared after the image so that it is destroyed first; a painter must not outlive the image
    // it draws on.
    QPainter painter;
};

struct DcOwner {
    HWND window = nullptr;
    // Null for a DC on the window's own surface; ReleaseDC uses this to choose between ending a
    // private painter and giving back the shared one.
    std::unique_ptr<ScratchSurface> scratch;  // screen DCs and DCs of controls
};

std::map<HDC, DcOwner>& Dcs()
{
    static std::map<HDC, DcOwner> dcs;
    return dcs;
}

// Each call must be matched by one ReleasePainter. With two DCs open the count is 2, and the
// painter lives until both are released.
QPainter* AcquirePainter(Window* w)
{
    if (!w->painter) {
        w->painter = new QPainter(&w->surface);
        w->painter->setRenderHint(QPainter::Antialiasing, false);
    }
    ++w->painterUsers;
    return w->painter;
}

void ReleasePainter(Window* w)
{
    // The count drops only when it is positive, so a surplus release changes nothing, and only the
    // step from 1 to 0 goes on to close the painter.
    if (w->painterUsers <= 0 || --w->painterUsers > 0) return;
    w->painter->end();
    delete w->painter;
    w->painter = nullptr;
    // A window that died while a DC was open kept its surface for the painter's sake; the pixels
    // can go now.
    if (!w->alive) {
        w->surface = QImage();
        return;
    }
    // ResizeSurface does nothing while a painter is open, so a size change made in that time is
    // caught up here, after the painter pointer is cleared.
    ResizeSurface(w);
    if (w->content) w->content->update();
}

HRGN HrgnOf(const QRegion& region)
{
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    for (const QRect& r : region) {
        // QRect's right and bottom are the last pixels inside, while a region's edges lie one past
        // them: a 10 wide rectangle at 0 has right() 9 and becomes 0 to 10.
        HRGN part = CreateRectRgn(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        CombineRgn(result, result, part, RGN_OR);
        DeleteObject(part);
    }
    return result;
}

HDC ScratchDC(HWND window, int width, int height)
{
    auto scratch = std::make_unique<ScratchSurface>();
    // A QImage with a zero side is null and cannot be painted on, so each side is at least 1; the
    // DC is still told the real size below.
    scratch->image = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    scratch->image.fill(Qt::white);
    scratch->painter.begin(&scratch->image);
    HDC dc = CreateDCOnPainter(&scratch->painter, &scratch->image, DcKind::Window);
    SetDCSurfaceSize(dc, width, height);
    // Moving the unique_ptr leaves the ScratchSurface where it is, so the painter and image
    // addresses given to the DC stay valid.
    Dcs()[dc] = DcOwner{window, std::move(scratch)};
    return dc;
}

HDC SurfaceDC(HWND window, Window* w)
{
    QPainter* p = AcquirePainter(w);
    HDC dc = CreateDCOnPainter(p, &w->surface, DcKind::Window);
    SetDCSurfaceSize(dc, w->clientWidth, w->clientHeight);
    Dcs()[dc] = DcOwner{window, nullptr};
    return dc;
}

}  // namespace

void ResizeSurface(Window* w)
{
    // Replacing the image under an open painter would leave the painter on a dead device, so the
    // resize waits for ReleasePainter.
    if (!w->hasSurface || w->painter) return;
    const QSize size(std::max(1, w->clientWidth), std::max(1, w->clientHeight));
    if (w->surface.size() == size) return;
    QImage grown(size, QImage::Format_RGB32);
    // Old pixels keep their place at the top left and new area is white: going from 100x50 to
    // 120x50 adds 20 white columns on the right. A smaller size crops.
    grown.fill(Qt::white);
    if (!w->surface.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, w->surface);
    }
    w->surface = grown;
}

void UpdateSelfPainting(HWND window)
{
    Window* w = Live(window);
    if (!w || !w->cls || w->cls->control != ControlKind::Static) return;
    // A static control whose window procedure is no longer its class's has been subclassed, so it
    // gets a surface and WM_PAINT like an ordinary window; putting the class procedure back undoes
    // this.
    const bool self = w->proc != w->cls->wc.lpfnWndProc;
    if (self == w->selfPainted || w->painter) return;
    w->selfPainted = self;
    w->hasSurface = self;
    if (self) {
        // Needs hasSurface set above, otherwise ResizeSurface returns without making an image.
        ResizeSurface(w);
        InvalidateClient(w, QRegion(0, 0, w->clientWidth, w->clientHeight), true);
    } else {
        w->surface = QImage();
        ValidateAll(w);
    }
    if (w->content) w->content->update();
}

// Copies the part of the parent's picture that lies under the control, so that what the control
// leaves undrawn shows the parent. It opens its own painter on the surface and so must run before
// SurfaceDC acquires the shared one.
void TakeBackgroundFromParent(Window* w)
{
    Window* parent = Live(w->parent);
    if (!w->selfPainted || !parent || !parent->hasSurface || parent->surface.isNull() || w->painter) return;
    QPainter p(&w->surface);
    p.drawImage(
        QPoint(0, 0), parent->surface, QRect(int(w->rect.left), int(w->rect.top), w->clientWidth, w->clientHeight));
}

void InvalidateClient(Window* w, const QRegion& region, bool erase)
{
    // Parts outside the client area are cut off; if nothing is left, no paint is scheduled.
    const QRegion part = region.intersected(QRect(0, 0, w->clientWidth, w->clientHeight));
    if (part.isEmpty()) return;
    w->updateRegion += part;
    // Once asked for, erasing stays asked for: a later call with erase false does not cancel it.
    w->eraseNeeded = w->eraseNeeded || erase;
    ScheduleDispatch();
}

bool NeedsPaint(Window* w)
{
    // internalPaint asks for a WM_PAINT even when no area is invalid.
    return !w->updateRegion.isEmpty() || w->internalPaint;
}

void ValidateAll(Window* w)
{
    w->updateRegion = QRegion();
    w->eraseNeeded = false;
    w->internalPaint = false;
}

HBRUSH BrushForBackground(HBRUSH classBrush)
{
    const auto value = reinterpret_cast<std::uintptr_t>(classBrush);
    // A class brush may be a system colour index plus 1 instead of a handle: COLOR_WINDOW + 1 is 6
    // and gives the brush of index 5. Null stays null.
    if (value >= 1 && value <= 32) return GetSysColorBrush(int(value) - 1);
    return classBrush;
}

}  // namespace win

using namespace win;

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    if (!window) {
        // No window means all windows, each given the same rectangle in its own client
        // coordinates.
        for (HWND h : AllWindows()) InvalidateRect(h, rect, erase);
        return TRUE;
    }
    Window* w = Live(window);
    if (!w) return FALSE;
    // Without a surface the Qt widget paints itself, so the whole widget is updated and no region
    // is kept.
    if (!w->hasSurface) {
        if (w->content) w->content->update();
        return TRUE;
    }
    // RECT excludes its right and bottom edges and QRect includes them: {0, 0, 10, 5} becomes the
    // points (0, 0) to (9, 4), which is 10 by 5 pixels.
    const QRegion region =
        rect ? QRegion(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)))
             : QRegion(0, 0, w->clientWidth, w->clientHeight);
    InvalidateClient(w, region, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect)
{
    Window* w = Live(window);
    if (!w) return FALSE;
    if (!rect) {
        ValidateAll(w);
        return TRUE;
    }
    // Only the area shrinks here; eraseNeeded and internalPaint keep their values, unlike with a
    // null rectangle.
    w->updateRegion -= QRegion(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
    return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase)
{
    Window* w = Live(window);
    if (!w) return FALSE;
    const QRect box = w->updateRegion.boundingRect();
    if (rect) *rect = box.isEmpty() ? RECT{} : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    if (erase && !box.isEmpty()) w->eraseNeeded = true;
    return box.isEmpty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND window)
{
    Window* w = Live(window);
    if (!w) return FALSE;
    if (w->hasSurface && NeedsPaint(w) && IsWindowVisible(window)) {
        SendMessage(window, WM_PAINT, 0, 0);
        // A handler that never called BeginPaint would leave the region set and be asked to paint
        // again. The handle is looked up anew because the handler may have destroyed the window.
        if (Window* again = Live(window)) ValidateAll(again);
    }
    return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN, UINT flags)
{
    Window* w = Live(window);
    if (!w) return FALSE;
    if (flags & RDW_INVALIDATE) InvalidateRect(window, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_VALIDATE) ValidateRect(window, rect);
    if (flags & RDW_INTERNALPAINT) {
        w->internalPaint = true;
        ScheduleDispatch();
    }
    if (flags & RDW_ALLCHILDREN) {
        const auto children = w->children;
        // Children are marked over their whole client area. RDW_UPDATENOW is held back so that
        // this flag paints no child before its siblings are marked.
        for (HWND child : children) RedrawWindow(child, nullptr, nullptr, flags & ~RDW_UPDATENOW);
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        UpdateWindow(window);
        if (flags & RDW_ALLCHILDREN) {
            // Painting runs window procedures, which may destroy this window or change its
            // children, hence the new lookup and the copied list.
            if (Window* again = Live(window)) {
                const auto children = again->children;
                for (HWND child : children) UpdateWindow(child);
            }
        }
    }
    return TRUE;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint)
{
    Window* w = Live(window);
    if (!w || !paint) return nullptr;
    *paint = PAINTSTRUCT{};
    if (!w->hasSurface) {
        paint->hdc = ScratchDC(window, w->clientWidth, w->clientHeight);
        paint->rcPaint = {0, 0, w->clientWidth, w->clientHeight};
        return paint->hdc;
    }
    // This and the parent's background come before SurfaceDC, since both do nothing once a painter
    // is open.
    ResizeSurface(w);
    TakeBackgroundFromParent(w);
    const QRegion region = w->updateRegion.intersected(QRect(0, 0, w->clientWidth, w->clientHeight));
    const bool erase = w->eraseNeeded;
    // Cleared before WM_ERASEBKGND goes out, so that anything invalidated by the handlers from
    // here on counts for the next paint.
    ValidateAll(w);
    HDC dc = SurfaceDC(window, w);
    HRGN clip = HrgnOf(region);
    // An empty region, as with a purely internal paint, clips away all drawing, and rcPaint stays
    // zero.
    SelectClipRgn(dc, clip);
    DeleteObject(clip);
    paint->hdc = dc;
    const QRect box = region.boundingRect();
    if (!box.isEmpty()) paint->rcPaint = {box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    paint->fErase = erase ? TRUE : FALSE;
    // A nonzero answer means the background was erased; otherwise fErase stays TRUE and the
    // painting code has to do it.
    if (erase) paint->fErase = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (!paint || !paint->hdc) return FALSE;
    ReleaseDC(window, paint->hdc);
    return TRUE;
}

HDC GetDC(HWND window)
{
    EnsureApplication();
    // A screen DC draws on a private white image of screen size, so nothing reaches the real
    // screen.
    if (!window) return ScratchDC(nullptr, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    Window* w = Live(window);
    if (!w) return nullptr;
    if (!w->hasSurface) return ScratchDC(window, w->clientWidth, w->clientHeight);
    ResizeSurface(w);
    return SurfaceDC(window, w);
}

HDC GetWindowDC(HWND window)
{
    return GetDC(window);
}

int ReleaseDC(HWND, HDC dc)
{
    auto& dcs = Dcs();
    auto it = dcs.find(dc);
    if (it == dcs.end()) return 0;
    // The DC goes before its painter is ended or released, as it was created on that painter.
    ReleaseDCOnPainter(dc);
    if (it->second.scratch) {
        it->second.scratch->painter.end();
    } else {
        // The window may be gone by now: find the object through the live set or the stale handle.
        Window* w = it->second.window;
        if (w) ReleasePainter(w);
    }
    dcs.erase(it);
    return 1;
}

HWND WindowFromDC(HDC dc)
{
    auto it = Dcs().find(dc);
    // The DC can outlast its window, so the recorded handle is passed through Live.
    return it == Dcs().end() ? nullptr : Live(it->second.window);
}

namespace {
// Colours set by SetSysColors; GetSysColor looks here before its built-in table.
std::map<int, COLORREF>& ChangedSysColors()
{
    static std::map<int, COLORREF> colors;
    return colors;
}
std::map<int, HBRUSH>& SysColorBrushes()
{
    static std::map<int, HBRUSH> brushes;
    return brushes;
}
}  // namespace

BOOL SetSysColors(int count, const INT* indexes, const COLORREF* colors)
{
    if (count < 0 || (count > 0 && (!indexes || !colors))) return FALSE;
    for (int i = 0; i < count; ++i) {
        ChangedSysColors()[indexes[i]] = colors[i] & 0x00FFFFFF;
        // Dropping the cached entry makes the next GetSysColorBrush build one in the new colour.
        SysColorBrushes().erase(indexes[i]);  // brushes handed out keep their colour
    }
    return TRUE;
}

COLORREF GetSysColor(int index)
{
    auto changed = ChangedSysColors().find(index);
    if (changed != ChangedSysColors().end()) return changed->second;
    switch (index) {
        case COLOR_SCROLLBAR: return RGB(192, 192, 192);
        case COLOR_BACKGROUND: return RGB(0, 128, 128);
        case COLOR_ACTIVECAPTION: return RGB(0, 0, 128);
        case COLOR_MENU: return RGB(192, 192, 192);
        case COLOR_WINDOW: return RGB(255, 255, 255);
        case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
        case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
        case COLOR_HIGHLIGHT: return RGB(0, 0, 128);
        case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
        case COLOR_BTNFACE: return RGB(192, 192, 192);
        case COLOR_BTNSHADOW: return RGB(128, 128, 128);
        case COLOR_GRAYTEXT: return RGB(128, 128, 128);
        case COLOR_BTNTEXT: return RGB(0, 0, 0);
        case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
        case COLOR_3DDKSHADOW: return RGB(64, 64, 64);
        case COLOR_3DLIGHT: return RGB(223, 223, 223);
        default: return RGB(192, 192, 192);
    }
}

// Callers share one cached handle per index until SetSysColors drops it, so they do not own the
// brush.
HBRUSH GetSysColorBrush(int index)
{
    auto& brushes = SysColorBrushes();
    auto it = brushes.find(index);
    if (it != brushes.end()) return it->second;
    HBRUSH brush = CreateSolidBrush(GetSysColor(index));
    brushes[index] = brush;
    return brush;
}

namespace wintest {

COLORREF WindowPixel(HWND window, int x, int y)
{
    Window* w = Live(window);
    // No colour made by RGB has its top byte set, so this value can only mean failure.
    if (!w) return 0xFFFFFFFF;
    QImage image;
    if (w->hasSurface)
        image = w->surface;
    else if (w->content)
        image = w->content->grab().toImage();
    if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0xFFFFFFFF;
    const QColor c = image.pixelColor(x, y);
    return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
}

HBITMAP CaptureWindow(HWND window)
{
    Window* w = Live(window);
    if (!w) return nullptr;
    // Takes the surface as it stands, including drawing from a DC that is still open; a control
    // without a surface is rendered through its widget.
    if (w->hasSurface) return BitmapFromImage(w->surface);
    return w->content ? BitmapFromImage(w->content->grab().toImage()) : nullptr;
}

bool SaveWindowImage(HWND window, const std::string& path)
{
    Window* w = Live(window);
    if (!w) return false;
    const QImage image = w->hasSurface ? w->surface : (w->content ? w->content->grab().toImage() : QImage());
    return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

}  // namespace wintest
