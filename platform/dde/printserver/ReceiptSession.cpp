// What the server does with the messages of one conversation on one slot's item.
#include "platform/dde/printserver/ReceiptSession.h"

#include "platform/dde/ReceiptProtocol.h"

#include <cstring>
#include <utility>

// Carries out the messages of one conversation on one item. Take picks the action by the first
// byte and answers with the message's length or 255. Text between job start and job end gathers in
// job_, then goes to Print, which writes it out at once for a file, redraws the growing document
// for PDF, or collects it in document_ for a printer until EndDocument. Failures and dropped jobs
// leave one line in note_, which the caller fetches with TakeNote after each message.
ReceiptSession::ReceiptSession(int slot, const SlotOutput& output)
    : slot_(slot),
      output_(output),
      name_(ItemOfSlot(slot))
{}

std::string ReceiptSession::TakeNote()
{
    std::string note;
    // The swap empties note_, so a note is handed out once. A note set before that replaces the
    // earlier one.
    note.swap(note_);
    return note;
}

void ReceiptSession::DropJob(const char* why)
{
    // Calling this without an open job, or with an empty one, leaves no note. document_ is not
    // touched, so jobs that already ended survive.
    if (inJob_ && !job_.empty())
        note_ = ItemOfSlot(slot_) + ": a job of " + std::to_string(job_.size()) + " bytes was dropped (" + why + ")";
    inJob_ = false;
    job_.clear();
}

void ReceiptSession::End()
{
    // The unfinished job goes first and is not printed; what document_ holds from earlier still
    // is.
    DropJob("the conversation ended");
    EndDocument();
}

bool ReceiptSession::Print(const std::string& bytes, bool inJobPrint)
{
    // A job with nothing in it puts nothing on paper (a link opened for a
    // receipt that was never printed ends such a job).
    if (bytes.empty()) return true;
    std::string error;
    bool good = false;
    switch (output_.kind) {
        case SlotOutputKind::File:
            good = PrintJob(output_, PrinterOfSlot(slot_), name_, bytes, codePage_, &error);
            break;
        case SlotOutputKind::Pdf:
            // The full document is ended before the new bytes are added, so they begin the next
            // one. If that fails, EndDocument has already set the note.
            if (document_.size() + bytes.size() > kMaxJobBytes && !EndDocument()) return false;
            if (!inJobPrint) {  // text outside a job: drawn with what follows
                document_ += bytes;
                // Marks that document_ holds text the PDF does not show yet; EndDocument draws it
                // if no job does so earlier.
                pdfBehind_ = true;
                return true;
            }
            // The whole document is drawn again: after a job of 300 bytes, one of 200 draws 500.
            // document_ grows only on success, so a failed job does not appear in the next
            // drawing.
            good =
                PrintPdfDocument(output_, PrinterOfSlot(slot_), name_, document_ + bytes, codePage_, &pdfPath_, &error);
            if (good) {
                document_ += bytes;
                pdfBehind_ = false;
            }
            break;
        case SlotOutputKind::Printer:
            if (document_.size() + bytes.size() > kMaxJobBytes && !EndDocument()) return false;
            // Only availability is tested here. The printing itself happens in EndDocument, so a
            // good answer means the job was collected.
            good = PrinterAvailable(output_, &error);
            if (good) document_ += bytes;
            break;
    }
    if (good) return true;
    lastError_ = error;
    note_ = ItemOfSlot(slot_) + ": " + error;
    return false;
}

bool ReceiptSession::EndDocument()
{
    std::string document;
    // The state is moved out before anything can fail, so the session starts afresh either way and
    // a failed document is not tried again.
    document.swap(document_);
    std::string pdfPath;
    pdfPath.swap(pdfPath_);
    const bool pdfBehind = std::exchange(pdfBehind_, false);
    if (document.empty()) return true;
    std::string error;
    if (output_.kind == SlotOutputKind::Pdf) {
        // When the last job already drew everything, there is nothing left to do.
        if (!pdfBehind || PrintPdfDocument(output_, PrinterOfSlot(slot_), name_, document, codePage_, &pdfPath, &error))
            return true;
    } else if (output_.kind != SlotOutputKind::Printer ||
               PrintJob(output_, PrinterOfSlot(slot_), name_, document, codePage_, &error)) {
        return true;
    }
    lastError_ = error;
    note_ = ItemOfSlot(slot_) + ": " + error;
    return false;
}

