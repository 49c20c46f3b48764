#pragma once
// What tests need beyond the Win32 calls to drive windows headless: running
// the queue, making input as a person would, and seeing what the layer did
// instead of opening help or playing sounds. No Qt here.

#include "platform/win/WinTypes.h"
#include "platform/win/WinMemory.h"

#include <cstddef>

#include <string>
#include <vector>

namespace wintest {

// Serves the queue like a message loop (PeekMessage, TranslateMessage,
// DispatchMessage, with Qt's events) until nothing is waiting; the number of
// messages dispatched. A WM_QUIT met on the way is kept for GetMessage.
int PumpMessages();
// The same while `milliseconds` pass (timers fire).
int PumpMessagesFor(int milliseconds);

// Input as the desktop makes it: a key press (down, then up) with modifier
// keys held, queued for the window with the keyboard focus (or `window`).
// Shift, Control and Alt as FSHIFT, FCONTROL, FALT of the accelerator flags.
void PressKey(WORD virtualKey, BYTE modifiers = 0, HWND window = nullptr);
// Characters typed into the focus window (WM_CHAR after WM_KEYDOWN).
void TypeText(const std::string& text, HWND window = nullptr);
// A mouse click in client coordinates of `window` (button 0 left, 1 right).
void Click(HWND window, int x, int y, int button = 0);

// A drag of another program's text over the window, as the desktop's drag
// and drop delivers it to the window's client area: it enters at `at`, moves
// there once more, and is dropped (or, with `drop` false, leaves again), with
// FSHIFT, FCONTROL, FALT held. Each step's answer as a drop effect: 0 refused,
// 1 copy, 2 move, 4 link (the end's: whether the drop was taken, 0 on leaving).
struct DragAnswers {
    DWORD enter = 0, over = 0, end = 0;
};
DragAnswers DragTextOver(HWND window, POINT at, const std::string& text, BYTE modifiers = 0, bool drop = true);

// A top-level window of a class of the test's own (registered on first use
// with `procedure`), titled `title`, at `place` in screen coordinates; NULL
// when it could not be made.
HWND MakeTopLevelWindow(const char* className, WNDPROC procedure, const char* title, DWORD style, RECT place);

// A child window whose window text is `text` ('&' ignored), searched
// depth-first; NULL when none.
HWND FindChildByText(HWND parent, const std::string& text);
// Every top-level window that exists, in creation order.
std::vector<HWND> TopLevelWindows();

// The colour of a client pixel as last drawn on the window's surface
// (CLR_INVALID outside, or for windows without a surface).
COLORREF WindowPixel(HWND window, int x, int y);
// A copy of the window's surface as a bitmap (platform/gdi); the caller deletes it.
HBITMAP CaptureWindow(HWND window);
// Writes the window's surface as a PNG file (for looking at a failed test).
bool SaveWindowImage(HWND window, const std::string& path);

// What WinHelp was asked to do.
struct HelpRequest {
    std::string helpFile;
    UINT command = 0;
    ULONG_PTR data = 0;
    std::string page;  // the page opened (a local path), empty when none
};
const std::vector<HelpRequest>& HelpRequests();
// The program that opens help pages in place of xdg-open, also on the
// offscreen platform (where pages are otherwise only recorded); empty: none.
void SetHelpViewer(const std::string& program);
// What PlaySound / sndPlaySound were asked to play.
struct SoundRequest {
    std::string name;  // resource or file name; "<memory>" for SND_MEMORY
    DWORD flags = 0;
    std::size_t bytes = 0;  // size of the WAV data found (0 when none)
};
const std::vector<SoundRequest>& SoundRequests();
// Message beeps (MessageBeep), by type.
const std::vector<UINT>& Beeps();
void ClearRecords();

// The screen size GetSystemMetrics reports, for tests of layouts that follow
// the screen (800 x 600, a 96-ppi 1920 x 1080, ...); 0 x 0 goes back to the
// real screen.
void SetScreenSize(int width, int height);

// The figures GlobalMemoryStatus and GlobalMemoryStatusEx answer with (the
// 32-bit ones capped); null goes back to the machine's.
void SetMemoryStatus(const MEMORYSTATUS* figures);
void SetMemoryStatusEx(const MEMORYSTATUSEX* figures);

// The filter of a file dialog (the Win32 pairs, each ended by a zero) as the
// desktop's file dialog is given it: "name (patterns)" joined with ";;".
std::string FileDialogFilter(LPCSTR filter);

// Polls the CD-ROM drives now, as the watcher does once a second, sending
// WM_DEVICECHANGE for each medium that came or went; the number of changes.
int CheckMedia();

// Destroys every window, timer, hook and queued message (between tests).
void ResetWindowing();

}  // namespace wintest
