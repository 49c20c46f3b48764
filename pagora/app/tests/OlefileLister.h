#pragma once
// Where olefile's compound-file lister of the mfc layer's tests lies: under
// the source tree the tests run for (DESK_SOURCE_DIR), else the first folder
// up from the working directory that holds it (a build inside the tree may
// record this file's path relative to the build, so __FILE__ cannot tell).

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string OlefileLister()
{
    const std::filesystem::path skripta = "platform/mfc/tests/olefile_dump.py";
    if (const char* izvor = std::getenv("DESK_SOURCE_DIR"))
        if (std::filesystem::exists(izvor / skripta)) return (izvor / skripta).string();
    for (std::filesystem::path p = std::filesystem::current_path(); !p.empty(); p = p.parent_path()) {
        if (std::filesystem::exists(p / skripta)) return (p / skripta).string();
        if (p == p.parent_path()) break;
    }
    const std::string self = __FILE__;
    return self.substr(0, self.rfind("pagora/app/tests/")) + skripta.string();
}
