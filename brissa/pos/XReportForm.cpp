// The X report's window: the preparation of the X tables from the receipts
// and the way to their review.

#include "brissa/pos/XReportForm.h"

#include "brissa/components/FormRegistry.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/TableList.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/pos/FormTables.h"
#include "brissa/pos/Naplata.h"
#include "brissa/pos/PieGauge.h"
#include "brissa/pos/ReceiptSums.h"
#include "brissa/pos/XReviewForm.h"
#include "platform/base/Errors.h"
#include "platform/db/Session.h"
#include "platform/vcl/Application.h"

namespace brissa {

// Adds up the paid receipts into the X tables and opens their review. OtvoriVelikiX makes the
// window once, opens its tables and shows it; ZakljuciClick empties the X tables, then walks tRN
// and has ZbrojiRacun add each paid receipt. Rows keyed by payment or article gather in zbrojevi_
// and reach the tables at Upisi, while the totals row in tRN4 is posted with each receipt. Both
// must therefore be written before the same commit.
TVelikiXForm* VelikiXForm = nullptr;

namespace {

double Iznos(TDataSet& d, const char* field)
{
    return d.FieldByName(field)->AsFloat();
}
int Cijeli(TDataSet& d, const char* field)
{
    return static_cast<int>(d.FieldByName(field)->AsInteger());
}

}  // namespace

TVelikiXForm::TVelikiXForm(TComponent* AOwner) : TMyFormX(AOwner)
{
    SetName("VelikiXForm");
    SetCaption("Pregled prometa (X)");
    BorderStyle = bsToolWindow;
    BorderIcons = 0;
    Position = poScreenCenter;
    KeyPreview = true;
    SetBounds(0, 0, 254, 206);

    tRN = TablicaForme(this, "tRN", "lokal", "RN.DB", "Broj", true);
    tRNS = TablicaForme(this, "tRNS", "lokal", "RNS.DB", "Broj;Stavka", true);
    tRN3 = TablicaForme(this, "tRN3", "lokal", "XRN3.DB", "Sys_Datum;Operater;Vrsta;Storno;Placanje", true);
    tRN3S = TablicaForme(this, "tRN3S", "lokal", "XRN3S.DB", "Vrsta;Artikl", true);
    tRN4 = TablicaForme(this, "tRN4", "lokal", "XRN4.DB", "", true);
    tRN4S = TablicaForme(this, "tRN4S", "lokal", "XRN4S.DB", "Sys_Datum;Vrsta;Storno;Placanje", true);
    tRN5 = TablicaForme(this, "tRN5", "lokal", "XRN5.DB", "Operater;Vrsta;Storno;Placanje", true);
    tPlacanje2 = TablicaForme(this, "tPlacanje2", "global", "PLACANJE.DB", "Sifra", true);
    // The payment kinds are only looked up here, so changes are barred both by the form's own
    // flags and by ReadOnly.
    tPlacanje2->FreeToModify = tPlacanje2->FreeToInsert = tPlacanje2->FreeToDelete = false;
    tPlacanje2->ReadOnly = true;
    // The receipts are only read.
    for (TMyTable* t : {tRN.get(), tRNS.get()}) {
        t->FreeToModify = t->FreeToInsert = t->FreeToDelete = false;
        t->ReadOnly = true;
    }

    Bevel1 = MakeControl<TBevel>(this, this, "Bevel1", 6, 6, 242, 194);
    Progres = MakeControl<TPieGauge>(this, this, "Progres", 87, 16, 80, 80);
    Zakljuci = MakeControl<TMyBitBtn>(this, this, "Zakljuci", 27, 108, 200, 34);
    Zakljuci->SetCaption("Pripremi stanje (X)");
    Zakljuci->OnClick = [this](TObject* s) { ZakljuciClick(s); };
    bProvjeri = MakeControl<TMyBitBtn>(this, this, "bProvjeri", 27, 150, 200, 34);
    bProvjeri->SetCaption("Pregled stanja (X)");
    bProvjeri->OnClick = [this](TObject* s) { bProvjeriClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    TForm::OnHide = [this](TObject* s) { FormHide(s); };
    ZavrsiKreiranje();
}

TVelikiXForm::~TVelikiXForm()
{
    // Clears the global only if it points to this window, so that OtvoriVelikiX makes a new one
    // instead of using a dead pointer.
    if (VelikiXForm == this) VelikiXForm = nullptr;
}

void TVelikiXForm::FormShow(TObject*)
{
    for (TMyTable* t : {tRN.get(), tRN4.get()}) {
        AktivirajTablicu(t);
        t->Refresh();
    }
    Progres->MaxValue = 100;
    Progres->SetProgress(0);
    // Preparing needs at least one receipt, and the review needs a totals row from an earlier
    // preparation. Focus goes to the first button that is enabled, and nowhere if neither is.
    Zakljuci->SetEnabled(!tRN->IsEmpty());
    bProvjeri->SetEnabled(!tRN4->IsEmpty());
    SetCaption("Pregled prometa (X)");
    if (Zakljuci->Enabled())
        SetActiveControl(Zakljuci);
    else if (bProvjeri->Enabled())
        SetActiveControl(bProvjeri);
}

void TVelikiXForm::FormHide(TObject*)
{
    // A preparation leaves Zakljuci disabled, so both buttons are put back here; the next FormShow
    // decides afresh from the tables.
    Zakljuci->SetEnabled(true);
    bProvjeri->SetEnabled(true);
}

void TVelikiXForm::ZakljuciClick(TObject*)
{
    // Both buttons are off while the tables are rewritten, so neither a second run nor the review
    // can be started from them.
    Zakljuci->SetEnabled(false);
    bProvjeri->SetEnabled(false);
    // The X tables are written a hundred receipts to a transaction; what was
    // added before an error is kept.
    TDatabase* baza = TDatabase::FindDatabase("lokal");
    try {
        tRN->Refresh();
        Progres->SetProgress(0);
        Progres->MaxValue = tRN->RecordCount();
        Progres->Invalidate();
        // ZbrojiRacun compares each receipt's payment kind with this code, so it has to be found
        // before the walk.
        KodGotovineX = NadjiVrstuGotovine();
        // Sums left over from an earlier run would otherwise be added to the new ones.
        zbrojevi_.Odbaci();
        baza->StartTransaction();
        // The emptying shares a transaction with the first batch. An exception that gets here
        // before the first commit therefore rolls back to the rows of the previous preparation.
        for (TMyTable* t : {tRN4.get(), tRN4S.get(), tRN3.get(), tRN3S.get(), tRN5.get()}) {
            AktivirajTablicu(t);
            while (!t->IsEmpty()) {
                t->First();
                t->Delete();
            }
        }
        int zbrojeno = 0;
        for (tRN->First(); !tRN->Eof(); tRN->Next()) {
            // A receipt not paid yet (another till's current one) is no turnover.
            if (tRN->FieldByName("Placanje")->AsInteger() == 0) continue;
            // ZbrojiRacun has already shown the error. Leaving the loop instead of throwing lets
            // the code below commit the batch so far.
            if (!ZbrojiRacun()) break;
            Progres->AddProgress(1);
            Progres->Invalidate();
            // With batches of 100, 250 paid receipts are committed after the 100th and the 200th,
            // and the last 50 after the loop. Skipped receipts don't count.
            if (++zbrojeno % RacunaPoTransakciji == 0) {
                // The gathered sums must be written before the commit, or the totals row would be
                // saved without its matching summary rows.
                zbrojevi_.Upisi();
                baza->Commit();
                baza->StartTransaction();
            }
        }
        zbrojevi_.Upisi();
        baza->Commit();
        for (TMyTable* t : {tRN4.get(), tRN4S.get(), tRN3.get(), tRN3S.get(), tRN5.get()}) SpremiTablicu(t);
    } catch (const std::exception& e) {
        // Pending sums are dropped and open edits cancelled before the rollback, so nothing
        // half-done is left to be posted after it.
        zbrojevi_.Odbaci();
        for (TMyTable* t : Tablice())
            if (t->KursorOtvoren() && t->State() != dsBrowse) t->Cancel();
        baza->Rollback();
        DojaviGresku(e);
    }
    // The review is offered after a failure too, since the batches already committed can be looked
    // at.
    bProvjeri->SetEnabled(true);
    SetActiveControl(bProvjeri);
}

void TVelikiXForm::bProvjeriClick(TObject*)
{
    OtvoriPregledX();
}

// Catches its own exceptions, so the caller learns of a failure only from the result.
bool TVelikiXForm::ZbrojiRacun()
{
    try {
        TMyTable& rn = *tRN;
        // The date in the keys is the one DatumObracuna derives from the receipt's time stamp, not
        // the stamp itself.
        const Variant d = Variant::FromDateTime(DatumObracuna(rn.FieldByName("Sys_Datum")->AsDateTime()));
        const bool storno = rn.FieldByName("Storno")->AsBoolean();
        const std::string vrsta = rn.FieldByName("Vrsta")->AsString();
        const Variant oznaka(OznakaStorna(storno)), vrstaRacuna(vrsta), operater(Cijeli(rn, "Operater"));
        const double predznak = PredznakRacuna(vrsta, storno);
        const double vrijednost = Iznos(rn, "Vrijednost"), gotovina = Iznos(rn, "Gotovina");
        const int placanje = Cijeli(rn, "Placanje");
        // One payment goes into three summaries: by date and operator, by date, and by operator.
        // The amount is taken without predznak, as the receipt kind and the storno mark are part
        // of each key.
        auto placeno = [&](int vrstaPlacanja, double iznos) {
            const Variant k(vrstaPlacanja);
            zbrojevi_.Pribroji(*tRN3, {d, operater, vrstaRacuna, oznaka, k}, {{"Vrijednost", iznos}}, true);
            zbrojevi_.Pribroji(*tRN4S, {d, vrstaRacuna, oznaka, k}, {{"Vrijednost", iznos}}, true);
            zbrojevi_.Pribroji(*tRN5, {operater, vrstaRacuna, oznaka, k}, {{"Vrijednost", iznos}}, true);
        };
        // A mixed payment is split: a value of 100 with 30 in cash adds 30 to the cash kind and 70
        // to the receipt's own kind. When the receipt's kind is cash itself, only the first line
        // adds anything.
        if (gotovina > 0) placeno(KodGotovineX, gotovina);
        if (placanje != KodGotovineX) placeno(placanje, vrijednost - gotovina);

        const Variant broj(Cijeli(rn, "Broj"));
        // The index is Broj;Stavka, so giving just Broj for both ends limits the walk to this
        // receipt's lines.
        tRNS->SetRange({broj}, {broj});
        for (tRNS->First(); !tRNS->Eof(); tRNS->Next()) {
            TMyTable& s = *tRNS;
            // Article rows have no storno mark in their key, so the sign must be in the amounts:
            // with predznak -1, a quantity of 2 lowers the article's sum by 2.
            zbrojevi_.Pribroji(*tRN3S,
                               {Variant(Cijeli(s, "Vrsta")), Variant(Cijeli(s, "Artikl"))},
                               {{"Kolicina", predznak * Iznos(s, "Kolicina")},
                                {"Vrijednost", predznak * Iznos(s, "Vrijednost")},
                                {"Porez", predznak * Iznos(s, "Porez")}},
                               true);
        }
        // The single totals row: made by the first receipt.
        if (tRN4->IsEmpty())
            tRN4->Insert();
        else
            tRN4->Edit();
        // The totals row mixes all kinds of receipts, so these amounts are signed as well.
        for (auto [polje, iznos] : {std::pair{"Vrijednost", vrijednost}, std::pair{"Gotovina", gotovina}}) {
            TField* f = tRN4->FieldByName(polje);
            f->SetAsFloat(f->AsFloat() + predznak * iznos);
        }
        // RN counts receipts and takes no sign: a reversed one also adds 1.
        TField* rnBroj = tRN4->FieldByName("RN");
        rnBroj->SetAsInteger(rnBroj->AsInteger() + 1);
        tRN4->Post();
        return true;
    } catch (const std::exception& e) {
        // The caller still commits after a failure, so no table may be left in the middle of an
        // edit.
        for (TMyTable* t : Tablice())
            if (t->KursorOtvoren() && t->State() != dsBrowse) t->Cancel();
        DojaviGresku(e);
        return false;
    }
}

void OtvoriVelikiX()
{
    if (!VelikiXForm) VelikiXForm = CreateForm<TVelikiXForm>(Application);
    // If the tables can't be opened, the window isn't shown.
    if (OtvoriTabliceForme(VelikiXForm)) VelikiXForm->ShowModal();
}

}  // namespace brissa
