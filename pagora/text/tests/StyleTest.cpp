// Tests of CBStyle (kind 2): one of a document's ten styles in the user's terms, and the entries
// its style spec stands for.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>

#include "pagora/Specmgr/SpecManager.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/FileErrorReport.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/StyleSetFolder.h"
#include "pagora/text/tests/ArchiveBytes.h"
#include "platform/testing/ScratchDir.h"

using namespace text_testing;

namespace {

// Writes styles and style sets to bytes or to files, reads them back and compares the fields, and
// checks which spec entries a style turns into. StyleRecord spells out the expected bytes of one
// style field by field, so that the set's layout is not checked against its own writer; it fits
// only styles without tabs, as it puts 0 where they would go. Reports counts archive errors, while
// the tests of failing files swap in a handler that collects the messages. The StyleSets tests run
// in a scratch folder, where SaveAs, the folder listing and loads by bare name meet in the
// StyleSet folder.
Expect StyleRecord(const CBStyle& s, DWORD id)
{
    Expect e;
    e.U32(id)
        .U32(2)
        .Str(s.m_fontName)
        .F32(s.m_pointSize)
        .U32(DWORD(s.m_colour))
        .U32(s.m_bold)
        .U32(s.m_italic)
        .U32(s.m_underline)
        .U32(s.m_smallCaps)
        .U32(s.m_allCaps)
        .U32(s.m_leftIndent)
        .U32(s.m_rightIndent)
        .U32(s.m_firstIndent)
        .U32(s.m_tabInterval)
        .U32(0)
        .U32(s.m_spacingMode)
        .U32(s.m_extraLeading)
        .U32(s.m_letterSpacing)
        .U32(s.m_alignment);
    return e;
}

// Counts archive errors for as long as it lives. The initialiser of previous installs the handler,
// so count must stay declared before it; the handler holds this object's address, so a Reports
// must not be copied or moved. The destructor puts the old handler back even when an ASSERT leaves
// the test early.
struct Reports {
    int count = 0;
    ArchiveErrorHandler previous = SetArchiveErrorHandler([this](const CArchiveException&) { ++count; });
    ~Reports() { SetArchiveErrorHandler(previous); }
};

TEST(Styles, TheValuedConstructorInfersTheSpacing)
{
    // The extra leading is weighed against the size in twips: 12 points are 240, so 0 gives mode
    // 0, half the size (120) mode 1 and the whole size (240) mode 2. Another amount, such as 70,
    // gives mode 3.
    EXPECT_EQ(CBStyle(12.0f, 0, "Arial", 0, 0, 1, 0).m_spacingMode, 0);
    EXPECT_EQ(CBStyle(12.0f, 120, "Arial", 0, 0, 1, 0).m_spacingMode, 1);
    EXPECT_EQ(CBStyle(12.0f, 240, "Arial", 0, 0, 1, 0).m_spacingMode, 2);
    const CBStyle custom(12.0f, 70, "Arial", 0, 0, 1, 0);
    EXPECT_EQ(custom.m_spacingMode, 3);
    EXPECT_EQ(custom.m_extraLeading, 70);
    // 9.4f lies slightly below 9.4, so the exact product is just under 188 and truncates to 187.
    // Held in a float, the product would round up to 188 before the cut, so it needs more
    // precision than that.
    EXPECT_EQ(CBStyle(9.4f, 0, "Arial", 1, 0, 1, 3).SizeInTwips(), 187) << "the f32 times 20, truncated";
}

TEST(Styles, TheRecordReadsBackWithItsTabsInStoredOrder)
{
    CBStyle style(19.0f, 40, "Arial", 1, 0, 1, 0);
    style.m_tabs.AddTail(CBTab(tabRight, '.', 3000));
    style.m_tabs.AddTail(CBTab(tabLeft, ' ', 1000));
    style.m_tabs.AddTail(CBTab(tabDecimal, '-', 2000));
    const Bytes bytes = Store(style);
    CBStyle back;
    // A tab already in the list must go when the record is read: the count below is 3, not 4.
    back.m_tabs.AddTail(CBTab(tabLeft, ' ', 5));
    Load(back, bytes);
    ASSERT_EQ(back.m_tabs.GetCount(), 3);
    auto tab = back.m_tabs.Begin();
    // The positions come back as 3000, 1000, 2000, in the order they were added; reading does not
    // sort them.
    EXPECT_EQ(tab->m_position, 3000u);
    EXPECT_EQ((++tab)->m_position, 1000u);
    EXPECT_EQ((++tab)->m_leader, '-');
    EXPECT_EQ(back.m_fontName, "Arial");
    EXPECT_EQ(back.m_spacingMode, 3);
    EXPECT_EQ(back.m_extraLeading, 40);
    EXPECT_EQ(back.GetId(), style.GetId());
    // Only the sizes are compared, since a tab is written through a copy with a new id and the
    // bytes therefore differ.
    const Bytes again = Store(back);
    EXPECT_EQ(again.size(), bytes.size());
}

TEST(Styles, ARecordCutShortIsReportedOnceAndEndsTheRead)
{
    CBStyle style;
    style.m_tabs.AddTail(CBTab(tabRight, '.', 3000));
    style.m_tabs.AddTail(CBTab(tabLeft, ' ', 1000));
    style.m_alignment = 2;
    Bytes bytes = Store(style);
    // The record ends with four 32-bit fields (16 bytes), after the second tab (17 bytes). Taking
    // 5 more leaves 12 bytes of the first tab: its id, kind and alignment, but no leader or
    // position.
    bytes.resize(bytes.size() - 16 - 17 - 5);  // inside the first tab
    CBStyle back;
    // Differs from the stored 2, so an alignment read in spite of the cut would show.
    back.m_alignment = 3;
    Reports reports;
    Load(back, bytes);
    EXPECT_EQ(reports.count, 1);
    EXPECT_EQ(back.m_alignment, 3) << "the fields not read keep their values";
}

TEST(Styles, FindStyleSpecWalksToTheNearestDigitName)
{
    scSpecManager manager;
    // Derives a child spec with one entry; the differing unique numbers set the specs apart from
    // each other.
    auto derive = [](const TypeSpec& from, int32_t unique) {
        scSpecEntryList list;
        list.Add({SpecTag("uniq"), unique});
        return AsSpec(from)->Derive(list);
    };
    TypeSpec three = derive(manager.GetRoot(), 3);
    TypeSpec child = derive(three, 4), grandchild = derive(child, 5);
    // Only this spec gets a style name, so the search from grandchild has to climb two levels,
    // while a search from three itself stops at once.
    AsSpec(three)->SetName(StyleSpecName(3));
    EXPECT_EQ(FindStyleSpec(grandchild), three);
    EXPECT_EQ(FindStyleSpec(three), three);
    static const char kTwo[] = "10";
    TypeSpec longName = derive(manager.GetRoot(), 6), below = derive(longName, 7);
    // A style name is one digit long. This one has two characters, so the walk from below passes
    // it and ends with an empty spec.
    AsSpec(longName)->SetName({kTwo, 2});
    EXPECT_FALSE(FindStyleSpec(below));
    EXPECT_FALSE(FindStyleSpec(TypeSpec()));
    manager.ClearNames();
}

TEST(Styles, EntriesFollowTheStylesFields)
{
    CBStyle style(15.0f, 80, "Times New Roman", 1, 1, 2, 1);
    // A left indent of -1 gives no entry at all, whereas the right indent of 0 gives an entry with
    // the value 0.
    style.m_leftIndent = -1;
    style.m_rightIndent = 0;
    style.m_smallCaps = 2;
    style.m_underline = 1;
    CBSpecValueList list;
    static const char kFont[] = "Times New Roman";
    CBStyleEntriesAttr(style, kFont).AppendTo(list, TypeSpec());
    // A tag may come more than once in the list; the map keeps its last value, and order keeps the
    // sequence of the tags.
    std::map<uint32_t, int32_t> last;
    std::vector<uint32_t> order;
    for (const scSpecEntry& e : list.Entries()) {
        last[e.fTag] = e.Value32();
        order.push_back(e.fTag);
    }
    EXPECT_EQ(order.front(), SpecTag("gfon"));
    EXPECT_EQ(list.Entries().front().FontName(), kFont);
    // 15 points times 20 twips.
    EXPECT_EQ(last[SpecTag("gsiz")], 300);
    EXPECT_EQ(last[SpecTag("mlso")], 50) << "loose";
    EXPECT_EQ(last[SpecTag("lled")], 80);
    EXPECT_EQ(last[SpecTag("gcol")], -1);
    // Bold, italic and underline share one entry, a bit for each: all three on make 7.
    EXPECT_EQ(last[SpecTag("gfns")], 7);
    EXPECT_EQ(last[SpecTag("gsca")], 0);
    // Asked with count, because indexing the map would add the missing tag with a 0 and hide that
    // it is absent.
    EXPECT_EQ(last.count(SpecTag("llbi")), 0u);
    EXPECT_EQ(last[SpecTag("lrbi")], 0);
    EXPECT_EQ(last[SpecTag("paln")], 0);
    EXPECT_EQ(last[SpecTag("dcap")], 0) << "centred switches drop capitals off";
    EXPECT_EQ(last[SpecTag("t0po")], 720);
    // The tab entries close the list, ending with the leader of slot nine.
    EXPECT_EQ(order.back(), SpecTag("t9le"));
}

// Gives each test a fresh scratch folder as its run folder, so that set files saved by one test
// cannot show up in the listing or file count of another.
class StyleSets : public ::testing::Test {
protected:
    ScratchDir fScratch;
    void SetUp() override { fScratch.UseAsRunFolder(); }
};

TEST_F(StyleSets, TheBuiltInSetOnAFile)
{
    CBStyleSet set;
    set.SetDefaults();
    const Bytes bytes = Store(set);
    Expect e;
    // Id, kind 3, empty file name and set name, the count in a byte, a 32-bit 0, then the count
    // again. The ten style records follow, each with an id of its own, which is why the ids are
    // taken from the set being stored.
    e.U32(set.GetId()).U32(3).Str("").Str("").U8(10).U32(0).U8(10);
    for (int i = 0; i < 10; ++i) {
        const Bytes style = StyleRecord(*set.GetStyle(i), set.GetStyle(i)->GetId()).bytes;
        e.bytes.insert(e.bytes.end(), style.begin(), style.end());
    }
    EXPECT_EQ(bytes, e.bytes);

    CBStyleSet back;
    Load(back, bytes);
    EXPECT_EQ(back.GetStyle(2)->m_pointSize, 32.0f);
    EXPECT_EQ(back.GetStyle(2)->m_spacingMode, 3);
    EXPECT_EQ(back.GetStyle(2)->m_extraLeading, 60);
    EXPECT_EQ(back.GetStyle(9)->m_italic, 1);
    EXPECT_EQ(back.GetStyle(7)->m_alignment, 3);
}

TEST_F(StyleSets, TheFileNameComesBeforeTheSetsName)
{
    // written out by hand: id 41, kind 3, file name, set's name, 0, 0, no styles
    Expect hand;
    // The two names differ, so reading them in the wrong order would show. With a count of 0 the
    // set drops from ten styles to none, and the id 41 is kept, or the bytes stored again could
    // not match.
    hand.U32(41).U32(3).Str("Spring.ss").Str("Spring newsletter").U8(0).U32(0).U8(0);
    CBStyleSet read;
    Load(read, hand.bytes);
    EXPECT_EQ(read.m_fileName, "Spring.ss");
    EXPECT_EQ(read.m_name, "Spring newsletter");
    EXPECT_EQ(read.m_count, 0);
    const Bytes stored = Store(read);
    EXPECT_EQ(stored, hand.bytes) << "stored in the same order";
}

TEST_F(StyleSets, ANewSetHoldsTenPlainStylesOnlySetDefaultsGivesTheBuiltInOnes)
{
    CBStyleSet set;
    EXPECT_EQ(set.GetStyle(0)->m_fontName, "Times New Roman");
    EXPECT_EQ(set.GetStyle(0)->m_pointSize, 12.0f);
    set.SetDefaults();
    EXPECT_EQ(set.GetStyle(0)->m_fontName, "Arial");
    EXPECT_EQ(set.GetStyle(0)->m_pointSize, 110.0f);
}

TEST_F(StyleSets, SaveAsWritesTheRecordIntoTheStyleSetFolder)
{
    CBStyleSet set;
    set.SetDefaults();
    // SaveAs takes the bare name, adds the ending for the file name and keeps the bare name as the
    // set's own; loading below shows that this name was already set when the record was written.
    ASSERT_TRUE(set.SaveAs("Newsletter"));
    EXPECT_EQ(set.m_fileName, "Newsletter.ss");
    const std::string path = fScratch.File("StyleSet/Newsletter.ss");
    ASSERT_TRUE(fScratch.Exists("StyleSet/Newsletter.ss"));
    CBStyleSet loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path, TRUE));
    EXPECT_EQ(loaded.m_name, "Newsletter");
    EXPECT_EQ(loaded.GetStyle(1)->m_pointSize, 70.0f);
    EXPECT_EQ(loaded.GetId(), set.GetId());
}

