// Numbers read and written as the C run time does (atoi, atof, sscanf "%lf", "%.Nf"), always with a
// "." and whatever the process locale says.
#include "platform/base/CrtNumbers.h"

#include <charconv>
#include <climits>
#include <cstring>

namespace {

const char* SkipSpace(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    return p;
}

// The number at the start of `text`: true and its value when there is one.
bool LeadingDouble(const char* text, double& value)
{
    if (!text) return false;
    const char* p = SkipSpace(text);
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p == '+' || *p == '-') return false;
    const char* end = p + std::strlen(p);
    double v = 0;
    const auto r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return false;
    if (r.ec == std::errc::result_out_of_range && r.ptr == p) return false;
    value = negative ? -v : v;
    return true;
}

}  // namespace

int CrtAtoi(const char* text)
{
    if (!text) return 0;
    const char* p = SkipSpace(text);
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p++ - '0');
        if (v > 1LL + INT_MAX) v = 1LL + INT_MAX;
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

double CrtAtof(const char* text)
{
    double v = 0;
    return LeadingDouble(text, v) ? v : 0.0;
}

int CrtScanDouble(const char* text, double* value)
{
    double v = 0;
    if (!LeadingDouble(text, v)) return 0;
    if (value) *value = v;
    return 1;
}

std::string CrtFixed(double value, int decimals)
{
    if (decimals < 0) decimals = 6;
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return "0";
    return std::string(buffer, r.ptr);
}
