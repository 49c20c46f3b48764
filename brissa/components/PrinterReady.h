#pragma once
// The printer-ready request of the receipt-print link: "Pripremite štampač"
// with the printer's name and the job, answered "&Spreman" (OK) or
// "&Zaboravi" (cancel). The caller makes it, fills Printer and Job and shows
// it modally (a test answers kind "form", name "CheckPrnForm", text
// "Pripremite štampač <printer> za štampanje <job>").

#include <string>

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

namespace brissa {

class TCheckPrnForm : public TForm {
public:
    explicit TCheckPrnForm(TComponent* AOwner);  // 226 x 130, centred
    // The request as a modal question carries it: the printer and the job.
    std::string ModalText() const override;
    TLabel* Label1;        // "Pripremite štampač"
    TPanel* Printer;       // the printer's name, on red
    TPanel* Panel1;        // holds Label2 and Job
    TLabel* Label2;        // "za štampanje"
    TLabel* Job;           // the job text
    TBitBtn* SpremanBtn;   // default, modal result OK
    TBitBtn* ZaboraviBtn;  // cancel, modal result cancel
};

}  // namespace brissa
