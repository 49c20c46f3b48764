// Printer and PDF DCs on QPrinter, the document calls, the abort procedure
// and the old printer escapes.

#include "platform/gdi/PrintJob.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

#include <cmath>
#include <cstring>

namespace gdi {
namespace {

// Numbers start at 1, because callers take a positive result from StartDoc as success.
int NextJobNumber()
{
    static int job = 0;
    return ++job;
}

// Returns null for a dead handle and for a DC that has no print job. The DC is passed out in
// either case, so it can be set when the result is null.
PrintJob* JobOf(HDC dc, DeviceContext** out = nullptr)
{
    DeviceContext* d = LiveDC(dc);
    if (out) *out = d;
    return d && d->print ? d->print.get() : nullptr;
}


// The job is cancelled: nothing more reaches the printer, a PDF being
// written is removed.
void Cancel(DeviceContext* d, PrintJob& job)
{
    if (job.painter && job.painter->isActive()) {
        // Only native output has a job in the print system to abort; for a PDF, the file is
        // removed below.
        if (job.printer->outputFormat() == QPrinter::NativeFormat) job.printer->abort();
        job.painter->end();
    }
    // Comes after end(), which finishes writing the file; removing it earlier could leave a file
    // behind.
    if (!job.outputPath.empty()) QFile::remove(QString::fromUtf8(job.outputPath.c_str()));
    // With the painter gone, PaintScope finds nothing to draw on, so drawing calls made after a
    // cancel have no effect.
    d->painter = nullptr;
    d->device = nullptr;
    job.phase = PrintJob::Phase::Aborted;
}

// Gives the program's abort procedure its turn; false when it cancelled the job.
bool AskToContinue(DeviceContext* d, PrintJob& job)
{
    // Having no procedure means carry on. After a false result the job is already cancelled, so
    // the caller must return at once and not touch the painter.
    if (!job.abortProc) return true;
    if (job.abortProc(d, 0)) return true;
    if (Recording(d)) Record(d, "AbortProc cancelled");
    Cancel(d, job);
    return false;
}

// The whole sheet in device pixels, including the margins that PrintableSize leaves out.
QSize PaperSize(const PrintJob& job)
{
    return job.printer->pageLayout().fullRectPixels(job.printer->resolution()).size();
}

}  // namespace

// A size in millimetres wins if both sides are positive, then the paper name is tried. The invalid
// size that may come back at the end is a signal to CreatePrinterDC to keep the printer's own
// paper.
QPageSize PageSizeOf(const PrinterChoice& c, bool pdf)
{
    if (c.paperWidthMm > 0 && c.paperHeightMm > 0)
        return QPageSize(
            QSizeF(c.paperWidthMm, c.paperHeightMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    // By the print system's key ("A4", "Letter") or name ("A4", "US Letter").
    const QString wanted = QString::fromUtf8(c.paperName.c_str()).trimmed();
    if (!wanted.isEmpty()) {
        for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
            QPageSize size{QPageSize::PageSizeId(id)};
            if (size.key().compare(wanted, Qt::CaseInsensitive) == 0 ||
                size.name().compare(wanted, Qt::CaseInsensitive) == 0)
                return size;
        }
    }
    // A name that matches nothing falls back to A4, as does a PDF with no name given. A printer
    // with no name given gets the invalid size.
    return pdf || !c.paperName.empty() ? QPageSize(QPageSize::A4) : QPageSize();
}

QPaintDevice* PrinterDevice(PrintJob& job)
{
    return job.printer.get();
}

QSize PrintableSize(const PrintJob& job)
{
    return job.printer->pageLayout().paintRectPixels(job.printer->resolution()).size();
}

// Leaves value untouched when it returns false, so the caller can go on to the generic answer.
bool PrinterCaps(const PrintJob& job, int index, int& value)
{
    const QPageLayout layout = job.printer->pageLayout();
    const int dpi = job.printer->resolution();
    const QRect paint = layout.paintRectPixels(dpi);
    const QSize paper = PaperSize(job);
    switch (index) {
        case HORZRES: value = paint.width(); return true;
        case VERTRES: value = paint.height(); return true;
        // Converts pixels to millimetres through inches: 4800 pixels at 600 dpi are 8 inches, or
        // 203.2 mm, which rounds to 203.
        case HORZSIZE: value = int(std::lround(paint.width() * 25.4 / dpi)); return true;
        case VERTSIZE: value = int(std::lround(paint.height() * 25.4 / dpi)); return true;
        case PHYSICALWIDTH: value = paper.width(); return true;
        case PHYSICALHEIGHT: value = paper.height(); return true;
        // The offsets are the left and top margins in pixels, that is, where the printable area
        // begins on the sheet.
        case PHYSICALOFFSETX: value = paint.x(); return true;
        case PHYSICALOFFSETY: value = paint.y(); return true;
        // By GDI convention, -1 means the device has too many colours to count.
        case NUMCOLORS: value = job.monochrome ? 2 : -1; return true;
        case BITSPIXEL: value = job.monochrome ? 1 : 24; return true;
        default: return false;
    }
}

void AbandonPrintJob(DeviceContext* d)
{
    PrintJob& job = *d->print;
    // A finished or already cancelled job has nothing open, and its output must stay as it is.
    if (job.phase == PrintJob::Phase::InDocument || job.phase == PrintJob::Phase::InPage) Cancel(d, job);
}

void EnsurePage(DeviceContext* d)
{
    PrintJob& job = *d->print;
    if (job.lazyPage && job.phase == PrintJob::Phase::InDocument) {
        // Cleared before StartPage runs the abort procedure, so that drawing done from in there
        // does not try to start the page again.
        job.lazyPage = false;
        StartPage(d);
    }
}

}  // namespace gdi

using namespace gdi;

// Names are returned as UTF-8, which is what CreatePrinterDC expects back in printerName. The list
// is empty when no printer is installed.
std::vector<PrinterInfo> InstalledPrinters()
{
    std::vector<PrinterInfo> result;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        PrinterInfo p;
        p.name = info.printerName().toStdString();
        p.description = info.description().toStdString();
        p.location = info.location().toStdString();
        p.isDefault = info.printerName() == defaultName;
        p.supportsColor = info.supportedColorModes().contains(QPrinter::Color);
        for (const QPageSize& size : info.supportedPageSizes()) p.paperNames.push_back(size.name().toStdString());
        result.push_back(std::move(p));
    }
    return result;
}

