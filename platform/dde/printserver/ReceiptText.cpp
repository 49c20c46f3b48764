// A job's bytes as the printer reads them: lines of runs with print attributes.
#include "platform/dde/printserver/ReceiptText.h"

#include "platform/dde/ReceiptProtocol.h"

// Cuts a job's bytes into lines of runs in one pass, each run carrying the attributes in force
// when its bytes arrived. A drawn output takes those runs. A file or device takes DeviceBytes
// instead, which changes the line end and leaves control and text bytes as they came.
bool ReceiptLine::Tall() const
{
    for (const auto& run : runs)
        if (run.tall) return true;
    return false;
}

std::string ReceiptLine::Text() const
{
    std::string text;
    for (const auto& run : runs) text += run.text;
    return text;
}

SlotPrinterKind PrinterOfSlot(int slot)
{
    return slot >= 4 && slot <= 7 ? SlotPrinterKind::Receipt : SlotPrinterKind::Page;
}

ReceiptText ReadReceiptText(std::string_view bytes, int codePage, SlotPrinterKind printer)
{
    ReceiptText out;
    ReceiptLine line;
    ReceiptRun style;
    std::string pending;  // printer bytes of the current run
    bool anything = false;
    // Turns the gathered bytes into a run under the current style, so it has to come before a
    // switch changes that style. With nothing gathered it adds no run, however many switches
    // follow each other.
    auto closeRun = [&] {
        if (!pending.empty()) {
            ReceiptRun run = style;
            run.text = FromPrinterCodePage(pending, codePage);
            line.runs.push_back(std::move(run));
            pending.clear();
        }
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        anything = true;
        // A 0xFB without 0xFD after it, also as the last byte, is read as text.
        if (byte == 0xFB && i + 1 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) == 0xFD) {
            closeRun();
            out.lines.push_back(std::move(line));
            // Only the line starts anew; style stays, so bold left on carries into the next line.
            line = {};
            anything = false;
            ++i;
            continue;
        }
        if (byte >= 0x20) {
            pending.push_back(char(byte));
            continue;
        }
        closeRun();
        switch (byte) {
            case 0x17: style.wide = !style.wide; break;
            case 0x02: style.bold = !style.bold; break;
            case 0x0B: style.tall = !style.tall; break;
            case 0x03:
                if (printer == SlotPrinterKind::Page) style.condensed = !style.condensed;
                break;
            case 0x07: ++out.drawerOpenings; break;
            default: break;
        }
    }
    closeRun();
    // A job ending in a line end, or in control bytes alone after it, gets no extra empty line.
    if (anything && !line.runs.empty()) out.lines.push_back(std::move(line));
    return out;
}

std::string DeviceBytes(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) == 0xFB && i + 1 < bytes.size() &&
            static_cast<unsigned char>(bytes[i + 1]) == 0xFD) {
            out += "\r\n";
            ++i;
        } else {
            out.push_back(bytes[i]);
        }
    }
    return out;
}
