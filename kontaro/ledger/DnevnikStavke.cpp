// Posting items: the item check inside every post, saves under the ledger's
// lock, save and next, delete, renumbering, the totals with the balance rule
// that opens the exit, the turnover of the browsed posting and of the whole
// journal.
#include "kontaro/ledger/Dnevnik.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/ledger/PrometDnevnika.h"
#include "kontaro/ledger/ProvjereKnjizenja.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Default text for a failed save. SpremiStavku puts it into PorukaGreske before the post and shows
// whatever PorukaGreske holds after a failure, so code that runs inside Post can leave a more
// exact message there.
const char* const kNeuspjeloSpremanje = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";

// Debit and credit of the items of a posting on a cursor under "knjizenje_redbr".
std::pair<Currency, Currency> Zbroj(TTable* s, std::int64_t knjizenje)
{
    Currency d, p;
    // A range left from an earlier use goes before the index changes. The new range names only the
    // first index field, so it takes the posting's items whatever their Redbr. It is dropped after
    // the walk, but the index and the cursor's position stay changed, so callers must not count on
    // either.
    s->CancelRange();
    s->SetIndexName("knjizenje_redbr");
    s->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
    TField* duguje = s->FieldByName("Duguje");
    TField* potrazuje = s->FieldByName("Potrazuje");
    for (s->First(); !s->Eof(); s->Next()) {
        d = d + IznosPolja(duguje);
        p = p + IznosPolja(potrazuje);
    }
    s->CancelRange();
    return {d, p};
}

}  // namespace

// Sets the search cursor to one posting's items in Redbr order and returns it with the range still
// on; the caller has to call CancelRange when done. Zbroj runs on the same cursor, so the result
// must not be held across IzracunajPromet or PrikaziPromet. The editing cursor in uredjivanje_ is
// not moved.
TTable* Tfm2000100Dnegk::StavkeKnjizenja(std::int64_t knjizenje)
{
    TTable* s = trazenje_.taStavGk;
    s->CancelRange();
    s->SetIndexName("knjizenje_redbr");
    s->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
    return s;
}

std::int64_t Tfm2000100Dnegk::TekuceKnjizenje() const
{
    return uredjivanje_.taDneGk->FieldByName("Knjizenje")->AsInteger();
}

// --- check -------------------------------------------------------------------------

void Tfm2000100Dnegk::ProvjeriStavku()
{
    PageControl->SetActivePage(pageEkran);
    const SifrarniciStavke sifrarnici{pregled_.taKonta, pregled_.taPartneri, pregled_.taJedinice};
    // An empty result accepts the item. A refusal carries a message and a field name, which
    // UredjivacPolja turns into the editor that Odbij receives with the message.
    if (const auto odbijanje = ProvjeraStavkeKnjizenja(*uredjivanje_.taStavGk, sifrarnici, jeIzvod_))
        Odbij(odbijanje->poruka, UredjivacPolja(odbijanje->polje));
}

// Finds the editor by exact field name. A field outside the list gives nullptr, so a newly checked
// field needs an entry here before its refusal can point at an editor.
TWinControl* Tfm2000100Dnegk::UredjivacPolja(const std::string& polje)
{
    for (auto [ime, uredjivac] :
         std::initializer_list<std::pair<const char*, TWinControl*>>{{"Dokument", deDokument},
                                                                     {"Broj", deBroj},
                                                                     {"Godina", deGodina},
                                                                     {"Konto", deKonto},
                                                                     {"Duguje", deDuguje},
                                                                     {"Kd_partner", deKd_partner},
                                                                     {"Jedinica", deJedinica}})
        if (polje == ime) return uredjivac;
    return nullptr;
}

// --- new, change, save ---------------------------------------------------------------

void Tfm2000100Dnegk::bbUnosStavkeClick(TObject*)
{
    TTable* u = uredjivanje_.taDneGk;
    const std::int64_t knjizenje = TekuceKnjizenje();
    TTable* t = StavkeKnjizenja(knjizenje);
    std::int64_t redbr = 1;
    // The range is ordered by Redbr, so its last item has the highest number: after 1, 2, 5 the
    // new item gets 6, and a posting without items starts at 1. Gaps are left for
    // bbRenumStavakaClick to close.
    if (!t->IsEmpty()) {
        t->Last();
        redbr = t->FieldByName("Redbr")->AsInteger() + 1;
    }
    t->CancelRange();
    TTable* s = uredjivanje_.taStavGk;
    s->Last();  // the new item shows under the posting's last one
    s->Append();
    s->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
    s->FieldByName("Datum")->SetValue(u->FieldByName("Datum")->Value());
    s->FieldByName("Redbr")->SetAsInteger(redbr);
    s->FieldByName("Konto")->SetAsString("");
    s->FieldByName("Opis")->SetAsString("");
    s->FieldByName("Duguje")->SetAsFloat(0);
    s->FieldByName("Potrazuje")->SetAsFloat(0);
    s->FieldByName("Jedinica")->SetAsInteger(0);
    s->FieldByName("Kd_tip")->SetAsInteger(0);
    PageControl->SetActivePage(pageEkran);
    FokusNa(deKonto);
}

