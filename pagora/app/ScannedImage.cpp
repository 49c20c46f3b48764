// The scanned packed DIB made ready for the imaging library, and the view's
// handler of the scanner's transfer message, which places it on the page.

#include "pagora/app/ScannedImage.h"

#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/PictureActions.h"
#include "pagora/text/LayoutManager.h"
#include "platform/imaging/Imaging.h"
#include "platform/mfc/MessageBox.h"

#include <cstdlib>
#include <cstring>

namespace {

// Turns a scanner's packed DIB into a picture on the current page. OnTwainTransfer locks the
// memory block it was handed, lets ScannedDibToImport check the header and return a corrected
// copy, and gives that to the imaging library. The block is freed before the picture is placed, so
// from then on only the image handle is used. An empty result, a failed import and a failed
// placement all end in the same message.
std::uint32_t U32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void Put32(std::uint8_t* p, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(value >> (8 * i));
}

constexpr std::uint32_t kUncompressed = 0;

}  // namespace

std::vector<std::uint8_t> ScannedDibToImport(const std::uint8_t* bytes, std::size_t size)
{
    // The fields read below lie within the first 40 bytes, so a smaller block is refused before
    // they are touched.
    if (!bytes || size < 40) return {};
    const std::uint32_t headerSize = U32(bytes);
    if (headerSize < 40 || headerSize > size) return {};
    const auto width = std::int32_t(U32(bytes + 4)), height = std::int32_t(U32(bytes + 8));
    const unsigned bits = unsigned(bytes[14] | bytes[15] << 8);
    const std::uint32_t compression = U32(bytes + 16);
    const std::uint32_t colours = U32(bytes + 32);
    std::uint64_t imageSize = U32(bytes + 20);
    if (imageSize == 0 && compression == kUncompressed)
        imageSize =
            std::uint64_t((std::uint64_t(std::abs(width)) * bits + 31) / 32 * 4) * std::uint64_t(std::abs(height));
    const bool dropTable = bits >= 16 && colours != 0;
    if (!dropTable) {
        if (U32(bytes + 20) != 0 || compression != kUncompressed) return {bytes, bytes + size};
        // The same bitmap with its image size said.
        std::vector<std::uint8_t> same(bytes, bytes + size);
        // The header field has 32 bits; a larger size is left as 0 rather than cut off.
        if (imageSize <= 0xFFFFFFFFu) Put32(same.data() + 20, std::uint32_t(imageSize));
        return same;
    }
    const std::uint64_t table = std::uint64_t(colours) * 4;
    // Header, table and pixels must all fit in the block, since the copy below reads up to their
    // sum.
    if (headerSize + table + imageSize > size) return {};
    std::vector<std::uint8_t> copy(headerSize + std::size_t(imageSize));
    std::memcpy(copy.data(), bytes, headerSize);
    Put32(copy.data() + 20, std::uint32_t(imageSize));
    // The colour count has to go to 0 together with the table, or a reader would look for the
    // pixels too far on. With 256 colours and a 40-byte header they move from offset 1064 to 40.
    Put32(copy.data() + 32, 0);
    std::memcpy(copy.data() + headerSize, bytes + headerSize + table, std::size_t(imageSize));
    return copy;
}

LRESULT CPubView::OnTwainTransfer(WPARAM memoryHandle, LPARAM)
{
    HGLOBAL memory = reinterpret_cast<HGLOBAL>(memoryHandle);
    if (!memory) return 0;
    ImageHandle image = kNoImage;
    if (const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(memory))) {
        const std::vector<std::uint8_t> dib = ScannedDibToImport(bytes, GlobalSize(memory));
        // An empty buffer never reaches the library, and a failed import resets the handle so that
        // the test below sees no image.
        if (dib.empty() || ImgFromPackedDib(0, 0, 0, dib.data(), dib.size(), &image) != ImgOk) image = kNoImage;
        GlobalUnlock(memory);
    }
    // Freed whether or not the lock or the import succeeded, as this handler owns the block.
    GlobalFree(memory);
    CBPubDoc* document = GetDocument();
    CBLayoutManager* layout = GetLayout();
    CBBMPSlab* slab = nullptr;
    if (image != kNoImage && document && layout) {
        if (!SelectionToolCurrent()) ReturnToSelectionTool();
        CPoint at;
        GetViewCenterOnPage(at);
        slab = layout->CreateBMPSlab(image, CString(), CurrentPageNumber(), at.x, at.y);
        if (slab) {
            SelectObjectById(slab->GetId());
            // The list is cleared before the new record is added; the other way round, the record
            // of this picture would be cleared as well.
            document->ClearUndoList();
            document->AddUndoRecord(new CBAddGraphicAction(slab, slab->GetPageId()));
            Invalidate(TRUE);
        }
    } else if (image != kNoImage) {
        // With no document or layout nothing takes the image over, so it is deleted here.
        ImgDeleteImage(image);
    }
    if (!slab) AfxMessageBox("Error loading scanned image");
    return 0;
}
