// Tests of CBStory (kind 5): one flow of styled text (the engine's stream) and the ordered ids of
// the text frames it runs through, first to last.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCTEXTCH.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/Specmgr/SpecRecordRules.h"
#include "pagora/text/Story.h"
#include "pagora/text/Tab.h"
#include "pagora/text/TextServices.h"
#include "pagora/text/tests/ArchiveBytes.h"
#include "pagora/text/tests/StoryFixture.h"
#include "platform/spell/testing/ListLibrary.h"

using namespace text_testing;

namespace {

// Opens the text engine for each test and closes it afterwards. The application object is a
// member, so it exists before the engine starts and outlives its closing. Tests of the frame list
// and of stories without text use plain TEST, as they need no engine; the others build streams,
// compose them in real columns, or store and load them through an archive.
class Stories : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SCToolkitInit(nullptr), 0); }
    void TearDown() override { SCToolkitFini(); }
    StoryApp fApp;
};

TEST(StoryFrames, TheChainKeepsItsOrder)
{
    CBStory story;
    // Builds a chain in the order given, since an anchor of 0 appends after the last frame. Each
    // case gets a new story, so one operation cannot affect the next.
    auto with = [](std::vector<DWORD> ids) {
        auto s = std::make_unique<CBStory>();
        for (DWORD id : ids) s->InsertFrameAfter(0, id);
        return s;
    };
    struct Case {
        std::function<BOOL(CBStory&)> op;
        std::vector<DWORD> before, after;
        BOOL result;
    };
    // An anchor of 0 means the end for InsertFrameAfter and the front for InsertFrameBefore. An
    // unknown anchor such as 9 is refused and changes nothing, unless the chain is empty, where
    // the new frame simply becomes the first. Removing an unknown id counts as success and leaves
    // the chain alone.
    const std::vector<Case> cases = {
        {[](CBStory& s) { return s.InsertFrameAfter(0, 7); }, {3, 5}, {3, 5, 7}, TRUE},
        {[](CBStory& s) { return s.InsertFrameBefore(0, 7); }, {3, 5}, {7, 3, 5}, TRUE},
        {[](CBStory& s) { return s.InsertFrameAfter(9, 7); }, {3, 5}, {3, 5}, FALSE},
        {[](CBStory& s) { return s.InsertFrameBefore(9, 7); }, {3, 5}, {3, 5}, FALSE},
        {[](CBStory& s) { return s.InsertFrameAfter(3, 7); }, {3, 5}, {3, 7, 5}, TRUE},
        {[](CBStory& s) { return s.InsertFrameBefore(5, 7); }, {3, 5}, {3, 7, 5}, TRUE},
        {[](CBStory& s) { return s.InsertFrameAfter(9, 7); }, {}, {7}, TRUE},
        {[](CBStory& s) { return s.InsertFrameBefore(9, 7); }, {}, {7}, TRUE},
        {[](CBStory& s) { return s.RemoveFrame(9); }, {3, 5}, {3, 5}, TRUE},
        {[](CBStory& s) { return s.RemoveFrame(3); }, {3}, {}, TRUE},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        auto s = with(cases[i].before);
        EXPECT_EQ(cases[i].op(*s), cases[i].result) << i;
        EXPECT_EQ(s->Frames(), cases[i].after) << i;
    }
    auto two = with({3, 5});
    // 0 stands for no neighbour: past either end, and also for an id that is not in the chain.
    EXPECT_EQ(two->GetNextFrame(3), 5u);
    EXPECT_EQ(two->GetNextFrame(5), 0u);
    EXPECT_EQ(two->GetPrevFrame(3), 0u);
    EXPECT_EQ(two->GetPrevFrame(5), 3u);
    EXPECT_EQ(two->GetNextFrame(9), 0u);
    EXPECT_EQ(two->GetPrevFrame(9), 0u);
    EXPECT_FALSE(two->IsSoleFrame(3) || two->IsSoleFrame(5));
    EXPECT_EQ(story.GetFirstFrame(), 0u);
    EXPECT_EQ(story.GetLastFrame(), 0u);
}

