// A voucher line's calculated names, its check and the account edit's key filter.
#include "kontaro/common/StavkaTemeljnice.h"

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/Text.h"

namespace kontaro {

// Looks up a voucher line's account and unit to fill its display names, check the line as typed
// and name an account, and filters the keys of an account edit. The lookups move the register
// cursors they are given: after a hit the cursor stands on the found row, and the name or account
// kind is read from there. A refusal is returned as a value that names the field at fault; the
// check itself writes nothing.
void IzracunajPoljaStavke(TDataSet& st, TTable* konta, TTable* jedinice)
{
    const std::string konto = st.FieldByName("Konto")->AsString();
    std::string kontoNaziv = konto;
    if (!konto.empty() && konta->FindKey({Variant(konto)})) kontoNaziv += " " + konta->FieldByName("Naziv")->AsString();
    st.FieldByName("cfKontaNaziv")->SetAsString(Copy(kontoNaziv, 1, 100));
    const TField* j = st.FieldByName("Jedinica");
    std::string jedinica = j->IsNull() ? std::string() : j->AsString();
    // The null test guards the integer read. A null unit shows as empty text, while a stored 0 is
    // looked up like any other code.
    if (!j->IsNull() && jedinice->FindKey({Variant(j->AsInteger())}))
        jedinica += " " + jedinice->FieldByName("Naziv")->AsString();
    st.FieldByName("cfJediniceNaziv")->SetAsString(Copy(jedinica, 1, 60));
}

std::optional<Odbijanje> ProvjeriStavkuTemeljnice(TTable* konta, TTable* jedinice, const std::string& konto,
                                                  Currency duguje, Currency potrazuje, bool imaJedinicu,
                                                  const std::string& jedinica)
{
    const std::string k = Trim(konto);
    if (k.empty() || !konta->FindKey({Variant(k)}))
        return Odbijanje{"Konto koji ste upisali ne postoji u kontnom planu!", "Konto"};
    // Relies on the FindKey above having just placed `konta` on this account, so no other move of
    // the cursor may come between them.
    if (konta->FieldByName("Sintetika_analitika")->AsString() == "S")
        return Odbijanje{"Ne možete knjižiti na sintetički konto!", "Konto"};
    // A zero amount counts as not given: 100 and 0 passes, 100 and 20 is refused here, 0 and 0 by
    // the next test.
    if (duguje != Currency() && potrazuje != Currency())
        return Odbijanje{
            "Iznos stavke možete upisati ili samo na dugovnu ili samo na potražnu stranu, obrišite jedan od iznosa!",
            "Duguje"};
    if (duguje == Currency() && potrazuje == Currency()) return Odbijanje{"Niste upisali iznos stavke!", "Duguje"};
    if (imaJedinicu) {
        bool postoji = false;
        try {
            // std::stoi throws on text that does not start with a number and on one too large for
            // int; both end in the same refusal as an unknown unit.
            postoji = jedinice->FindKey({Variant(std::stoi(Trim(jedinica)))});
        } catch (const std::exception&) {
            postoji = false;
        }
        if (!postoji) return Odbijanje{"Šifra poslovne jedinice ne postoji!", "Jedinica"};
    }
    return std::nullopt;
}

std::string SifraINazivKonta(TTable* konta, const std::string& konto)
{
    if (konto.empty() || !konta->FindKey({Variant(konto)})) return "";
    return konta->FieldByName("Sintetika_analitika")->AsString() + " " + konta->FieldByName("Naziv")->AsString();
}

void FiltarKonta(char32_t& tipka)
{
    // The picker test gets a copy, so `tipka` still holds the typed key for the digit test.
    // Setting `tipka` to 0 is what drops a key.
    char32_t t = tipka;
    if (TipkaOtvaraIzbornik(t)) {
        tipka = 0;
        Pozovi1500300Konta("");
    } else if (!JeZnamenka(tipka)) {
        tipka = 0;
    }
}

}  // namespace kontaro
