// The sums of the sales recapitulation gathered in one pass: the passing
// heads in date order, their items read once (every item in key order, or
// when few heads pass only theirs by key), then added head by head so that
// each article keeps its order of rounding.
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
    std::vector<std::pair<Variant, Variant>> glave;
    std::unordered_map<std::int64_t, std::size_t> mjesto;
    TField* godina = irnv->FieldByName("Godina");
    TField* broj = irnv->FieldByName("Broj");
    std::size_t svih = 0;
    for (irnv->First(); !irnv->Eof(); irnv->Next(), ++svih)
        if (filtri.Propusta(irnv) && mjesto.emplace(Kljuc(godina->AsInteger(), broj->AsInteger()), glave.size()).second)
            glave.emplace_back(godina->Value(), broj->Value());

    std::vector<std::vector<StavkaArtikla>> stavke(glave.size());
    irnvSt->CancelRange();
    irnvSt->SetIndexName("god_broj_redbr");
    TField* g = irnvSt->FieldByName("Godina");
    TField* b = irnvSt->FieldByName("Broj");
    TField* sifra = irnvSt->FieldByName("Sifra");
    TField* kolicina = irnvSt->FieldByName("Kolicina");
    TField* nc = irnvSt->FieldByName("Nc");
    TField* marza = irnvSt->FieldByName("Marza");
    TField* rabat = irnvSt->FieldByName("Rabat");
    const auto procitaj = [&](std::vector<StavkaArtikla>& u) {
        StavkaRacuna s;
        s.kolicina = kolicina->AsFloat();
        s.nc = nc->AsFloat();
        s.marza = marza->AsFloat();
        s.rabat = rabat->AsFloat();
        u.push_back({int(sifra->AsInteger()), s});
    };
    if (glave.size() * 8 < svih) {
        // Few heads pass: their items by key.
        for (std::size_t i = 0; i < glave.size(); ++i) {
            irnvSt->SetRange({glave[i].first, glave[i].second}, {glave[i].first, glave[i].second});
            for (irnvSt->First(); !irnvSt->Eof(); irnvSt->Next()) procitaj(stavke[i]);
        }
        irnvSt->CancelRange();
    } else if (!glave.empty()) {
        // Most of them: every item once, in key order.
        for (irnvSt->First(); !irnvSt->Eof(); irnvSt->Next()) {
            const auto it = mjesto.find(Kljuc(g->AsInteger(), b->AsInteger()));
            if (it != mjesto.end()) procitaj(stavke[it->second]);
        }
    }

    ProdajaPoArtiklima prodaja;
    for (const auto& glava : stavke)
        for (const StavkaArtikla& st : glava) DodajStavku(prodaja[st.sifra], st.s);
    return prodaja;
}

}  // namespace kontaro
