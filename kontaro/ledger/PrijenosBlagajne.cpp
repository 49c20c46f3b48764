// A cash journal as one ledger posting: its groups, the cash account's totals,
// the checks and the write.
#include "kontaro/ledger/PrijenosBlagajne.h"

#include "kontaro/common/_0010000Func.h"
#include "kontaro/ledger/Blagajna.h"
#include "kontaro/common/VratiIndeks.h"
#include "platform/base/Text.h"

namespace kontaro {

std::vector<StavkaKnjizenja> StavkePrijenosa(TTable* dneblag, int sifblag, int brdnev, const std::string& kontoBlagajne)
{
    VratiIndeks vrati(dneblag);
    dneblag->CancelRange();
    if (dneblag->IndexName() != "sifblag_brdnev_konto_jed") dneblag->SetIndexName("sifblag_brdnev_konto_jed");
    dneblag->Refresh();
    // Fixing the first two index fields leaves the rows sorted by account and unit, which the
    // grouping below needs to meet each group as one run.
    dneblag->SetRange({Variant(sifblag), Variant(brdnev)}, {Variant(sifblag), Variant(brdnev)});
    TField* konto = dneblag->FieldByName("Konto");
    TField* jedinica = dneblag->FieldByName("Jedinica");
    TField* primitak = dneblag->FieldByName("Primitak");
    TField* izdatak = dneblag->FieldByName("Izdatak");

    std::vector<StavkaKnjizenja> stavke;
    Currency ukupnoPrimitak, ukupnoIzdatak;
    dneblag->First();
    while (!dneblag->Eof()) {
        const std::string k = konto->AsString();
        // A missing unit counts as 0, and the inner loop must map it the same way: only that loop
        // advances the table, so a mismatch on a group's first row would never end.
        const int j = jedinica->IsNull() ? 0 : int(jedinica->AsInteger());
        Currency sp, si;
        for (; !dneblag->Eof() && konto->AsString() == k && (jedinica->IsNull() ? 0 : jedinica->AsInteger()) == j;
             dneblag->Next()) {
            sp += IznosPolja(primitak);
            si += IznosPolja(izdatak);
        }
        ukupnoPrimitak += sp;
        ukupnoIzdatak += si;
        // Receipts of 100 and payments of 30 on one account give a credit of 100 and a debit of
        // 30, mirrored on the cash account below, so debits equal credits.
        if (sp != Currency()) stavke.push_back({k, Currency(), sp, j, false});
        if (si != Currency()) stavke.push_back({k, si, Currency(), j, false});
    }
    if (stavke.empty()) return stavke;
    // The totals can be zero while groups are not: receipts of 50 on one account and -50 on
    // another cancel out, and the posting balances without a cash line.
    if (ukupnoPrimitak != Currency())
        stavke.push_back({kontoBlagajne, ukupnoPrimitak, Currency(), std::nullopt, false});
    if (ukupnoIzdatak != Currency()) stavke.push_back({kontoBlagajne, Currency(), ukupnoIzdatak, std::nullopt, false});
    return stavke;
}

IshodPrijenosa PrenesiDnevnik(TData& d, int sifblag, int brdnev, TDateTime datum, const std::string& opis)
{
    // Refreshed first so that the checks below read the current desk and chart rows.
    d.taVri_sif->Refresh();
    d.taKonta->Refresh();
    const SifraBlagajne blagajna = CitajBlagajnu(d.taVri_sif, sifblag);
    // The order of the tests matters: the search places `taKonta` on the cash account, and the
    // kind test and the code read after it use that row. A synthetic account is refused.
    if (!blagajna.postoji || blagajna.konto.empty() || !NadjiPoIndeksu(d.taKonta, "", {Variant(blagajna.konto)}) ||
        SameText(d.taKonta->FieldByName("Sintetika_analitika")->AsString(), "S"))
        return IshodPrijenosa::losaBlagajna;
    const std::string kontoBlagajne = d.taKonta->FieldByName("Konto")->AsString();
    if (!DnevnikImaStavke(d.taDneblag, sifblag, brdnev)) return IshodPrijenosa::bezStavaka;
    if (DnevnikPrenesen(d.taDneGk, sifblag, brdnev)) return IshodPrijenosa::vecPrenesen;

    const std::vector<StavkaKnjizenja> stavke = StavkePrijenosa(d.taDneblag, sifblag, brdnev, kontoBlagajne);
    // Reached when the journal has items but every group sums to zero, unlike the earlier exit for
    // a journal without items.
    if (stavke.empty()) return IshodPrijenosa::saldoNula;
    GlavaKnjizenja glava;
    // The number is taken only after every check has passed, so a refused transfer asks for none.
    glava.knjizenje = SljedeceKnjizenje(d.taDneGk);
    glava.dokument = sifblag;
    glava.godina = TekstUBroj(TekucaGodina);
    glava.broj = brdnev;
    glava.datum = datum;
    UpisiKnjizenje(d.taDneGk, d.taStavGk, glava, opis, stavke);
    return IshodPrijenosa::prenesen;
}

}  // namespace kontaro
