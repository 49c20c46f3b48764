#pragma once
// Page miniatures for dialogs. CBPageMiniature maps a page (twips) into a
// small device area and draws a page there as the view does: drop shadow,
// content, outline. CBPagePreview is the ready static control that shows
// page 1, or pages 1 and 2, of a layout it is given, optionally with
// "Page %d" captions.
//
// Mapping: scale = min(W / (w + 1440), H / (h + 1440)) pixels per twip; the
// area in twips is (trunc(W / scale), trunc(H / scale)); the page is centred
// in it; the drawing zoom is scale / ppi x 1440. Page format bits: 1 two
// pages, 2 the second below the first (else beside it), 4 captions, 8 draw
// with page flags 8 (else 14). A preview's mapping is computed at the first
// paint after SetPageFormat and kept until the next.

#include "pagora/app/PageFrame.h"
#include "pagora/text/LayoutManager.h"
#include "platform/mfc/Controls.h"

class CBDrawDC;
class CBPage;

constexpr UINT IDS_PAGE_CAPTION = 3006;  // "Page %d"

void RegisterPageMiniatureStrings();

class CBPageMiniature {
public:
    virtual ~CBPageMiniature() = default;
    virtual void Draw(int pageNumber, CBDrawDC* dc, int placement, UINT flags);
    virtual BOOL GetPage(int pageNumber, CBPage*& page);

    // Where a page of w x h twips lies in the area a W x H device maps to
    // (twips), and the scale in pixels per twip.
    static CRect PlacementIn(LONG pageWidth, LONG pageHeight, int deviceWidth, int deviceHeight,
                             double* scale = nullptr);
    // placement 2 sets the second placement, any other value the first.
    void SetMapping(LONG pageWidth, LONG pageHeight, int deviceWidth, int deviceHeight, CBDrawDC* dc, int placement);
    // placement 0 draws into the first placement, any other value the second.
    void DrawPage(int pageNumber, CBDrawDC* dc, int placement, UINT flags);
    // The same for a page at hand (one no layout holds).
    void DrawPageObject(CBPage* page, CBDrawDC* dc, int placement, UINT flags);
    // The pixels an object of the page covers, 3 larger on each side, within the device area.
    void LayoutToDeviceRect(CRect& out, const CRect& objectRect, int placement) const;

    CBLayoutManager ownLayout;
    CRect firstPlacement;
    CRect secondPlacement;
    double scale = 0;
    double zoom = 0;
    CRect deviceRect;
};

class CBPagePreview : public CStatic, public CBPageMiniature {
public:
    CBPagePreview() = default;
    ~CBPagePreview() override = default;

    BOOL GetPage(int pageNumber, CBPage*& page) override;
    BOOL SetPageFormat(CBLayoutManager* layout, WORD format);
    void ClearLayout();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL needsMapping = FALSE;
    WORD pageFormat = 0;
    CBLayoutManager* layout = nullptr;

private:
    void UpdateMapping(CBDrawDC* dc);
    void DrawPageCaption(CBDrawDC* dc, const CRect& placement, int number);
    LRESULT Paint();
    LONG captionHeight = 0;
};
