// An account field with its name, picker and key filter.
#include "kontaro/ledger/PoljeKonta.h"

#include "kontaro/common/Registar.h"
#include "platform/base/Text.h"

namespace kontaro {

void PoveziPoljeKonta(TCustomEdit* konto, TButton* gumb, TEdit* naziv, TTable* konta)
{
    PoveziPoljeSifre(
        konto,
        gumb,
        naziv,
        [](const std::string& nacin) { Pozovi1500300Konta(nacin); },
        [konta](const std::string& sifra) -> std::string {
            const std::string k = Trim(sifra);
            // A blank code returns before the search and shows an empty name. A successful search
            // leaves `konta` on the found row, which the two field reads below depend on.
            if (k.empty() || !NadjiPoIndeksu(konta, "", {Variant(k)})) return "";
            return konta->FieldByName("Sintetika_analitika")->AsString() + " " +
                   konta->FieldByName("Naziv")->AsString();
        });
    konto->OnKeyPress = [](TObject*, TChar& tipka) {
        TChar t = tipka;
        // This test must come before the digit filter, otherwise a letter would be dropped without
        // opening the picker.
        if (TipkaOtvaraIzbornik(t)) {
            std::string nacin;
            if (t != 0) AppendUtf8(nacin, t);
            // Zeroing the key swallows it, so the letter goes to the picker and not into the
            // field.
            tipka = 0;
            Pozovi1500300Konta(nacin);
        } else if (!JeZnamenka(tipka) && tipka != 8) {
            tipka = 0;
        }
    };
}

}  // namespace kontaro
