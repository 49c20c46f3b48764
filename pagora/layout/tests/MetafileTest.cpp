// Metafiles: the placeable file written and read back (extent, bits, units
// per inch, checksum), files and bits refused before anything is allocated
// for them, the player's calls, and the metafile slab's payload (an imported
// file byte for byte, a pasted metafile with our header) through a compound
// file.

#include <gtest/gtest.h>

#include <memory>

#include "pagora/layout/PictureFiles.h"
#include "pagora/layout/PlaceableMetafile.h"
#include "pagora/layout/WMFSlab.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/layout/tests/LayoutTestSupport.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/testing/ScratchDir.h"

using namespace picture_test;

namespace {

// The first call, with no buffer, returns only the size; the second fills a string of that size.
// The result is the bare metafile bits, without the placeable header, so it compares directly with
// MetafileBits().
std::string Bits(HMETAFILE metafile)
{
    std::string out(GetMetaFileBitsEx(metafile, 0, nullptr), '\0');
    GetMetaFileBitsEx(metafile, UINT(out.size()), out.data());
    return out;
}

unsigned Word(const std::string& b, std::size_t at)
{
    // Low byte first: E8 03 reads as 0x03E8, which is 1000. The BYTE casts stop a char of 0x80 or
    // more from being sign-extended into the upper bits.
    return unsigned(BYTE(b[at])) | (unsigned(BYTE(b[at + 1])) << 8);
}

}  // namespace

TEST(Metafiles, WrittenAndReadBackWithTheirExtentBitsUnitsAndChecksum)
{
    ScratchDir dir;
    HMETAFILE metafile = Made(MetafileBits());
    ASSERT_NE(metafile, nullptr);
    const std::string path = dir.File("drawing.wmf");
    ASSERT_TRUE(WriteMetafileFile(metafile, path.c_str(), 2000, 1500));
    const std::string file = dir.Read("drawing.wmf");
    // The placeable header takes 22 bytes and the metafile bits follow it unchanged.
    ASSERT_EQ(file.size(), 22 + MetafileBits().size());
    EXPECT_EQ(Word(file, 14), 1000u) << "units per inch";
    unsigned checksum = 0;
    // XOR of the ten words at offsets 0 to 18. The word at 20 is the stored checksum itself and
    // stays out of the sum.
    for (std::size_t at = 0; at < 20; at += 2) checksum ^= Word(file, at);
    EXPECT_EQ(Word(file, 20), checksum);

    HMETAFILE back = nullptr;
    LONG x = 0, y = 0;
    ASSERT_TRUE(LoadMetafileFile(path.c_str(), &back, &x, &y));
    EXPECT_EQ(x, 2000);
    EXPECT_EQ(y, 1500);
    EXPECT_EQ(Bits(back), MetafileBits());
    DeleteMetaFile(back);
    DeleteMetaFile(metafile);
}

