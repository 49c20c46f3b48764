// Tests of the calendar grid: the days of one month in weeks, Monday first, the day names of the
// format settings in the title row.
#include <gtest/gtest.h>

#include "platform/base/FormatSettings.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/VclTesting.h"

namespace {

class CalendarTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        saved = FormatSettings;
        UseCroatianFormatSettings();
        calendar = new TCalendar(&form);
        calendar->SetParent(&form);
        calendar->SetDate(2026, 12, 19);  // a Saturday; the 1st is a Tuesday
        form.Show();
        calendar->SetFocus();
    }
    void TearDown() override
    {
        FormatSettings = saved;
        OffscreenTest::TearDown();
    }
    TFormatSettings saved;
    TForm form{nullptr};
    TCalendar* calendar = nullptr;
};

TEST_F(CalendarTest, WeeksStartOnMonday)
{
    EXPECT_EQ(calendar->CellText(0, 0), FormatSettings.ShortDayNames[1]);  // Monday
    EXPECT_EQ(calendar->CellText(6, 0), FormatSettings.ShortDayNames[0]);  // Sunday last
    EXPECT_EQ(calendar->CellText(0, 1), "");
    EXPECT_EQ(calendar->CellText(1, 1), "1");
    EXPECT_EQ(calendar->CellText(3, 5), "31");
    int col = 0, row = 0;
    calendar->CellOfDay(19, col, row);
    EXPECT_EQ(col, 5);
    EXPECT_EQ(row, 3);
}

TEST_F(CalendarTest, KeysMoveTheDayAcrossMonthsAndYears)
{
    int changes = 0;
    calendar->OnChange = [&](TObject*) { ++changes; };
    vcltest::PressKey(VK_DOWN);
    vcltest::PressKey(VK_DOWN);  // into January
    EXPECT_EQ(calendar->Year(), 2027);
    EXPECT_EQ(calendar->Month(), 1);
    EXPECT_EQ(calendar->Day(), 2);
    calendar->SetDate(2024, 3, 31);
    calendar->PrevMonth();  // no 31 February: its last day
    EXPECT_EQ(calendar->Month(), 2);
    EXPECT_EQ(calendar->Day(), 29);
    vcltest::PressKey(VK_NEXT, ssCtrl);
    EXPECT_EQ(calendar->Year(), 2025);
    EXPECT_EQ(calendar->Day(), 28);
    EXPECT_EQ(changes, 5);
}

}  // namespace
