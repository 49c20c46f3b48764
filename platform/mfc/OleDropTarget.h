#pragma once
// COleDropTarget and COleDataObject: a window that takes drops from drags
// of other programs (the desktop's drag and drop, through Qt).
//
// Contract:
// - Register(wnd) makes the window a drop target; one target serves one
//   window, and a window has one target: Register answers FALSE for a target
//   already registered, a window that has one, or no window. The window's
//   destruction (WM_NCDESTROY) and Revoke end the registration.
// - While something is dragged over the window the target's OnDragEnter,
//   then OnDragOver at each move, then OnDragLeave or OnDrop are called, as
//   OLE calls them: the point in client coordinates, the key state in MK_
//   flags (buttons, MK_SHIFT, MK_CONTROL, MK_ALT). The effect they answer is
//   what the drag shows: DROPEFFECT_NONE the refusing cursor. OnDrop is
//   called only when the last answer was not DROPEFFECT_NONE; otherwise the
//   drag ends with OnDragLeave.
// - The defaults hand a view's events to the view's own virtuals
//   (CView::OnDragEnter ...), whose defaults refuse every drop.
// - COleDataObject stands for the dragged data while a handler runs.

#include "platform/mfc/Geometry.h"
#include "platform/win/Windows.h"

class CWnd;

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2, DROPEFFECT_LINK = 4;
constexpr DWORD MK_ALT = 0x20;  // the key state of a drag: Alt held
using CLIPFORMAT = WORD;

class COleDataObject {
public:
    // The clipboard's data from here on (what it holds when asked).
    BOOL AttachClipboard();
    // Whether the data is offered in the format: CF_TEXT (text), CF_DIB and
    // CF_BITMAP (an image), or a registered format under its desktop names
    // (ClipboardMimeTypes).
    BOOL IsDataAvailable(CLIPFORMAT format) const;
    // A new block of the format's bytes (CF_TEXT: UTF-8 and a zero) that the
    // caller frees; NULL when it is not offered or cannot be had. CF_DIB is
    // the dragged picture (PNG, BMP or any image the desktop offers) as a DIB.
    HGLOBAL GetGlobalData(CLIPFORMAT format) const;

    const void* m_pData = nullptr;  // the layer's own description of the data
    bool m_clipboard = false;
};

class COleDropTarget {
public:
    COleDropTarget() = default;
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    BOOL Register(CWnd* wnd);
    void Revoke();
    CWnd* GetWindow() const { return m_pWnd; }

    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave(CWnd* wnd);
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point);

private:
    CWnd* m_pWnd = nullptr;
    struct Listener;
    Listener* m_listener = nullptr;
};
