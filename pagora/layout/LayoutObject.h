#pragma once
// CBLayoutObject: everything that can be placed on a page; CBSlab: the base of
// the box-shaped objects (CBWrapOutline, the shape text wraps around, is in
// pagora/art/WrapOutline.h);
// CBLayoutRect: a page id with a rectangle, the hint object of the views.
// Coordinates are twips in page space, y downwards. Drawing, editing and
// regions are added by the classes that use a device context.

#include "pagora/art/WrapOutline.h"
#include "pagora/layout/BObject.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Geometry.h"

class CBActiveDocument;
class CBDrawDC;

#include <memory>
#include <vector>

// Capability bits of a layout object.
enum LayoutCapability : DWORD {
    capCut = 0x2,
    capCopy = 0x4,
    capFrameStyle = 0x10,
    capPositionDialog = 0x20,
    capQuarterTurn = 0x40,
    capFlip = 0x80,
    capObjectColor = 0x100,
    capFillColor = 0x200,
    capFrameColor = 0x400,
    capTint = 0x800,
    capAlign = 0x4000,
    capTextFrame = 0x8000,
    capEditableText = 0x20000,
    capWrapsText = 0x40000,
    capBaseWord = 0x1300f  // what every layout object starts with
};

constexpr COLORREF noColor = static_cast<COLORREF>(-1);

// Stored coordinates lie within this many twips of the page's corner (some
// 45 inches); a record beyond it is damaged (regions and wrap outlines are
// built row by row over an object's height, so a height of 2^31 twips would
// never finish). Loading raises the archive's generic error for it.
constexpr LONG kFarthestStoredCoordinate = 65534;
void CheckStoredPoint(CArchive& ar, POINT point);
void CheckStoredRect(CArchive& ar, const RECT& rect);

class CBLayoutObject : public CBObject {
public:
    CBLayoutObject();
    ~CBLayoutObject() override;

    // Slot order of the interface.
    virtual BOOL Draw(CBDrawDC*) { return FALSE; }
    virtual void DiscardRenderCache() {}
    // Opens the object's property editor.
    virtual BOOL Edit(CBActiveDocument*) { return FALSE; }
    virtual BOOL HitTest(const POINT* point);
    virtual CRect GetBoundsRect();
    virtual BOOL GetBounds(CRect& bounds);
    // A rectangular region of the bounds (in device units for the second,
    // through the context's mapping); FALSE without bounds.
    virtual BOOL CreateRegion(CRgn& region);
    virtual BOOL CreateDeviceRegion(CRgn& region, CDC* dc);
    virtual void SetTransparent(BOOL transparent) { m_transparent = transparent; }
    virtual CRect SetRect(const CRect&) { return CRect(); }
    virtual CRect GetRect() { return GetBoundsRect(); }
    virtual BOOL GetRect(CRect& rect) { return GetBounds(rect); }
    virtual CRect Scale(double) { return CRect(); }
    // Copies the stored settings of another object of the same kind (a message
    // and then the copy when the kinds differ).
    virtual void Clone(CBLayoutObject* source, BOOL copyContents);
    virtual BOOL Rotate(double) { return FALSE; }
    virtual BOOL RotateLeft() { return Rotate(270.0); }
    virtual BOOL RotateRight() { return Rotate(90.0); }
    virtual BOOL FlipHorizontal() { return FALSE; }
    virtual BOOL FlipVertical() { return FALSE; }
    virtual BOOL FlipBoth();
    virtual BOOL SetTint(int) { return FALSE; }
    virtual int GetTint() { return 100; }
    virtual void SetPlacementArea(DWORD value) { m_placementArea = value; }
    virtual DWORD GetPlacementArea() { return m_placementArea; }
    virtual void SetConfinement(DWORD value) { m_confinement = value; }
    virtual DWORD GetConfinement() { return m_confinement; }
    virtual void SetClassCode(DWORD value) { m_classCode = value; }
    virtual DWORD GetClassCode() { return m_classCode; }
    virtual CBWrapOutline* GetWrapOutline(BOOL) { return m_wrapOutline.get(); }
    virtual COLORREF SetFrameColor(COLORREF) { return noColor; }
    virtual COLORREF SetExtraColor(COLORREF) { return noColor; }
    virtual COLORREF SetFillColor(COLORREF) { return noColor; }
    virtual CRect MoveTopTo(LONG) = 0;
    virtual CRect MoveLeftTo(LONG) = 0;
    virtual CRect MoveRightTo(LONG) = 0;
    virtual CRect MoveBottomTo(LONG) = 0;
    virtual CRect MoveCenterXTo(LONG) = 0;
    virtual CRect MoveCenterYTo(LONG) = 0;
    virtual LONG GetTop() = 0;
    virtual LONG GetLeft() = 0;
    virtual LONG GetRight() = 0;
    virtual LONG GetBottom() = 0;

    // Header, page id, transparent flag. Archive errors travel to the caller.
    void Serialize(CArchive& ar) override;

    BOOL IsTransparent() const { return m_transparent; }
    DWORD GetCapabilities() const { return m_capabilities; }
    bool Can(DWORD capability) const { return (m_capabilities & capability) == capability; }
    DWORD GetPageId() const { return m_pageId; }
    DWORD GetPreviousPageId() const { return m_previousPageId; }
    // Putting the object on a page, and taking it off (the page id moves to the previous one).
    void SetPageId(DWORD pageId)
    {
        m_pageId = pageId;
        m_previousPageId = 0;
    }
    void ClearPageId()
    {
        m_previousPageId = m_pageId;
        m_pageId = 0;
    }

protected:
    BOOL m_transparent = TRUE;
    DWORD m_capabilities = capBaseWord;
    DWORD m_placementArea = 0;
    DWORD m_confinement = 0;
    DWORD m_classCode = 3;
    std::unique_ptr<CBWrapOutline> m_wrapOutline;
    DWORD m_pageId = 0;
    DWORD m_previousPageId = 0;
};

class CBSlab : public CBLayoutObject {
public:
    CBSlab();

    // The old fill colour when opaque, else -1; the slab turns transparent
    // exactly when the new colour is -1.
    COLORREF SetFillColor(COLORREF color) override;
    COLORREF GetFillColor() const { return m_fillColor; }
    void Clone(CBLayoutObject* source, BOOL copyContents) override;
    // The layout-object record and the fill colour; an archive error in the
    // fill colour is reported once and ends the load.
    void Serialize(CArchive& ar) override;

protected:
    COLORREF m_fillColor = 0;
};

// Never archived (not-stored schema).
class CBLayoutRect : public CObject {
    DECLARE_DYNAMIC(CBLayoutRect)
public:
    CBLayoutRect() = default;
    CBLayoutRect(DWORD pageId, const CRect& rect) : m_pageId(pageId), m_rect(rect) {}
    DWORD m_pageId = 0;
    CRect m_rect;
};

// The bounding rectangle of all (empty ones add nothing); empty for none.
CRect UnionOfRects(const std::vector<CRect>& rects);
