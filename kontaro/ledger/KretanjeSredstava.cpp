// The movement of funds on an account, period by period.
#include "kontaro/ledger/KretanjeSredstava.h"

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/VratiIndeks.h"
#include "platform/base/DateFormat.h"

namespace kontaro {

int TjedanUMjesecu(int dan)
{
    // Days 29 to 31 stay in week 4, which gives each month exactly four weeks; the `(m - 1) * 4`
    // in Razdoblje relies on that.
    return dan <= 7 ? 1 : dan <= 14 ? 2 : dan <= 21 ? 3 : 4;
}

KretanjeSredstava PraznaRazdoblja(PrikazPo prikaz, int godina)
{
    KretanjeSredstava k;
    switch (prikaz) {
        case PrikazPo::danima: {
            const TDateTime prvi = EncodeDate(godina, 1, 1);
            // The distance between two New Year's Days is 365 or 366, so leap years need no case
            // of their own.
            const int dana = int(EncodeDate(godina + 1, 1, 1) - prvi);
            for (int d = 0; d < dana; ++d) k.oznake.push_back(DateToStr(prvi + d).substr(0, 6));
            break;
        }
        case PrikazPo::tjednima:
            for (int m = 1; m <= 12; ++m)
                for (int w = 1; w <= 4; ++w) k.oznake.push_back(std::to_string(m) + "/" + std::to_string(w));
            break;
        case PrikazPo::mjesecima:
            for (int m = 1; m <= 12; ++m) k.oznake.push_back(std::to_string(m));
            break;
    }
    k.priliv.assign(k.oznake.size(), Currency());
    k.odliv = k.stanje = k.priliv;
    return k;
}

int Razdoblje(PrikazPo prikaz, int godina, TDateTime datum)
{
    int g = 0, m = 0, d = 0;
    DecodeDate(datum, g, m, d);
    // The caller must test for this 0 before it subtracts 1 to get a vector index.
    if (g != godina) return 0;
    switch (prikaz) {
        // Counting from 31 December makes 1 January day 1, and 1 March day 60, or 61 in a leap
        // year. The cast drops any time of day.
        case PrikazPo::danima: return int(datum - EncodeDate(godina - 1, 12, 31));
        // 15 March falls in week 3, so it gives (3 - 1) * 4 + 3 = 11, the period labelled "3/3".
        case PrikazPo::tjednima: return (m - 1) * 4 + TjedanUMjesecu(d);
        case PrikazPo::mjesecima: return m;
    }
    return 0;
}

KretanjeSredstava IzracunajKretanje(TTable* stavgk, TTable* dnegk, const std::string& konto, PrikazPo prikaz,
                                    int godina)
{
    KretanjeSredstava k = PraznaRazdoblja(prikaz, godina);
    VratiIndeks vratiStavke(stavgk);
    VratiIndeks vratiGlave(dnegk);
    stavgk->CancelRange();
    if (stavgk->IndexName() != "konto_datum") stavgk->SetIndexName("konto_datum");
    stavgk->Refresh();
    dnegk->CancelRange();
    // The headers are searched by `Knjizenje` alone below, which needs the table's primary index.
    if (!dnegk->IndexName().empty()) dnegk->SetIndexName("");
    dnegk->Refresh();
    TField* kontoPolje = stavgk->FieldByName("Konto");
    TField* datum = stavgk->FieldByName("Datum");
    TField* knjizenje = stavgk->FieldByName("Knjizenje");
    TField* duguje = stavgk->FieldByName("Duguje");
    TField* potrazuje = stavgk->FieldByName("Potrazuje");
    // The index keeps accounts with the same beginning together, so the first one that differs
    // ends the loop. An empty `konto` matches every account.
    for (stavgk->FindNearest({Variant(konto)}); !stavgk->Eof(); stavgk->Next()) {
        if (kontoPolje->AsString().compare(0, konto.size(), konto) != 0) break;
        if (datum->IsNull()) continue;
        const int p = Razdoblje(prikaz, godina, datum->AsDateTime());
        if (p == 0) continue;
        // An item whose header is not found counts as an ordinary movement.
        const bool pocetno = dnegk->FindKey({knjizenje->Value()}) && dnegk->FieldByName("Dokument")->AsInteger() == 1;
        const Currency d = IznosPolja(duguje), c = IznosPolja(potrazuje);
        const auto i = std::size_t(p - 1);
        if (!pocetno) {
            k.priliv[i] += d;
            k.odliv[i] += c;
        }
        // Up to here `stanje` holds just each period's net change; the loop below turns it into
        // the running balance. Changes of 100, -30 and 0 become 100, 70 and 70, so a period
        // without items carries the balance on.
        k.stanje[i] += d - c;
    }
    for (std::size_t i = 1; i < k.stanje.size(); ++i) k.stanje[i] += k.stanje[i - 1];
    return k;
}

void KorakAnimacije(PrikazPo prikaz, int perioda, double& minimum, double& maksimum)
{
    // Past the last period (a chart panned by hand stands between positions) it starts again too.
    if (minimum >= perioda) {
        minimum = prikaz == PrikazPo::danima ? -14 : -11;
        maksimum = 0;
        return;
    }
    // Both ends move together, which keeps the window's width. For months it goes from -11 up to
    // 12 in 23 steps, and the next call starts it over.
    minimum += 1;
    maksimum += 1;
}

}  // namespace kontaro
