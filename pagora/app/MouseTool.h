#pragma once
// CBMouseTool: the interface through which the layout view hands every
// mouse, key, focus, scroll and timer message to its current tool, asks it
// to draw its overlay on a page, routes the clipboard commands and asks what
// kind of tool it is. Every operation has a harmless default; a handler that
// answers 0 lets the view do the window's default processing.
//
// Kinds: 1 selection, 2 line, 3 box, 4 text, 5 guide, 6 connect text boxes,
// 7 disconnect text boxes (0 is the interface's own default).

#include "platform/mfc/Geometry.h"
#include "platform/win/Windows.h"

class CPubView;
class CWnd;
class CBDrawDC;

enum CBToolKind {
    toolNone = 0,
    toolSelection = 1,
    toolLine = 2,
    toolBox = 3,
    toolText = 4,
    toolGuide = 5,
    toolLink = 6,
    toolUnlink = 7
};

class CBMouseTool {
public:
    virtual ~CBMouseTool() = default;
    virtual int OnChar(UINT, UINT, UINT) { return 0; }
    virtual int OnSysChar(UINT, UINT, UINT) { return 0; }
    virtual int OnKeyDown(UINT, UINT, UINT) { return 0; }
    virtual int OnLButtonDblClk(UINT, int, int) { return 0; }
    virtual int OnLButtonDown(UINT, int, int) { return 0; }
    virtual int OnLButtonUp(UINT, int, int) { return 0; }
    virtual int OnMouseMove(UINT, int, int) { return 0; }
    virtual int OnRButtonDblClk(UINT, int, int) { return 0; }
    virtual int OnRButtonDown(UINT, int, int) { return 0; }
    virtual int OnRButtonUp(UINT, int, int) { return 0; }
    virtual int OnContextMenu(CWnd*, int, int) { return 0; }
    // TRUE: the tool set the cursor.
    virtual int OnSetCursor(CWnd*, UINT, UINT) { return 0; }
    virtual int OnTimer(UINT_PTR) { return 0; }
    virtual void OnKillFocus(CWnd*) {}
    virtual void OnSetFocus(CWnd*) {}
    virtual BOOL Activate(CPubView* v)
    {
        view = v;
        return TRUE;
    }
    virtual BOOL Deactivate()
    {
        view = nullptr;
        return TRUE;
    }
    virtual void OnHScroll(UINT, UINT) {}
    virtual void OnVScroll(UINT, UINT) {}
    // After each shown page was drawn, in the page's own coordinates.
    virtual void Draw(CBDrawDC*, DWORD) {}
    virtual void OnLayoutChanged() {}
    virtual int GetToolKind() { return toolNone; }
    virtual int Cut() { return 0; }
    virtual int Copy() { return 0; }
    virtual int Paste() { return 0; }
    virtual int Duplicate() { return 0; }
    virtual int CanCut() { return 0; }
    virtual int CanPaste() { return 0; }
    virtual CRect& GetBounds(CRect& out)
    {
        out = CRect();
        return out;
    }

    CPubView* GetView() const { return view; }

protected:
    CPubView* view = nullptr;
};

// Ctrl held now (the high bit of GetAsyncKeyState), as the tools read it
// when they are chosen.
bool ControlKeyDown();
