// Free-typed dates: digit runs decide the parts, missing parts come from today.

#include "brissa/components/DateEntry.h"

#include "platform/base/Errors.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

class ProcitajDatumTest : public ::testing::Test {
protected:
    // Today is 19 December 2026, 10:30.
    void SetUp() override { SetFixedNow(EncodeDate(2026, 12, 19) + 0.4375); }
    // Gives the real clock back, so that the fixed day does not leak into other tests.
    void TearDown() override { SetFixedNow(std::nullopt); }
};

struct DateCase {
    std::string text;
    int year, month, day;
};

class ProcitajDatumCases : public ProcitajDatumTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(ProcitajDatumCases, ReadsDayMonthAndYear)
{
    const DateCase& c = GetParam();
    EXPECT_EQ(ProcitajDatum(c.text), EncodeDate(c.year, c.month, c.day)) << c.text;
}

// Missing parts come from the fixed day: 15 alone takes month 12 and year 2026, 1503 only the
// year. One- and two-digit years split at 50, so 49 is 2049 and 50 is 1950, while a three-digit
// 150 stands as typed. A year takes at most four digits: 20245 is read as 2024 and the 5 is left
// over.
INSTANTIATE_TEST_SUITE_P(Cases, ProcitajDatumCases,
                         ::testing::Values(DateCase{"150398", 1998, 3, 15}, DateCase{"15.3.98", 1998, 3, 15},
                                           DateCase{"15/03/1998", 1998, 3, 15}, DateCase{"15 3 98", 1998, 3, 15},
                                           DateCase{"15", 2026, 12, 15}, DateCase{"1503", 2026, 3, 15},
                                           DateCase{"", 2026, 12, 19}, DateCase{"danas", 2026, 12, 19},
                                           DateCase{"3212", 2012, 2, 3},  // 2 cannot follow 3, 1 cannot follow 2
                                           DateCase{"4512", 2012, 5, 4},  // '45' is day 4, the 5 is the month
                                           DateCase{"31.12.", 2026, 12, 31}, DateCase{"1.1.49", 2049, 1, 1},
                                           DateCase{"1.1.50", 1950, 1, 1}, DateCase{"1.1.0", 2000, 1, 1},
                                           DateCase{"1.1.150", 150, 1, 1}, DateCase{"29.2.2024", 2024, 2, 29},
                                           DateCase{"7.8.2001. god. 12:30", 2001, 8, 7},  // the rest is ignored
                                           DateCase{"dan 2. mj. 3", 2026, 3, 2}, DateCase{"1.1.20245", 2024, 1, 1}));

TEST_F(ProcitajDatumTest, ImpossibleDatesNameTheirParts)
{
    // The message shows the parts as they were understood, not the typed text: 00.3.98 becomes
    // 0.3.1998, and 31.11 shows the year filled in from the fixed day. A zero day or month counts
    // as given and is refused, not replaced by today's.
    const std::pair<const char*, const char*> cases[] = {
        {"29.2.2001", "Krivi datum: 29.2.2001"},
        {"31.2.2000", "Krivi datum: 31.2.2000"},
        {"00.3.98", "Krivi datum: 0.3.1998"},
        {"5.00", "Krivi datum: 5.0.2026"},
        {"31.11", "Krivi datum: 31.11.2026"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ProcitajDatum(text);
            // Reached only when nothing was thrown, so a wrongly accepted date fails the test
            // while the loop goes on to the other cases.
            ADD_FAILURE() << text << " was accepted";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
}

}  // namespace

}  // namespace brissa
