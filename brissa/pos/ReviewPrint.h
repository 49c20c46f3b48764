#pragma once
// The reports the reviews print on the receipt printer, laid out as plain
// functions of their rows (39 characters a line): the users'
// recapitulation, the article list and the tax recapitulation, each under
// the heading lines its review gives. Amounts come as the texts the print
// takes (TekstIznosa, TekstCijene).

#include <string>
#include <vector>

class TField;

namespace brissa {

// An amount or quantity: empty when null or 0, else the shortest general form.
std::string TekstIznosa(const TField* field);
// A unit price: empty when null, "- " for 0, else two decimals with thousands separators.
std::string TekstCijene(const TField* field);

inline const std::string CrtaIspisa(39, '-');
inline const std::string DvostrukaCrta(39, '=');

struct RedKorisnika {
    int Operater = 0;
    std::string Korisnik, Racun, Platio, Vrijednost;
};
// Under each user's first row an empty line, the name and a rule; the rows; the closing rule.
std::vector<std::string> RekapitulacijaKorisnika(std::vector<std::string> naslov,
                                                 const std::vector<RedKorisnika>& redovi);

struct RedArtikla {
    std::string Sifra, Opis, Cijena, Kolicina;
};
// The heading, the column titles and the rows: code 7 + name 16 (the day's
// list: code 7, a blank, name 15) + price 8 + quantity 8.
std::vector<std::string> PregledArtikala(std::vector<std::string> naslov, const std::vector<RedArtikla>& redovi,
                                         bool dnevni);

struct RedPoreza {
    std::string Tbr, Pdv, Potrosnja;
};
// The heading, the column titles, tariff 6 + VAT 16 + consumption tax 16, and the "SUMA: " line.
std::vector<std::string> RekapitulacijaPoreza(std::vector<std::string> naslov, const std::vector<RedPoreza>& redovi,
                                              const std::string& sumaPdv, const std::string& sumaPotrosnja);

// The heading lines of the reviews' prints.
std::vector<std::string> NaslovZakljucka(const std::string& broj, const std::string& naslov, bool kodTri);
std::vector<std::string> NaslovDana(const std::string& naslov, const std::string& dan,
                                    const std::string& za = "ZA DAN ");

}  // namespace brissa
