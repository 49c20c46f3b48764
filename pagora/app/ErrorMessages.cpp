// The program's message boxes for file and archive errors.
#include "pagora/app/ErrorMessages.h"

#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/FileErrorReport.h"
#include "platform/mfc/MessageBox.h"

// Registers the file error texts and shows open, file and archive errors through one shared
// routine, turning archive exceptions into text first.
void InstallErrorMessages()
{
    RegisterFileErrorStrings();
    auto show = [](const std::string& text) { AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION, 0); };
    SetFileOpenErrorHandler(show);
    SetFileErrorHandler(show);
    // Captures show by value, as the local ends with this call.
    SetArchiveErrorHandler([show](const CArchiveException& error) { show(ArchiveErrorText(error)); });
}
