#pragma once
// The journals' search by a document's kind and number ("naziv dokumenta ;
// broj"): the text split into the kind's name and the number.

#include <string>

namespace kontaro {

// Where "naziv dokumenta ; broj" points: the name part (before the first
// ";", or the whole text) and the number part (after it, or the whole text),
// read as a number, 1 when it is none.
struct NazivIBroj {
    std::string naziv;
    int broj;
};
NazivIBroj RastaviNazivIBroj(const std::string& tekst);

}  // namespace kontaro
