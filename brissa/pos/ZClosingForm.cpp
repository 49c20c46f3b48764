// The Z closing's window and its run: the number shown, the checks before
// it starts, the receipts moved one by one, the tables saved.

#include "brissa/pos/ZClosingForm.h"

#include "brissa/components/FormRegistry.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/TableList.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/pos/FormTables.h"
#include "brissa/pos/Naplata.h"
#include "brissa/pos/PieGauge.h"
#include "brissa/pos/ReceiptSums.h"
#include "platform/base/Errors.h"
#include "platform/db/Session.h"
#include "platform/vcl/Application.h"

#include <algorithm>

namespace brissa {

// Runs the Z closing: FormShow works out the next number, and ZakljuciClick checks, asks, and
// moves the receipts out of tRN until it is empty. Receipts go in growing batches, each in one
// transaction; a batch that fails is undone and repeated receipt by receipt, so that only the
// failing one and those after it stay behind. Moving a receipt and deleting it share a
// transaction, and the sums gathered in zbrojevi_ are written just before each commit.
TZakljucakForm* ZakljucakForm = nullptr;
// Set when the window is shown and again from the posted RN4 row, which has the last word.
int BrojZakljucka = 0;
int KodGotovine = 0;

namespace {
// The most receipts of one transaction of the closing.
constexpr int NajvecaSkupinaZakljucka = 800;
}  // namespace

TZakljucakForm::TZakljucakForm(TComponent* AOwner) : TMyFormX(AOwner)
{
    SetName("ZakljucakForm");
    SetCaption("Zaključak br. ");
    BorderStyle = bsToolWindow;
    BorderIcons = 0;
    Position = poScreenCenter;
    KeyPreview = true;
    SetBounds(0, 0, 254, 168);

    tRN = TablicaForme(this, "tRN", "lokal", "RN.DB", "Broj", true);
    tRNS = TablicaForme(this, "tRNS", "lokal", "RNS.DB", "Broj;Stavka", true);
    tRN2 = TablicaForme(this, "tRN2", "lokal", "RN2.DB", "Code", true);
    tRN2S = TablicaForme(this, "tRN2S", "lokal", "RN2S.DB", "Broj;Stavka", true);
    tRN3 = TablicaForme(this, "tRN3", "lokal", "RN3.DB", "Prijenos;Sys_Datum;Operater;Vrsta;Storno;Placanje", true);
    tRN3S = TablicaForme(this, "tRN3S", "lokal", "RN3S.DB", "Prijenos;Vrsta;Artikl", true);
    tRN4 = TablicaForme(this, "tRN4", "lokal", "RN4.DB", "Prijenos", true);
    tRN4S = TablicaForme(this, "tRN4S", "lokal", "RN4S.DB", "Prijenos;Sys_Datum;Vrsta;Storno;Placanje", true);
    tRN5 = TablicaForme(this, "tRN5", "lokal", "RN5.DB", "Prijenos;Operater;Vrsta;Storno;Placanje", true);
    // RN5S, RN6, RN6S and RN8 are indexed from the date on and carry no closing number, unlike the
    // tables whose index starts with Prijenos.
    tRN5s = TablicaForme(this, "tRN5s", "lokal", "RN5S.DB", "Sys_Datum", true);
    tRN6 = TablicaForme(this, "tRN6", "lokal", "RN6.DB", "Sys_Datum;Operater;Vrsta;Storno;Placanje", true);
    tRN6s = TablicaForme(this, "tRN6s", "lokal", "RN6S.DB", "Sys_Datum;Vrsta;Artikl", true);
    tRN7 = TablicaForme(this, "tRN7", "lokal", "RN7.DB", "Prijenos;Tarifa", true);
    tRN8 = TablicaForme(this, "tRN8", "lokal", "RN8.DB", "Sys_Datum;Tarifa", true);
    tPorez = TablicaForme(this, "tPorez", "global", "POR_RN.DB", "CODE", true);
    tPlacanje2 = TablicaForme(this, "tPlacanje2", "global", "PLACANJE.DB", "Sifra", true);
    // The tax and payment tables are only looked up during a closing, so changes to them are
    // barred.
    for (TMyTable* t : {tPorez.get(), tPlacanje2.get()}) {
        t->FreeToModify = t->FreeToInsert = t->FreeToDelete = false;
        t->ReadOnly = true;
    }
    // A receipt head leaves with its lines, each checked as a delete of its own.
    tRN->BeforeDelete = [this](TDataSet&) { tRNS->DeleteRecords(); };

    Bevel1 = MakeControl<TBevel>(this, this, "Bevel1", 6, 6, 242, 156);
    Progres = MakeControl<TPieGauge>(this, this, "Progres", 87, 16, 80, 80);
    Zakljuci = MakeControl<TMyBitBtn>(this, this, "Zakljuci", 27, 112, 200, 34);
    Zakljuci->SetCaption("Zaključi blagajnu");
    Zakljuci->OnClick = [this](TObject* s) { ZakljuciClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    ZavrsiKreiranje();
}

TZakljucakForm::~TZakljucakForm()
{
    if (ZakljucakForm == this) ZakljucakForm = nullptr;
}

// The index on Prijenos puts the highest number last: after closing 41 the window shows 42, and
// with no closings it shows 1.
void TZakljucakForm::FormShow(TObject*)
{
    AktivirajTablicu(tRN4.get());
    if (!tRN4->IsEmpty()) {
        tRN4->Last();
        BrojZakljucka = static_cast<int>(tRN4->FieldByName("Prijenos")->AsInteger()) + 1;
    } else {
        BrojZakljucka = 1;
    }
    Progres->MaxValue = 100;
    Progres->SetProgress(0);
    SetCaption("Zaključak br. " + std::to_string(BrojZakljucka));
    SetActiveControl(Zakljuci);
}

// Changes no data: a false result leaves the receipts as they were, with the reason already shown.
bool TZakljucakForm::MozeZapoceti()
{
    if (OtvaranjaDrugihKopija(tRN.get()) > 0 || OtvaranjaDrugihKopija(tRNS.get()) > 0) {
        Poruka("Račune upravo koristi druga kasa.\r\nZaključak je moguć kad se druge kase zatvore.");
        return false;
    }
    // Separate local tables do the checking, so the walk doesn't move the form's own cursors or
    // meet their ranges; they go away on return.
    TTable glave, stavke;
    for (TTable* t : {&glave, &stavke}) t->SetDatabaseName("lokal");
    glave.SetTableName("RN");
    glave.SetIndexFieldNames("Broj");
    stavke.SetTableName("RNS");
    stavke.SetIndexFieldNames("Broj;Stavka");
    glave.Open();
    stavke.Open();
    std::vector<int> nenaplaceni = NenaplaceniRacuni(glave, stavke);
    if (!nenaplaceni.empty()) {
        Poruka(PorukaNenaplacenih(nenaplaceni));
        return false;
    }
    return true;
}

void TZakljucakForm::ZakljuciClick(TObject*)
{
    AktivirajTablicu(tRN.get());
    if (tRN->IsEmpty()) {
        Poruka("Blagajna je prazna.");
        Close();
        return;
    }
    // The checks come before the question, so the user isn't asked to confirm a closing that can't
    // start.
    if (!MozeZapoceti()) return;
    if (!PitajDaNe("Nakon zaključenja kase, ne magu\r\nse mijenjati uneseni računi.\r\nJeste li sigurni da\r\n"
                   "želite zaključiti kasu ?"))
        return;
    Zakljuci->SetEnabled(false);
    try {
        Progres->SetProgress(0);
        Progres->MaxValue = tRN->RecordCount();
        Progres->Invalidate();
        KodGotovine = NadjiVrstuGotovine();
        // Both are emptied so that nothing from an earlier press carries over into this run.
        stope_.clear();
        zbrojevi_.Odbaci();
        // After a failed run the row may already be there; pressing again without reopening the
        // window then goes on under the same number. The row is posted before a batch opens its
        // transaction, so undoing a batch doesn't remove it.
        if (!tRN4->FindKey({Variant(BrojZakljucka)})) {
            tRN4->Insert();
            tRN4->Post();
            // Prijenos isn't set here, so the number is read back from the posted row.
            BrojZakljucka = static_cast<int>(tRN4->FieldByName("Prijenos")->AsInteger());
        }
        // The first hundred are closed at once; the batches then grow, each
        // one write to the disk.
        int skupina = RacunaPoTransakciji;
        while (!tRN->IsEmpty()) {
            if (PrenesiSkupinu(skupina)) {
                // Starting from 100 the batches run 100, 200, 400, 800, and then stay at 800.
                skupina = std::min(2 * skupina, NajvecaSkupinaZakljucka);
                continue;
            }
            // Again one by one: the receipts before the one that fails are
            // closed, and its own error is shown.
            bool uspjelo = true;
            // Repeats at most the failed batch. If every receipt now passes, the outer loop goes
            // on with batches of the same size; the first that fails ends the closing.
            for (int i = 0; i < skupina && !tRN->IsEmpty() && uspjelo; ++i) {
                tRN->First();
                if ((uspjelo = PrenesiRacun())) Progres->AddProgress(1);
            }
            Progres->Invalidate();
            if (!uspjelo) break;
        }
        // Reached after a failure in a single receipt as well, because the receipts before it are
        // committed and must be saved too.
        for (TMyTable* t : {tRN2.get(),
                            tRN2S.get(),
                            tRN4.get(),
                            tRN4S.get(),
                            tRN3.get(),
                            tRN3S.get(),
                            tRN5.get(),
                            tRN5s.get(),
                            tRN6.get(),
                            tRN6s.get(),
                            tRN7.get(),
                            tRN8.get(),
                            tRN.get(),
                            tRNS.get()})
            SpremiTablicu(t);
    } catch (const std::exception& e) {
        DojaviGresku(e);
    }
    // The button comes back after an error too, so the rest can be tried again.
    Zakljuci->SetEnabled(true);
    SetActiveControl(Zakljuci);
    tRN->Refresh();
    // The emptied receipt table is the sign of success. If receipts remain, the window stays open.
    if (tRN->IsEmpty()) {
        Poruka("Vora je zaključena.");
        Close();
    }
}

// Needs an open transaction and tRN on the receipt to move. Deleting the head sets off
// BeforeDelete, which removes the rows of tRNS in its current range.
void TZakljucakForm::PrenesiTekuci()
{
    // A head left without lines and payment is no receipt: it only goes.
    if (tRN->FieldByName("Placanje")->AsInteger() != 0)
        Prenesi();
    else {
        const Variant broj(static_cast<int>(tRN->FieldByName("Broj")->AsInteger()));
        // The head's delete clears whatever range tRNS has, so the range must be this receipt's
        // and not the previous one's.
        tRNS->SetRange({broj}, {broj});
    }
    tRN->Delete();
}

// The order matters: gathered sums are dropped and open edits cancelled first, then the
// transaction is rolled back, and only then are the tables reread, so that the cursors show the
// restored rows.
void TZakljucakForm::Ponisti()
{
    zbrojevi_.Odbaci();
    for (TMyTable* t : Tablice())
        if (t->KursorOtvoren() && t->State() != dsBrowse) t->Cancel();
    TDatabase::FindDatabase("lokal")->Rollback();
    for (TMyTable* t : Tablice())
        if (t->KursorOtvoren()) t->Refresh();
}

// Moves the receipt at the cursor in a transaction of its own. Unlike PrenesiSkupinu it shows the
// error, as there is no further retry in this run.
bool TZakljucakForm::PrenesiRacun()
{
    TDatabase* baza = TDatabase::FindDatabase("lokal");
    baza->StartTransaction();
    try {
        PrenesiTekuci();
        zbrojevi_.Upisi();
        baza->Commit();
        return true;
    } catch (const std::exception& e) {
        Ponisti();
        DojaviGresku(e);
        return false;
    }
}

// Moves up to koliko receipts in one transaction, all or none. A failure is not shown, because the
// caller repeats the batch singly and the error appears there.
bool TZakljucakForm::PrenesiSkupinu(int koliko)
{
    TDatabase* baza = TDatabase::FindDatabase("lokal");
    // Kept for a failure: if the gauge stood at 100 and the 30th receipt fails, it has reached 129
    // and goes back to 100, so the repeat doesn't count receipts twice.
    const int napredak = Progres->Progress();
    baza->StartTransaction();
    try {
        // A receipt deleted leaves the cursor on the next one.
        tRN->First();
        for (int i = 0; i < koliko && !tRN->IsEmpty(); ++i) {
            PrenesiTekuci();
            Progres->AddProgress(1);
        }
        // The sums of the whole batch are written once, inside the transaction that deletes its
        // receipts, so neither can be saved without the other.
        zbrojevi_.Upisi();
        baza->Commit();
        Progres->Invalidate();
        return true;
    } catch (const std::exception&) {
        Ponisti();
        Progres->SetProgress(napredak);
        return false;
    }
}

void OtvoriZakljucak()
{
    if (!ZakljucakForm) ZakljucakForm = CreateForm<TZakljucakForm>(Application);
    // The window is kept between closings, but its tables are opened anew here; if that fails, it
    // isn't shown.
    if (OtvoriTabliceForme(ZakljucakForm)) ZakljucakForm->ShowModal();
}

}  // namespace brissa
