// The one place where the programs' Windows paths meet this machine.
#include "platform/base/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/base/Croatian.h"

namespace fs = std::filesystem;

namespace {

// Maps Windows-style paths onto folders of the local file system and keeps the program's command
// line. The file functions pass their argument through MapPath, which picks a base folder by the
// path's prefix and hands the remaining components to Resolve, where names are matched to what is
// on disk. Base folders come from explicit settings first, then from environment variables, then
// from defaults. Settings and arguments live in one process-wide State without a lock, so they
// should be in place before several threads use them.
struct State {
    PathSettings settings;  // what was set; empty fields take defaults
    std::string defaultRunFolder;
    std::vector<std::string> args;
    std::vector<char*> processArgs;  // the process's own argument strings, when they may be written
};

State& TheState()
{
    static State state;
    return state;
}

std::string FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Stops at one character, so "/" stays the root while "/srv//" becomes "/srv".
std::string StripTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsDelimiter(char c)
{
    return c == '\\' || c == '/';
}

bool IsDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char UpperDrive(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Empty parts vanish, so doubled, leading and trailing delimiters make no difference: "\a\\b/"
// gives "a" and "b".
std::vector<std::string> Components(std::string_view path)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (IsDelimiter(c)) {
            if (!current.empty()) parts.push_back(std::move(current));
            // A moved-from string has unspecified content, so it must be cleared before it
            // collects the next name.
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

// Resolves the components below base: "." dropped, ".." never above base, each
// name matched against the disk without regard to case.
std::string Resolve(const std::string& base, const std::vector<std::string>& parts)
{
    std::vector<std::string> resolved;
    bool onDisk = true;  // the folder built so far exists, so its entries can be searched
    for (const std::string& part : parts) {
        if (part == ".") continue;
        if (part == "..") {
            if (!resolved.empty()) resolved.pop_back();
            // Searching is worth trying again one level up. Should that folder be missing too, the
            // next name finds no match and turns the flag off again.
            onDisk = true;
            continue;
        }
        std::string name = part;
        if (onDisk) {
            std::string folder = base;
            for (const std::string& r : resolved) folder += "/" + r;
            std::error_code ec;
            // An exact spelling wins and saves listing the folder.
            if (fs::exists(folder + "/" + part, ec)) {
                // exact spelling exists
            } else {
                std::vector<std::string> matches;
                for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
                    const std::string entry = it->path().filename().string();
                    if (CroatianCompareText(entry, part) == 0) matches.push_back(entry);
                }
                if (!matches.empty()) {
                    // Directory order is unspecified, so sorting makes the choice repeatable when
                    // entries differ only in case: for "data" with "Data" and "DATA" on disk,
                    // "DATA" is taken.
                    std::sort(matches.begin(), matches.end());
                    name = matches.front();
                } else {
                    // Nothing below a missing name can exist, so the rest keeps the caller's
                    // spelling. This is how paths of files yet to be created are mapped.
                    onDisk = false;
                }
            }
        }
        resolved.push_back(std::move(name));
    }
    std::string out = base;
    for (const std::string& r : resolved) out += (out.empty() || out.back() != '/' ? "/" : "") + r;
    return out;
}

bool StartsWithText(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && CroatianCompareText(text.substr(0, prefix.size()), prefix) == 0;
}

// Length of the Windows prefix "c:\temp" when path names it or something below it, else 0.
std::size_t TempPrefix(std::string_view path)
{
    constexpr std::string_view temp = "c:\\temp";
    // The length test comes first because path[2] and the substr rely on it. "C:/Temp/x" gives 7,
    // while "c:\temp2" gives 0 since its next character is no delimiter.
    if (path.size() < temp.size() || !StartsWithText(path, "c:") || !IsDelimiter(path[2]) ||
        CroatianCompareText(path.substr(3, 4), "temp") != 0)
        return 0;
    if (path.size() == temp.size() || IsDelimiter(path[temp.size()])) return temp.size();
    return 0;
}

// Length of the program directory's prefix without its closing delimiter, or 0. Only the path's
// letters are raised to upper case, so kProgramDirectory itself must be in upper case.
std::size_t ProgramPrefix(std::string_view path)
{
    const std::string_view program = kProgramDirectory;  // "C:\PROGRAM\"
    const std::string_view bare = program.substr(0, program.size() - 1);
    if (path.size() < bare.size() || !IsDriveLetter(path[0]) || UpperDrive(path[0]) != 'C' || path[1] != ':') return 0;
    for (std::size_t i = 2; i < bare.size(); ++i) {
        const char a = path[i];
        const char b = bare[i];
        if (IsDelimiter(b) ? !IsDelimiter(a) : UpperDrive(a) != b) return 0;
    }
    if (path.size() == bare.size() || IsDelimiter(path[bare.size()])) return bare.size();
    return 0;
}

}  // namespace

// The run and temp folders are reported as in effect, defaults included, but drives only as
// explicitly set. Handing the result back to SetPathSettings therefore fixes the current defaults
// as settings.
PathSettings GetPathSettings()
{
    PathSettings s;
    s.runFolder = RunFolder();
    s.tempFolder = TempFolder();
    for (const auto& [letter, folder] : TheState().settings.driveFolders) s.driveFolders[letter] = folder;
    s.cdromDrives = TheState().settings.cdromDrives;
    return s;
}

// Replaces all settings at once, so a field left empty goes back to its default. Drive keys are
// stored in upper case because DriveFolder looks them up that way; entries that are no letter or
// have no folder are dropped.
void SetPathSettings(const PathSettings& settings)
{
    PathSettings copy;
    copy.runFolder = StripTrailingSlash(settings.runFolder);
    copy.tempFolder = StripTrailingSlash(settings.tempFolder);
    for (const auto& [letter, folder] : settings.driveFolders)
        if (IsDriveLetter(letter) && !folder.empty())
            copy.driveFolders[UpperDrive(letter)] = StripTrailingSlash(folder);
    for (char letter : settings.cdromDrives)
        if (IsDriveLetter(letter)) copy.cdromDrives += UpperDrive(letter);
    TheState().settings = std::move(copy);
}

// The default run folder already worked out and the command line are kept.
void ResetPathSettings()
{
    TheState().settings = PathSettings{};
}

std::string RunFolder()
{
    State& state = TheState();
    if (!state.settings.runFolder.empty()) return state.settings.runFolder;
    // Worked out once and kept, so a later change of the process's current directory does not move
    // the run folder.
    if (state.defaultRunFolder.empty()) {
        std::string folder = FromEnvironment("DESK_RUN_DIR");
        if (folder.empty()) {
            std::error_code ec;
            folder = fs::current_path(ec).string();
        }
        state.defaultRunFolder = StripTrailingSlash(folder.empty() ? std::string(".") : folder);
    }
    return state.defaultRunFolder;
}

std::string TempFolder()
{
    const State& state = TheState();
    if (!state.settings.tempFolder.empty()) return state.settings.tempFolder;
    std::string folder = FromEnvironment("DESK_TEMP");
    if (folder.empty()) {
        std::error_code ec;
        fs::path system = fs::temp_directory_path(ec);
        if (ec) system = "/tmp";
        // The user id keeps users of one machine apart, as in "/tmp/desk-temp-1000". The folder is
        // only named here, not created.
        folder = (system / ("desk-temp-" + std::to_string(::getuid()))).string();
    }
    return StripTrailingSlash(folder);
}

// Expects a letter. Without a setting or variable, 'D' leads to "drives/d" below the run folder.
std::string DriveFolder(char driveLetter)
{
    const char letter = UpperDrive(driveLetter);
    const auto& drives = TheState().settings.driveFolders;
    if (const auto it = drives.find(letter); it != drives.end()) return it->second;
    const std::string variable = std::string("DESK_DRIVE_") + letter;
    std::string folder = FromEnvironment(variable.c_str());
    if (!folder.empty()) return StripTrailingSlash(folder);
    const char lower = static_cast<char>(letter - 'A' + 'a');
    return RunFolder() + "/drives/" + lower;
}

std::string WindowsDirectory()
{
    return RunFolder();
}

// Gives the Windows spelling, which MapPath turns back into the run folder; WindowsDirectory
// returns the local folder itself.
std::string ProgramDirectory()
{
    return kProgramDirectory;
}

std::string MapPath(std::string_view path)
{
    if (path.empty()) return {};
    // Already a local path: returned unchanged, with no matching of case and no handling of "..".
    if (path[0] == '/') return std::string(path);
    // The temp and program prefixes must be tried before the general drive rule, which would
    // otherwise send them to the folder of drive C.
    if (const std::size_t n = TempPrefix(path)) return Resolve(TempFolder(), Components(path.substr(n)));
    if (const std::size_t n = ProgramPrefix(path)) return Resolve(RunFolder(), Components(path.substr(n)));
    // No current directory is kept per drive, so "D:x.txt" and "D:\x.txt" map to the same file.
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':')
        return Resolve(DriveFolder(path[0]), Components(path.substr(2)));
    if (path.size() >= 2 && IsDelimiter(path[0]) && IsDelimiter(path[1])) {
        const std::vector<std::string> parts = Components(path);
        // "\\server\share\f" becomes "unc/server/share/f" below the run folder.
        return Resolve(RunFolder() + "/unc", parts);
    }
    if (IsDelimiter(path[0])) return Resolve(DriveFolder('C'), Components(path));
    // Relative paths start at the run folder, whatever the process's current directory is.
    return Resolve(RunFolder(), Components(path));
}

