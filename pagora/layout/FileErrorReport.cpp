// File and archive errors as the program words them, and where they are reported.
#include "pagora/layout/FileErrorReport.h"

#include "platform/win/Windows.h"

#include <utility>

namespace {

// Turns file and archive exceptions into sentences made of numbered strings and passes the file
// ones to replaceable handlers. CauseText maps an exception's cause to a string id, Text fetches
// the string, and the public functions join the pieces. Errors on opening and other file errors
// have separate handlers, so setting one leaves the other alone. Strings registered late still
// take effect, because nothing fetched is kept.
enum : UINT {
    kUnableToOpen = 3011,
    kBecause = 3012,
    kFileError = 3013,
    kArchiveError = 3014,
};

struct StringEntry {
    UINT id;
    const char* text;
};

// The pieces are joined with nothing between them, so the spaces at their ends are part of the
// wording.
const StringEntry kStrings[] = {
    {kUnableToOpen, "Unable to open file "},
    {kBecause, " because "},
    {kFileError, "File error: "},
    {kArchiveError, "Archive error: "},
    {3015, "File not found. "},
    {3016, "Bad file path. "},
    {3017, "Too many files open."},
    {3018, "Access to file denied."},
    {3019, "The file is an invalid type, and cannot be opened."},
    {3020, "Cannot remove current directory."},
    {3021, "Could not locate in file."},
    {3022, "Hardware error."},
    {3023, "File sharing violation."},
    {3024, "File is locked."},
    {3025, "Disk drive full."},
    {3026, "File wrong size."},
    {3027, "Document is read only."},
    {3028, "Reached end of document early."},
    {3029, "Document is write only."},
    {3030, "Unreadable document."},
    {3031, "Bad document object."},
    {3032, "Wrong version of document."},
    {3033, "Unspecified error."},
    {3034, "Directory is full."},
};

// String ids of the file causes 1-14 and the archive causes 1-7.
const UINT kFileCauseIds[] = {3033, 3015, 3016, 3017, 3018, 3019, 3020, 3034, 3021, 3022, 3023, 3024, 3025, 3026};
// The position decides the meaning: archive cause 3 takes entry 2, which is id 3028.
const UINT kArchiveCauseIds[] = {3033, 3027, 3028, 3029, 3030, 3031, 3032};

// The text of a string id, loaded on every call; the table's own when the
// program has not registered it.
std::string Text(UINT id)
{
    char buffer[512];
    // A result of 0 means nothing was loaded; a string too long for the buffer is cut to fit.
    if (LoadString(GetModuleHandle(nullptr), id, buffer, sizeof buffer) > 0) return buffer;
    for (const StringEntry& e : kStrings)
        if (e.id == id) return e.text;
    // An unknown id leaves a gap in the sentence instead of failing.
    return {};
}

template <std::size_t N>
std::string CauseText(const UINT (&ids)[N], int cause)
{
    // N comes from the array itself, so the range check follows the table's length. For the file
    // table, causes 0 and 15 are turned away before any indexing.
    return cause >= 1 && cause <= int(N) ? Text(ids[cause - 1]) : std::string();
}

FileOpenErrorHandler& OpenHandler()
{
    // Built on first use, so a handler can be set even during static initialisation.
    static FileOpenErrorHandler handler;
    return handler;
}

FileOpenErrorHandler& FileHandler()
{
    static FileOpenErrorHandler handler;
    return handler;
}

}  // namespace

void RegisterFileErrorStrings()
{
    for (const StringEntry& e : kStrings) RegisterString(e.id, e.text);
}

void GetFileErrorText(int cause, CString& text)
{
    text = CauseText(kFileCauseIds, cause).c_str();
}
void GetArchiveErrorText(int cause, CString& text)
{
    text = CauseText(kArchiveCauseIds, cause).c_str();
}

FileOpenErrorHandler SetFileOpenErrorHandler(FileOpenErrorHandler handler)
{
    // The previous handler is returned so the caller can put it back later; passing an empty one
    // silences the reports.
    return std::exchange(OpenHandler(), std::move(handler));
}

std::string FileOpenErrorText(const std::string& path, const CFileException& error)
{
    // For path a.txt and cause 2, entry 1 gives id 3015, and the built-in texts make "Unable to
    // open file a.txt because File not found. ".
    return Text(kUnableToOpen) + path + Text(kBecause) + CauseText(kFileCauseIds, error.m_cause);
}

void ReportFileOpenError(const std::string& path, const CFileException& error)
{
    // Without a handler the text is not even built.
    if (OpenHandler()) OpenHandler()(FileOpenErrorText(path, error));
}

FileOpenErrorHandler SetFileErrorHandler(FileOpenErrorHandler handler)
{
    return std::exchange(FileHandler(), std::move(handler));
}

std::string FileErrorText(const std::string& path, const CFileException& error)
{
    return Text(kFileError) + path + Text(kBecause) + CauseText(kFileCauseIds, error.m_cause);
}

void ReportFileError(const std::string& path, const CFileException& error)
{
    if (FileHandler()) FileHandler()(FileErrorText(path, error));
}

std::string ArchiveErrorText(const CArchiveException& error)
{
    return Text(kArchiveError) + CauseText(kArchiveCauseIds, error.m_cause);
}
