#pragma once
// The instructions for working the cash register ("UPUTE ZA RUKOVANJE
// KASOM"): one read-only text filling the form, made once and kept; Esc
// closes it.

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <string>

namespace brissa {

class TPomogni : public TForm {
public:
    explicit TPomogni(TComponent* owner);
    TMemo* Memo;
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
};

extern TPomogni* Pomogni;

// The instructions' fixed text, lines ended by "\r\n".
const std::string& TekstUputa();
// Shows the instructions beside the caller and brings them to the front.
void PrikaziUpute();

}  // namespace brissa
