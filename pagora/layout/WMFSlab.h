#pragma once
// CBWMFSlab (kind 0x3c6): a box showing a metafile scaled into its inner
// rectangle. Its payload is a placeable metafile file: an imported file byte
// for byte, a pasted metafile with the program's header; in a compound-file
// document the stream "WMF_%08d". Metafile slabs are never turned or flipped.
//
// Record after the box's (schema 1): name, payload size, and the payload when
// the archive is not a compound file's.

#include "pagora/layout/BoxSlab.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/mfc/MfcString.h"

#include <string>

class CBWMFSlab : public CBBoxSlab {
    DECLARE_SERIAL(CBWMFSlab)
public:
    CBWMFSlab();
    // A pasted metafile (the slab keeps its own copy): stored with our header.
    CBWMFSlab(HMETAFILE metafile, LONG extentX, LONG extentY);
    // An imported file, stored as it is.
    CBWMFSlab(const CString& fileName, HMETAFILE metafile, LONG extentX, LONG extentY);
    ~CBWMFSlab() override;

    void Serialize(CArchive& ar) override;
    BOOL Draw(CBDrawDC* dc) override;
    BOOL Edit(CBActiveDocument* document) override;
    void Clone(CBLayoutObject* source, BOOL copyContents) override;
    // A quarter turn changes nothing.
    BOOL RotateLeft() override { return FALSE; }
    BOOL RotateRight() override { return FALSE; }

    std::string GetStreamName() const;
    // The placeable file's bytes for the clipboard; empty without a metafile.
    std::string GetClipboardMetafile() const;

    const CString& GetName() const { return m_name; }
    HMETAFILE GetMetafile() const { return m_metafile; }
    LONG GetExtentX() const { return m_extentX; }
    LONG GetExtentY() const { return m_extentY; }
    DWORD GetPayloadSize() const { return m_payloadSize; }
    BOOL GetNeedsWriting() const { return m_needsWriting; }
    const std::string& GetTemporaryCopy() const { return m_tempCopy; }

private:
    void SetUpDefaults();
    void KeepBytes(const std::string& bytes);

    CString m_name;
    std::string m_tempCopy;
    HMETAFILE m_metafile = nullptr;
    LONG m_extentX = 0, m_extentY = 0;
    DWORD m_payloadSize = 0;
    BOOL m_needsWriting = FALSE;
    CBActiveDocument* m_document = nullptr;  // as the bitmap slab's
};
