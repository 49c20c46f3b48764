// Fuzz entry for what a cashier can type: arbitrary bytes as an expression,
// a date, a code and a text to tidy. Any crash, hang or broken invariant
// (abort) is a finding; the routines' own errors are expected. Replayed over
// its seeds, it checks that an expression was worked out, a date read, a code
// taken and a percentage searched.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "brissa/components/DateEntry.h"
#include "brissa/components/Expression.h"
#include "brissa/components/MathErrors.h"
#include "brissa/components/Rounding.h"
#include "brissa/components/TextUtilities.h"
#include "platform/base/Errors.h"

namespace brissa {

namespace {

int expressionsWorkedOut = 0, datesRead = 0, codesTaken = 0, percentagesFound = 0;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void FuzzExpression(const std::string& text, const TFormatSettings& settings)
{
    try {
        Check(std::isfinite(Izracunaj(text, settings)), "an expression gave an infinity or a NaN");
        ++expressionsWorkedOut;
    } catch (const EConvertError&) {
    } catch (const EMathError&) {}
}

void FuzzDate(const std::string& text)
{
    try {
        const TDateTime date = ProcitajDatum(text);
        int year = 0, month = 0, day = 0;
        DecodeDate(date, year, month, day);
        Check(year >= 1 && year <= 9999, "a date outside years 1 to 9999");
        Check(date == std::floor(date), "a date with a time of day");
        ++datesRead;
    } catch (const EConvertError& error) {
        Check(error.Message().rfind("Krivi datum: ", 0) == 0, "a date error without its text");
    }
}

void FuzzTidy(std::string text)
{
    const std::string tidied = SrediTekst(text);
    Check(tidied == text, "SrediTekst returned other than it left in place");
    Check(tidied.find("  ") == std::string::npos, "two blanks left");
    Check(tidied.empty() || (tidied.front() != ' ' && tidied.back() != ' '), "a blank left at an end");
    std::string again = tidied;
    Check(SrediTekst(again) == tidied, "tidying twice changed the text");
}

void FuzzCode(const std::string& text)
{
    try {
        Check(KodUBroj(text) >= 1, "a code number below 1");
        ++codesTaken;
    } catch (const EConvertError&) {}
}

// The percentage search must end, and give a number, for any base and amount
// a till could hold.
void FuzzPercentage(const std::string& bytes)
{
    if (bytes.size() < 16) return;
    double base = 0;
    double amount = 0;
    std::memcpy(&base, bytes.data(), sizeof base);
    std::memcpy(&amount, bytes.data() + 8, sizeof amount);
    if (!std::isfinite(base) || !std::isfinite(amount) || std::fabs(base) > 1e12 || std::fabs(amount) > 1e12 ||
        std::fabs(base) < 1e-6)
        return;
    Check(std::isfinite(PostotakOdIznosa1(base, amount)), "a percentage that is not a number");
    ++percentagesFound;
}

}  // namespace

}  // namespace brissa

using namespace brissa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const TFormatSettings croatian = TFormatSettings::Croatian();
    static const TFormatSettings english = TFormatSettings::English();
    FuzzExpression(text, croatian);
    FuzzExpression(text, english);
    FuzzDate(text);
    FuzzTidy(text);
    FuzzCode(text.substr(0, 12));
    FuzzPercentage(text);
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    if (expressionsWorkedOut > 0 && datesRead > 0 && codesTaken > 0 && percentagesFound > 0) return 0;
    std::fprintf(stderr,
                 "expressions %d, dates %d, codes %d, percentages %d: the seeds reach too little\n",
                 expressionsWorkedOut,
                 datesRead,
                 codesTaken,
                 percentagesFound);
    return 1;
}