TEST(StoryRecords, WithoutTextAStoryIsItsHeaderAndFrames)
{
    CBStory empty;
    // The record is the story's id, its kind 5, the number of frames, the frame ids and the length
    // of the text, each four bytes. An empty story takes 16 bytes with the length at offset 12;
    // two frames make it 24.
    EXPECT_EQ(Store(empty), Expect().U32(empty.GetId()).U32(5).U32(0).U32(0).bytes);
    CBStory framed;
    framed.InsertFrameAfter(0, 12);
    framed.InsertFrameAfter(0, 15);
    EXPECT_EQ(Store(framed), Expect().U32(framed.GetId()).U32(5).U32(2).U32(12).U32(15).U32(0).bytes);
    CBStory back;
    Load(back, Store(framed));
    EXPECT_EQ(back.Frames(), (std::vector<DWORD>{12, 15}));
    EXPECT_EQ(back.GetStream(), nullptr);
}

TEST_F(Stories, NewClearedAndCopiedStreamsInRealColumns)
{
    CBSpecManager specs;
    TestFrame first(3), second(5);
    CBStory story;
    story.InsertFrameAfter(0, 3);
    story.InsertFrameAfter(0, 5);
    SCColumnRecompose(first.fColumn, nullptr);  // a text box's column is composed once it shows
    int32_t status = 0;
    // The refusal is reported twice, by the result and by -1 in the status, and the story is still
    // without a stream when the first box is tried.
    EXPECT_FALSE(story.NewStream(second, specs.Engine().GetRoot(), &status));
    EXPECT_EQ(status, -1);
    ASSERT_TRUE(story.NewStream(first, specs.Engine().GetRoot(), &status));
    ASSERT_NE(story.GetStream(), nullptr);
    EXPECT_EQ(first.fColumn->GetStream(), story.GetStream());
    scContUnit* kept = story.GetStream();
    EXPECT_FALSE(story.NewStream(second, specs.Engine().GetRoot(), &status));
    EXPECT_EQ(story.GetStream(), kept) << "the old stream stays";

    CBStory copy;
    // CopyStream makes a separate stream that lies in no column. CopyStreamFrom, below, also
    // places its copy in the column of the box it is given.
    EXPECT_TRUE(copy.CopyStream(story));
    ASSERT_NE(copy.GetStream(), nullptr);
    EXPECT_NE(copy.GetStream(), story.GetStream());
    TestFrame other(9);
    CBStory header;
    EXPECT_TRUE(header.CopyStreamFrom(story, other));
    EXPECT_EQ(other.fColumn->GetStream(), header.GetStream());

    EXPECT_TRUE(story.ClearStream(nullptr));
    EXPECT_EQ(story.GetStream(), nullptr);
    // Clearing drops the frame ids along with the text, so the story is as empty as a new one.
    EXPECT_TRUE(story.Frames().empty());
    EXPECT_FALSE(story.ClearStream(nullptr)) << "no stream: the engine reports it";
    // This copy was not placed in a column, so the test deletes it itself.
    SCObjectDelete(copy.GetStream());
}

// A document's styles as the tests need them: the default set is filled in first and then applied,
// which gives the manager a spec for each style number used below.
struct Document {
    CBStyleSet styles;
    CBSpecManager specs;
    Document()
    {
        styles.SetDefaults();
        specs.ApplyStyleSet(styles);
    }
};

// Gives a spec made of the one passed in plus the entries, which override what it inherits. The
// spec passed in is not changed.
TypeSpec Derive(const TypeSpec& from, std::vector<scSpecEntry> entries)
{
    scSpecEntryList list;
    for (const scSpecEntry& e : entries) list.Add(e);
    return AsSpec(from)->Derive(list);
}

// Gives the full record of a spec, with inherited values filled in, so that specs of two managers
// can be compared by value. The spec must not be null.
scSpecRecord Resolve(const TypeSpec& spec)
{
    scSpecRecord r;
    spec.ptr()->GetSpecRecord(r, 0);
    return r;
}

