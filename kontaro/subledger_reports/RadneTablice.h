#pragma once
// The pair of work tables of the open-item cards and the ageing.

#include "kontaro/common/RadnaTablica.h"

#include <string>

// "TMPZatotv" + n, the item rows of the partners' cards, and "TMPZatotv2" + n,
// one row per partner with rows.
struct RadneTabliceZatvaranja {
    explicit RadneTabliceZatvaranja(const std::string& direktorij);
    TRadnaTablica stavke, partneri;
};
