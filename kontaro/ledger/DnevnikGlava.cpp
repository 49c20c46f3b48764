// Posting heads: the new posting with its proposed numbers, the head check
// inside every post, the save under the ledger's lock (with the rewrite of
// the items' dates, all or nothing), change, and the deletion of a posting
// with all its items.
#include "kontaro/ledger/Dnevnik.h"

#include "kontaro/ledger/ProvjereKnjizenja.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/DateTime.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

// Takes a posting head from proposal to saved row on separate cursors: the browsing copy says
// which posting is meant, the editing copy holds the insert or edit, and the lookup copy serves
// numbering and item searches. Starting an insert or a change fills StaraGlava, which
// ProvjeriGlavu later compares with the new values. Saving posts under the ledger lock, reopens
// the same head and passes control to the items. PorukaGreske carries the reason for a refusal out
// of the post to the save's message.
const char* const kNeuspjeloSpremanje = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";

bool Razlicito(const Variant& a, const Variant& b)
{
    // Two Nulls are equal and a Null differs from any value; only then are the values compared, as
    // text.
    if (a.IsNull() || b.IsNull()) return a.IsNull() != b.IsNull();
    return a.AsString() != b.AsString();
}

}  // namespace

// --- numbering -----------------------------------------------------------------------

std::int64_t Tfm2000100Dnegk::ZadnjeKnjizenje()
{
    return ZadnjeKnjizenjeDnevnika(trazenje_.taDneGk);
}

std::int64_t Tfm2000100Dnegk::ZadnjiBroj(const Variant& dokument, const Variant& godina)
{
    return ZadnjiBrojDokumenta(trazenje_.taDneGk, dokument, godina);
}

// --- new posting and change ----------------------------------------------------------

void Tfm2000100Dnegk::bbUnosClick(TObject*)
{
    // An old head full of Nulls marks a new posting, so ProvjeriGlavu does not look for items to
    // redate.
    StaraGlava.fill(Variant::Null());
    TTable* u = uredjivanje_.taDneGk;
    TTable* p = pregled_.taDneGk;
    const Variant godina(std::int64_t(TekstUBroj(TekucaGodina)));
    const std::int64_t zadnje = ZadnjeKnjizenje();
    // With no posting in the ledger or none in the browsing copy, there is no row to take the
    // document code from, so code 0 and Broj 1 are proposed.
    if (zadnje == 0 || p->IsEmpty()) {
        u->Insert();
        PostaviNacin(nrGlava);
        u->FieldByName("Knjizenje")->SetAsInteger(zadnje + 1);
        u->FieldByName("Dokument")->SetAsInteger(0);
        u->FieldByName("Godina")->SetValue(godina);
        u->FieldByName("Broj")->SetAsInteger(1);
        u->FieldByName("Datum")->SetAsDateTime(Date());
    } else {
        const Variant dokument = p->FieldByName("Dokument")->Value();
        u->Locate("Knjizenje", {p->FieldByName("Knjizenje")->Value()});
        u->Insert();
        PostaviNacin(nrGlava);
        u->FieldByName("Knjizenje")->SetAsInteger(zadnje + 1);
        u->FieldByName("Dokument")->SetValue(dokument);
        u->FieldByName("Godina")->SetValue(godina);
        u->FieldByName("Datum")->SetAsDateTime(Date());
        // Broj comes last because it depends on code and year, and because a change of Dokument
        // may already have run deDokumentChange while Godina was not yet set. If the code's last
        // Broj is 12, 13 is proposed.
        u->FieldByName("Broj")->SetAsInteger(ZadnjiBroj(dokument, godina) + 1);
    }
    PageControl->SetActivePage(pageEkran);
    FokusNa(deDokument);
}

