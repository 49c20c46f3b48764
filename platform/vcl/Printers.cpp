// The printer object: the one printer all output of the program goes to, with its document calls
// and a canvas on the printer's device context.
#include "platform/vcl/Printers.h"

#include "platform/gdi/Gdi.h"
#include "platform/win/Registry.h"

#include <QDir>
#include <QStandardPaths>

#include <filesystem>

namespace {

// The values of the kept choice: the printer's name (empty: the default
// printer) and the PDF file (empty: a printer).
constexpr const char* kKeptPrinter = "Printer";
constexpr const char* kKeptPdfFile = "PdfFile";

// Returns the text kept under name, or an empty string when the key or value is absent, is not
// REG_SZ or cannot be read. KeepChoiceUnder takes empty as "nothing kept", so these cases need no
// error of their own.
std::string ReadKept(const std::string& keyPath, const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    std::string text;
    DWORD type = REG_NONE, size = 0;
    // The first query passes no buffer and only learns type and size; the second fetches the
    // bytes.
    if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ && size > 0) {
        text.resize(size);
        if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size) != ERROR_SUCCESS)
            size = 0;
        // The size counts the terminating zero that WriteKept stores: "abc" is kept as 4 bytes and
        // comes back resized to 3. A failed second query has set size to 0 and ends as empty text.
        text.resize(size > 0 ? size - 1 : 0);  // without the terminating zero
    }
    RegCloseKey(key);
    return text;
}

bool WriteKept(const std::string& keyPath, const std::string& printer, const std::string& pdf)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER,
                       keyPath.c_str(),
                       0,
                       nullptr,
                       REG_OPTION_NON_VOLATILE,
                       KEY_WRITE,
                       nullptr,
                       &key,
                       nullptr) != ERROR_SUCCESS)
        return false;
    const auto set = [key](const char* name, const std::string& text) {
        return RegSetValueEx(
                   key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1)) ==
               ERROR_SUCCESS;
    };
    // The two values are written one after the other, and the second is skipped when the first
    // fails, so a false result can still mean that the printer name was stored.
    const bool ok = set(kKeptPrinter, printer) && set(kKeptPdfFile, pdf);
    RegCloseKey(key);
    return ok;
}

// A bare file name in the user's documents folder (the home folder when there is none).
std::string InDocuments(const std::string& file)
{
    // A path that names a folder is left alone, and so is an empty one, which must stay empty
    // because an empty pdfPath means "print to a printer".
    if (file.empty() || std::filesystem::path(file).has_parent_path()) return file;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return (std::filesystem::path(folder.toStdString()) / file).string();
}

}  // namespace

TPrinter::TPrinter() = default;

TPrinter::~TPrinter()
{
    if (printing_) AbortDoc(dc_);
    DropDC();
}

// The list is read on the first call and then served from printers_, which is why both it and
// printersRead_ are mutable. Later changes in the print system show only after Refresh.
const TStrings& TPrinter::Printers() const
{
    if (!printersRead_) {
        printersRead_ = true;
        for (const PrinterInfo& info : InstalledPrinters()) printers_.Add(info.name);
    }
    return printers_;
}

void TPrinter::Refresh()
{
    printersRead_ = true;
    printers_.Clear();
    for (const PrinterInfo& info : InstalledPrinters()) printers_.Add(info.name);
}

// The index is looked up by name on each call rather than stored, so it stays right when Refresh
// reorders the list.
int TPrinter::PrinterIndex() const
{
    if (!choice_.pdfPath.empty() || choice_.printerName.empty()) return -1;
    return Printers().IndexOf(choice_.printerName);
}

void TPrinter::SetPrinterIndex(int index)
{
    CheckNotPrinting("change the printer");
    // Asking Printers() for the count also fills printers_, which the subscript two lines down
    // reads directly. An index of -1 passes and selects the default printer.
    if (index < -1 || index >= Printers().Count()) throw EPrinter("Printer selected is not valid");
    choice_.pdfPath.clear();
    choice_.printerName = index < 0 ? std::string() : printers_[index];
    ChoiceChanged();
}

// With a PDF file chosen, the stored name is returned as it is, without falling back to the
// default printer, since output does not go there.
std::string TPrinter::PrinterName() const
{
    if (!choice_.pdfPath.empty()) return choice_.printerName;
    return choice_.printerName.empty() ? DefaultPrinterName() : choice_.printerName;
}

void TPrinter::SetChoice(const PrinterChoice& choice)
{
    CheckNotPrinting("change the printer");
    choice_ = choice;
    if (choice_.copies < 1) choice_.copies = 1;
    ChoiceChanged();
}

void TPrinter::SetFileName(const std::string& pdfPath)
{
    CheckNotPrinting("change the printer");
    choice_.pdfPath = pdfPath;
    ChoiceChanged();
}

// Only the printer name and the PDF path are replaced; copies and orientation keep their values.
// Nothing is written here, so a PDF file picked as the fallback is stored only if ChoiceConfirmed
// runs later.
void TPrinter::KeepChoiceUnder(const std::string& keyPath, const std::string& pdfWithoutPrinter)
{
    CheckNotPrinting("change the printer");
    keptUnder_ = keyPath;
    if (keyPath.empty()) return;
    choice_.printerName = ReadKept(keyPath, kKeptPrinter);
    choice_.pdfPath = ReadKept(keyPath, kKeptPdfFile);
    if (choice_.pdfPath.empty() && choice_.printerName.empty() && DefaultPrinterName().empty())
        choice_.pdfPath = InDocuments(pdfWithoutPrinter);
    ChoiceChanged();
}