TEST(Metafiles, DamagedFilesAndBitsAreRefusedUnread)
{
    const std::string bits = MetafileBits();
    HMETAFILE metafile = Made(bits);
    const std::string good = PlaceableMetafileBytes(metafile, 100, 100);
    DeleteMetaFile(metafile);
    // Returns a copy of the good file with one 16-bit word replaced, low byte first, so each case
    // has a single change and good stays intact. Offsets count from the start of the file; 22 + n
    // is byte n of the metafile bits.
    auto patched = [&](std::size_t at, unsigned v) {
        std::string b = good;
        b[at] = char(v & 0xFF);
        b[at + 1] = char(v >> 8);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The checksum covers only the first 20 bytes, so the patches at 22 and beyond leave it
    // matching and the refusal has to come from checking the bits. The bits begin with an 18-byte
    // header: its type is at 0 and its total size at 6. The first record's size therefore lies at
    // 22 + 18 = 40. Sizes count 16-bit words, so 0xFFFF claims at least 131070 bytes.
    const Case cases[] = {
        {"three bytes", good.substr(0, 3)},
        {"no magic", patched(0, 0x1234)},
        {"a header size far past the file", patched(22 + 6, 0xFFFF)},
        {"cut inside the records", good.substr(0, good.size() - 8)},
        {"a record past the end", patched(22 + 18, 0xFFF0)},
        {"a record of no size", patched(22 + 18, 0)},
        {"not a metafile type", patched(22, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as null so that the check after the call shows a refused load hands out no handle
        // for the caller to delete.
        HMETAFILE none = nullptr;
        EXPECT_FALSE(LoadMetafileBytes(c.bytes, &none, nullptr, nullptr));
        EXPECT_EQ(none, nullptr);
    }
    ScratchDir dir;
    const std::string path = dir.File("short.wmf");
    // Two bytes only: the file ends halfway through the four-byte magic.
    WritePictureFile(path, "\xD7\xCD");
    EXPECT_FALSE(LoadMetafileFile(path.c_str(), nullptr, nullptr, nullptr));
    EXPECT_FALSE(LoadMetafileFile(dir.File("missing.wmf").c_str(), nullptr, nullptr, nullptr));
}

TEST(Metafiles, ThePlayerDrawsTheRecordsThroughTheLayer)
{
    HMETAFILE metafile = Made(MetafileBits());
    HDC dc = CreateCompatibleDC(nullptr);
    // Recording has to start before the metafile is played, or its calls would not be in the list.
    StartRecording(dc);
    ASSERT_TRUE(PlayMetaFile(dc, metafile));
    const std::vector<std::string> calls = RecordedCalls(dc);
    std::string all;
    // The calls are joined into one text, so the searches below check that a call is present, not
    // where it comes in the order. The text also serves as the failure message.
    for (const std::string& c : calls) all += c + "\n";
    EXPECT_NE(all.find("Rectangle 200,300,1800,1200"), std::string::npos) << all;
    EXPECT_NE(all.find("LineTo 2000,1500"), std::string::npos) << all;
    EXPECT_NE(all.find("SelectObject brush #ff0000"), std::string::npos) << all;
    const std::map<WORD, int>& counts = LastMetafilePlayCounts();
    // at() throws for a function that has no entry, so a record that was not counted fails the
    // test too.
    for (WORD function : {0x020B, 0x020C, 0x02FC, 0x012D, 0x041B, 0x0214, 0x0213}) EXPECT_EQ(counts.at(function), 1);
    DeleteDC(dc);
    DeleteMetaFile(metafile);
}

TEST(Metafiles, ASlabStoresAnImportedFileAsItIsAndAPastedOneWithOurHeader)
{
    layout_testing::TestDocument document;
    ScratchDir dir;
    HMETAFILE metafile = Made(MetafileBits());
    // an imported file with its own units per inch
    std::string imported = PlaceableMetafileBytes(metafile, 2000, 1500);
    // 576 is 0x0240, stored as 40 02 in the units-per-inch word. It differs from the 1000 our own
    // writer puts there, so a header written anew could not pass for the imported one.
    imported[14] = char(576 & 0xFF), imported[15] = char(576 >> 8);
    const std::string path = dir.File("imported.wmf");
    WritePictureFile(path, imported);
    // Both slabs get the same metafile and extent; only this one also gets the file's path, and
    // that decides which payload is expected below.
    CBWMFSlab fromFile(path.c_str(), metafile, 2000, 1500);
    CBWMFSlab pasted(metafile, 2000, 1500);
    EXPECT_FALSE(fromFile.Can(capQuarterTurn));
    EXPECT_FALSE(fromFile.Can(capFlip));
    std::string payload;
    ReadPictureFile(fromFile.GetTemporaryCopy(), payload);
    EXPECT_EQ(payload, imported);
    ReadPictureFile(pasted.GetTemporaryCopy(), payload);
    EXPECT_EQ(Word(payload, 14), 1000u);

    CompoundFile file;
    // The cast selects the archive's object operator, which writes the class along with the data;
    // the load below needs that to create the right object.
    StoreInto(file, [&](CArchive& ar) { ar << static_cast<CObject*>(&fromFile); });
    ASSERT_NE(file.Root().OpenStream(fromFile.GetStreamName()), nullptr);
    // The payload sits in a stream of its own under the name the slab gives, and must equal the
    // imported file down to the header.
    EXPECT_EQ(file.Root().OpenStream(fromFile.GetStreamName())->Data(), imported);
    CObject* object = nullptr;
    LoadFrom(file, [&](CArchive& ar) { ar >> object; });
    // The archive creates the object and the caller owns it, hence the unique_ptr. The cast gives
    // null if another class came back.
    std::unique_ptr<CBWMFSlab> back(dynamic_cast<CBWMFSlab*>(object));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetExtentX(), 2000);
    EXPECT_EQ(back->GetExtentY(), 1500);
    EXPECT_EQ(Bits(back->GetMetafile()), MetafileBits());
    EXPECT_FALSE(back->GetNeedsWriting());
    DeleteMetaFile(metafile);
}
