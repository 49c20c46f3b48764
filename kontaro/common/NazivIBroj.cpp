// The journals' search text split into a kind's name and a number.
#include "kontaro/common/NazivIBroj.h"

#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

namespace kontaro {

NazivIBroj RastaviNazivIBroj(const std::string& tekst)
{
    const std::size_t tocka = tekst.find(';');
    const std::string naziv = tocka == std::string::npos ? tekst : tekst.substr(0, tocka);
    const std::string broj = tocka == std::string::npos ? tekst : tekst.substr(tocka + 1);
    int b = 1;
    if (!TryStrToInt(Trim(broj), b)) b = 1;
    return {Trim(naziv), b};
}

}  // namespace kontaro
