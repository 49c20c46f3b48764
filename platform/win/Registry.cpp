// The registry on two store files (Registry.h): reading and writing the
// export format, and the key and value calls on top of it.

#include "platform/win/Registry.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <sstream>
#include <vector>

// Keeps a registry in two text files, one per root, and holds none of their content between calls.
// A handle is just a root number and a path; each call that uses one checks it, parses the whole
// file into sections and values, and works on that copy. Calls that change something then write
// the whole file back, so a change exists only once WriteStore has succeeded. Through handles only
// the per-user root can be changed, while WriteRegistryFileValue writes to whatever store file it
// is given.
struct RegistryKey {
    // RegCloseKey sets this to -1, which marks the handle as closed for Valid.
    int root;          // 0 per-user, 1 program-wide
    std::string path;  // below the root, names joined with '\'
};

namespace {

// The roots have empty paths, and the predefined HKEY constants point at these objects, so a root
// is recognised by its address.
RegistryKey gUserRoot{0, ""};
RegistryKey gMachineRoot{1, ""};

// Empty until SetRegistryFiles is called, in which case UserRegistryFile turns to the environment.
std::string& UserFileSetting()
{
    static std::string file;
    return file;
}

std::string& MachineFileSetting()
{
    static std::string file;
    return file;
}

// Folds only A to Z, whatever the locale; other bytes, such as those of accented letters, must
// match exactly.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

bool SameName(const std::string& a, const std::string& b)
{
    return Lower(a) == Lower(b);
}

// The type says which member counts: number for REG_DWORD, text for REG_SZ. An empty name is the
// value that callers reach with a null name.
struct Value {
    std::string name;
    DWORD type = REG_SZ;
    std::string text;
    DWORD number = 0;
};

struct Section {
    // Keeps the spelling it was created with, while lookups ignore case.
    std::string path;
    std::vector<Value> values;
};

using Store = std::vector<Section>;

// Expects at on the opening quote and leaves it just past the closing one. If the closing quote is
// missing, at ends beyond the string, so callers must check it before indexing.
std::string Unescape(const std::string& quoted, std::size_t& at)
{
    std::string out;
    for (++at; at < quoted.size() && quoted[at] != '"'; ++at) {
        if (quoted[at] == '\\' && at + 1 < quoted.size()) {
            ++at;
            // Only n has a special meaning after a backslash; any other character stands for
            // itself, which covers the quote and the backslash.
            out += quoted[at] == 'n' ? '\n' : quoted[at];
        } else {
            out += quoted[at];
        }
    }
    ++at;
    return out;
}

std::string Escape(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        // Doubling backslashes keeps a backslash followed by the letter n apart from a real line
        // break, which is written as that pair with a single backslash.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// The store's lines as the file holds them. Lines that are no section header
// and no value of a section are skipped (and so dropped by the next write).
Store ParseStore(const std::string& bytes)
{
    Store store;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        // Lets files with CR LF line ends parse like those with LF alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            store.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        if (store.empty() || line.empty() || line.front() != '"') continue;
        std::size_t at = 0;
        Value value;
        value.name = Unescape(line, at);
        // Also catches a name without a closing quote, where at is already past the end.
        if (at >= line.size() || line[at] != '=') continue;
        ++at;
        // Here at is at most the line's length, which compare accepts; a line ending in '=' simply
        // does not match.
        if (line.compare(at, 6, "dword:") == 0) {
            value.type = REG_DWORD;
            // The digits are hexadecimal: dword:0000001f is 31.
            value.number = DWORD(std::strtoul(line.c_str() + at + 6, nullptr, 16));
        } else if (at < line.size() && line[at] == '"') {
            value.text = Unescape(line, at);
        } else {
            continue;
        }
        store.back().values.push_back(std::move(value));
    }
    return store;
}

// What a store file that exists but cannot be read answers, as a damaged or
// forbidden hive does.
LSTATUS UnreadableStore(int error)
{
    return error == EACCES || error == EPERM ? ERROR_ACCESS_DENIED : ERROR_REGISTRY_IO_FAILED;
}

// Reads a store file; a missing file is an empty store. A file that is there
// but cannot be read answers its error, so that no write replaces it.
LSTATUS ReadStore(const std::string& file, Store& store)
{
    std::string bytes;
    const int error = ReadFileWhole(file, bytes);
    store = ParseStore(bytes);
    // ENOTDIR, where a part of the path is not a directory, counts as a missing file too.
    return error == 0 || error == ENOENT || error == ENOTDIR ? ERROR_SUCCESS : UnreadableStore(error);
}

bool WriteStore(const std::string& file, const Store& store)
{
    std::ostringstream out;
    out << "Windows Registry Editor Version 5.00\n";
    for (const Section& section : store) {
        out << "\n[" << section.path << "]\n";
        for (const Value& value : section.values) {
            out << Escape(value.name) << '=';
            if (value.type == REG_DWORD) {
                // Six characters of prefix, eight digits and the NUL make 15 bytes, so 16 are
                // enough.
                char hex[16];
                std::snprintf(hex, sizeof hex, "dword:%08x", unsigned(value.number));
                out << hex << '\n';
            } else {
                out << Escape(value.text) << '\n';
            }
        }
    }
    std::error_code error;
    const std::filesystem::path target(file);
    // The error is not looked at here; success is decided by ReplaceFileWhole alone.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    return bool(ReplaceFileWhole(file, out.str()));
}

// Needs a key that passed Valid: a closed one, with root -1, would be taken for the program-wide
// store.
std::string FileOf(const RegistryKey* key)
{
    return key->root == 0 ? UserRegistryFile() : MachineRegistryFile();
}

// Strips backslashes at both ends of the subkey, so "Software" with "\Desk\" gives
// "Software\Desk". A null or empty subkey gives the path itself, which opens the same key again.
std::string Join(const std::string& path, LPCSTR subKey)
{
    std::string sub = subKey ? subKey : "";
    while (!sub.empty() && sub.front() == '\\') sub.erase(0, 1);
    while (!sub.empty() && sub.back() == '\\') sub.pop_back();
    if (path.empty()) return sub;
    return sub.empty() ? path : path + "\\" + sub;
}

bool KeyExists(const Store& store, const std::string& path)
{
    // A root exists even when its file is missing or empty.
    if (path.empty()) return true;
    const std::string lower = Lower(path);
    return std::any_of(store.begin(), store.end(), [&](const Section& s) {
        const std::string name = Lower(s.path);
        // A key also exists when only something below it has a section: "A\B" makes "A" exist.
        // Asking for the backslash after the prefix keeps "AB" from doing the same.
        return name == lower ||
               (name.size() > lower.size() && name.compare(0, lower.size(), lower) == 0 && name[lower.size()] == '\\');
    });
}

// Finds only a key with a section of its own, so it can return null where KeyExists says true. The
// pointer leads into the store's vector and is invalid once a section is added.
Section* FindSection(Store& store, const std::string& path)
{
    for (Section& s : store)
        if (SameName(s.path, path)) return &s;
    return nullptr;
}

// Handles given out; closed ones are kept so a stale handle never aliases another key.
std::deque<RegistryKey>& OpenKeys()
{
    // An HKEY is the address of an element, and a deque's push_back leaves existing elements in
    // place, which a vector's would not.
    static std::deque<RegistryKey> keys;
    return keys;
}

bool Valid(HKEY key)
{
    return key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || (key && key->root >= 0);
}

}  // namespace