// A bare name belongs to the Windows directory; one with a delimiter or drive goes through
// MapPath.
std::string ProfilePath(std::string_view fileName)
{
    if (fileName.find_first_of("\\/:") == std::string_view::npos)
        return Resolve(WindowsDirectory(), Components(fileName));
    return MapPath(fileName);
}

void InitCommandLine(int argc, const char* const* argv)
{
    auto& args = TheState().args;
    args.clear();
    // The old pointers belong to the previous argument list; without new ones ConcealParamStr does
    // nothing.
    TheState().processArgs.clear();
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
}

void InitProcessCommandLine(int argc, char** argv)
{
    InitCommandLine(argc, const_cast<const char* const*>(argv));
    // Must follow InitCommandLine, which empties this list. The pointers are kept, not the text,
    // so argv has to outlive their use.
    TheState().processArgs.assign(argv, argv + argc);
}

// Overwrites the process's own argument with zeros in place. ParamStr still returns the full text,
// since it reads the copies made at start. The program name at index 0 is refused.
void ConcealParamStr(int index)
{
    auto& process = TheState().processArgs;
    if (index < 1 || static_cast<std::size_t>(index) >= process.size() || !process[static_cast<std::size_t>(index)])
        return;
    char* text = process[static_cast<std::size_t>(index)];
    std::fill(text, text + std::char_traits<char>::length(text), '\0');
}

