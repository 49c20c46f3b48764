// Fuzz target over the picture readers: the bytes as a packed bitmap and as a
// file of any format. Whatever is read must be a picture whose sizes agree
// with its bytes; nothing may read past the input. Replayed over its seeds, it
// checks that every reader was reached with a picture it read whole.

#include "platform/imaging/ImagingInternal.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {
bool packedRead = false;
std::set<int> formatsRead;  // the formats of the files read whole

void Check(const imaging::ReadResult& r)
{
    const imaging::Dib& d = r.dib;
    const std::size_t expected = d.BitsOffset() + std::size_t(d.RowBytes()) * std::size_t(d.Height());
    if (d.Width() <= 0 || d.Height() <= 0 || d.Bytes().size() != expected) std::abort();
    (void)imaging::BmpFileBytes(d);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const imaging::ReadResult packed = imaging::ReadPackedDib(data, size);
    if (packed.error == ImgOk) {
        Check(packed);
        packedRead = true;
    }
    const imaging::ReadResult file = imaging::DecodeFileBytes(data, size);
    if (file.error == ImgOk) {
        Check(file);
        formatsRead.insert(imaging::Identify(data, size).format);
    }
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    int missing = 0;
    if (!packedRead) {
        std::fprintf(stderr, "no packed bitmap was read whole\n");
        ++missing;
    }
    for (int format : {ImgFormatBmp, ImgFormatPng, ImgFormatJpeg, ImgFormatPcx, ImgFormatPhotoCd})
        if (!formatsRead.count(format)) {
            std::fprintf(stderr, "no file of format %d was read whole\n", format);
            ++missing;
        }
    return missing;
}
