#include "platform/report/Expression.h"

#include "platform/report/ReportData.h"

#include <cctype>

namespace report {

namespace {

std::string Trimmed(const std::string& s, std::size_t from, std::size_t to) {
    while (from < to && std::isspace(static_cast<unsigned char>(s[from]))) ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(s[to - 1]))) --to;
    return s.substr(from, to - from);
}

}  // namespace

std::string EvaluateExpression(const std::string& expression, const TReportData* data) {
    std::string result;
    std::size_t i = 0;
    const std::size_t n = expression.size();
    while (i <= n) {
        while (i < n && std::isspace(static_cast<unsigned char>(expression[i]))) ++i;
        if (i < n && expression[i] == '\'') {
            // A literal: '' inside stands for one quote.
            ++i;
            while (i < n) {
                if (expression[i] == '\'') {
                    if (i + 1 < n && expression[i + 1] == '\'') {
                        result += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                result += expression[i++];
            }
            while (i < n && expression[i] != '+') ++i;
        } else {
            const std::size_t start = i;
            while (i < n && expression[i] != '+') ++i;
            const std::string name = Trimmed(expression, start, i);
            if (!name.empty() && data) result += data->FieldText(name);
        }
        ++i;  // past the '+' (or the end)
    }
    return result;
}

}  // namespace report
