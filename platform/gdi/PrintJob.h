#pragma once
// Inside platform/gdi only: the print job behind a printer or PDF DC.

#include "platform/gdi/GdiInternal.h"

#include <QPrinter>

namespace gdi {

struct PrintJob {
    enum class Phase { Idle, InDocument, InPage, Aborted };

    PrinterChoice choice;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    Phase phase = Phase::Idle;
    ABORTPROC abortProc = nullptr;
    int pagesStarted = 0;
    std::string outputPath;  // the PDF being written, removed when the job is cancelled
    bool monochrome = false;
    bool lazyPage = false;  // after the NEWFRAME escape: the next drawing starts a page
};

QPaintDevice* PrinterDevice(PrintJob& job);
QSize PrintableSize(const PrintJob& job);
// Capabilities a printer answers itself; false when the generic answer holds.
bool PrinterCaps(const PrintJob& job, int index, int& value);
// Called when a printer DC is deleted: a document still open is cancelled.
void AbandonPrintJob(DeviceContext* dc);
// Starts the page a NEWFRAME escape left pending, before anything is drawn.
void EnsurePage(DeviceContext* dc);

}  // namespace gdi
