#pragma once
// A map of what the screen shows, for walks that drive a program from outside
// (xdotool under Xvfb): with DESK_WIDGET_MAP naming a file, the program keeps
// in it one line per visible control of its shown windows, so that a walk
// finds a button, tab or menu by its caption or name rather than by pixels.
//
// Each line: window title, kind, name, caption (access-key ampersands kept),
// x, y, width and height on the screen, the title of the window inside the
// main window (an MDI child) that holds the control, if any, and "*" when that
// window is the one in front, separated by tabs. The file is
// replaced whole (written beside it and renamed) whenever it changes, and when
// a file of its name with ".ask" added appears (which it then removes).

class QString;

// Starts keeping the map when DESK_WIDGET_MAP is set; once per process.
void InstallWidgetMapIfAsked();

// The map as it stands now (what the file would hold), for tests.
QString DescribeShownWidgets();
