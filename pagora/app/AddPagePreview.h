#pragma once
// CBAddPagePreview: the page picture of the Add Page dialog (its static
// 1142). It keeps a schematic copy of the document's pages (rectangles,
// boxes and lines where the objects are) and shows the page the new pages
// copy, or the page with a single text box the switch asks for: the text box
// over the page's margins, shortened by the running header and footer with
// the gap the page takes (340 twips on A4, else 360).

#include "pagora/app/PageMiniature.h"
#include "platform/mfc/Wnd.h"

#include <memory>

class CBPubDoc;

class CBAddPagePreview : public CWnd, public CBPageMiniature {
public:
    CBAddPagePreview();
    ~CBAddPagePreview() override;

    // Copies the document's pages schematically into the own layout.
    void Init(CBPubDoc* document);
    // The page shown: the template page (mode 0) or the single text box (1).
    void Show(int pageNumber, int newMode);
    void Draw(int pageNumber, CBDrawDC* dc, int placement, UINT flags) override;
    // The page with one text box over the margins of page `number` of the
    // own layout, with the document's header and footer; built once.
    virtual CBPage* BuildSingleTextBoxPage(int number);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL needsMapping = TRUE;
    int mode = 0;
    int currentPage = 1;
    CBPubDoc* document = nullptr;
    std::unique_ptr<CBPage> singlePage;

private:
    LRESULT Paint();
};
