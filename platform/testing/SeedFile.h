#pragma once
// Writes one seed of a fuzz target's corpus (the seed makers run at build
// time); a file that cannot be written stops the build with its path.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

inline void SaveSeed(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}
