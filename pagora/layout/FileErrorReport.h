#pragma once
// Where a file that cannot be opened is reported: "Unable to open file " + the
// path + " because " + the text of the cause. The application installs a
// handler that shows the text in a message box with an exclamation icon; until
// then (and in tests that install a recorder) nothing is shown. Reporting
// returns normally.

#include "platform/mfc/MfcExceptions.h"

#include <functional>
#include <string>

using FileOpenErrorHandler = std::function<void(const std::string& text)>;

FileOpenErrorHandler SetFileOpenErrorHandler(FileOpenErrorHandler handler);
std::string FileOpenErrorText(const std::string& path, const CFileException& error);
void ReportFileOpenError(const std::string& path, const CFileException& error);
