// Writes the seed corpus of the paste fuzz target into the folder given on
// the command line: group data of every kind of layout object (each alone,
// all together, and cut short), of a text box with its story and of two
// boxes of one story, the single-graphic block of an art object under each
// library letter (whole, cut short, and with a data size beyond the block),
// a metafile picture and a DIB. Run by the build.

#include "pagora/CT/SCSTREAM.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/ObjectDataSource.h"
#include "pagora/app/TextDataSource.h"
#include "pagora/art/ArtGraphic.h"
#include "pagora/art/ArtLibrary.h"
#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/Line.h"
#include "pagora/layout/PlaceableMetafile.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/layout/WMFSlab.h"
#include "pagora/text/TextSlab.h"
#include "pagora/text/fuzz/FuzzServices.h"
#include "platform/gdi/GdiDraw.h"
#include "platform/gdi/GdiEnhancedMetafile.h"
#include "platform/imaging/Imaging.h"
#include "platform/testing/SeedFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A triangle filling the lower left half of its square.
CBArtImporter* Triangle()
{
    artlib::Library library;
    library.graphics = {artlib::Triangle()};
    const artlib::Bytes bytes = artlib::WriteLibrary(library);
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CBArtLibrary reader;
    return reader.Open(&file) ? reader.LoadGraphic(&file, "Triangle", true) : nullptr;
}

// A 4 x 3 picture of 24 bits as a packed DIB.
std::string SmallDib()
{
    std::string dib(40 + 12 * 3, '\0');
    auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) dib[at + std::size_t(i)] = char(std::uint8_t(value >> (8 * i)));
    };
    put(0, 40, 4), put(4, 4, 4), put(8, 3, 4), put(12, 1, 2), put(14, 24, 2);
    for (std::size_t i = 40; i < dib.size(); ++i) dib[i] = char(std::uint8_t(i * 37));
    return dib;
}

ImageHandle SmallImage()
{
    const std::string dib = SmallDib();
    ImageHandle image = 0;
    return ImgFromPackedDib(0, 0, 0, dib.data(), dib.size(), &image) == ImgOk ? image : 0;
}

HMETAFILE SmallMetafile()
{
    HDC recording = CreateMetaFile(nullptr);
    Rectangle(recording, 0, 0, 100, 50);
    return CloseMetaFile(recording);
}

std::string Group(const std::vector<CBObject*>& objects, const std::vector<CBGroupStory>& stories = {})
{
    CBObList list;
    for (CBObject* object : objects) list.AddTail(object);
    HGLOBAL block = WriteGroupData(list, stories);
    if (!block) return {};
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalFree(block);
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const fs::path dir(argv[1]);
    fs::create_directories(dir);
    std::vector<std::unique_ptr<CBLayoutObject>> objects;
    objects.emplace_back(new CBLine);
    objects.emplace_back(new CBBoxSlab);
    objects.emplace_back(new CBRectSlab);
    objects.emplace_back(new CBTextSlab);
    objects.emplace_back(new CBTextHeaderSlab);
    objects.emplace_back(new CBTextFooterSlab);
    objects.emplace_back(new CBTextMastheadSlab);
    auto* art = new CBVYMSlab;
    art->SetGraphic(Triangle(), kindArtSquare);
    objects.emplace_back(art);
    objects.emplace_back(new CBBMPSlab(SmallImage(), ""));
    HMETAFILE metafile = SmallMetafile();
    objects.emplace_back(new CBWMFSlab(metafile, 2000, 1000));
    DeleteMetaFile(metafile);
    std::vector<CBObject*> all;
    int n = 0;
    for (auto& object : objects) {
        object->SetRect(CRect(1440 + 100 * n, 1440, 4320 + 100 * n, 4320));
        all.push_back(object.get());
        SaveSeed(dir / ("group-" + std::to_string(n++)), "G" + Group({object.get()}));
    }
    const std::string whole = "G" + Group(all);
    SaveSeed(dir / "group-all", whole);
    SaveSeed(dir / "group-all-cut", whole.substr(0, whole.size() * 2 / 3));

    // Text boxes with their story: one alone, and two boxes of one story.
    StartEngineForFuzzing();
    CBStyleSet styles;
    styles.SetDefaults();
    CBSpecManager specs;
    specs.ApplyStyleSet(styles);
    scContUnit* text = ct_testing::MakeStory(specs.GetStyleSpec(6), {u"Prva čaša", u"Druga šljiva, žuta"});
    HGLOBAL stored = WritePrivateText(specs, text);
    SCStreamDelete(text, nullptr);
    if (!stored) return 1;
    const std::string story(static_cast<const char*>(GlobalLock(stored)), GlobalSize(stored));
    GlobalFree(stored);
    CBTextSlab first, second;
    first.SetRect(CRect(1440, 1440, 4320, 4320));
    second.SetRect(CRect(5000, 1440, 8000, 4320));
    SaveSeed(dir / "group-story", "G" + Group({&first}, {{{first.GetId()}, story}}));
    const std::string chain = "G" + Group({&second, &first}, {{{first.GetId(), second.GetId()}, story}});
    SaveSeed(dir / "group-story-chain", chain);
    SaveSeed(dir / "group-story-cut", chain.substr(0, chain.size() - 7));
    const std::string block = art->GetClipboardData(kArtClipboardGraphic);
    for (char letter : std::string("SRC")) SaveSeed(dir / (std::string("graphic-") + letter), letter + block);
    SaveSeed(dir / "graphic-cut", "S" + block.substr(0, block.size() / 2));
    std::string lying = block;
    const std::uint32_t claimed = std::uint32_t(block.size() - 52 + 48);
    for (int i = 0; i < 4; ++i) lying[std::size_t(36 + i)] = char(claimed >> (8 * i));
    SaveSeed(dir / "graphic-size-beyond", "R" + lying);
    HMETAFILE picture = SmallMetafile();
    SaveSeed(dir / "metafile-picture", "M" + PlaceableMetafileBytes(picture, 2000, 1000));
    const std::vector<BYTE> emf = EnhancedMetafileFromMetafile(picture, 100, 50, 2646, 1323);
    SaveSeed(dir / "enhanced-metafile", "E" + std::string(emf.begin(), emf.end()));
    DeleteMetaFile(picture);
    SaveSeed(dir / "dib", "D" + SmallDib());
    return 0;
}
