// The undo steps of Add Page and Delete Page.

#include "pagora/app/PageActions.h"

#include "pagora/app/PubDoc.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "platform/win/Resources.h"

#include <cstdint>

namespace {

// Takes added or deleted pages out of the document and puts them back as undo steps. Removing a
// page renumbers those behind it, so the removal loops keep asking for the first number, while the
// insertion loops count upwards. A deleted page is owned by the action while it is out and by the
// layout while it is in; an added page is deleted on Undo and made anew from the action's template
// on Redo.
void TurnTo(CBActiveDocument* document, int number)
{
    // The number travels in the hint's pointer argument, so a receiver has to cast it back and not
    // follow it.
    document->UpdateAllViews(nullptr, hintGoToPage, reinterpret_cast<CObject*>(std::uintptr_t(number)));
}

}  // namespace

void RegisterPageActionStrings()
{
    RegisterStrings({{IDS_UNDO_ADD_PAGE, "&Undo Add Page"},
                     {IDS_REDO_ADD_PAGE, "&Redo Add Page"},
                     {IDS_UNDO_DELETE_PAGE, "&Undo Delete Page"},
                     {IDS_REDO_DELETE_PAGE, "&Redo Delete Page"}});
}

CBAddPageAction::CBAddPageAction(int templatePage, int firstPage, int lastPage, CBPage& pageTemplate)
    : CBUndoAction(IDS_UNDO_ADD_PAGE, IDS_REDO_ADD_PAGE),
      m_templatePage(templatePage),
      m_firstPage(firstPage),
      m_lastPage(lastPage),
      m_template(std::make_unique<CBPage>())
{
    m_template->CopyFrom(pageTemplate, TRUE);
}

// Defined here, where CBPage is a complete type, as destroying the unique_ptr needs it; the header
// just declares the class.
CBAddPageAction::~CBAddPageAction() = default;

BOOL CBAddPageAction::Undo(CBActiveDocument* document)
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    if (!layout) return FALSE;
    for (int n = m_firstPage; n <= m_lastPage; ++n) {
        // With pages 3 to 4 added, taking out 3 makes the old 4 the new 3, so the same number is
        // asked for twice.
        const DWORD id = layout->GetPageIdByNumber(m_firstPage);
        if (!id) break;
        delete layout->RemovePage(id);
    }
    document->UpdateAllViews(nullptr, hintRepaintAll, nullptr);
    TurnTo(document, m_templatePage);
    return TRUE;
}

BOOL CBAddPageAction::Redo(CBActiveDocument* document)
{
    auto* doc = dynamic_cast<CBPubDoc*>(document);
    if (!doc) return FALSE;
    for (int n = m_firstPage; n <= m_lastPage; ++n)
        if (!doc->InsertPageFrom(*m_template, n)) return FALSE;
    document->UpdateAllViews(nullptr, hintRepaintAll, nullptr);
    TurnTo(document, m_firstPage);
    return TRUE;
}

CBDeletePageAction::CBDeletePageAction() : CBUndoAction(IDS_UNDO_DELETE_PAGE, IDS_REDO_DELETE_PAGE) {}

CBDeletePageAction::~CBDeletePageAction() = default;

void CBDeletePageAction::AddPage(CBPage* page)
{
    // Takes ownership of the page; null is ignored.
    if (page) m_pages.emplace_back(page);
}

BOOL CBDeletePageAction::Undo(CBActiveDocument* document)
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    if (!layout) return FALSE;
    int number = m_firstPage;
    for (std::unique_ptr<CBPage>& page : m_pages) {
        page->m_pageNumber = number;
        // The release hands the page to the layout. Going upwards puts a page behind those already
        // back: two pages from number 3 become 3 and 4.
        layout->InsertPage(page.release(), number);
        ++number;
    }
    // Drops the emptied pointers, so that a following Redo fills the list from the start.
    m_pages.clear();
    document->UpdateAllViews(nullptr, hintRepaintAll, nullptr);
    return TRUE;
}

BOOL CBDeletePageAction::Redo(CBActiveDocument* document)
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    if (!layout) return FALSE;
    for (int n = m_firstPage; n <= m_lastPage; ++n)
        if (CBPage* page = layout->RemovePage(layout->GetPageIdByNumber(m_firstPage))) m_pages.emplace_back(page);
    document->UpdateAllViews(nullptr, hintRepaintAll, nullptr);
    return TRUE;
}
