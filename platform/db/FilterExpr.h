#pragma once
// A parsed filter: evaluated on rows by EvaluateFilter, or translated by a
// store that can count its rows itself.

#include "platform/db/DbTypes.h"

#include <memory>
#include <string>

struct FilterExpr {
    enum class Kind { And, Or, Not, Compare, IsNull } kind;
    std::unique_ptr<FilterExpr> a, b;  // operands of And, Or (both) and Not (a)
    int field = -1;                    // Compare and IsNull: position in the row
    TFieldType type = ftUnknown;
    std::string op;       // "=", "<>", "<", ">", "<=", ">="
    DbValue value;        // null for "= NULL"
    bool prefix = false;  // 'abc*'
    bool caseInsensitive = false;
    bool negate = false;  // IS NOT NULL
};
