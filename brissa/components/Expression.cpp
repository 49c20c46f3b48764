// Typed numbers at the till are arithmetic expressions, read strictly from left to right (no
// precedence.
#include "brissa/components/Expression.h"

#include "brissa/components/MathErrors.h"
#include "platform/base/NumberFormat.h"

#include <cmath>

namespace brissa {

namespace {

// Deeper nesting than any typed amount needs; it keeps a pathological text
// from exhausting the stack.
constexpr int kMostNesting = 200;

// The operator waiting for its right operand. None means an operand has just been applied, so
// another one with no operator between them multiplies.
enum class Pending { None, Plus, Times, Divide, Percent, Power, Root };

// Checks the result of one step: infinities and NaNs are the processor's
// overflow and invalid-operation exceptions of the old run-time.
long double Checked(long double value)
{
    if (std::isnan(value)) throw EInvalidOp();
    if (std::isinf(value)) throw EOverflow();
    return value;
}

long double Divide(long double a, long double b)
{
    if (b == 0) {
        if (a == 0 || std::isnan(a)) throw EInvalidOp();
        throw EZeroDivide();
    }
    return Checked(a / b);
}

long double Ln(long double x)
{
    if (x == 0) throw EZeroDivide();
    // Written as a negation so that a NaN, for which x > 0 is false, is refused along with the
    // negative numbers.
    if (!(x > 0)) throw EInvalidOp();
    return std::log(x);
}

long double Exp(long double x)
{
    return Checked(std::exp(x));
}

class Evaluator {
public:
    // Both arguments are kept as references, so they must outlive the evaluator.
    Evaluator(const std::string& text, const TFormatSettings& settings) : text_(text), settings_(settings) {}

    long double Whole()
    {
        const long double value = SubExpression(0);
        // At depth 0 the scan stops only at the end or at a closing parenthesis it does not
        // consume, so text left over here means one too many.
        if (pos_ < text_.size())
            throw EConvertError("'" + text_ + "' nije ispravan izraz: zatvorena zagrada bez otvorene");
        return value;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }

    static bool IsOperator(char c)
    {
        return c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || c == '#' || c == '$';
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // The text from here to the closing parenthesis (taken out) or the end.
    long double SubExpression(int depth)
    {
        if (depth > kMostNesting) throw EConvertError("'" + text_ + "' nije ispravan izraz: previše zagrada");
        // Starting from 0 with a pending plus makes the first operand an ordinary addition, and
        // blank text or '()' comes to 0. '2+3*4' runs 0+2=2, 2+3=5, 5*4=20.
        long double a = 0;
        Pending o = Pending::Plus;
        long double m = 1;
        for (;;) {
            while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++pos_;
            if (AtEnd() || Peek() == ')') break;
            const char c = Peek();
            if (IsOperator(c)) {
                ++pos_;
                Operator(c, o, m);
            } else if (c == '(' || c == ',' || IsDigit(c)) {
                if (o == Pending::None) o = Pending::Times;
                // An operator is applied only once its operand has been read, so a trailing one
                // has no effect: '5+' is 5.
                a = Apply(a, o, Operand(depth), m);
                o = Pending::None;
                m = 1;
            } else {
                ++pos_;  // letters, full stops and anything else are skipped
            }
        }
        // Running out of text also closes a parenthesis, so '(2+3' is 5. At depth 0 nothing is
        // consumed, which lets Whole notice a stray one.
        if (depth > 0 && !AtEnd()) ++pos_;  // the closing parenthesis
        return a;
    }

    // A minus flips m and keeps the waiting operator: '10/-4' holds Divide with m = -1. Straight
    // after an operand it becomes a plus, so '5-3' is 5+3*-1. A second '*' or '/' turns the first
    // into power or root.
    static void Operator(char c, Pending& o, long double& m)
    {
        switch (c) {
            case '-':
                if (o == Pending::None) o = Pending::Plus;
                m = -m;
                return;
            case '*': o = o == Pending::Times ? Pending::Power : Pending::Times; return;
            case '/': o = o == Pending::Divide ? Pending::Root : Pending::Divide; return;
            case '+': o = Pending::Plus; return;
            case '%': o = Pending::Percent; return;
            case '#': o = Pending::Power; return;
            default:  // '$'
                o = Pending::Root;
                return;
        }
    }

    static long double Apply(long double a, Pending o, long double v, long double m)
    {
        switch (o) {
            case Pending::Times: return Checked(a * v * m);
            case Pending::Divide: return Divide(a, v) * m;
            case Pending::Percent: return Checked(a * v * 0.01L * m);
            // The sign is applied after the power: '2#-2' is -(2*2) = -4, not 0.25. Going through
            // the logarithm means a must be above 0.
            case Pending::Power: return Exp(v * Ln(a)) * m;
            case Pending::Root: return Exp(Divide(Ln(v), a)) * m;
            default: return Checked(a + v * m);
        }
    }

    long double Operand(int depth)
    {
        if (Peek() == '(') {
            ++pos_;
            return SubExpression(depth + 1);
        }
        std::string number;
        // With '.' as the thousands separator, '1.234,5' reaches StrToFloat as '1234,5'.
        while (!AtEnd() && (IsDigit(Peek()) || Peek() == ',' || Peek() == '.')) {
            if (Peek() != settings_.ThousandSeparator) number += Peek();
            ++pos_;
        }
        return StrToFloat(number, settings_);
    }

    const std::string& text_;
    const TFormatSettings& settings_;
    std::size_t pos_ = 0;
};

}  // namespace

long double Izracunaj(const std::string& text)
{
    return Izracunaj(text, FormatSettings);
}

long double Izracunaj(const std::string& text, const TFormatSettings& settings)
{
    return Evaluator(text, settings).Whole();
}

}  // namespace brissa