void Tfm2000100Dnegk::deDokumentChange()
{
    drgKd_tipChange(nullptr);
    if (nacinRada_ != nrGlava) return;
    TTable* u = uredjivanje_.taDneGk;
    // The edit's text also changes when another row is merely shown; only a head being entered or
    // changed may get a new Broj.
    if (u->State() != dsInsert && u->State() != dsEdit) return;
    try {
        const std::string sifra = Trim(deDokument->Text());
        if (sifra.empty()) return;
        const Variant dokument(std::int64_t(TekstUBroj(sifra)));
        u->FieldByName("Broj")->SetAsInteger(ZadnjiBroj(dokument, u->FieldByName("Godina")->Value()) + 1);
    } catch (const std::exception&) {
        // the number stays as it was
    }
}

void Tfm2000100Dnegk::bbIzmjenaClick(TObject*)
{
    TTable* p = pregled_.taDneGk;
    if (p->IsEmpty()) return;
    TTable* u = uredjivanje_.taDneGk;
    try {
        u->Refresh();
        if (!u->Locate("Knjizenje", {p->FieldByName("Knjizenje")->Value()})) throw Exception("Zapis nije nađen");
        // The order of the names fixes the places in StaraGlava: ProvjeriGlavu reads Knjizenje
        // from place 0 and Datum from place 4.
        for (int i = 0; const char* polje : {"Knjizenje", "Dokument", "Godina", "Broj", "Datum"})
            StaraGlava[i++] = u->FieldByName(polje)->Value();
        u->Edit();
        PostaviNacin(nrGlava);
        PageControl->SetActivePage(pageEkran);
        FokusNa(deDokument);
    } catch (const std::exception&) {
        // A posting that cannot be found and one that cannot be put in edit state both end here,
        // and the window returns to browsing.
        if (u->State() != dsBrowse) u->Cancel();
        PostaviNacin(nrPregled);
        PorukaDlg({"", "greska"}, {"OK"}, "Zapis je zaključan !");
    }
}

void Tfm2000100Dnegk::bbOdustaniClick(TObject*)
{
    uredjivanje_.taDneGk->Cancel();
    PostaviNacin(nrPregled);
}

// --- head check ----------------------------------------------------------------------

void Tfm2000100Dnegk::Odbij(const std::string& tekst, TWinControl* kontrola)
{
    // The text must be set before Abort, whose exception stops the post; the save then shows this
    // text instead of its general one.
    PorukaGreske = tekst;
    FokusNa(kontrola);
    Abort();
}

void Tfm2000100Dnegk::ProvjeriGlavu()
{
    // The edit page is brought forward first, so that a refused check can put the focus on its
    // field.
    PageControl->SetActivePage(pageEkran);
    TTable* u = uredjivanje_.taDneGk;
    if (const auto odbijanje = ProvjeraGlaveKnjizenja(*u, StaraGlava, trazenje_.taDneGk, trazenje_.taVri_sif))
        Odbij(odbijanje->poruka, UredjivacPolja(odbijanje->polje));
    const auto vrijednost = [u](const char* polje) { return u->FieldByName(polje)->Value(); };

    // A changed date goes into every item of the posting (the save's transaction holds both).
    if (Razlicito(vrijednost("Datum"), StaraGlava[4]) && !StaraGlava[0].IsNull()) {
        // The items are sought under the old Knjizenje, the number they were stored with.
        TTable* s = StavkeKnjizenja(StaraGlava[0].AsInteger());
        const Variant datum = vrijednost("Datum");
        for (s->First(); !s->Eof(); s->Next()) {
            s->Edit();
            s->FieldByName("Datum")->SetValue(datum);
            s->Post();
        }
        // The lookup cursor is shared with other searches, which must not inherit this posting's
        // range.
        s->CancelRange();
    }
}

bool Tfm2000100Dnegk::DokumentPostoji(const std::string& tekst)
{
    int kod = 0;
    // `kod` is compared only after a successful conversion. The text 40000 converts but is refused
    // here, before the search.
    if (!TryStrToInt(Trim(tekst), kod) || kod < 0 || kod > 32767) return false;
    try {
        return trazenje_.taVri_sif->FindKey({Variant("dokum_gk"), Variant(kod)});
    } catch (const std::exception&) {
        return false;
    }
}

// --- save --------------------------------------------------------------------------

