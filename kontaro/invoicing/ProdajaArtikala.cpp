// The sums of the sales recapitulation gathered in one pass: the passing
// heads in date order, every item read once in key order, then added head by
// head so that each article keeps its order of rounding.
#include "kontaro/invoicing/ProdajaArtikala.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "platform/db/Table.h"

#include <cstdint>
#include <vector>

namespace kontaro {

void DodajStavku(ProdajaArtikla& p, const StavkaRacuna& s)
{
    const long double q = s.kolicina;
    p.kolicina = Dodano(p.kolicina, q);
    p.nabava = Dodano(p.nabava, static_cast<long double>(s.nc) * q);
    p.prodaja = Dodano(p.prodaja, q * NetoCijena(s));
    p.marza = Dodano(p.marza, q * (static_cast<long double>(s.marza) - static_cast<long double>(s.rabat)));
    p.zadnjaCijena = Currency::FromScaled(CijenaPrijeRabata(s) * Currency::Scale);
}

namespace {

struct StavkaArtikla {
    int sifra;
    StavkaRacuna s;
};

std::int64_t Kljuc(std::int64_t godina, std::int64_t broj)
{
    return (godina << 32) | (broj & 0xffffffff);
}

}  // namespace

ProdajaPoArtiklima SaberiProdaju(TTable* irnv, TTable* irnvSt, const FiltriRacuna& filtri)
{
    // The heads that pass, in date order, each with the place of its items.
    std::unordered_map<std::int64_t, std::size_t> mjesto;
    TField* godina = irnv->FieldByName("Godina");
    TField* broj = irnv->FieldByName("Broj");
    for (irnv->First(); !irnv->Eof(); irnv->Next())
        if (filtri.Propusta(irnv)) mjesto.emplace(Kljuc(godina->AsInteger(), broj->AsInteger()), mjesto.size());

    std::vector<std::vector<StavkaArtikla>> stavke(mjesto.size());
    if (!stavke.empty()) {
        irnvSt->CancelRange();
        irnvSt->SetIndexName("god_broj_redbr");
        TField* g = irnvSt->FieldByName("Godina");
        TField* b = irnvSt->FieldByName("Broj");
        TField* sifra = irnvSt->FieldByName("Sifra");
        TField* kolicina = irnvSt->FieldByName("Kolicina");
        TField* nc = irnvSt->FieldByName("Nc");
        TField* marza = irnvSt->FieldByName("Marza");
        TField* rabat = irnvSt->FieldByName("Rabat");
        for (irnvSt->First(); !irnvSt->Eof(); irnvSt->Next()) {
            const auto it = mjesto.find(Kljuc(g->AsInteger(), b->AsInteger()));
            if (it == mjesto.end()) continue;
            StavkaRacuna s;
            s.kolicina = kolicina->AsFloat();
            s.nc = nc->AsFloat();
            s.marza = marza->AsFloat();
            s.rabat = rabat->AsFloat();
            stavke[it->second].push_back({int(sifra->AsInteger()), s});
        }
    }

    ProdajaPoArtiklima prodaja;
    for (const auto& glava : stavke)
        for (const StavkaArtikla& st : glava) DodajStavku(prodaja[st.sifra], st.s);
    return prodaja;
}

}  // namespace kontaro
