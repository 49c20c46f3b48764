#pragma once
// Report expressions as groups and expression controls use them:
//   - field names, optionally "table.field", read from the data (a name the
//     data does not have reads as empty);
//   - literals: texts in single quotes ('it''s' for a quote) and numbers;
//   - + joins texts, or adds when both sides are numbers; - * / compute
//     (text operands read as numbers); unary minus; parentheses;
//   - functions STR(x) (a number as text), UPPER(s), LOWER(s),
//     COPY(s, start, count) (1-based, in letters), FORMATNUMERIC(mask, x)
//     (a FormatFloat mask).
// "suradnici.partner", "'Konto: ' + konto", "konto + STR(jedinica)",
// "iznos * tecaj". Function names are case-insensitive. An expression that
// does not parse evaluates to the empty text.

#include <string>

namespace report {

class TReportData;

std::string EvaluateExpression(const std::string& expression, const TReportData* data);

}  // namespace report
