#pragma once
// The keyword filter of partner lists: a partner's `Filter` holds keywords
// separated by ";", a request holds the keywords asked for.

#include <string>

namespace kontaro {

// Whether a partner's keywords satisfy the request. A partner without
// keywords never does. With `sviUvjeti` false some keyword of the partner
// must equal some requested one; with it true every requested keyword must be
// among the partner's (a request without keywords asks nothing). Keywords are
// trimmed, empty ones dropped, and compared as exact texts.
bool ZadovoljavaFilter(const std::string& filterPartnera, const std::string& trazeno, bool sviUvjeti);

}  // namespace kontaro
