#pragma once
// CView, the window that shows a document. So far only what drawing contexts
// ask of it: OnPrepareDC sets the mapping (and, when printing, the page) of a
// context before the view draws into it. Document/view comes with the frame.

#include "platform/mfc/DC.h"
#include "platform/mfc/Wnd.h"

struct CPrintInfo;

class CView : public CWnd {
public:
    // The class library's default: nothing to prepare for the screen.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
};
