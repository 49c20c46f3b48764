#pragma once
// CBPositionPreview: the Object Position dialog's miniature of the page (its
// control 1022). A private layout holds one page with the real page's size
// and margins, its slabs as plain boxes and its lines as lines; the edited
// object's copy is drawn in cyan and follows the dialog's rectangle.

#include "pagora/app/PageMiniature.h"
#include "pagora/dialogs/ObjectPositionDlg.h"

class CBLayoutObject;

constexpr COLORREF kPositionPreviewColor = RGB(0, 255, 255);

class CBPositionPreview : public CBPositionPreviewControl, public CBPageMiniature {
public:
    // Copies the object's page schematically; the copy of `objectId` is cyan.
    void Init(CBLayoutManager& layout, CBPage& page, DWORD objectId);
    CPoint PageOffset() const override;
    void ShowRect(const CRect& rect) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CBLayoutObject* copy = nullptr;  // the edited object's copy, in ownLayout
    DWORD pageId = 0;

private:
    LRESULT Paint();
    bool mapped = false;  // the mapping is made at the first paint
    bool shown = false;
};
