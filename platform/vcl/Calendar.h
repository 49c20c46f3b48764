#pragma once
// The calendar grid: the days of one month in weeks, Monday first, the
// day names of the format settings in the title row.

#include <string>

#include "platform/vcl/Controls.h"

class TCalendar : public TWinControl {
public:
    explicit TCalendar(TComponent* AOwner);
    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    // A day past the month's end becomes its last day.
    void SetDate(int year, int month, int day);
    // 0 = Monday (the default) .. 6 = Sunday: the first column.
    int StartOfWeek = 0;
    // Row 0: the short day names; rows 1..6: the day numbers, empty outside the month.
    std::string CellText(int col, int row) const;
    // The cell of a day of this month.
    void CellOfDay(int day, int& col, int& row) const;
    void NextMonth() { Step(0, 1); }
    void PrevMonth() { Step(0, -1); }
    void NextYear() { Step(1, 0); }
    void PrevYear() { Step(-1, 0); }
    TNotifyEvent OnChange;

    // The grid draws itself: seven columns, the title row, the day highlighted.
    bool PaintsItself() const override { return true; }
    void Paint(TCanvas& canvas) override;
    // A click on a day of the month selects it.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    bool WantsKey(WORD key, TShiftState shift) const override;
    void DefaultKeyDown(WORD key, TShiftState shift) override;

private:
    void Step(int years, int months);
    void MoveDays(int days);
    int FirstColumn() const;  // the column of the 1st
    int year_ = 2000, month_ = 1, day_ = 1;
};
