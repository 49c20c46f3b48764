// Puts what a slot prints on its output.
#include "platform/dde/printserver/SlotPrinter.h"

#include "platform/base/Text.h"
#include "platform/dde/printserver/ReceiptText.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Printing.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <termios.h>
#include <unistd.h>

namespace {

// Carries a slot's print to its output by one of two ways. A file or device gets the converted
// bytes appended with plain writes, while a PDF or print queue gets the parsed text drawn line by
// line on a device context. A PDF is drawn under a temporary name and renamed over the target once
// complete. Failures travel upwards as false, with the reason stored through the optional error
// pointer.
bool Fail(std::string* error, const std::string& reason)
{
    if (error) *error = reason;
    return false;
}

// B0 doubles as the mark for a rate that is not in the list, which is what IsSupportedBaud tests:
// 9601 gives B0. On a terminal B0 means hang up, so a rate has to pass that test before it reaches
// Apply.
speed_t SpeedOf(int baud)
{
    switch (baud) {
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 9600: return B9600;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        default: return B0;
    }
}

bool Apply(int fd, const SerialSettings& s, std::string* error)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return Fail(error, std::string("cannot read the serial settings: ") + std::strerror(errno));
    // Raw mode turns off output processing, so the CR LF written by DeviceBytes reaches the
    // printer unchanged. It also sets 8 bits without parity, which the lines below replace with
    // the requested format.
    cfmakeraw(&t);
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem control lines, so a printer that does not raise carrier can still
    // be written to.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag |= s.dataBits == 5 ? CS5 : s.dataBits == 6 ? CS6 : s.dataBits == 7 ? CS7 : CS8;
    // PARENB alone means even parity; PARODD turns it into odd.
    if (s.parity == 'E')
        t.c_cflag |= PARENB;
    else if (s.parity == 'O')
        t.c_cflag |= PARENB | PARODD;
    if (s.stopBits == 2) t.c_cflag |= CSTOPB;
    // cfmakeraw clears IXON but not IXOFF, so both are cleared here before flow control is chosen.
    t.c_iflag &= ~tcflag_t(IXON | IXOFF);
    if (s.flow == 1)
        t.c_iflag |= IXON | IXOFF;
    else if (s.flow == 2)
        t.c_cflag |= CRTSCTS;
    cfsetispeed(&t, SpeedOf(s.baud));
    cfsetospeed(&t, SpeedOf(s.baud));
    if (tcsetattr(fd, TCSANOW, &t) != 0)
        return Fail(error, std::string("cannot set the serial device up: ") + std::strerror(errno));
    return true;
}

int OpenForWriting(const std::string& path, std::string* error)
{
    // O_APPEND adds each job after what is there, also when two sessions share the file. O_NOCTTY
    // keeps a serial device from becoming the server's controlling terminal.
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) Fail(error, "cannot open " + path + ": " + std::strerror(errno));
    return fd;
}

// A serial device keeps the settings command 9 gave it (ConfigureSerialOutput).
bool WriteFile(const SlotOutput& output, std::string_view bytes, std::string* error)
{
    const int fd = OpenForWriting(output.path, error);
    if (fd < 0) return false;
    bool good = true;
    // One write per job, so that jobs of two conversations never mix.
    const std::string data = DeviceBytes(bytes);
    std::string_view left = data;
    // The first write normally takes everything; after a short one the loop goes on with the
    // remaining bytes.
    while (good && !left.empty()) {
        const ssize_t written = write(fd, left.data(), left.size());
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as a failure too, otherwise the loop could run forever.
        if (written <= 0)
            good = Fail(error, "cannot write to " + output.path + ": " + std::strerror(errno));
        else
            left.remove_prefix(std::size_t(written));
    }
    // Closing can report a write error that came late. The reason of an earlier failure is kept.
    if (close(fd) != 0 && good) good = Fail(error, "cannot finish writing to " + output.path);
    return good;
}

// Dropping slashes and dots keeps the name a single plain file name: "A/B.1" becomes "AB1". A name
// with nothing left becomes "job".
std::string SafeName(const std::string& name)
{
    std::string out;
    for (char c : name)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            out.push_back(c);
    return out.empty() ? std::string("job") : out;
}

std::string NewPdfPath(const std::string& folder, const std::string& name)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The counter separates documents started within the same second: the first ends in -1.pdf,
    // the next in -2.pdf.
    for (int n = 1;; ++n) {
        const std::string path = folder + "/" + SafeName(name) + "-" + stamp + "-" + std::to_string(n) + ".pdf";
        if (!std::filesystem::exists(path)) return path;
    }
}

