#pragma once
// Control bars: strips along the edges of a frame window (CFrameWnd), laid
// out by the frame around its view.
//
// Contract:
// - A bar is a child window of its frame. The frame lays out its visible
//   bars in the order they were created: bars docked at the top from the top
//   down, then at the bottom from the bottom up, then at the left from the
//   left edge inwards; the view takes what is left (RecalcLayout).
// - The side a bar docks at is the first of top, bottom, left in the sides
//   it allows (EnableDocking with CBRS_ALIGN_*), or the side its style names
//   (CBRS_TOP, CBRS_BOTTOM, CBRS_LEFT) when it allows none; a bar sized by
//   its template keeps its template's size across the edge.
// - CDialogBar is a bar made from a registered dialog template, whose
//   controls' notifications and commands go to the frame (their owner).
// - Showing or hiding a bar through the frame (ShowControlBar) lays the
//   frame out again.

#include "platform/mfc/Wnd.h"

class CFrameWnd;

// Bar styles (CBRS_*): the sides a bar names and allows, tool tips, fly-by texts.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000, CBRS_ALIGN_TOP = 0x2000, CBRS_ALIGN_RIGHT = 0x4000,
                CBRS_ALIGN_BOTTOM = 0x8000, CBRS_ALIGN_ANY = 0xF000, CBRS_LEFT = CBRS_ALIGN_LEFT,
                CBRS_TOP = CBRS_ALIGN_TOP, CBRS_RIGHT = CBRS_ALIGN_RIGHT, CBRS_BOTTOM = CBRS_ALIGN_BOTTOM,
                CBRS_TOOLTIPS = 0x0010, CBRS_FLYBY = 0x0020, CBRS_BORDER_ANY = 0x0F00;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    void EnableDocking(DWORD sides) { m_dwDockStyle = sides; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    // The side the frame puts it on: CBRS_ALIGN_TOP, _BOTTOM or _LEFT.
    DWORD DockSide() const;
    // The size it wants along the frame's edge (its window size by default).
    virtual CSize CalcFixedLayout();
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }

protected:
    friend class CFrameWnd;
    void AttachToFrame(CFrameWnd* frame);

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    DWORD m_dwDockSide = 0;
    CFrameWnd* m_pDockSite = nullptr;
    CSize m_sizeDefault;
};

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    // The bar on template `templateId` (its client size), id `barId`; the
    // style carries the side (CBRS_TOP, ...) and WS_VISIBLE when it shows at once.
    virtual BOOL Create(CFrameWnd* parent, UINT templateId, DWORD style, UINT barId);
    CSize CalcFixedLayout() override { return m_sizeDefault; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
