#pragma once
// Files of the source tree for tests (scripts, fixtures, help pages): the
// tree named by DESK_SOURCE_DIR when a test run sets it, else the one the
// test was built from.
#include <cstdlib>
#include <string>

inline std::string SourceTreeFile(const std::string& relative)
{
    if (const char* root = std::getenv("DESK_SOURCE_DIR"); root && *root) return std::string(root) + "/" + relative;
#ifdef DESK_SOURCE_TREE
    return std::string(DESK_SOURCE_TREE) + "/" + relative;
#else
    return relative;
#endif
}
