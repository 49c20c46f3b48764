#pragma once
// CBTextSlab (kind 0x390): a text box, a box whose inner area holds one
// engine column through which the text of one story flows. The slab and its
// story know each other by id; the column's application object is the slab
// (as its CBTextFrame). CBTextHeaderSlab (0x391), CBTextFooterSlab (0x392) and
// CBTextMastheadSlab (0x393) differ only in their capabilities and handles.
//
// The text rectangle is the box's inner rectangle less 90 twips (frame on)
// or 22 (frame off), never below 1 x 1; the column takes its size, turned for
// 900 and 2700, and deepened by the edit extension while edited. Objects above
// cut into the column through a wrap region built from their outlines grown
// by the stand-off (90, 180 or 270 twips).
//
// Record after the box's: story id, reserved, wrap mode, wrap distance,
// linked, rotation (the real one while edited), the text rectangle; all
// little-endian 32-bit. A slab edited while stored is stored in its form
// outside editing. An archive error inside its own fields is reported once
// and ends the load.
//
// Text slabs live with the text code: they hold stories' columns, draw with
// the text callbacks and answer the highlight (pagora/text links the layout).

#include "pagora/CT/SCREGION.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/text/RenderBitmap.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextDrawing.h"

class CBActiveDocument;

class CBTextSlab : public CBBoxSlab, public CBTextFrame, public CBHiliteTarget {
    DECLARE_SERIAL(CBTextSlab)
public:
    CBTextSlab();
    ~CBTextSlab() override;
    CBTextSlab(const CBTextSlab&) = delete;
    CBTextSlab& operator=(const CBTextSlab&) = delete;

    // CBTextFrame
    DWORD GetFrameId() const override { return m_id; }
    scColumn* GetFrameColumn() const override { return m_column; }
    // CBHiliteTarget
    DWORD GetHilitePageId() const override { return m_pageId; }
    int32_t GetHiliteRotation() const override { return m_rotation; }
    CRect GetHiliteTextRect() const override { return m_textRect; }
    LONG GetHiliteEditScroll() const override { return m_editScroll; }

    BOOL Draw(CBDrawDC* dc) override;
    void DiscardRenderCache() override {}
    BOOL Edit(CBActiveDocument*) override { return FALSE; }
    BOOL HitTest(const POINT* point) override;
    BOOL GetBounds(CRect& bounds) override;
    BOOL CreateRegion(CRgn& region) override;
    void Clone(CBLayoutObject* source, BOOL keepSettings) override;
    BOOL RotateLeft() override;
    BOOL RotateRight() override;
    // The column fitted to the box again.
    void RectChanged() override { FitColumnToBox(); }
    virtual BOOL SetStory(DWORD storyId);

    void Serialize(CArchive& ar) override;

    void FitColumnToBox();
    BOOL AttachStoryStream(const CBStory& story);
    BOOL LinkColumn(CBTextSlab* other, BOOL afterOther, DWORD storyId);
    BOOL UnlinkColumn();
    BOOL Reformat(scColumnInfoList* redisplay);
    BOOL HasStory() const { return m_storyId != 0; }
    BOOL HasText() const;
    BOOL HasOverflow() const;
    int32_t GetTextDepth() const;
    // A point relative to the text rectangle's top left, in column coordinates.
    POINT RotatePoint(int32_t x, int32_t y) const;
    // Wrap mode 0 around borders, 1 outlines, 2 none; distance 0 to 2.
    void SetTextWrap(DWORD mode, DWORD distance, const std::vector<const CBWrapOutline*>& outlines);
    void BuildWrapRegion(const std::vector<const CBWrapOutline*>& outlines);
    void SetEditMode(BOOL on);
    void SetEditScroll(LONG offset);
    void ExtendEditDepth(LONG extra);
    BOOL DrawText(CBDrawDC* dc);
    // While edited on the screen: the parts of the text that objects above
    // block (pattern 558), and the turned box's footprint beyond the
    // unturned one (pattern 557).
    void ShadeWrapArea(CBDrawDC* dc);
    // The box's non-printing guide: its edges, one device pixel wide, in light grey.
    void DrawFrameGuide(CBDrawDC* dc);
    void ShadeRotatedFootprint(CBDrawDC* dc);
    // The render bitmap made ready for a rectangle (logical units of dc).
    BOOL EnsureOffscreenBitmap(CDC* dc, const CRect& rect) { return m_render.Ensure(dc, rect); }
    const CBRenderBitmap& GetRenderBitmap() const { return m_render; }
    // The blocked parts of the text area (page twips, without stand-off), or none.
    HRGN GetWrapArea() const { return m_wrapArea; }

    DWORD GetStoryId() const { return m_storyId; }
    const CRect& GetTextRect() const { return m_textRect; }
    int32_t GetRotation() const { return m_rotation; }
    BOOL IsEditing() const { return m_editing; }
    BOOL IsLinked() const { return m_linked; }
    LONG GetEditExtension() const { return m_editExtension; }
    const scRegion* GetWrapRegion() const { return m_wrapRegion; }

    // Set while the box is off its page in an undo step (DetachObject).
    DWORD m_detached = 0;
    // The neighbours in its story while the box is out of its chain.
    DWORD m_prevFrameId = 0;
    DWORD m_nextFrameId = 0;
    void SetLinked(BOOL linked) { m_linked = linked; }
    DWORD m_wrapMode = 1;
    DWORD m_wrapDistance = 1;

private:
    CRect FittedTextRect() const;
    void MapOutlineToText(const CBWrapOutline& outline, CBWrapOutline& mapped) const;
    void DisposeWrapRegion();
    void TurnRect(int times, bool left);

    scColumn* m_column = nullptr;
    DWORD m_storyId = 0;
    DWORD m_reserved = 0;
    BOOL m_editing = FALSE;
    LONG m_editScroll = 0;
    LONG m_editExtension = 0;
    scRegion* m_wrapRegion = nullptr;
    HRGN m_wrapArea = nullptr;
    CBRenderBitmap m_render;
    BOOL m_linked = FALSE;
    int32_t m_rotation = 0;
    int32_t m_stashedRotation = 0;
    BOOL m_stashedTransparency = TRUE;
    CRect m_textRect;
};

class CBTextHeaderSlab : public CBTextSlab {
    DECLARE_SERIAL(CBTextHeaderSlab)
public:
    CBTextHeaderSlab();
};

class CBTextFooterSlab : public CBTextSlab {
    DECLARE_SERIAL(CBTextFooterSlab)
public:
    CBTextFooterSlab();
};

class CBTextMastheadSlab : public CBTextSlab {
    DECLARE_SERIAL(CBTextMastheadSlab)
public:
    CBTextMastheadSlab();
};

// The rectangle turned a quarter about its centre.
CRect QuarterTurnRect(const CRect& rect);
// Hint 5 for the text slab of every damaged column of the list.
void PostRedisplay(scColumnInfoList& redisplay);
// Hint 5 for each changed part of every damaged column of the list.
void UpdateViewsForRedisplay(CBActiveDocument* document, const scColumnInfoList& redisplay);
