// The Format family: a format string with %-specifiers and a list of arguments.
#include "platform/base/Format.h"

#include <cstdio>

#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"

namespace {

// The single exit for every bad specifier or argument. Being noreturn, it lets callers end a
// branch without a return value.
[[noreturn]] void Invalid(const std::string& format)
{
    throw EConvertError("Format '" + format + "' invalid or incompatible with argument");
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "ožu" has 4 bytes but counts
// as 3.
std::size_t CodePoints(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The first `count` code points of s.
std::string LeadingCodePoints(const std::string& s, std::size_t count)
{
    // The cut happens only on the first byte of a character, so no multi-byte sequence is split:
    // two characters of "ožujak" are the 3 bytes of "ož".
    std::size_t points = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (points == count) return s.substr(0, i);
            ++points;
        }
    }
    return s;
}

// Walks the format string once with two cursors shared by the methods: i_ for the position in the
// text and next_ for the argument. It keeps references and a span rather than copies, so the
// format, arguments and settings must outlive it.
class Formatter {
public:
    Formatter(const std::string& format, std::span<const FmtArg> args, const TFormatSettings& settings)
        : format_(format),
          args_(args),
          settings_(settings)
    {}

    std::string Run()
    {
        std::string out;
        const std::size_t n = format_.size();
        // Specifier leaves i_ on the type letter, and the increment here steps past it. A change
        // to either side must keep that agreement.
        for (i_ = 0; i_ < n; ++i_) {
            char c = format_[i_];
            if (c != '%') {
                out += c;
                continue;
            }
            // A lone "%" at the end of the text is an error, not a literal.
            if (++i_ >= n) Invalid(format_);
            if (format_[i_] == '%') {
                out += '%';
                continue;
            }
            out += Specifier();
        }
        return out;
    }

private:
    char Peek() const { return i_ < format_.size() ? format_[i_] : '\0'; }

    // Reads digits or a "*" at the cursor. With neither, value keeps what the caller put there,
    // which is how the default width of 0 survives.
    bool ReadNumber(int& value)
    {
        if (Peek() == '*') {
            ++i_;
            // Uses up an argument, so the order in the list is width, precision, then the value:
            // "%*.*f" takes three.
            value = static_cast<int>(IntegerArg(Next()));
            return true;
        }
        if (Peek() < '0' || Peek() > '9') return false;
        long long v = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            v = v * 10 + (Peek() - '0');
            // Stops inside the loop, long before the running number could overflow.
            if (v > 100000) Invalid(format_);
            ++i_;
        }
        value = static_cast<int>(v);
        return true;
    }

    // The one place where next_ is checked against the list, so an index set by "n:" that is too
    // large fails here and not where it is read.
    const FmtArg& Next()
    {
        if (next_ >= args_.size()) Invalid(format_);
        return args_[next_++];
    }

    // For values that steer the layout ("*"). Both integer kinds are accepted; text,
    // floating-point, money and pointer arguments raise an error.
    std::int64_t IntegerArg(const FmtArg& arg)
    {
        if (auto v = std::get_if<std::int64_t>(&arg.value())) return *v;
        if (auto v = std::get_if<std::uint64_t>(&arg.value())) return static_cast<std::int64_t>(*v);
        Invalid(format_);
    }

