#pragma once
// The one place where the programs' Windows paths meet this machine.
//
// MapPath turns a path as the programs write it into a local path:
//   "/..." (already local)         unchanged
//   "c:\temp" and below            TempFolder()
//   ProgramDirectory() and below   RunFolder()          ("C:\PROGRAM\")
//   "X:\..." (a drive letter)      DriveFolder('X')
//   "\..." (root of the drive)     DriveFolder('C')
//   "\\server\share\..."           RunFolder()/unc/server/share
//   relative                       RunFolder()
// Both '\' and '/' separate; "." is dropped and ".." never climbs above the
// mapped folder (as at the root of a Windows drive). Below the mapped folder
// each name is looked up without regard to case: an existing file or folder
// spelled in another case is used with its spelling on disk; a name that does
// not exist keeps the spelling given.
//
// Defaults: RunFolder() is $DESK_RUN_DIR, else the current directory at first
// use; TempFolder() is $DESK_TEMP, else <system temp>/desk-temp-<uid>;
// DriveFolder('X') is $DESK_DRIVE_X, else RunFolder()/drives/x;
// WindowsDirectory() is RunFolder(). Settings are process-wide (one thread).

#include <map>
#include <string>
#include <string_view>

// The program's directory as the programs see it (ExtractFilePath(ParamStr(0))).
inline constexpr const char* kProgramDirectory = "C:\\PROGRAM\\";

struct PathSettings {
    std::string runFolder;
    std::string tempFolder;
    std::map<char, std::string> driveFolders;  // upper-case letter -> local folder
    std::string cdromDrives;                   // letters of the CD-ROM drives ($DESK_CDROM_DRIVES)
};
PathSettings GetPathSettings();                      // the effective settings
void SetPathSettings(const PathSettings& settings);  // empty fields take their defaults
void ResetPathSettings();                            // back to the defaults

std::string RunFolder();
std::string TempFolder();
std::string DriveFolder(char driveLetter);
// The drive letters the machine has, in order: C, every letter given a folder
// (settings or $DESK_DRIVE_X) and the CD-ROM drives.
std::string DriveLetters();
// Whether the letter is one of the CD-ROM drives (settings, else
// $DESK_CDROM_DRIVES, e.g. "DE"); a CD-ROM drive's folder is its DriveFolder.
bool IsCdromDrive(char driveLetter);
std::string WindowsDirectory();
std::string ProgramDirectory();  // kProgramDirectory

std::string MapPath(std::string_view path);
// A settings-file name: a bare name lies in WindowsDirectory(), anything else is MapPath'ed.
std::string ProfilePath(std::string_view fileName);

// Command line: InitCommandLine records argv; ParamStr(0) is ProgramDirectory()
// followed by the program file's name; ParamStr beyond ParamCount() is "".
void InitCommandLine(int argc, const char* const* argv);
// The same from main()'s own argv, whose strings ConcealParamStr may blank.
void InitProcessCommandLine(int argc, char** argv);
// Blanks argument `index` where other users see the command line (ps,
// /proc/PID/cmdline); ParamStr still answers it. Does nothing for a command
// line given as constant strings.
void ConcealParamStr(int index);
int ParamCount();
std::string ParamStr(int index);

// Name parts (text only, nothing is mapped); '\', '/' and a drive's ':' delimit.
std::string ExtractFilePath(std::string_view path);  // up to and with the last delimiter
std::string ExtractFileDir(std::string_view path);   // the same without a trailing '\' or '/'
std::string ExtractFileName(std::string_view path);
std::string ExtractFileExt(std::string_view path);  // with the dot; "" when none
std::string ChangeFileExt(std::string_view path, std::string_view extension);
// Adds '\' ('/' for a local path that has '/' and no '\') when missing.
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);

// File system, through MapPath.
bool FileExists(std::string_view path);  // a file, not a folder
bool DirectoryExists(std::string_view path);
bool ForceDirectories(std::string_view path);  // creates missing folders; true when it exists afterwards
bool CreateDir(std::string_view path);
bool DeleteFile(std::string_view path);
bool RenameFile(std::string_view oldName, std::string_view newName);
