#pragma once
// A job's bytes as the printer reads them: lines of runs with print
// attributes. The control bytes mean, to this server:
//
//   0xFB 0xFD  end of line
//   0x17       double width on / off (header lines of up to 20 characters fill 40 columns)
//   0x02       emphasised (bold) on / off (the total line)
//   0x0B       double height on / off (the thank-you line)
//   0x03       on a page printer, condensed on / off: 5 columns in the room
//              of 3, so a receipt's page layout of 66 characters fits a
//              40-column paper; on the receipt printer, whose receipt is 39
//              columns wide, it marks a receipt's start and end and prints
//              nothing
//   0x07       the bell: opens the cash drawer; nothing is printed
//
// Other bytes below 0x20 print nothing. Text bytes are read in the printer
// code page (platform/dde/ReceiptProtocol.h) and become UTF-8.

#include <string>
#include <string_view>
#include <vector>

struct ReceiptRun {
    std::string text;  // UTF-8
    bool wide = false;
    bool bold = false;
    bool tall = false;
    bool condensed = false;
};

struct ReceiptLine {
    std::vector<ReceiptRun> runs;
    bool Tall() const;
    std::string Text() const;  // the runs' text joined
};

struct ReceiptText {
    std::vector<ReceiptLine> lines;
    int drawerOpenings = 0;
};

// The printer on a slot: the receipt printer of the serial slots (4 to 7), or
// a page printer (the parallel slots 1 to 3 and the Windows printer, 8).
enum class SlotPrinterKind { Receipt, Page };
SlotPrinterKind PrinterOfSlot(int slot);

// The job's lines; attributes carry over from line to line until switched
// off. A last line without its line end is kept.
ReceiptText ReadReceiptText(std::string_view bytes, int codePage, SlotPrinterKind printer);

// The bytes for a file or device: as they came, but the line end 0xFB 0xFD
// becomes CR LF.
std::string DeviceBytes(std::string_view bytes);