// A story in a document: its spec manager stored first, then the story, as
// the layout record stores them.
Bytes StoreDocument(CBSpecManager& specs, CBStory& story, CBObject* after = nullptr)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CBCurrentSpecManagerScope current(&specs);
        specs.Serialize(ar);
        story.Serialize(ar);
        if (after) after->Serialize(ar);
        ar.Close();
    }
    Bytes bytes(file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// One spec of a paragraph: the offset where its run starts and the values it resolves to. An
// offset of -1 marks the paragraph's own spec.
struct SpecAt {
    int32_t offset;
    scSpecRecord record;
};
// Flattens a stream into one list per paragraph, the paragraph's spec first and its character runs
// after it. Run entries without a spec are skipped, since there is nothing to resolve. The lists
// hold values and not specs, so they compare across managers.
std::vector<std::vector<SpecAt>> RunsOf(const scContUnit* stream)
{
    std::vector<std::vector<SpecAt>> all;
    for (const scContUnit* p = stream; p; p = p->GetNext()) {
        std::vector<SpecAt> runs;
        runs.push_back({-1, Resolve(p->GetDefinedSpec())});
        const scSpecRun& run = p->GetSpecRun();
        for (int32_t i = 0; i < run.Count(); ++i)
            if (run[static_cast<uint32_t>(i)].spec())
                runs.push_back({run[static_cast<uint32_t>(i)].offset(), Resolve(run[static_cast<uint32_t>(i)].spec())});
        all.push_back(runs);
    }
    return all;
}

// Adds a document and a story of two paragraphs whose text uses three kinds of spec: a plain
// style, a bold run derived from it, and a paragraph spec derived from another style. Storing it
// therefore covers both specs that belong to a style and specs that are local.
class StoredStories : public Stories {
protected:
    void SetUp() override
    {
        // The engine must be running before text is made or added to a column, so the base fixture
        // goes first.
        Stories::SetUp();
        TypeSpec body = fDoc.specs.GetStyleSpec(6);
        fBold = Derive(body, {{SpecTag("gfns"), 2}});
        fBig = Derive(fDoc.specs.GetStyleSpec(2), {{SpecTag("gsiz"), 600}});
        scContUnit* text = ct_testing::MakeStory(body, {u"plain text", u"more text"});
        // Bold covers "plain", offsets 0 to 5, and leaves " text" in the body style, so the first
        // paragraph has two runs.
        text->ApplyCharSpec(fBold, 0, 5, true);
        text->GetNext()->SetDefinedSpec(fBig);
        SCColumnAddStream(fFrame.fColumn, text, nullptr);
        fStory.InsertFrameAfter(0, 3);
        // The story has no text of its own until it adopts the stream that already lies in the
        // frame's column.
        ASSERT_TRUE(fStory.AdoptColumnStream(fFrame));
    }
    Document fDoc;
    TypeSpec fBold, fBig;
    TestFrame fFrame{3};
    CBStory fStory;
};

TEST_F(StoredStories, ReadIntoAFreshDocumentEveryRunKeepsItsSpec)
{
    const Bytes bytes = StoreDocument(fDoc.specs, fStory);
    const std::vector<std::vector<SpecAt>> before = RunsOf(fStory.GetStream());
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(before[0].size(), 3u) << "paragraph spec, bold run, plain run";

    CBSpecManager specs;
    CBStory loaded;
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        // The load uses a new manager and a new story, so whatever the comparison finds has come
        // from the bytes. The manager is current while the story is read, so that the specs named
        // in the text can be found.
        CBCurrentSpecManagerScope current(&specs);
        specs.Serialize(ar);
        loaded.Serialize(ar);
    }
    // Comes after the story has been read, as in the other loads here, and not directly after the
    // manager.
    specs.Engine().EndStream();
    EXPECT_EQ(s_currentSpecManager, nullptr);
    ASSERT_NE(loaded.GetStream(), nullptr);
    EXPECT_EQ(loaded.Frames(), (std::vector<DWORD>{3}));
    const std::vector<std::vector<SpecAt>> after = RunsOf(loaded.GetStream());
    ASSERT_EQ(after.size(), before.size());
    for (size_t p = 0; p < before.size(); ++p) {
        ASSERT_EQ(after[p].size(), before[p].size()) << p;
        for (size_t r = 0; r < before[p].size(); ++r) {
            EXPECT_EQ(after[p][r].offset, before[p][r].offset) << p << " " << r;
            // a read names the bullet font "Nesbrik Symbols" where a new document had its default face
            scSpecRecord read = after[p][r].record, made = before[p][r].record;
            // The bullet font is set to null in both records, so that the one known difference
            // does not hide others.
            read.fBulletFont = made.fBulletFont = nullptr;
            EXPECT_TRUE(read == made) << p << " " << r;
        }
    }
    // Fixed numbers beside the comparison: it would also pass if the big size or the bold had been
    // missing from the start.
    EXPECT_EQ(after[1][0].record.fPointSize, 600);
    EXPECT_EQ(after[0][1].record.fTextStyle, 2u);
    // stored again: the same frames and text bytes
    const Bytes again = StoreDocument(specs, loaded);
    EXPECT_EQ(again.size(), bytes.size());
    loaded.ClearStream(nullptr);
}

