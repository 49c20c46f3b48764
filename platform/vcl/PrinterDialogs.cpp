#include "platform/vcl/PrinterDialogs.h"

#include "platform/base/ModalHook.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/Printers.h"
#include "platform/win/CommonDialogs.h"

namespace {

bool LooksLikePdfPath(const std::string& text) {
    if (text.find('/') != std::string::npos)
        return true;
    return text.size() >= 4 && (text.compare(text.size() - 4, 4, ".pdf") == 0 || text.compare(text.size() - 4, 4, ".PDF") == 0);
}

}  // namespace

bool TPrinterSetupDialog::Execute() {
    TPrinter* printer = Printer();
    ModalQuestion question;
    question.kind = "printer-setup";
    question.name = Name();
    question.title = "Print Setup";
    question.text = printer->PrinterName();
    question.window = this;
    if (std::optional<ModalAnswer> answer = AnswerModally(question)) {
        if (answer->cancelled || (answer->result && *answer->result == kModalCancel))
            return false;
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
        return true;
    }
    // A person answers through the desktop's print dialog in its set-up form.
    PRINTDLG pd;
    pd.nCopies = WORD(printer->Copies());
    pd.Flags = PD_PRINTSETUP | PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
    if (!PrintDlg(&pd))
        return false;
    if (pd.hDC) {
        printer->SetChoice(PrinterChoiceOfDC(pd.hDC));
        DeleteDC(pd.hDC);
    }
    return true;
}