int ParamCount()
{
    const auto& args = TheState().args;
    return args.empty() ? 0 : static_cast<int>(args.size()) - 1;
}

std::string ParamStr(int index)
{
    const auto& args = TheState().args;
    if (index < 0 || static_cast<std::size_t>(index) >= args.size()) return {};
    // The program name is shown as if it lay in the program directory, whatever folder it was
    // really started from.
    if (index == 0) return ProgramDirectory() + ExtractFileName(args[0]);
    return args[static_cast<std::size_t>(index)];
}

// --- name parts -----------------------------------------------------------------

namespace {
std::size_t LastDelimiter(std::string_view path)
{
    // The colon counts as a delimiter, so "C:file.txt" splits into "C:" and "file.txt".
    const std::size_t at = path.find_last_of("\\/:");
    return at;
}
}  // namespace

std::string ExtractFilePath(std::string_view path)
{
    const std::size_t at = LastDelimiter(path);
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

std::string ExtractFileDir(std::string_view path)
{
    std::string dir = ExtractFilePath(path);
    // Keep the root delimiter of "C:\" and "/".
    if (dir.size() > 1 && IsDelimiter(dir.back()) && dir[dir.size() - 2] != ':') dir.pop_back();
    return dir;
}

std::string ExtractFileName(std::string_view path)
{
    const std::size_t at = LastDelimiter(path);
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string ExtractFileExt(std::string_view path)
{
    // Searching for delimiters as well keeps a dot in a folder name from counting: "a.b\file" has
    // no extension. The result includes the dot.
    const std::size_t at = path.find_last_of(".\\/:");
    if (at == std::string_view::npos || path[at] != '.') return {};
    return std::string(path.substr(at));
}

// The extension is expected with its own dot. A name without one gets it appended; an empty
// extension removes the old one.
std::string ChangeFileExt(std::string_view path, std::string_view extension)
{
    const std::size_t at = path.find_last_of(".\\/:");
    const std::size_t cut = (at != std::string_view::npos && path[at] == '.') ? at : path.size();
    return std::string(path.substr(0, cut)) + std::string(extension);
}

std::string IncludeTrailingPathDelimiter(std::string_view path)
{
    if (!path.empty() && IsDelimiter(path.back())) return std::string(path);
    // Follows the style of the path: '/' only when it has slashes and no backslash. "/srv/data"
    // gets '/', plain "data" and an empty path get '\'.
    const bool local = path.find('\\') == std::string_view::npos && path.find('/') != std::string_view::npos;
    return std::string(path) + (local ? '/' : '\\');
}

std::string ExcludeTrailingPathDelimiter(std::string_view path)
{
    // Takes off one delimiter even at a root, so "C:\" becomes "C:", unlike in ExtractFileDir.
    if (!path.empty() && IsDelimiter(path.back())) return std::string(path.substr(0, path.size() - 1));
    return std::string(path);
}

// --- file system ------------------------------------------------------------------

bool FileExists(std::string_view path)
{
    std::error_code ec;
    const std::string local = MapPath(path);
    // The error_code form makes an unreadable path count as absent instead of throwing.
    return !local.empty() && fs::is_regular_file(local, ec);
}

bool DirectoryExists(std::string_view path)
{
    std::error_code ec;
    const std::string local = MapPath(path);
    return !local.empty() && fs::is_directory(local, ec);
}

bool ForceDirectories(std::string_view path)
{
    const std::string local = MapPath(path);
    if (local.empty()) return false;
    std::error_code ec;
    fs::create_directories(local, ec);
    // Asks for the end state because create_directories returns false when the folder was already
    // there.
    return fs::is_directory(local, ec);
}

bool CreateDir(std::string_view path)
{
    const std::string local = MapPath(path);
    std::error_code ec;
    // False also for a folder that already exists; the parent has to be there.
    return !local.empty() && fs::create_directory(local, ec);
}

bool DeleteFile(std::string_view path)
{
    const std::string local = MapPath(path);
    std::error_code ec;
    // fs::remove would delete an empty folder too, so folders are ruled out first. A missing file
    // gives false.
    return !local.empty() && !fs::is_directory(local, ec) && fs::remove(local, ec);
}

bool RenameFile(std::string_view oldName, std::string_view newName)
{
    const std::string from = MapPath(oldName);
    const std::string to = MapPath(newName);
    std::error_code ec;
    // The target is tested beforehand because fs::rename replaces an existing file without a word.
    if (from.empty() || to.empty() || fs::exists(to, ec))
        return false;  // like the original, an existing target is never replaced
    fs::rename(from, to, ec);
    return !ec;
}

bool IsCdromDrive(char driveLetter)
{
    if (!IsDriveLetter(driveLetter)) return false;
    std::string letters = TheState().settings.cdromDrives;
    // The variable counts only when no drives are set; the two are not merged. Characters other
    // than letters are skipped, so "D,E" works.
    if (letters.empty()) letters = FromEnvironment("DESK_CDROM_DRIVES");
    const char letter = UpperDrive(driveLetter);
    for (char c : letters)
        if (IsDriveLetter(c) && UpperDrive(c) == letter) return true;
    return false;
}

std::string DriveLetters()
{
    std::string letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string variable = std::string("DESK_DRIVE_") + letter;
        // C is listed even when nothing names it. With a folder set for D and E as a CD drive the
        // result is "CDE".
        if (letter == 'C' || TheState().settings.driveFolders.count(letter) ||
            !FromEnvironment(variable.c_str()).empty() || IsCdromDrive(letter))
            letters += letter;
    }
    return letters;
}
