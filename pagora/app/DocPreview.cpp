// CBDocPreview: the thumbnail of a document's first page and its description.
#include "pagora/app/DocPreview.h"

#include "pagora/app/LayoutThumbnail.h"
#include "pagora/app/PubDoc.h"
#include "pagora/art/DrawDC.h"
#include "pagora/text/Page.h"
#include "platform/base/CodePage.h"
#include "platform/imaging/Imaging.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/OleStreamFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kPreviewStream = "PREVIEW";
constexpr const char* kDescriptionStream = "DESCRIPTION";
// The limit applies to reading only; Save writes the description at its full length.
constexpr std::size_t kDescriptionBuffer = 256;

}  // namespace

// The description is copied first, so it is kept even when no bitmap can be rendered; the preview
// bytes then stay empty and the size stays 0 x 0.
CBDocPreview::CBDocPreview(CBPubDoc& document) : m_description(document.m_description)
{
    CBLayoutThumbnail thumbnail;
    HBITMAP bitmap = thumbnail.RenderDocument(&document, kThumbnailSize, kThumbnailSize);
    if (!bitmap) return;
    BITMAP info{};
    ::GetObject(bitmap, sizeof info, &info);
    // Measured from the bitmap itself rather than taken to be the 172 x 172 asked for.
    m_size = SIZE{info.bmWidth, info.bmHeight};
    ImageHandle image = kNoImage;
    // The image handle and the bitmap are freed separately, and the bitmap goes even when the
    // conversion fails.
    if (ImgFromBitmap(bitmap, nullptr, &image) == ImgOk) {
        ImgSaveBytes(image, ImgSaveBmp, &m_preview);
        ImgDeleteImage(image);
    }
    ::DeleteObject(bitmap);
}

bool CBDocPreview::Save(CArchive& ar)
{
    if (!ar.IsStoring()) return true;
    // The cast gives null for an archive on another kind of file, and the storage can be null as
    // well, so both are tested before the reference below is bound.
    auto* file = dynamic_cast<COleStreamFile*>(ar.GetFile());
    if (!file || !file->GetStorage()) return true;
    CompoundStorage& root = *file->GetStorage();
    CompoundStream& preview = root.CreateStream(kPreviewStream);
    preview.Data().assign(m_preview.begin(), m_preview.end());
    CompoundStream& description = root.CreateStream(kDescriptionStream);
    // in the document's code page, so that Croatian letters keep their marks
    description.Data() = ToCodePageReplacing(m_description.str(), CodePage::Cp1250);
    // LoadFromStorage stops at this zero: "News" is stored as five bytes and read back as four.
    description.Data().push_back('\0');
    return true;
}

HBITMAP CBDocPreview::LoadFromStorage(CompoundStorage& root, CString& description)
{
    description.Empty();
    HBITMAP picture = nullptr;
    // The two streams are read independently, so a missing or unreadable picture does not keep the
    // description from being returned.
    if (CompoundStream* preview = root.OpenStream(kPreviewStream)) {
        const std::string& bytes = preview->Data();
        ImageHandle image = kNoImage;
        if (ImgLoadBytes(bytes.data(), bytes.size(), &image) == ImgOk) {
            if (ImgToBitmap(image, 0, 0, &picture, nullptr) != ImgOk) picture = nullptr;
            ImgDeleteImage(image);
        }
    }
    if (CompoundStream* text = root.OpenStream(kDescriptionStream)) {
        const std::string& bytes = text->Data();
        // The text up to its zero, as a 256-byte buffer with its last byte
        // kept for the terminator holds it.
        std::size_t length = std::min(bytes.size(), kDescriptionBuffer - 1);
        // Without a zero, find gives npos, which is never below the length, so the cap stands: 300
        // bytes with no zero give 255 characters.
        if (const std::size_t zero = bytes.find('\0'); zero < length) length = zero;
        description = FromCodePage(std::string_view(bytes.data(), length), CodePage::Cp1250);
    }
    return picture;
}

HBITMAP CBDocPreview::LoadFromFile(const char* path, CString& description)
{
    // Cleared here too, because LoadFromStorage is not reached when loading the file throws.
    description.Empty();
    try {
        std::unique_ptr<CompoundFile> file = CompoundFile::Load(path ? path : "");
        return LoadFromStorage(file->Root(), description);
    } catch (const CException&) {
        return nullptr;
    }
}
