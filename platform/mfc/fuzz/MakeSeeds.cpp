// Writes the seed corpora of the fuzz targets into a folder given on the
// command line: compound/ (compound files of several shapes, some damaged)
// and archive/ (archives of the fuzz classes). Run by the build.

#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/fuzz/FuzzClasses.h"
#include "platform/testing/SeedFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// Byte i is seed + 7 * i, cut to eight bits: seed 1 gives 1, 8, 15 and so on. As 7 and 256 share
// no factor, the pattern repeats after 256 bytes, not sooner.
std::string Filler(std::size_t n, char seed)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i * 7);
    return s;
}

void CompoundSeeds(const fs::path& dir)
{
    CompoundFile empty;
    SaveSeed(dir / "empty.cfb", empty.ToBytes());

    CompoundFile small;
    small.Root().CreateStream("Contents").Data() = Filler(300, 1);
    small.Root().CreateStream("tiny").Data() = "x";
    SaveSeed(dir / "small.cfb", small.ToBytes());

    // Stream sizes lie on both sides of the format's 4096-byte cutoff: 5000 and 4096 bytes take
    // ordinary sectors, while 100 and 70 bytes go into the mini stream.
    CompoundFile mixed;
    mixed.Root().CreateStream("Contents").Data() = Filler(5000, 2);
    mixed.Root().CreateStream("BMP_00000007").Data() = Filler(100, 3);
    CompoundStorage& sub = mixed.Root().CreateStorage("Embedding 1");
    sub.CreateStream("inner").Data() = Filler(70, 4);
    sub.CreateStorage("deeper").CreateStream("leaf").Data() = Filler(4096, 5);
    // Sizes run from 0 to 320 in steps of 40, so s0 is an empty stream and s2 is the first to need
    // a second 64-byte mini sector.
    for (int i = 0; i < 9; ++i)
        mixed.Root().CreateStream("s" + std::to_string(i)).Data() = Filler(static_cast<std::size_t>(i * 40), 'a');
    std::string image = mixed.ToBytes();
    SaveSeed(dir / "mixed.cfb", image);

    // A few damaged shapes to start from.
    std::string cut = image.substr(0, image.size() / 2);
    SaveSeed(dir / "cut.cfb", cut);
    std::string loop = image;
    // Offset 512 is the first sector after the header. With the FAT there, its entry 1 now names
    // sector 1 as its own successor, so that chain has no end.
    std::uint32_t self = 1;
    std::memcpy(&loop[512 + 4], &self, 4);
    SaveSeed(dir / "dirloop.cfb", loop);
}

std::string Archive(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    // Closing flushes what the archive still buffers; the bytes may be taken from the file only
    // after that.
    ar.Close();
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
}

void ArchiveSeeds(const fs::path& dir)
{
    CFuzzNode a, b, c;
    a.number = 1;
    a.text = "first";
    b.number = 2;
    // 300 characters are more than a one-byte length prefix can hold, so this string takes the
    // WORD form.
    b.text = std::string(300, 'L');
    b.left = &a;
    c.left = &b;
    c.right = &a;
    CFuzzVersioned v;
    v.flags = 7;
    v.extra = 9;
    SaveSeed(dir / "objects.bin", Archive([&](CArchive& ar) {
                 ar << BYTE(0);
                 // Writing c reaches b and, through b, a; the later references to a become
                 // back-references.
                 ar << &c << &v << &a << static_cast<CObject*>(nullptr);
             }));
    SaveSeed(dir / "strings.bin", Archive([&](CArchive& ar) {
                 ar << BYTE(1);
                 ar << CString("short") << &a << CString(std::string(70000, 's')) << &b;
             }));
    SaveSeed(dir / "classes.bin", Archive([&](CArchive& ar) {
                 ar << BYTE(2);
                 ar << &v;
                 ar.WriteClass(RUNTIME_CLASS(CFuzzNode));
             }));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    try {
        fs::path out(argv[1]);
        fs::create_directories(out / "compound");
        fs::create_directories(out / "archive");
        CompoundSeeds(out / "compound");
        ArchiveSeeds(out / "archive");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
