// Report expressions as groups and expression controls use them.
#include "platform/report/Expression.h"

#include "platform/base/Croatian.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/report/ReportData.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace report {

namespace {

// Evaluates a report expression in one pass, computing values while reading and building no tree.
// Sum, Product, Unary and Primary each take one level of precedence and call the next, while
// parentheses and function arguments lead back to Sum. What passes between them is a number or a
// text that converts itself when an operator needs the other kind. Errors are thrown from wherever
// they are found and end in EvaluateExpression, which turns them into an empty text.
struct Value {
    bool isNumber = false;
    double number = 0;
    std::string text;

    static Value Number(double n) { return Value{true, n, {}}; }
    static Value Text(std::string t) { return Value{false, 0, std::move(t)}; }

    std::string AsText() const
    {
        if (!isNumber) return text;
        // Whole numbers print without decimals. The finite check and the 1e15 bound also keep the
        // cast to a 64-bit integer within range.
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
            return IntToStr(static_cast<std::int64_t>(number));
        return FloatToStr(number);
    }
    double AsNumber() const
    {
        if (isNumber) return number;
        // Texts read as numbers whichever decimal mark they were written with.
        const std::string trimmed = Trim(text);
        double n = 0;
        if (TryStrToFloat(trimmed, n)) return n;
        std::string swapped = trimmed;
        // Both marks are exchanged in one pass, so "1.234,5" becomes "1,234.5"; replacing one
        // after the other would turn them all into the same mark.
        for (char& c : swapped) c = c == '.' ? ',' : c == ',' ? '.' : c;
        return TryStrToFloat(swapped, n) ? n : 0;
    }
};

// Derives from a standard exception so that one handler catches it together with the errors
// std::stod throws.
struct SyntaxError : std::runtime_error {
    SyntaxError() : std::runtime_error("expression") {}
};

// The UTF-8 letters of a text, each as its own byte string.
std::vector<std::string> Letters(const std::string& s)
{
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < s.size();) {
        // The lead byte gives the length: 0xC4 starts a two-byte letter. For a sequence cut short
        // at the end of the text, substr returns just the bytes that are left.
        std::size_t n = 1;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        letters.push_back(s.substr(i, n));
        i += n;
    }
    return letters;
}

class Parser {
public:
    // The text is kept by reference and must outlive the parser.
    Parser(const std::string& text, const TReportData* data) : s_(text), data_(data) {}

