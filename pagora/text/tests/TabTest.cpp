// Tests of tab stops on the application side.
#include <gtest/gtest.h>

#include <vector>

#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/text/Tab.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"

namespace {

// Checks a tab stop in its two forms: the record written to an archive, and the spec entries that
// a list of tabs turns into. Stored closes the archive before it measures the memory file, because
// the archive buffers what it is given. Collected flattens the entries into pairs of tag and
// value, three for each slot, so slot n starts at index 3n; slot 0 carries the default interval
// and slots 1 to 9 the tabs.
std::vector<BYTE> Stored(CBTab& tab)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        tab.Serialize(ar);
        ar.Close();
    }
    const auto size = static_cast<UINT>(file.GetLength());
    std::vector<BYTE> bytes(size);
    // Writing left the position at the end, so without this the read would get nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), size);
    return bytes;
}

TEST(TabRecord, IsTheHeaderAlignmentLeaderAndPosition)
{
    CBTab original(tabRight, '.', 2880);
    CBTab copy(original);  // owners write through a copy
    EXPECT_EQ(copy.GetKind(), DWORD(kindTab));
    EXPECT_NE(copy.GetId(), original.GetId());
    const std::vector<BYTE> bytes = Stored(copy);
    const DWORD id = copy.GetId();
    const std::vector<BYTE> expected = {
        BYTE(id), BYTE(id >> 8), BYTE(id >> 16), BYTE(id >> 24), 6, 0, 0, 0, 2, 0, 0, 0, '.', 0x40, 0x0B, 0, 0};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.size(), 17u);

    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CBTab back;
    back.Serialize(ar);
    EXPECT_EQ(back.m_alignment, DWORD(tabRight));
    EXPECT_EQ(back.m_leader, '.');
    EXPECT_EQ(back.m_position, 2880u);
    EXPECT_EQ(back.GetId(), id);
}

TEST(TabRecord, ACutRecordIsReportedOnceAndKeepsTheFieldsNotRead)
{
    int reports = 0;
    ArchiveErrorHandler previous = SetArchiveErrorHandler([&](const CArchiveException&) { ++reports; });
    // Thirteen bytes: id, kind, alignment 3 and the leader, with the position missing. Serialize
    // handles the error itself, so the test goes on and the tab keeps its old 77.
    const std::vector<BYTE> cut = {1, 0, 0, 0, 6, 0, 0, 0, 3, 0, 0, 0, '-'};
    CMemFile file(cut.data(), static_cast<UINT>(cut.size()));
    CArchive ar(&file, CArchive::load);
    CBTab tab(tabLeft, ' ', 77);
    tab.Serialize(ar);
    SetArchiveErrorHandler(previous);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(tab.m_alignment, DWORD(tabDecimal));
    EXPECT_EQ(tab.m_leader, '-');
    EXPECT_EQ(tab.m_position, 77u);
}

TEST(TabRecord, SavingTheSameTabTwiceGivesTwoIdsOfKindSix)
{
    CBTab tab(tabLeft, ' ', 100);
    CBTab first(tab), second(tab);
    EXPECT_NE(first.GetId(), second.GetId());
    EXPECT_EQ(second.GetKind(), DWORD(kindTab));
    // A tab made without values has no kind, unlike the copies above.
    CBTab plain;
    EXPECT_EQ(plain.GetKind(), DWORD(kindNone));
}

std::vector<std::pair<uint32_t, int32_t>> Collected(CBTabSpecAttr& attr)
{
    CBSpecValueList list;
    attr.AppendTo(list, TypeSpec());
    std::vector<std::pair<uint32_t, int32_t>> out;
    for (const scSpecEntry& e : list.Entries()) {
        EXPECT_EQ(e.fOperation, uint32_t(specSet));
        out.emplace_back(e.fTag, e.Value32());
    }
    return out;
}

TEST(TabSpecAttr, AlwaysGivesThirtyEntries)
{
    CBTabList none;
    CBTabSpecAttr empty(0, none);
    const auto entries = Collected(empty);
    ASSERT_EQ(entries.size(), 30u);
    EXPECT_EQ(entries[0], std::make_pair(SpecTag("t0po"), 720)) << "an interval of 0 or below is 720";
    EXPECT_EQ(entries[1], std::make_pair(SpecTag("t0al"), 1));
    EXPECT_EQ(entries[2], std::make_pair(SpecTag("t0le"), 0));
    // Slots without a tab are still given, with zeros, so the list keeps its fixed length.
    for (size_t i = 3; i < 30; ++i) EXPECT_EQ(entries[i].second, 0);
    EXPECT_EQ(entries[29].first, SpecTag("t9le"));
}

TEST(TabSpecAttr, SortsByPositionKeepsTiesInOrderAndMapsAlignmentAndLeader)
{
    CBTabList tabs;
    tabs.AddTail(CBTab(tabDecimal, '_', 3000));
    tabs.AddTail(CBTab(tabCentred, '.', 1000));
    tabs.AddTail(CBTab(tabRight, '-', 1000));
    // Alignment 7 is unknown and comes out as 1, while the leader 13 passes unchanged. The '_' of
    // the first tab also becomes 13.
    tabs.AddTail(CBTab(7, 13, 2000));
    CBTabSpecAttr attr(-5, tabs);
    const auto e = Collected(attr);
    ASSERT_EQ(e.size(), 30u);
    EXPECT_EQ(e[0].second, 720);
    // The two tabs at 1000 keep the order they were added in, centred before right. Centred is
    // given as 3, right as 2 and decimal as 4.
    const std::vector<std::pair<uint32_t, int32_t>> slots1to4 = {
        {SpecTag("t1po"), 1000},
        {SpecTag("t1al"), 3},
        {SpecTag("t1le"), '.'},
        {SpecTag("t2po"), 1000},
        {SpecTag("t2al"), 2},
        {SpecTag("t2le"), '-'},
        {SpecTag("t3po"), 2000},
        {SpecTag("t3al"), 1},
        {SpecTag("t3le"), 13},
        {SpecTag("t4po"), 3000},
        {SpecTag("t4al"), 4},
        {SpecTag("t4le"), 13},
    };
    EXPECT_EQ(std::vector(e.begin() + 3, e.begin() + 15), slots1to4);
}

TEST(TabSpecAttr, OnlyTheNineSmallestPositionsReachTheSlots)
{
    CBTabList tabs;
    // Added from 1200 down to 100, so taking the first nine before sorting would put 1200 to 400
    // in the slots. Sorted first, slot 9 gets 900.
    for (int i = 12; i >= 1; --i) tabs.AddTail(CBTab(tabLeft, ' ', DWORD(i * 100)));
    CBTabSpecAttr attr(720, tabs);
    const auto e = Collected(attr);
    ASSERT_EQ(e.size(), 30u);
    EXPECT_EQ(e[27], std::make_pair(SpecTag("t9po"), 900));
    EXPECT_EQ(e[5], std::make_pair(SpecTag("t1le"), 32));
}

TEST(TabKeys, SlotsBeyondEightShareTheLastKey)
{
    EXPECT_EQ(TabPositionKey(0), SpecTag("t0po"));
    EXPECT_EQ(TabAlignKey(8), SpecTag("t8al"));
    EXPECT_EQ(TabLeaderKey(9), SpecTag("t9le"));
    // Numbers past the last slot use its key, and so does a negative one.
    EXPECT_EQ(TabLeaderKey(42), SpecTag("t9le"));
    EXPECT_EQ(TabPositionKey(-1), SpecTag("t9po"));
}

}  // namespace
