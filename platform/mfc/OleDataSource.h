#pragma once
// COleDataSource: data this program offers on the clipboard, each format
// either handed over at once (CacheGlobalData) or made when a reader asks
// for it (DelayRenderData, rendered by OnRenderGlobalData, else by
// OnRenderFileData into a memory file). SetClipboard gives the source to the
// clipboard, which deletes it when other data replaces it; a source made
// with new and never set is the caller's to delete.

#include "platform/mfc/File.h"
#include "platform/mfc/OleDropTarget.h"

#include <map>
#include <vector>

// What a format is asked in; the layer's clipboard knows only global memory.
constexpr DWORD TYMED_HGLOBAL = 1;
struct FORMATETC {
    CLIPFORMAT cfFormat = 0;
    void* ptd = nullptr;
    DWORD dwAspect = 1;
    LONG lindex = -1;
    DWORD tymed = TYMED_HGLOBAL;
};
using LPFORMATETC = FORMATETC*;

class ClipboardRenderer;

class COleDataSource {
public:
    COleDataSource() = default;
    virtual ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source owns the block from here on.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, LPFORMATETC formatEtc = nullptr);
    void DelayRenderData(CLIPFORMAT format, LPFORMATETC formatEtc = nullptr);
    void Empty();
    // Puts the offered formats on the clipboard, in the order they were
    // offered; the clipboard takes the source. FALSE (and the source
    // deleted) when the clipboard cannot be had.
    void SetClipboard();
    // Whether the clipboard holds this source's data now (after SetClipboard,
    // until other data replaces it).
    BOOL IsOnClipboard() const;

    // A new block of the format; FALSE when it cannot be made.
    virtual BOOL OnRenderGlobalData(LPFORMATETC formatEtc, HGLOBAL* block);
    virtual BOOL OnRenderFileData(LPFORMATETC formatEtc, CFile* file);
    // Another program's data set on the source: ignored (FALSE).
    virtual BOOL OnSetData(LPFORMATETC, void*, BOOL) { return FALSE; }

    // The format made now as a reader would get it (tests and the clipboard).
    HGLOBAL Render(CLIPFORMAT format);

private:
    struct Offer {
        CLIPFORMAT format;
        HGLOBAL cached;  // NULL: rendered on request
    };
    std::vector<Offer> m_offers;
    const ClipboardRenderer* m_renderer = nullptr;  // the clipboard's renderer of this source, once set
};
