// Tests of spec entries: the small tagged changes a type spec holds on top of its parent.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "pagora/Lib/SCSTATUS.h"
#include "pagora/Specmgr/SpecRecordRules.h"

namespace {

scSpecRecord Default()
{
    return scSpecRecord("Times New Roman", 200);
}

// Runs entries the way one node holds them: the list sorts them by tag and keeps the last of two
// with the same tag. Small capitals come after the loop because they work on the final point size.
// The tag gsca sorts before gsiz, so taking 70 percent at the moment gsca is met would use the
// size before gsiz changed it.
scSpecRecord Applied(std::vector<scSpecEntry> entries, scSpecRecord record = Default())
{
    scSpecEntryList list;  // one node's entries: tag order
    for (const scSpecEntry& e : entries) list.Add(e);
    for (const scSpecEntry& e : list.Entries()) ApplySpecEntry(record, e);
    ApplySmallCaps(record);
    return record;
}

TEST(SpecTags, ReadFromTheMostSignificantByteAndSortSigned)
{
    EXPECT_EQ(SpecTag("gsiz"), 0x6773697Au);
    scSpecEntry a(SpecTag("gsiz"), 0), b(SpecTag("gstw"), 0);
    // The two tags first differ in their third letter, and i comes before t, so the order follows
    // the spelling. The values play no part: both are 0 here.
    EXPECT_EQ(CompareEntryTags(a, b), -1);
    EXPECT_EQ(CompareEntryTags(b, a), 1);
    EXPECT_EQ(CompareEntryTags(a, a), 0);
}

TEST(SpecTags, ClassesRecogniseTheListedTagsOnly)
{
    // The classes overlap: pnum is a switch and a number at once, so a match in one class must not
    // rule out another.
    EXPECT_TRUE(IsSwitchTag(SpecTag("pnum")) && IsNumberTag(SpecTag("pnum")));
    EXPECT_TRUE(IsStyleBitsTag(SpecTag("gfns")));
    EXPECT_TRUE(IsResourceTag(SpecTag("pbfr")) && IsResourceTag(SpecTag("gfon")));
    EXPECT_TRUE(IsNumberTag(SpecTag("t9le")) && IsNumberTag(SpecTag("t0po")));
    EXPECT_FALSE(IsRecognisedTag(SpecTag("unsp")));
    // A tab slot digit is not enough for a tag to be recognised; the two letters after it must be
    // known as well.
    EXPECT_FALSE(IsRecognisedTag(SpecTag("t0xx")));
    EXPECT_FALSE(IsRecognisedTag(SpecTag("zzzz")));
}

// One row of the table below. An empty function in before leaves the default record as it is,
// field picks the single value to compare, widened to 64 bits so that fields of different widths
// fit, and rule is printed when the row fails.
struct ApplyCase {
    const char* rule;
    std::vector<scSpecEntry> entries;
    std::function<void(scSpecRecord&)> before;
    std::function<int64_t(const scSpecRecord&)> field;
    int64_t expected;
};

TEST(ApplyingEntries, EachTagChangesItsFieldByItsRule)
{
    auto size = [](const scSpecRecord& r) { return int64_t(r.fPointSize); };
    auto setWidth = [](const scSpecRecord& r) { return int64_t(r.fSetSize); };
    auto shift = [](const scSpecRecord& r) { return int64_t(r.fBaselineShift); };
    // Odd start values of both signs show the direction of rounding: half of 3 is 1.5 and gives 2,
    // half of -3 gives -2. Truncation would give 1 and -1.
    const auto three = [](scSpecRecord& r) { r.fBaselineShift = 3; };
    const auto minusThree = [](scSpecRecord& r) { r.fBaselineShift = -3; };
    // Rows with several entries depend on tag order, not on the order written. The tag lcen runs
    // before llef, and llef with value 0 leaves the alignment at 1 instead of resetting it. The
    // tag lind sets 100 before pind adds 50, giving 150. On style bits, add is a bitwise or (1
    // with 4 gives 5) and subtract clears bits (3 without 2 gives 1). The size 205 under small
    // capitals is 143.5, which rounds to 144.
    const std::vector<ApplyCase> cases = {
        {"gsiz sets size and set width", {{SpecTag("gsiz"), 240}}, {}, setWidth, 240},
        {"gstw scales the point size",
         {{SpecTag("gsiz"), 240}, scSpecEntry::Float(SpecTag("gstw"), 1.5f, specMultiply)},
         {},
         setWidth,
         360},
        {"gstw leaves the point size",
         {{SpecTag("gsiz"), 240}, scSpecEntry::Float(SpecTag("gstw"), 1.5f, specMultiply)},
         {},
         size,
         240},
        {"0.5 on 3 rounds away from zero", {scSpecEntry::Float(SpecTag("gbsh"), 0.5f, specMultiply)}, three, shift, 2},
        {"0.5 on -3 rounds away from zero",
         {scSpecEntry::Float(SpecTag("gbsh"), 0.5f, specMultiply)},
         minusThree,
         shift,
         -2},
        {"divide by -0 keeps the field", {scSpecEntry::Float(SpecTag("gbsh"), -0.0f, specDivide)}, three, shift, 3},
        {"divide by 2", {scSpecEntry::Float(SpecTag("gbsh"), 2.0f, specDivide)}, three, shift, 2},
        {"an unknown operation keeps the field", {{SpecTag("gbsh"), 9, 7}}, three, shift, 3},
        {"add", {{SpecTag("gbsh"), 4, specAdd}}, three, shift, 7},
        {"subtract", {{SpecTag("gbsh"), 4, specSubtract}}, three, shift, -1},
        {"style bits: subtract 2 from 3",
         {{SpecTag("gfns"), 2, specSubtract}},
         [](scSpecRecord& r) { r.fTextStyle = 3; },
         [](const scSpecRecord& r) { return int64_t(r.fTextStyle); },
         1},
        {"style bits: add ors in",
         {{SpecTag("gfns"), 4, specAdd}},
         [](scSpecRecord& r) { r.fTextStyle = 1; },
         [](const scSpecRecord& r) { return int64_t(r.fTextStyle); },
         5},
        {"style bits: multiply keeps",
         {scSpecEntry::Float(SpecTag("gfns"), 2.0f, specMultiply)},
         [](scSpecRecord& r) { r.fTextStyle = 1; },
         [](const scSpecRecord& r) { return int64_t(r.fTextStyle); },
         1},
        {"mlso 40 raises the maximum",
         {{SpecTag("mlso"), 40}},
         {},
         [](const scSpecRecord& r) { return int64_t(r.fMaxLetterSpace); },
         40},
        {"mlso 40 keeps the minimum",
         {{SpecTag("mlso"), 40}},
         {},
         [](const scSpecRecord& r) { return int64_t(r.fMinLetterSpace); },
         0},
        {"mwsm above the optimum stops there",
         {{SpecTag("mwsm"), 300}},
         [](scSpecRecord& r) { r.fWordSpace = 100; },
         [](const scSpecRecord& r) { return int64_t(r.fMinWordSpace); },
         100},
        {"llef sorts after lcen",
         {{SpecTag("llef"), 0}, {SpecTag("lcen"), 1}},
         {},
         [](const scSpecRecord& r) { return int64_t(r.fAlignment); },
         1},
        {"prgt after paln",
         {{SpecTag("paln"), 2}, {SpecTag("prgt"), 1, specAdd}},
         {},
         [](const scSpecRecord& r) { return int64_t(r.fAlignment); },
         3},
        {"pnum add 0 clears the bullet bit",
         {{SpecTag("pnum"), 0, specAdd}},
         [](scSpecRecord& r) { r.fParaFlags = kParaBullet; },
         [](const scSpecRecord& r) { return int64_t(r.fParaFlags); },
         0},
        {"dcap sets bit 0",
         {{SpecTag("dcap"), 1}},
         {},
         [](const scSpecRecord& r) { return int64_t(r.fParaFlags); },
         kParaInitialCap},
        {"pkwn sets bit 4",
         {{SpecTag("pkwn"), 1}},
         {},
         [](const scSpecRecord& r) { return int64_t(r.fParaFlags); },
         kParaKeepNext},
        {"lind and pind share a field",
         {{SpecTag("lind"), 100}, {SpecTag("pind"), 50, specAdd}},
         {},
         [](const scSpecRecord& r) { return int64_t(r.fFirstIndent); },
         150},
        {"dlin is direct whatever the operation",
         {{SpecTag("dlin"), 3, specAdd}},
         [](scSpecRecord& r) { r.fInitialLines = 2; },
         [](const scSpecRecord& r) { return int64_t(r.fInitialLines); },
         3},
        {"a short field keeps 16 bits",
         {{SpecTag("grot"), 0x12345}},
         {},
         [](const scSpecRecord& r) { return int64_t(r.fRotation); },
         0x2345},
        {"tab slot position",
         {{SpecTag("t3po"), 2880}},
         {},
         [](const scSpecRecord& r) { return int64_t(r.fTabs[3].fPosition); },
         2880},
        {"tab slot alignment",
         {{SpecTag("t3al"), 2}},
         {},
         [](const scSpecRecord& r) { return int64_t(r.fTabs[3].fAlignment); },
         2},
        {"an unrecognised tag changes nothing", {{SpecTag("zzzz"), 999}}, {}, size, 200},
        {"small capitals: 200 gives 140",
         {{SpecTag("gsca"), 1}},
         {},
         [](const scSpecRecord& r) { return int64_t(r.fEffPointSize); },
         140},
        {"small capitals: 205 gives 144",
         {{SpecTag("gsca"), 1}, {SpecTag("gsiz"), 205}},
         {},
         [](const scSpecRecord& r) { return int64_t(r.fEffPointSize); },
         144},
        {"without small capitals the effective size is the size",
         {{SpecTag("gsiz"), 205}},
         {},
         [](const scSpecRecord& r) { return int64_t(r.fEffPointSize); },
         205},
    };
    for (const ApplyCase& c : cases) {
        // A fresh record for each row, so one row's changes cannot reach the next.
        scSpecRecord record = Default();
        if (c.before) c.before(record);
        EXPECT_EQ(c.field(Applied(c.entries, record)), c.expected) << c.rule;
    }
}

TEST(ApplyingEntries, ScalingWithAnotherOperationIsAnAssertionFailure)
{
    // The sink gathers the assertion's text, since the thrown status alone does not tell which
    // assertion was raised.
    std::string reported;
    scDebugSink previous = SCSetDebugSink([&](std::string_view text) { reported += text; });
    try {
        // Scaling accepts multiply and divide; add is handled elsewhere, so an entry with specAdd
        // arriving here is a caller's error and is thrown as a status.
        ScaleSpecValue(3, scSpecEntry(SpecTag("gbsh"), 1, specAdd));
        ADD_FAILURE() << "no failure raised";
    } catch (eStatusTypes status) {
        EXPECT_EQ(status, eAssertFailed);
    }
    // The sink refers to a local string, so it must be taken out before this function returns; a
    // later report would otherwise write to a string that no longer exists.
    SCSetDebugSink(previous);
    // The number, file and line are part of the text compared, so the assertion has to keep
    // reporting exactly these.
    EXPECT_NE(reported.find("\"0\" file \"Specmgr\" line #66"), std::string::npos) << reported;
}

TEST(ApplyingEntries, HugeFactorsHoldTheFieldToThirtyTwoBits)
{
    // 200 times 1e30 is far outside 32 bits. The result stops at the largest signed value, where a
    // plain conversion from floating point would be undefined.
    scSpecRecord r = Applied({{SpecTag("gsiz"), 200}, scSpecEntry::Float(SpecTag("gstw"), 1e30f, specMultiply)});
    EXPECT_EQ(r.fSetSize, 2147483647);
    // A factor that is not a number has no usable product, so the set width stays at 200.
    r = Applied({scSpecEntry::Float(SpecTag("gstw"), std::nanf(""), specMultiply)});
    EXPECT_EQ(r.fSetSize, 200);
}

// One field changed on one of two equal records, and whether they must still compare equal.
struct EqualityCase {
    const char* field;
    std::function<void(scSpecRecord&)> change;
    bool equal;
};

// Equality passes over some fields on purpose, so both sides are pinned: the rows with true are
// skipped fields, the rows with false are compared ones. A tab slot is compared only when used,
// which is why the position counts in slot 0 but not in the empty slot 5. Within the paragraph
// flags the bullet bit is ignored and the initial-capital bit is not.
TEST(RecordEquality, SkipsExactlyTheListedFields)
{
    const std::vector<EqualityCase> cases = {
        {"record size", [](scSpecRecord& r) { r.fRecordSize = 404; }, true},
        {"uniq", [](scSpecRecord& r) { r.fUniqueId = -3; }, true},
        {"font-key word", [](scSpecRecord& r) { r.fFontKeyWord = 9; }, true},
        {"effective sizes",
         [](scSpecRecord& r) {
             // These two are derived from other fields by the small-capitals step, so they say
             // nothing new about a record.
             r.fEffPointSize = 1;
             r.fEffSetSize = 2;
         },
         true},
        {"labs", [](scSpecRecord& r) { r.fLeadingAbsolute = 1; }, true},
        {"pnum bit", [](scSpecRecord& r) { r.fParaFlags |= kParaBullet; }, true},
        {"empty slot 5 position", [](scSpecRecord& r) { r.fTabs[5].fPosition = 99; }, true},
        {"font by text",
         [](scSpecRecord& r) {
             // The same text at another address shows that names are compared by content and not
             // by pointer. The string is static because the record keeps only the pointer, which
             // is used after this function has returned.
             static const std::string copy = "Times New Roman";
             r.fFontName = copy.c_str();
         },
         true},
        {"point size", [](scSpecRecord& r) { r.fPointSize = 201; }, false},
        {"word 54", [](scSpecRecord& r) { r.fWord54 = 1; }, false},
        {"word 196", [](scSpecRecord& r) { r.fWord196 = 1; }, false},
        {"drop-capital bit", [](scSpecRecord& r) { r.fParaFlags |= kParaInitialCap; }, false},
        {"slot 0 fill word", [](scSpecRecord& r) { r.fTabs[0].fFillMode = 1; }, false},
        {"font", [](scSpecRecord& r) { r.fFontName = "Arial"; }, false},
        {"bullet font", [](scSpecRecord& r) { r.fBulletFont = "Arial"; }, false},
        {"used slot 0 position", [](scSpecRecord& r) { r.fTabs[0].fPosition = 721; }, false},
    };
    for (const EqualityCase& c : cases) {
        // Only b is changed, so each row tests a single difference.
        scSpecRecord a = Default(), b = Default();
        c.change(b);
        EXPECT_EQ(a == b, c.equal) << c.field;
    }
}

// The tag gfns is added second but sorts before gsiz, so it comes first. The second gsiz replaces
// 240 with 300 in place, which leaves two entries and not three.
TEST(EntryLists, KeepTagOrderOneEntryPerTagAndReadWithACursor)
{
    scSpecEntryList list;
    list.Add({SpecTag("gsiz"), 240});
    list.Add({SpecTag("gfns"), 2});
    list.Add({SpecTag("gsiz"), 300});
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Entries()[0].fTag, SpecTag("gfns"));
    EXPECT_EQ(list.Entries()[1].Value32(), 300);
    scSpecEntry e;
    // The cursor returns the entry's position counted from 1, and 0 once the list is used up, so
    // the result can serve as a loop condition. Reset puts it back before the first entry.
    EXPECT_EQ(list.Next(e), 1);
    EXPECT_EQ(list.Next(e), 2);
    EXPECT_EQ(e.Value32(), 300);
    EXPECT_EQ(list.Next(e), 0);
    list.Reset();
    EXPECT_EQ(list.Next(e), 1);
}

// Reports its own destruction through a counter that lives outside it, so the count can still be
// read when the object is gone.
struct Counted : scRefCounted {
    ~Counted() override { ++*gone; }
    int* gone;
    explicit Counted(int* g) : gone(g) {}
};

TEST(EntryLists, EntryHandlesCountTheirObject)
{
    int gone = 0;
    {
        scSpecEntryList list;
        scSpecEntry e(SpecTag("gcol"), 5);
        e.fHandle = RefHandle(new Counted(&gone));
        list.Add(e);
        // After this the list's copy of the handle is the only one left. The object staying alive
        // shows that the list holds a reference of its own.
        e.fHandle.Release();
        EXPECT_EQ(gone, 0);
        list.Add(scSpecEntry(SpecTag("gcol"), 6));  // replacing drops the old handle
        EXPECT_EQ(gone, 1);
    }
    // Still 1 after the list and the entry are destroyed: the object was deleted once and no stale
    // handle was released again.
    EXPECT_EQ(gone, 1);
}

}  // namespace
