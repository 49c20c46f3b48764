#pragma once
// Puts what a slot prints on its output: bytes appended to a file or written
// to a device (a serial device set up as command 9 asked), or the text drawn
// through platform/gdi on a PDF file or a print-queue document.

#include <string>
#include <string_view>

#include "platform/dde/printserver/PrintServerSettings.h"
#include "platform/dde/printserver/ReceiptText.h"

struct SerialSettings {
    int dataBits = 8;
    char parity = 'N';  // N, E or O
    int stopBits = 1;
    int flow = 0;  // 0 none, 1 XON/XOFF, 2 RTS/CTS
    int baud = 9600;
};

// True for a baud rate the server can set.
bool IsSupportedBaud(int baud);

// Sets a serial device up; true when the output is not a serial device (there
// is nothing to set) or the settings were applied. The device keeps them for
// the jobs that follow.
bool ConfigureSerialOutput(const SlotOutput& output, const SerialSettings& serial, std::string* error);

// Prints one job of a slot whose printer is the given kind: appended to a
// file or device, or drawn as a document of its own. name names the PDF file
// ("<name>-<date>-<time>-<n>.pdf"). False, and the reason, when the output
// could not take the job.
bool PrintJob(const SlotOutput& output, SlotPrinterKind printer, const std::string& name, std::string_view bytes,
              int codePage, std::string* error);

// Draws a PDF output's document, everything a link printed so far, into the
// file *pdfPath, replacing what it held; an empty *pdfPath gets a new file's
// name first. The file changes whole or not at all.
bool PrintPdfDocument(const SlotOutput& output, SlotPrinterKind printer, const std::string& name,
                      std::string_view document, int codePage, std::string* pdfPath, std::string* error);

// True when a print-queue output's queue is there to take a document.
bool PrinterAvailable(const SlotOutput& output, std::string* error);
