#pragma once
// The keyset plan every SQL store shares: the rows of a range after a
// position, in the order of an index, are the union (in order) of a few index
// range scans ("segments"): rows with the whole key equal and a row id beyond,
// then rows with the leading key equal and the next column beyond, and so on to
// the first column. A null takes IS NULL / IS NOT NULL forms, a descending
// column the mirrored comparison. A store renders each segment as one
// statement (WHERE the conditions, ORDER BY the key and the row id, LIMIT).

#include "platform/db/Store.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class KeyOp : char { EQ = 'e', GT = 'g', GE = 'G', LT = 'l', LE = 'L', ISNULL = 'n', NOTNULL = 'N' };

// One condition of a segment: key column col (its position in the order; -1 for
// the row id) compared with value (or rid for the row id).
struct KeyCond {
    int col;
    KeyOp op;
    const DbValue* value;
    std::int64_t rid;
    bool HasParameter() const { return op != KeyOp::ISNULL && op != KeyOp::NOTNULL; }
};

// Conditions of the range on the order's leading columns.
void AddRangeConds(const OrderSpec& order, const StoreRange& range, std::vector<KeyCond>& conds);

// One condition in SQL: "column > parameter", "column IS NULL", ...
std::string KeyCondSql(const std::string& column, KeyOp op, const std::string& parameter);

// A text key of the segment's shape, for caching its statement: the kind
// letter, the index and each condition's column and operator.
void SegmentShapeKey(char kind, const OrderSpec& order, const std::vector<KeyCond>& conds, std::string& key);

// Of two bounds on one column on the same side (the range's start and the
// position's "beyond", say) keeps the tighter alone. Given both, SQLite seeks
// by whichever comes first, so each batch of a walk through a range would read
// every row from the range's start up to the position again. A condition that an
// equality before it on its column implies goes too (a range of one key walked from its
// start: SQLite would seek by the start's bound and read every later key).
void KeepTighterBounds(const OrderSpec& order, std::vector<KeyCond>& conds);

// Whether a segment's conditions can hold no row: a column held to one value
// (or to null) by one of them that another excludes, as the range's "column =
// v" beside a position's "column < v" where the walk leaves the range. A store
// need not run such a segment: with both conditions SQLite may seek by the
// bound and read the whole range to find nothing.
bool SegmentHoldsNoRow(const OrderSpec& order, const std::vector<KeyCond>& conds);

// Runs the segments that follow `from` (null: every row of the range) in the
// direction of travel; `run` reads one segment's rows and returns whether more
// rows are wanted. `conds` is scratch space (the range's conditions come first).
void ForEachSegment(const OrderSpec& order, const StoreRange& range, const SeekPosition* from, bool forward,
                    std::vector<KeyCond>& conds, const std::function<bool(const std::vector<KeyCond>&)>& run);
