// The style dialogs' tests: the fixture that registers what a style dialog
// needs and undoes it after, a real click in the middle of one cell of the
// style grid of the dialog up now, and a hold to look at the dialog.
#pragma once

#include "pagora/art/Palettes.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/layout/testing/TestDocument.h"
#include "platform/testing/RealInput.h"
#include "platform/win/Resources.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace layout_test {

// Palettes, the dialog strings and the dialog's own resources (`registerResources`) for each test.
class StyleDialogTest : public RealInputTest {
protected:
    explicit StyleDialogTest(void (*registerResources)()) : fRegisterResources(registerResources) {}
    void SetUp() override
    {
        RealInputTest::SetUp();
        InitPalettes();
        RegisterDialogStrings();
        fRegisterResources();
    }
    void TearDown() override
    {
        wintest::ResetWindowing();
        ClearRegisteredResources();
        DestroyPalettes();
        RealInputTest::TearDown();
    }
    layout_testing::TestDocument fDocument;

private:
    void (*fRegisterResources)();
};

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

// With the environment variable `name` set to n, keeps the dialog up for n
// milliseconds, answering what a person does meanwhile (to look at it on a
// display: QT_QPA_PLATFORM=xcb).
inline void HoldIfAsked(const char* name)
{
    const char* hold = std::getenv(name);
    if (!hold) return;
    realinput::WaitUntil(
        [] {
            MSG message;
            while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
            return false;
        },
        std::atoi(hold));
}

}  // namespace layout_test
