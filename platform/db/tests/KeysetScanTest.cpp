// Tests of the keyset plan every SQL store shares.
#include "platform/db/KeysetScan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DbValue Text(const char* s)
{
    DbValue v;
    v.SetText(s);
    return v;
}

// An order on a case-insensitive text column and an integer, as "konto_datum".
OrderSpec TextThenInteger(bool descending = false)
{
    OrderSpec o;
    o.columns = {{0, ftString, descending, true}, {1, ftInteger, false, false}};
    o.index = 0;
    return o;
}

const char* Operator(KeyOp op)
{
    switch (op) {
        case KeyOp::EQ: return "=";
        case KeyOp::GT: return ">";
        case KeyOp::GE: return ">=";
        case KeyOp::LT: return "<";
        case KeyOp::LE: return "<=";
        case KeyOp::ISNULL: return " null";
        case KeyOp::NOTNULL: return " not null";
    }
    return "?";
}

// Each segment as text: "0>15 0<=2 r>7" (column, operator, value; r the row id).
std::vector<std::string> Segments(const OrderSpec& order, const StoreRange& range, const SeekPosition* from,
                                  bool forward = true)
{
    std::vector<std::string> out;
    std::vector<KeyCond> scratch;
    ForEachSegment(order, range, from, forward, scratch, [&](const std::vector<KeyCond>& conds) {
        std::string s;
        for (const KeyCond& c : conds) {
            if (!s.empty()) s += ' ';
            s += c.col < 0 ? "r" : std::to_string(c.col);
            s += Operator(c.op);
            if (c.col < 0)
                s += std::to_string(c.rid);
            else if (c.HasParameter())
                s += c.value->kind == DbValue::Kind::Text ? c.value->s : std::to_string(c.value->i);
        }
        out.push_back(s);
        return true;
    });
    return out;
}

SeekPosition After(const char* konto, std::int64_t datum, std::int64_t rid)
{
    SeekPosition p;
    DbValue d;
    d.SetInt(datum);
    p.key = {Text(konto), d};
    p.hasRid = true;
    p.inclusive = false;
    p.rid = rid;
    return p;
}

StoreRange Range(const char* lo, const char* hi)
{
    StoreRange r;
    r.hasLo = r.hasHi = true;
    r.lo = Text(lo);
    r.hi = Text(hi);
    return r;
}

// Walking a range, the segment beyond the position's account is bounded by the
// position alone, not by the range's start as well: SQLite would otherwise seek
// by the start and read every row before the position again, batch after batch.
TEST(KeysetScan, ASegmentCarriesOnlyTheTighterOfTwoBoundsOnAColumn)
{
    const OrderSpec order = TextThenInteger();
    const StoreRange range = Range("1", "2");
    const SeekPosition from = After("15", 9, 7);
    EXPECT_EQ(Segments(order, range, &from),
              (std::vector<std::string>{"0>=1 0<=2 0=15 1=9 r>7", "0>=1 0<=2 0=15 1>9", "0>15 0<=2"}));
}

TEST(KeysetScan, TheTighterBoundIsKeptWhicheverComesFirst)
{
    const OrderSpec order = TextThenInteger();
    struct Case {
        const char* lo;      // the range's start
        const char* konto;   // the position's account
        const char* beyond;  // the last segment
    } cases[] = {
        {"1", "15", "0>15 0<=2"},    // the position inside the range
        {"15", "15", "0>15 0<=2"},   // on the start: "beyond" leaves out the start's rows
        {"16", "15", "0>=16 0<=2"},  // before the start (a search key below it)
        {"A", "a", "0>a 0<=2"},      // equal but for case: the exclusive bound
    };
    for (const Case& c : cases) {
        const SeekPosition from = After(c.konto, 9, 7);
        EXPECT_EQ(Segments(order, Range(c.lo, "2"), &from).back(), c.beyond) << c.lo << " " << c.konto;
    }
}

