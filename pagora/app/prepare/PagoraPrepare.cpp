// pagora-prepare FOLDER: makes the program folder the program runs in: the
// "User Documents" folder, the program-wide registry store (the
// dictionaries' folder, the installation root) and the files the build
// seeded beside this program ("seed": the style sets, "Sample.nbk" and the
// QuickStart layouts of every kind).
// What is there already is kept. The helper programs stay beside the
// program file, where it starts them from.

#include "platform/win/Registry.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: pagora-prepare FOLDER\n";
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code error;
    fs::create_directories(folder / "User Documents", error);
    if (error) {
        std::cerr << "pagora-prepare: cannot make " << (folder / "User Documents") << ": " << error.message() << '\n';
        return 1;
    }
    const fs::path seed = fs::read_symlink("/proc/self/exe", error).parent_path() / "seed";
    if (!error && fs::is_directory(seed, error)) {
        fs::copy(seed, folder, fs::copy_options::recursive | fs::copy_options::skip_existing, error);
        if (error) {
            std::cerr << "pagora-prepare: cannot copy " << seed << ": " << error.message() << '\n';
            return 1;
        }
    }
    const std::string store = (folder / "machine.reg").string();
    const std::string key = "SOFTWARE\\Tamsel Software\\The Quirell Family\\The Quirell Nesbrik\\1.0";
    if (!fs::exists(store)) {
        if (!WriteRegistryFileValue(store, key, "Dictionaries Location", "/usr/share/") ||
            !WriteRegistryFileValue(store, key, "$Install_FromRoot$", "C:\\PROGRAM\\")) {
            std::cerr << "pagora-prepare: cannot write " << store << '\n';
            return 1;
        }
    }
    return 0;
}
