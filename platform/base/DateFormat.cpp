// Dates and times to text and back.
#include "platform/base/DateFormat.h"

#include <cctype>
#include <cmath>

#include "platform/base/Errors.h"

namespace {

// Writes a TDateTime as text by walking a format string, and reads text back by scanning numbers
// and separators. For output the value is decoded once into Parts, and Append writes item after
// item, calling itself for items that stand for another format in the settings. For input a
// Scanner passes through ScanDate and ScanTime, and the Try functions store a result only when no
// text is left over. StrToDate, StrToTime and StrToDateTime turn a failure into EConvertError.
// Parsing takes just the order of day, month and year from ShortDateFormat, not its layout.
char Upper(char c)
{
    // The cast matters: toupper is undefined for the negative values a signed char gives for bytes
    // above 127.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string Padded(int value, int width)
{
    std::string s = std::to_string(value);
    // A value already wider than width is kept whole, never cut.
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

bool StartsWithNoCase(const std::string& s, std::size_t at, const char* word)
{
    // The bound is checked for each character, so a word that would run past the end of s is
    // simply no match.
    for (std::size_t k = 0; word[k]; ++k)
        if (at + k >= s.size() || Upper(s[at + k]) != Upper(word[k])) return false;
    return true;
}

// Whether an am/pm item occurs outside quotes from position `from` on.
bool UsesTwelveHourClock(const std::string& f, std::size_t from)
{
    // Holds the character that opened the quote, so the other kind of quote inside it is plain
    // text.
    char quote = 0;
    for (std::size_t i = from; i < f.size(); ++i) {
        if (quote) {
            if (f[i] == quote) quote = 0;
        } else if (f[i] == '"' || f[i] == '\'') {
            quote = f[i];
        } else if (StartsWithNoCase(f, i, "am/pm") || StartsWithNoCase(f, i, "a/p") || StartsWithNoCase(f, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// The decoded value, shared by the nested Append calls. month and dayOfWeek count from 1, hence
// the "- 1" where the name tables are indexed.
struct Parts {
    int year, month, day, hour, minute, second, ms, dayOfWeek;
    bool hasTime;
};

// Adds to the end of out and does not clear it, so a nested call continues the text of its caller.
void Append(std::string& out, const std::string& format, const Parts& p, const TFormatSettings& s, int depth)
{
    // FormatDateTime starts at 0, so two levels of nesting are written and a third adds nothing,
    // which ends the recursion.
    if (depth > 2) return;  // a picture that names itself (ddddd inside ShortDateFormat)
    char last = 0;          // the last letter item, so that m after h means minutes
    const std::size_t n = format.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = format[i];
        char token = Upper(c);
        if (token >= 'A' && token <= 'Z') {
            // In "hh:mm" the colon leaves last at H, so mm means minutes. last then becomes N, and
            // a later m is a month again.
            if (token == 'M' && last == 'H') token = 'N';
            last = token;
        }
        std::size_t run = 1;
        // Counts the same letter in either case, starting at i. The cases below lower run when an
        // item is shorter than the run, and the rest is read as a new item.
        auto countRun = [&](char letter) {
            run = 1;
            while (i + run < n && Upper(format[i + run]) == letter) ++run;
        };
        switch (token) {
            case '"':
            case '\'': {
                std::size_t close = format.find(c, i + 1);
                // An unclosed quote takes the rest of the format. i then becomes n + 1, which
                // still ends the loop.
                if (close == std::string::npos) close = n;
                out += format.substr(i + 1, close - i - 1);
                i = close + 1;
                // Skips the "i += run" at the bottom, as i is already past the closing quote.
                continue;
            }
            case 'C':
                Append(out, s.ShortDateFormat, p, s, depth + 1);
                // At exactly midnight the time is left out, so "c" gives the date alone.
                if (p.hasTime) {
                    out += ' ';
                    Append(out, s.LongTimeFormat, p, s, depth + 1);
                }
                break;
            case 'D':
                countRun('D');
                switch (run) {
                    case 1: out += std::to_string(p.day); break;
                    case 2: out += Padded(p.day, 2); break;
                    case 3: out += s.ShortDayNames[static_cast<std::size_t>(p.dayOfWeek - 1)]; break;
                    case 4: out += s.LongDayNames[static_cast<std::size_t>(p.dayOfWeek - 1)]; break;
                    case 5: Append(out, s.ShortDateFormat, p, s, depth + 1); break;
                    default:
                        // Six letters make the long date; a seventh d starts an item of its own.
                        run = std::min<std::size_t>(run, 6);
                        Append(out, s.LongDateFormat, p, s, depth + 1);
                        break;
                }
                break;
            case 'M':
                countRun('M');
                switch (run) {
                    case 1: out += std::to_string(p.month); break;
                    case 2: out += Padded(p.month, 2); break;
                    case 3: out += s.ShortMonthNames[static_cast<std::size_t>(p.month - 1)]; break;
                    default:
                        run = 4;
                        out += s.LongMonthNames[static_cast<std::size_t>(p.month - 1)];
                        break;
                }
                break;
            case 'Y':
                countRun('Y');
                // The whole run is one item however long: y and yy give two digits, 2005 as "05",
                // and three or more give at least four.
                out += run <= 2 ? Padded(p.year % 100, 2) : Padded(p.year, 4);
                break;
            case 'H': {
                countRun('H');
                run = std::min<std::size_t>(run, 2);
                int hour = p.hour;
                // The search starts after the hour's own letters, which lie outside quotes, so it
                // may begin in the unquoted state.
                if (UsesTwelveHourClock(format, i + run)) {
                    // Hours 0 and 12 both leave 0 and show as 12; 13 shows as 1.
                    hour %= 12;
                    if (hour == 0) hour = 12;
                }
                out += run == 1 ? std::to_string(hour) : Padded(hour, 2);
                break;
            }
            case 'N':
                // c is still the typed letter, while token may have been changed from M to N.
                // Counting N here would miss the second m of "hh:mm".
                countRun(Upper(c));  // 'm' after an hour counts m's
                run = std::min<std::size_t>(run, 2);
                out += run == 1 ? std::to_string(p.minute) : Padded(p.minute, 2);
                break;
            case 'S':
                countRun('S');
                run = std::min<std::size_t>(run, 2);
                out += run == 1 ? std::to_string(p.second) : Padded(p.second, 2);
                break;
            case 'Z':
                countRun('Z');
                run = run >= 3 ? 3 : 1;
                out += run == 1 ? std::to_string(p.ms) : Padded(p.ms, 3);
                break;
            case 'T':
                countRun('T');
                run = std::min<std::size_t>(run, 2);
                Append(out, run == 1 ? s.ShortTimeFormat : s.LongTimeFormat, p, s, depth + 1);
                break;
            case 'A':
                if (StartsWithNoCase(format, i, "am/pm")) {
                    const bool pm = p.hour >= 12;
                    // The marker is copied from the format itself, so its case is kept: "AM/PM"
                    // gives "PM" from offset 3, "am/pm" gives "pm".
                    std::string word = format.substr(i + (pm ? 3 : 0), 2);
                    out += word;
                    run = 5;
                } else if (StartsWithNoCase(format, i, "a/p")) {
                    out += format[i + (p.hour >= 12 ? 2 : 0)];
                    run = 3;
                } else if (StartsWithNoCase(format, i, "ampm")) {
                    // This form takes its words from the settings instead of the format.
                    out += p.hour >= 12 ? s.TimePMString : s.TimeAMString;
                    run = 4;
                } else {
                    // An a that begins no marker is ordinary text, one character long.
                    out += c;
                }
                break;
            case '/': out += s.DateSeparator; break;
            case ':': out += s.TimeSeparator; break;
            default: out += c; break;
        }
        i += run;
    }
}

// ---- parsing ------------------------------------------------------------

class Scanner {
public:
    // Keeps a reference, so the text must outlive the Scanner.
    explicit Scanner(const std::string& text) : t_(text) {}

    void Blanks()
    {
        while (pos_ < t_.size() && (t_[pos_] == ' ' || t_[pos_] == '\t')) ++pos_;
    }
    bool AtEnd() const { return pos_ >= t_.size(); }
    std::size_t Position() const { return pos_; }
    // Goes back to an earlier Position. Needed because the reading methods can move on even when
    // they return false.
    void Rewind(std::size_t p) { pos_ = p; }

    bool Char(char c)
    {
        // Blanks are skipped before the comparison and stay skipped when c is not found.
        Blanks();
        if (pos_ < t_.size() && t_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Up to 9 digits; `length` is how many were typed.
    bool Number(int& value, int& length)
    {
        Blanks();
        std::size_t start = pos_;
        // Nine digits reach at most 999999999, which fits in an int.
        long long v = 0;
        while (pos_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[pos_])) && pos_ - start < 9)
            v = v * 10 + (t_[pos_++] - '0');
        // A tenth digit is a failure, not the start of another number.
        if (pos_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[pos_]))) return false;
        length = static_cast<int>(pos_ - start);
        value = static_cast<int>(v);
        return length > 0;
    }

    bool Word(const std::string& word)
    {
        Blanks();
        // An empty word would match anywhere, so an empty marker in the settings is refused here.
        if (word.empty() || !StartsWithNoCase(t_, pos_, word.c_str())) return false;
        pos_ += word.size();
        return true;
    }

private:
    const std::string& t_;
    std::size_t pos_ = 0;
};

enum class Order { DMY, MDY, YMD };

// The first d, m or y in the format decides: "yyyy-mm-dd" gives YMD. A format with none of them
// counts as DMY.
Order DateOrder(const std::string& shortDate)
{
    for (char c : shortDate) {
        switch (Upper(c)) {
            case 'D': return Order::DMY;
            case 'M': return Order::MDY;
            case 'Y': return Order::YMD;
            default: break;
        }
    }
    return Order::DMY;
}

int CurrentYear()
{
    return YearOf(Now());
}

// Accepts two or three numbers with the date separator between them. On failure the scanner may
// already have moved, so a caller who wants to try something else has to start afresh.
bool ScanDate(Scanner& in, TDateTime& date, const TFormatSettings& s)
{
    int n1, n2, n3 = 0, l1, l2, l3 = 0;
    if (!(in.Number(n1, l1) && in.Char(s.DateSeparator) && in.Number(n2, l2))) return false;
    bool three = false;
    const std::size_t back = in.Position();
    if (in.Char(s.DateSeparator)) {
        // A second separator promises a third number, so "1/2/" is rejected.
        if (!in.Number(n3, l3)) return false;
        three = true;
    } else {
        // Char has skipped blanks while looking for the separator; this returns to just after the
        // second number.
        in.Rewind(back);
    }
    int y, m, d, yearLength;
    const Order order = DateOrder(s.ShortDateFormat);
    if (!three) {
        // Without a year the current one is used, and the length of 4 marks it as complete.
        y = CurrentYear();
        yearLength = 4;
        if (order == Order::MDY) {
            m = n1;
            d = n2;
        } else if (order == Order::DMY) {
            d = n1;
            m = n2;
        } else {
            // With the year absent, a year-first order leaves month before day.
            m = n1;
            d = n2;
        }
    } else {
        switch (order) {
            case Order::MDY:
                m = n1;
                d = n2;
                y = n3;
                yearLength = l3;
                break;
            case Order::YMD:
                y = n1;
                m = n2;
                d = n3;
                yearLength = l1;
                break;
            default:
                d = n1;
                m = n2;
                y = n3;
                yearLength = l3;
                break;
        }
        // The typed length decides, not the value: "05" gets a century, "0005" stays year 5.
        if (yearLength <= 2) {
            // Two digits land in the hundred years that start at base. With the current year 2024
            // and a window of 50, base is 1974: 80 gives 1980, while 30 gives 1930, below base,
            // and so 2030. A window of 0 uses the current century.
            const int base = CurrentYear() - s.TwoDigitYearCenturyWindow;
            y += base / 100 * 100;
            if (s.TwoDigitYearCenturyWindow > 0 && y < base) y += 100;
        }
    }
    // Impossible combinations are left to TryEncodeDate; nothing above checks the range of month
    // or day.
    return TryEncodeDate(y, m, d, date);
}

bool ScanAmPm(Scanner& in, const TFormatSettings& s, int& half)  // -1 none, 0 am, 1 pm
{
    half = -1;
    // The words from the settings are tried first, then the plain English ones, so "AM" and "PM"
    // work under any settings.
    if (in.Word(s.TimeAMString) || in.Word("AM"))
        half = 0;
    else if (in.Word(s.TimePMString) || in.Word("PM"))
        half = 1;
    return half >= 0;
}

// Reads an hour with optional minutes, seconds and milliseconds, so "5" alone is five o'clock. The
// am/pm word may stand before or after the numbers.
bool ScanTime(Scanner& in, TDateTime& time, const TFormatSettings& s)
{
    int half = -1;
    ScanAmPm(in, s, half);
    int hour, minute = 0, second = 0, ms = 0, length;
    if (!in.Number(hour, length)) return false;
    if (in.Char(s.TimeSeparator)) {
        if (!in.Number(minute, length)) return false;
        if (in.Char(s.TimeSeparator)) {
            if (!in.Number(second, length)) return false;
            // A point is accepted whatever the settings say, and the regional decimal separator as
            // well.
            if (in.Char('.') || (s.DecimalSeparator != '.' && in.Char(s.DecimalSeparator))) {
                if (!in.Number(ms, length) || length > 3) return false;
            }
        }
    }
    // Looks behind the numbers only when no marker stood in front.
    if (half < 0) ScanAmPm(in, s, half);
    if (half >= 0) {
        // With a marker the hour must be 1 to 12. 12 % 12 is 0, so 12 am becomes 0 and 12 pm
        // becomes 12, while 1 pm becomes 13.
        if (hour < 1 || hour > 12) return false;
        hour = hour % 12 + (half == 1 ? 12 : 0);
    }
    return TryEncodeTime(hour, minute, second, ms, time);
}

[[noreturn]] void NotA(const char* what, const std::string& text)
{
    throw EConvertError("'" + text + "' is not a valid " + what);
}

}  // namespace

std::string FormatDateTime(const std::string& format, TDateTime value)
{
    return FormatDateTime(format, value, FormatSettings);
}

std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& settings)
{
    Parts p{};
    DecodeDateTime(value, p.year, p.month, p.day, p.hour, p.minute, p.second, p.ms);
    p.dayOfWeek = DayOfWeek(value);
    // Judged on the decoded fields, so a remainder that decodes to no millisecond counts as no
    // time.
    p.hasTime = p.hour != 0 || p.minute != 0 || p.second != 0 || p.ms != 0;
    std::string out;
    // An empty format means the general one, "c".
    Append(out, format.empty() ? std::string("c") : format, p, settings, 0);
    return out;
}

std::string DateToStr(TDateTime value)
{
    return DateToStr(value, FormatSettings);
}
std::string DateToStr(TDateTime value, const TFormatSettings& settings)
{
    // Five d's select ShortDateFormat in Append, so the layout comes from the settings.
    return FormatDateTime("ddddd", value, settings);
}
std::string TimeToStr(TDateTime value)
{
    return TimeToStr(value, FormatSettings);
}
std::string TimeToStr(TDateTime value, const TFormatSettings& settings)
{
    // Two t's select LongTimeFormat; a single t would give the short one.
    return FormatDateTime("tt", value, settings);
}
std::string DateTimeToStr(TDateTime value)
{
    return DateTimeToStr(value, FormatSettings);
}
std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings)
{
    return FormatDateTime("c", value, settings);
}

bool TryStrToDate(const std::string& text, TDateTime& value)
{
    return TryStrToDate(text, value, FormatSettings);
}

bool TryStrToDate(const std::string& text, TDateTime& value, const TFormatSettings& settings)
{
    Scanner in(text);
    TDateTime date = 0;
    if (!ScanDate(in, date, settings)) return false;
    in.Blanks();
    if (!in.AtEnd()) return false;
    // Stored only after the whole text has matched, so a failure leaves value as it was.
    value = date;
    return true;
}

TDateTime StrToDate(const std::string& text)
{
    return StrToDate(text, FormatSettings);
}

TDateTime StrToDate(const std::string& text, const TFormatSettings& settings)
{
    TDateTime value = 0;
    if (!TryStrToDate(text, value, settings)) NotA("date", text);
    return value;
}

TDateTime StrToDateDef(const std::string& text, TDateTime fallback)
{
    TDateTime value = 0;
    // Uses the shared FormatSettings and returns fallback where StrToDate would throw.
    return TryStrToDate(text, value) ? value : fallback;
}

bool TryStrToTime(const std::string& text, TDateTime& value)
{
    return TryStrToTime(text, value, FormatSettings);
}

bool TryStrToTime(const std::string& text, TDateTime& value, const TFormatSettings& settings)
{
    Scanner in(text);
    TDateTime time = 0;
    if (!ScanTime(in, time, settings)) return false;
    in.Blanks();
    if (!in.AtEnd()) return false;
    value = time;
    return true;
}

TDateTime StrToTime(const std::string& text)
{
    return StrToTime(text, FormatSettings);
}

TDateTime StrToTime(const std::string& text, const TFormatSettings& settings)
{
    TDateTime value = 0;
    if (!TryStrToTime(text, value, settings)) NotA("time", text);
    return value;
}

bool TryStrToDateTime(const std::string& text, TDateTime& value)
{
    return TryStrToDateTime(text, value, FormatSettings);
}

bool TryStrToDateTime(const std::string& text, TDateTime& value, const TFormatSettings& settings)
{
    Scanner in(text);
    TDateTime date = 0, time = 0;
    if (ScanDate(in, date, settings)) {
        in.Blanks();
        // Once a date has been read, what follows must be a time; there is no second attempt at
        // reading the text as a time alone.
        if (!in.AtEnd() && !ScanTime(in, time, settings)) return false;
        in.Blanks();
        if (!in.AtEnd()) return false;
        // Before day 0 the time of day still counts by its size, so it moves away from zero: day
        // -2 at 06:00 is -2.25, not -1.75.
        value = date < 0 ? date - time : date + time;
        return true;
    }
    // Passes the text, not the scanner, because ScanDate may have used up part of it: "10:30"
    // loses its 10 when the date separator is "/".
    return TryStrToTime(text, value, settings);  // a time alone is a time on day 0
}

TDateTime StrToDateTime(const std::string& text)
{
    return StrToDateTime(text, FormatSettings);
}

TDateTime StrToDateTime(const std::string& text, const TFormatSettings& settings)
{
    TDateTime value = 0;
    // value is returned only after success, as NotA does not return.
    if (!TryStrToDateTime(text, value, settings)) NotA("date and time", text);
    return value;
}