const HKEY HKEY_CURRENT_USER = &gUserRoot;
const HKEY HKEY_LOCAL_MACHINE = &gMachineRoot;

// Open handles hold no file name, so they too use the new files from their next call on. An empty
// name brings back the default location.
void SetRegistryFiles(const std::string& userFile, const std::string& machineFile)
{
    UserFileSetting() = userFile;
    MachineFileSetting() = machineFile;
}

std::string UserRegistryFile()
{
    if (!UserFileSetting().empty()) return UserFileSetting();
    // A variable that is set but empty counts as not set, here and below; without HOME the path
    // starts at the current directory.
    if (const char* file = std::getenv("DESK_USER_REGISTRY"); file && *file) return file;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/desk/user.reg";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/desk/user.reg";
}

std::string MachineRegistryFile()
{
    if (!MachineFileSetting().empty()) return MachineFileSetting();
    return MapPath(ProgramDirectory() + "machine.reg");
}

LSTATUS RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result)
{
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (!Valid(key)) return ERROR_INVALID_HANDLE;
    const std::string path = Join(key->path, subKey);
    Store store;
    if (const LSTATUS status = ReadStore(FileOf(key), store); status != ERROR_SUCCESS) return status;
    if (!KeyExists(store, path)) return ERROR_FILE_NOT_FOUND;
    // Each open adds a handle of its own, even for the same key, so closing one does not affect
    // the others.
    OpenKeys().push_back({key->root, path});
    *result = &OpenKeys().back();
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, void*, PHKEY result, LPDWORD disposition)
{
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (!Valid(key)) return ERROR_INVALID_HANDLE;
    const std::string path = Join(key->path, subKey);
    Store store;
    if (const LSTATUS status = ReadStore(FileOf(key), store); status != ERROR_SUCCESS) return status;
    const bool exists = KeyExists(store, path);
    if (!exists) {
        // A program-wide key that exists can be opened through this call, but a missing one cannot
        // be made.
        if (key->root != 0) return ERROR_ACCESS_DENIED;
        // One section for the full path is enough, since KeyExists derives the parents from it.
        store.push_back({path, {}});
        if (!WriteStore(FileOf(key), store)) return ERROR_WRITE_FAULT;
    }
    if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    OpenKeys().push_back({key->root, path});
    *result = &OpenKeys().back();
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key)
{
    // The predefined roots are never marked closed, as the whole program shares them.
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
    if (!key || key->root < 0) return ERROR_INVALID_HANDLE;
    // The record stays in OpenKeys, so using or closing this handle again answers
    // ERROR_INVALID_HANDLE.
    key->root = -1;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    if (!Valid(key)) return ERROR_INVALID_HANDLE;
    Store store;
    if (const LSTATUS status = ReadStore(FileOf(key), store); status != ERROR_SUCCESS) return status;
    Section* section = FindSection(store, key->path);
    // Also the answer for a key that exists only through its subkeys, as it has no values.
    if (!section) return ERROR_FILE_NOT_FOUND;
    const std::string name = valueName ? valueName : "";
    for (const Value& value : section->values) {
        if (!SameName(value.name, name)) continue;
        if (type) *type = value.type;
        // The bytes as the caller gets them: a number in the machine's own byte order, a text with
        // its NUL, so "abc" takes 4.
        std::string bytes;
        if (value.type == REG_DWORD)
            bytes.assign(reinterpret_cast<const char*>(&value.number), sizeof(DWORD));
        else
            bytes = value.text + '\0';
        if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
        // The caller's room is saved before the needed size overwrites it. The size is thus
        // reported for a null data pointer and for ERROR_MORE_DATA as well, and the caller can
        // retry with a large enough buffer.
        const DWORD room = *size;
        *size = DWORD(bytes.size());
        if (!data) return ERROR_SUCCESS;
        if (room < bytes.size()) return ERROR_MORE_DATA;
        std::memcpy(data, bytes.data(), bytes.size());
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

LSTATUS RegSetValueEx(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    if (!Valid(key)) return ERROR_INVALID_HANDLE;
    if (key->root != 0) return ERROR_ACCESS_DENIED;
    if ((type != REG_SZ && type != REG_DWORD) || (type == REG_DWORD && (!data || size < sizeof(DWORD))))
        return ERROR_INVALID_PARAMETER;
    Value value;
    value.name = valueName ? valueName : "";
    value.type = type;
    if (type == REG_DWORD) {
        std::memcpy(&value.number, data, sizeof(DWORD));
    } else if (data) {
        const char* text = reinterpret_cast<const char*>(data);
        // Stops at the first NUL or after size bytes, so data without a terminator is not read
        // past its end.
        value.text.assign(text, strnlen(text, size));
    }
    Store store;
    if (const LSTATUS status = ReadStore(FileOf(key), store); status != ERROR_SUCCESS) return status;
    Section* section = FindSection(store, key->path);
    // Happens for a root and for a key known only through its subkeys; the first value gives it a
    // section.
    if (!section) {
        store.push_back({key->path, {}});
        section = &store.back();
    }
    // A match is replaced whole, so its type and the spelling of its name become those of this
    // call.
    auto it = std::find_if(
        section->values.begin(), section->values.end(), [&](const Value& v) { return SameName(v.name, value.name); });
    if (it == section->values.end())
        section->values.push_back(value);
    else
        *it = value;
    return WriteStore(FileOf(key), store) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LSTATUS RegDeleteValue(HKEY key, LPCSTR valueName)
{
    if (!Valid(key)) return ERROR_INVALID_HANDLE;
    if (key->root != 0) return ERROR_ACCESS_DENIED;
    Store store;
    if (const LSTATUS status = ReadStore(FileOf(key), store); status != ERROR_SUCCESS) return status;
    Section* section = FindSection(store, key->path);
    const std::string name = valueName ? valueName : "";
    if (!section) return ERROR_FILE_NOT_FOUND;
    auto it = std::find_if(
        section->values.begin(), section->values.end(), [&](const Value& v) { return SameName(v.name, name); });
    if (it == section->values.end()) return ERROR_FILE_NOT_FOUND;
    // The section stays even without values, so the key still exists afterwards.
    section->values.erase(it);
    return WriteStore(FileOf(key), store) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

bool WriteRegistryFileValue(const std::string& file, const std::string& keyPath, const std::string& name,
                            const std::string& text)
{
    Store store;
    // An unreadable file must not go on to WriteStore, which would replace its content with this
    // one value; a missing file is fine and is created.
    if (ReadStore(file, store) != ERROR_SUCCESS) return false;
    Section* section = FindSection(store, keyPath);
    if (!section) {
        store.push_back({keyPath, {}});
        section = &store.back();
    }
    auto it = std::find_if(
        section->values.begin(), section->values.end(), [&](const Value& v) { return SameName(v.name, name); });
    // Always a text value, so it also turns a number of the same name into text.
    Value value{name, REG_SZ, text, 0};
    if (it == section->values.end())
        section->values.push_back(value);
    else
        *it = value;
    return WriteStore(file, store);
}
