// Tests of CBSpecManager (kind 4, schema 2 versionable): a document's type specs.
#include <gtest/gtest.h>

#include <map>

#include "pagora/CT/SCAPI.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/RecordAttr.h"
#include "pagora/text/tests/ArchiveBytes.h"

using namespace text_testing;

namespace {

// Lists what the spec sets itself, without anything inherited. Indexing the map with an absent tag
// gives 0, so tests that mean "not set" ask count() instead.
std::map<uint32_t, int32_t> OwnValues(const TypeSpec& spec)
{
    std::map<uint32_t, int32_t> values;
    for (const scSpecEntry& e : AsSpec(spec)->OwnEntries()) values[e.fTag] = e.Value32();
    return values;
}

// The counterpart of OwnValues: the full record, with inherited values filled in.
scSpecRecord Resolve(const TypeSpec& spec)
{
    scSpecRecord r;
    spec.ptr()->GetSpecRecord(r, 0);
    return r;
}

// Makes a child of `from` that sets just these entries and inherits the rest.
TypeSpec Derive(const TypeSpec& from, std::vector<scSpecEntry> entries)
{
    scSpecEntryList list;
    for (const scSpecEntry& e : entries) list.Add(e);
    return AsSpec(from)->Derive(list);
}

// The ten default styles applied to a fresh spec manager, the state in which the tests of stored
// records start.
struct NewDocument {
    CBStyleSet styles;
    CBSpecManager specs;
    NewDocument()
    {
        styles.SetDefaults();
        specs.ApplyStyleSet(styles);
    }
};

TEST(DocumentSpecManager, ANewDocumentHasItsTenStyleSpecs)
{
    NewDocument doc;
    for (int i = 0; i < 10; ++i) {
        TypeSpec spec = doc.specs.GetStyleSpec(i);
        ASSERT_TRUE(spec) << i;
        std::map<uint32_t, int32_t> own = OwnValues(spec);
        EXPECT_EQ(own[SpecTag("hyph")], 1);
        // Counts up from -10 for style 0 to -1 for style 9.
        EXPECT_EQ(own[SpecTag("uniq")], i - 10);
        EXPECT_EQ(own[SpecTag("gsiz")], doc.styles.GetStyle(i)->SizeInTwips());
    }
    // In twips, 20 to the point: 187 is 9.35 points.
    EXPECT_EQ(Resolve(doc.specs.GetStyleSpec(7)).fPointSize, 187);
    EXPECT_STREQ(Resolve(doc.specs.GetStyleSpec(0)).fFontName, "Arial");
    // Compares pointers, not characters: a resolved record must hold the interned name itself.
    EXPECT_EQ(Resolve(doc.specs.GetStyleSpec(0)).fFontName, doc.specs.InternFontName("Arial"));
    // a second application names nothing new
    doc.specs.ApplyStyleSet(doc.styles);
    EXPECT_EQ(AsSpec(doc.specs.Engine().GetRoot())->Children().size(), 10u);
}

TEST(DocumentSpecManager, TheDefaultRecordIsTheDocuments)
{
    CBSpecManager specs;
    const scSpecRecord& r = specs.Engine().DefaultRecord();
    EXPECT_EQ(r.fFontName, specs.InternFontName("Times New Roman"));
    EXPECT_EQ(r.fColor, -1);
    EXPECT_EQ(r.fKern, 1);
    EXPECT_EQ(r.fLeading, 0);
    EXPECT_EQ(r.fHyphenate, 1);
    EXPECT_EQ(r.fFirstIndentLines, 1);
    EXPECT_EQ(r.fBulletOffset, 360);
    EXPECT_EQ(r.fBulletColor, -1);
    EXPECT_EQ(r.fSpaceBefore, 0);
    EXPECT_EQ(r.fTabs[0].fPosition, 720);
    // Different pointers, so interning distinguishes upper and lower case.
    EXPECT_NE(specs.InternFontName("Arial"), specs.InternFontName("arial"));
}

// Checks the record from both ends, since the specs in the middle vary in length, and then that a
// loaded copy stores the same bytes.
TEST(DocumentSpecManager, TheStoredRecordAndItsStream)
{
    NewDocument doc;
    const Bytes bytes = Store(doc.specs);
    Expect head;
    // Id, kind, hyphenation word and number of font names, four bytes each, then the names with a
    // length byte: 16 + 16 + 6 = 38 bytes, so the stream's length stands at offset 38 and the
    // stream starts at 42.
    head.U32(doc.specs.GetId()).U32(4).U32(1).U32(2).Str("Times New Roman").Str("Arial");
    ASSERT_GT(bytes.size(), head.bytes.size() + 4);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.bytes.size())), head.bytes);
    const size_t at = head.bytes.size();
    const uint32_t m = scGetLE32(bytes.data() + at);
    EXPECT_EQ(m, bytes.size() - at - 4) << "the length is what follows";
    const Bytes stream(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4), bytes.end());
    Expect root;
    root.U32(0xBACAACAB).U32(4096).U32(4096).U32(1).U32(0xFFFFFFFF).U32(0).U32(10);
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 28), root.bytes);
    EXPECT_EQ(scGetLE32(stream.data() + 28 + 4), 2u) << "the first child is number 2";
    // A count byte of ten and then 0 to 9, ending just where the default record's font name
    // begins.
    const Bytes names = {0x0A, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const size_t tail = stream.size() - 432 - 15 - 4 - names.size();
    EXPECT_EQ(Bytes(stream.begin() + static_cast<std::ptrdiff_t>(tail),
                    stream.begin() + static_cast<std::ptrdiff_t>(tail + 11)),
              names);
    // These 23 bytes are the name's length, its 15 letters and the word 432. That word counts
    // itself, so 428 bytes follow it, which is why the slice ends 428 before the end.
    const Bytes record(stream.end() - 432 - 19, stream.end() - 428);
    Expect def;
    def.U32(15);
    def.bytes.insert(def.bytes.end(), {'T', 'i', 'm', 'e', 's', ' ', 'N', 'e', 'w', ' ', 'R', 'o', 'm', 'a', 'n'});
    def.U32(432);
    EXPECT_EQ(record, def.bytes);

    // store, load, store: the same bytes
    CBSpecManager loaded;
    Load(loaded, bytes);
    loaded.Engine().EndStream();
    EXPECT_EQ(s_loadingSpecManager, nullptr) << "reset after the read";
    // The first child is number 2, so style 3 is number 5.
    EXPECT_EQ(loaded.GetStyleSpec(3).ptr()->GetNumber(), 5);
    Bytes again = Store(loaded);
    // The loaded manager stores an id of its own; the original's is put over it so that the rest
    // can be compared byte for byte.
    scPutLE32(again.data(), doc.specs.GetId());
    EXPECT_EQ(again, bytes);
}

