#pragma once
// The fixture of the platform/win tests: an offscreen application, and a
// clean windowing state (no windows, timers, hooks, queued messages or
// resources) after each test.

#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class WinTest : public OffscreenTest {
protected:
    void TearDown() override
    {
        wintest::ResetWindowing();
        ClearRegisteredResources();
        wintest::ClearRecords();
        OffscreenTest::TearDown();
    }

    // Registers a window class with the given procedure; fails the test when it cannot.
    static void Register(const char* name, WNDPROC proc, HBRUSH background = nullptr, UINT style = 0)
    {
        WNDCLASS wc;
        wc.style = style;
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = background;
        wc.lpszClassName = name;
        ASSERT_NE(RegisterClass(&wc), 0) << name;
    }
};

// A message as a window procedure saw it.
struct Seen {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
