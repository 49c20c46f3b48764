// Finding and reading the installation's server setting.
#include "platform/db/ServerSettings.h"

#include "platform/base/IniFile.h"
#include "platform/base/Paths.h"
#include "platform/db/DbErrors.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Decides whether a data directory keeps its tables on a server, and reads the login for that
// server. FindServerSetting resolves the directory and the installation root, looks for the
// setting file in the root, checks who may change both, and fills a ServerChoice; ReadServerLogin
// turns the file named there into a PgLogin. The root is state shared by the whole process, so
// SetInstallationRoot has to run before the lookups it should affect.
constexpr const char* kSettingsName = "tables.server";

// Both paths compared by Within come through here, so a symbolic link or `..` does not hide that
// one lies below the other. A path that cannot be resolved comes back unchanged.
std::string RealPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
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
    // The hash part takes 17 bytes (`~` and 16 hex digits), which leaves 63 - 17 = 46 for the
    // beginning. If byte 46 continues a UTF-8 character, the cut moves back to where that
    // character starts, and the name ends up shorter than 63.
    std::size_t keep = kMax - 17;
    while (keep > 0 && (static_cast<unsigned char>(path[keep]) & 0xC0) == 0x80) --keep;  // whole characters
    return path.substr(0, keep) + hash;
}

namespace {
std::string& RootSetting()
{
    static std::string root;
    return root;
}

bool Within(const std::string& dir, const std::string& root)
{
    if (root == "/") return true;
    // The slash test keeps siblings out: /srv/app2 begins with /srv/app but is not below it.
    return dir == root ||
           (dir.size() > root.size() && dir.compare(0, root.size(), root) == 0 && dir[root.size()] == '/');
}

// Why a file or folder may not be trusted with the choice of server, or "".
// `who` names it as the subject, `whom` as the object.
std::string Untrusted(const struct stat& st, const char* who, const char* whom)
{
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return std::string(who) + " pripada drugom korisniku (uid " + std::to_string(st.st_uid) + ")";
    if (st.st_mode & S_IWOTH) return std::string(whom) + " smiju mijenjati svi korisnici";
    if (st.st_mode & S_IWGRP) return std::string(whom) + " smije mijenjati i grupa";
    return "";
}

// Must not return: FindServerSetting goes on to use the stat results that a failed check leaves
// unfilled.
[[noreturn]] void Refuse(const std::string& file, const std::string& why)
{
    RaiseEngineError(DbErrorCode::General,
                     "Postavka poslužitelja " + file + " se odbija: " + why +
                         ". Smije je mijenjati samo vlasnik (korisnik programa ili root).");
}
}  // namespace

void SetInstallationRoot(const std::string& folder)
{
    RootSetting() = folder;
}

std::string InstallationRoot()
{
    return RootSetting().empty() ? RunFolder() : RootSetting();
}

bool FindServerSetting(const std::string& directory, ServerChoice& choice)
{
    const std::string dir = RealPath(directory);
    const std::string root = RealPath(InstallationRoot());
    if (Within(dir, root)) {
        const std::string file = (root == "/" ? "" : root) + "/" + kSettingsName;
        struct stat st;
        if (::stat(file.c_str(), &st) == 0) {
            if (!S_ISREG(st.st_mode)) Refuse(file, "nije obična datoteka");
            struct stat folder;
            if (::stat(root.c_str(), &folder) != 0) Refuse(file, "njezina se mapa ne može pročitati");
            std::string why = Untrusted(st, "datoteka", "datoteku");
            if (why.empty()) why = Untrusted(folder, "njezina mapa", "njezinu mapu");
            if (!why.empty()) Refuse(file, why);
            choice.settingsFile = file;
            // With root /srv/app, the directory /srv/app/partner1/godina2024 gives
            // partner1/godina2024, and the root itself gives `.`. The root `/` is its own
            // separator, so only one character is dropped there.
            choice.schema =
                SchemaNameForPath(dir.size() > root.size() ? dir.substr(root == "/" ? 1 : root.size() + 1) : ".");
            return true;
        }
    }
    // Reached when the directory is outside the root or the root holds no setting file; an empty
    // variable counts as unset.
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
    // The connection asks for TLS wherever the server offers it; the setting
    // may insist on it, never turn it off.
    login.sslmode = ini.ReadString("server", "sslmode", "prefer");
    if (login.sslmode != "prefer" && login.sslmode != "require" && login.sslmode != "verify-ca" &&
        login.sslmode != "verify-full")
        RaiseEngineError(DbErrorCode::General,
                         "Postavka poslužitelja " + settingsFile + " traži sslmode=" + login.sslmode +
                             "; dopušteno je prefer, require, verify-ca ili verify-full.");
    // Port and user may stay empty; only host and database are required here.
    if (login.host.empty() || login.database.empty())
        RaiseEngineError(DbErrorCode::General, "The server setting " + settingsFile + " names no host or no database.");
    std::string passwordFile = ini.ReadString("server", "password_file", "");
    if (passwordFile.empty()) return login;
    // A relative name is taken from the setting file's folder, not from the working directory.
    if (passwordFile[0] != '/') {
        std::size_t slash = settingsFile.rfind('/');
        passwordFile =
            (slash == std::string::npos ? std::string(".") : settingsFile.substr(0, slash)) + "/" + passwordFile;
    }
    struct stat st;
    if (::stat(passwordFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        RaiseEngineError(DbErrorCode::General, "The password file " + passwordFile + " cannot be read.");
    // Stricter than for the setting file: the owner must be the effective user, and mode 0640
    // fails because 0640 & 077 leaves 040.
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        RaiseEngineError(DbErrorCode::General,
                         "The password file " + passwordFile +
                             " must belong to this user and be readable by its owner only.");
    std::ifstream in(passwordFile);
    // An empty file fails here, while an empty first line gives an empty password.
    if (!in || !std::getline(in, login.password))
        RaiseEngineError(DbErrorCode::General, "The password file " + passwordFile + " cannot be read.");
    // getline leaves the carriage return of a file with CRLF line ends, which would otherwise
    // become part of the password.
    if (!login.password.empty() && login.password.back() == '\r') login.password.pop_back();
    return login;
}