TEST(DocumentSpecManager, ASchemaOneRecordHasNoHyphenationWord)
{
    NewDocument doc;
    Bytes bytes = Store(doc.specs);
    // Bytes 8 to 11, after the id and the kind, are the hyphenation word that schema 1 lacks.
    bytes.erase(bytes.begin() + 8, bytes.begin() + 12);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    // No object header is read here, so the schema has to be set by hand.
    ar.SetObjectSchema(1);
    CBSpecManager loaded;
    // Cleared so that the 1 expected below can come only from Serialize.
    loaded.m_hyphenation = 0;
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.m_hyphenation, 1);
    EXPECT_TRUE(loaded.GetStyleSpec(9));
    loaded.Engine().EndStream();
}

TEST(DocumentSpecManager, AStreamTheEngineRefusesFailsTheLoad)
{
    NewDocument doc;
    Bytes bytes = Store(doc.specs);
    // The sum is 42: id and kind, hyphenation word, name count, the two names (16 and 6) and the
    // stream's length. Flipping every bit of the byte is sure to change it.
    bytes[8 + 4 + 4 + 16 + 6 + 4] ^= 0xFF;  // the stream's magic
    CBSpecManager loaded;
    EXPECT_THROW(Load(loaded, bytes), CArchiveException);
    EXPECT_FALSE(loaded.GetStyleSpec(0));
    EXPECT_EQ(s_loadingSpecManager, nullptr);
}

