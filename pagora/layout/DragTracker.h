#pragma once
// CBDragTracker: the modal mouse loop in which a page guide is dragged across
// the layout view. A one-pixel line across the whole view (horizontal for
// mode 1, vertical for 2, both for 3, none otherwise) follows the mouse, the
// view scrolls while the cursor rests in an edge strip, and the release of
// the left button answers TRUE with the final point in y and x (client
// pixels). The right button, Escape or a lost capture answer FALSE; no track
// starts while any window holds the capture. Other keys are swallowed. It
// neither knows pages nor changes the document: the guide tool does.

#include "platform/mfc/Geometry.h"
#include "platform/win/Windows.h"

class CWnd;

class CBDragTracker {
public:
    CBDragTracker() = default;

    // Keeps the values for the next track (note y before x); answers 0.
    virtual int Arm(UINT mode, int y, int x, UINT flag, UINT extra1, UINT extra2, UINT extra3);
    virtual BOOL Track(CWnd* window, CPoint start, CWnd* clipTo);
    // One scroll step for the timer; the tick count starts again when nothing scrolled.
    virtual void AutoScroll();
    static void CALLBACK OnTrackTimer(HWND window, UINT message, UINT_PTR id, DWORD time);

    // The drag tracker of the track that runs now (none between tracks), and its ticks.
    static CBDragTracker* Active();
    static int Ticks();

    UINT armed = 0;
    CWnd* window = nullptr;
    CPoint cursor;
    UINT mode = 0;
    UINT flag = 0;
    int y = 0;
    int x = 0;
    UINT extra1 = 0, extra2 = 0, extra3 = 0;

private:
    CPoint ReadCursor();
};
