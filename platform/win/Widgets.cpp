// The Qt widgets behind windows of the program's own classes: the client area
// (which shows the window's surface and turns mouse input into queued
// messages) and the top-level frame (caption from Qt's window manager, our
// menu bar, close box as WM_SYSCOMMAND / SC_CLOSE).

#include "platform/win/WinCore.h"
#include "platform/win/WinQt.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

namespace win {
namespace {

// Keeps the handle rather than a Window pointer, and looks it up with Live at each use, because a
// message handler may destroy the window while this widget still receives events.
class ClientWidget : public QWidget {
public:
    ClientWidget(HWND window, QWidget* parent) : QWidget(parent), window_(window)
    {
        // Qt then skips erasing the background, so paintEvent has to supply the pixels, grey when
        // there is no surface yet.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking Qt reports moves only while a button is down, and WM_MOUSEMOVE is
        // wanted at all times.
        setMouseTracking(true);
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        Window* w = Live(window_);
        if (w && !w->surface.isNull())
            p.drawImage(0, 0, w->surface);
        else
            p.fillRect(rect(), QColor(192, 192, 192));
    }

    void resizeEvent(QResizeEvent*) override
    {
        Window* w = Live(window_);
        if (!w || w->IsChild()) return;
        // A size already recorded is no news, so no second WM_SIZE goes out for it.
        if (width() == w->clientWidth && height() == w->clientHeight) return;
        // A size the desktop gave the window (the person dragged its frame).
        int l, t, r, b;
        NonClientSize(w->style, w->exStyle, w->menu != nullptr, l, t, r, b);
        int barRight, barBottom;
        ScrollBarInsets(w, barRight, barBottom);
        // The scroll bars lie outside the client area but inside the window, so they count as
        // border when the outer rectangle is rebuilt. With a client width of 400, borders of 4 and
        // a bar of 16, right becomes left + 400 + 4 + 20.
        r += barRight;
        b += barBottom;
        w->clientWidth = width();
        w->clientHeight = height();
        w->rect.right = w->rect.left + width() + l + r;
        w->rect.bottom = w->rect.top + height() + t + b;
        // The surface takes the new size before WM_SIZE, so that a handler drawing at once has the
        // whole area. That handler may also destroy the window, so `w` is not used after the call.
        ResizeSurface(w);
        SendFromQt(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(width()), WORD(height())));
        if (Live(window_)) InvalidateRect(window_, nullptr, TRUE);
    }

    void mousePressEvent(QMouseEvent* e) override { Mouse(e, false); }
    void mouseReleaseEvent(QMouseEvent* e) override { Mouse(e, false); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { Mouse(e, true); }
    void mouseMoveEvent(QMouseEvent* e) override { Mouse(e, false); }

    void wheelEvent(QWheelEvent* e) override
    {
        if (!TakesInput(window_)) return;
        MSG msg;
        msg.hwnd = window_;
        msg.message = WM_MOUSEWHEEL;
        // WM_MOUSEWHEEL carries screen coordinates, unlike the client coordinates of the messages
        // made in Mouse.
        const QPoint global = e->globalPosition().toPoint();
        // The high word is the signed wheel turn, 120 for a usual notch away from the person; -120
        // is stored as 0xFF88.
        msg.wParam = MAKEWPARAM(WORD(MouseKeysOfQt(e->buttons(), e->modifiers())), WORD(SHORT(e->angleDelta().y())));
        msg.lParam = MAKELPARAM(WORD(SHORT(global.x())), WORD(SHORT(global.y())));
        msg.pt = {global.x(), global.y()};
        // The modifiers are stored with the message because the keys may have changed by the time
        // it is served.
        msg.lPrivate = MakeInputBits(ModifierBitsOfQt(int(e->modifiers())), 0);
        PostInput(msg);
    }

    void focusInEvent(QFocusEvent* e) override
    {
        if (e->reason() == Qt::MenuBarFocusReason)
            NoteMenuBarFocusFromQt(window_);
        else
            NoteFocusFromQt(window_);
    }

private:
    // Turns one Qt mouse event into a WM_SETCURSOR sent at once and a mouse message queued behind
    // earlier input.
    void Mouse(QMouseEvent* e, bool doubleClick)
    {
        Window* w = Live(window_);
        if (!w || !TakesInput(window_)) return;
        const QPoint pos = e->position().toPoint();
        POINT origin = ClientOriginOnScreen(window_);
        const POINT screen{origin.x + pos.x(), origin.y + pos.y()};
        NoteCursorPosition(screen);
        UINT message = 0;
        switch (e->type()) {
            case QEvent::MouseMove: message = WM_MOUSEMOVE; break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                // Qt delivers a double click in place of the second press, so a class without
                // CS_DBLCLKS must get an ordinary button-down here or it would miss that press.
                const bool dbl = doubleClick && (w->cls->wc.style & CS_DBLCLKS);
                if (e->button() == Qt::LeftButton)
                    message = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
                else if (e->button() == Qt::RightButton)
                    message = dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
                else if (e->button() == Qt::MiddleButton)
                    message = dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
                break;
            }
            case QEvent::MouseButtonRelease:
                if (e->button() == Qt::LeftButton)
                    message = WM_LBUTTONUP;
                else if (e->button() == Qt::RightButton)
                    message = WM_RBUTTONUP;
                else if (e->button() == Qt::MiddleButton)
                    message = WM_MBUTTONUP;
                break;
            default: break;
        }
        // Other buttons have no message here and are dropped before WM_SETCURSOR.
        if (!message) return;
        SendFromQt(window_, WM_SETCURSOR, reinterpret_cast<WPARAM>(window_), MAKELPARAM(HTCLIENT, WORD(message)));
        if (!Live(window_)) return;
        MSG msg;
        msg.hwnd = window_;
        msg.message = message;
        // Qt's buttons() is the state after the event: a left press includes MK_LBUTTON, its
        // release does not.
        msg.wParam = MouseKeysOfQt(e->buttons(), e->modifiers());
        // The coordinates go negative when a drag leaves the widget to the left or above; x = -5
        // travels as 0xFFFB and is read back as a signed short.
        msg.lParam = MAKELPARAM(WORD(SHORT(pos.x())), WORD(SHORT(pos.y())));
        msg.pt = screen;
        msg.lPrivate = MakeInputBits(ModifierBitsOfQt(int(e->modifiers())), 0);
        PostInput(msg);
    }

