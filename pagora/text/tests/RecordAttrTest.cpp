// Tests of record-comparing spec attributes.
#include <gtest/gtest.h>

#include <map>

#include "pagora/Specmgr/SpecManager.h"
#include "pagora/text/RecordAttr.h"
#include "pagora/text/Style.h"
#include "pagora/text/Tab.h"

namespace {

// Turns a change of style into lists of spec entries and checks which tags and values come out.
// Each test derives specs from the manager's root, builds an attribute from records or a style,
// lets it append entries for a current spec, and reads the list back. The fixture owns the manager
// the specs come from and supplies the helpers that derive, resolve and collect. A plain test of
// rectangle edges sits among them.
class RecordAttrs : public ::testing::Test {
protected:
    scSpecManager fManager;
    // Some tests name a spec in the manager. This body runs before fManager itself is destroyed,
    // so the names are dropped while the manager still exists.
    ~RecordAttrs() override { fManager.ClearNames(); }

    TypeSpec Spec(const TypeSpec& from, std::vector<scSpecEntry> entries)
    {
        scSpecEntryList list;
        for (const scSpecEntry& e : entries) list.Add(e);
        return AsSpec(from)->Derive(list);
    }
    TypeSpec Root() { return fManager.GetRoot(); }
    static scSpecRecord Resolve(const TypeSpec& spec)
    {
        scSpecRecord r;
        spec.ptr()->GetSpecRecord(r, 0);
        return r;
    }
    // The multimap keeps a tag that was appended twice, so count() shows duplicates. Order
    // survives only among entries of the same tag; a test of order across tags has to read the
    // list itself.
    static std::multimap<uint32_t, int32_t> Collected(CBSpecAttr& attr, const TypeSpec& current)
    {
        CBSpecValueList list;
        attr.AppendTo(list, current);
        std::multimap<uint32_t, int32_t> out;
        for (const scSpecEntry& e : list.Entries()) out.emplace(e.fTag, e.Value32());
        return out;
    }
    // Equal keys iterate in insertion order, so the loop ends on the value appended last. A
    // missing tag fails the expectation and yields 0. The array of five is a four-character tag
    // plus its terminator.
    static int32_t Last(const std::multimap<uint32_t, int32_t>& m, const char (&tag)[5])
    {
        auto range = m.equal_range(SpecTag(tag));
        EXPECT_NE(range.first, range.second) << tag;
        int32_t v = 0;
        for (auto it = range.first; it != range.second; ++it) v = it->second;
        return v;
    }
};

TEST_F(RecordAttrs, OnlyTheGroupsThatDifferFromTheOldStyleAreRestated)
{
    TypeSpec style = Spec(Root(), {{SpecTag("uniq"), -4}});
    TypeSpec indented = Spec(style, {{SpecTag("llbi"), 720}});
    const scSpecRecord oldStyle = Resolve(style);
    scSpecRecord newStyle = oldStyle;
    newStyle.fAlignment = kAlignCentred;
    CBStyleChangeAttr diff(oldStyle, newStyle);
    const auto e = Collected(diff, indented);
    // The indent is the current paragraph's own departure from the old style, so it is restated.
    // Its alignment came from the old style and is left out, although the new style's record is
    // centred.
    EXPECT_EQ(Last(e, "llbi"), 720);
    EXPECT_EQ(e.count(SpecTag("paln")), 0u);
    EXPECT_EQ(e.count(SpecTag("t0po")), 0u) << "tabs equal to the old style's";
    EXPECT_EQ(e.count(SpecTag("gsiz")), 0u);
    EXPECT_EQ(e.count(SpecTag("mlso")), 1u) << "spacing is always restated";
    EXPECT_EQ(e.count(SpecTag("lled")), 1u) << "so is leading";
}

TEST_F(RecordAttrs, ASubscriptStartsFromTheSizeBeforeTheReduction)
{
    TypeSpec style = Spec(Root(), {{SpecTag("gsiz"), 240}});
    TypeSpec sub = Spec(style, {{SpecTag("gsiz"), 120}, {SpecTag("gbsh"), -40}});
    scSpecRecord oldStyle = Resolve(style), newStyle = oldStyle;
    newStyle.fPointSize = 300;
    CBStyleChangeAttr diff(oldStyle, newStyle);
    auto e = Collected(diff, sub);
    // The size 120 is three fifths of 200, and 200 differs from the old style's 240, so 200 stays
    // the base. The expected shift is 33 hundredths of it: 200 x 0.33 = 66.
    EXPECT_EQ(Last(e, "gbsh"), -66) << "200 (120 x 5/3) lowered by a third";
    EXPECT_EQ(Last(e, "gsiz"), 120);
    // when the old style's size is that 200, the new style's size is used
    TypeSpec style200 = Spec(Root(), {{SpecTag("gsiz"), 200}, {SpecTag("uniq"), 1}});
    TypeSpec sub200 = Spec(style200, {{SpecTag("gsiz"), 120}, {SpecTag("gbsh"), -40}});
    scSpecRecord old200 = Resolve(style200), new300 = old200;
    new300.fPointSize = 300;
    CBStyleChangeAttr diff200(old200, new300);
    e = Collected(diff200, sub200);
    // Here the restored 200 equals the old style's size, so the base becomes 300 and the shift 300
    // x 0.33 = 99; an exact third would give 100.
    EXPECT_EQ(Last(e, "gbsh"), -99) << "300 lowered by a third";
}

TEST_F(RecordAttrs, CarryOverWithBothSwitchesOffAppendsNothing)
{
    TypeSpec style = Spec(Root(), {{SpecTag("uniq"), -1}});
    AsSpec(style)->SetName(StyleSpecName(6));
    TypeSpec run = Spec(style, {{SpecTag("gfns"), 2}});
    CBCharCarryOverAttr off(style, 0, 0);
    // The run does differ from its style in "gfns", so the empty list is due to the switches and
    // not to a lack of differences.
    EXPECT_TRUE(Collected(off, run).empty());
    scSpecEntryList target;
    EXPECT_FALSE(off.Apply(target, run));
}

TEST_F(RecordAttrs, CarryOverRestatesOnlyWhatDifferedFromTheOldStyle)
{
    TypeSpec oldStyle = Spec(Root(), {{SpecTag("uniq"), -4}});
    AsSpec(oldStyle)->SetName(StyleSpecName(6));
    TypeSpec newStyle = Spec(Root(), {{SpecTag("uniq"), -3}, {SpecTag("gsiz"), 300}});
    TypeSpec bold = Spec(oldStyle, {{SpecTag("gfns"), 2}});
    CBCharCarryOverAttr carry(newStyle, 1, 1);
    auto e = Collected(carry, bold);
    EXPECT_EQ(Last(e, "gfns"), 2);
    // The bold run took its size from the old style, so the new style's 300 is not countered by an
    // entry.
    EXPECT_EQ(e.count(SpecTag("gsiz")), 0u) << "the size followed the old style";
    // the style itself: nothing differs, only what is always restated
    e = Collected(carry, oldStyle);
    EXPECT_EQ(e.count(SpecTag("gfns")), 0u);
    EXPECT_EQ(e.count(SpecTag("mlso")), 1u);
    EXPECT_EQ(e.count(SpecTag("lled")), 1u);
    // without a style every field of the groups is carried
    TypeSpec loose = Spec(Root(), {{SpecTag("gfns"), 1}});
    e = Collected(carry, loose);
    EXPECT_EQ(Last(e, "gfns"), 1);
    // Only "gfns" was set on this spec; the size 200 and colour 0 are what it inherits from the
    // root.
    EXPECT_EQ(Last(e, "gsiz"), 200);
    EXPECT_EQ(Last(e, "gcol"), 0);
}

TEST(IntRect, EdgesAreInclusive)
{
    // Both edges count as part of the rectangle: 9 - 0 + 1 = 10 wide and 4 - 0 + 1 = 5 high.
    const CBIntRect r{0, 0, 9, 4};
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 5);
}

