#pragma once
// The printer set-up dialog: chooses the printer (or a PDF file), the
// orientation and the copies for all later output of Printer(). A test
// answers it with kind "printer-setup": the answer's text is a printer name
// or the path of a PDF file (ending in ".pdf" or holding a '/'), empty text
// keeps the current printer; a result of mrCancel or a cancelled answer
// leaves everything as it was.

#include "platform/vcl/Classes.h"

class TPrinterSetupDialog : public TComponent {
public:
    using TComponent::TComponent;
    // True when the person confirmed (Printer() then holds the choice).
    bool Execute();
};
