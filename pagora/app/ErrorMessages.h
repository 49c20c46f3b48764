#pragma once
// The program's message boxes for file and archive errors: registers the
// texts in the string table and installs the handlers of
// pagora/layout/FileErrorReport.h and ArchiveErrorReport.h, each showing its
// text in an OK box with the exclamation icon, captioned with the program's
// title (AfxMessageBox).

void InstallErrorMessages();
