// The view's commands that put a new picture on the current page: Add
// Graphic through the Graphics Browser and Import Image through the picture
// dialog, each selected and recorded as the one undo step of the list.

#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/layout/PictureActions.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/PictureEditor.h"

DWORD CPubView::GraphicKindOfCommand(UINT id)
{
    switch (id) {
        case ID_ADD_SQUARE_GRAPHIC: return kindArtSquare;
        case ID_ADD_COLUMN_GRAPHIC: return kindArtTall;
        case ID_ADD_ROW_GRAPHIC: return kindArtWide;
        default: return kindArtBrowserSelection;
    }
}

void CPubView::OnAddGraphic(UINT id)
{
    CBPubDoc* document = GetDocument();
    CBLayoutManager* layout = GetLayout();
    if (!document || !layout) return;
    if (!SelectionToolCurrent()) ReturnToSelectionTool();
    CPoint at;
    GetViewCenterOnPage(at);
    CBVYMSlab* slab = layout->CreateVYMSlab(CurrentPageNumber(), at.x, at.y, GraphicKindOfCommand(id), nullptr);
    if (!slab) return;
    SelectObjectById(slab->GetId());
    document->ClearUndoList();
    document->AddUndoRecord(new CBAddGraphicAction(slab, slab->GetPageId()));
    document->UpdateAllViews(static_cast<CBPageView*>(nullptr), hintRedrawObject, slab);
}

void CPubView::OnImportImage()
{
    CBPubDoc* document = GetDocument();
    if (!document || !GetLayout()) return;
    if (!SelectionToolCurrent()) ReturnToSelectionTool();
    CPoint at;
    GetViewCenterOnPage(at);
    ImportPicture(document, CurrentPageNumber(), at.x, at.y);
}