bool TPrinter::ChoiceConfirmed()
{
    if (keptUnder_.empty()) return true;
    // The printer name is stored empty when a PDF file is chosen, so at most one of the two values
    // holds text and the next run cannot find both.
    return WriteKept(keptUnder_, choice_.pdfPath.empty() ? choice_.printerName : std::string(), choice_.pdfPath);
}

TPrinterOrientation TPrinter::Orientation() const
{
    return choice_.orientation == PrintOrientation::Landscape ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation orientation)
{
    CheckNotPrinting("change the orientation");
    choice_.orientation = orientation == poLandscape ? PrintOrientation::Landscape : PrintOrientation::Portrait;
    ChoiceChanged();
}

void TPrinter::SetCopies(int copies)
{
    CheckNotPrinting("change the copies");
    choice_.copies = copies < 1 ? 1 : copies;
    ChoiceChanged();
}

int TPrinter::PageWidth()
{
    return GetDeviceCaps(Handle(), HORZRES);
}
int TPrinter::PageHeight()
{
    return GetDeviceCaps(Handle(), VERTRES);
}
int TPrinter::PixelsPerInchX()
{
    return GetDeviceCaps(Handle(), LOGPIXELSX);
}
int TPrinter::PixelsPerInchY()
{
    return GetDeviceCaps(Handle(), LOGPIXELSY);
}

// Makes the device context on first use and hands out the same one until DropDC. The page
// measures, Canvas and BeginDoc all come through here, so asking for a page width can already
// raise EPrinter.
HDC TPrinter::Handle()
{
    if (!dc_) {
        dc_ = CreatePrinterDC(choice_);
        if (!dc_)
            throw EPrinter(choice_.printerName.empty() ? std::string("There is no default printer currently selected")
                                                       : "Printer \"" + choice_.printerName + "\" is not available");
        canvas_.SetHandle(dc_);
    }
    return dc_;
}

TCanvas& TPrinter::Canvas()
{
    Handle();
    return canvas_;
}

// printing_ is set only once both the document and its first page are open. A failure before that
// raises EPrinter with the object still idle, so BeginDoc can be called again.
void TPrinter::BeginDoc()
{
    CheckNotPrinting("start a document");
    HDC dc = Handle();
    DOCINFO info;
    info.lpszDocName = Title.c_str();
    if (StartDoc(dc, &info) <= 0) throw EPrinter("Cannot start the document on " + Target());
    if (StartPage(dc) <= 0) {
        // The document is already open at this point, so it has to be cancelled before the error
        // leaves.
        AbortDoc(dc);
        throw EPrinter("Cannot start a page on " + Target());
    }
    printing_ = true;
    aborted_ = false;
    pageNumber_ = 1;
    canvas_ = TCanvas(dc);  // a fresh pen, brush and font on the first page
}

void TPrinter::NewPage()
{
    if (!printing_) throw EPrinter("Printing not in progress");
    if (EndPage(dc_) <= 0 || StartPage(dc_) <= 0) {
        // Abort clears printing_ and drops the DC, so the caller finds the printer idle after the
        // exception. Target() reads only the choice and still works afterwards.
        Abort();
        throw EPrinter("Printing failed on " + Target());
    }
    ++pageNumber_;
}

void TPrinter::EndDoc()
{
    if (!printing_) throw EPrinter("Printing not in progress");
    const bool pageEnded = EndPage(dc_) > 0;
    // The global EndDoc is called only if the page ended; the :: is needed because the method of
    // the same name would otherwise be found.
    const bool documentEnded = pageEnded && ::EndDoc(dc_) > 0;
    // Cleared before the result is examined, so that the object is out of the document on the
    // failing path too.
    printing_ = false;
    if (!documentEnded) {
        AbortDoc(dc_);
        aborted_ = true;
        DropDC();
        throw EPrinter("Cannot finish the document on " + Target());
    }
    DropDC();  // the next document starts on a fresh DC
}

void TPrinter::Abort()
{
    if (!printing_) throw EPrinter("Printing not in progress");
    AbortDoc(dc_);
    printing_ = false;
    aborted_ = true;
    DropDC();
}

// Dropping the DC is enough to apply a new choice, because Handle() builds the next one from
// choice_. Each caller has run CheckNotPrinting first, so an open document never loses its DC
// here.
void TPrinter::ChoiceChanged()
{
    DropDC();
}

std::string TPrinter::Target() const
{
    if (!choice_.pdfPath.empty()) return "the file \"" + choice_.pdfPath + "\"";
    return "the printer \"" + PrinterName() + "\"";
}

void TPrinter::CheckNotPrinting(const char* what) const
{
    if (printing_) throw EPrinter(std::string("Cannot ") + what + " while printing");
}

void TPrinter::DropDC()
{
    if (dc_) DeleteDC(dc_);
    dc_ = nullptr;
    // A new canvas replaces the old one, so that it does not go on holding the deleted handle.
    canvas_ = TCanvas();
}

TPrinter* Printer()
{
    // Never destroyed: its DC lives in the print system, which is gone by the
    // time static objects are destroyed.
    static TPrinter* printer = new TPrinter;
    return printer;
}
