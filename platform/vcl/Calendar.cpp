// The calendar grid: the days of one month in weeks, Monday first, the day names of the format
// settings in the title row.
#include "platform/vcl/Calendar.h"

#include <algorithm>

#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/vcl/Graphics.h"

// Keeps one selected date and shows its month as a grid of seven columns and seven rows, the title
// row included. Keys, clicks and the month and year steps all end in SetDate, which limits the
// date, repaints and raises OnChange. CellText and CellOfDay convert between cells and days in
// opposite directions, both resting on FirstColumn, so painting and clicking agree.
TCalendar::TCalendar(TComponent* AOwner) : TWinControl(AOwner)
{
    TabStop = true;
    Color = clWindow;
    SetBounds(0, 0, 320, 120);
    DecodeDate(Date(), year_, month_, day_);
}

void TCalendar::SetDate(int year, int month, int day)
{
    // Compared after the limits are applied, so asking for 31 April while 30 April is selected
    // neither repaints nor raises OnChange.
    const int before[] = {year_, month_, day_};
    year_ = year;
    month_ = std::clamp(month, 1, 12);
    // Needs the month already limited to 1..12, because the length of that month is the upper
    // bound.
    day_ = std::clamp(day, 1, DaysInAMonth(year_, month_));
    if (before[0] == year_ && before[1] == month_ && before[2] == day_) return;
    Invalidate();
    if (OnChange) OnChange(this);
}

int TCalendar::FirstColumn() const
{
    // DayOfTheWeek: 1 = Monday .. 7 = Sunday.
    const int iso = DayOfTheWeek(EncodeDate(year_, month_, 1)) - 1;
    // Adding 7 keeps the remainder from going negative: a month starting on Monday (0) with
    // StartOfWeek 6 gives (0 - 6 + 7) % 7 = 1.
    return (iso - StartOfWeek + 7) % 7;
}

std::string TCalendar::CellText(int col, int row) const
{
    if (col < 0 || col > 6 || row < 0 || row > 6) return {};
    if (row == 0) {
        // The day names run from Sunday; Monday is ISO day 0.
        const int iso = (col + StartOfWeek) % 7;
        // The list of names starts at Sunday, hence the shift by one: ISO day 0 reads entry 1, and
        // ISO day 6 wraps to entry 0.
        return FormatSettings.ShortDayNames[std::size_t((iso + 1) % 7)];
    }
    // With the 1st in column 2, row 1 column 2 gives 0 + 2 - 2 + 1 = 1, while column 0 gives -1
    // and stays empty.
    const int day = (row - 1) * 7 + col - FirstColumn() + 1;
    if (day < 1 || day > DaysInAMonth(year_, month_)) return {};
    return std::to_string(day);
}

void TCalendar::CellOfDay(int day, int& col, int& row) const
{
    // The latest possible cell comes from a 31-day month starting in column 6: index 36, so row 6,
    // column 1. Six rows of days therefore always suffice.
    const int index = FirstColumn() + day - 1;
    col = index % 7;
    row = index / 7 + 1;
}

void TCalendar::Step(int years, int months)
{
    // Counting in whole months carries over the year: December 2023 plus one is 24288, which gives
    // year 2024, month 1. SetDate shortens a day the new month lacks, and later steps start from
    // the shortened day.
    int total = year_ * 12 + (month_ - 1) + years * 12 + months;
    SetDate(total / 12, total % 12 + 1, day_);
}

void TCalendar::MoveDays(int days)
{
    int y, m, d;
    // Adding to the encoded date carries across the ends of months and years.
    DecodeDate(EncodeDate(year_, month_, day_) + days, y, m, d);
    SetDate(y, m, d);
}

bool TCalendar::WantsKey(WORD key, TShiftState) const
{
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

void TCalendar::DefaultKeyDown(WORD key, TShiftState shift)
{
    switch (key) {
        case VK_LEFT: MoveDays(-1); break;
        case VK_RIGHT: MoveDays(1); break;
        case VK_UP: MoveDays(-7); break;
        case VK_DOWN: MoveDays(7); break;
        case VK_PRIOR: shift.Contains(ssCtrl) ? PrevYear() : PrevMonth(); break;
        case VK_NEXT: shift.Contains(ssCtrl) ? NextYear() : NextMonth(); break;
        default: break;
    }
}

void TCalendar::Paint(TCanvas& canvas)
{
    canvas.Font = Font();
    canvas.Brush.Color = Color;
    canvas.FillRect(Rect(0, 0, Width(), Height()));
    // At least 1, because MouseDown divides by the same sizes. Both places must compute them
    // alike, or clicks would miss the drawn cells.
    const int cellWidth = std::max(1, Width() / 7), cellHeight = std::max(1, Height() / 7);
    int dayCol = 0, dayRow = 0;
    CellOfDay(day_, dayCol, dayRow);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col) {
            const std::string text = CellText(col, row);
            if (text.empty()) continue;
            const TRect cell = Rect(col * cellWidth, row * cellHeight, (col + 1) * cellWidth, (row + 1) * cellHeight);
            const bool current = row == dayRow && col == dayCol;
            canvas.Brush.Color = row == 0 ? clBtnFace : current ? clHighlight : Color;
            canvas.FillRect(cell);
            canvas.Font.Color = current ? clHighlightText : Font().Color;
            // The text is drawn without a background of its own; the solid style must be back
            // before the next cell is filled.
            canvas.Brush.Style = bsClear;
            canvas.TextOut(cell.Left + (cellWidth - canvas.TextWidth(text)) / 2,
                           cell.Top + (cellHeight - canvas.TextHeight(text)) / 2,
                           text);
            canvas.Brush.Style = bsSolid;
        }
}

void TCalendar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    const int cellWidth = std::max(1, Width() / 7), cellHeight = std::max(1, Height() / 7);
    const int col = x / cellWidth, row = y / cellHeight;
    // Whole-pixel cells can leave a strip at the edge: at width 320 a cell is 45 wide, so x = 317
    // falls in column 7 and selects nothing.
    if (button == mbLeft && row >= 1 && row < 7 && col < 7) {
        const std::string text = CellText(col, row);
        // Below the title row a text that isn't empty is a plain day number, so the conversion
        // can't fail.
        if (!text.empty()) SetDate(year_, month_, std::stoi(text));
    }
    TWinControl::MouseDown(button, shift, x, y);
}
