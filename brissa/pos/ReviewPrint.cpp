// The reports the reviews print on the receipt printer, laid out as plain functions of their rows
// (39 characters a line).
#include "brissa/pos/ReviewPrint.h"

#include "brissa/components/PosFields.h"
#include "brissa/components/TextUtilities.h"
#include "platform/db/Field.h"

namespace brissa {

// A missing field gives the same empty text as a null one, so the caller can pass a field pointer
// without testing it first.
std::string TekstIznosa(const TField* field)
{
    if (!field || field->IsNull()) return {};
    return pos::TekstVrste(1, field->AsFloat());
}

std::string TekstCijene(const TField* field)
{
    if (!field || field->IsNull()) return {};
    return pos::TekstVrste(-11, field->AsFloat());
}

// The heading is taken by value and grown into the whole report. A new group starts when Operater
// differs from the row before, so the rows must come sorted by user: operators 3, 3, 5, 3 would
// print user 3 twice. The comparison starts from 0, so leading rows with Operater 0 get no name
// block.
std::vector<std::string> RekapitulacijaKorisnika(std::vector<std::string> naslov,
                                                 const std::vector<RedKorisnika>& redovi)
{
    int prethodni = 0;
    for (const RedKorisnika& r : redovi) {
        if (r.Operater != prethodni) {
            naslov.push_back("");
            naslov.push_back(r.Korisnik);
            naslov.push_back(CrtaIspisa);
            prethodni = r.Operater;
        }
        // The widths 13 + 16 + 10 fill the 39 characters of a line exactly.
        naslov.push_back(PoravnajLijevo(r.Racun, 13) + PoravnajLijevo(r.Platio, 16) + PoravnajDesno(r.Vrijednost, 10));
    }
    naslov.push_back(DvostrukaCrta);
    return naslov;
}

std::vector<std::string> PregledArtikala(std::vector<std::string> naslov, const std::vector<RedArtikla>& redovi,
                                         bool dnevni)
{
    naslov.push_back(dnevni ? "Šifra   Naziv          Cijena   Prodano" : "Šifra  Naziv           Cijena   Prodano");
    naslov.push_back(CrtaIspisa);
    for (const RedArtikla& r : redovi) {
        // Both layouts give code and name 23 characters (7 + 1 + 15 or 7 + 16), so price and
        // quantity, 8 each, end at 39. The two title lines differ by the same one blank before the
        // name.
        std::string sifraINaziv = dnevni ? PoravnajLijevo(r.Sifra, 7) + " " + PoravnajLijevo(r.Opis, 15)
                                         : PoravnajLijevo(r.Sifra, 7) + PoravnajLijevo(r.Opis, 16);
        naslov.push_back(sifraINaziv + PoravnajDesno(r.Cijena, 8) + PoravnajDesno(r.Kolicina, 8));
    }
    naslov.push_back(DvostrukaCrta);
    return naslov;
}

std::vector<std::string> RekapitulacijaPoreza(std::vector<std::string> naslov, const std::vector<RedPoreza>& redovi,
                                              const std::string& sumaPdv, const std::string& sumaPotrosnja)
{
    naslov.push_back("Tbr.        PDV           Potrošnja    ");
    naslov.push_back(CrtaIspisa);
    for (const RedPoreza& r : redovi)
        naslov.push_back(PoravnajLijevo(r.Tbr, 6) + PoravnajDesno(r.Pdv, 16) + PoravnajDesno(r.Potrosnja, 16));
    naslov.push_back(CrtaIspisa);
    // "SUMA: " is 6 characters long, the width of the tariff column, so the totals stand under
    // their columns.
    naslov.push_back("SUMA: " + PoravnajDesno(sumaPdv, 16) + PoravnajDesno(sumaPotrosnja, 16));
    naslov.push_back(DvostrukaCrta);
    return naslov;
}

std::vector<std::string> NaslovZakljucka(const std::string& broj, const std::string& naslov, bool kodTri)
{
    // The control character is put in front after centring, so it takes no part in the 39
    // characters.
    return {(kodTri ? "\x03" : "") + Centriraj("ZAKLJUČAK BR. " + broj, 39), Centriraj(naslov, 39)};
}

std::vector<std::string> NaslovDana(const std::string& naslov, const std::string& dan, const std::string& za)
{
    // The two texts are joined without a separator, so za must bring its own trailing blank.
    return {Centriraj(naslov, 39), Centriraj(za + dan, 39)};
}

}  // namespace brissa