    std::string Specifier()
    {
        // Optional argument index "n:".
        std::size_t j = i_;
        while (j < format_.size() && format_[j] >= '0' && format_[j] <= '9') ++j;
        // The digits are an index only if a colon follows. In "%5d" the cursor has not moved, so
        // the 5 is read again as the width.
        if (j > i_ && j < format_.size() && format_[j] == ':') {
            if (j - i_ > 6) Invalid(format_);  // no list has a million arguments
            // Moves the argument cursor for good: in "%1:s %s" the second specifier takes argument
            // 2, not 0.
            next_ = static_cast<std::size_t>(std::stoul(format_.substr(i_, j - i_)));
            i_ = j + 1;
        } else if (Peek() == '*' && i_ + 1 < format_.size() && format_[i_ + 1] == ':') {
            ++i_;
            // First uses up the argument that holds the index, then jumps to the argument it
            // names.
            next_ = static_cast<std::size_t>(IntegerArg(Next()));
            ++i_;
        }
        // Flags are read before the width, so in "%05d" the 0 is a flag and 5 the width.
        bool left = false, zeros = false;
        while (Peek() == '-' || Peek() == '0') {
            (Peek() == '-' ? left : zeros) = true;
            ++i_;
        }
        int width = 0;
        ReadNumber(width);
        // Digits cannot give a negative width, but "*" can; it then means left alignment, so -8
        // acts like "-8".
        if (width < 0) {
            left = true;
            width = -width;
        }
        // -1 means "not given" and lets Convert choose a default for the type. A bare "." counts
        // as 0, while a negative "*" goes back to -1.
        int precision = -1;
        if (Peek() == '.') {
            ++i_;
            precision = 0;
            ReadNumber(precision);
            if (precision < 0) precision = -1;
        }
        while (Peek() == 'l' || Peek() == 'h' || Peek() == 'L')
            ++i_;  // C length modifiers say nothing here: the argument knows its type
        const char type = Peek();
        if (type == '\0') Invalid(format_);
        // Must follow the width and precision, because Convert takes the next argument and theirs
        // come first. Zero filling is then withheld from text.
        std::string text = Convert(type, precision);
        return Pad(text, static_cast<std::size_t>(width), left, zeros && type != 's' && type != 'S');
    }

