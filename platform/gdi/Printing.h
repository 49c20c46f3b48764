#pragma once
// Printer and PDF device contexts and the document calls. A printer DC is
// made from a PrinterChoice (what the print dialog of platform/win returns):
// a named printer of the print system, or a PDF file. The page is drawn in
// device pixels of the printable area, as on a Windows printer DC.

#include "platform/gdi/WinDef.h"

#include <string>
#include <vector>

// ---- what to print on ----
enum class PrintOrientation { Portrait, Landscape };
enum class PrintColor { Default, Color, Monochrome };

struct PrinterChoice {
    // A PDF file when pdfPath is not empty; otherwise the printer of that
    // name, or the default printer when printerName is empty.
    std::string printerName;
    std::string pdfPath;
    int copies = 1;
    bool collate = true;
    PrintOrientation orientation = PrintOrientation::Portrait;
    // Paper by name as the print system knows it ("A4", "Letter", "Legal",
    // "A3", "A5", "B5", "Executive"), or a custom size in millimetres when
    // paperWidthMm and paperHeightMm are both set. Empty: the printer's default
    // (A4 for a PDF file).
    std::string paperName;
    double paperWidthMm = 0;
    double paperHeightMm = 0;
    int resolutionDpi = 0;  // 0: the printer's default; 600 for a PDF file
    // Monochrome makes GetDeviceCaps(NUMCOLORS) answer 2, as a black-and-white
    // printer does; Default takes the printer's own default colour mode.
    PrintColor color = PrintColor::Default;
    // Unprintable margins of a PDF page in millimetres (a real printer
    // reports its own).
    double pdfMarginMm = 0;
};

struct PrinterInfo {
    std::string name;
    std::string description;
    std::string location;
    bool isDefault = false;
    bool supportsColor = true;
    std::vector<std::string> paperNames;
};

// The installed printers of the print system (may be empty).
std::vector<PrinterInfo> InstalledPrinters();
std::string DefaultPrinterName();

// A printer DC; NULL when the named printer does not exist. Nothing is sent
// to the printer (nor the PDF file created) before StartDoc.
HDC CreatePrinterDC(const PrinterChoice& choice);
// The choice a printer DC was made from (an empty choice for other DCs).
PrinterChoice PrinterChoiceOfDC(HDC dc);

// ---- document calls ----
constexpr int SP_NOTREPORTED = 0x4000;
constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;
constexpr int SP_OUTOFMEMORY = -5;

struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    LPCSTR lpszDocName = nullptr;
    LPCSTR lpszOutput = nullptr;  // a file to print into: written as PDF
    LPCSTR lpszDatatype = nullptr;
    DWORD fwType = 0;
};
using DOCINFOA = DOCINFO;

// The abort procedure is called at the start and end of every page and at
// the end of the document, so that the program can pump its messages; when it
// returns FALSE the job is cancelled: the call returns SP_APPABORT, nothing
// reaches the printer (a PDF file being written is removed) and every later
// document call fails with SP_ERROR.
using ABORTPROC = BOOL (*)(HDC dc, int error);
int SetAbortProc(HDC dc, ABORTPROC proc);

// StartDoc returns a job number > 0 or SP_ERROR (the printer or file could
// not be opened). StartPage, EndPage and EndDoc return > 0 or an SP_ code.
int StartDoc(HDC dc, const DOCINFO* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);

// The old printer escapes, mapped to the calls above.
constexpr int NEWFRAME = 1;
constexpr int ABORTDOC = 2;
constexpr int NEXTBAND = 3;
constexpr int SETABORTPROC = 9;
constexpr int STARTDOC = 10;
constexpr int ENDDOC = 11;
constexpr int GETPHYSPAGESIZE = 12;
constexpr int GETPRINTINGOFFSET = 13;
constexpr int PASSTHROUGH = 19;
constexpr int QUERYESCSUPPORT = 8;
// STARTDOC takes the document name as input, SETABORTPROC the ABORTPROC;
// GETPHYSPAGESIZE and GETPRINTINGOFFSET write a POINT. Others return 0
// (not supported), as QUERYESCSUPPORT reports.
int Escape(HDC dc, int escape, int inputSize, LPCSTR input, LPVOID output);