// A set is listed by its file name less ".ss", so that the name plus ".ss"
// opens it again: dots before the ending stay, other files and folders do not count.
TEST_F(StyleSets, TheFolderListsEachSetFileByItsNameWithoutTheEnding)
{
    const std::string folder = GetStyleSetFolder();
    EXPECT_TRUE(StyleSetNames(folder).empty());
    // The ending is matched by case, so SHOUT.SS is left out: its name plus ".ss" would be
    // SHOUT.ss, another file. In "Spring.2026.ss" only the last ending comes off.
    for (const char* file : {"Daily News.ss", "Spring.2026.ss", "SHOUT.SS", "notes.txt", "Daily News.ss.bak"})
        fScratch.Write(std::string("StyleSet/") + file, "x");
    fScratch.MakeDir("StyleSet/Folder.ss");
    std::vector<std::string> names = StyleSetNames(folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Daily News", "Spring.2026"}));
    // No folder name and a folder that does not exist both give an empty list, not an error.
    EXPECT_TRUE(StyleSetNames("").empty());
    EXPECT_TRUE(StyleSetNames(fScratch.File("missing")).empty());
}

// A set is opened as folder + file name: the process's current directory
// (here a folder holding a decoy of the same name) plays no part.
TEST_F(StyleSets, ABareFileNameLoadsFromTheStyleSetFolderWhereverTheProgramRuns)
{
    CBStyleSet set;
    set.SetDefaults();
    set.GetStyle(6)->m_pointSize = 17.0f;
    ASSERT_TRUE(set.SaveAs("Daily News"));
    ScratchDir elsewhere;
    elsewhere.Write("Daily News.ss", "not a style set");
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.Path());
    CBStyleSet loaded;
    const BOOL read = loaded.LoadFromFile("Daily News.ss", TRUE);
    // Put back before the ASSERT, which would leave the test at once with the process still inside
    // a folder that belongs to this test.
    std::filesystem::current_path(started);
    ASSERT_TRUE(read);
    EXPECT_EQ(loaded.m_name, "Daily News");
    EXPECT_EQ(loaded.GetStyle(6)->m_pointSize, 17.0f);
    EXPECT_EQ(StyleSetFilePath("/elsewhere/x.ss"), "/elsewhere/x.ss") << "a path of its own is kept";
}

