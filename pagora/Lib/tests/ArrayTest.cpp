// Tests of the memory arrays: growth, removal, insertion and range checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "TestSupport.h"
#include "pagora/Lib/SCARRAY.h"
#include "pagora/Lib/SCMEMARR.h"

// Exercises growth, removal, insertion, comparison and range checks of the raw arrays scMemArray
// and scHandleArray, then of the typed scArray. The raw arrays take items by pointer, with the
// item width given to the constructor, so a caller's element type must match it. They hold a spare
// slot past the items, while scArray fills its blocks exactly. Range failures come out as a thrown
// status, which StatusOf turns into a value while DebugCapture collects the message.
TEST(MemArray, GrowsInBlocksWithASpareSlot)
{
    struct Case {
        int count;
        int slots;
    };
    // The slot count is items plus one, rounded up to blocks of four: 3 items fit in 4 slots, but
    // 4 items need 5 and so get 8. An empty array already has one block.
    for (Case c : {Case{0, 4}, Case{3, 4}, Case{4, 8}, Case{7, 8}, Case{8, 12}}) {
        scMemArray a(4, false);
        for (int32_t i = 0; i < c.count; ++i) a.AppendData(&i, 1);
        EXPECT_EQ(a.GetNumSlots(), c.slots) << c.count;
    }
}

TEST(MemArray, RemoveAllShrinksUnlessKeepSlots)
{
    for (bool keep : {false, true}) {
        scHandleArray a(4, true);
        a.SetKeepSlots(keep);
        int32_t items[4] = {1, 2, 3, 4};
        a.AppendData(items, 4);
        EXPECT_EQ(a.GetNumSlots(), 8);
        a.RemoveAll();
        // Without the flag the array goes back to one block, not to zero slots.
        EXPECT_EQ(a.GetNumSlots(), keep ? 8 : 4);
    }
}

TEST(MemArray, InsertRemoveAndRangeChecks)
{
    DebugCapture capture;
    scMemArray a(2, true);
    int16_t items[] = {1, 2, 3, 4, 5};
    a.AppendData(items, 5);
    int16_t x = 9;
    // The items are now 1, 9, 2, 3, 4, 5, so reading six is just within range.
    a.InsertData(1, &x, 1);
    int16_t out[6];
    a.GetItems(0, out, 6);
    EXPECT_EQ(out[1], 9);
    EXPECT_EQ(out[5], 5);
    // Drops 1 and 9 and leaves four items, the count both range checks below rely on.
    a.RemoveData(0, 2);
    a.GetItems(0, out, 4);
    EXPECT_EQ(out[0], 2);
    // 2 + 3 = 5 runs past the four items. The refused call must leave them in place for the next
    // check.
    EXPECT_EQ(StatusOf([&] { a.RemoveData(2, 3); }), eAssertFailed);
    EXPECT_NE(capture.text.find("index + elements <= fNumItems"), std::string::npos);
    EXPECT_EQ(StatusOf([&] { a.GetItems(0, out, 5); }), eAssertFailed);
}

TEST(MemArray, InsertionLeavesEverySpareSlotClear)
{
    struct Case {
        int before, at, count;
    };
    // Covers an empty array, the middle and the end, with and without growth. The last case goes
    // from 12 slots to 52: 51 items and the spare.
    for (Case c : {Case{0, 0, 3}, Case{3, 1, 1}, Case{3, 3, 6}, Case{7, 2, 9}, Case{11, 11, 40}}) {
        for (int round = 0; round < 3; ++round) {  // items given, zero, a gap the caller writes
            // memory given back full of ones is likely to be handed out again
            void* dirty = std::malloc(4 * 64);
            std::memset(dirty, 0xff, 4 * 64);
            std::free(dirty);
            scHandleArray a(4, true);
            std::vector<int32_t> expected;
            for (int32_t i = 0; i < c.before; ++i) {
                a.AppendData(&i, 1);
                expected.push_back(i);
            }
            std::vector<int32_t> inserted(static_cast<size_t>(c.count), 7);
            if (round < 2) {
                // A null source asks for cleared items, so the expected sevens are turned to zeros
                // further down for this round.
                a.InsertData(c.at, round == 0 ? inserted.data() : nullptr, c.count);
            } else {
                a.OpenGap(c.at, c.count);
                // This lock ends with the block, before the array is locked again for checking.
                scArrayLock gap(a);
                std::fill_n(reinterpret_cast<int32_t*>(gap.Data()) + c.at, c.count, 7);
            }
            expected.insert(expected.begin() + c.at, inserted.begin(), inserted.end());
            if (round == 1) std::fill(expected.begin() + c.at, expected.begin() + c.at + c.count, 0);
            scArrayLock lock(a);
            const auto* slots = reinterpret_cast<const int32_t*>(lock.Data());
            // Runs to the slot count rather than the item count, because the slots behind the last
            // item must read as zero too.
            for (int32_t i = 0; i < a.GetNumSlots(); ++i)
                EXPECT_EQ(slots[i], i < a.GetNumItems() ? expected[static_cast<size_t>(i)] : 0)
                    << c.before << " " << c.at << " " << c.count << " slot " << i;
        }
    }
}

