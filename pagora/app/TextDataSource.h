#pragma once
// Text on the clipboard. The private format holds one archive: the
// document's spec manager, then a story holding exactly the copied text,
// each written by its Serialize with that manager current, so that the
// text's specs are stored by number. CBDataSource offers it and renders
// RTF and CF_TEXT from it on request: the data is read into a spec manager
// and story of its own and written out as RTF (the text interchange) or as
// UTF-8 text.
//
// The source keeps the copied stream itself, with the document's spec
// manager whose specs it points at, and writes the private data only when a
// reader asks for one of its formats, or when that manager is about to
// change or go (then it lets go of the stream). A paste in this program
// while the source is still on the clipboard takes a copy of the kept
// stream and skips the round trip through the private data.

#include "platform/mfc/OleDataSource.h"

class CBSpecManager;
class CBStory;
class scContUnit;

// The private data of a stream stored with the spec manager's specs (the
// stream stays the caller's); none when the story cannot be stored.
HGLOBAL WritePrivateText(CBSpecManager& specs, scContUnit* stream);
// The private data read into a new spec manager and story; FALSE when the
// bytes are not such data or hold no text.
BOOL ReadPrivateText(const void* bytes, std::size_t size, CBSpecManager& specs, CBStory& story);

class CBDataSource : public COleDataSource {
public:
    // The source owns the copied stream, whose specs are those of specs.
    CBDataSource(UINT privateFormat, UINT rtfFormat, CBSpecManager& specs, scContUnit* copied);
    ~CBDataSource() override;
    BOOL OnRenderGlobalData(LPFORMATETC formatEtc, HGLOBAL* block) override;
    BOOL OnRenderFileData(LPFORMATETC formatEtc, CFile* file) override;

    // The text this program last put on the clipboard while the clipboard
    // still holds it; none otherwise.
    static CBDataSource* OnClipboard();
    // A copy of the copied stream for a paste into text whose specs are
    // those of specs; none when the source no longer keeps it for them.
    scContUnit* CopyOfStreamFor(const CBSpecManager& specs) const;

private:
    // The private data, written from the kept stream on first need; the
    // stream is kept for pastes in this program.
    HGLOBAL PrivateData();
    // Writes the private data and lets go of the stream when its specs are
    // those of the manager about to change or go.
    static void SpecsChanging(CBSpecManager& manager);

    UINT m_privateFormat;
    UINT m_rtfFormat;
    CBSpecManager* m_specs;  // none once the stream is let go
    scContUnit* m_stream;
    HGLOBAL m_private = nullptr;
    bool m_unstorable = false;  // the stream could not be written
};
