// artlib-generate: writes an art library of our own from a seed, with its
// keyword index file, or the fuzz target's seed corpus into a folder.
//   artlib-generate --seed N --out FILE [--graphics K] [--block-size B] [--plain] [--index]
//                   [--type VYM|XOD|QIW] [--name DISPLAYNAME] [--names]
//   artlib-generate --seeds DIR
// --names prints the library's graphic names, one a line.

#include "pagora/art/testing/ArtLibraryWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// An existing file is replaced. When writing fails, whatever was already written stays on disk.
bool WriteFile(const std::string& path, const artlib::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then is still seen by the test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "artlib-generate: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: artlib-generate --seed N --out FILE [--graphics K] [--block-size B] [--plain] [--index]\n"
                 "                       [--type VYM|XOD|QIW] [--name DISPLAYNAME] [--names]\n"
                 "       artlib-generate --seeds DIR\n");
    // Exit code 2 means a wrong command line; a file that cannot be written gives 1.
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::uint32_t seed = 1;
    std::string out, seedsDir, type, name;
    bool index = false, names = false;
    artlib::RandomOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves i past it, whatever it looks like: "--out --plain"
        // names a file "--plain". At the end of the list it returns null and leaves i alone.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        // value() runs only after the name has matched, so other options do not lose an argument.
        // If the value is missing, the condition fails, no later branch matches either, and the
        // chain ends in Usage.
        if (arg == "--seed" && (v = value()))
            seed = std::uint32_t(std::strtoul(v, nullptr, 10));
        else if (arg == "--out" && (v = value()))
            out = v;
        else if (arg == "--graphics" && (v = value()))
            options.graphics = std::atoi(v);
        else if (arg == "--block-size" && (v = value()))
            options.minBlockSize = std::size_t(std::strtoul(v, nullptr, 10));
        else if (arg == "--type" && (v = value()))
            type = v;
        else if (arg == "--name" && (v = value()))
            name = v;
        else if (arg == "--seeds" && (v = value()))
            seedsDir = v;
        else if (arg == "--plain")
            options.packSome = false;
        else if (arg == "--index")
            index = true;
        else if (arg == "--names")
            names = true;
        else
            return Usage();
    }
    // This mode comes first and needs no --out; the other options are ignored. It stops at the
    // first file that cannot be written and leaves the earlier ones in place.
    if (!seedsDir.empty()) {
        std::filesystem::create_directories(seedsDir);
        for (const auto& [name, bytes] : artlib::FuzzSeeds())
            if (!WriteFile(seedsDir + "/" + name, bytes)) return 1;
        return 0;
    }
    if (out.empty() || options.graphics < 0 || options.graphics > 32767) return Usage();
    if (!type.empty() && type != "VYM" && type != "XOD" && type != "QIW") return Usage();
    artlib::Library library = artlib::RandomLibrary(seed, options);
    // The type and name are set after the library is generated, so they do not alter what the seed
    // produces, and before writing, so the library and its index are written from the same data.
    if (!type.empty()) library.typeLetters = type;
    if (!name.empty()) library.displayName = name;
    if (!WriteFile(out, artlib::WriteLibrary(library))) return 1;
    // The index is written only once the library itself has been.
    if (index && !WriteFile(artlib::IndexFileName(out), artlib::WriteIndex(library))) return 1;
    // Names go to standard output and errors to standard error, so the list can be piped on its
    // own.
    if (names)
        for (const artlib::Graphic& graphic : library.graphics) std::printf("%s\n", graphic.name.c_str());
    return 0;
}