TEST(DocumentSpecManager, ALengthBeyondTheDataIsAnArchiveErrorNotAnAllocation)
{
    NewDocument doc;
    Bytes bytes = Store(doc.specs);
    // Offset 38, the stream's length, now claims almost 4 GB.
    scPutLE32(bytes.data() + 8 + 4 + 4 + 16 + 6, 0xFFFFFFF0u);
    int reports = 0;
    ArchiveErrorHandler previous = SetArchiveErrorHandler([&](const CArchiveException& e) {
        ++reports;
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    });
    CBSpecManager loaded;
    // Unlike a refused stream, this error goes to the handler and Load returns normally.
    Load(loaded, bytes);
    // The handler refers to the local `reports`, so it must be replaced before the test returns.
    SetArchiveErrorHandler(previous);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(loaded.GetStyleSpec(0));
}

// Keeps the engine running around each test that calls RebuildSpecs.
class Rebuild : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SCToolkitInit(nullptr), 0); }
    void TearDown() override { SCToolkitFini(); }
};

TEST_F(Rebuild, KeepLocalKeepsTextSetLocallyAndTheRestFollowsTheStyle)
{
    for (BOOL keepLocal : {TRUE, FALSE}) {
        CBStyleSet styles;  // style 6 at 10 points
        styles.GetStyle(6)->m_pointSize = 10.0f;
        CBSpecManager specs;
        specs.ApplyStyleSet(styles);
        TypeSpec body = specs.GetStyleSpec(6);
        // Sets the text style alone, so its size comes from the style: 10 points is 200 twips, and
        // after the change 12 points is 240.
        TypeSpec followed = Derive(body, {{SpecTag("gfns"), 2}});
        TypeSpec local = Derive(body, {{SpecTag("gsiz"), 280}});
        ASSERT_EQ(Resolve(followed).fPointSize, 200);
        styles.GetStyle(6)->m_pointSize = 12.0f;
        CBObList stories;
        specs.RebuildSpecs(styles, stories, keepLocal);
        // Read through the handle made before the rebuild: the spec is updated in place, so text
        // holding it follows the style.
        EXPECT_EQ(Resolve(followed).fPointSize, 240) << keepLocal;
        EXPECT_EQ(Resolve(followed).fTextStyle, 2u) << keepLocal;
        EXPECT_EQ(Resolve(local).fPointSize, keepLocal ? 280 : 280) << "a node's own entries stay either way";
        EXPECT_EQ(OwnValues(specs.GetStyleSpec(6)).count(SpecTag("uniq")), 0u) << "rebuilt specs have no uniq";
    }
}

TEST_F(Rebuild, KeepLocalMakesLocalDifferencesExplicit)
{
    CBStyleSet styles;
    CBSpecManager specs;
    specs.ApplyStyleSet(styles);
    TypeSpec body = specs.GetStyleSpec(6);
    TypeSpec indented = Derive(body, {{SpecTag("llbi"), 720}});
    // A child of `indented`, so the tab is a difference of this spec alone and must not turn up in
    // its parent.
    TypeSpec tabbed = Derive(indented, {{SpecTag("t1po"), 2000}, {SpecTag("t1al"), 2}});
    // Neither derived spec sets the alignment, so the new value must reach them by inheritance;
    // the indent of 100 must not replace the 720 set locally.
    styles.GetStyle(6)->m_alignment = 2;
    styles.GetStyle(6)->m_leftIndent = 100;
    CBObList stories;
    specs.RebuildSpecs(styles, stories, TRUE);
    std::map<uint32_t, int32_t> own = OwnValues(indented);
    EXPECT_EQ(own[SpecTag("llbi")], 720);
    EXPECT_EQ(own.count(SpecTag("paln")), 0u) << "it followed the style's alignment";
    EXPECT_EQ(own.count(SpecTag("t1po")), 0u);
    EXPECT_EQ(Resolve(indented).fAlignment, 2u);
    own = OwnValues(tabbed);
    EXPECT_EQ(own[SpecTag("t1po")], 2000);
    EXPECT_EQ(own[SpecTag("t1al")], 2);
    EXPECT_EQ(own[SpecTag("t1le")], 32) << "a zero leader is restated as a space";
}

}  // namespace
