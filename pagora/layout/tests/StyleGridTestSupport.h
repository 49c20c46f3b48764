// The style dialogs' tests: a real click in the middle of one cell of the
// style grid of the dialog up now.
#pragma once

#include "platform/testing/RealInput.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

namespace layout_test {

inline void ClickStyleCell(UINT gridId, int rows, int columns, int row, int column)
{
    HWND dialog = GetActiveWindow();
    HWND grid = GetDlgItem(dialog, int(gridId));
    ASSERT_NE(grid, nullptr);
    RECT r;
    GetWindowRect(grid, &r);
    POINT at{r.left + (r.right - r.left) * (2 * column + 1) / (2 * columns),
             r.top + (r.bottom - r.top) * (2 * row + 1) / (2 * rows)};
    ScreenToClient(dialog, &at);
    realinput::ClickAt(at.x, at.y);
}

}  // namespace layout_test
