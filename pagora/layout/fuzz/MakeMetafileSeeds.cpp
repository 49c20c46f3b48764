// Writes the seed corpus of the metafile fuzz target into the folder given on
// the command line: placeable metafiles whose records between them cover
// every kind the player draws (mapping, objects, lines, shapes, polygons,
// text, DIB blits, clipping, save and restore), one skipped record, and a few
// damaged files (short, a lying size, a record past its end); and EMFs: one
// written from those shapes, one of every other record kind the EMF reader
// translates, one cut short. Run by the build.

#include "pagora/layout/PlaceableMetafile.h"
#include "platform/gdi/GdiEnhancedMetafile.h"
#include "platform/gdi/GdiMetafile.h"

#include <cstdint>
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

void Put32(std::string& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// EMF records of 32-bit parameters (raw bytes appended after them when given).
class EmfRecords {
public:
    EmfRecords& Add(std::uint32_t type, std::initializer_list<std::int32_t> params, const std::string& raw = {})
    {
        std::string body;
        for (std::int32_t p : params) Put32(body, std::uint32_t(p));
        body += raw;
        while (body.size() % 4) body += '\0';
        Put32(bytes_, type);
        Put32(bytes_, std::uint32_t(8 + body.size()));
        bytes_ += body;
        ++count_;
        return *this;
    }
    // The header (bounds 0, 0 to 199, 149 on a 96-dpi device), the records, the end.
    std::string Bits() const
    {
        std::string records = bytes_;
        Put32(records, 14), Put32(records, 20), Put32(records, 0), Put32(records, 16), Put32(records, 20);
        std::string header;
        for (std::uint32_t v : {1u, 88u, 0u, 0u, 199u, 149u, 0u, 0u, 5291u, 3968u, 0x464D4520u, 0x10000u})
            Put32(header, v);
        Put32(header, std::uint32_t(88 + records.size()));
        Put32(header, count_ + 2);
        Put32(header, 4);  // handles, reserved
        for (std::uint32_t v : {0u, 0u, 0u, 3840u, 2160u, 1016u, 572u}) Put32(header, v);
        return header + records;
    }

private:
    std::string bytes_;
    std::uint32_t count_ = 0;
};

std::string Points16(std::initializer_list<int> coordinates)
{
    std::string bytes;
    for (int v : coordinates) Put16(bytes, unsigned(v) & 0xFFFF);
    return bytes;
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

    // EMFs: the shapes written as one, and every other kind the reader translates.
    const std::vector<BYTE> shapeBits = [&] {
        const std::string wmf = shapes.Bits(6);
        return std::vector<BYTE>(wmf.begin(), wmf.end());
    }();
    HMETAFILE shapeMetafile = SetMetaFileBitsEx(UINT(shapeBits.size()), shapeBits.data());
    const std::vector<BYTE> shapesEmf = EnhancedMetafileFromMetafile(shapeMetafile, 2000, 1500, 5292, 3969);
    DeleteMetaFile(shapeMetafile);
    if (shapesEmf.empty()) return 1;
    Save(dir / "shapes.emf", std::string(shapesEmf.begin(), shapesEmf.end()));
    EmfRecords curves;
    curves
        .Add(17, {8})                                               // map mode
        .Add(9, {2000, 1500})                                       // window extent
        .Add(12, {0, 0})                                            // viewport origin
        .Add(11, {200, 150})                                        // viewport extent
        .Add(18, {1})                                               // background mode
        .Add(25, {0x00FF00})                                        // background colour
        .Add(33, {})                                                // save
        .Add(38, {1, 0, 20, 0, 0x0000FF})                           // pen 1
        .Add(37, {1})                                               // select it
        .Add(37, {std::int32_t(0x80000004)})                        // the black brush
        .Add(37, {std::int32_t(0x8000000D)})                        // the system font: nothing
        .Add(3, {0, 0, 0, 0, 3, 100, 100, 600, 100, 300, 500})      // polygon
        .Add(4, {0, 0, 0, 0, 3, 0, 0, 500, 500, 1000, 0})           // polyline
        .Add(2, {0, 0, 0, 0, 4, 0, 0, 100, 500, 400, 500, 500, 0})  // Bezier
        .Add(85, {0, 0, 0, 0, 4}, Points16({0, 0, 100, 500, 400, 500, 500, 0}))
        .Add(27, {1000, 1000})                                         // move
        .Add(89, {0, 0, 0, 0, 2}, Points16({1100, 1100, 1200, 1000}))  // lines on
        .Add(6, {0, 0, 0, 0, 2, 1300, 1100, 1400, 1000})
        .Add(88, {0, 0, 0, 0, 3}, Points16({1500, 1200, 1600, 1200, 1700, 1000}))  // curves on
        .Add(5, {0, 0, 0, 0, 3, 1800, 1200, 1900, 1200, 1950, 1000})
        .Add(90, {0, 0, 0, 0, 2, 5, 2, 3}, Points16({0, 1400, 500, 1400, 600, 1300, 700, 1400, 800, 1300}))
        .Add(8, {0, 0, 0, 0, 2, 6, 3, 3, 100, 700, 300, 700, 200, 900, 400, 700, 600, 700, 500, 900})
        .Add(7, {0, 0, 0, 0, 1, 2, 2, 0, 1000, 900, 1000})
        .Add(59, {})  // a path stroked
        .Add(27, {1000, 200})
        .Add(54, {1500, 200})
        .Add(54, {1500, 600})
        .Add(61, {})
        .Add(60, {})
        .Add(64, {0, 0, 0, 0})
        .Add(59, {})  // a path given up
        .Add(27, {0, 0})
        .Add(54, {10, 10})
        .Add(68, {})
        .Add(34, {-1})  // restore
        .Add(40, {1});  // delete the pen
    Save(dir / "curves.emf", curves.Bits());
    Save(dir / "curves-cut.emf", curves.Bits().substr(0, 300));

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