    Value Parse()
    {
        Value v = Sum();
        Skip();
        // Anything left over fails the whole expression, so "1 2" is an error and not 1.
        if (i_ != s_.size()) throw SyntaxError();
        return v;
    }

private:
    void Skip()
    {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    bool Take(char c)
    {
        Skip();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    Value Sum()
    {
        Value left = Product();
        for (;;) {
            if (Take('+')) {
                Value right = Product();
                // The choice between adding and joining is made at each plus, from left to right:
                // 2 + 3 + ' kom' gives "5 kom", but 'No ' + 2 + 3 gives "No 23".
                if (left.isNumber && right.isNumber)
                    left = Value::Number(left.number + right.number);
                else
                    left = Value::Text(left.AsText() + right.AsText());
            } else if (Take('-')) {
                // Minus gives a number even between texts: '7' - '2' is 5.
                left = Value::Number(left.AsNumber() - Product().AsNumber());
            } else {
                return left;
            }
        }
    }
    Value Product()
    {
        Value left = Unary();
        for (;;) {
            if (Take('*')) {
                left = Value::Number(left.AsNumber() * Unary().AsNumber());
            } else if (Take('/')) {
                // The divisor is a single unary term, which keeps division left to right: 8 / 4 /
                // 2 is 1.
                const double divisor = Unary().AsNumber();
                // A division by zero prints as 0 rather than as "inf".
                left = Value::Number(divisor == 0 ? 0 : left.AsNumber() / divisor);
            } else {
                return left;
            }
        }
    }
    Value Unary()
    {
        // Calling itself lets signs repeat, and the sign binds before * and /.
        if (Take('-')) return Value::Number(-Unary().AsNumber());
        return Primary();
    }
    Value Primary()
    {
        Skip();
        if (i_ >= s_.size()) throw SyntaxError();
        const char c = s_[i_];
        if (c == '(') {
            ++i_;
            Value v = Sum();
            if (!Take(')')) throw SyntaxError();
            return v;
        }
        if (c == '\'') return Literal();
        // Digits must be tested before names, because NameOrCall accepts them too.
        if (std::isdigit(static_cast<unsigned char>(c))) return NumberLiteral();
        return NameOrCall();
    }
    Value Literal()
    {
        std::string text;
        ++i_;
        for (;;) {
            if (i_ >= s_.size()) throw SyntaxError();
            if (s_[i_] == '\'') {
                // Looking one character ahead tells a doubled quote, which adds one quote to the
                // text, from the closing one.
                if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
                    text += '\'';
                    i_ += 2;
                    continue;
                }
                ++i_;
                return Value::Text(std::move(text));
            }
            text += s_[i_++];
        }
    }
    Value NumberLiteral()
    {
        const std::size_t start = i_;
        while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.')) ++i_;
        return Value::Number(std::stod(s_.substr(start, i_ - start)));
    }
    Value NameOrCall()
    {
        const std::size_t start = i_;
        while (i_ < s_.size()) {
            const auto c = static_cast<unsigned char>(s_[i_]);
            // The dot keeps "table.field" together as one name, and bytes from 0x80 up keep UTF-8
            // letters whole.
            if (std::isalnum(c) || c == '_' || c == '.' || c >= 0x80)
                ++i_;
            else
                break;
        }
        // Nothing was read, so an operator or stray sign stands where an operand belongs, as in "2
        // + *".
        if (i_ == start) throw SyntaxError();
        const std::string name = s_.substr(start, i_ - start);
        if (Take('(')) return Call(UpperCase(name));
        if (!data_ || !data_->HasField(name)) return Value::Text({});
        if (data_->NumericField(name)) {
            double n = 0;
            // A numeric field that yields no number still counts as the number 0, so a plus beside
            // it adds and does not join.
            return data_->FieldNumber(name, n) ? Value::Number(n) : Value::Number(0);
        }
        return Value::Text(data_->FieldText(name));
    }
    Value Call(const std::string& function)
    {
        std::vector<Value> args;
        // An empty argument list is taken here, since Sum would fail on the closing parenthesis.
        if (!Take(')')) {
            do args.push_back(Sum());
            while (Take(','));
            if (!Take(')')) throw SyntaxError();
        }
        // Each function checks its argument count before it indexes args.
        const auto need = [&](std::size_t n) {
            if (args.size() != n) throw SyntaxError();
        };
        if (function == "STR") {
            need(1);
            // The result is marked as text, so STR(2) + 3 joins to "23" where 2 + 3 would be 5.
            return Value::Text(args[0].isNumber ? args[0].AsText() : args[0].text);
        }
        if (function == "UPPER") {
            need(1);
            return Value::Text(CroatianUpper(args[0].AsText()));
        }
        if (function == "LOWER") {
            need(1);
            return Value::Text(CroatianLower(args[0].AsText()));
        }
        if (function == "COPY") {
            need(3);
            const auto letters = Letters(args[0].AsText());
            // A start below 1 counts as 1 and a negative count as 0. COPY('abcdef', 2, 3) takes
            // indices 1 to 3, "bcd"; from 5 the same count stops at the end with "ef".
            const long first = std::max(1L, std::lround(args[1].AsNumber()));
            const long count = std::max(0L, std::lround(args[2].AsNumber()));
            std::string out;
            for (long k = first - 1; k < first - 1 + count && k < static_cast<long>(letters.size()); ++k)
                out += letters[static_cast<std::size_t>(k)];
            return Value::Text(std::move(out));
        }
        if (function == "FORMATNUMERIC") {
            need(2);
            return Value::Text(FormatFloat(args[0].AsText(), args[1].AsNumber()));
        }
        // An unknown function fails the whole expression, unlike an unknown field, which reads as
        // empty.
        throw SyntaxError();
    }
    const std::string& s_;
    const TReportData* data_;
    std::size_t i_ = 0;
};

}  // namespace

std::string EvaluateExpression(const std::string& expression, const TReportData* data)
{
    // A blank expression returns here, without the exception the parser would throw for it.
    if (expression.find_first_not_of(" \t") == std::string::npos) return {};
    try {
        // No partial result survives an error: 'Total: ' + STR( gives an empty text, not its first
        // part.
        return Parser(expression, data).Parse().AsText();
    } catch (const std::exception&) {  // a syntax error, or a number out of range
        return {};
    }
}

}  // namespace report