TEST(MemArray, EqualityAndRangeCopies)
{
    scMemArray a(4, false), b(4, false), c(4, false);
    int32_t items[] = {1, 2, 3, 4, 5};
    a.AppendData(items, 5);
    b.AppendData(items, 5);
    EXPECT_TRUE(a.IsEqual(b));
    int32_t x = 99;
    c.AppendData(&x, 1);
    // The end of the range is exclusive: indexes 1 and 2 leave a, which keeps three items, and the
    // 99 in c moves back to index 2.
    a.CutRange(c, 1, 3);  // 2, 3 to the front of c
    int32_t out[3];
    c.GetItems(0, out, 3);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(out[2], 99);
    EXPECT_EQ(a.GetNumItems(), 3);
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(MemArray, ArrayMadeByNameHasNoMemory)
{
    scObject* object = scMemArray::sClassInfo.Create();
    ASSERT_NE(object, nullptr);
    auto* array = static_cast<scMemArray*>(object);
    EXPECT_EQ(array->GetElemSize(), 4);
    EXPECT_FALSE(array->HasMemory());
    // The element size is set but there is no storage yet, so locking raises a status instead of
    // giving a null pointer.
    EXPECT_EQ(StatusOf([&] { array->Lock(); }), eMemoryError);
    int32_t x = 5;
    array->AppendData(&x, 1);  // first growth allocates
    EXPECT_EQ(array->GetNumItems(), 1);
    delete object;
}

namespace {
// Counts living instances, so a test can tell how many slots hold a constructed item. Assignment
// leaves the count alone since it creates no object. The default of -1 marks a reset slot apart
// from the values stored below.
struct Counted {
    static int live;
    int value = -1;  // the default item
    Counted() { ++live; }
    Counted(int v) : value(v) { ++live; }
    Counted(const Counted& o) : value(o.value) { ++live; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --live; }
};
int Counted::live = 0;
}  // namespace

TEST(ScArray, RoundsToBlocksWithoutSpareAndResetsVacatedSlots)
{
    {
        scArray<Counted> a;
        EXPECT_EQ(a.NumSlots(), 4u);
        for (int i = 0; i < 4; ++i) a.Append(Counted(i));
        EXPECT_EQ(a.NumSlots(), 4u);
        a.Append(Counted(4));
        EXPECT_EQ(a.NumSlots(), 8u);
        a.RemoveAt(4);
        // Back at four items, the second block is given up at once.
        EXPECT_EQ(a.NumSlots(), 4u);
        a.Append(Counted(7));
        // Takes 0 from 0, 1, 2, 3, 7; the rest move down one place, so 7 lands at index 3.
        a.RemoveAt(0);
        EXPECT_EQ(a[0].value, 1);
        EXPECT_EQ(a[3].value, 7);
        // From here the slots outlive their items: six items need 8 slots, and RemoveAll keeps all
        // 8 but resets them to the default.
        a.SetKeepMemory(true);
        a.Append(Counted(8));
        a.Append(Counted(9));
        a.RemoveAll();
        EXPECT_EQ(a.NumSlots(), 8u);
        EXPECT_EQ(a[0].value, -1);
        EXPECT_EQ(Counted::live, 8);  // every slot holds a constructed item
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST(ScArray, SortedInsertAndRangeAssertion)
{
    DebugCapture capture;
    scArray<int> a;
    auto cmp = [](int x, int y) { return x - y; };
    // The comparison finds the second 5 equal to the first, so it is not added: the result is 1,
    // 3, 5, 9.
    for (int v : {5, 1, 9, 5, 3}) a.InsertSorted(v, cmp);
    ASSERT_EQ(a.NumItems(), 4u);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[3], 9);
    uint32_t at = 0;
    // A miss returns -1 and still sets the place where the value would go: 4 belongs between 3 at
    // index 1 and 5 at index 2.
    EXPECT_EQ(a.Find(4, cmp, &at), -1);
    EXPECT_EQ(at, 2u);
    EXPECT_EQ(StatusOf([&] { a.RemoveAt(4); }), eAssertFailed);
    EXPECT_NE(capture.text.find("index < numItems_"), std::string::npos);
}
