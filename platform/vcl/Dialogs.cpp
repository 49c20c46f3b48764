// Message dialogs.
#include "platform/vcl/Dialogs.h"

#include "platform/vcl/Application.h"
#include "platform/win/LayerTexts.h"
#include "platform/win/Windows.h"

// Shows message boxes through the Application object and supplies a few texts in the program's
// language. The dialog type chooses the caption and icon, the button bits choose one of the Win32
// button sets, and the box's result goes back to the caller unchanged.
int MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    std::string caption;
    UINT flags = 0;
    switch (type) {
        case mtWarning:
            caption = ProgramText("Warning", "Upozorenje");
            flags = MB_ICONWARNING;
            break;
        case mtError:
            caption = ProgramText("Error", "Greška");
            flags = MB_ICONERROR;
            break;
        case mtInformation:
            caption = ProgramText("Information", "Obavijest");
            flags = MB_ICONINFORMATION;
            break;
        case mtConfirmation:
            caption = ProgramText("Confirm", "Potvrda");
            flags = MB_ICONQUESTION;
            break;
        case mtCustom: caption = Application->Title; break;
    }
    // The message box offers the standard sets; others get the nearest one.
    const auto has = [buttons](TMsgDlgBtn b) { return (buttons & b) != 0; };
    // The tests run from the most particular set to the plainest, and the first match wins, so
    // their order matters. Yes with Cancel has to come before Yes alone: mbYesNoCancel is 1 + 2 +
    // 8 = 11 and gets MB_YESNOCANCEL, where the later Yes/No test would drop Cancel. No bits at
    // all ends at MB_OK.
    if (has(mbAbort) || has(mbIgnore))
        flags |= MB_ABORTRETRYIGNORE;
    else if (has(mbRetry))
        flags |= MB_RETRYCANCEL;
    else if (has(mbYes) && has(mbCancel))
        flags |= MB_YESNOCANCEL;
    else if (has(mbYes) || has(mbNo))
        flags |= MB_YESNO;
    else if (has(mbCancel))
        flags |= MB_OKCANCEL;
    else
        flags |= MB_OK;
    // Win32's button ids are the modal results (IDYES = mrYes, ...).
    return Application->MessageBox(message, caption, flags);
}

void ShowMessage(const std::string& message)
{
    Application->MessageBox(message, Application->Title, MB_OK);
}

std::string DeleteRecordQuestion()
{
    return ProgramText("Delete record?", "Obrisati zapis?");
}
