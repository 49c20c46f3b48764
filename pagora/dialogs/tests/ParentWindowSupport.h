#pragma once
// The fixture of the offscreen tests that put controls on a window of their
// own: the palettes, a visible parent of the size the test asks for, child
// controls made on it, and the windows and registered pictures cleared after.

#include "pagora/art/Palettes.h"
#include "platform/mfc/Wnd.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/win/Resources.h"
#include "platform/win/WinTesting.h"

#include <gtest/gtest.h>

namespace dialogstest {

class ParentWindowTest : public OffscreenTest {
protected:
    ParentWindowTest(int width, int height) : width_(width), height_(height) {}
    void SetUp() override
    {
        OffscreenTest::SetUp();
        InitPalettes();
        ASSERT_TRUE(parent.CreateEx(
            0, nullptr, "Pictures", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width_, height_, nullptr, nullptr));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        wintest::ResetWindowing();
        ClearRegisteredResources();
        DestroyPalettes();
        OffscreenTest::TearDown();
    }
    HWND Child(const char* cls, const char* text, DWORD style, int id, int x, int y, int w, int h)
    {
        return CreateWindow(cls,
                            text,
                            WS_CHILD | WS_VISIBLE | style,
                            x,
                            y,
                            w,
                            h,
                            parent.m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                            nullptr,
                            nullptr);
    }
    CWnd parent;

private:
    int width_, height_;
};

}  // namespace dialogstest
