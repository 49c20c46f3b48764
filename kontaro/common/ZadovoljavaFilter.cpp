// The keyword filter of partner lists: a partner's `Filter` holds keywords separated by ";", a
// request holds the keywords asked for.
#include "kontaro/common/ZadovoljavaFilter.h"

#include "kontaro/common/_0010000Func.h"

#include <algorithm>
#include <vector>

namespace kontaro {

bool ZadovoljavaFilter(const std::string& filterPartnera, const std::string& trazeno, bool sviUvjeti)
{
    const std::vector<std::string> partnera = RastaviPopis(filterPartnera, ';', false);
    if (partnera.empty()) return false;
    const std::vector<std::string> uvjeti = RastaviPopis(trazeno, ';', false);
    const auto ima = [&partnera](const std::string& rijec) {
        return std::find(partnera.begin(), partnera.end(), rijec) != partnera.end();
    };
    return sviUvjeti ? std::all_of(uvjeti.begin(), uvjeti.end(), ima) : std::any_of(uvjeti.begin(), uvjeti.end(), ima);
}

}  // namespace kontaro
