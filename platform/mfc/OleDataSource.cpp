// COleDataSource on the window layer's clipboard: cached blocks are set as
// they are, delayed formats through a renderer that asks the source.

#include "platform/mfc/OleDataSource.h"

#include "platform/win/WinClipboard.h"

#include <cstring>

namespace {

// The clipboard's renderer for one source, which it owns.
class SourceRenderer : public ClipboardRenderer {
public:
    explicit SourceRenderer(COleDataSource* source) : m_source(source) {}
    // Replacing the clipboard's data thus ends the source too, and its destructor frees the cached
    // blocks.
    ~SourceRenderer() override { delete m_source; }
    HGLOBAL RenderFormat(UINT format) override { return m_source->Render(CLIPFORMAT(format)); }

private:
    COleDataSource* m_source;
};

HGLOBAL CopyOf(HGLOBAL block)
{
    // A block of size 0 gives null, the same answer as a failed allocation.
    const std::size_t size = GlobalSize(block);
    HGLOBAL copy = size ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size) : nullptr;
    if (copy) std::memcpy(GlobalLock(copy), GlobalLock(block), size);
    return copy;
}

}  // namespace

COleDataSource::~COleDataSource()
{
    Empty();
}

void COleDataSource::Empty()
{
    for (Offer& offer : m_offers)
        if (offer.cached) GlobalFree(offer.cached);
    m_offers.clear();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, LPFORMATETC)
{
    // A format has one offer at most: offering it again frees the old block and keeps the format's
    // place in the order.
    for (Offer& offer : m_offers)
        if (offer.format == format) {
            if (offer.cached) GlobalFree(offer.cached);
            offer.cached = block;
            return;
        }
    m_offers.push_back({format, block});
}

void COleDataSource::DelayRenderData(CLIPFORMAT format, LPFORMATETC)
{
    // The null block marks the format as delayed; a block cached for it earlier is freed.
    CacheGlobalData(format, nullptr);
}

HGLOBAL COleDataSource::Render(CLIPFORMAT format)
{
    for (const Offer& offer : m_offers) {
        if (offer.format != format) continue;
        // The reader gets a copy, so the source keeps its block and can answer the same format
        // again.
        if (offer.cached) return CopyOf(offer.cached);
        FORMATETC etc;
        etc.cfFormat = format;
        HGLOBAL block = nullptr;
        // TRUE with a null block counts as not rendered, and the file rendering is tried next.
        if (OnRenderGlobalData(&etc, &block) && block) return block;
        CMemFile file(4096);
        try {
            if (!OnRenderFileData(&etc, &file) || file.GetLength() == 0) return nullptr;
        } catch (...) {  // a rendering that fails hands over nothing
            return nullptr;
        }
        block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, file.GetLength());
        if (block) std::memcpy(GlobalLock(block), file.GetData(), file.GetLength());
        return block;
    }
    return nullptr;
}

BOOL COleDataSource::OnRenderGlobalData(LPFORMATETC, HGLOBAL*)
{
    return FALSE;
}

BOOL COleDataSource::OnRenderFileData(LPFORMATETC, CFile*)
{
    return FALSE;
}

void COleDataSource::SetClipboard()
{
    if (!OpenClipboard(nullptr)) {
        // The source is used up on this path as well, so it must come from new and the caller must
        // not touch it after the call.
        delete this;
        return;
    }
    EmptyClipboard();
    // A null handle only announces the format. Cached formats are announced this way too, and
    // their bytes are fetched through Render when a reader asks.
    for (const Offer& offer : m_offers) SetClipboardData(offer.format, nullptr);
    auto* renderer = new SourceRenderer(this);
    m_renderer = renderer;
    SetClipboardRenderer(renderer);
    CloseClipboard();
}

BOOL COleDataSource::IsOnClipboard() const
{
    return m_renderer && IsClipboardRenderedBy(m_renderer);
}
