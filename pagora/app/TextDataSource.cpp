// The text clipboard's private data, and the data source that keeps the
// copied stream and renders the private data, RTF and plain text from it.

#include "pagora/app/TextDataSource.h"

#include "pagora/CT/SCSTREAM.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextInterchange.h"
#include "platform/mfc/Archive.h"

#include <cstring>

namespace {

// The newest source made; cleared when it goes.
CBDataSource* gNewestSource = nullptr;

}  // namespace

HGLOBAL WritePrivateText(CBSpecManager& specs, scContUnit* stream)
{
    CBStory story;
    story.HoldStream(stream);
    // Declared after the story, this is destroyed before it on every way out, a throw included, so
    // the stream returns to the caller instead of staying with the story.
    struct GiveBack {
        CBStory& story;
        ~GiveBack() { story.TakeStream(); }
    } giveBack{story};
    CMemFile file(4096);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        CBCurrentSpecManagerScope current(&specs);
        // The specs go first and the story second, with this manager current, because
        // ReadPrivateText loads them in that order.
        specs.Serialize(ar);
        story.Serialize(ar);
        // Closing flushes the archive's buffer into the memory file, whose length and bytes are
        // used next.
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

CBDataSource::CBDataSource(UINT privateFormat, UINT rtfFormat, CBSpecManager& specs, scContUnit* copied)
    : m_privateFormat(privateFormat),
      m_rtfFormat(rtfFormat),
      m_specs(&specs),
      m_stream(copied)
{
    // The static initializer runs when the first source is made, so the hook is set once however
    // many sources follow.
    static const bool hooked = [] {
        SetSpecsChangingHook(&CBDataSource::SpecsChanging);
        return true;
    }();
    (void)hooked;
    gNewestSource = this;
}

CBDataSource::~CBDataSource()
{
    // A newer source may have taken this place before the older one goes, and its entry must stay.
    if (gNewestSource == this) gNewestSource = nullptr;
    if (m_stream) SCStreamDelete(m_stream, nullptr);
    if (m_private) GlobalFree(m_private);
}

CBDataSource* CBDataSource::OnClipboard()
{
    return gNewestSource && gNewestSource->IsOnClipboard() ? gNewestSource : nullptr;
}

scContUnit* CBDataSource::CopyOfStreamFor(const CBSpecManager& specs) const
{
    // The stream points at the specs of one particular manager, so the manager's address decides,
    // not whether its contents are equal.
    if (!m_stream || m_specs != &specs) return nullptr;
    scContUnit* copy = nullptr;
    if (SCStreamCopy(m_stream, copy) != 0) return nullptr;
    return copy;
}

HGLOBAL CBDataSource::PrivateData()
{
    // One write serves later requests as well. m_unstorable remembers a failed write, so that it
    // is not tried again at each request.
    if (!m_private && !m_unstorable && m_stream && m_specs) {
        m_private = WritePrivateText(*m_specs, m_stream);
        m_unstorable = m_private == nullptr;
    }
    return m_private;
}

void CBDataSource::SpecsChanging(CBSpecManager& manager)
{
    CBDataSource* source = gNewestSource;
    if (!source || source->m_specs != &manager) return;
    // The private data must be written while the stream and its specs still exist. After that both
    // pointers are dropped, and CopyOfStreamFor gives null.
    source->PrivateData();
    if (source->m_stream) SCStreamDelete(source->m_stream, nullptr);
    source->m_stream = nullptr;
    source->m_specs = nullptr;
}

BOOL CBDataSource::OnRenderGlobalData(LPFORMATETC formatEtc, HGLOBAL* block)
{
    HGLOBAL data = PrivateData();
    if (!data) return FALSE;
    if (formatEtc->cfFormat == m_privateFormat) {
        // The reader gets a block of its own, so m_private stays here for further requests.
        const std::size_t size = GlobalSize(data);
        *block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, size);
        if (*block) std::memcpy(GlobalLock(*block), GlobalLock(data), size);
        return *block != nullptr;
    }
    if (formatEtc->cfFormat != CF_TEXT) return FALSE;
    // The text is loaded into a separate manager, leaving the document's alone. Declared before
    // the story, the manager outlives the text that uses its specs.
    CBSpecManager specs;
    CBStory story;
    if (!ReadPrivateText(GlobalLock(data), GlobalSize(data), specs, story)) return FALSE;
    *block = story.CopyTextToGlobal();
    return *block != nullptr;
}

BOOL CBDataSource::OnRenderFileData(LPFORMATETC formatEtc, CFile* file)
{
    if (formatEtc->cfFormat != m_rtfFormat) return FALSE;
    HGLOBAL data = PrivateData();
    if (!data) return FALSE;
    CBSpecManager specs;
    CBStory story;
    if (!ReadPrivateText(GlobalLock(data), GlobalSize(data), specs, story)) return FALSE;
    CBTextInterchange out(&specs.Engine());
    // The export runs only if the copy into the interchange's text succeeded; a failure of either
    // gives FALSE.
    return story.CopyToScrap(*out.GetText()) && out.ExportRTF(*file);
}
