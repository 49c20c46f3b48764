// The view's Import Image command: the picture the user chooses, placed at
// its natural size in the middle of the page the view shows.

#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/PictureEditor.h"

void CPubView::OnImportImage()
{
    CBPubDoc* document = GetDocument();
    if (!document) return;
    CBLayoutManager* layout = document->GetLayoutManager();
    const int page = GetLeftPageNumber() > 0 ? GetLeftPageNumber() : GetRightPageNumber();
    ImportPicture(document, page, layout->m_pageWidth / 2, layout->m_pageHeight / 2);
}
