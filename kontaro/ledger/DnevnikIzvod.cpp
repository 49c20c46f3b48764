// Bank statements in the journal window: the statement flag and the
// visibility of its controls, the turnover off the bank account, and the two
// buttons that write counter-items and subledger payments.
#include "kontaro/ledger/Dnevnik.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/ledger/Izvod.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

const char* const kNeuspjeloSpremanje = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";

}  // namespace

// Looks the document type up in the search set's own copy of the register, so the caller's grid
// does not move. A null document or an unknown code gives false and leaves *konto untouched. A
// code that is found fills *konto with the trimmed account even when Tip is not 1 and the answer
// is false, so callers must test the result before using the account.
bool Tfm2000100Dnegk::Izvod(const Variant& dokument, std::string* konto) const
{
    if (dokument.IsNull()) return false;
    // edTraziChange hands this same table to a search by sifrarnik_naziv, so the index is set
    // again on each call, before the key of type and code is looked up.
    TTable* vri = trazenje_.taVri_sif;
    vri->SetIndexName("");
    if (!vri->FindKey({Variant("dokum_gk"), dokument})) return false;
    if (konto) *konto = Trim(vri->FieldByName("Konto")->AsString());
    return !vri->FieldByName("Tip")->IsNull() && vri->FieldByName("Tip")->AsInteger() == 1;
}

// Runs on row changes, on a change of Kd_tip and at the end of PostaviNacin, so it has to cope
// with any table state. Whatever goes wrong while reading the document counts as "no statement"
// and hides the controls.
void Tfm2000100Dnegk::drgKd_tipChange(TObject*)
{
    bool izvod = false;
    try {
        TTable* g = nacinRada_ == nrPregled ? pregled_.taDneGk : uredjivanje_.taDneGk;
        // An empty table in browse has no row to read and gives null; while a first row is being
        // inserted the field is read as usual.
        Variant dokument =
            g->IsEmpty() && g->State() == dsBrowse ? Variant::Null() : g->FieldByName("Dokument")->Value();
        // During header entry the text in the edit box takes precedence over the field, so the
        // controls can follow a code that is not yet in the record.
        if (nacinRada_ == nrGlava && !Trim(deDokument->Text()).empty())
            dokument = Variant(std::int64_t(TekstUBroj(Trim(deDokument->Text()))));
        izvod = Izvod(dokument, nullptr);
    } catch (const std::exception&) {
        izvod = false;
    }
    jeIzvod_ = izvod;
    for (TControl* c : std::initializer_list<TControl*>{drgKd_tip, bbPrometStavke, bbSaldakontiStavke})
        c->SetVisible(izvod);
    const std::string tip = drgKd_tip->Value();
    // Example: on a statement, type "1" or "2" shows the partner and closing controls, while any
    // other value leaves just the type choice and the two buttons visible.
    const bool partner = izvod && (tip == "1" || tip == "2");
    for (TControl* c : std::initializer_list<TControl*>{
             lbPartner, deKd_partner, btKd_partner, edKd_partner, lbZatvaranje, deKd_zatvaranje})
        c->SetVisible(partner);
}

void Tfm2000100Dnegk::PrikaziPrometZiro(const Variant& dokument, std::int64_t knjizenje)
{
    Currency d, p;
    std::string konto;
    if (Izvod(dokument, &konto)) {
        TTable* s = StavkeKnjizenja(knjizenje);
        for (s->First(); !s->Eof(); s->Next()) {
            if (Trim(s->FieldByName("Konto")->AsString()) == konto) continue;
            d = d + IznosPolja(s->FieldByName("Duguje"));
            p = p + IznosPolja(s->FieldByName("Potrazuje"));
        }
        // Lifts the range so the table is not left narrowed to this posting.
        s->CancelRange();
    }
    // The third section of the format is for zero, so a zero total shows as a blank.
    lbDugujePrometZiro->SetCaption(FormatCurr(",0.00#####;; ", d));
    lbPotrazujePrometZiro->SetCaption(FormatCurr(",0.00####;; ", p));
}

void Tfm2000100Dnegk::bbPrometStavkeClick(TObject*)
{
    TTable* s = uredjivanje_.taStavGk;
    // A line still being entered or changed is dropped, not posted; its unsaved values are lost.
    if (s->State() == dsInsert || s->State() == dsEdit) s->Cancel();
    std::string konto;
    // This check stands before the lock, so leaving here has nothing to release.
    if (!Izvod(uredjivanje_.taDneGk->FieldByName("Dokument")->Value(), &konto)) return;
    if (!ZakljucajTablice({pregled_.taLockFink})) return;
    bool uspjelo = true;
    try {
        // Potvrdi is reached only if the writing did not throw. The transaction object lives
        // inside the try, so it is already gone when the handler cancels a half-filled row.
        Transakcija t(protustavke_.taStavGk);
        UpisiProtustavke(trazenje_.taStavGk, protustavke_.taStavGk, TekuceKnjizenje(), konto);
        t.Potvrdi();
    } catch (const std::exception&) {
        if (protustavke_.taStavGk->State() != dsBrowse) protustavke_.taStavGk->Cancel();
        uspjelo = false;
    }
    // Both outcomes pass through here: the handler above only notes the failure, and the message
    // waits until the lock is released, so an open dialog does not hold up others.
    OtkljucajTablice({pregled_.taLockFink});
    try {
        pregled_.taStavGk->Refresh();
        s->Refresh();
    } catch (const std::exception&) {}
    IzracunajPromet();
    FokusNa(bbUnosStavke);
    if (!uspjelo) PorukaDlg({"Obavijest"}, {"OK"}, kNeuspjeloSpremanje);
}

// Copies the header into a plain structure, then hands over the customer and supplier tables under
// one transaction. Each way out after locking releases both locks: the handler before it rethrows,
// the normal path before the message.
void Tfm2000100Dnegk::bbSaldakontiStavkeClick(TObject*)
{
    const std::vector<TTable*> brave = {pregled_.taLockKup, pregled_.taLockDob};
    if (!ZakljucajTablice(brave)) return;
    PrijenosUplata prijenos;
    try {
        TTable* u = uredjivanje_.taDneGk;
        GlavaIzvoda g;
        g.knjizenje = u->FieldByName("Knjizenje")->AsInteger();
        g.dokument = int(u->FieldByName("Dokument")->AsInteger());
        g.godina = int(u->FieldByName("Godina")->AsInteger());
        g.broj = u->FieldByName("Broj")->AsInteger();
        g.datum = u->FieldByName("Datum")->AsDateTime();
        Transakcija t(pregled_.taDneKup);
        prijenos = PrenesiUplate(trazenje_.taStavGk,
                                 g,
                                 pregled_.taDneKup,
                                 trazenje_.taDneKup,
                                 pregled_.taDneDob,
                                 trazenje_.taDneDob,
                                 TekstUBroj(TekucaGodina));
        t.Potvrdi();
    } catch (...) {
        // Rows left in edit or insert are cancelled first, because these tables belong to the
        // browsing set and stay open after the failure.
        for (TTable* d : {pregled_.taDneKup, pregled_.taDneDob})
            if (d->State() != dsBrowse) d->Cancel();
        OtkljucajTablice(brave);
        throw;  // nothing is copied; the program's error report tells why
    }
    OtkljucajTablice(brave);
    PorukaDlg({""}, {"OK"}, PorukaPrijenosa(prijenos));
}

}  // namespace kontaro
