#pragma once
// The toolbar of twelve picture buttons under the menu.

#include "platform/win/Windows.h"

namespace ritmex {

LRESULT CALLBACK ToolbarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ritmex
