#pragma once
// What the server does with the messages of one conversation on one slot's
// item: it takes each message, answers with the byte whose code is the
// message's length (or 255: refused) and waits for the release.
//
//   1  name              the link starts: the slot's name (at most 6 characters), used for file names
//   2                    the link closes: a job not ended is dropped
//   3                    a job starts: text is gathered
//   4                    the job ends and is printed whole; refused when the output fails
//   5  text              gathered into the job, or printed at once outside a job
//   6  A B kind model size page   the printer: option flags 1 or 2 (recorded,
//                        nothing here uses them), kind A E Q I W, model 1..4,
//                        size 3, 4 or 6, code page 0..2 (all + 14)
//   8                    the printer is initialised: a job not ended is dropped
//   9  bits parity stop flow baud   serial settings, applied when the slot's
//                        output is a serial device (flow: 0 none, 1 XON/XOFF, 2 RTS/CTS)
//   255                  the link closes: everything is forgotten
//
// Any other command, and a message whose data does not fit its command, is refused.
//
// A link is one print run of the program (a receipt, also one printed line by
// line in nested jobs, or a report): on a PDF or a print queue all its jobs
// make one document. The PDF is drawn whole at every job's end, so it is
// complete after each job; text outside a job is added to the document and
// reaches the PDF with the next job's end or the link's end, so that a run of
// such messages costs one drawing, not one each. A print queue gets the
// document when the link ends (2, 255, a new 1 or the conversation gone). A
// file or device takes each job as it ends.

#include <cstddef>
#include <string>

#include "platform/dde/printserver/PrintServerSettings.h"
#include "platform/dde/printserver/SlotPrinter.h"

class ReceiptSession {
public:
    static constexpr std::size_t kMaxJobBytes = 4 << 20;

    ReceiptSession(int slot, const SlotOutput& output);

    // Takes one message; the answer byte for the item.
    unsigned char Take(const std::string& message);
    // The conversation is gone; a job not ended is dropped.
    void End();

    bool InJob() const { return inJob_; }
    int CodePage() const { return codePage_; }
    const std::string& Name() const { return name_; }
    const std::string& LastError() const { return lastError_; }
    // A line for the server's log about what happened last, or empty.
    std::string TakeNote();

private:
    // inJobPrint: a whole job (ended by 4), else text outside a job.
    bool Print(const std::string& bytes, bool inJobPrint);
    // The link's document is complete: a print queue gets it, a PDF gets what
    // it lacks; the next print starts another.
    bool EndDocument();
    bool SetPrinter(const std::string& data);
    bool SetSerial(const std::string& data);
    void DropJob(const char* why);

    int slot_;
    SlotOutput output_;
    std::string name_;
    int codePage_ = 0;
    bool inJob_ = false;
    std::string job_;
    std::string document_;    // PDF and print queue: what the link printed so far
    std::string pdfPath_;     // the link's PDF, once its first job is printed
    bool pdfBehind_ = false;  // the document holds text the PDF does not show yet
    std::string lastError_;
    std::string note_;
};
