#pragma once
// Report expressions as groups and expression controls use them: terms
// joined by '+', each a field name (optionally "table.field") read from the
// data, or a literal in single quotes ('it''s' for a quote). "suradnici.partner",
// "'Konto: ' + konto". A name the data does not have reads as empty.

#include <string>

namespace report {

class TReportData;

std::string EvaluateExpression(const std::string& expression, const TReportData* data);

}  // namespace report
