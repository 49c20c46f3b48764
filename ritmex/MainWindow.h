#pragma once
// The main window, start-up and the message loop, and the small routines
// every dialog uses.

#include "platform/win/Windows.h"

#include <string>

namespace ritmex {

// Start-up up to the shown main window: registers the resources and the
// three window classes, creates the main window (which opens the persons
// file), shows the start box, installs the F1 hook and creates the toolbar
// and the panel. The main window, or NULL when start-up failed (the program
// then ends).
HWND StartRitmex(HINSTANCE instance, int showCommand);
// The message loop with the accelerator table; the exit code.
int RunMessageLoop();
// The program: StartRitmex, then the loop.
int RitmexWinMain(HINSTANCE instance, int showCommand);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Executes a menu, accelerator, toolbar or popup command.
void DispatchCommand(HWND window, int command, LPARAM lParam);

// Moves a dialog over the middle of the main window, kept on the screen.
void CenterDialog(HWND dialog);
// A string resource (one shared buffer in the original; here a copy).
std::string LoadTextResource(int id);
// A message box with the caption "Ritmex".
int ShowMessage(HWND owner, const std::string& text, UINT flags = MB_OK | MB_ICONEXCLAMATION);
// Opens a context (or the contents, or the search) of ritmex.hlp.
void OpenHelp(HWND window, UINT command, ULONG_PTR data);
// The whole client area of the main window repainted.
void RedrawMainWindow();

}  // namespace ritmex