std::string DefaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName().toStdString();
}

// A PDF path selects PDF output; otherwise the named printer is used, or the default one if no
// name is given. Returns null if that printer does not exist. The DC owns the job from here on.
HDC CreatePrinterDC(const PrinterChoice& choice)
{
    const bool pdf = !choice.pdfPath.empty();
    auto job = std::make_unique<PrintJob>();
    job->choice = choice;
    if (pdf) {
        job->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        job->printer->setOutputFormat(QPrinter::PdfFormat);
        job->printer->setResolution(choice.resolutionDpi > 0 ? choice.resolutionDpi : 600);
        job->monochrome = choice.color == PrintColor::Monochrome;
    } else {
        QPrinterInfo info = choice.printerName.empty()
                                ? QPrinterInfo::defaultPrinter()
                                : QPrinterInfo::printerInfo(QString::fromUtf8(choice.printerName.c_str()));
        if (info.isNull()) return nullptr;
        job->printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (choice.resolutionDpi > 0) job->printer->setResolution(choice.resolutionDpi);
        bool color = info.supportedColorModes().contains(QPrinter::Color);
        // Colour needs a printer that supports it. An explicit request for colour then gets it,
        // while the default setting also requires that the printer itself is set to colour.
        if (choice.color == PrintColor::Monochrome)
            color = false;
        else if (choice.color == PrintColor::Default)
            color = color && info.defaultColorMode() == QPrinter::Color;
        job->monochrome = !color;
    }
    QPrinter& printer = *job->printer;
    printer.setColorMode(job->monochrome ? QPrinter::GrayScale : QPrinter::Color);
    printer.setCopyCount(std::max(1, choice.copies));
    printer.setCollateCopies(choice.collate);
    QPageSize size = PageSizeOf(choice, pdf);
    // An invalid size means no paper was asked for, so the printer's own setting stays.
    if (size.isValid()) printer.setPageSize(size);
    printer.setPageOrientation(choice.orientation == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
    if (pdf) {
        // A negative margin counts as zero. Real printers keep the margins of their page layout.
        double m = std::max(0.0, choice.pdfMarginMm);
        printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
    }
    // Puts the origin at the corner of the printable area and not of the sheet, in line with the
    // HORZRES and PHYSICALOFFSETX answers in PrinterCaps.
    printer.setFullPage(false);

    auto* dc = new DeviceContext;
    dc->kind = pdf ? DcKind::Pdf : DcKind::Printer;
    // Read back from the printer and not taken from the choice, because Qt treats a resolution as
    // a request and may settle on a near value.
    dc->dpiX = printer.resolution();
    dc->dpiY = printer.resolution();
    dc->print = std::move(job);
    RegisterDC(dc);
    return dc;
}

// Returns the choice as it was passed in, not what the printer made of it. A DC without a print
// job gives a default choice.
PrinterChoice PrinterChoiceOfDC(HDC dc)
{
    PrintJob* job = JobOf(dc);
    return job ? job->choice : PrinterChoice{};
}

// The procedure stays set for later documents on the same DC; null removes it.
int SetAbortProc(HDC dc, ABORTPROC proc)
{
    PrintJob* job = JobOf(dc);
    if (!job) return SP_ERROR;
    job->abortProc = proc;
    return 1;
}

int StartDoc(HDC dc, const DOCINFO* info)
{
    DeviceContext* d = nullptr;
    PrintJob* job = JobOf(dc, &d);
    // One document at a time: an open one is refused, but a new one may follow a finished or
    // cancelled job.
    if (!job || job->phase == PrintJob::Phase::InDocument || job->phase == PrintJob::Phase::InPage) return SP_ERROR;
    std::string name = info && info->lpszDocName ? info->lpszDocName : "";
    if (Recording(d)) {
        std::string entry = "StartDoc " + QuoteText(name.c_str(), int(name.size()));
        if (job->choice.copies > 1) entry += " copies " + std::to_string(job->choice.copies);
        Record(d, std::move(entry));
    }
    QPrinter& printer = *job->printer;
    printer.setDocName(QString::fromUtf8(name.c_str()));
    job->outputPath.clear();
    std::string output = info && info->lpszOutput ? info->lpszOutput : "";
    // An output name in the DOCINFO takes precedence and switches even a printer DC to writing a
    // PDF there. Otherwise a PDF DC uses the path it was created with, and a printer DC has no
    // file.
    if (!output.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        job->outputPath = output;
    } else if (d->kind == DcKind::Pdf) {
        job->outputPath = job->choice.pdfPath;
    }
    if (!job->outputPath.empty()) printer.setOutputFileName(QString::fromUtf8(job->outputPath.c_str()));
    job->painter = std::make_unique<QPainter>();
    if (!job->painter->begin(&printer)) {
        job->painter.reset();
        job->outputPath.clear();
        return SP_ERROR;
    }
    // The DC only borrows the painter and device, which the job owns. They are set once begin()
    // has succeeded, and must be cleared whenever the document ends.
    d->painter = job->painter.get();
    d->device = &printer;
    job->phase = PrintJob::Phase::InDocument;
    job->pagesStarted = 0;
    return NextJobNumber();
}

int StartPage(HDC dc)
{
    DeviceContext* d = nullptr;
    PrintJob* job = JobOf(dc, &d);
    if (!job || job->phase != PrintJob::Phase::InDocument) return SP_ERROR;
    // An explicit StartPage takes the place of a page left pending by NEWFRAME; otherwise the next
    // drawing would ask for a second one.
    job->lazyPage = false;
    if (Recording(d)) Record(d, "StartPage");
    if (!AskToContinue(d, *job)) return SP_APPABORT;
    // Starting the painter has already opened the first page, so newPage() is called from the
    // second one on. If it fails, the phase and page count are unchanged.
    if (job->pagesStarted > 0 && !job->printer->newPage()) return SP_ERROR;
    ++job->pagesStarted;
    job->phase = PrintJob::Phase::InPage;
    return 1;
}

int EndPage(HDC dc)
{
    DeviceContext* d = nullptr;
    PrintJob* job = JobOf(dc, &d);
    if (!job || job->phase != PrintJob::Phase::InPage) return SP_ERROR;
    if (Recording(d)) Record(d, "EndPage");
    // Set before the abort procedure is asked: if that cancels, Cancel sets the phase to Aborted,
    // which must not be overwritten. No page break happens here; it waits for the next StartPage,
    // so the last page is not followed by a blank one.
    job->phase = PrintJob::Phase::InDocument;
    if (!AskToContinue(d, *job)) return SP_APPABORT;
    return 1;
}

int EndDoc(HDC dc)
{
    DeviceContext* d = nullptr;
    PrintJob* job = JobOf(dc, &d);
    if (!job || (job->phase != PrintJob::Phase::InDocument && job->phase != PrintJob::Phase::InPage)) return SP_ERROR;
    if (Recording(d)) Record(d, "EndDoc");
    // The last chance to cancel, before end() completes the output. A page still open is accepted
    // and ends with the document.
    if (!AskToContinue(d, *job)) return SP_APPABORT;
    bool ok = job->painter->end();
    d->painter = nullptr;
    d->device = nullptr;
    job->phase = PrintJob::Phase::Idle;
    return ok ? 1 : SP_ERROR;
}

int AbortDoc(HDC dc)
{
    DeviceContext* d = nullptr;
    PrintJob* job = JobOf(dc, &d);
    if (!job || (job->phase != PrintJob::Phase::InDocument && job->phase != PrintJob::Phase::InPage)) return SP_ERROR;
    if (Recording(d)) Record(d, "AbortDoc");
    Cancel(d, *job);
    // Cancel leaves the phase at Aborted, which marks a cancel by the abort procedure or a deleted
    // DC. Here the program asked for it, so the DC goes back to Idle.
    job->phase = PrintJob::Phase::Idle;
    return 1;
}

int Escape(HDC dc, int escape, int inputSize, LPCSTR input, LPVOID output)
{
    DeviceContext* d = nullptr;
    PrintJob* job = JobOf(dc, &d);
    switch (escape) {
        // Answered ahead of the check for a job, since it may be asked of any DC; one without a
        // print job reports no support.
        case QUERYESCSUPPORT: {
            if (!input || inputSize < int(sizeof(int))) return 0;
            int asked = 0;
            // The number arrives through a char pointer that need not be aligned for an int, so it
            // is copied out.
            std::memcpy(&asked, input, sizeof(int));
            switch (asked) {
                case QUERYESCSUPPORT:
                case NEWFRAME:
                case ABORTDOC:
                case SETABORTPROC:
                case STARTDOC:
                case ENDDOC:
                case GETPHYSPAGESIZE:
                case GETPRINTINGOFFSET: return job ? 1 : 0;
                default: return 0;
            }
        }
        default: break;
    }
    if (!job) return 0;
    switch (escape) {
        case STARTDOC: {
            std::string name = input ? std::string(input, inputSize > 0 ? std::strlen(input) : 0) : "";
            DOCINFO info;
            info.lpszDocName = name.c_str();
            int r = StartDoc(dc, &info);
            // The old model has no call to start a page, so the first one is opened here. On
            // success the caller therefore gets StartPage's 1 and not the job number.
            return r > 0 ? StartPage(dc) : r;
        }
        case NEWFRAME: {
            // The old model: the next drawing begins the next page, so a NEWFRAME
            // before ENDDOC leaves no blank page behind.
            int r = EndPage(dc);
            // EndPage has put the phase back to InDocument, which EnsurePage needs to see along
            // with this flag. If it failed or the job was cancelled, no page is left pending.
            if (r > 0) job->lazyPage = true;
            return r;
        }
        case ENDDOC:
            // After a NEWFRAME the page is already closed and this step is passed over. If closing
            // the page cancels the job, EndDoc is not called and the caller gets that error.
            if (job->phase == PrintJob::Phase::InPage) {
                int r = EndPage(dc);
                if (r <= 0) return r;
            }
            return EndDoc(dc);
        case ABORTDOC: return AbortDoc(dc);
        case SETABORTPROC: return SetAbortProc(dc, reinterpret_cast<ABORTPROC>(const_cast<char*>(input)));
        case GETPHYSPAGESIZE:
            // The output must point to a POINT, which receives the sheet's width and height in
            // device pixels.
            if (!output) return 0;
            *static_cast<POINT*>(output) = POINT{GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT)};
            return 1;
        case GETPRINTINGOFFSET:
            if (!output) return 0;
            *static_cast<POINT*>(output) =
                POINT{GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)};
            return 1;
        default: return 0;
    }
}
