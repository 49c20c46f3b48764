#pragma once
// The heading of a classification group in the article reports (sales by
// article, price lists, stock lists): the code, a blank and the name from
// the classification register; "Neklasificirano" for an article without a
// classification; the code followed by " ne postoji u šifrarniku
// klasifikacija" for a code the register does not hold.

#include <string>

class TTable;

namespace kontaro {

// `klas` is an open cursor on the classification register; its index is left as it was.
std::string NaslovKlasifikacije(TTable* klas, const std::string& sifra);

}  // namespace kontaro
