// Fuzz target over the picture readers: the bytes as a packed bitmap and as a
// file of any format. Whatever is read must be a picture whose sizes agree
// with its bytes; nothing may read past the input.

#include "platform/imaging/ImagingInternal.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const imaging::ReadResult& r : {imaging::ReadPackedDib(data, size), imaging::DecodeFileBytes(data, size)}) {
        if (r.error != ImgOk) continue;
        const imaging::Dib& d = r.dib;
        const std::size_t expected = d.BitsOffset() + std::size_t(d.RowBytes()) * std::size_t(d.Height());
        if (d.Width() <= 0 || d.Height() <= 0 || d.Bytes().size() != expected) std::abort();
        (void)imaging::BmpFileBytes(d);
    }
    return 0;
}
