#pragma once
// The business years of the current firm an opening balance or stock can be
// carried from: its folders "godina" + four digits before the current year.

#include <string>
#include <vector>

namespace kontaro {

// The years, as four-digit texts in ascending order.
std::vector<std::string> RanijeGodineFirme();

}  // namespace kontaro