// Draws the receipt's lines in 10 columns an inch and 6 lines an inch (Courier
// New at 12 points), starting new pages as the lines fill them.
bool DrawJob(HDC dc, const ReceiptText& text, const std::string& title, std::string* error)
{
    DOCINFO info;
    info.lpszDocName = title.c_str();
    if (StartDoc(dc, &info) <= 0) return Fail(error, "the printer or file cannot be opened");
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    const int column = dpi / 10;
    const int lineHeight = dpi / 6;
    const int margin = dpi * 6 / 10;
    const int bottom = GetDeviceCaps(dc, VERTRES) - margin;
    SetBkMode(dc, TRANSPARENT);
    // The first page starts before any line is looked at, so text without lines still makes a
    // document of one page.
    bool good = StartPage(dc) > 0;
    int y = margin;
    for (const auto& line : text.lines) {
        if (!good) break;
        const int height = line.Tall() ? 2 * lineHeight : lineHeight;
        // A double-height line moves to the next page whole. The second condition keeps a line too
        // high for any page from leaving an empty page before it.
        if (y + height > bottom && y > margin) {
            good = EndPage(dc) > 0 && StartPage(dc) > 0;
            y = margin;
        }
        // The position is kept in fractions so that rounding does not add up: with 7-dot columns a
        // condensed character advances 4.2 dots, and ten of them 42 rather than 40.
        double x = margin;
        for (const auto& run : line.runs) {
            const double factor = (run.wide ? 2.0 : 1.0) * (run.condensed ? 0.6 : 1.0);
            LOGFONT lf;
            // A negative height asks for the character height without internal leading: 12 points
            // at 600 dots an inch give -100, double height -200.
            lf.lfHeight = -(run.tall ? 2 : 1) * dpi * 12 / 72;
            lf.lfWidth = LONG(column * factor + 0.5);
            lf.lfWeight = run.bold ? FW_BOLD : FW_NORMAL;
            std::strcpy(lf.lfFaceName, "Courier New");
            HFONT font = CreateFontIndirect(&lf);
            HGDIOBJ old = SelectObject(dc, font);
            TextOut(dc, int(x + 0.5), y, run.text.c_str(), int(run.text.size()));
            // The font must be out of the device context before it is deleted.
            SelectObject(dc, old);
            DeleteObject(font);
            // The advance comes from the column grid, not from the drawn width, so the runs of a
            // line stay in their columns.
            x += double(CharCount(run.text)) * column * factor;
        }
        y += height;
    }
    if (good) good = EndPage(dc) > 0;
    if (!good) {
        AbortDoc(dc);
        return Fail(error, "the page could not be printed");
    }
    if (EndDoc(dc) <= 0) return Fail(error, "the document could not be finished");
    return true;
}

bool DrawOn(const PrinterChoice& choice, const ReceiptText& text, const std::string& title, std::string* error)
{
    HDC dc = CreatePrinterDC(choice);
    if (!dc) return Fail(error, "no printer \"" + choice.printerName + "\"");
    const bool good = DrawJob(dc, text, title, error);
    DeleteDC(dc);
    return good;
}

}  // namespace

bool IsSupportedBaud(int baud)
{
    return SpeedOf(baud) != B0;
}

bool ConfigureSerialOutput(const SlotOutput& output, const SerialSettings& serial, std::string* error)
{
    if (output.kind != SlotOutputKind::File) return true;
    // Without O_CREAT, settings that arrive before the first job make no file. O_NONBLOCK keeps
    // the open from waiting for carrier on a serial line.
    const int fd = open(output.path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;  // not there yet: a file is made at the first job
    const bool good = !isatty(fd) || Apply(fd, serial, error);
    close(fd);
    return good;
}

bool PrintPdfDocument(const SlotOutput& output, SlotPrinterKind printer, const std::string& name,
                      std::string_view document, int codePage, std::string* pdfPath, std::string* error)
{
    std::error_code ec;
    // The result is not looked at here; a folder that could not be made shows up when the
    // temporary file is created.
    std::filesystem::create_directories(output.path, ec);
    // The chosen name stays with the caller, and passing it again redraws the same file.
    if (pdfPath->empty()) *pdfPath = NewPdfPath(output.path, name);
    // Drawn beside the file under a fresh random name and put in its place,
    // so that the file is never half written.
    const std::filesystem::path target(*pdfPath);
    std::string drawing = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkostemp(drawing.data(), O_CLOEXEC);
    if (fd < 0) return Fail(error, "cannot write " + *pdfPath + ": " + std::strerror(errno));
    // Only the reserved name is needed; the drawing opens the file by its path.
    close(fd);
    PrinterChoice choice;
    choice.pdfPath = drawing;
    choice.paperName = "A4";
    if (!DrawOn(choice, ReadReceiptText(document, codePage, printer), name, error)) {
        std::filesystem::remove(drawing, ec);
        return false;
    }
    // Both names are in one folder, so the rename stays within one file system and replaces the
    // old PDF in a single step.
    std::filesystem::rename(drawing, target, ec);
    if (ec) {
        std::filesystem::remove(drawing, ec);
        return Fail(error, "cannot write " + *pdfPath);
    }
    return true;
}

// Opens the queue's device context and lets it go without starting a document, so nothing is
// printed.
bool PrinterAvailable(const SlotOutput& output, std::string* error)
{
    PrinterChoice choice;
    choice.printerName = output.printer;
    HDC dc = CreatePrinterDC(choice);
    if (!dc) return Fail(error, "no printer \"" + output.printer + "\"");
    DeleteDC(dc);
    return true;
}

bool PrintJob(const SlotOutput& output, SlotPrinterKind printer, const std::string& name, std::string_view bytes,
              int codePage, std::string* error)
{
    switch (output.kind) {
        case SlotOutputKind::File: return WriteFile(output, bytes, error);
        case SlotOutputKind::Pdf: {
            // Starts empty at each call, so every job printed this way gets a PDF of its own.
            std::string path;
            return PrintPdfDocument(output, printer, name, bytes, codePage, &path, error);
        }
        case SlotOutputKind::Printer: {
            PrinterChoice choice;
            choice.printerName = output.printer;
            return DrawOn(choice, ReadReceiptText(bytes, codePage, printer), name, error);
        }
    }
    return false;
}
