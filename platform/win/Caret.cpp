// The system caret as a black child widget over its window's client area,
// hidden until shown as many times as it was hidden.

#include "platform/win/WinCaret.h"

#include "platform/win/WinQt.h"

#include <QPointer>
#include <algorithm>
#include <QWidget>

namespace {

// Keeps a single caret for the whole program in one static record and draws it as a plain black
// widget. CreateCaret has to come first: until it has succeeded the other calls return FALSE, and
// a second creation replaces the first caret. The calls that move, show or hide it change the
// record and then let Refresh bring the widget into line.
struct Caret {
    HWND window = nullptr;
    // Turns null by itself when the client widget is destroyed and takes its child along, so it is
    // checked before use.
    QPointer<QWidget> band;
    int width = 0, height = 0;
    POINT pos{0, 0};
    int hidden = 1;  // a new caret is hidden once
};

Caret& TheCaret()
{
    static Caret caret;
    return caret;
}

void Refresh()
{
    Caret& c = TheCaret();
    if (!c.band) return;
    c.band->setGeometry(c.pos.x, c.pos.y, std::max(c.width, 1), std::max(c.height, 1));
    const bool show = c.hidden <= 0;
    if (show) c.band->raise();
    c.band->setVisible(show);
}

}  // namespace

BOOL CreateCaret(HWND window, HBITMAP, int width, int height)
{
    QWidget* client = QtClientOf(window);
    if (!client) return FALSE;
    // Done only after the client widget was found, so a failed call leaves the earlier caret as it
    // was.
    DestroyCaret();
    Caret& c = TheCaret();
    c.window = window;
    c.band = new QWidget(client);
    c.band->setObjectName("caret");
    c.band->setAttribute(Qt::WA_TransparentForMouseEvents);
    c.band->setAutoFillBackground(true);
    QPalette palette = c.band->palette();
    palette.setColor(QPalette::Window, Qt::black);
    c.band->setPalette(palette);
    c.width = width > 0 ? width : 1;
    c.height = height;
    c.hidden = 1;
    Refresh();
    return TRUE;
}

BOOL DestroyCaret()
{
    Caret& c = TheCaret();
    if (!c.window) return FALSE;
    delete c.band.data();
    c = Caret();
    return TRUE;
}

BOOL ShowCaret(HWND window)
{
    Caret& c = TheCaret();
    // A null window means whichever window has the caret. Refusing at zero keeps the count from
    // going negative, so one HideCaret is enough to hide a shown caret.
    if (!c.window || (window && window != c.window) || c.hidden <= 0) return FALSE;
    --c.hidden;
    Refresh();
    return TRUE;
}

BOOL HideCaret(HWND window)
{
    Caret& c = TheCaret();
    if (!c.window || (window && window != c.window)) return FALSE;
    ++c.hidden;
    Refresh();
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    Caret& c = TheCaret();
    if (!c.window) return FALSE;
    c.pos = {x, y};
    Refresh();
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point)
{
    Caret& c = TheCaret();
    if (!c.window || !point) return FALSE;
    *point = c.pos;
    return TRUE;
}

HWND CaretOwner()
{
    return TheCaret().window;
}

namespace wintest {

bool CaretShown()
{
    const Caret& c = TheCaret();
    return c.window && c.band && c.hidden <= 0;
}

SIZE CaretSize()
{
    const Caret& c = TheCaret();
    return SIZE{c.width, c.height};
}

}  // namespace wintest
