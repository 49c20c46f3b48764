// The transfer of a pro-forma into an invoice: numbering, the copied head and
// items, the pro-forma's new status and the VAT-book row in one transaction.
#include "kontaro/invoicing/PrijenosPredracuna.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/invoicing/RacunVP.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {

// Turns one pro-forma into an invoice. `PrenesiPredracun` first settles the invoice number and has
// `ZbrojiPredracun` sum the items, both before the transaction begins, then writes head, items,
// the pro-forma's status and, if asked, the VAT-book row inside it. The same sums go into the
// invoice head and the VAT book. The cursors are shared with the caller, so each is freed of its
// old range and put on the needed index before it is walked.
void Indeksiraj(TTable* t, const char* indeks)
{
    t->CancelRange();
    if (t->IndexName() != indeks) t->SetIndexName(indeks);
    t->Refresh();
}

}  // namespace

// `iznos` includes the tax and `porez` is the tax alone. Net price 10, quantity 3 and rate 25 give
// 30 net, so 37,5 is added to `iznos` and 7,5 to `porez`. The running total is rounded after each
// item, so items have to be summed one by one to get the same figures.
ZbrojeviKnjige ZbrojiPredracun(TTable* stavke, const Variant& godina, const Variant& broj)
{
    ZbrojeviKnjige z;
    for (const StavkaRacuna& s : StavkeRacuna(stavke, godina, broj)) {
        const long double iznos = NetoCijena(s) * s.kolicina;
        z.iznos = Currency::FromScaled(static_cast<long double>(z.iznos.Raw()) +
                                       iznos * (s.porezStopa * 0.01L + 1) * Currency::Scale);
        z.porez = Currency::FromScaled(static_cast<long double>(z.porez.Raw()) +
                                       iznos * s.porezStopa * 0.01L * Currency::Scale);
    }
    return z;
}

IshodPrijenosa PrenesiPredracun(const TablicePrijenosa& d, TTable* pred, TDateTime datum, bool uKnjigu)
{
    IshodPrijenosa ishod;
    const Variant godina = pred->FieldByName("Godina")->Value();
    const Variant broj = pred->FieldByName("Broj")->Value();
    TTable* irnv = d.irnv;
    Indeksiraj(irnv, "god_broj");
    // On the year and number index this is the last invoice of the whole table, of whatever year:
    // if it has number 57, 58 is proposed. An empty table starts at 1.
    irnv->Last();
    const int predlozen = irnv->IsEmpty() ? 1 : int(irnv->FieldByName("Broj")->AsInteger()) + 1;
    ishod.godina = int(godina.AsInteger());
    ishod.broj = SlobodanBrojRacuna(irnv, ishod.godina, predlozen);
    // Drops any range still on the cursor after the number search, before the new head is appended
    // through it.
    irnv->CancelRange();
    const ZbrojeviKnjige zbroj = ZbrojiPredracun(d.predSt, godina, broj);

    // Declared outside the `try`, so the transaction is still open while the handler below cancels
    // unposted records.
    Transakcija t(irnv);
    try {
        irnv->Append();
        irnv->FieldByName("Godina")->SetValue(godina);
        irnv->FieldByName("Broj")->SetAsInteger(ishod.broj);
        irnv->FieldByName("Datum")->SetAsDateTime(datum);
        // Fields taken over unchanged under the same names. The date is not among them: the
        // invoice gets `datum`, and the pro-forma's own date goes to `PredDat`.
        for (const char* polje : {"Partner",
                                  "TipIrnv",
                                  "Skladiste",
                                  "Cjenik",
                                  "ModelPlac",
                                  "NacinPlac",
                                  "Dospjece",
                                  "TekstPrije",
                                  "TekstIza",
                                  "Fakturirao",
                                  "Odobrio",
                                  "Jedinica",
                                  "Tip_ira",
                                  "Tip_ira_unos"})
            irnv->FieldByName(polje)->SetValue(pred->FieldByName(polje)->Value());
        irnv->FieldByName("PredGod")->SetValue(godina);
        irnv->FieldByName("PredBroj")->SetValue(broj);
        irnv->FieldByName("PredDat")->SetValue(pred->FieldByName("Datum")->Value());
        irnv->FieldByName("PredIznos")->SetAsFloat(zbroj.iznos.ToDouble());
        irnv->Post();

        TTable* iz = d.predSt;
        Indeksiraj(iz, "god_broj_redbr");
        // With no master behind this cursor, the range is all that limits the copy to this
        // pro-forma's items.
        iz->SetRange({godina, broj}, {godina, broj});
        for (iz->First(); !iz->Eof(); iz->Next()) {
            d.irnvSt->Append();
            d.irnvSt->FieldByName("Godina")->SetValue(godina);
            d.irnvSt->FieldByName("Broj")->SetAsInteger(ishod.broj);
            for (const char* polje : {"Redbr", "Sifra", "Kolicina", "Nc", "Marza", "Rabat", "PorezTb", "PorezStopa"})
                d.irnvSt->FieldByName(polje)->SetValue(iz->FieldByName(polje)->Value());
            d.irnvSt->Post();
        }
        iz->CancelRange();

        pred->Edit();
        pred->FieldByName("Status_pred")->SetAsInteger(1);
        pred->Post();

        if (uKnjigu) {
            // A row that cannot be written leaves no half of itself: the invoice stands, the user is told.
            try {
                UpisiRacunUKnjigu(d.ira, d.partneri, *irnv, zbroj);
                ishod.uKnjizi = true;
            } catch (const std::exception& e) {
                // Without this handler a VAT-book error would reach the outer one and take the
                // invoice down with it. The half-filled row is cancelled, the reason is kept in
                // `greskaKnjige`, and the transaction goes on to be confirmed.
                if (d.ira->State() == dsInsert) d.ira->Cancel();
                ishod.greskaKnjige = e.what();
            }
        }
        t.Potvrdi();
    } catch (...) {
        // Only cursors left in insert or edit are cancelled. The range on the pro-forma's items is
        // dropped as well, so the caller gets its cursors back in browsing before the exception
        // goes on.
        for (TTable* tab : {irnv, d.irnvSt, pred})
            if (tab->State() == dsInsert || tab->State() == dsEdit) tab->Cancel();
        d.predSt->CancelRange();
        throw;
    }
    return ishod;
}

}  // namespace kontaro
