// The printer set-up dialog: chooses the printer (or a PDF file), the orientation and the copies
// for all later output of Printer().
#include "platform/vcl/PrinterDialogs.h"

#include "platform/base/ModalHook.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/Printers.h"
#include "platform/win/LayerTexts.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/WinClipboard.h"

#include <cstring>

namespace {

bool LooksLikePdfPath(const std::string& text)
{
    if (text.find('/') != std::string::npos) return true;
    return text.size() >= 4 &&
           (text.compare(text.size() - 4, 4, ".pdf") == 0 || text.compare(text.size() - 4, 4, ".PDF") == 0);
}

// The printer of a choice as a print dialog is told it: its name, or the PDF file's path as the output.
HGLOBAL DevNamesOf(const PrinterChoice& choice)
{
    const std::string device = choice.pdfPath.empty() ? choice.printerName : std::string();
    const std::size_t deviceAt = sizeof(DEVNAMES) + 1, outputAt = deviceAt + device.size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, outputAt + choice.pdfPath.size() + 1);
    if (auto* names = block ? static_cast<DEVNAMES*>(GlobalLock(block)) : nullptr) {
        char* text = reinterpret_cast<char*>(names);
        names->wDriverOffset = WORD(sizeof(DEVNAMES));
        names->wDeviceOffset = WORD(deviceAt);
        names->wOutputOffset = WORD(outputAt);
        std::memcpy(text + deviceAt, device.c_str(), device.size() + 1);
        std::memcpy(text + outputAt, choice.pdfPath.c_str(), choice.pdfPath.size() + 1);
        GlobalUnlock(block);
    }
    return block;
}

}  // namespace

bool TPrinterSetupDialog::Execute()
{
    TPrinter* printer = Printer();
    ModalQuestion question;
    question.kind = "printer-setup";
    question.name = Name();
    question.title = LayerText("Print Setup", "Postavljanje ispisa");
    question.text = printer->PrinterName();
    question.window = this;
    if (std::optional<ModalAnswer> answer = AnswerModally(question)) {
        if (answer->cancelled || (answer->result && *answer->result == kModalCancel)) return false;
        if (!answer->text.empty()) {
            PrinterChoice choice = printer->Choice();
            if (LooksLikePdfPath(answer->text)) {
                choice.pdfPath = answer->text;
            } else {
                choice.pdfPath.clear();
                choice.printerName = answer->text;
            }
            printer->SetChoice(choice);
        }
        printer->ChoiceConfirmed();
        return true;
    }
    // A person answers through the desktop's print dialog in its set-up form,
    // which shows first the printer or PDF file chosen before.
    PRINTDLG pd;
    pd.nCopies = WORD(printer->Copies());
    pd.Flags = PD_PRINTSETUP | PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
    pd.hDevNames = DevNamesOf(printer->Choice());
    const bool chosen = PrintDlg(&pd);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    if (!chosen) return false;
    if (pd.hDC) {
        printer->SetChoice(PrinterChoiceOfDC(pd.hDC));
        DeleteDC(pd.hDC);
        printer->ChoiceConfirmed();
    }
    return true;
}
