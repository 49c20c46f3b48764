#pragma once
// The pairs of work tables of the open-item reports.

#include "kontaro/common/RadnaTablica.h"

#include <string>

namespace kontaro {

// The pair an open-item report prints from: prefix + n, the item rows of the
// partners, and prefix + "2" + n, one row per partner with rows. The cards and
// the ageing use "TMPZatotv", the statement letter "TMPZatizv".
inline constexpr const char* kRadneZatvaranja = "TMPZatotv";
inline constexpr const char* kRadneIzvoda = "TMPZatizv";
struct RadneTabliceZatvaranja {
    RadneTabliceZatvaranja(const std::string& direktorij, const std::string& prefiks);
    TRadnaTablica stavke, partneri;
};

}  // namespace kontaro