    HWND window_;
};

class TopLevelFrame : public QWidget {
public:
    TopLevelFrame(HWND window, QWidget* owner, Qt::WindowFlags flags) : QWidget(owner, flags), window_(window) {}

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Qt must not close the widget itself: whether the window goes is for the program to
        // decide when it handles SC_CLOSE.
        e->ignore();
        if (!Live(window_) || !TakesInput(window_)) return;
        // Input that came before the close button is served first.
        if (InputWaitingInQueue())
            PostMessage(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            SendFromQt(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
    }

    // Stacks the menu bar over the client area and leaves room for the scroll bars. A 600 x 400
    // frame with a 20 pixel menu and 16 pixel bars gives a client area of 584 x 364 at (0, 20). A
    // resulting size change reaches ClientWidget::resizeEvent, which reports it to the program.
    void resizeEvent(QResizeEvent*) override
    {
        Window* w = Live(window_);
        if (!w) return;
        const int menuHeight = w->menu ? GetSystemMetrics(SM_CYMENU) : 0;
        if (w->menuBar) w->menuBar->setGeometry(0, 0, width(), menuHeight);
        int barRight, barBottom;
        ScrollBarInsets(w, barRight, barBottom);
        if (w->content)
            w->content->setGeometry(
                0, menuHeight, std::max(0, width() - barRight), std::max(0, height() - menuHeight - barBottom));
        PlaceScrollBars(w);
    }

    void moveEvent(QMoveEvent*) override
    {
        Window* w = Live(window_);
        if (!w || !isVisible()) return;
        const QPoint p = frameGeometry().topLeft();
        // Nothing is sent when the recorded rectangle already has this corner.
        if (p.x() == w->rect.left && p.y() == w->rect.top) return;
        // All four edges shift by the same amount, so the size is kept.
        const int dx = p.x() - w->rect.left, dy = p.y() - w->rect.top;
        w->rect.left += dx;
        w->rect.right += dx;
        w->rect.top += dy;
        w->rect.bottom += dy;
        // WM_MOVE reports the corner of the client area, not that of the frame compared above.
        POINT origin = ClientOriginOnScreen(window_);
        SendFromQt(window_, WM_MOVE, 0, MAKELPARAM(WORD(origin.x), WORD(origin.y)));
    }

private:
    HWND window_;
};

}  // namespace

QWidget* CreateClientWidget(HWND window, QWidget* parent)
{
    return new ClientWidget(window, parent);
}

// The handle must be live and its class set, since both are used unchecked. Styles are read once,
// here, to choose the Qt window flags.
QWidget* CreateTopLevelFrame(HWND window, QWidget* ownerWidget)
{
    Window* w = Live(window);
    Qt::WindowFlags flags = Qt::Window;
    if (w->cls->dialog || (w->style & WS_POPUP)) flags = ownerWidget ? Qt::Dialog : Qt::Window;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so a plain nonzero test would
    // give a title bar to a window that has only a border.
    if ((w->style & WS_CAPTION) != WS_CAPTION)
        flags |= Qt::FramelessWindowHint;
    else {
        // CustomizeWindowHint turns off Qt's default decorations, so that only the buttons the
        // style asks for are requested.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (w->style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (w->style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
        if (w->style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    }
    return new TopLevelFrame(window, ownerWidget, flags);
}

}  // namespace win

// The flags add up: the left button with Ctrl gives MK_LBUTTON | MK_CONTROL, 1 + 8 = 9. Alt has no
// MK_ flag and travels in the input bits instead.
WPARAM MouseKeysOfQt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}