// A range of one key prefix walked from its start: the equalities alone bound the
// segments. Given "1 = 9 AND 1 >= 9" as well, SQLite sought by the bound and read every
// later key of the index, sorting them, at each first row of the range.
TEST(KeysetScan, AConditionAnEqualityImpliesIsDropped)
{
    OrderSpec order = TextThenInteger();
    order.columns.push_back({2, ftInteger, false, false});
    StoreRange range;
    DbValue devet;
    devet.SetInt(9);
    range.eq = {Text("15"), devet};
    SeekPosition start;
    start.key = range.eq;
    // (The last segment, beyond the prefix's text, is empty.)
    EXPECT_EQ(Segments(order, range, &start), (std::vector<std::string>{"0=15 1=9", "0=15 1=9 0>15"}));
    // A bound the equality does not imply stays: the segment is empty, as it should be.
    SeekPosition iza;
    DbValue deset;
    deset.SetInt(10);
    iza.key = {Text("15"), deset};
    EXPECT_EQ(Segments(order, range, &iza).front(), "0=15 1=9 1>=10");
}

TEST(KeysetScan, ADescendingColumnKeepsTheTighterBoundEitherWay)
{
    // Descending, the range runs from "2" down to "1": forward the position's
    // "beyond" is an upper bound beside the range's start, backward a lower
    // bound beside the range's end.
    const OrderSpec order = TextThenInteger(true);
    const StoreRange range = Range("2", "1");
    const SeekPosition from = After("15", 9, 7);
    const auto forward = Segments(order, range, &from, true);
    EXPECT_EQ(forward[2], "0<15 0>=1 0 not null");
    EXPECT_EQ(Segments(order, range, &from, false).back(), "0<=2 0>15 0 not null");
}

StoreRange Equal(std::vector<DbValue> values)
{
    StoreRange r;
    r.eq = std::move(values);
    return r;
}

DbValue Int(std::int64_t i)
{
    DbValue v;
    v.SetInt(i);
    return v;
}

// The segments a store runs: those that can hold a row.
std::vector<std::string> SegmentsRun(const OrderSpec& order, const StoreRange& range, const SeekPosition* from,
                                     bool forward)
{
    std::vector<std::string> all = Segments(order, range, from, forward), run;
    std::vector<KeyCond> scratch;
    std::size_t i = 0;
    ForEachSegment(order, range, from, forward, scratch, [&](const std::vector<KeyCond>& conds) {
        if (!SegmentHoldsNoRow(order, conds)) run.push_back(all[i]);
        ++i;
        return true;
    });
    return run;
}

// A range that holds its leading columns to values: the position's conditions
// on those columns say nothing more, and a segment they exclude is not run.
// Beside "column = v" SQLite took a position's "column <= v" for its seek and
// sorted the whole range to find its last row.
TEST(KeysetScan, AColumnTheRangeHoldsToOneValueTakesNoFurtherCondition)
{
    const OrderSpec order = TextThenInteger();
    SeekPosition rangeEnd;  // the range's last row, as Last seeks it
    rangeEnd.key = {Text("A")};
    EXPECT_EQ(SegmentsRun(order, Equal({Text("A")}), &rangeEnd, false), std::vector<std::string>{"0=A"});
    EXPECT_EQ(SegmentsRun(order, Equal({Text("A")}), &rangeEnd, true), std::vector<std::string>{"0=A"});
    rangeEnd.key = {Text("a"), Int(5)};  // equal but for case, under a case-insensitive column
    EXPECT_EQ(SegmentsRun(order, Equal({Text("A"), Int(5)}), &rangeEnd, false), std::vector<std::string>{"0=A 1=5"});

    // A step back from a row inside the range: the segments below the range's value are not run.
    const SeekPosition from = After("A", 9, 7);
    EXPECT_EQ(SegmentsRun(order, Equal({Text("A")}), &from, false),
              (std::vector<std::string>{"0=A 1=9 r<7", "0=A 1<9", "0=A 1 null"}));
    // A position outside the range's value: nothing is run.
    const SeekPosition outside = After("B", 9, 7);
    EXPECT_TRUE(SegmentsRun(order, Equal({Text("A")}), &outside, true).empty());
    // A blank held by the range excludes every value, and a value excludes the blank.
    DbValue blank;
    EXPECT_TRUE(SegmentsRun(order, Equal({blank}), &outside, true).empty());
    SeekPosition blankKey;
    blankKey.key = {blank};
    EXPECT_EQ(SegmentsRun(order, Equal({Text("A")}), &blankKey, true), std::vector<std::string>{"0=A"});
}

}  // namespace
