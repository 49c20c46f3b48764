// Dates typed freely at the till: '150398', '15.3.98', '15/03/1998' and '15 3 98' are all 15 March
// 1998; missing parts come from today.
#include "brissa/components/DateEntry.h"

#include "platform/base/Errors.h"

#include <string>

namespace brissa {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the text from the front, one part of the date at a time.
class DigitReader {
public:
    explicit DigitReader(const std::string& text) : text_(text) {}

    // Skips non-digits, then takes digits while `accept(digitsSoFar, next)`
    // allows (at most `most`). Returns whether any digit was taken.
    template <typename Accept>
    bool Take(int most, int& value, Accept accept)
    {
        while (pos_ < text_.size() && !IsDigit(text_[pos_])) ++pos_;
        int taken = 0;
        int number = 0;
        while (taken < most && pos_ < text_.size() && IsDigit(text_[pos_])) {
            const int digit = text_[pos_] - '0';
            if (taken > 0 && !accept(number, digit)) break;
            number = number * 10 + digit;
            ++taken;
            ++pos_;
        }
        if (taken > 0) value = number;
        return taken > 0;
    }

private:
    const std::string& text_;
    std::size_t pos_ = 0;
};

}  // namespace

TDateTime ProcitajDatum(const std::string& text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(Date(), year, month, day);

    DigitReader reader(text);
    // A second day digit only after 0, 1 or 2, or as 0 or 1 after 3 ('45' is day 4).
    reader.Take(2, day, [](int first, int second) { return first <= 2 || (first == 3 && second <= 1); });
    // A second month digit only after 0, or as 0, 1 or 2 after 1 ('13' is month 1).
    reader.Take(2, month, [](int first, int second) { return first == 0 || (first == 1 && second <= 2); });
    if (reader.Take(4, year, [](int, int) { return true; })) {
        if (year < 50)
            year += 2000;
        else if (year < 100)
            year += 1900;
    }

    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date))
        throw EConvertError("Krivi datum: " + std::to_string(day) + "." + std::to_string(month) + "." +
                            std::to_string(year));
    return date;
}

}  // namespace brissa
