// BMP files (the library's save format 0x70002): a file header, the info
// header, the colour table and the rows, uncompressed; 8 bits with 256
// colours when the picture has a table, else 24 bits.

#include "platform/imaging/ImagingInternal.h"

#include <cstring>

namespace imaging {
namespace {
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v)
{
    out[at] = std::uint8_t(v);
    out[at + 1] = std::uint8_t(v >> 8);
}
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}
}  // namespace

std::vector<std::uint8_t> BmpFileBytes(const Dib& source)
{
    Dib dib = source;
    if (source.Bits() < 8) {
        std::vector<RGBQUAD> table(source.Table(), source.Table() + source.TableSize());
        table.resize(256);
        dib = Dib(source.Width(), source.Height(), 8, table);
        for (int y = 0; y < source.Height(); ++y)
            for (int x = 0; x < source.Width(); ++x) dib.SetIndex(x, y, source.Index(x, y));
    } else if (source.Bits() == 8 && source.TableSize() != 256) {
        std::vector<RGBQUAD> table(source.Table(), source.Table() + source.TableSize());
        table.resize(256);
        dib = Dib(source.Width(), source.Height(), 8, table);
        for (int y = 0; y < source.Height(); ++y)
            std::memcpy(dib.Row(y), source.Row(y), std::size_t(source.RowBytes()));
    }
    const std::vector<std::uint8_t>& packed = dib.Bytes();
    std::vector<std::uint8_t> file(14 + packed.size());
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, std::uint32_t(file.size()));
    Put16(file, 6, 0);
    Put16(file, 8, 0);
    Put32(file, 10, std::uint32_t(14 + dib.BitsOffset()));
    std::memcpy(file.data() + 14, packed.data(), packed.size());
    return file;
}

}  // namespace imaging
