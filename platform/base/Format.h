#pragma once
// The Format family: a format string with %-specifiers and a list of arguments.
//
//   Format("%s: %d", {FmtArg("a"), FmtArg(3)})  or  Format("%s: %d", "a", 3)
//
// Specifier: % [index ":"] ["-"] ["0"] [width] ["." precision] type, where width and
// precision may be "*" (taken from the next argument, an integer).
//   d i u  integer (precision = least digits, zero-filled)   x X  hexadecimal (lower / upper case)
//   f    fixed, precision decimals (default 2)                 e    scientific d.ddE+ddd
//   g    shortest form at precision significant digits (15)    n    like f with thousands separators
//   m    money with the regional currency string               s    text (precision = most chars)
//   p    pointer as 8+ hexadecimal digits                      %%   a percent sign
// "-" aligns left in the width, "0" fills the width with zeros after the sign.
// C length modifiers (l, h, L) are accepted and ignored.
// Decimal points are the regional decimal separator. An argument of the wrong kind,
// a missing argument or a malformed specifier raises EConvertError.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/Currency.h"
#include "platform/base/FormatSettings.h"

class FmtArg {
public:
    using Value = std::variant<std::int64_t, std::uint64_t, double, std::string, Currency, const void*>;

    template <std::signed_integral I>
    FmtArg(I v) : value_(static_cast<std::int64_t>(v))
    {}
    template <std::unsigned_integral I>
    FmtArg(I v) : value_(static_cast<std::uint64_t>(v))
    {}
    FmtArg(bool) = delete;
    FmtArg(float v) : value_(static_cast<double>(v)) {}
    FmtArg(double v) : value_(v) {}
    FmtArg(long double v) : value_(static_cast<double>(v)) {}
    FmtArg(const char* v) : value_(std::string(v ? v : "")) {}
    FmtArg(std::string v) : value_(std::move(v)) {}
    FmtArg(std::string_view v) : value_(std::string(v)) {}
    FmtArg(char v) : value_(std::string(1, v)) {}
    FmtArg(Currency v) : value_(v) {}
    FmtArg(const void* v) : value_(v) {}

    const Value& value() const { return value_; }

private:
    Value value_;
};

std::string Format(const std::string& format, std::initializer_list<FmtArg> args);
std::string Format(const std::string& format, std::initializer_list<FmtArg> args, const TFormatSettings& settings);
std::string Format(const std::string& format, std::span<const FmtArg> args);
std::string Format(const std::string& format, std::span<const FmtArg> args, const TFormatSettings& settings);

template <typename... Args>
requires(sizeof...(Args) > 0 && (std::constructible_from<FmtArg, const Args&> && ...)) std::string
    Format(const std::string& format, const Args&... args)
{
    const FmtArg list[] = {FmtArg(args)...};
    return Format(format, std::span<const FmtArg>(list, sizeof...(Args)));
}
