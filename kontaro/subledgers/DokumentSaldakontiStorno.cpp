// Storno: a counter-document of kind 4 for the document under the grid's
// cursor, with its amount and every voucher line negated, and the document's
// matchings removed so that its partners' documents are open again. The
// whole storno is one write under the ledger's lock: it is stored entirely
// or not at all.
#include "kontaro/subledgers/DokumentSaldakonti.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/UpisDokumenta.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "platform/base/DateTime.h"
#include "platform/base/Errors.h"
#include "platform/vcl/Application.h"

#include <exception>
#include <vector>

namespace kontaro {

namespace {

// Cancels the document under the grid's cursor by writing its counter-document. The click handler
// asks, locks, calls Storniraj, unlocks, refreshes and then reports the text Storniraj returned.
// Storniraj first checks whether the document may be cancelled, then reads the next free numbers,
// writes the negated copy and deletes the matchings. The numbers hold only while the lock is held,
// so reading and writing stay in one call.
double Negirano(const TField* f)
{
    // Null counts as zero. Subtracting from 0.0 turns 125.40 into -125.40 and leaves an empty side
    // at plain 0, where a unary minus would give -0.0.
    return 0.0 - (f->IsNull() ? 0.0 : f->AsFloat());
}

}  // namespace

void TfmDokumentSaldakonti::bbStornirajClick(TObject*)
{
    // Storniraj is the second button, so an answer other than 2 leaves before the lock is taken.
    if (PorukaDlg({""}, {"Prekid", "Storniraj"}, "Storniranje tekućeg dokumenta?!") != 2) return;
    // This text stands when the lock is not obtained, since Storniraj then does not run.
    std::string poruka = "Neuspjelo storniranje";
    std::exception_ptr greska;
    TTable* brava = Brava(pregled_);
    if (ZakljucajTablice({brava})) {
        try {
            poruka = Storniraj();
        } catch (const std::exception&) {
            poruka = "Neuspjelo storniranje";
            greska = std::current_exception();
        }
    }
    OtkljucajTablice({brava});
    // Storniraj opens the wait window and returns or throws without closing it, so it is closed
    // here for all its exits.
    if (CekajOtvoren) CekajProzor("zatvori", {});
    try {
        Pregled()->Refresh();  // the list shows the storno and the matchings gone at once
    } catch (const std::exception&) {
        // the list catches up when its cursor moves
    }
    // Shown after the unlocking, so the tables are not held while the message waits for an answer.
    PorukaDlg({"Obavijest"}, {"OK"}, poruka);
    // The kept exception is rethrown so that HandleException runs inside a handler, with the
    // original error as the current one.
    if (greska) {
        try {
            std::rethrow_exception(greska);
        } catch (const std::exception&) {
            Application->HandleException(this);
        }
    }
}

std::string TfmDokumentSaldakonti::Storniraj()
{
    TTable* p = Pregled();
    if (p->IsEmpty()) return "Neuspjelo storniranje";
    CekajProzor("otvori", {"", "Storniranje u toku..."});
    const std::int64_t knjizenje = p->FieldByName("Knjizenje")->AsInteger();
    TTable* rad = Dokumenti(rad_);
    TTable* storno = Dokumenti(cetvrti_);
    storno->CancelRange();
    // Under this index the storno documents are found by the Knjizenje of the document they
    // cancel, as Storniran expects.
    storno->SetIndexName("brojstorknj");
    if (Storniran(storno, knjizenje)) return "Dokument je već storniran!";
    if (vrsta_ == vdRacun) {
        const Variant godina = p->FieldByName("Godina")->Value(), broj = p->FieldByName("Broj")->Value();
        rad->CancelRange();
        rad->SetIndexName("dokument_godinarn_brojrn");
        rad->SetRange({Variant(vdObavijest), godina, broj}, {Variant(vdObavijest), godina, broj});
        bool ziva = false;
        // Stops at the first notice without a storno. An invoice with two notices, one of them
        // cancelled, is still refused.
        for (rad->First(); !rad->Eof() && !ziva; rad->Next())
            ziva = !Storniran(storno, rad->FieldByName("Knjizenje")->AsInteger());
        rad->CancelRange();
        if (ziva) return "Postoji knjižna obavijest za taj račun koja nije stornirana!";
    }

    // Numbers, read under the lock they are written with.
    const int godina = CijeliBroj(TekucaGodina);
    // Each number is the last one in its series plus one, or 1 when the series is empty: after
    // Broj 41 comes 42. The storno's own number runs within its kind and the current year, not the
    // original's year.
    std::int64_t novo = 1, broj = 1, temeljnica = 1;
    if (TTable* t = Posljednji(rad, "", {}, {})) novo = t->FieldByName("Knjizenje")->AsInteger() + 1;
    if (TTable* t = Posljednji(
            rad, "dokument_godina_broj", {Variant(vdStorno), Variant(godina)}, {Variant(vdStorno), Variant(godina)}))
        broj = t->FieldByName("Broj")->AsInteger() + 1;
    rad->CancelRange();
    // The voucher code comes from the cancelled document's kind, so the storno continues that
    // kind's voucher series.
    const int kod = strana_.Temeljnica(vrsta_);
    if (TTable* t = Posljednji(
            pregled_.taDneGk, "dokument_godina_broj", {Variant(kod), Variant(godina)}, {Variant(kod), Variant(godina)}))
        temeljnica = t->FieldByName("Broj")->AsInteger() + 1;
    pregled_.taDneGk->CancelRange();

    TTable* stavke = Stavke(rad_);
    // Lives until the method ends; Potvrdi is reached only after the document is written and the
    // matchings are deleted.
    Transakcija t(Dokumenti(cetvrti_));
    try {
        GlavaDokumenta glava;
        glava.knjizenje = novo;
        glava.dokument = vdStorno;
        glava.godina = godina;
        glava.broj = broj;
        glava.datum = Date();
        if (!p->FieldByName("Partner")->IsNull()) glava.partner = p->FieldByName("Partner")->AsInteger();
        glava.iznos = Negirano(p->FieldByName("Iznos"));
        // This link to the original is what marks it as cancelled.
        glava.brojStorniranog = knjizenje;
        if (!p->FieldByName("DokumTem")->IsNull()) glava.dokumTem = p->FieldByName("DokumTem")->AsInteger();
        glava.brojTemeljnice = temeljnica;
        // Every line negated on its own side, its number kept.
        std::vector<StavkaDokumenta> noveStavke;
        stavke->CancelRange();
        stavke->SetIndexName("knjizenje_redbr");
        stavke->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
        for (stavke->First(); !stavke->Eof(); stavke->Next()) {
            StavkaDokumenta s;
            s.redbr = stavke->FieldByName("Redbr")->AsInteger();
            s.konto = stavke->FieldByName("Konto")->AsString();
            s.duguje = Negirano(stavke->FieldByName("Duguje"));
            s.potrazuje = Negirano(stavke->FieldByName("Potrazuje"));
            TField* jedinica = stavke->FieldByName("Jedinica");
            s.jedinica = jedinica->IsNull() ? 0 : jedinica->AsInteger();
            noveStavke.push_back(s);
        }
        stavke->CancelRange();
        UpisiDokument(Dokumenti(cetvrti_), Stavke(cetvrti_), glava, noveStavke);
    } catch (const EAbort&) {
        // Passed on to the click handler; other errors here become a returned text instead.
        throw;
    } catch (const std::exception&) {
        stavke->CancelRange();
        return "Neuspjelo storniranje, pokušajte ponovo!";
    }
    // The document's own matchings go: its partners' documents are open again.
    TTable* z = Zatvaranja(pregled_);
    z->CancelRange();
    // A payment's matchings are keyed on the payment side, those of the other kinds on the invoice
    // side.
    z->SetIndexName(vrsta_ == vdUplata ? "knjizenjePl" : "knjizenjeRn");
    z->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
    // Deleting a row shrinks the range, so the loop takes the first row again until none is left;
    // three matchings take three passes.
    while (!z->IsEmpty()) {
        z->First();
        z->Delete();
    }
    z->CancelRange();
    t.Potvrdi();

    // The Knjizenje itself has not changed, so the field's handler is called by hand.
    if (vrsta_ == vdUplata && deKnjizenje->OnChange) deKnjizenje->OnChange(deKnjizenje);
    return vrsta_ == vdRacun ? "Račun je uspješno storniran!!" : "Dokument je uspješno storniran?!";
}

}  // namespace kontaro
