#pragma once
// Everything drawn below the toolbar: the chart area in its three views, the
// day numbers and report-day marker, the month title, the status line, the
// information panel, and copying the chart to the clipboard.

#include "platform/win/Windows.h"

#include <string>

namespace ritmex {

constexpr RECT kChartStrip{12, 46, 603, 304};
constexpr RECT kChartFrame{2, 45, 612, 306};
constexpr RECT kStatusFrame{1, 410, 463, 425};
constexpr RECT kStatusText{6, 411, 462, 425};
constexpr RECT kMonthTitle{464, 408, 618, 425};

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);

// The black hatch of each cycle's bar with Mono on.
extern const int kCycleHatches[4];

void CreatePanelFonts();
void DeletePanelFonts();
// Cycle colours and pen styles from the Mono setting.
void SetCycleColors();
void SetPenStyles();

// Paints the chart area for the current view on a DC (the main window's
// WM_PAINT); `full` adds the sunken frames of the chart area and status line.
void PaintChartArea(HDC dc, bool full);
// Invalidates the chart strip (or, when full, the whole client area) and
// paints it at once.
void RedrawChart(bool full = false);
void DrawStatusText(const std::string& text);
void DrawMonthTitle();
void OnChartClick(int x, int y);
void CopyChartToClipboard();

// Frames one pixel wide: sunken is grey on top and left, white on bottom and
// right; raised the reverse.
void DrawSunkenFrame(HDC dc, const RECT& rect);
void DrawRaisedFrame(HDC dc, const RECT& rect);
// Text centred horizontally in [left, right) with its top at y.
void DrawCenteredText(HDC dc, const std::string& text, int left, int right, int y);

// The information panel (class StateWClass).
LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Panel command 1..5: one item redrawn, or the whole panel.
void RefreshPanel(int item);

}  // namespace ritmex
