#pragma once
// Settings files with Windows private-profile semantics.
//
// - Section and key names match without regard to case (Croatian casing);
//   the first of duplicate sections or keys is the one read and written.
// - Every call reads the file afresh, so two objects (or two processes) on one
//   file see each other's writes. A missing or unreadable file reads as empty.
// - Values are trimmed; a value enclosed in a pair of " or ' loses the quotes.
// - Lines starting with ';' or '#', blank lines, lines before the first section,
//   lines without '=' and any other odd line are kept verbatim on rewrite; a
//   changed key line becomes "Key=Value" with the key's spelling in the file.
// - The file is created on first write. A write replaces the whole file
//   atomically (a temporary file beside it, then rename), keeping its line
//   endings (CRLF or LF; LF for a new file) and a UTF-8 byte-order mark.
// - Text is UTF-8; a file that is not valid UTF-8 is read as Windows 1250
//   (settings files made elsewhere) and written back as UTF-8, unless the
//   file is opened with its code page: then every write is in that code page
//   (no byte-order mark), a letter it has not written without its mark.
// - ReadInteger gives the default for a malformed or out-of-range number;
//   ReadBool is ReadInteger(default ? 1 : 0) != 0.
// - Names and values holding a line break, and names holding '=' or ']' or
//   starting with '[', ';' or '#', raise EConvertError: they cannot be stored.
//   A failed write raises EInOutError and leaves the old file as it was.
// The constructor's name goes through ProfilePath (platform/base/Paths.h): a
// Windows path is mapped, a bare file name lies in WindowsDirectory().

#include "platform/base/CodePage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    explicit IniFile(std::string_view fileName);
    // A settings file kept in a code page (written in it; read as above).
    IniFile(std::string_view fileName, CodePage codePage);

    const std::string& FileName() const { return fileName_; }  // the local path

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" / "0"

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> ReadSection(std::string_view section) const;  // key names in file order
    std::vector<std::string> ReadSections() const;                         // section names in file order

    void EraseSection(std::string_view section);  // every section of that name, with its lines
    void DeleteKey(std::string_view section, std::string_view key);

private:
    std::string fileName_;
    std::optional<CodePage> codePage_;
};
