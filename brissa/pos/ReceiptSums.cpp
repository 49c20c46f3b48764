#include "brissa/pos/ReceiptSums.h"

#include "brissa/pos/Konfiguracija.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <cmath>

TDateTime DatumObracuna(TDateTime datumRacuna)
{
    if (ImaDatum) return std::floor(datumRacuna);
    TDateTime sada = Now();
    TDateTime danas = std::floor(sada);
    // The working day ends at seven in the morning.
    return sada - danas <= 7.0 / 24.0 ? danas - 1 : danas;
}

std::string OznakaStorna(bool storno) { return storno ? "D" : "N"; }

int PredznakRacuna(const std::string& vrsta, bool storno) { return (vrsta != "I") != storno ? -1 : 1; }

void Pribroji(TTable& tablica, const std::vector<Variant>& kljuc, std::initializer_list<Pribrojnik> iznosi,
              bool brojac)
{
    if (tablica.FindKey(kljuc)) {
        tablica.Edit();
    } else {
        tablica.Insert();
        for (std::size_t i = 0; i < kljuc.size(); ++i) tablica.IndexFields(static_cast<int>(i))->SetValue(kljuc[i]);
    }
    for (const Pribrojnik& p : iznosi) {
        TField* f = tablica.FieldByName(p.polje);
        f->SetAsFloat(f->AsFloat() + p.iznos);
    }
    if (brojac) {
        TField* rn = tablica.FieldByName("RN");
        rn->SetAsInteger(rn->AsInteger() + 1);
    }
    tablica.Post();
}

std::vector<int> NenaplaceniRacuni(TTable& glave, TTable& stavke)
{
    std::vector<int> brojevi;
    for (glave.First(); !glave.Eof(); glave.Next()) {
        if (glave.FieldByName("Placanje")->AsInteger() != 0) continue;
        Variant broj(static_cast<int>(glave.FieldByName("Broj")->AsInteger()));
        stavke.SetRange({broj}, {broj});
        if (!stavke.IsEmpty()) brojevi.push_back(static_cast<int>(broj.AsInteger()));
    }
    stavke.CancelRange();
    return brojevi;
}

std::string PorukaNenaplacenih(const std::vector<int>& brojevi)
{
    constexpr std::size_t Navedenih = 10;
    std::string popis;
    for (std::size_t i = 0; i < brojevi.size() && i < Navedenih; ++i)
        popis += (i ? ", " : "") + std::to_string(brojevi[i]);
    if (brojevi.size() > Navedenih) popis += " …";
    if (brojevi.size() == 1) return "Račun " + popis + " nije naplaćen.\r\nNaplatite ga na kasi prije zaključka.";
    return "Računi " + popis + " nisu naplaćeni.\r\nNaplatite ih na kasi prije zaključka.";
}
