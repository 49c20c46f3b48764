// The program folder and file searches in it.
#include "pagora/layout/ProgramFolder.h"

#include "platform/base/Paths.h"

#include <filesystem>
#include <system_error>

namespace {

// Finds the program's folders and lists files by wildcard. GetAppDirectory asks a replaceable
// source for the program file and caches its folder, while InstalledProgramFolder follows the
// running executable's link and is the base of HelperProgramPath. FindFiles splits a pattern into
// folder and last part and tests each entry with MatchesWildcard. Source, cache and override are
// statics inside functions, so they exist from their first use.
std::function<std::string()>& Source()
{
    static std::function<std::string()> source = ProgramFolderDefault;
    return source;
}

CString& Cache()
{
    static CString cache;
    return cache;
}

// Folds ASCII letters only, whatever the locale.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool Match(const char* name, const char* pattern)
{
    for (; *pattern; ++pattern) {
        if (*pattern == '*') {
            // A star tries the rest of the pattern at every position: for "ab.txt" and "*.txt"
            // that is "ab.txt", "b.txt", then ".txt", which matches. The end of the name is tried
            // too, so a star can stand for nothing.
            for (const char* rest = name;; ++rest) {
                if (Match(rest, pattern + 1)) return true;
                if (!*rest) return false;
            }
        }
        if (!*name || (*pattern != '?' && Lower(*pattern) != Lower(*name))) return false;
        ++name;
    }
    // The pattern is used up; leftover characters in the name mean no match.
    return !*name;
}

std::string& InstalledFolderOverride()
{
    static std::string folder;
    return folder;
}

}  // namespace

std::string InstalledProgramFolder()
{
    if (!InstalledFolderOverride().empty()) return InstalledFolderOverride();
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path().string() + "/";
}

std::string HelperProgramPath(const std::string& name)
{
    const std::string folder = InstalledProgramFolder();
    // Without a known folder the result is empty, so a bare name is never handed out for the
    // system to look up elsewhere.
    return folder.empty() ? std::string() : folder + name;
}

void SetInstalledProgramFolder(const std::string& folder)
{
    // Empty stays empty, because that switches the override off.
    InstalledFolderOverride() = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string ProgramFolderDefault()
{
    return ProgramDirectory() + "PAGORA.EXE";
}

bool MatchesWildcard(const std::string& name, const std::string& pattern)
{
    // A final "." means: no extension.
    if (!pattern.empty() && pattern.back() == '.' && pattern != "." && pattern != "..") {
        // "README" matches "READ*." and "README.TXT" does not: a dot in the name fails at once,
        // and otherwise the pattern is matched without its final dot.
        if (name.find('.') != std::string::npos) return false;
        return Match(name.c_str(), pattern.substr(0, pattern.size() - 1).c_str());
    }
    return Match(name.c_str(), pattern.c_str());
}

void SetProgramFileSource(std::function<std::string()> source)
{
    Source() = std::move(source);
    // The kept folder came from the old source, so it has to be forgotten with it.
    Cache() = "";
}

const CString& GetAppDirectory()
{
    // An empty result is not kept, so the source is asked again at the next call. The returned
    // reference is to the cache itself and changes with SetProgramFileSource.
    if (Cache().IsEmpty()) {
        const std::string file = Source() ? Source()() : std::string();
        const std::size_t slash = file.find_last_of("\\/");
        if (slash != std::string::npos) Cache() = file.substr(0, slash + 1).c_str();
    }
    return Cache();
}

BOOL FindFiles(const char* pattern, CStringArray& list)
{
    if (!pattern) return FALSE;
    const std::string text = pattern;
    const std::size_t slash = text.find_last_of("\\/");
    // A pattern without a separator searches the current folder.
    const std::string folder = slash == std::string::npos ? std::string(".") : text.substr(0, slash + 1);
    const std::string wildcard = slash == std::string::npos ? text : text.substr(slash + 1);
    std::error_code error;
    // The error code keeps a missing folder from throwing.
    std::filesystem::directory_iterator entries(MapPath(folder), error);
    if (error) return FALSE;
    bool found = false;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (MatchesWildcard(name, wildcard)) {
            // Names are appended; whatever the list held before stays in it.
            list.Add(CString(name.c_str()));
            found = true;
        }
    }
    return found ? TRUE : FALSE;
}
