// Tests of spec runs: applying, inserting, copying and their consistency checks.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCSPECRN.h"
#include "pagora/CT/testing/FakeApp.h"

using namespace ct_testing;

namespace {

class SpecRun : public ::testing::Test {
protected:
    TypeSpec A = MakeSpec(200), B = MakeSpec(240), C = MakeSpec(300);
    using Items = std::vector<std::pair<char, int32_t>>;  // 'A', 'B', 'C', '-' for the end marker

    char Name(const TypeSpec& s) const { return s == A ? 'A' : s == B ? 'B' : s == C ? 'C' : '-'; }
    Items Of(const scSpecRun& run) const
    {
        Items out;
        for (const scSpecRunItem& item : run) out.push_back({Name(item.spec()), item.offset()});
        return out;
    }
    scSpecRun Make(const Items& items) const
    {
        scSpecRun run;
        int32_t i = 0;
        for (auto [name, offset] : items) {
            const TypeSpec& s = name == 'A' ? A : name == 'B' ? B : C;
            run.InsertItem(i++, scSpecRunItem(s, offset));
        }
        return run;
    }
    static constexpr int32_t E = kEndOffset;
};

}  // namespace

TEST_F(SpecRun, ApplySpec)
{
    struct Case {
        Items before;
        char spec;
        int32_t start, end;
        Items after;
    };
    const Case cases[] = {
        {{{'A', 0}}, 'B', 5, 10, {{'A', 0}, {'B', 5}, {'A', 10}, {'-', E}}},
        {{{'A', 0}, {'B', 5}, {'A', 10}}, 'A', 5, 10, {{'A', 0}, {'-', E}}},
        {{{'A', 0}, {'B', 5}}, 'A', 2, 5, {{'A', 0}, {'B', 5}, {'-', E}}},  // already inside one item
        {{{'A', 0}}, 'B', 3, E, {{'A', 0}, {'B', 3}, {'-', E}}},            // up to the end: no tail
        {{{'A', 0}, {'B', 4}, {'C', 8}}, 'C', 0, 6, {{'C', 0}, {'B', 6}, {'C', 8}, {'-', E}}},
        {{{'A', 0}, {'B', 4}, {'C', 8}}, 'A', 2, 9, {{'A', 0}, {'C', 9}, {'-', E}}},
    };
    for (const Case& c : cases) {
        scSpecRun run = Make(c.before);
        const TypeSpec& s = c.spec == 'A' ? A : c.spec == 'B' ? B : C;
        run.ApplySpec(s, c.start, c.end);
        EXPECT_EQ(Of(run), c.after) << c.spec << " " << c.start << "-" << c.end;
    }
}

TEST_F(SpecRun, ClearInsertAndBump)
{
    scSpecRun run = Make({{'A', 0}, {'B', 4}, {'C', 8}});
    run.Clear(0, 6);  // the first item ends inside the range
    EXPECT_EQ(Of(run), (Items{{'B', 0}, {'C', 2}, {'-', E}}));

    run = Make({{'A', 0}, {'B', 4}, {'A', 7}});
    run.BumpOffset(4, 3);  // an item at the offset stays, later ones move
    EXPECT_EQ(Of(run), (Items{{'A', 0}, {'B', 4}, {'A', 10}, {'-', E}}));

    run = Make({{'A', 0}, {'B', 4}, {'C', 8}});
    run.Clear(4, 8);  // a whole item goes; neighbours differ still
    EXPECT_EQ(Of(run), (Items{{'A', 0}, {'C', 4}, {'-', E}}));

    run = Make({{'A', 0}, {'B', 4}, {'A', 8}});
    run.Clear(4, 8);  // neighbours that meet merge
    EXPECT_EQ(Of(run), (Items{{'A', 0}, {'-', E}}));

    run = Make({{'A', 0}, {'B', 5}, {'A', 10}});
    run.Clear(3, 7);  // the range ends inside B: the text after it keeps B, then A
    EXPECT_EQ(Of(run), (Items{{'A', 0}, {'B', 3}, {'A', 6}, {'-', E}}));

    run = Make({{'A', 0}, {'B', 4}, {'C', 8}});
    run.BumpOffset(3, -4);  // B would start below 0: it starts at 0 and takes A's place
    EXPECT_EQ(Of(run), (Items{{'B', 0}, {'C', 4}, {'-', E}}));

    scSpecRun source = Make({{'B', 0}, {'C', 2}});
    run = Make({{'A', 0}});
    run.Insert(3, 5, source);
    EXPECT_EQ(Of(run), (Items{{'A', 0}, {'B', 3}, {'C', 5}, {'A', 8}, {'-', E}}));
    run = Make({{'A', 0}, {'B', 3}});
    scSpecRun b = Make({{'B', 0}});
    run.Insert(3, 2, b);  // inserted text of the spec that follows joins it
    EXPECT_EQ(Of(run), (Items{{'A', 0}, {'B', 3}, {'-', E}}));
}

TEST_F(SpecRun, CopyContentSizeAndLookup)
{
    scSpecRun run = Make({{'A', 0}, {'B', 4}, {'C', 8}});
    scSpecRun copy;
    run.Copy(copy, 5, 8);  // the item covering end - 1 is the last
    EXPECT_EQ(Of(copy), (Items{{'B', 0}, {'-', E}}));
    run.Copy(copy, 2, 9);
    EXPECT_EQ(Of(copy), (Items{{'A', 0}, {'B', 2}, {'C', 6}, {'-', E}}));
    EXPECT_EQ(run.IndexAt(-3), 0);
    EXPECT_EQ(run.IndexAt(4), 1);
    EXPECT_EQ(run.IndexAt(E), 3);
    EXPECT_TRUE(run.SpecAt(7) == B);
    EXPECT_TRUE(run.Contains(C));
    EXPECT_EQ(run.ByteSize(), 4 + 8 * 4);
    run.SetContentSize(0);  // item 0 always stays
    EXPECT_EQ(Of(run), (Items{{'A', 0}, {'-', E}}));
    scSpecRun init;
    init.Init(A, 0);
    init.Init(B, 0);  // a later item at the same offset replaces the earlier
    EXPECT_EQ(Of(init), (Items{{'B', 0}, {'-', E}}));
}

TEST_F(SpecRun, BrokenRunsAreAssertionsWithADump)
{
    DebugCapture capture;
    scSpecRun run = Make({{'A', 0}, {'A', 4}});
    EXPECT_EQ(SCGuard([&] { run.Validate("label"); }), eAssertFailed);
    EXPECT_NE(capture.text.find("RUN: \"label\"\r\n"), std::string::npos);
    EXPECT_NE(capture.text.find("(*this)[i].spec() != (*this)[i+1].spec()"), std::string::npos);
    scSpecRun late = Make({{'A', 3}});
    EXPECT_EQ(SCGuard([&] { late.Validate("late"); }), eAssertFailed);
    EXPECT_NE(capture.text.find("(*this)[0].offset() == 0"), std::string::npos);
}

TEST_F(SpecRun, ReferencesFollowTheItems)
{
    {
        scSpecRun run = Make({{'A', 0}, {'B', 4}});
        EXPECT_EQ(B.ptr()->RefCount(), 2);
        run.ApplySpec(B, 4, E);  // the same spec in place: no change of count
        EXPECT_EQ(B.ptr()->RefCount(), 2);
        run.ApplySpec(A, 0, E);
        EXPECT_EQ(B.ptr()->RefCount(), 1);
    }
    EXPECT_EQ(A.ptr()->RefCount(), 1);
}
