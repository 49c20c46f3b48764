// The segments of a keyset read.
#include "platform/db/KeysetScan.h"

void AddRangeConds(const OrderSpec& order, const StoreRange& range, std::vector<KeyCond>& conds)
{
    std::size_t e = std::min(range.eq.size(), order.columns.size());
    for (std::size_t i = 0; i < e; ++i)
        conds.push_back({static_cast<int>(i), range.eq[i].IsNull() ? KeyOp::ISNULL : KeyOp::EQ, &range.eq[i], 0});
    if (e >= order.columns.size()) return;
    const int c = static_cast<int>(e);
    bool desc = order.columns[e].descending;
    if (range.hasLo && !range.lo.IsNull()) conds.push_back({c, desc ? KeyOp::LE : KeyOp::GE, &range.lo, 0});
    if (range.hasLo && range.lo.IsNull() && desc) conds.push_back({c, KeyOp::ISNULL, nullptr, 0});
    if (range.hasHi && !range.hi.IsNull()) {
        conds.push_back({c, desc ? KeyOp::GE : KeyOp::LE, &range.hi, 0});
        if (desc) conds.push_back({c, KeyOp::NOTNULL, nullptr, 0});
    }
    if (range.hasHi && range.hi.IsNull() && !desc) conds.push_back({c, KeyOp::ISNULL, nullptr, 0});
}

std::string KeyCondSql(const std::string& column, KeyOp op, const std::string& parameter)
{
    switch (op) {
        case KeyOp::EQ: return column + " = " + parameter;
        case KeyOp::GT: return column + " > " + parameter;
        case KeyOp::GE: return column + " >= " + parameter;
        case KeyOp::LT: return column + " < " + parameter;
        case KeyOp::LE: return column + " <= " + parameter;
        case KeyOp::ISNULL: return column + " IS NULL";
        case KeyOp::NOTNULL: return column + " IS NOT NULL";
    }
    return column;
}

void SegmentShapeKey(char kind, const OrderSpec& order, const std::vector<KeyCond>& conds, std::string& key)
{
    key.clear();
    key += kind;
    key += std::to_string(order.index);
    for (const KeyCond& c : conds) {
        key += static_cast<char>('0' + c.col + 1);
        key += static_cast<char>(c.op);
    }
}

