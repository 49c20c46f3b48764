// Kept OLE items: a compound file written by libgsf (an item record in
// CONTENTS and its storage "Embedding 1") loads its item through the class
// name and saves back every stream byte for byte, as Debian's olefile reads
// them; a layout document keeps such a storage too.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "pagora/app/PubCntrItem.h"
#include "pagora/app/tests/DocumentFixture.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/SourceTree.h"

using namespace app_testing;

namespace {

// A container document whose archive is its item list.
class ItemDocument : public COleDocument {
public:
    // Compound files are switched on before any open or save, so that an item's data is kept in a
    // storage of its own beside CONTENTS.
    ItemDocument() { EnableCompoundFile(TRUE); }
};

// Low byte first: Le16(12) gives the bytes 0C 00. The two-character list keeps a zero byte in the
// string, and v must fit in 16 bits.
std::string Le16(unsigned v)
{
    return {char(v & 0xFF), char(v >> 8)};
}
// The low word comes first, so Le32(1) gives 01 00 00 00.
std::string Le32(unsigned v)
{
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    // An output stream does not create folders, so the parents are made first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every stream of the file as olefile reads it: path -> bytes.
std::map<std::string, std::string> Streams(const ScratchDir& dir, const std::string& file, const std::string& out)
{
    const std::string script = SourceTreeFile("platform/mfc/tests/olefile_dump.py");
    std::filesystem::create_directories(dir.File(out));
    // The check is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value; a failed dump therefore still goes on to the listing.
    EXPECT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + file + "' '" + dir.File(out) + "'").c_str()), 0);
    std::map<std::string, std::string> streams;
    std::ifstream listing(dir.File(out + "/listing.txt"));
    for (std::string line; std::getline(listing, line);) {
        // The text before a line's first tab names the .bin file with the bytes, and the text
        // after its last tab is the stream's path. A line starting with 3 and ending in CONTENTS
        // puts 3.bin under CONTENTS.
        const std::string n = line.substr(0, line.find('\t'));
        std::ifstream bin(dir.File(out + "/" + n + ".bin"), std::ios::binary);
        streams[line.substr(line.rfind('\t') + 1)] = std::string(std::istreambuf_iterator<char>(bin), {});
    }
    return streams;
}

// The fixture: CONTENTS holds one CPubCntrItem (item 1, content aspect,
// embedded); its storage holds the server's streams.
std::string MakeFixture(const ScratchDir& dir)
{
    // In order: a count of one item, the 0xFFFF tag that announces a new class, schema 0, the
    // name's length 12 and the name, then the item's own fields. Its number 1 pairs it with the
    // storage "Embedding 1".
    const std::string contents =
        Le32(1) + Le16(0xFFFF) + Le16(0) + Le16(12) + "CPubCntrItem" + Le32(1) + Le16(1) + Le16(1);
    Write(dir.File("src/CONTENTS"), contents);
    // The explicit length keeps the zero bytes; built from the literal alone, the string would end
    // at the first one.
    Write(dir.File("src/Embedding 1/\001Ole"), std::string("\001\000\000\002", 4) + std::string(16, '\0'));
    // These 5010 bytes exceed the 4096-byte limit for small streams in a compound file, so both
    // ways of storing a stream are exercised.
    Write(dir.File("src/Embedding 1/CONTENTS"), std::string(5000, 'x') + "chart data");
    Write(dir.File("src/Embedding 1/\003ObjInfo"), std::string("\000\000\003\000\004\000", 6));
    const std::string file = dir.File("fixture.ole");
    // The command runs inside src so that the names are stored relative to it, and the result
    // lands one folder up.
    EXPECT_EQ(std::system(("cd '" + dir.File("src") +
                           "' && /usr/bin/gsf createole ../fixture.ole CONTENTS 'Embedding 1' > /dev/null")
                              .c_str()),
              0);
    return file;
}

TEST(EmbeddedItem, LoadsThroughItsClassAndSavesBackByteForByte)
{
    if (access("/usr/bin/gsf", X_OK) != 0 || access("/usr/bin/python3", X_OK) != 0)
        GTEST_SKIP() << "libgsf-bin or python3-olefile is not installed";
    ScratchDir dir;
    const std::string fixture = MakeFixture(dir);
    ItemDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(fixture.c_str()));
    ASSERT_EQ(doc.GetItems().size(), 1u);
    auto* item = dynamic_cast<CPubCntrItem*>(doc.GetItems()[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_dwItemNumber, 1u);
    ASSERT_NE(item->GetStorage(), nullptr);
    CRect where;
    item->OnGetItemPosition(where);
    // The fixture's record carries no rectangle, so this is the position an item has without one.
    EXPECT_EQ(where, CRect(10, 10, 210, 210));
    // Item 1 was loaded, so the next free number is 2.
    EXPECT_EQ(doc.GetNewItemNumber(), 2u);
    const std::string saved = dir.File("saved.ole");
    ASSERT_TRUE(doc.OnSaveDocument(saved.c_str()));
    const auto before = Streams(dir, fixture, "before"), after = Streams(dir, saved, "after");
    // CONTENTS and the three streams of "Embedding 1". Without this count, two dumps that both
    // came out empty would compare equal.
    EXPECT_EQ(before.size(), 4u);
    EXPECT_EQ(after, before);
}

class LayoutWithItem : public DocumentTest {};

TEST_F(LayoutWithItem, ALayoutDocumentKeepsAnItemsStorage)
{
    ScratchDir dir;
    const std::string path = dir.File("with-item.nbk");
    {
        // The first document lives in its own scope, so the one opened below can get the storage
        // from the file alone.
        CBPubDoc doc;
        Build(doc, 2, 6);
        // The storage is put straight into the root, with no item created for it.
        CompoundStorage& embedding = doc.GetRootStorage().CreateStorage("Embedding 1");
        embedding.CreateStream("CONTENTS").Data() = std::string(300, 'y');
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
        doc.DeleteContents();
    }
    CBPubDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("again.nbk").c_str()));
    doc.DeleteContents();
    const auto before = Streams(dir, path, "before"), after = Streams(dir, dir.File("again.nbk"), "after");
    EXPECT_EQ(after.at("Embedding 1/CONTENTS"), std::string(300, 'y'));
    EXPECT_EQ(after, before);
}

}  // namespace
