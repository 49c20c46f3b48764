#pragma once
// Text on the clipboard. The private format holds one archive: the
// document's spec manager, then a story holding exactly the copied text,
// each written by its Serialize with that manager current, so that the
// text's specs are stored by number. CBDataSource offers it and renders
// RTF and CF_TEXT from it on request: the data is read into a spec manager
// and story of its own and written out as RTF (the text interchange) or as
// UTF-8 text.

#include "platform/mfc/OleDataSource.h"

class CBSpecManager;
class CBStory;
class scContUnit;

// The private data of a stream stored with the spec manager's specs (the
// stream is the block's to free); none when the story cannot be stored.
HGLOBAL WritePrivateText(CBSpecManager& specs, scContUnit* stream);
// The private data read into a new spec manager and story; FALSE when the
// bytes are not such data or hold no text.
BOOL ReadPrivateText(const void* bytes, std::size_t size, CBSpecManager& specs, CBStory& story);

class CBDataSource : public COleDataSource {
public:
    // The source owns the private block.
    CBDataSource(UINT privateFormat, UINT rtfFormat, HGLOBAL privateData);
    ~CBDataSource() override;
    BOOL OnRenderGlobalData(LPFORMATETC formatEtc, HGLOBAL* block) override;
    BOOL OnRenderFileData(LPFORMATETC formatEtc, CFile* file) override;

private:
    UINT m_privateFormat;
    UINT m_rtfFormat;
    HGLOBAL m_private;
};