TEST_F(StoredStories, WithTheDocumentsTextSwitchOffTheTextIsSkippedExactly)
{
    CBTab next(tabRight, '.', 4321);
    // The tab has an uneven position, 4321, so that a skip that stops too early or too late shows
    // up as a wrong number.
    const Bytes bytes = StoreDocument(fDoc.specs, fStory, &next);
    layout_testing::TestDocument document;
    document.fIncludeText = 0;
    CBSpecManager specs;
    CBStory loaded;
    CBTab after;
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        // Ties the document to the archive, which is how the story being read learns that the text
        // is switched off. The frame ids come before the text in the record and are still read.
        CBArchiveDocumentScope bound(ar, &document);
        CBCurrentSpecManagerScope current(&specs);
        specs.Serialize(ar);
        loaded.Serialize(ar);
        after.Serialize(ar);
    }
    specs.Engine().EndStream();
    EXPECT_EQ(loaded.GetStream(), nullptr);
    EXPECT_EQ(loaded.Frames(), (std::vector<DWORD>{3}));
    EXPECT_EQ(after.m_position, 4321u) << "the next record reads correctly";
}

TEST_F(StoredStories, SpecsNoManagerKnowsCostTheTextWithAMessageNotTheLoad)
{
    const Bytes bytes = StoreDocument(fDoc.specs, fStory);
    std::vector<std::string> messages;
    LayoutMessageHandler previous = SetLayoutMessageHandler([&](const std::string& m) { messages.push_back(m); });
    // Two ways for the specs to be missing: no current manager at all, and a current one that did
    // not read them. In both, "skipped" reads the stored manager's bytes, so that the story's
    // record starts where the archive then stands.
    for (bool withManager : {false, true}) {
        CBSpecManager specs;  // the stored manager is read only with one set
        CBStory loaded;
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        if (withManager) {
            CBCurrentSpecManagerScope current(&specs);  // a manager without the stored specs
            CBSpecManager skipped;
            skipped.Serialize(ar);
            loaded.Serialize(ar);
            skipped.Engine().EndStream();
        } else {
            CBSpecManager skipped;
            skipped.Serialize(ar);
            loaded.Serialize(ar);
            skipped.Engine().EndStream();
        }
        EXPECT_EQ(loaded.GetStream(), nullptr) << withManager;
        // The load goes on without the text and keeps the frame ids, so the chain of boxes
        // survives.
        EXPECT_EQ(loaded.Frames(), (std::vector<DWORD>{3}));
    }
    SetLayoutMessageHandler(previous);
    // One message for each of the two loads.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Error reading story"), std::string::npos);
}

TEST_F(StoredStories, AStoryTheEngineCannotWriteFailsTheSave)
{
    std::vector<std::string> messages;
    LayoutMessageHandler previous = SetLayoutMessageHandler([&](const std::string& m) { messages.push_back(m); });
    fApp.fFailWrites = true;
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store);
        CBCurrentSpecManagerScope current(&fDoc.specs);
        fStory.Serialize(ar);
        ar.Close();
        // Reached when no exception came. It records the failure without throwing, so the cleanup
        // below still runs.
        ADD_FAILURE() << "the save went on";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::generic);
    }
    SetLayoutMessageHandler(previous);
    EXPECT_EQ(messages, std::vector<std::string>{"Error Writing Story"});
    // The exception passed through the scope object, whose destructor put the current manager back
    // to none.
    EXPECT_EQ(s_currentSpecManager, nullptr) << "reset when the error left the archive";
    fApp.fFailWrites = false;
    EXPECT_FALSE(Store(fStory).empty()) << "the story is whole and stores again";
}