bool ReceiptSession::SetPrinter(const std::string& d)
{
    if (d.size() != 6) return false;
    const auto flag = [](char c) { return c == 1 || c == 2; };
    const int model = NumberOfProtocolByte(d[3]);
    const int size = NumberOfProtocolByte(d[4]);
    const int page = NumberOfProtocolByte(d[5]);
    // strchr also finds the string's terminating NUL, hence the separate test for 0. The bytes 01
    // 02 E 0F 11 10 pass as model 15 - 14 = 1, size 17 - 14 = 3 and code page 16 - 14 = 2.
    if (!flag(d[0]) || !flag(d[1]) || !std::strchr("AEQIW", d[2]) || d[2] == 0 || model < 1 || model > 4 ||
        (size != 3 && size != 4 && size != 6) || page < 0 || page >= kPrinterCodePages)
        return false;
    // Only the code page is kept; the other values are just checked. A refused message leaves the
    // current page in force.
    codePage_ = page;
    return true;
}

bool ReceiptSession::SetSerial(const std::string& d)
{
    // Four setting bytes and one to six digits, which keeps the baud rate at 999999 or less. The
    // bytes 16 N 0F 0E followed by 9600 mean 8 data bits, no parity, 1 stop bit, flow 0.
    if (d.size() < 5 || d.size() > 10) return false;
    SerialSettings s;
    s.dataBits = NumberOfProtocolByte(d[0]);
    s.parity = d[1];
    s.stopBits = NumberOfProtocolByte(d[2]);
    s.flow = NumberOfProtocolByte(d[3]);
    s.baud = 0;
    for (std::size_t i = 4; i < d.size(); ++i) {
        if (d[i] < '0' || d[i] > '9') return false;
        s.baud = s.baud * 10 + (d[i] - '0');
    }
    if (s.dataBits < 5 || s.dataBits > 8 || (s.parity != 'N' && s.parity != 'E' && s.parity != 'O') || s.stopBits < 1 ||
        s.stopBits > 2 || s.flow < 0 || s.flow > 2 || !IsSupportedBaud(s.baud))
        return false;
    std::string error;
    if (!ConfigureSerialOutput(output_, s, &error)) {
        lastError_ = error;
        note_ = ItemOfSlot(slot_) + ": " + error;
        return false;
    }
    return true;
}

unsigned char ReceiptSession::Take(const std::string& message)
{
    // The answer is the length in one byte and 255 means refused, so a message has at most 254
    // bytes.
    if (message.empty() || message.size() >= kRefused) return kRefused;
    const auto command = static_cast<unsigned char>(message[0]);
    const std::string data = message.substr(1);
    bool good = false;
    switch (command) {
        case kCommandConnect:
            good = data.size() <= 6;
            if (good) {
                // Has to run before name_ changes, because the collected document is printed under
                // the old name. A failure here shows in the note, not in the answer.
                EndDocument();
                name_ = data.empty() ? ItemOfSlot(slot_) : data;
            }
            break;
        case kCommandClose:
            good = data.empty();
            if (good) {
                DropJob("the link closed before the job ended");
                good = EndDocument();
            }
            break;
        case kCommandStartJob:
            good = data.empty();
            // A second start inside a job is acknowledged and keeps the text gathered so far.
            if (good && !inJob_) {
                inJob_ = true;
                job_.clear();
            }
            break;
        case kCommandEndJob:
            good = data.empty();
            // An end without a start is acknowledged and prints nothing. A job that fails to print
            // is discarded like a printed one, so the client has to send it again.
            if (good && inJob_) {
                inJob_ = false;
                good = Print(job_, true);
                job_.clear();
            }
            break;
        case kCommandText:
            good = data.size() <= kMaxTextPiece;
            if (good && inJob_) {
                good = job_.size() + data.size() <= kMaxJobBytes;
                if (good)
                    job_ += data;
                else
                    DropJob("it grew beyond the limit");
            } else if (good) {
                good = Print(data, false);
            }
            break;
        case kCommandPrinter: good = SetPrinter(data); break;
        case kCommandInitialise:
            good = data.empty();
            if (good) DropJob("the printer was initialised");
            break;
        case kCommandSerial: good = SetSerial(data); break;
        case kCommandRelease:
            good = data.empty();
            if (good) {
                DropJob("the link closed before the job ended");
                EndDocument();
                // The reset below wipes note_, so the note is taken out first and put back
                // afterwards. The code page and name return to their initial values.
                std::string note = TakeNote();
                *this = ReceiptSession(slot_, output_);
                note_ = note;
            }
            break;
        // An unknown command leaves good false and is refused.
        default: break;
    }
    return good ? static_cast<unsigned char>(message.size()) : kRefused;
}
