// Writes the seed corpus of the metafile fuzz target into the folder given on
// the command line: placeable metafiles whose records between them cover
// every kind the player draws (mapping, objects, lines, shapes, polygons,
// text, DIB blits, clipping, save and restore), one skipped record, and a few
// damaged files (short, a lying size, a record past its end). Run by the build.

#include "pagora/layout/PlaceableMetafile.h"
#include "platform/gdi/GdiMetafile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Put16(std::string& b, unsigned v)
{
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}

// Records of 16-bit parameters (raw bytes appended after them when given).
class Records {
public:
    Records& Add(unsigned function, std::initializer_list<unsigned> params, const std::string& raw = {})
    {
        std::string body;
        for (unsigned p : params) Put16(body, p);
        body += raw;
        if (body.size() % 2) body += '\0';
        const unsigned words = unsigned(3 + body.size() / 2);
        Put16(bytes_, words & 0xFFFF);
        Put16(bytes_, words >> 16);
        Put16(bytes_, function);
        bytes_ += body;
        return *this;
    }
    // The metafile's bits: header, records, end record.
    std::string Bits(unsigned objects) const
    {
        std::string records = bytes_;
        Put16(records, 3), Put16(records, 0), Put16(records, 0);
        std::string bits;
        Put16(bits, 1);
        Put16(bits, 9);
        Put16(bits, 0x0300);
        const unsigned words = unsigned((18 + records.size()) / 2);
        Put16(bits, words & 0xFFFF);
        Put16(bits, words >> 16);
        Put16(bits, objects);
        Put16(bits, 0), Put16(bits, 0);
        Put16(bits, 0);
        return bits + records;
    }

private:
    std::string bytes_;
};

// A 2 x 2 24-bit DIB (header and rows) as it stands inside a blit record.
std::string SmallDib()
{
    std::string dib;
    auto put32 = [&](unsigned v) { Put16(dib, v & 0xFFFF), Put16(dib, v >> 16); };
    put32(40), put32(2), put32(2);
    Put16(dib, 1), Put16(dib, 24);
    put32(0), put32(16), put32(0), put32(0), put32(0), put32(0);
    dib += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8);
    dib += std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
    return dib;
}

std::string Placeable(const std::string& bits, long x = 2000, long y = 1500)
{
    HMETAFILE metafile = SetMetaFileBitsEx(UINT(bits.size()), reinterpret_cast<const BYTE*>(bits.data()));
    if (!metafile) return {};
    std::string file = PlaceableMetafileBytes(metafile, x, y);
    DeleteMetaFile(metafile);
    return file;
}

void Save(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path dir = argv[1];
    fs::create_directories(dir);

    Records mapping;
    mapping.Add(0x0103, {8})
        .Add(0x020B, {0, 0})
        .Add(0x020C, {1500, 2000})
        .Add(0x020D, {0, 0})
        .Add(0x020E, {150, 200})
        .Add(0x0102, {1})
        .Add(0x0104, {13})
        .Add(0x0106, {1})
        .Add(0x0107, {3})
        .Add(0x012E, {0})
        .Add(0x0201, {0xFFFF, 0x00FF})
        .Add(0x0209, {0x0000, 0x0080})
        .Add(0x001E, {})
        .Add(0x0416, {1400, 1900, 100, 100})
        .Add(0x0415, {300, 300, 200, 200})
        .Add(0x0127, {0xFFFF});
    Save(dir / "mapping.wmf", Placeable(mapping.Bits(0)));

    Records shapes;
    shapes
        .Add(0x02FA, {0, 20, 0, 0x00FF, 0x0000})  // pen
        .Add(0x02FC, {0, 0xFF00, 0x0000, 0})      // solid brush
        .Add(0x02FC, {2, 0x0000, 0x00FF, 3})      // hatched brush
        .Add(0x012D, {0})
        .Add(0x012D, {1})
        .Add(0x0214, {100, 100})
        .Add(0x0213, {1400, 1900})
        .Add(0x041B, {1200, 1800, 300, 200})
        .Add(0x0418, {900, 900, 100, 100})
        .Add(0x061C, {40, 40, 1300, 1900, 1000, 1000})
        .Add(0x012D, {2})
        .Add(0x0324, {3, 100, 100, 600, 100, 300, 500})
        .Add(0x0325, {4, 0, 0, 500, 500, 1000, 0, 1500, 500})
        .Add(0x0538, {2, 3, 4, 0, 0, 100, 0, 0, 100, 200, 200, 400, 200, 400, 400, 200, 400})
        .Add(0x01F0, {2})
        .Add(0x00F7, {0x0300, 0})  // a palette: a slot, nothing drawn
        .Add(0x06FF, {0, 0, 0})    // a region
        .Add(0x0142, {0, 0})       // a pattern brush
        .Add(0x0626, {1, 2, 3});   // an escape: skipped by its size
    Save(dir / "shapes.wmf", Placeable(shapes.Bits(6)));

    std::string font;
    Put16(font, unsigned(-200) & 0xFFFF), Put16(font, 0), Put16(font, 0), Put16(font, 0), Put16(font, 700);
    font += std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8);
    font += std::string("Arial\0", 6);
    Records text;
    text.Add(0x02FB, {}, font)
        .Add(0x012D, {0})
        .Add(0x0521, {5}, std::string("Hello\0", 6) + std::string("\x64\x00\xC8\x00", 4))
        .Add(0x0A32, {400, 300, 4, 0x0004, 300, 300, 900, 500}, "Pago");
    Save(dir / "text.wmf", Placeable(text.Bits(1)));

    const std::string dib = SmallDib();
    Records blits;
    blits
        .Add(0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 400, 400, 100, 100}, dib)  // StretchDIB
        .Add(0x0B41, {0x0020, 0x00CC, 2, 2, 0, 0, 300, 300, 600, 600}, dib)     // DIBStretchBlt
        .Add(0x0940, {0x0020, 0x00CC, 0, 0, 2, 2, 900, 900}, dib);              // DIBBitBlt
    Save(dir / "blits.wmf", Placeable(blits.Bits(0)));

    // Damaged: a placeable header alone, a lying size, a record past its end.
    const std::string good = Placeable(shapes.Bits(6));
    Save(dir / "short.wmf", good.substr(0, 22));
    std::string lying = good;
    lying[22 + 6] = char(0xFF), lying[22 + 7] = char(0x7F);
    Save(dir / "lying-size.wmf", lying);
    std::string past = good;
    past[22 + 18] = char(0xF0), past[22 + 19] = char(0x7F);
    Save(dir / "record-past-end.wmf", past);
    return 0;
}