void Tfm2000100Dnegk::bbSpremiGlavuClick(TObject*)
{
    TTable* u = uredjivanje_.taDneGk;
    if (u->State() != dsInsert && u->State() != dsEdit) return;
    // A code too large for the field would fail the post before its checks run.
    if (!DokumentPostoji(deDokument->Text())) {
        PorukaDlg({"Obavijest"}, {"OK"}, "Vrsta dokumenta ne postoji");
        FokusNa(deDokument);
        return;
    }
    // This is the fallback text; a refused check replaces it through Odbij during the post.
    PorukaGreske = kNeuspjeloSpremanje;
    // Without the lock nothing is posted, and the head stays in edit state with what was typed.
    if (!ZakljucajTablice({pregled_.taLockFink})) return;
    try {
        // Declared inside the try, so on an exception the unconfirmed transaction ends before the
        // handler below releases the lock.
        Transakcija t(u);
        u->Post();
        t.Potvrdi();
    } catch (const std::exception&) {
        // The lock goes before the message, or other workstations would wait until the user
        // answers it.
        OtkljucajTablice({pregled_.taLockFink});
        PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
        return;
    }
    OtkljucajTablice({pregled_.taLockFink});

    // Read after the post, since the check inside it may have given the head another number.
    const Variant knjizenje = u->FieldByName("Knjizenje")->Value();
    // The head stays in edit state while its items are edited: the engine keeps it locked.
    try {
        u->Locate("Knjizenje", {knjizenje});
        u->Edit();
    } catch (const std::exception&) {
        // The head is already saved at this point; only the step into its items is given up.
        if (u->State() != dsBrowse) u->Cancel();
        PostaviNacin(nrPregled);
        pregled_.taDneGk->Refresh();
        pregled_.taDneGk->Locate("Knjizenje", {knjizenje});
        PorukaDlg({"", "greska"}, {"OK"}, "Zapis je zaključan !");
        return;
    }
    PostaviNacin(nrStavke);
    try {
        pregled_.taDneGk->Refresh();
        pregled_.taDneGk->Locate("Knjizenje", {knjizenje});
    } catch (const std::exception&) {
        // the grid finds the posting on the next refresh
    }
    TTable* s = StavkeKnjizenja(knjizenje.AsInteger());
    // Emptiness is asked while the range still limits the cursor to this posting.
    const bool bezStavaka = s->IsEmpty();
    s->CancelRange();
    if (bezStavaka)
        bbUnosStavkeClick(nullptr);
    else
        bbIzmjenaStavkeClick(nullptr);
    IzracunajPromet();
}

// --- deletion ------------------------------------------------------------------------

void Tfm2000100Dnegk::bbBrisanjeClick(TObject*)
{
    TTable* p = pregled_.taDneGk;
    if (p->IsEmpty()) return;
    if (PorukaDlg({"", "obavijest"}, {"&Odustani", "&Briši"}, "Brisanje tekućeg knjiženja sa svim stavkama?!") != 2)
        return;
    if (!ZakljucajTablice({pregled_.taLockFink})) return;
    try {
        const Variant knjizenje = p->FieldByName("Knjizenje")->Value();
        Transakcija t(p);
        p->Edit();  // the row lock: a posting another workstation edits is not deleted
        TTable* s = trazenje_.taStavGk;
        s->CancelRange();
        // The index begins with Knjizenje, so the key finds the posting's first remaining item.
        // Each pass deletes one, until none is found.
        s->SetIndexName("knjizenje_redbr");
        while (s->FindKey({knjizenje})) s->Delete();
        p->Delete();
        t.Potvrdi();
    } catch (const std::exception&) {
        // Leaves the edit begun above, which also gives up the row lock on the head.
        if (p->State() != dsBrowse) p->Cancel();
        OtkljucajTablice({pregled_.taLockFink});
        try {
            p->Refresh();
        } catch (const std::exception&) {}
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
        return;
    }
    OtkljucajTablice({pregled_.taLockFink});
    PustiZvuk("brisanje_jednog_zapisa");
    // The items were deleted through the lookup copy, so the browsing copy has to read them again.
    pregled_.taStavGk->Refresh();
}

}  // namespace kontaro
