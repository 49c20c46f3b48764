#pragma once
// The dialog procedures of the program, one per dialog template.

#include "platform/win/Windows.h"

#include "ritmex/GoodBadDays.h"

namespace ritmex {

INT_PTR CALLBACK DateDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);          // IDD_DATE
INT_PTR CALLBACK MonthDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);         // IDD_AFFIMONTH
INT_PTR CALLBACK BaseDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);          // IDD_BASE
INT_PTR CALLBACK PersonDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);        // IDD_PERSDATA
INT_PTR CALLBACK SelectDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);        // IDD_SELECT
INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);        // IDD_CONFIG
INT_PTR CALLBACK BioReportDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);     // IDD_BREPORT
INT_PTR CALLBACK PictureDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);       // IDD_BIOPICTURE
INT_PTR CALLBACK CompatReportDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);  // IDD_AREPORT
INT_PTR CALLBACK DayListDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);       // IDD_BOGDATES
INT_PTR CALLBACK PrintLayoutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);   // IDD_BIOPRINT
INT_PTR CALLBACK AbortDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);         // IDD_PRINT
INT_PTR CALLBACK StartBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);            // IDD_STARTABOUT
INT_PTR CALLBACK AboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);            // IDD_ABOUTR
INT_PTR CALLBACK CreditsBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);          // IDD_CREDITS
INT_PTR CALLBACK ExitBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);             // IDD_ASKQUIT

// Runs a modal dialog of the program's resources owned by the main window.
INT_PTR RunDialog(const char* templateName, DLGPROC proc, HWND owner = nullptr);

// The good or bad days over n days after the report date, in their dialog.
void ShowDayList(HWND owner, DayKind kind, int days = kScanDays);

// Settings in RITMEX.INI: read at start (problems become a message), written
// after the configuration dialog; false when writing failed.
std::vector<std::string> ReadSettings();
bool WriteSettings();

// Status line texts of menu items and toolbar buttons.
void ShowMenuHelp(int command);
void ShowButtonHelp(int index);

// The sound of a phase resource played from memory (nothing when missing).
void PlayWaveResource(const std::string& name);

}  // namespace ritmex