    std::string Convert(char type, int precision)
    {
        const FmtArg& arg = Next();
        switch (type) {
            case 'd':
            case 'D':
            case 'i':
            case 'I':
            case 'u':
            case 'U': {
                std::string text;
                bool negative = false;
                if (auto v = std::get_if<std::int64_t>(&arg.value())) {
                    // A negative signed value printed as unsigned is reduced to 32 bits, so -1
                    // gives 4294967295.
                    if ((type == 'u' || type == 'U') && *v < 0)
                        text = std::to_string(static_cast<std::uint32_t>(*v));
                    else {
                        // The sign is set aside so that precision counts digits alone: -42 with
                        // "%.5d" gives "-00042". Removing it from the text also avoids negating
                        // the smallest 64-bit value, which would overflow.
                        negative = *v < 0;
                        text = std::to_string(*v);
                        if (negative) text.erase(0, 1);
                    }
                } else if (auto u = std::get_if<std::uint64_t>(&arg.value())) {
                    text = std::to_string(*u);
                } else {
                    Invalid(format_);
                }
                if (precision > static_cast<int>(text.size()))
                    text.insert(0, static_cast<std::size_t>(precision) - text.size(), '0');
                return negative ? "-" + text : text;
            }
            case 'x':
            case 'X': {
                // Negative values that fit 32 bits are masked to 8 hex digits, so -1 gives
                // FFFFFFFF; smaller ones keep all 64 bits.
                std::uint64_t v;
                if (auto s = std::get_if<std::int64_t>(&arg.value()))
                    v = static_cast<std::uint64_t>(*s) & (*s < 0 && *s >= INT32_MIN ? 0xFFFFFFFFULL : ~0ULL);
                else if (auto u = std::get_if<std::uint64_t>(&arg.value()))
                    v = *u;
                else
                    Invalid(format_);
                std::string text = IntToHex(static_cast<std::int64_t>(v), std::max(precision, 0));
                if (type == 'x')
                    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                return text;
            }
            case 'e':
            // Here the written precision goes into the precision parameter, capped at 15; for f, n
            // and m it goes into digits while precision stays at 15.
            case 'E': return Number(arg, ffExponent, precision < 0 ? 15 : std::min(precision, 15), 3);
            case 'f':
            case 'F': return Number(arg, ffFixed, 15, precision < 0 ? 2 : precision);
            case 'g':
            // Raised to at least 1, so "%.0g" still asks for one significant digit.
            case 'G': return Number(arg, ffGeneral, precision < 0 ? 15 : std::max(1, std::min(precision, 15)), 0);
            case 'n':
            case 'N': return Number(arg, ffNumber, 15, precision < 0 ? 2 : precision);
            case 'm':
            // Without a written precision, the number of decimals comes from the settings in use,
            // not from a fixed 2.
            case 'M': return Number(arg, ffCurrency, 15, precision < 0 ? settings_.CurrencyDecimals : precision);
            case 's':
            case 'S': {
                auto s = std::get_if<std::string>(&arg.value());
                // Numbers are not turned into text here, so "%s" with an integer raises an error.
                // A char passes, since FmtArg stores it as a string.
                if (!s) Invalid(format_);
                return precision >= 0 ? LeadingCodePoints(*s, static_cast<std::size_t>(precision)) : *s;
            }
            case 'p':
            case 'P': {
                auto p = std::get_if<const void*>(&arg.value());
                if (!p) Invalid(format_);
                return IntToHex(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(*p)), 8);
            }
            default: Invalid(format_);
        }
    }

    // Sends each numeric kind to its own routine. CurrToStrF takes no precision, so for money only
    // digits has an effect.
    std::string Number(const FmtArg& arg, TFloatFormat kind, int precision, int digits)
    {
        if (auto c = std::get_if<Currency>(&arg.value())) return CurrToStrF(*c, kind, digits, settings_);
        if (auto d = std::get_if<double>(&arg.value())) return FloatToStrF(*d, kind, precision, digits, settings_);
        // Whole numbers are accepted where a number is asked for.
        if (auto v = std::get_if<std::int64_t>(&arg.value()))
            return CurrencyOrFloat(static_cast<long double>(*v), kind, precision, digits);
        if (auto u = std::get_if<std::uint64_t>(&arg.value()))
            return CurrencyOrFloat(static_cast<long double>(*u), kind, precision, digits);
        Invalid(format_);
    }

    std::string CurrencyOrFloat(long double whole, TFloatFormat kind, int precision, int digits)
    {
        // Exact through Currency while it fits, else as a double.
        if (whole > -9.2e14L && whole < 9.2e14L)
            return CurrToStrF(Currency(static_cast<std::int64_t>(whole)), kind, digits, settings_);
        // Only this path uses precision for whole numbers; those inside the window above are laid
        // out by digits alone.
        return FloatToStrF(static_cast<double>(whole), kind, precision, digits, settings_);
    }

    static std::string Pad(const std::string& text, std::size_t width, bool left, bool zeros)
    {
        // Width is a minimum counted in characters, not bytes, so accented text lines up; longer
        // text is returned uncut.
        const std::size_t length = CodePoints(text);
        if (length >= width) return text;
        const std::size_t fill = width - length;
        // Tested before zeros, so "-" wins over "0": zeros added on the right would change the
        // number.
        if (left) return text + std::string(fill, ' ');
        if (zeros) {
            // Zeros go between sign and digits: "-42" in width 6 becomes "-00042". NAN and INF are
            // filled with blanks instead.
            std::size_t sign = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
            if (text.find("NAN") != std::string::npos || text.find("INF") != std::string::npos)
                return std::string(fill, ' ') + text;
            return text.substr(0, sign) + std::string(fill, '0') + text.substr(sign);
        }
        return std::string(fill, ' ') + text;
    }

    const std::string& format_;
    std::span<const FmtArg> args_;
    const TFormatSettings& settings_;
    std::size_t i_ = 0;
    std::size_t next_ = 0;
};

}  // namespace

std::string Format(const std::string& format, std::initializer_list<FmtArg> args)
{
    // The span only views the caller's list, which lives until the call has returned.
    return Format(format, std::span<const FmtArg>(args.begin(), args.size()), FormatSettings);
}

std::string Format(const std::string& format, std::initializer_list<FmtArg> args, const TFormatSettings& settings)
{
    return Format(format, std::span<const FmtArg>(args.begin(), args.size()), settings);
}

std::string Format(const std::string& format, std::span<const FmtArg> args)
{
    return Format(format, args, FormatSettings);
}

// The other overloads end up here. Each call builds its own Formatter, so the cursors start at 0
// and nothing carries over between calls.
std::string Format(const std::string& format, std::span<const FmtArg> args, const TFormatSettings& settings)
{
    return Formatter(format, args, settings).Run();
}