namespace {

bool LowerBound(KeyOp op)
{
    return op == KeyOp::GT || op == KeyOp::GE;
}
bool UpperBound(KeyOp op)
{
    return op == KeyOp::LT || op == KeyOp::LE;
}

// Whether two bound values can be compared the way the store's SQL compares them.
bool Comparable(const DbValue& a, const DbValue& b)
{
    using K = DbValue::Kind;
    const auto number = [](const DbValue& v) { return v.kind == K::Int || v.kind == K::Float; };
    if (a.IsNull() || b.IsNull()) return false;
    return (a.kind == K::Text && b.kind == K::Text) || (number(a) && number(b));
}

// Whether bound `a` leaves out at least what bound `b` of the same side does.
bool Tighter(const KeyCond& a, const KeyCond& b, const KeyColumn& column)
{
    KeyColumn ascending = column;  // SQL compares the values, whatever the index's direction
    ascending.descending = false;
    const int r = CompareKeyCells(*a.value, *b.value, ascending);
    if (r == 0) return a.op == KeyOp::GT || a.op == KeyOp::LT;
    return LowerBound(a.op) ? r > 0 : r < 0;
}

// Whether every row whose column equals `eq`'s value meets `b` (an equality or a bound).
bool Implied(const KeyCond& eq, const KeyCond& b, const KeyColumn& column)
{
    KeyColumn ascending = column;
    ascending.descending = false;
    const int r = CompareKeyCells(*eq.value, *b.value, ascending);
    switch (b.op) {
        case KeyOp::EQ: return r == 0;
        case KeyOp::GE: return r >= 0;
        case KeyOp::GT: return r > 0;
        case KeyOp::LE: return r <= 0;
        case KeyOp::LT: return r < 0;
        default: return false;
    }
}

// Drops the conditions on a column that an equality before them implies: SQLite may seek
// by such a bound rather than by the equality, reading every row beyond it.
void DropImplied(const OrderSpec& order, std::vector<KeyCond>& conds)
{
    for (std::size_t i = 0; i < conds.size(); ++i) {
        if (conds[i].col < 0 || conds[i].op != KeyOp::EQ) continue;
        for (std::size_t j = i + 1; j < conds.size();) {
            const KeyCond& a = conds[i];
            const KeyCond& b = conds[j];
            if (b.col != a.col || !b.HasParameter() || !Comparable(*a.value, *b.value) ||
                !Implied(a, b, order.columns[static_cast<std::size_t>(a.col)])) {
                ++j;
                continue;
            }
            conds.erase(conds.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
}

// Whether a row whose column holds what `held` (an EQ or ISNULL condition) says
// can meet `other` on the same column: 1 yes, 0 no, -1 not known here (values
// the store may compare otherwise).
int CanMeetBeside(const KeyCond& held, const KeyCond& other, const KeyColumn& column)
{
    if (held.op == KeyOp::ISNULL) return other.op == KeyOp::ISNULL ? 1 : 0;
    if (other.op == KeyOp::ISNULL) return 0;
    if (other.op == KeyOp::NOTNULL) return 1;
    if (held.value->kind != other.value->kind || !Comparable(*held.value, *other.value)) return -1;
    return Implied(held, other, column) ? 1 : 0;
}

}  // namespace

bool SegmentHoldsNoRow(const OrderSpec& order, const std::vector<KeyCond>& conds)
{
    for (const KeyCond& held : conds) {
        if (held.col < 0 || (held.op != KeyOp::EQ && held.op != KeyOp::ISNULL)) continue;
        for (const KeyCond& other : conds)
            if (&other != &held && other.col == held.col &&
                CanMeetBeside(held, other, order.columns[static_cast<std::size_t>(held.col)]) == 0)
                return true;
    }
    return false;
}

void KeepTighterBounds(const OrderSpec& order, std::vector<KeyCond>& conds)
{
    DropImplied(order, conds);
    for (std::size_t i = 0; i < conds.size(); ++i) {
        for (std::size_t j = i + 1; j < conds.size();) {
            const KeyCond& a = conds[i];
            const KeyCond& b = conds[j];
            const bool sameSide = (LowerBound(a.op) && LowerBound(b.op)) || (UpperBound(a.op) && UpperBound(b.op));
            if (a.col < 0 || a.col != b.col || !sameSide || !Comparable(*a.value, *b.value)) {
                ++j;
                continue;
            }
            if (!Tighter(a, b, order.columns[static_cast<std::size_t>(a.col)])) conds[i] = b;
            conds.erase(conds.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
}

void ForEachSegment(const OrderSpec& order, const StoreRange& range, const SeekPosition* from, bool forward,
                    std::vector<KeyCond>& base, const std::function<bool(const std::vector<KeyCond>&)>& run)
{
    // Each segment starts from the range's conditions as they stand: KeepTighterBounds trims a segment's own copy.
    std::vector<KeyCond> rangeConds;
    AddRangeConds(order, range, rangeConds);
    bool more = true;

    auto segment = [&](std::size_t eqCount, const KeyCond* tail, const KeyCond* ridCond) {
        if (!more) return;
        base.assign(rangeConds.begin(), rangeConds.end());
        for (std::size_t i = 0; i < eqCount; ++i)
            base.push_back({static_cast<int>(i), from->key[i].IsNull() ? KeyOp::ISNULL : KeyOp::EQ, &from->key[i], 0});
        if (tail) base.push_back(*tail);
        if (ridCond) base.push_back(*ridCond);
        KeepTighterBounds(order, base);
        more = run(base);
    };
    // Sub-segments of "column beyond v" in the direction of travel.
    auto beyond = [&](std::size_t col, const DbValue& v, bool inclusive, std::size_t eqCount) {
        bool up = forward != order.columns[col].descending;  // travelling toward larger values
        int c = static_cast<int>(col);
        if (v.IsNull()) {
            if (up) {
                if (inclusive) {
                    segment(eqCount, nullptr, nullptr);
                } else {
                    KeyCond t{c, KeyOp::NOTNULL, nullptr, 0};
                    segment(eqCount, &t, nullptr);
                }
            } else if (inclusive) {
                KeyCond t{c, KeyOp::ISNULL, nullptr, 0};
                segment(eqCount, &t, nullptr);
            }
            return;
        }
        if (up) {
            KeyCond t{c, inclusive ? KeyOp::GE : KeyOp::GT, &v, 0};
            segment(eqCount, &t, nullptr);
        } else {
            KeyCond t{c, inclusive ? KeyOp::LE : KeyOp::LT, &v, 0};
            segment(eqCount, &t, nullptr);
            KeyCond t2{c, KeyOp::ISNULL, nullptr, 0};
            segment(eqCount, &t2, nullptr);
        }
    };

    if (!from || (from->key.empty() && !from->hasRid)) {
        segment(0, nullptr, nullptr);
        return;
    }
    std::size_t m = std::min(from->key.size(), order.columns.size());
    if (from->hasRid) {
        // Under a unique index a whole key without blanks belongs to one row only.
        bool single = order.unique && m == order.columns.size() && !from->inclusive;
        for (std::size_t i = 0; single && i < m; ++i) single = !from->key[i].IsNull();
        KeyOp ridOp = forward ? (from->inclusive ? KeyOp::GE : KeyOp::GT) : (from->inclusive ? KeyOp::LE : KeyOp::LT);
        KeyCond rc{-1, ridOp, nullptr, from->rid};
        if (!single) segment(m, nullptr, &rc);
        for (std::size_t i = m; i-- > 0 && more;) beyond(i, from->key[i], false, i);
    } else {
        beyond(m - 1, from->key[m - 1], from->inclusive, m - 1);
        for (std::size_t i = m - 1; i-- > 0 && more;) beyond(i, from->key[i], false, i);
    }
}
