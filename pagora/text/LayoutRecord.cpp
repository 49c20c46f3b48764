// The layout record: the spec manager, the header and footer settings, the
// page size and margins, and the object list; on load the stories' chains
// are rebuilt from the stored ids and every page's text is wrapped again.

#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/mfc/MfcExceptions.h"

#include <set>

namespace {

bool StoredInFile(CObject* object)
{
    auto* story = dynamic_cast<CBStory*>(static_cast<CBObject*>(object));
    return !story || story->GetFirstFrame() != 0;
}

}  // namespace

void CBLayoutManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A story whose chain is empty is not stored, but it stays: an undo
        // step that still holds its box may bring it back.
        ar << static_cast<const CObject*>(m_specManager);
        ar << m_headerRect << m_footerRect << static_cast<DWORD>(m_headersOn) << static_cast<DWORD>(m_footersOn);
        ar << m_pageWidth << m_pageHeight << m_marginRect;
        {
            CBCurrentSpecManagerScope scope(m_specManager);
            DWORD count = 0;
            for (POSITION p = m_objects.GetHeadPosition(); p;) count += StoredInFile(m_objects.GetNext(p)) ? 1 : 0;
            ar << count;
            for (POSITION p = m_objects.GetHeadPosition(); p;)
                if (CObject* object = m_objects.GetNext(p); StoredInFile(object)) ar << object;
        }
        if (m_specManager) m_specManager->Engine().EndStream();
        return;
    }
    CObject* read = nullptr;
    ar >> read;
    auto* specs = dynamic_cast<CBSpecManager*>(read);
    if (!specs) {
        delete read;  // the first object of the layout, so nobody else's
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName.str());
    }
    m_specManager = specs;
    DWORD headersOn = 0, footersOn = 0;
    ar >> m_headerRect >> m_footerRect >> headersOn >> footersOn;
    ar >> m_pageWidth >> m_pageHeight >> m_marginRect;
    for (const RECT& r : {RECT(m_headerRect), RECT(m_footerRect), RECT(m_marginRect)}) CheckStoredRect(ar, r);
    CheckStoredPoint(ar, {m_pageWidth, m_pageHeight});
    m_headersOn = static_cast<BOOL>(headersOn);
    m_footersOn = static_cast<BOOL>(footersOn);
    {
        CBCurrentSpecManagerScope scope(m_specManager);
        try {
            m_objects.Serialize(ar);
        } catch (...) {
            // the read's hold on the specs ends; the stories' text, shown by
            // no box yet, goes with the stories
            m_specManager->Engine().EndStream();
            throw;
        }
    }
    m_specManager->Engine().EndStream();
    RebuildChains();
    for (CBPage* page : PagesInOrder()) {
        CRect margins;
        if (page->GetMargins(margins)) page->InvalidateTextInRect(margins);
    }
    if (m_headersOn || m_footersOn) {
        CBPage* first = FindPageByNumberPtr(1);
        m_headerFirstPage = first && first->HasHeader() ? 1 : 2;
        m_footerFirstPage = first && first->HasFooter() ? 1 : 2;
    }
}

void CBLayoutManager::RebuildChains()
{
    // A box shows one story's text: a damaged file naming a box in two
    // chains (or twice in one) would have one story's text deleted under it.
    std::set<const CBTextSlab*> claimed;
    for (CBStory* story : GetStories()) {
        auto* first = dynamic_cast<CBTextSlab*>(FindObjectById(story->GetFirstFrame()));
        if (!first || !IsTextSlab(first) || claimed.count(first)) {
            if (story->GetStream()) story->ClearStream(nullptr);
            DeleteStory(story);
            continue;
        }
        claimed.insert(first);
        CBTextSlab* previous = first;
        for (DWORD id : story->Frames()) {
            if (id == first->GetId()) continue;
            auto* next = dynamic_cast<CBTextSlab*>(FindObjectById(id));
            if (!next || claimed.count(next) || !next->LinkColumn(previous, TRUE, story->GetId())) break;
            claimed.insert(next);
            previous = next;
        }
        first->SetStory(story->GetId());
        if (first->AttachStoryStream(*story)) story->TextShown();
    }
}