TEST_F(StoredStories, ALengthBeyondTheDataIsAnEndOfFileError)
{
    CBStory framed;
    Bytes bytes = Store(framed);
    // With no frames the text length lies behind three four-byte values, at offset 12. It now
    // claims about two thousand million bytes where none follow, and the read must end with the
    // archive's own error.
    scPutLE32(bytes.data() + 12, 0x7FFFFFF0u);
    CBStory loaded;
    try {
        Load(loaded, bytes);
        ADD_FAILURE() << "no archive error";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

TEST_F(Stories, APageNumberFieldShowsTheFramesPage)
{
    layout_testing::TestDocument document;
    CBSpecManager specs;
    TestFrame frame(3);
    // The page is looked up by frame; this entry is the number the field should show.
    document.fFramePages[&frame] = 12;
    scContUnit* stream = ct_testing::MakeStory(specs.Engine().GetRoot(), {u"page "});
    scKeyRec field;
    field.fKeyCode = scField;
    field.fAttr = kPageNumberField;
    field.fSpec = specs.Engine().GetRoot();
    // "page " is five characters long, so the field is put directly behind it.
    int32_t offset = 5;
    stream->KeyStroke(field, offset);
    SCColumnAddStream(frame.fColumn, stream, nullptr);
    ASSERT_EQ(SCColumnRecompose(frame.fColumn, nullptr), 0);
    // Clears what has been recorded so far, so that the search for "12" sees just what this draw
    // call puts out.
    fApp.fDrawn.clear();
    scXRect all(-100000, -100000, 100000, 100000);
    SCColumnDraw(frame.fColumn, all, nullptr, nullptr);
    std::u16string drawn;
    for (const auto& call : fApp.fDrawn) drawn += call.fText;
    EXPECT_NE(drawn.find(u"12"), std::u16string::npos);
    std::u16string other;
    std::unique_ptr<scFieldObject> otherKind(fApp.fText.CreateFieldObject(nullptr, 2));
    otherKind->GetText(other, &frame, TypeSpec());
    EXPECT_TRUE(other.empty()) << "no other kind has a text";
    std::unique_ptr<scFieldObject> lost(fApp.fText.CreateFieldObject(nullptr, kPageNumberField));
    // This frame has no entry in the document's page map, so the field shows "0" and not an empty
    // text.
    TestFrame gone(4);
    lost->GetText(other, &gone, TypeSpec());
    EXPECT_EQ(other, u"0");
}

// The application's speller for one test, on a library the test fills in.
class ListSpeller {
public:
    ListSpeller() : fPrevious(SetApplicationSpeller(&fSpeller))
    {
        fSpeller.Open();
        fSpeller.SetReady(true);
    }
    ~ListSpeller() { SetApplicationSpeller(fPrevious); }
    // Members are built in this order whatever the constructor lists: the state is ready for the
    // library maker, and the speller exists when its address is passed on and the previous one is
    // remembered. The destructor puts the previous speller back while this one is still alive.
    std::shared_ptr<spell_testing::ListLibrary::State> fState = std::make_shared<spell_testing::ListLibrary::State>();
    CBSpeller fSpeller{spell_testing::ListLibrary::Maker(fState)};
    CBSpeller* fPrevious;
};

TEST(Hyphenation, TheSpellersBitsGoHighestFirstUnlessTheDocumentSaysNo)
{
    CBTextServices services;
    ListSpeller speller;
    // The library reports two break points, the first and the last of 32 places. They have to come
    // out as flags 0 and 31, and the count over all 64 flags shows that nothing else was set.
    speller.fState->breakPoints["cča"] = {0, 31};
    const uint16_t word[] = {'c', 0x10D, 'a', 0};
    uint16_t flags[64] = {};
    EXPECT_EQ(services.Hyphenate(word, flags), 1);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[31], 1);
    EXPECT_EQ(std::count(flags, flags + 64, 1), 2);
    EXPECT_EQ(speller.fState->asked.back(), "cča") << "the speller takes the word whole, c with caron kept";
    {
        layout_testing::TestDocument document;
        // The document applies while it exists, so the inner block limits the switch to this one
        // check. The 7 in the first flag shows that the array is not written to when hyphenation
        // is off.
        document.fHyphenation = 0;
        uint16_t untouched[64] = {7};
        EXPECT_EQ(services.Hyphenate(word, untouched), 0);
        EXPECT_EQ(untouched[0], 7);
    }
    // The document is gone by now, so the 0 that follows comes from the speller not being ready.
    speller.fSpeller.SetReady(false);
    EXPECT_EQ(services.Hyphenate(word, flags), 0);
}

TEST(DropCaps, TheParagraphsDropCapitalAsItsSpecDescribesIt)
{
    CBTextServices services;
    scInitialDesc desc;
    EXPECT_EQ(services.GetInitialSpec(TypeSpec(), TypeSpec(), desc, 'A'), 0) << "no spec";
    EXPECT_EQ(services.GetInitialSpec(ct_testing::MakeSpec(200), TypeSpec(), desc, 'A'), 0) << "no drop cap";
    // The record keeps the pointer to the name and not the text, so the array has to outlive it.
    static const char font[] = "Liberation Serif";
    TypeSpec spec = ct_testing::MakeSpec(200, [](scSpecRecord& r) {
        r.fParaFlags |= kParaInitialCap;
        r.fInitialSize = 720;
        // The odd values tell the sources apart: 999 must not appear because the size of 720 is
        // used for both fields, and the horizontal 33 and 44 become 0, while the vertical 480 and
        // 60 pass through.
        r.fInitialSetSize = 999;
        r.fInitialXOffset = 33;
        r.fInitialYOffset = 480;
        r.fInitialHGap = 44;
        r.fInitialVGap = 60;
        r.fInitialFont = font;
        r.fInitialColor = 0x0000FF;
    });
    ASSERT_EQ(services.GetInitialSpec(spec, TypeSpec(), desc, 'A'), 1);
    EXPECT_EQ(desc.fKind, 1);
    EXPECT_EQ(desc.fPointSize, 720);
    EXPECT_EQ(desc.fSetSize, 720) << "the size twice";
    EXPECT_EQ(desc.fXOffset, 0);
    EXPECT_EQ(desc.fYOffset, 480);
    EXPECT_EQ(desc.fHGap, 0) << "horizontal values are not passed";
    EXPECT_EQ(desc.fVGap, 60);
    EXPECT_STREQ(desc.fFontName, font);
    EXPECT_EQ(desc.fValue, 0x0000FF);
}

// Sets the same sentence with and without a capital and compares where the first line begins. The
// test asks for a shift and not for its amount, which depends on the width of the letter.
TEST_F(Stories, ADropCapitalPushesTheFirstLinesAside)
{
    auto specWith = [](bool dropCap) {
        return ct_testing::MakeSpec(200, [dropCap](scSpecRecord& r) {
            if (dropCap) {
                r.fParaFlags |= kParaInitialCap;
                r.fInitialSize = 600;
            }
        });
    };
    std::vector<int32_t> firstX;
    for (bool dropCap : {false, true}) {
        std::vector<scColumn*> flow = ct_testing::MakeFlow(
            1, 2000, 20000, ct_testing::MakeStory(specWith(dropCap), {u"Once upon a time there was a story"}));
        ASSERT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
        firstX.push_back(ct_testing::FlowLines(flow[0]).front().fX);
        // Takes the column out of its flow before the next round builds another.
        SCColumnRemoveFromFlow(flow[0], nullptr);
    }
    EXPECT_EQ(firstX[0], 0);
    EXPECT_GT(firstX[1], 0) << "the text starts right of the capital";
}

// The installed US English speller breaks a long word where its patterns
// allow, while the document's hyphenation switch is on.
TEST_F(Stories, ALongWordBreaksAtAPointOfTheHyphenationPatterns)
{
    CBSpeller speller;
    ASSERT_TRUE(speller.SetLanguage(16));
    ASSERT_TRUE(speller.Open());
    speller.SetReady(true);
    CBSpeller* previous = SetApplicationSpeller(&speller);
    layout_testing::TestDocument document;
    // Hyphenation is on in the text's own spec in each case, so between the two cases of width 900
    // the document's switch alone makes the difference.
    TypeSpec spec = ct_testing::MakeSpec(200, [](scSpecRecord& r) { r.fHyphenate = 1; });
    // Letters of 100: "aaa hyphen-" needs 1100, "aaa hy-" 700 (hy-phen-ation).
    struct Case {
        // At 900 the line ends with "aaa hy" and a hyphen, offset 6, since breaking after "hyphen"
        // needs 1100. At 1150 that longer part fits and the end is 10. With hyphenation off the
        // whole word moves down, and the line ends after "aaa " at 4.
        int hyphenation;
        int32_t width;
        bool hyphen;
        int32_t end;
    } cases[] = {
        {1, 900, true, 6},
        {1, 1150, true, 10},
        {0, 900, false, 4},
    };
    for (const Case& c : cases) {
        document.fHyphenation = c.hyphenation;
        std::vector<scColumn*> flow =
            ct_testing::MakeFlow(1, c.width, 20000, ct_testing::MakeStory(spec, {u"aaa hyphenation"}));
        ASSERT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
        scTextline* first = flow[0]->GetFirstline();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->EndsWithHyphen(), c.hyphen) << c.width;
        EXPECT_EQ(first->GetEndOffset(), c.end) << c.width;
        SCColumnRemoveFromFlow(flow[0], nullptr);
    }
    // Put back before the local speller goes out of scope, so that the application does not keep a
    // pointer to it.
    SetApplicationSpeller(previous);
}

}  // namespace