// A write that fails part-way (a full disk, here the file-size limit) leaves
// the set's old file whole, with one report and no stray file beside it.
TEST_F(StyleSets, ASaveThatFailsLeavesTheOldFileWhole)
{
    CBStyleSet set;
    set.SetDefaults();
    ASSERT_TRUE(set.SaveAs("Daily News"));
    const std::string before = fScratch.Read("StyleSet/Daily News.ss");
    // The old file has to be larger than the 64-byte limit set below, or saving the set again
    // would not fail.
    ASSERT_GT(before.size(), 64u);
    set.GetStyle(6)->m_pointSize = 17.0f;
    std::vector<std::string> shown;
    FileOpenErrorHandler previous = SetFileOpenErrorHandler([&](const std::string& t) { shown.push_back(t); });
    // Passing the file-size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with an error that SaveAs can handle.
    void (*oldSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit is lowered. The hard one stays as it was, so the old limit can be
    // restored without special rights.
    const rlimit small{64, limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const BOOL saved = set.SaveAs("Daily News");
    // The limit holds for every file the process writes, so it is lifted before any check runs;
    // the result waits in saved.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldSignal);
    SetFileOpenErrorHandler(previous);
    EXPECT_FALSE(saved);
    EXPECT_EQ(fScratch.Read("StyleSet/Daily News.ss"), before);
    EXPECT_EQ(shown.size(), 1u);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(fScratch.File("StyleSet"))) ++files;
    EXPECT_EQ(files, 1u);
    ASSERT_TRUE(set.SaveAs("Daily News")) << "with room again";
    CBStyleSet loaded;
    ASSERT_TRUE(loaded.LoadFromFile(fScratch.File("StyleSet/Daily News.ss"), TRUE));
    EXPECT_EQ(loaded.GetStyle(6)->m_pointSize, 17.0f);
}

TEST_F(StyleSets, AMissingFileIsReportedWhenAsked)
{
    std::vector<std::string> shown;
    FileOpenErrorHandler previous = SetFileOpenErrorHandler([&](const std::string& t) { shown.push_back(t); });
    CBStyleSet set;
    EXPECT_FALSE(set.LoadFromFile(fScratch.File("StyleSet/none.ss"), FALSE));
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(set.LoadFromFile(fScratch.File("StyleSet/none.ss"), TRUE));
    // The handler refers to the local list shown, so it must be replaced before the test ends, and
    // before the ASSERT, which may leave early.
    SetFileOpenErrorHandler(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("because File not found."), std::string::npos);
}

TEST_F(StyleSets, ADamagedFileLeavesTheSetAsItWasWithOneReport)
{
    CBStyleSet good;
    good.SetDefaults();
    const Bytes bytes = Store(good);
    // Offset 15: 8 bytes of id and kind, a byte for each of the two empty strings, the first count
    // at offset 10, and the 32-bit field at 11 to 14. Hence secondCount - 5 is the first count.
    const size_t secondCount = 8 + 1 + 1 + 1 + 4;
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        bool loads;
        int styles;
    };
    const std::vector<Case> cases = {
        {"cut inside style 4", [](Bytes& b) { b.resize(b.size() / 2); }, false, 0},
        {"a count above ten", [&](Bytes& b) { b[secondCount] = 11; }, false, 0},
        {"the two counts differ: the second holds", [&](Bytes& b) { b[secondCount - 5] = 7; }, true, 10},
        {"count 3 replaces styles 0-2", [&](Bytes& b) { b[secondCount] = 3; }, true, 3},
    };
    for (const Case& c : cases) {
        Bytes damaged = bytes;
        c.damage(damaged);
        fScratch.Write("StyleSet/damaged.ss", std::string(damaged.begin(), damaged.end()));
        CBStyleSet set;  // ten Times New Roman 12
        // A mark on a style beyond the first three: it must survive a file that counts 3 and be
        // replaced by one that counts 10.
        set.GetStyle(5)->m_pointSize = 5.0f;
        Reports reports;
        EXPECT_EQ(set.LoadFromFile(fScratch.File("StyleSet/damaged.ss"), TRUE), c.loads ? TRUE : FALSE) << c.what;
        EXPECT_EQ(reports.count, c.loads ? 0 : 1) << c.what;
        // Half the file still holds several whole styles, yet a failed load may leave no trace of
        // them: style 0 keeps its old font and the count stays 10.
        if (!c.loads) {
            EXPECT_EQ(set.GetStyle(0)->m_fontName, "Times New Roman") << c.what;
            EXPECT_EQ(set.m_count, 10) << c.what;
            continue;
        }
        EXPECT_EQ(set.m_count, c.styles) << c.what;
        EXPECT_EQ(set.GetStyle(2)->m_pointSize, 32.0f) << c.what;
        // With a count of 3, styles 0 to 2 are read and the rest of the file is passed over
        // without a report. Style 5 can still be reached and keeps its 5 points; a full load gives
        // it 13.
        EXPECT_EQ(set.GetStyle(5)->m_pointSize, c.styles == 3 ? 5.0f : 13.0f) << c.what;
    }
}

}  // namespace
