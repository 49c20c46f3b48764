#pragma once
// The program's one set of process-wide things: the view state, the persons
// base, the windows and GDI objects the windows share, and what the last
// chart paint drew (read by tests).

#include "platform/win/Windows.h"
#include "ritmex/ChartGeometry.h"
#include "ritmex/PersonsBase.h"
#include "ritmex/ViewState.h"

#include <array>
#include <string>
#include <vector>

namespace ritmex {

// What the last paint of the chart area showed.
struct ChartRecord {
    ViewMode view = ViewMode::MonthChart;
    BioDate month;                                        // month shown
    int dayNumbers = 0;                                   // day numbers drawn
    std::array<std::vector<Vertex>, kCycleCount> curves;  // month chart: per cycle; empty when not drawn
    std::array<std::vector<Vertex>, 2> personCurves;      // compatibility cycles view
    std::vector<int> bars;                                // bar chart values, in cycle order
    std::string title;                                    // month title
    int markedDay = 0;
};

struct RitmexApp {
    HINSTANCE instance = nullptr;
    HWND main = nullptr;
    HWND toolbar = nullptr;
    HWND panel = nullptr;
    HMENU popup = nullptr;
    HMENU popupParent = nullptr;
    HICON icon = nullptr;
    HACCEL accelerators = nullptr;
    HHOOK hook = nullptr;
    HFONT fontA = nullptr;
    HFONT fontB = nullptr;
    HFONT fontC = nullptr;

    std::array<COLORREF, kCycleCount> colors{};
    std::array<int, kCycleCount> penStyles{};

    ViewState state;
    PersonsBase persons;

    // The report-day marker's last rectangles.
    bool markerShown = false;
    RECT markerBox{};
    RECT markerNumber{};
    int markerDay = 0;

    std::string statusText;
    ChartRecord chart;

    // Printing.
    bool abortPrinting = false;
    HWND abortDialog = nullptr;
};

RitmexApp& App();

}  // namespace ritmex
