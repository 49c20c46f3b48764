#pragma once
// CBLabel: a text label that paints only its text, in its font and colour,
// centred on one line and not clipped, on whatever the window behind shows.
// Dialogs bind it to a static of their template and set `text`, `color` and
// `font` directly, then invalidate it.

#include "platform/mfc/Wnd.h"

class CFont;

class CBLabel : public CWnd {
public:
    CString text;
    COLORREF color = 0;
    CFont* font = nullptr;  // not owned; none: the context's current font

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc) { return CWnd::OnEraseBkgnd(dc); }
    int OnCreate(LPCREATESTRUCT cs) { return CWnd::OnCreate(cs); }
    DECLARE_MESSAGE_MAP()
};
