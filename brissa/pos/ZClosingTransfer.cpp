// One receipt of the Z closing: its archive copy, and its amounts added
// into the summaries of the closing and of its day.

#include "brissa/components/Rounding.h"
#include "brissa/pos/ReceiptSums.h"
#include "brissa/pos/ZClosingForm.h"

namespace brissa {

namespace {

// Prenesi reads the receipt under the cursor of tRN, archives its head and then its lines as they
// stand, and hands its amounts to zbrojevi_ under keys that begin with the closing number or the
// day. The head goes first because the archived lines are tied to its new Code, and the receipt's
// totals go last because the line loop works out their tax. Tax rates come through StopeTarife,
// which remembers them between receipts. BrojZakljucka must be set beforehand, and the caller
// provides the transaction and deletes the receipt afterwards.
double Iznos(TDataSet& d, const char* field)
{
    return d.FieldByName(field)->AsFloat();
}
int Cijeli(TDataSet& d, const char* field)
{
    return static_cast<int>(d.FieldByName(field)->AsInteger());
}

// Both tables must have each listed field under the same name, and `u` must already be in insert
// or edit state; the caller posts the row.
void Kopiraj(TDataSet& iz, TDataSet& u, std::initializer_list<const char*> polja)
{
    for (const char* p : polja) u.FieldByName(p)->SetValue(iz.FieldByName(p)->AsVariant());
}

}  // namespace

const TZakljucakForm::Stope& TZakljucakForm::StopeTarife(int tarifa)
{
    // A tariff that is not found is remembered too, with zero rates, so it is searched for only
    // once. The returned reference survives later calls, because a std::map does not move its
    // entries when it grows.
    auto found = stope_.find(tarifa);
    if (found != stope_.end()) return found->second;
    Stope stope;  // 0 for a tariff missing from POR_RN.DB
    if (tPorez->FindKey({Variant(tarifa)})) stope = {Iznos(*tPorez, "Stopa2"), Iznos(*tPorez, "Stopa3")};
    return stope_.emplace(tarifa, stope).first->second;
}

void TZakljucakForm::Prenesi()
{
    TMyTable& rn = *tRN;
    const Variant n(BrojZakljucka);
    // The archive head and the day summaries share this one date, which is why Sys_Datum is
    // missing from the list copied below.
    const Variant d = Variant::FromDateTime(DatumObracuna(rn.FieldByName("Sys_Datum")->AsDateTime()));
    const bool storno = rn.FieldByName("Storno")->AsBoolean();
    const std::string vrsta = rn.FieldByName("Vrsta")->AsString();
    const Variant oznaka(OznakaStorna(storno)), vrstaRacuna(vrsta);
    const Variant operater(Cijeli(rn, "Operater"));
    const double predznak = PredznakRacuna(vrsta, storno);
    const double vrijednost = Iznos(rn, "Vrijednost"), gotovina = Iznos(rn, "Gotovina");
    const int placanje = Cijeli(rn, "Placanje");

    tRN2->Insert();
    tRN2->FieldByName("Prijenos")->SetValue(n);
    tRN2->FieldByName("Sys_Datum")->SetValue(d);
    Kopiraj(rn,
            *tRN2,
            {"Broj",
             "Sys_Time",
             "Operater",
             "Vrsta",
             "Storno",
             "Placanje",
             "Vrijednost",
             "Gotovina",
             "Uplaceno",
             "Kartica",
             "BrojRata",
             "IznosRate"});
    tRN2->Post();
    // Read only after Post, while tRN2 still stands on the new row. The archived lines carry this
    // Code in their Broj, not the receipt's own number.
    const Variant arhiva(Cijeli(*tRN2, "Code"));

    // The payment parts: the cash, then the rest under the receipt's own kind.
    auto placeno = [&](int vrstaPlacanja, double iznos) {
        const Variant k(vrstaPlacanja);
        // The amounts go in without the sign, since the receipt kind and storno mark in the key
        // keep returns and stornos in rows of their own.
        zbrojevi_.Pribroji(*tRN3, {n, d, operater, vrstaRacuna, oznaka, k}, {{"Vrijednost", iznos}}, true);
        zbrojevi_.Pribroji(*tRN4S, {n, d, vrstaRacuna, oznaka, k}, {{"Vrijednost", iznos}}, true);
        zbrojevi_.Pribroji(*tRN5, {n, operater, vrstaRacuna, oznaka, k}, {{"Vrijednost", iznos}}, true);
        zbrojevi_.Pribroji(*tRN6, {d, operater, vrstaRacuna, oznaka, k}, {{"Vrijednost", iznos}}, true);
    };
    // A receipt of 100 with 30 in cash and the rest by another kind books 30 under KodGotovine and
    // 70 under that kind. When the kind is cash itself, only Gotovina is booked, so nothing is
    // entered twice.
    if (gotovina > 0) placeno(KodGotovine, gotovina);
    if (placanje != KodGotovine) placeno(placanje, vrijednost - gotovina);

    double porez2 = 0, porez3 = 0;
    const Variant broj(Cijeli(rn, "Broj"));
    // Equal bounds confine the loop to this receipt's lines; without lines both tax sums stay 0.
    tRNS->SetRange({broj}, {broj});
    for (tRNS->First(); !tRNS->Eof(); tRNS->Next()) {
        TMyTable& s = *tRNS;
        tRN2S->Insert();
        tRN2S->FieldByName("Broj")->SetValue(arhiva);
        Kopiraj(s, *tRN2S, {"Stavka", "Vrsta", "Artikl", "Kolicina", "Vrijednost"});
        tRN2S->Post();

        const Variant vrstaStavke(Cijeli(s, "Vrsta")), artikl(Cijeli(s, "Artikl"));
        // The archive line above keeps the stored figures; from here on the summaries get signed
        // ones.
        const double kolicina = predznak * Iznos(s, "Kolicina"), iznos = predznak * Iznos(s, "Vrijednost"),
                     porez = predznak * Iznos(s, "Porez");
        zbrojevi_.Pribroji(
            *tRN3S, {n, vrstaStavke, artikl}, {{"Kolicina", kolicina}, {"Vrijednost", iznos}, {"Porez", porez}}, true);
        zbrojevi_.Pribroji(
            *tRN6s, {d, vrstaStavke, artikl}, {{"Kolicina", kolicina}, {"Vrijednost", iznos}, {"Porez", porez}}, true);
        // Lines of another Vrsta bring their stored Porez into the third tax and stay out of the
        // tariff summaries.
        if (Cijeli(s, "Vrsta") != 1) {
            porez3 += porez;
            continue;
        }
        const int tarifa = Cijeli(s, "Tarifa");
        const Stope& stope = StopeTarife(tarifa);
        const double osnovica = Iznos(s, "Kolicina") * Iznos(s, "Cijena1");
        // The sign is applied after rounding, so a return takes off exactly what the same sale
        // added. Quantity 2 at 50 gives a base of 100, and a rate of 25 gives 25 before rounding.
        const double p2 = predznak * Zaokruzi1(stope.potrosnja * osnovica * 0.01);
        const double p3 = predznak * Zaokruzi1(stope.pdv * osnovica * 0.01);
        porez2 += p2;
        porez3 += p3;
        zbrojevi_.Pribroji(*tRN7, {n, Variant(tarifa)}, {{"Vrijednost", iznos}, {"Porez2", p2}, {"Porez3", p3}}, false);
        zbrojevi_.Pribroji(*tRN8, {d, Variant(tarifa)}, {{"Vrijednost", iznos}, {"Porez2", p2}, {"Porez3", p3}}, false);
    }

    // porez2 and porez3 already carry the sign from the loop and must not be multiplied again.
    std::initializer_list<Pribrojnik> ukupno = {{"Vrijednost", predznak * vrijednost},
                                                {"Gotovina", predznak * gotovina},
                                                {"Porez2", porez2},
                                                {"Porez3", porez3}};
    zbrojevi_.Pribroji(*tRN5s, {d}, ukupno, true);
    zbrojevi_.Pribroji(*tRN4, {n}, ukupno, true);
}

}  // namespace brissa
