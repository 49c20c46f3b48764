#pragma once
// CBDocPreview: the thumbnail of a document's first page and its description,
// kept in the document's compound file beside "CONTENTS" so that a file
// chooser shows them without opening the document.
//   "PREVIEW":     the thumbnail as a BMP file (the imaging library's save
//                  format 0x70002), page 1 fitting 172 x 172 pixels;
//   "DESCRIPTION": the description in code page 1252 and one zero byte.
// The picture moves between stream and imaging library through memory; no
// scratch file is made. Reading takes the description up to its first zero
// within 256 bytes (255 characters when there is none); a PREVIEW the
// imaging library cannot read is no preview.

#include "platform/mfc/MfcString.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CArchive;
class CBPubDoc;
class CompoundStorage;

class CBDocPreview {
public:
    static constexpr int kThumbnailSize = 172;

    // Renders the document's first page and takes its description.
    explicit CBDocPreview(CBPubDoc& document);
    CBDocPreview() = default;  // for reading

    // Writes the two streams into the root storage of a storing archive on a
    // compound-file stream; TRUE also when there is nothing to write (a
    // loading archive, or one on a plain file).
    bool Save(CArchive& ar);

    // The stored thumbnail as a device bitmap the caller owns (none when the
    // file has no readable preview), and the description.
    static HBITMAP LoadFromStorage(CompoundStorage& root, CString& description);
    // None when the file is no readable compound file.
    static HBITMAP LoadFromFile(const char* path, CString& description);

    const std::vector<std::uint8_t>& GetPreviewBytes() const { return m_preview; }
    const CString& GetDescription() const { return m_description; }
    SIZE GetThumbnailSize() const { return m_size; }

private:
    std::vector<std::uint8_t> m_preview;  // the BMP file
    CString m_description;
    SIZE m_size{0, 0};
};
