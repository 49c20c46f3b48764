// The text clipboard's private data, and the data source that renders RTF
// and plain text from it.

#include "pagora/app/TextDataSource.h"

#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextInterchange.h"
#include "platform/mfc/Archive.h"

#include <cstring>

HGLOBAL WritePrivateText(CBSpecManager& specs, scContUnit* stream)
{
    CBStory story;
    story.HoldStream(stream);
    CMemFile file(4096);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        CBCurrentSpecManagerScope current(&specs);
        specs.Serialize(ar);
        story.Serialize(ar);
        ar.Close();
    } catch (...) {  // a story that cannot be stored is not offered
        return nullptr;
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, file.GetLength());
    if (block) std::memcpy(GlobalLock(block), file.GetData(), file.GetLength());
    return block;
}

BOOL ReadPrivateText(const void* bytes, std::size_t size, CBSpecManager& specs, CBStory& story)
{
    if (!bytes || !size) return FALSE;
    // The load names our manager the loading one; the document's stays so.
    struct KeepLoading {
        CBSpecManager* kept = s_loadingSpecManager;
        ~KeepLoading() { s_loadingSpecManager = kept; }
    } keep;
    try {
        CMemFile file(bytes, UINT(size));
        CArchive ar(&file, CArchive::load, 4096);
        CBCurrentSpecManagerScope current(&specs);
        specs.Serialize(ar);
        story.Serialize(ar);
    } catch (...) {  // another program's bytes under our name, or a cut-off block
        specs.Engine().EndStream();
        return FALSE;
    }
    specs.Engine().EndStream();
    return story.GetStream() != nullptr;
}

CBDataSource::CBDataSource(UINT privateFormat, UINT rtfFormat, HGLOBAL privateData)
    : m_privateFormat(privateFormat),
      m_rtfFormat(rtfFormat),
      m_private(privateData)
{}

CBDataSource::~CBDataSource()
{
    if (m_private) GlobalFree(m_private);
}

BOOL CBDataSource::OnRenderGlobalData(LPFORMATETC formatEtc, HGLOBAL* block)
{
    if (!m_private) return FALSE;
    if (formatEtc->cfFormat == m_privateFormat) {
        const std::size_t size = GlobalSize(m_private);
        *block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, size);
        if (*block) std::memcpy(GlobalLock(*block), GlobalLock(m_private), size);
        return *block != nullptr;
    }
    if (formatEtc->cfFormat != CF_TEXT) return FALSE;
    CBSpecManager specs;
    CBStory story;
    if (!ReadPrivateText(GlobalLock(m_private), GlobalSize(m_private), specs, story)) return FALSE;
    *block = story.CopyTextToGlobal();
    return *block != nullptr;
}

BOOL CBDataSource::OnRenderFileData(LPFORMATETC formatEtc, CFile* file)
{
    if (!m_private || formatEtc->cfFormat != m_rtfFormat) return FALSE;
    CBSpecManager specs;
    CBStory story;
    if (!ReadPrivateText(GlobalLock(m_private), GlobalSize(m_private), specs, story)) return FALSE;
    CBTextInterchange out(&specs.Engine());
    return story.CopyToScrap(*out.GetText()) && out.ExportRTF(*file);
}
