#pragma once
// Filter expressions: comparisons of fields with literals joined by AND, OR,
// NOT and parentheses; 'abc*' matches a beginning; IS NULL / IS NOT NULL.
// A comma outside a quoted literal reads as OR, the last field name read and
// "=", so  Sifra = '01', '02'  is  Sifra = '01' OR Sifra = '02'.

#include "platform/db/Defs.h"

#include <functional>
#include <memory>
#include <string>

struct FilterExpr;

// Parses a filter for fields of the given definitions; an empty text gives null.
// Raises EDatabaseError for a malformed filter or an unknown field.
std::shared_ptr<const FilterExpr> ParseFilter(const std::string& text, const TFieldDefs& fields, bool caseInsensitive,
                                              bool partialCompare);
bool EvaluateFilter(const FilterExpr& expr, const DbRow& row);

// A filter as an SQL condition that selects the rows EvaluateFilter passes
// (a comparison with a blank counts as false, also under a NOT), for a store
// that counts or picks rows itself. `operand` gives a comparison's left side for
// its field (the column with the store's text order) and binds its value,
// giving the parameter's marker; it returns false for what the store cannot
// say the same way. False as a whole for that, a match on the beginning or a
// blob field.
using FilterOperand = std::function<bool(const FilterExpr& comparison, const std::string& column, std::string& lhs,
                                         std::string& parameter)>;
bool FilterSql(const FilterExpr& expr, const TFieldDefs& fields, const FilterOperand& operand, std::string& sql);