void Tfm2000100Dnegk::bbIzmjenaStavkeClick(TObject*)
{
    TTable* t = StavkeKnjizenja(TekuceKnjizenje());
    // Emptiness is read on the search cursor, so Edit is not called on a posting that has no item
    // to open.
    const bool prazno = t->IsEmpty();
    t->CancelRange();
    if (prazno) return;
    uredjivanje_.taStavGk->Edit();
    FokusNa(deKonto);
}

Tfm2000100Dnegk::Spremanje Tfm2000100Dnegk::SpremiStavku(bool porukom)
{
    TTable* s = uredjivanje_.taStavGk;
    // Nothing is pending outside insert and edit, and that counts as saved, so callers can go on
    // to their next step.
    if (s->State() != dsInsert && s->State() != dsEdit) return Spremanje::spremljeno;
    PorukaGreske = kNeuspjeloSpremanje;
    if (!ZakljucajTablice({pregled_.taLockFink})) return Spremanje::bezBrave;
    try {
        s->Post();
    } catch (const std::exception&) {
        // The lock is released before the message, otherwise it would be held for as long as the
        // dialog stays open.
        OtkljucajTablice({pregled_.taLockFink});
        if (porukom) PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
        return Spremanje::neuspjelo;
    }
    OtkljucajTablice({pregled_.taLockFink});
    try {
        // The item is already posted here. A failed refresh of the browsing cursor is swallowed so
        // that it cannot turn a finished save into a reported failure.
        pregled_.taStavGk->Refresh();
    } catch (const std::exception&) {}
    IzracunajPromet();
    return Spremanje::spremljeno;
}

void Tfm2000100Dnegk::bbSpremiStavkeClick(TObject*)
{
    if (SpremiStavku(true) == Spremanje::spremljeno) FokusNa(bbUnosStavke);
}

void Tfm2000100Dnegk::bbSljedeciStavkeClick(TObject* o)
{
    TTable* s = uredjivanje_.taStavGk;
    // Both are read before the save: a successful post ends the edit state that tells a change
    // from a new item, and the focus may move.
    const bool izmjena = s->State() == dsEdit;
    TWinControl* aktivna = ActiveControl();
    Spremanje r = SpremiStavku(true);
    // After a failed post the move posts the row once more, silently (also under the lock).
    if (r == Spremanje::neuspjelo) r = SpremiStavku(false);
    // Without the lock there is no second try; only a failed post gets one. Unless the item was
    // saved, the cursor stays where it is.
    if (r != Spremanje::spremljeno) return;
    // Saving a new item opens another new one, while saving a change moves on to edit the next
    // item.
    if (!izmjena) {
        bbUnosStavkeClick(o);
        return;
    }
    s->Next();
    if (s->Eof()) return;
    bbIzmjenaStavkeClick(o);
    // bbIzmjenaStavkeClick puts the focus on deKonto. Setting it back afterwards lets the user go
    // down one column from item to item.
    FokusNa(aktivna);
}

void Tfm2000100Dnegk::bbOdustaniStavkeClick(TObject*)
{
    uredjivanje_.taStavGk->Cancel();
    FokusNa(bbUnosStavke);
}

void Tfm2000100Dnegk::bbBrisanjeStavkeClick(TObject*)
{
    // Any answer other than 1, the first button, leaves the item alone.
    if (PorukaDlg({"Obavijest"}, {"&Brisanje", "&Prekid"}, "Brisanje tekuće stavke!") != 1) return;
    TTable* t = StavkeKnjizenja(TekuceKnjizenje());
    const bool prazno = t->IsEmpty();
    t->CancelRange();
    if (prazno) return;
    TTable* s = uredjivanje_.taStavGk;
    if (!ZakljucajTablice({pregled_.taLockFink})) return;
    try {
        s->Delete();
    } catch (const std::exception&) {
        // A failed delete must not leave the editing cursor in a pending state. The refreshes and
        // the totals below run in either case, so the screen shows what the table really holds.
        if (s->State() != dsBrowse) s->Cancel();
    }
    OtkljucajTablice({pregled_.taLockFink});
    try {
        pregled_.taStavGk->Refresh();
        s->Refresh();
    } catch (const std::exception&) {}
    IzracunajPromet();
}

void Tfm2000100Dnegk::bbRenumStavakaClick(TObject*)
{
    TTable* t = StavkeKnjizenja(TekuceKnjizenje());
    // Each item is remembered first: a new Redbr moves it in the order being walked.
    std::vector<TBookmark> redovi;
    for (t->First(); !t->Eof(); t->Next()) redovi.push_back(t->GetBookmark());
    if (ZakljucajTablice({pregled_.taLockFink})) {
        try {
            Transakcija tr(t);
            // Position i in the remembered order gets number i + 1, assigned from the last item to
            // the first: items 1, 4, 9 are written as 3, 2, 1 from the back and end as 1, 2, 3.
            for (std::size_t i = redovi.size(); i-- > 0;) {
                t->GotoBookmark(redovi[i]);
                t->Edit();
                t->FieldByName("Redbr")->SetAsInteger(std::int64_t(i) + 1);
                t->Post();
            }
            // Reached only when the whole list was posted; an exception on one item skips the
            // confirmation for them all.
            tr.Potvrdi();
        } catch (const std::exception&) {
            if (t->State() != dsBrowse) t->Cancel();
        }
        OtkljucajTablice({pregled_.taLockFink});
    }
    // Bookmarks are freed whether or not the lock was obtained, and before the range they were
    // taken in is dropped.
    for (TBookmark b : redovi) t->FreeBookmark(b);
    t->CancelRange();
    try {
        pregled_.taStavGk->Refresh();
        uredjivanje_.taStavGk->Refresh();
    } catch (const std::exception&) {}
}

