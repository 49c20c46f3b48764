#pragma once
// The common dialogs the programs use: the print dialog and the file open and
// save dialogs. Each first asks the modal answerer (platform/base/ModalHook.h):
//   print:     kind "print"; the answer's text is a printer name or the path of
//              a PDF file (a name ending in ".pdf" or holding a '/'); empty text
//              takes the default printer; a result of IDCANCEL (or cancelled)
//              cancels.
//   open/save: kind "open-file" / "save-file", title and the filter's text;
//              the answer's text is the chosen path.
// Without an answer the desktop's dialog asks the person at the screen.

#include "platform/win/WinTypes.h"
#include "platform/gdi/Printing.h"

// ---- print dialog ----
constexpr DWORD PD_ALLPAGES = 0x00000000, PD_SELECTION = 0x00000001, PD_PAGENUMS = 0x00000002,
                PD_NOSELECTION = 0x00000004, PD_NOPAGENUMS = 0x00000008, PD_COLLATE = 0x00000010,
                PD_PRINTTOFILE = 0x00000020, PD_PRINTSETUP = 0x00000040, PD_NOWARNING = 0x00000080,
                PD_RETURNDC = 0x00000100, PD_RETURNIC = 0x00000200, PD_RETURNDEFAULT = 0x00000400,
                PD_SHOWHELP = 0x00000800, PD_USEDEVMODECOPIES = 0x00040000, PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000,
                PD_DISABLEPRINTTOFILE = 0x00080000, PD_HIDEPRINTTOFILE = 0x00100000;

// The printer settings a print dialog starts from (hDevMode, a GlobalAlloc
// block holding a DEVMODE): the fields named in dmFields are taken, and the
// dialog writes the chosen orientation back.
constexpr DWORD DM_ORIENTATION = 0x00000001, DM_PAPERSIZE = 0x00000002;
constexpr short DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2;
constexpr short DMPAPER_LETTER = 1, DMPAPER_LEGAL = 5, DMPAPER_A4 = 9;
struct DEVMODE {
    char dmDeviceName[32] = {};
    WORD dmSize = sizeof(DEVMODE);
    DWORD dmFields = 0;
    short dmOrientation = DMORIENT_PORTRAIT;
    short dmPaperSize = DMPAPER_LETTER;
};
using LPDEVMODE = DEVMODE*;

// The printer a print dialog starts from (hDevNames, a GlobalAlloc block holding
// a DEVNAMES and its strings; the offsets count characters from the block's
// start): the device is a printer's name, the output a PDF file's path. A
// dialog that ends with a choice frees the block and hands back NULL; what
// hDevNames holds on return is the caller's to free.
struct DEVNAMES {
    WORD wDriverOffset = 0, wDeviceOffset = 0, wOutputOffset = 0, wDefault = 0;
};

using LPPRINTHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
struct PRINTDLG {
    DWORD lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;   // a DEVMODE to start from, or NULL; the choice travels in hDC
    HGLOBAL hDevNames = nullptr;  // a DEVNAMES to start from, or NULL
    HDC hDC = nullptr;            // with PD_RETURNDC: the printer DC (platform/gdi)
    DWORD Flags = 0;
    WORD nFromPage = 0, nToPage = 0, nMinPage = 0, nMaxPage = 0;
    WORD nCopies = 1;
    HINSTANCE hInstance = nullptr;
    LPARAM lCustData = 0;
    LPPRINTHOOKPROC lpfnPrintHook = nullptr;
    LPPRINTHOOKPROC lpfnSetupHook = nullptr;
    LPCSTR lpPrintTemplateName = nullptr;
    LPCSTR lpSetupTemplateName = nullptr;
    HGLOBAL hPrintTemplate = nullptr;
    HGLOBAL hSetupTemplate = nullptr;
};
using LPPRINTDLG = PRINTDLG*;
using PRINTDLGA = PRINTDLG;

// TRUE when a printer was chosen; FALSE when cancelled or failed
// (CommDlgExtendedError tells which: 0 for a cancel).
BOOL PrintDlg(LPPRINTDLG data);
DWORD CommDlgExtendedError();
constexpr DWORD CDERR_GENERALCODES = 0x0000, PDERR_PRINTERNOTFOUND = 0x100B, PDERR_CREATEICFAILURE = 0x100A;

// ---- file dialogs ----
constexpr DWORD OFN_READONLY = 0x00000001, OFN_OVERWRITEPROMPT = 0x00000002, OFN_HIDEREADONLY = 0x00000004,
                OFN_NOCHANGEDIR = 0x00000008, OFN_PATHMUSTEXIST = 0x00000800, OFN_FILEMUSTEXIST = 0x00001000,
                OFN_CREATEPROMPT = 0x00002000, OFN_NOREADONLYRETURN = 0x00008000, OFN_EXPLORER = 0x00080000;
struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCSTR lpstrFilter = nullptr;  // "Text (*.txt)\0*.txt\0All\0*.*\0\0"
    LPSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 1;
    LPSTR lpstrFile = nullptr;  // in: initial name; out: the chosen path
    DWORD nMaxFile = 0;
    LPSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
};
using LPOPENFILENAME = OPENFILENAME*;
BOOL GetOpenFileName(LPOPENFILENAME data);
BOOL GetSaveFileName(LPOPENFILENAME data);
