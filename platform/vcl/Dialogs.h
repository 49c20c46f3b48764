#pragma once
// Message dialogs. They go through the message box of platform/win, so a
// test answers them with a ModalQuestion of kind "message".

#include <string>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned {
    mbYes = 1,
    mbNo = 2,
    mbOK = 4,
    mbCancel = 8,
    mbAbort = 16,
    mbRetry = 32,
    mbIgnore = 64,
    mbAll = 128,
    mbHelp = 256
};
using TMsgDlgButtons = unsigned;  // TMsgDlgBtn bits
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// The modal result of the button pressed (mrYes, mrNo, mrOk, mrCancel, ...).
// The caption is the dialog type's in the program's language ("Warning" /
// "Upozorenje", "Error" / "Greška", "Information" / "Obavijest", "Confirm" /
// "Potvrda"; the application's title for mtCustom).
int MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
// A message with an OK button, captioned with the application's title.
void ShowMessage(const std::string& message);
// The data controls' question before deleting a record, in the program's
// language ("Delete record?" / "Obrisati zapis?").
std::string DeleteRecordQuestion();
