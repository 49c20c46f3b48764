#pragma once
// File and archive errors as the program words them, and where they are
// reported. The texts are the program's string table (ids 3011-3034; the
// program registers them with RegisterFileErrorStrings at start-up, and a
// text not registered is the table's own):
//   ReportFileOpenError  "Unable to open file " + path + " because " + cause
//   ReportFileError      "File error: " + path + " because " + cause
//   ReportArchiveError   "Archive error: " + cause (pagora/layout/ArchiveErrorReport.h)
// The cause texts follow the exception's cause: file causes 1-14, archive
// causes 1-7 (the string ids do not follow the causes: file cause 8 is 3034);
// any other cause adds nothing.
//
// The application installs handlers that show the text in a message box with
// the exclamation icon; until then (and in tests that install a recorder)
// nothing is shown. Reporting returns normally; the caller decides what
// happens next.

#include "platform/mfc/MfcExceptions.h"
#include "platform/mfc/MfcString.h"

#include <functional>
#include <string>

using FileOpenErrorHandler = std::function<void(const std::string& text)>;

FileOpenErrorHandler SetFileOpenErrorHandler(FileOpenErrorHandler handler);
std::string FileOpenErrorText(const std::string& path, const CFileException& error);
void ReportFileOpenError(const std::string& path, const CFileException& error);

FileOpenErrorHandler SetFileErrorHandler(FileOpenErrorHandler handler);
std::string FileErrorText(const std::string& path, const CFileException& error);
void ReportFileError(const std::string& path, const CFileException& error);

std::string ArchiveErrorText(const CArchiveException& error);

// The cause texts (empty for 0 and for causes outside the tables).
void GetFileErrorText(int cause, CString& text);
void GetArchiveErrorText(int cause, CString& text);

// Puts the texts into the program's string table.
void RegisterFileErrorStrings();
