#pragma once
// CBPage (kind 1): one page of the document and the layout objects on it in
// drawing order (the head of the list at the bottom, the tail on top; header
// and footer slabs always at the head). It keeps its size, its margin
// rectangle (the live area), its background colour, two guides and the guide
// rectangle, the region of the live area no opaque object covers, and drives
// text wrap: whenever an object that affects text moves, comes or goes, the
// text boxes it meets flow around the outlines of the objects above them.
//
// Record after the object header: page number, background colour, margin
// rectangle, page rectangle, horizontal guide, vertical guide, guide
// rectangle, guide mode, then the children's list. An archive error after
// the header is reported once and ends the load: nothing after it is read
// misaligned, and nothing damaged is saved over the file.
//
// The page lives with the text code because it builds the wrap regions of
// the text boxes on it (pagora/text links the layout code, not the reverse).

#include <vector>

#include "pagora/layout/Container.h"
#include "platform/mfc/GdiObject.h"

class CBDrawDC;
class CBTextSlab;

enum CBPageDrawFlags : UINT {
    pageDrawMargins = 0x1,
    pageDrawGuides = 0x2,
    pageDrawGuidesToo = 0x4,
    pageDrawFrameGuides = 0x8
};

enum CBAlignChoice {
    alignTops,
    alignBottoms,
    alignLeftEdges,
    alignRightEdges,
    alignVerticalCenters,
    alignHorizontalCenters
};

// A new object of the source's class with the source's settings (Clone), or
// none for a kind without a class.
CBLayoutObject* CloneLayoutObject(CBLayoutObject* source, BOOL copyContents);

class CBPage : public CBContainer {
    DECLARE_SERIAL(CBPage)
public:
    CBPage();
    ~CBPage() override;
    CBPage(const CBPage&) = delete;
    CBPage& operator=(const CBPage&) = delete;

    void Serialize(CArchive& ar) override;

    // Children and drawing order.
    void AddChild(CBObject* object) override;
    CBObject* RemoveChild(DWORD id) override;
    BOOL GetChildIds(CBIdArray& ids) override;
    BOOL BringForward(DWORD id, BOOL rewrap);
    BOOL SendBack(DWORD id, BOOL rewrap);
    int BringToFront(DWORD id);
    int SendToBack(DWORD id);
    DWORD GetPrevObjectId(DWORD id);
    DWORD GetNextObjectId(DWORD id);
    DWORD GetTopObjectId();
    DWORD GetBottomObjectId();
    CBTextSlab* GetHeaderSlab();
    CBTextSlab* GetFooterSlab();
    BOOL HasHeader() { return GetHeaderSlab() != nullptr; }
    BOOL HasFooter() { return GetFooterSlab() != nullptr; }
    void RemoveHeaderSlab();
    void RemoveFooterSlab();
    DWORD GetFirstTextSlabId();
    BOOL GetOverflowTextSlabIds(CBIdArray& ids);
    // The text slabs, from the head.
    std::vector<CBTextSlab*> TextSlabs();

    // Geometry.
    BOOL SetPageSize(LONG width, LONG height);
    BOOL GetPageSize(LONG* width, LONG* height) const;
    BOOL GetMargins(CRect& margins) const;
    BOOL SetMargins(LONG left, LONG top, LONG right, LONG bottom);
    // which 1: the horizontal guide's band, 2: the vertical one's, one device pixel thick.
    BOOL GetGuideLineRect(int which, CRect& rect, CBDrawDC* dc) const;
    CRect SetObjectRect(DWORD id, const CRect& rect);
    CRect ScaleObject(DWORD id, double factor);
    BOOL ConstrainObject(CBLayoutObject* object);

    // Text flow.
    void ResetRendering();
    void CollectWrapOutlines(CBTextSlab* slab, std::vector<const CBWrapOutline*>& outlines, DWORD mode);
    void SetTextWrap(DWORD slabId, DWORD mode, DWORD distance);
    void InvalidateTextInRect(const CRect& rect, const CRect* second = nullptr) override;
    void BuildRegion();

    // The Align command: the rectangles before and after, at each object's index.
    BOOL Align(CBAlignChoice choice, const CBIdArray& ids, std::vector<CRect>& before, std::vector<CRect>& after);
    BOOL AlignTops(const CBIdArray& i, std::vector<CRect>& b, std::vector<CRect>& a)
    {
        return Align(alignTops, i, b, a);
    }
    BOOL AlignBottoms(const CBIdArray& i, std::vector<CRect>& b, std::vector<CRect>& a)
    {
        return Align(alignBottoms, i, b, a);
    }
    BOOL AlignLeftEdges(const CBIdArray& i, std::vector<CRect>& b, std::vector<CRect>& a)
    {
        return Align(alignLeftEdges, i, b, a);
    }
    BOOL AlignRightEdges(const CBIdArray& i, std::vector<CRect>& b, std::vector<CRect>& a)
    {
        return Align(alignRightEdges, i, b, a);
    }
    BOOL AlignVerticalCenters(const CBIdArray& i, std::vector<CRect>& b, std::vector<CRect>& a)
    {
        return Align(alignVerticalCenters, i, b, a);
    }
    BOOL AlignHorizontalCenters(const CBIdArray& i, std::vector<CRect>& b, std::vector<CRect>& a)
    {
        return Align(alignHorizontalCenters, i, b, a);
    }

    // The source's rectangles and a copy of each of its objects, with new ids.
    void CopyFrom(CBPage& source, BOOL cloneArgument);

    void Draw(CBDrawDC* dc, UINT flags);
    void DrawBackground(CBDrawDC* dc, const CRect& area, UINT flags);

    int m_pageNumber = 0;
    COLORREF m_background = 0xFFFFFF;
    LONG m_hGuide = 0;
    LONG m_vGuide = 0;
    DWORD m_guideMode = 0;
    CRect m_guideRect;

    const CRect& GetPageRect() const { return m_pageRect; }
    const CRect& GetMarginRect() const { return m_marginRect; }
    HRGN GetRegion() const { return static_cast<HRGN>(m_region.m_hObject); }

private:
    CBLayoutObject* Child(DWORD id);
    // Moves the child one place up (it changes places with the one above).
    BOOL StepForward(DWORD id);
    CBTextSlab* FirstOfKind(DWORD kind);
    void RemoveFirstOfKind(DWORD kind);
    void RewrapAround(CBLayoutObject* object);

    CRect m_pageRect;
    CRect m_marginRect;
    CRgn m_region;
};

// Whether a layout object changes the text of the boxes it meets (text boxes and graphics).
bool AffectsText(const CBObject* object);
