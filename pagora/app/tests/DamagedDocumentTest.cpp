// Files that are not whole documents: empty, plain text, random bytes, a
// compound file without CONTENTS, CONTENTS cut short or with bytes changed,
// a name with Croatian letters and blanks. Opening answers with the
// document's message and fails, or loads; it never crashes or hangs, and a
// failed open leaves the document empty and usable.

#include "pagora/app/tests/DocumentFixture.h"

#include "platform/testing/DialogScript.h"
#include "platform/testing/ScratchDir.h"

#include <fstream>

using namespace app_testing;

namespace {

class DamagedDocument : public DocumentTest {
protected:
    // The fixture's document saved under the name given.
    std::string SaveGood(const std::string& name)
    {
        const std::string path = fDir.File(name);
        CBPubDoc doc;
        Build(doc);
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        doc.DeleteContents();
        return path;
    }
    // A copy of a saved document whose CONTENTS is changed as `change` says.
    std::string WithContents(const std::string& good, const std::string& name,
                             const std::function<void(std::string&)>& change)
    {
        std::unique_ptr<CompoundFile> file = CompoundFile::Load(good);
        change(file->Root().OpenStream("CONTENTS")->Data());
        const std::string path = fDir.File(name);
        file->Save(path);
        return path;
    }
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        std::ofstream(fDir.File(name), std::ios::binary) << bytes;
    }
    ScratchDir fDir;
};

TEST_F(DamagedDocument, EachKindOfDamageGivesItsMessageAndLeavesTheDocumentEmpty)
{
    const std::string good = SaveGood("dobar.nbk");
    WriteFile("prazan.nbk", "");
    WriteFile("tekst.nbk", "Ovo nije dokument.\n");
    std::string noise(5000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 13);
    WriteFile("šum.nbk", noise);
    {
        CompoundFile file;
        file.Root().CreateStream("PREVIEW").Data() = "no contents here";
        file.Save(fDir.File("bez sadržaja.nbk"));
    }
    const std::string cut = WithContents(good, "odrezan kraj.nbk", [](std::string& c) { c.resize(c.size() * 2 / 3); });
    const std::string none = WithContents(good, "prazan sadržaj.nbk", [](std::string& c) { c.clear(); });
    {
        std::ifstream in(good, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        WriteFile("odrezan.nbk", bytes.substr(0, bytes.size() / 2));
    }
    struct Case {
        std::string name;
        std::string message;  // the start of the message shown
    };
    const Case cases[] = {
        {"prazan.nbk", "Failed to open document."},
        {"tekst.nbk", "Failed to open document."},
        {"šum.nbk", "Failed to open document."},
        {"odrezan.nbk", "Failed to open document."},
        {"bez sadržaja.nbk", "Failed to open document."},
        {"odrezan kraj.nbk", "Archive error: Reached end of document early."},
        {"prazan sadržaj.nbk", "Archive error: Reached end of document early."},
        {"nema ga.nbk", "Unable to open file " + fDir.File("nema ga.nbk")},
    };
    CBPubDoc doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogScript script;
        script.ExpectMessage(c.message);
        EXPECT_FALSE(doc.OnOpenDocument(fDir.File(c.name).c_str()));
        EXPECT_EQ(doc.m_layout.GetPageCount(), 0);
    }
    EXPECT_TRUE(doc.OnOpenDocument(good.c_str())) << "the document opens a whole file after all that";
    EXPECT_EQ(doc.m_layout.GetPageCount(), 3);
    doc.DeleteContents();
}

// Every cut of CONTENTS and every changed byte at steps through it: the open
// ends, with the document loaded or empty, and the file as it was; a damaged
// document that opens saves, and opens again to the same CONTENTS.
TEST_F(DamagedDocument, CutsAndChangedBytesThroughTheContentsNeverCrashOrHang)
{
    const std::string good = SaveGood("dobar.nbk");
    const std::size_t size = CompoundFile::Load(good)->Root().OpenStream("CONTENTS")->Data().size();
    ASSERT_GT(size, 1000u);
    CBPubDoc doc;
    doc.m_quietErrors = 1;
    int failed = 0, resaved = 0;
    for (std::size_t at = 0; at < size; at += size / 97 + 1) {
        SCOPED_TRACE(at);
        for (int kind = 0; kind < 3; ++kind) {
            const std::string path = WithContents(good, "oštećen.nbk", [&](std::string& c) {
                if (kind == 0)
                    c.resize(at);
                else if (kind == 1)
                    c[at] = char(c[at] ^ 0xFF);
                else
                    c.replace(at,
                              std::min<std::size_t>(4, c.size() - at),
                              "\xFF\xFF\xFF\x7F",
                              std::min<std::size_t>(4, c.size() - at));
            });
            const std::string before = Bytes(path);
            if (!doc.OnOpenDocument(path.c_str())) {
                ++failed;
                EXPECT_EQ(doc.m_layout.GetPageCount(), 0);
            } else if (resaved < 6) {
                // what opens saves, and what it saves opens again the same
                ++resaved;
                const std::string once = fDir.File("spremljen.nbk"), twice = fDir.File("ponovo.nbk");
                ASSERT_TRUE(doc.OnSaveDocument(once.c_str()));
                CBPubDoc again;
                again.m_quietErrors = 1;
                ASSERT_TRUE(again.OnOpenDocument(once.c_str()));
                ASSERT_TRUE(again.OnSaveDocument(twice.c_str()));
                EXPECT_EQ(StreamBytes(twice, "CONTENTS"), StreamBytes(once, "CONTENTS"));
                again.DeleteContents();
            }
            EXPECT_EQ(Bytes(path), before) << "nothing is written to the file being read";
            doc.DeleteContents();
        }
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(resaved, 0);
    EXPECT_TRUE(doc.OnOpenDocument(good.c_str()));
    doc.DeleteContents();
}

}  // namespace
