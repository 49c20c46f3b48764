#pragma once
// The printer object: the one printer all output of the program goes to,
// with its document calls and a canvas on the printer's device context.
// It stands on platform/gdi's printer and PDF device contexts: the current
// choice (a printer of the print system or a PDF file) is a PrinterChoice,
// changed by the printer set-up dialog, the print dialog or the program.

#include <memory>
#include <string>

#include "platform/base/Errors.h"
#include "platform/gdi/Printing.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

enum TPrinterOrientation { poPortrait, poLandscape };

// Raised for misuse of the document calls and for a printer that cannot be
// opened.
class EPrinter : public Exception {
public:
    using Exception::Exception;
};

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The names of the installed printers (read again by Refresh).
    const TStrings& Printers() const;
    void Refresh();
    // The index into Printers of the current printer; -1 for the default
    // printer (or when the output is a PDF file). Out of range raises EPrinter.
    int PrinterIndex() const;
    void SetPrinterIndex(int index);
    // The current printer's name ("" for a PDF file with no printer).
    std::string PrinterName() const;

    // The whole choice: printer or PDF file, paper, copies, orientation.
    const PrinterChoice& Choice() const { return choice_; }
    void SetChoice(const PrinterChoice& choice);
    // Output into a PDF file instead of a printer ("" goes back to the printer).
    void SetFileName(const std::string& pdfPath);

    // Keeps the printer or PDF file a person chooses in the printer set-up or
    // print dialog for the next run: in the per-user settings
    // (platform/win/Registry.h) under keyPath, and takes the one kept there
    // now. With nothing kept (or the default printer kept) and no default
    // printer on the machine, output goes to the PDF file pdfWithoutPrinter
    // (a bare name lies in the user's documents folder), so that a machine
    // without a printer prints without being asked each time. An empty
    // keyPath keeps nothing from now on and leaves the choice as it is.
    void KeepChoiceUnder(const std::string& keyPath, const std::string& pdfWithoutPrinter);
    // The dialogs call this once a person has chosen: the choice is kept when
    // KeepChoiceUnder named a place (false when it could not be written).
    bool ChoiceConfirmed();

    TPrinterOrientation Orientation() const;
    void SetOrientation(TPrinterOrientation orientation);
    int Copies() const { return choice_.copies; }
    void SetCopies(int copies);
    // The printable area in device pixels, and the device's resolution.
    int PageWidth();
    int PageHeight();
    int PixelsPerInchX();
    int PixelsPerInchY();
    // The name the document has in the print queue.
    std::string Title;

    // BeginDoc opens the document and its first page; NewPage ends the page
    // and starts another; EndDoc finishes and sends the document; Abort
    // cancels it (nothing is printed, a PDF file is not left behind).
    void BeginDoc();
    void NewPage();
    void EndDoc();
    void Abort();
    bool Printing() const { return printing_; }
    bool Aborted() const { return aborted_; }
    int PageNumber() const { return pageNumber_; }

    // Drawing on the current page, in device pixels (the printable area's
    // top-left is 0,0). Outside a document the canvas measures text only.
    TCanvas& Canvas();
    // The printer's device context (made on first use, remade when the
    // choice changes while no document is open).
    HDC Handle();

private:
    void ChoiceChanged();
    std::string Target() const;  // the printer or file, for error messages
    void CheckNotPrinting(const char* what) const;
    void DropDC();
    PrinterChoice choice_;
    std::string keptUnder_;  // the settings key of KeepChoiceUnder, empty: nothing kept
    mutable TStrings printers_;
    mutable bool printersRead_ = false;
    HDC dc_ = nullptr;
    TCanvas canvas_;
    bool printing_ = false;
    bool aborted_ = false;
    int pageNumber_ = 0;
};

// The program's one printer object.
TPrinter* Printer();