// Each group switch of a style-groups attribute restates one group where the
// paragraph differs from its style, in the order paragraph, bullet, tabs,
// drop capitals; a group switched off adds nothing of its own.
TEST_F(RecordAttrs, StyleGroupsRestateTheGroupsSwitchedOnInTheirOrder)
{
    TypeSpec style = Spec(Root(), {{SpecTag("uniq"), -2}});
    AsSpec(style)->SetName(StyleSpecName(6));
    // The paragraph departs from its style in all four groups, so a missing mark can only mean
    // that the group was switched off.
    TypeSpec paragraph = Spec(style,
                              {{SpecTag("lrbi"), 360},
                               {SpecTag("pnum"), 1},
                               {SpecTag("pbul"), 149},
                               {TabPositionKey(1), 1440},
                               {TabAlignKey(1), 1},
                               {SpecTag("dcap"), 1},
                               {SpecTag("dlin"), 2}});
    // Tags only the group itself appends: "lrbi" paragraph, "pbui" bullet,
    // "t9po" tabs, "dsiz" drop capitals.
    const uint32_t kMarks[] = {SpecTag("lrbi"), SpecTag("pbui"), TabPositionKey(9), SpecTag("dsiz")};
    struct Case {
        DWORD paragraph, bullet, tabs, dropCap;
    };
    // The single switches show that no group brings in another's mark; the last case, with all
    // four on, is the one that tests their order.
    const Case cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        CBStyleGroupsAttr groups(style, c.paragraph, c.bullet, c.tabs, c.dropCap);
        CBSpecValueList list;
        groups.AppendTo(list, paragraph);
        const DWORD on[] = {c.paragraph, c.bullet, c.tabs, c.dropCap};
        // Starting at -1 lets a first group whose mark stands at index 0 pass the order check.
        int previous = -1;
        for (int g = 0; g < 4; ++g) {
            int first = -1, i = 0;
            for (const scSpecEntry& e : list.Entries()) {
                if (e.fTag == kMarks[g] && first < 0) first = i;
                ++i;
            }
            EXPECT_EQ(first >= 0, on[g] != 0)
                << "group " << g << " of " << c.paragraph << c.bullet << c.tabs << c.dropCap;
            if (first >= 0) {
                EXPECT_GT(first, previous) << "group " << g << " comes after the ones before it";
                previous = first;
            }
        }
        if (!c.paragraph && !c.bullet && !c.tabs && !c.dropCap) EXPECT_TRUE(list.IsEmpty());
    }
    // The style itself differs from itself in nothing.
    CBStyleGroupsAttr all(style, 1, 1, 1, 1);
    EXPECT_TRUE(Collected(all, style).empty());
}

}  // namespace
