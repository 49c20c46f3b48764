// Tests of the spec tree: derivation, resolution and node lifetimes.
#include <gtest/gtest.h>

#include <vector>

#include "pagora/Specmgr/SpecManager.h"
#include "pagora/Specmgr/SpecRecordRules.h"
#include "pagora/Specmgr/SpecServices.h"

namespace {

// Checks the spec tree on small trees built inside each test: the helpers turn brace lists into
// entry lists, derive a child from a TypeSpec and resolve a node to a flat record. The fixture
// notes how many nodes are alive before a test and expects the same number after it, so a test
// that leaves a node held fails even when its own checks pass. Tests that name nodes drop the
// names again for that reason. The expected sizes rest on a root whose point size is 200.
scSpecEntryList Changes(std::vector<scSpecEntry> entries)
{
    scSpecEntryList list;
    for (const scSpecEntry& e : entries) list.Add(e);
    return list;
}

scSpec* Node(const TypeSpec& spec)
{
    return AsSpec(spec);
}

TypeSpec Derive(const TypeSpec& from, std::vector<scSpecEntry> entries)
{
    scSpecEntryList list = Changes(std::move(entries));
    return Node(from)->Derive(list);
}

// The 0 asks for the effective sizes as well; the resolution test shows that 1 leaves
// fEffPointSize at 0.
scSpecRecord Resolve(const TypeSpec& spec)
{
    scSpecRecord r;
    spec.ptr()->GetSpecRecord(r, 0);
    return r;
}

class SpecTree : public ::testing::Test {
protected:
    // Set when the fixture is built, before the test body makes a manager, so Live() is a
    // difference and nodes alive elsewhere do not upset it.
    int64_t fBefore = scSpec::LiveCount();
    // Runs after the body has returned and its managers and TypeSpecs are destroyed, so a node
    // still counted here is held by something else.
    void TearDown() override { EXPECT_EQ(scSpec::LiveCount(), fBefore) << "nodes left behind"; }
    int64_t Live() const { return scSpec::LiveCount() - fBefore; }
};

TEST_F(SpecTree, DerivationReusesAChildWithEqualChanges)
{
    scSpecManager manager;
    TypeSpec root = manager.GetRoot();
    TypeSpec big = Derive(root, {{SpecTag("gsiz"), 240}});
    EXPECT_EQ(Derive(root, {{SpecTag("gsiz"), 240}}), big);
    EXPECT_NE(Derive(root, {{SpecTag("gsiz"), 260}}), big);
    // repeating the node's own entries changes nothing: its first child without entries
    TypeSpec same = Derive(big, {{SpecTag("gsiz"), 240}});
    EXPECT_NE(same, big);
    EXPECT_TRUE(Node(same)->OwnEntries().empty());
    // An empty list and a list that repeats what big already has must lead to one and the same
    // child.
    EXPECT_EQ(Derive(big, {}), same);
    // an unrecognised tag never matches
    TypeSpec odd = Derive(root, {{SpecTag("zzzz"), 1}});
    // The first odd node is still held here, so it could have been found; equal tag and value must
    // give a second node all the same.
    EXPECT_NE(Derive(root, {{SpecTag("zzzz"), 1}}), odd);
}

TEST_F(SpecTree, ResolutionRunsFromTheRootDown)
{
    scSpecManager manager;
    TypeSpec big = Derive(manager.GetRoot(), {{SpecTag("gsiz"), 240}, {SpecTag("gsca"), 1}});
    TypeSpec wide = Derive(big, {scSpecEntry::Float(SpecTag("gstw"), 1.5f, specMultiply)});
    const scSpecRecord r = Resolve(wide);
    EXPECT_EQ(r.fPointSize, 240);
    // The factor in wide works on the size that big sets one level up: 240 * 1.5 = 360.
    EXPECT_EQ(r.fSetSize, 360);
    // gsca 1 is inherited from big and brings both sizes to 70 percent: 240 gives 168, and 360
    // gives 252.
    EXPECT_EQ(r.fEffPointSize, 168);
    EXPECT_EQ(r.fEffSetSize, 252);
    scSpecRecord skipped;
    wide.ptr()->GetSpecRecord(skipped, 1);
    EXPECT_EQ(skipped.fEffPointSize, 0);
    const scSpecRecord root = Resolve(manager.GetRoot());
    EXPECT_EQ(root.fPointSize, 200);
    EXPECT_EQ(root.fEffPointSize, 200);
}

TEST_F(SpecTree, NodesAreFreedExactlyWhenTheirCountSays)
{
    {
        scSpecManager manager;
        // A new manager accounts for one node, its root, so each count below is one more than the
        // number of derived nodes alive.
        EXPECT_EQ(Live(), 1);
        TypeSpec a = Derive(manager.GetRoot(), {{SpecTag("gsiz"), 240}});
        TypeSpec b = Derive(a, {{SpecTag("gfns"), 2}});
        EXPECT_EQ(Live(), 3);
        a.clear();
        EXPECT_EQ(Live(), 3) << "a is held by its child";
        b.clear();
        EXPECT_EQ(Live(), 1) << "b goes, and a with it";
        TypeSpec named = Derive(manager.GetRoot(), {{SpecTag("uniq"), -10}});
        Node(named)->SetName(StyleSpecName(0));
        named.clear();
        EXPECT_EQ(Live(), 2) << "a named node stays";
        // The TypeSpec returned by the lookup ends with this statement, so only the name holds the
        // node until ClearNames.
        EXPECT_EQ(manager.GetSpecByName(StyleSpecName(0)).ptr() != nullptr, true);
        manager.ClearNames();
        EXPECT_EQ(Live(), 1) << "unnamed and unheld, it goes";
    }
    EXPECT_EQ(Live(), 0);
}

TEST_F(SpecTree, AHeldNodeOutlivesItsManager)
{
    TypeSpec held;
    {
        scSpecManager manager;
        held = Derive(manager.GetRoot(), {{SpecTag("gsiz"), 300}});
    }
    // The held node and the root above it: a child keeps its parent alive, so it can still be
    // resolved from the root down without the manager.
    EXPECT_EQ(Live(), 2);
    EXPECT_EQ(Resolve(held).fPointSize, 300);
    held.clear();
    EXPECT_EQ(Live(), 0);
}

TEST_F(SpecTree, FindsByNumberNameAndRecordInPreOrder)
{
    scSpecManager manager;
    TypeSpec a = Derive(manager.GetRoot(), {{SpecTag("gsiz"), 240}});
    TypeSpec a1 = Derive(a, {{SpecTag("gfns"), 2}});
    TypeSpec b = Derive(manager.GetRoot(), {{SpecTag("gsiz"), 260}});
    int32_t counter = 0;
    // A node is numbered before its children, and a whole subtree before the next sibling. From a
    // counter of 0 the root gets 1, a gets 2, a1 below it 3, and b only then 4.
    manager.Number(counter);
    EXPECT_EQ(manager.GetRoot().ptr()->GetNumber(), 1);
    EXPECT_EQ(a.ptr()->GetNumber(), 2);
    EXPECT_EQ(a1.ptr()->GetNumber(), 3);
    EXPECT_EQ(b.ptr()->GetNumber(), 4);
    EXPECT_EQ(manager.GetSpecByNumber(3), a1);
    EXPECT_FALSE(manager.GetSpecByNumber(9));

    Node(b)->SetName(StyleSpecName(3));
    EXPECT_EQ(manager.GetSpecByName(StyleSpecName(3)), b);
    EXPECT_FALSE(manager.GetSpecByName(StyleSpecName(4)));
    EXPECT_FALSE(manager.IsNameUnused(StyleSpecName(3)));
    EXPECT_EQ(Node(b)->GetName(), StyleSpecName(3));

    EXPECT_EQ(manager.FindSpecForEntries(Changes({})), manager.GetRoot());
    EXPECT_EQ(manager.FindSpecForEntries(Changes({{SpecTag("gsiz"), 200}})), manager.GetRoot()) << "the defaults";
    // a1 was derived with gfns alone and has its 240 from a, so the search must compare resolved
    // values and not a node's own entries.
    EXPECT_EQ(manager.FindSpecForEntries(Changes({{SpecTag("gsiz"), 240}, {SpecTag("gfns"), 2}})), a1);
    EXPECT_FALSE(manager.FindSpecForEntries(Changes({{SpecTag("gsiz"), 999}})));
    manager.ClearNames();
}

TEST_F(SpecTree, NamingCountsUsesOfOneTableEntry)
{
    scSpecManager manager;
    TypeSpec a = Derive(manager.GetRoot(), {{SpecTag("uniq"), 1}});
    TypeSpec b = Derive(manager.GetRoot(), {{SpecTag("uniq"), 2}});
    Node(a)->SetName(StyleSpecName(1));
    Node(b)->SetName(StyleSpecName(1));
    ASSERT_EQ(manager.Names().size(), 1u);
    EXPECT_EQ(manager.Names()[0].fUses, 2);
    Node(a)->SetName({});
    EXPECT_EQ(manager.Names()[0].fLength, 1u) << "still used by b";
    Node(b)->SetName(StyleSpecName(2));
    EXPECT_EQ(manager.Names().size(), 1u);
    EXPECT_EQ(manager.FindName(StyleSpecName(1)), -1) << "no use left: the entry was freed and reused";
    // The new name takes slot 0 again instead of lengthening the table.
    EXPECT_EQ(manager.FindName(StyleSpecName(2)), 0);
    manager.ClearNames();
}

TEST_F(SpecTree, CompactionMergesUnneededNodesAndKeepsEveryHeldRecord)
{
    scSpecManager manager;
    TypeSpec a = Derive(manager.GetRoot(), {{SpecTag("gsiz"), 240}});
    // b overrides the 240 it inherits from a. This makes the order of merging visible: with a's
    // entry applied last, c would come out at 240 and not 300.
    TypeSpec b = Derive(a, {{SpecTag("gfns"), 2}, {SpecTag("gsiz"), 300}});
    TypeSpec c = Derive(b, {{SpecTag("gcol"), 255}});
    TypeSpec named = Derive(manager.GetRoot(), {{SpecTag("lled"), 80}});
    TypeSpec namedChild = Derive(named, {{SpecTag("gsiz"), 100}});
    Node(named)->SetName(StyleSpecName(5));
    const scSpecRecord before = Resolve(c);
    a.clear();
    b.clear();
    named.clear();
    // Root, a, b, c, named and namedChild: the three nodes just cleared live on through their
    // children.
    EXPECT_EQ(Live(), 6);
    manager.Compact();
    EXPECT_EQ(Live(), 4) << "a and b merged into c; the named node stays";
    EXPECT_EQ(Node(c)->Parent(), Node(manager.GetRoot()));
    EXPECT_EQ(Resolve(c), before);
    EXPECT_EQ(Resolve(c).fPointSize, 300);
    // The first name given in this manager has index 0, so this shows that namedChild still hangs
    // below the named node.
    EXPECT_EQ(Node(namedChild)->Parent()->NameIndex(), 0);
    manager.ClearNames();
}

// One row: the entries derived from the root, the x asked about, and the stop expected. Stops are
// numbered from t1 up; t0po is the interval used when no stop lies beyond x.
struct TabCase {
    std::vector<scSpecEntry> entries;
    int32_t x;
    int32_t position;
    uint32_t alignment;
};

TEST_F(SpecTree, NextTabTakesTheFirstStopBeyondXElseTheIntervalsNextMultiple)
{
    scSpecManager manager;
    const std::vector<TabCase> cases = {
        {{}, 1000, 1440, 1},
        {{}, 1440, 2160, 1},
        {{}, -100, 720, 1},
        {{{SpecTag("t1po"), 1000}, {SpecTag("t1al"), 2}, {SpecTag("t2po"), 3000}, {SpecTag("t2al"), 3}}, 1000, 3000, 3},
        {{{SpecTag("t1po"), 1000}, {SpecTag("t1al"), 2}, {SpecTag("t2po"), 3000}, {SpecTag("t2al"), 3}}, 999, 1000, 2},
        {{{SpecTag("t1po"), 1000}, {SpecTag("t1al"), 2}, {SpecTag("t2po"), 3000}, {SpecTag("t2al"), 3}}, 3000, 3600, 1},
        // an empty slot ends the stops
        {{{SpecTag("t1po"), 1000}, {SpecTag("t1al"), 2}, {SpecTag("t3po"), 5000}, {SpecTag("t3al"), 2}}, 2000, 2160, 1},
        // an interval of 0 or below (RTF can bring one) counts as 720
        {{{SpecTag("t0po"), 0}}, 1000, 1440, 1},
        {{{SpecTag("t0po"), -5}}, 100, 720, 1},
    };
    // A stop must lie strictly beyond x, so 1440 gives 2160, and -100 gives 720 rather than 0.
    // Multiples count from 0 and not from the last stop: after the stop at 3000 comes 3600 (5 *
    // 720), not 3720.
    for (const TabCase& c : cases) {
        TypeSpec spec = Derive(manager.GetRoot(), c.entries);
        scTabStop tab;
        EXPECT_EQ(TSNextTab(spec, tab, c.x), 0);
        EXPECT_EQ(tab.fPosition, c.position) << "x = " << c.x;
        EXPECT_EQ(tab.fAlignment, c.alignment) << "x = " << c.x;
    }
}

TEST_F(SpecTree, SpecServicesAnswerFromTheResolvedRecord)
{
    scSpecManager manager;
    TypeSpec big = Derive(manager.GetRoot(), {{SpecTag("gsiz"), 280}, {SpecTag("gsca"), 1}});
    EXPECT_EQ(TSGetPointSize(0, big), 280);
    scSpecRecord r;
    EXPECT_EQ(TSGetSpecRecord(&big, r), 0);
    EXPECT_EQ(r.fEffPointSize, 196);
    EXPECT_EQ(TSUpperCase(u'a'), u'A');
    EXPECT_EQ(TSUpperCase(0xE9), 0xC9);
    // 0xE9 has its capital 0x20 lower, at 0xC9, but 255 has none at that distance (0xDF is a small
    // letter) and stays as it is. 0x10D lies beyond the single-byte codes and stays too.
    EXPECT_EQ(TSUpperCase(255), 255);
    EXPECT_EQ(TSUpperCase(0x10D), 0x10D);
    EXPECT_EQ(TSNoOp(1, 2, 3, 4, 5, 6), 0);
}

}  // namespace
