// Finding and reading the installation's server setting.
#include "platform/db/ServerSettings.h"

#include "platform/base/IniFile.h"
#include "platform/db/DbErrors.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr const char* kSettingsName = "tables.server";

std::string RealPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool IsFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::string SchemaNameForPath(const std::string& path)
{
    constexpr std::size_t kMax = 63;
    if (!path.empty() && path.size() <= kMax) return path;
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : path) h = (h ^ c) * 1099511628211ull;
    char hash[20];
    std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(h));
    std::size_t keep = kMax - 17;
    while (keep > 0 && (static_cast<unsigned char>(path[keep]) & 0xC0) == 0x80) --keep;  // whole characters
    return path.substr(0, keep) + hash;
}

bool FindServerSetting(const std::string& directory, ServerChoice& choice)
{
    const std::string dir = RealPath(directory);
    for (std::string folder = dir;;) {
        const std::string file = (folder == "/" ? "" : folder) + "/" + kSettingsName;
        if (IsFile(file)) {
            choice.settingsFile = file;
            std::string rel = dir.size() > folder.size() ? dir.substr(folder == "/" ? 1 : folder.size() + 1) : ".";
            choice.schema = SchemaNameForPath(rel);
            return true;
        }
        if (folder == "/" || folder.empty()) break;
        std::size_t slash = folder.rfind('/');
        folder = slash == 0 ? "/" : folder.substr(0, slash);
    }
    if (const char* test = std::getenv("DESK_TEST_STORE_SERVER"); test && *test) {
        choice.settingsFile = test;
        choice.schema = SchemaNameForPath(dir);
        return true;
    }
    return false;
}

bool DirectoryOnServer(const std::string& directory)
{
    ServerChoice c;
    return FindServerSetting(directory, c);
}

PgLogin ReadServerLogin(const std::string& settingsFile)
{
    IniFile ini(settingsFile);
    PgLogin login;
    login.host = ini.ReadString("server", "host", "");
    login.port = ini.ReadString("server", "port", "");
    login.database = ini.ReadString("server", "database", "");
    login.user = ini.ReadString("server", "user", "");
    if (login.host.empty() || login.database.empty())
        RaiseEngineError(DbErrorCode::General,
                         "The server setting " + settingsFile + " names no host or no database.");
    std::string passwordFile = ini.ReadString("server", "password_file", "");
    if (passwordFile.empty()) return login;
    if (passwordFile[0] != '/') {
        std::size_t slash = settingsFile.rfind('/');
        passwordFile = (slash == std::string::npos ? std::string(".") : settingsFile.substr(0, slash)) + "/" + passwordFile;
    }
    struct stat st;
    if (::stat(passwordFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        RaiseEngineError(DbErrorCode::General, "The password file " + passwordFile + " cannot be read.");
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        RaiseEngineError(DbErrorCode::General,
                         "The password file " + passwordFile + " must belong to this user and be readable by its owner only.");
    std::ifstream in(passwordFile);
    if (!in || !std::getline(in, login.password))
        RaiseEngineError(DbErrorCode::General, "The password file " + passwordFile + " cannot be read.");
    if (!login.password.empty() && login.password.back() == '\r') login.password.pop_back();
    return login;
}
