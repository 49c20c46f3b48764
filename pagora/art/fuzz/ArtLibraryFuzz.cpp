// Fuzz target: an art library file of arbitrary bytes opened, listed and each
// of its graphics loaded with its single-graphic image, which is opened in
// turn; and the bytes unpacked as an LZSS stream. Damaged input must end in a
// refusal, never a crash, an over-read, a leak or a huge allocation.

#include "pagora/art/ArtLibrary.h"
#include "pagora/art/ArtUnpack.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(data, static_cast<UINT>(size));
    CBArtLibrary library;
    if (library.Open(&file)) {
        unsigned short count = 0;
        const char* const* names = library.GetNames(count);
        std::vector<std::string> listed(names, names + count);
        for (std::size_t i = 0; i < listed.size() && i < 64; ++i) {
            std::unique_ptr<CBArtImporter> graphic(library.LoadGraphic(&file, listed[i].c_str(), i % 2 == 0));
            unsigned long imageSize = 0;
            if (graphic && graphic->GetImage(imageSize)) {
                CMemFile imageFile(graphic->GetImage(imageSize), static_cast<UINT>(imageSize));
                CBArtLibrary single;
                if (single.Open(&imageFile)) {
                    unsigned short one = 0;
                    single.GetNames(one);
                    std::unique_ptr<CBArtImporter> again(single.LoadGraphic(&imageFile, listed[i].c_str(), false));
                }
            }
        }
    } else if (size > 1) {
        std::vector<unsigned char> out(std::min<std::size_t>(size * 8, 1 << 16));
        ArtUnpack(data + 1, size - 1, data[0] % 8 + 1, out.data(), out.size());
    }
    return 0;
}
