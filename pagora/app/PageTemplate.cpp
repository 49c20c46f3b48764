// The page the view's Add Page commands insert: a blank page with one text
// box in the margins (and the running headers and footers), or a copy of a
// page whose masthead becomes a plain text box.

#include "pagora/app/PubDoc.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"

namespace {

// The gap between a running header or footer and the body text box.
LONG RunningGap(const CBLayoutManager& layout)
{
    // Width and height are both tested, so a page gets the same gap whether it stands upright or
    // lies on its side.
    return layout.m_pageWidth == 16838 || layout.m_pageHeight == 16838 ? 340 : 360;
}

void RemoveAllChildren(CBPage& page)
{
    // The ids are copied first because the loop changes the child list. RemoveChild hands the
    // child back, and it is deleted here.
    CBIdArray ids;
    page.GetChildIds(ids);
    for (int i = 0; i < ids.GetSize(); ++i) delete page.RemoveChild(ids[i]);
}

CBTextSlab* NewTextSlab(DWORD kind, const CRect& rect)
{
    // Any kind other than header or footer gives a plain text slab. The caller receives a new
    // object and passes it to a page's AddChild.
    CBTextSlab* slab = kind == kindTextHeader   ? new CBTextHeaderSlab
                       : kind == kindTextFooter ? static_cast<CBTextSlab*>(new CBTextFooterSlab)
                                                : new CBTextSlab;
    slab->SetRect(rect);
    return slab;
}

}  // namespace

BOOL CBPubDoc::MakeBlankPageTemplate(int pageNumber)
{
    CBPage* source = m_layout.FindPageByNumberPtr(pageNumber);
    if (!source) return FALSE;
    // The template is built in a local page and stored at the end, so a missing source page leaves
    // the earlier template as it was.
    auto page = std::make_unique<CBPage>();
    page->CopyFrom(*source, TRUE);
    RemoveAllChildren(*page);
    CRect body;
    page->GetMargins(body);
    const LONG gap = RunningGap(m_layout);
    if (m_layout.m_headersOn) {
        page->AddChild(NewTextSlab(kindTextHeader, m_layout.m_headerRect));
        // The body starts below the header instead of at the margin: a header ending at 1000 with
        // a gap of 360 puts its top at 1360. The footer moves the bottom up in the same way.
        body.top = m_layout.m_headerRect.bottom + gap;
    }
    if (m_layout.m_footersOn) {
        page->AddChild(NewTextSlab(kindTextFooter, m_layout.m_footerRect));
        body.bottom = m_layout.m_footerRect.top - gap;
    }
    page->AddChild(NewTextSlab(kindText, body));
    m_pageTemplate = std::move(page);
    return TRUE;
}

BOOL CBPubDoc::CopyPageAsTemplate(int pageNumber)
{
    CBPage* source = m_layout.FindPageByNumberPtr(pageNumber);
    if (!source) return FALSE;
    auto page = std::make_unique<CBPage>();
    page->CopyFrom(*source, TRUE);
    // The masthead is replaced in the copy, so the source page keeps its own.
    ReplaceMastheadWithTextBox(page.get());
    m_pageTemplate = std::move(page);
    return TRUE;
}

BOOL CBPubDoc::ReplaceMastheadWithTextBox(CBPage* page)
{
    if (!page) return FALSE;
    CBIdArray ids;
    page->GetChildIds(ids);
    for (int i = 0; i < ids.GetSize(); ++i) {
        auto* object = dynamic_cast<CBLayoutObject*>(page->FindChild(ids[i]));
        if (!object || object->GetKind() != kindTextMasthead) continue;
        // The rectangle is copied out before the masthead is deleted, as the text box takes over
        // its place. The first masthead found ends the search; the result is FALSE when the page
        // has none.
        const CRect rect = object->GetRect();
        delete page->RemoveChild(ids[i]);
        page->AddChild(NewTextSlab(kindText, rect));
        return TRUE;
    }
    return FALSE;
}

BOOL CBPubDoc::InsertTemplatePage(int pageNumber)
{
    // The template is copied and not used up, so it can be inserted any number of times. Without
    // one the result is FALSE.
    return m_pageTemplate && InsertPageFrom(*m_pageTemplate, pageNumber);
}

BOOL CBPubDoc::InsertPageFrom(CBPage& pageTemplate, int pageNumber)
{
    CBPage* page = m_layout.FindPageById(m_layout.AddPage(pageNumber));
    if (!page) return FALSE;
    page->CopyFrom(pageTemplate, TRUE);
    struct Running {
        BOOL on;
        CBTextSlab* templateSlab;
        DWORD kind;
        CRect rect;
    };
    const Running running[] = {
        {m_layout.m_headersOn, m_layout.GetHeaderTemplateSlab(), DWORD(kindTextHeader), m_layout.m_headerRect},
        {m_layout.m_footersOn, m_layout.GetFooterTemplateSlab(), DWORD(kindTextFooter), m_layout.m_footerRect}};
    for (const Running& r : running) {
        if (!r.on) continue;
        const bool header = r.kind == kindTextHeader;
        // A template made by copying a page may already bring its header or footer along. Adding
        // one only when it is absent prevents a second on top of it.
        if (!(header ? page->HasHeader() : page->HasFooter())) page->AddChild(NewTextSlab(r.kind, r.rect));
        // The running text comes from the layout's header or footer template slab; without a slab
        // or its story the new page's header or footer gets no text here.
        CBStory* story = r.templateSlab ? m_layout.FindStory(r.templateSlab->GetStoryId()) : nullptr;
        if (story) header ? m_layout.CopyHeaderText(*story, *page) : m_layout.CopyFooterText(*story, *page);
    }
    // A null sender means that no view is left out of the update.
    UpdateAllViews(static_cast<CView*>(nullptr), hintRepaintAll, nullptr);
    return TRUE;
}
