#pragma once
// Filter expressions: comparisons of fields with literals joined by AND, OR,
// NOT and parentheses; 'abc*' matches a beginning; IS NULL / IS NOT NULL.
// A comma outside a quoted literal reads as OR, the last field name read and
// "=", so  Sifra = '01', '02'  is  Sifra = '01' OR Sifra = '02'.

#include "platform/db/Defs.h"

#include <memory>
#include <string>

struct FilterExpr;

// Parses a filter for fields of the given definitions; an empty text gives null.
// Raises EDatabaseError for a malformed filter or an unknown field.
std::shared_ptr<const FilterExpr> ParseFilter(const std::string& text, const TFieldDefs& fields,
                                              bool caseInsensitive, bool partialCompare);
bool EvaluateFilter(const FilterExpr& expr, const DbRow& row);
