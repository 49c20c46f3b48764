// The biorhythm report IDD_BREPORT with its day pictures and sounds, and the
// compatibility report IDD_AREPORT.

#include "ritmex/App.h"
#include "ritmex/Dialogs.h"
#include "ritmex/MainWindow.h"
#include "ritmex/PhaseMedia.h"
#include "ritmex/ResourceIds.h"

namespace ritmex {

namespace {

// Belongs to the one open picture dialog: loaded in WM_INITDIALOG, drawn in WM_PAINT and deleted
// in WM_DESTROY. A single variable is enough because the dialog is modal.
HBITMAP picture = nullptr;
constexpr UINT_PTR kPictureTimer = 1;

void setText(HWND dialog, int id, const std::string& text)
{
    SetDlgItemText(dialog, id, text.c_str());
}

// Copies state.report into the controls without computing the cycle days, so the report must be
// filled before the dialog opens. Level and phase text both derive from the same stored cycle day
// and therefore agree.
void fillBioReport(HWND dialog)
{
    const ViewState& state = App().state;
    setText(dialog, kReportBirth, DateToString(state.birth));
    setText(dialog, kReportDate, DateToString(state.reportDate));
    setText(dialog, kReportLived, std::to_string(state.report.livedDays));
    for (int cycle = 0; cycle < kCycleCount; ++cycle) {
        const int day = state.report.cycleDays[cycle];
        const ReportFields& fields = kReportFields[cycle];
        setText(dialog, fields.cycleDay, std::to_string(day));
        setText(dialog, fields.level, std::to_string(CycleLevel(day, kCyclePeriods[cycle])) + " %");
        setText(dialog, fields.phase, LoadTextResource(ClassifyPhase(cycle, day)));
    }
}

void showPicture(HWND dialog, int cycle)
{
    ViewState& state = App().state;
    const int code = PhaseCode(cycle, state.report.cycleDays[cycle]);
    const std::string name = PictureForPhase(cycle, code);
    // Must be set before the dialog opens, because PictureDialogProc reads it while painting. An
    // empty name means no sound.
    state.soundName = SoundForPhase(code);
    // The pointer to the local string stays valid because DialogBoxParam returns only after the
    // picture has closed.
    DialogBoxParam(App().instance, "IDD_BIOPICTURE", dialog, PictureDialogProc, reinterpret_cast<LPARAM>(name.c_str()));
    // PictureDialogProc clears the help context, so the report's own is put back here.
    state.helpContext = kHelpBioReport;
}

}  // namespace

// Looks in the program's own module, as the null handle asks, and returns silently when the
// resource cannot be found or loaded.
void PlayWaveResource(const std::string& name)
{
    HRSRC resource = FindResource(nullptr, name.c_str(), "WAVE");
    if (!resource) return;
    HGLOBAL data = LoadResource(nullptr, resource);
    if (!data) return;
    // With SND_MEMORY the name argument is the wave data itself. SND_SYNC holds the call until
    // playing ends, so the data is not released while in use, and SND_NODEFAULT keeps the system's
    // default sound from being played.
    if (const void* wave = LockResource(data))
        PlaySound(static_cast<LPCSTR>(wave), nullptr, SND_MEMORY | SND_SYNC | SND_NODEFAULT);
    FreeResource(data);
}

INT_PTR CALLBACK BioReportDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
        case WM_INITDIALOG:
            App().state.helpContext = kHelpBioReport;
            CenterDialog(dialog);
            fillBioReport(dialog);
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // The buttons for the pictures are found through kReportFields, so the index of the
            // matching entry is also the cycle to show.
            for (int cycle = 0; cycle < kCycleCount; ++cycle) {
                if (id == kReportFields[cycle].more) {
                    showPicture(dialog, cycle);
                    return TRUE;
                }
            }
            if (id == IDOK || id == IDCANCEL) {
                EndDialog(dialog, id);
                return TRUE;
            }
            if (id == IDHELP) {
                OpenHelp(dialog, HELP_CONTEXT, kHelpBioReport);
                return TRUE;
            }
            return FALSE;
        }
        default: return FALSE;
    }
}

INT_PTR CALLBACK PictureDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_INITDIALOG: {
            App().state.helpContext = 0;
            picture = LoadBitmap(App().instance, reinterpret_cast<LPCSTR>(lParam));
            // Zeroed so that a bitmap that fails to load still gives a defined size: the window
            // shrinks to 1 by 1 and the timer closes it as usual.
            BITMAP size{};
            if (picture) GetObject(picture, sizeof size, &size);
            SetWindowPos(dialog, nullptr, 0, 0, size.bmWidth + 1, size.bmHeight + 1, SWP_NOZORDER);
            // Centring has to follow the resize, which also moves the window to the screen's
            // corner.
            CenterDialog(dialog);
            ShowWindow(dialog, SW_SHOW);
            // The picture closes by itself after two seconds unless a click or a key command ends
            // it sooner.
            SetTimer(dialog, kPictureTimer, 2000, nullptr);
            return TRUE;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(dialog, &paint);
            if (picture) {
                BITMAP size{};
                GetObject(picture, sizeof size, &size);
                HDC memory = CreateCompatibleDC(dc);
                HGDIOBJ old = SelectObject(memory, picture);
                BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
                // Puts the memory context's own bitmap back, since a bitmap still selected there
                // could not be deleted in WM_DESTROY.
                SelectObject(memory, old);
                DeleteDC(memory);
            }
            EndPaint(dialog, &paint);
            // Played after EndPaint, so the picture is drawn before the sound starts. Playback
            // blocks this thread, so the timer message waits and a sound longer than two seconds
            // keeps the picture up until it ends.
            if (!App().state.soundName.empty()) PlayWaveResource(App().state.soundName);
            return TRUE;
        }
        case WM_TIMER:
        case WM_LBUTTONDOWN: EndDialog(dialog, 0); return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, 0);
                return TRUE;
            }
            return FALSE;
        case WM_DESTROY:
            KillTimer(dialog, kPictureTimer);
            if (picture) DeleteObject(picture);
            // Cleared so that the next dialog cannot draw or delete a handle that is already gone.
            picture = nullptr;
            return TRUE;
        default: return FALSE;
    }
}

// Shows the percentages already held in state.compatibility and does not compute them, so they
// must be up to date before the dialog opens. The band text is chosen from the same value as the
// percentage beside it.
INT_PTR CALLBACK CompatReportDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
        case WM_INITDIALOG: {
            App().state.helpContext = kHelpCompatReport;
            CenterDialog(dialog);
            const auto& values = App().state.compatibility;
            for (int cycle = 0; cycle < kCycleCount; ++cycle) {
                setText(dialog, kCompatFields[cycle].percent, std::to_string(values[cycle]) + " %");
                setText(dialog, kCompatFields[cycle].band, LoadTextResource(CompatibilityBand(values[cycle])));
            }
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
                case IDHELP: OpenHelp(dialog, HELP_CONTEXT, kHelpCompatReport); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

}  // namespace ritmex