void Tfm2000100Dnegk::bbIzlazStavkeClick(TObject*)
{
    TTable* s = uredjivanje_.taStavGk;
    if (s->State() == dsInsert || s->State() == dsEdit) s->Cancel();
    TTable* u = uredjivanje_.taDneGk;
    // The key is read before Cancel, which would discard a posting still being inserted along with
    // its number. Locate then puts the refreshed browsing cursor back on the same posting.
    const Variant knjizenje = u->FieldByName("Knjizenje")->Value();
    if (u->State() == dsEdit || u->State() == dsInsert) u->Cancel();
    PostaviNacin(nrPregled);
    pregled_.taDneGk->Refresh();
    pregled_.taDneGk->Locate("Knjizenje", {knjizenje});
}

// --- totals ------------------------------------------------------------------------

void Tfm2000100Dnegk::IzracunajPromet()
{
    const auto [d, p] = Zbroj(trazenje_.taStavGk, TekuceKnjizenje());
    lbUkupnoDuguje->SetCaption(FormatIznosa(d));
    lbUkupnoPotrazuje->SetCaption(FormatIznosa(p));
    lbUkupnoSaldoD->SetCaption(d > p ? FormatIznosa(d - p) : "");
    lbUkupnoSaldoP->SetCaption(p > d ? FormatIznosa(p - d) : "");
    // Debit and credit have to match before the form can be left: 120.00 against 100.00 shows
    // 20.00 as the debit balance and disables the button. A posting without items sums to 0 on
    // both sides and may be left.
    bbIzlazStavke->SetEnabled(d == p);
}

void Tfm2000100Dnegk::PrikaziPromet()
{
    try {
        TTable* g = pregled_.taDneGk;
        const bool prazno = g->IsEmpty();
        // With no posting to browse, -1 stands in for the key and the document is passed on as
        // null.
        const std::int64_t knjizenje = prazno ? -1 : g->FieldByName("Knjizenje")->AsInteger();
        const auto [d, p] = Zbroj(trazenje_.taStavGk, knjizenje);
        lbUkupnoDugujePregled->SetCaption(FormatIznosa(d));
        lbUkupnoPotrazujePregled->SetCaption(FormatIznosa(p));
        // While a posting is edited its own totals stay in "Ukupno za knjiženje:".
        if (nacinRada_ == nrPregled) {
            lbUkupnoDuguje->SetCaption(FormatIznosa(d));
            lbUkupnoPotrazuje->SetCaption(FormatIznosa(p));
            lbUkupnoSaldoD->SetCaption(d > p ? FormatIznosa(d - p) : "");
            lbUkupnoSaldoP->SetCaption(p > d ? FormatIznosa(p - d) : "");
        }
        PrikaziPrometZiro(prazno ? Variant::Null() : g->FieldByName("Dokument")->Value(), knjizenje);
        if (nacinRada_ == nrPregled) drgKd_tipChange(nullptr);
    } catch (const std::exception&) {
        // the labels keep what they showed
    }
}

void Tfm2000100Dnegk::bbPrometDnevnikaClick(TObject*)
{
    if (PorukaDlg({""}, {"Izračun", "Prekid"}, "Postupak izračunavanja prometa cijelog dnevnika...?") != 1) return;
    CekajProzor("otvori", {"", "Izračun prometa dnevnika"});
    try {
        // Both totals are zeroed first, so figures of an earlier run do not stand beside the new
        // count. The callback then overwrites them, and ProcessMessages lets the labels repaint
        // while the loop is still running.
        lbDnevnikDuguje->SetCaption(FormatIznosa(Currency()));
        lbDnevnikPotrazuje->SetCaption(FormatIznosa(Currency()));
        ZbrojiDnevnik(trazenje_.taDneGk, trazenje_.taStavGk, [this](const PrometDnevnika& promet) {
            lbDnevnikDuguje->SetCaption(FormatIznosa(promet.duguje));
            lbDnevnikPotrazuje->SetCaption(FormatIznosa(promet.potrazuje));
            Application->ProcessMessages();
        });
    } catch (const std::exception&) {
        // The wait window closes before the error message opens, so the two are not on screen
        // together.
        CekajProzor("zatvori", {});
        PorukaDlg({""}, {"OK"}, "Greška prilikom izračuna!");
        return;
    }
    CekajProzor("zatvori", {});
}

}  // namespace kontaro
