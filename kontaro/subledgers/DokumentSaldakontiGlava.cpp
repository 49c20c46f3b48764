// Document heads: the new document with its proposed numbers, the head check
// inside every post, the save under the ledger's lock with the VAT-book row,
// change and delete under the general-ledger rule.
#include "kontaro/subledgers/DokumentSaldakonti.h"

#include "kontaro/common/KnjigaPdv.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/PrijenosGlavneKnjige.h"
#include "kontaro/subledgers/ProvjeraGlaveDokumenta.h"
#include "platform/base/DateTime.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/Store.h"

namespace kontaro {

namespace {

// Default text of the failure box in bbSpremiGlavuClick. Odbij replaces it with the reason of a
// refused head check, so the user reads this general text only when something else failed.
const char* const kNeuspjeloSpremanje = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";

// The VAT-book row of a new invoice head: the output book on the customer
// side, the input book (number "BrojOdDob (Broj)") on the supplier side.
RedKnjigePdv RedKnjige(const StranaSaldakonti& strana, TDataSet& glava)
{
    RedKnjigePdv red;
    red.ulazna = strana.dobavljaci;
    red.tip = glava.FieldByName(strana.tipPdv)->AsInteger();
    red.unos = glava.FieldByName(strana.tipUnosaPdv)->AsInteger();
    const std::string broj = glava.FieldByName("Broj")->AsString();
    // The supplier form joins both numbers: BrojOdDob "A-15" with Broj 7 gives "A-15 (7)".
    // ImaRedUKnjiziPdv later recognises the row by exactly that ending, so the two must change
    // together.
    red.brojrn = strana.dobavljaci ? glava.FieldByName("BrojOdDob")->AsString() + " (" + broj + ")" : broj;
    red.datum = glava.FieldByName("Datum")->Value();
    red.partner = glava.FieldByName("Partner")->Value();
    red.napomena = glava.FieldByName("OpisKnj")->AsString();
    red.iznos = glava.FieldByName("Iznos")->AsFloat();
    red.porez = glava.FieldByName("Porez")->AsFloat();
    return red;
}

}  // namespace

// --- new document ------------------------------------------------------------------

void TfmDokumentSaldakonti::bbUnosClick(TObject*)
{
    // Null in these three marks a document that has no stored row yet. The head check receives
    // them as the old identity, and PrenesiIdentitetZatvaranjima returns at once on a null
    // StaroKnjizenje.
    StaroKnjizenje = StaraGodina = StariBroj = Variant::Null();
    const int godina = int(TekstUBroj(TekucaGodina));
    TTable* rad = Dokumenti(rad_);
    std::int64_t knjizenje = 1;
    // Posting numbers run through the whole ledger, so the last row is taken without an index name
    // or a range. Last posting 41 proposes 42; an empty ledger starts at 1.
    if (TTable* t = Posljednji(rad, "", {}, {})) knjizenje = t->FieldByName("Knjizenje")->AsInteger() + 1;
    std::int64_t broj = 1, tip = 1, tipUnosa = 1, nacin = 0;
    if (TTable* t = Posljednji(
            rad, "dokument_godina_broj", {Variant(vrsta_), Variant(godina)}, {Variant(vrsta_), Variant(godina)})) {
        // Unlike the posting number, Broj counts within one kind and one year. The first document
        // of a kind in a new year finds no row here and keeps the 1 set above.
        broj = t->FieldByName("Broj")->AsInteger() + 1;
        if (vrsta_ == vdRacun) {
            tip = t->FieldByName(strana_.tipPdv)->AsInteger();
            tipUnosa = t->FieldByName(strana_.tipUnosaPdv)->AsInteger();
            // A new invoice repeats the VAT types of the previous one. If either of them is 0
            // there, both fall back to 1, so a half-filled pair is not carried on.
            if (tip == 0 || tipUnosa == 0) tip = tipUnosa = 1;
        }
        nacin = t->FieldByName("NacinPlacanja")->AsInteger();
    }
    // The work cursor is shared with the searches and checks, which need to see more than this
    // kind and year.
    rad->CancelRange();
    // The voucher number is proposed from the general-ledger journal, not from this ledger: the
    // last one of this voucher kind and year plus 1, or 1 when there is none.
    const int temeljnica = strana_.Temeljnica(vrsta_);
    std::int64_t zadnjaTemeljnica = 0;
    if (TTable* t = Posljednji(pregled_.taDneGk,
                               "dokument_godina_broj",
                               {Variant(temeljnica), Variant(godina)},
                               {Variant(temeljnica), Variant(godina)}))
        zadnjaTemeljnica = t->FieldByName("Broj")->AsInteger();
    pregled_.taDneGk->CancelRange();

    TTable* u = Uredjivanje();
    // Append comes before PostaviStanje, so the panels are bound to a row already in the insert
    // state and the status panel shows that state.
    u->Append();
    PostaviStanje(rsGlava);
    // a new document has no lines yet: the totals of the one browsed before go
    for (TLabel* l : {lbUkupnoDuguje, lbUkupnoPotrazuje, lbUkupnoSaldoD, lbUkupnoSaldoP}) l->SetCaption("");
    const auto polje = [u](const std::string& ime) { return u->FieldByName(ime); };
    // These are proposals only. Another workstation may propose the same numbers until one of the
    // two saves; the check that runs inside Post decides.
    polje("Knjizenje")->SetAsInteger(knjizenje);
    polje("Dokument")->SetAsInteger(vrsta_);
    polje("Godina")->SetAsInteger(godina);
    polje("Broj")->SetAsInteger(broj);
    polje("Datum")->SetAsDateTime(Date());
    if (vrsta_ != vdUplata) polje("DatumDosp")->SetAsDateTime(Date());
    polje("DokumTem")->SetAsInteger(temeljnica);
    if (vrsta_ == vdRacun) {
        polje(strana_.tipPdv)->SetAsInteger(tip);
        polje(strana_.tipUnosaPdv)->SetAsInteger(tipUnosa);
    }
    if (vrsta_ == vdObavijest) polje("GodinaRacuna")->SetAsInteger(godina);
    if (vrsta_ == vdUplata) polje("NacinPlacanja")->SetAsInteger(nacin);
    if (cbPocetnoStanje->Checked()) {
        // Voucher number 0 is the mark of an opening balance. Through the hidden voucher field it
        // shows the "PS" label and hides the line panel, so saving such a head returns straight to
        // browsing.
        polje("BrojTemeljnice")->SetAsInteger(0);
        polje("Godina")->SetAsInteger(godina - 1);
    } else {
        polje("BrojTemeljnice")->SetAsInteger(zadnjaTemeljnica + 1);
    }
    // The page is switched before the focus is set, because FokusNa does nothing for a control
    // that cannot take the focus.
    PageControl->SetActivePage(pageEkran);
    FokusNa(deBroj);
}

// The button's panel is visible only in the head state, so there is a pending head to cancel.
// PostaviStanje then binds the panels back to the browse copy.
void TfmDokumentSaldakonti::bbOdustaniClick(TObject*)
{
    Uredjivanje()->Cancel();
    PostaviStanje(rsPregled);
}

// --- head check --------------------------------------------------------------------

void TfmDokumentSaldakonti::Odbij(const std::string& tekst, TWinControl* kontrola)
{
    // The text travels in the global PorukaGreske, since Abort carries no message for the user.
    // The caller that catches the abort shows it, after releasing its locks.
    PorukaGreske = tekst;
    FokusNa(kontrola);
    Abort();
}

// Hooked to BeforePost of the edit copy, so it runs inside u->Post() while bbSpremiGlavuClick
// holds the lock. Leaving through Odbij stops the post; a plain return lets it go on.
void TfmDokumentSaldakonti::ProvjeriGlavu()
{
    PageControl->SetActivePage(pageEkran);
    // The VAT fields are checked only when the firm keeps the VAT book and the entry is not an
    // opening balance. The work and fourth copies are passed as free cursors, so the checks do not
    // move the row being edited.
    const OkolinaGlaveDokumenta okolina{strana_,
                                        vrsta_,
                                        pdv_ && !cbPocetnoStanje->Checked(),
                                        Dokumenti(rad_),
                                        Dokumenti(cetvrti_),
                                        pregled_.taPartneri,
                                        pregled_.taVri_sif,
                                        StaroKnjizenje,
                                        StaraGodina,
                                        StariBroj};
    if (const auto odbijanje = ProvjeraGlaveDokumenta(*Uredjivanje(), okolina))
        Odbij(odbijanje->poruka, UredjivacGlave(odbijanje->polje));
}

TWinControl* TfmDokumentSaldakonti::UredjivacGlave(const std::string& polje)
{
    // The two VAT field names differ between the customer and supplier side, so they are compared
    // with the side's own names and not listed in the table below.
    if (polje == strana_.tipPdv) return deTip;
    if (polje == strana_.tipUnosaPdv) return deTipUnosa;
    for (auto [ime, uredjivac] :
         std::initializer_list<std::pair<const char*, TWinControl*>>{{"Godina", deGodina},
                                                                     {"Broj", deBroj},
                                                                     {"Datum", deDatum},
                                                                     {"Partner", dePartner},
                                                                     {"DatumDosp", deDatumDosp},
                                                                     {"Iznos", deIznos},
                                                                     {"GodinaRacuna", deGodinaRacuna},
                                                                     {"BrojRacuna", deBrojRacuna},
                                                                     {"BrojIzvoda", deBrojIzvoda},
                                                                     {"NacinPlacanja", deNacinPlacanja}})
        if (polje == ime) return uredjivac;
    // An unknown field gives null, as does a field whose edit was not built for this kind. FokusNa
    // accepts null, so the message still appears and the focus stays where it was.
    return nullptr;
}

// --- save -------------------------------------------------------------------------

void TfmDokumentSaldakonti::PrenesiIdentitetZatvaranjima()
{
    TTable* u = Uredjivanje();
    // A new document has no matchings to carry the identity to.
    if (StaroKnjizenje.IsNull()) return;
    const Variant godina = u->FieldByName("Godina")->Value();
    const Variant broj = u->FieldByName("Broj")->Value();
    // Matchings repeat the document's year and number, so they need rewriting only when one of the
    // two changed. Changing 7 to 9 rewrites them; changing just the amount leaves them alone.
    if (godina.AsInteger() == StaraGodina.AsInteger() && broj.AsInteger() == StariBroj.AsInteger()) return;
    const bool uplata = vrsta_ == vdUplata;
    TTable* z = Zatvaranja(rad_);
    z->CancelRange();
    // A payment stands on the Pl side of a matching, an invoice or notice on the Rn side. The rows
    // are found by the posting number, which stays the same when year or number change.
    z->SetIndexName(uplata ? "knjizenjePl" : "knjizenjeRn");
    z->SetRange({StaroKnjizenje}, {StaroKnjizenje});
    // The loop changes only year and number, not the posting number the index is ordered and
    // limited by, so rows do not leave the range while it is walked.
    for (z->First(); !z->Eof(); z->Next()) {
        z->Edit();
        z->FieldByName(uplata ? "GodinaPl" : "GodinaRn")->SetValue(godina);
        z->FieldByName(uplata ? "BrojPl" : "BrojRn")->SetValue(broj);
        z->Post();
    }
    z->CancelRange();
}

bool TfmDokumentSaldakonti::ImaRedUKnjiziPdv(int tip, const Variant& partner, const std::string& broj)
{
    // The VAT book is opened only for the invoice window, so the other kinds must return before
    // touching it.
    if (vrsta_ != vdRacun) return false;
    TTable* k = KnjigaPdv();
    k->CancelRange();
    k->SetIndexName("tip_redbr");
    k->SetRange({Variant(tip)}, {Variant(tip)});
    // The blank and the opening bracket belong to the compared ending: for number 7 it is " (7)",
    // which fits "A-15 (7)" but not "A-15 (17)". The customer side compares the whole number.
    const std::string kraj = " (" + broj + ")";
    bool ima = false;
    for (k->First(); !k->Eof() && !ima; k->Next()) {
        if (k->FieldByName("Partner")->AsInteger() != partner.AsInteger()) continue;
        const std::string brojrn = k->FieldByName("Brojrn")->AsString();
        ima = strana_.dobavljaci
                  ? brojrn.size() >= kraj.size() && brojrn.compare(brojrn.size() - kraj.size(), kraj.size(), kraj) == 0
                  : brojrn == broj;
    }
    k->CancelRange();
    return ima;
}

void TfmDokumentSaldakonti::UpozoriNaKnjiguPdv()
{
    PorukaDlg({"Obavijest"},
              {"OK"},
              "Račun je upisan u knjigu " + strana_.oznakaKnjige + ", ispravite njegov red u knjizi " +
                  strana_.oznakaKnjige + " ručno!");
}

void TfmDokumentSaldakonti::NaSpremljeni(std::int64_t knjizenje)
{
    TTable* p = Pregled();
    // The row was written through the edit copy, so the browse copy must be refreshed before it
    // can find the document.
    p->Refresh();
    p->Locate("Knjizenje", {Variant(knjizenje)});
}

// Order matters: lock, look up the old VAT-book row, rewrite the matchings, post, add the VAT-book
// row, unlock, then report. The head check runs within the post, so its uniqueness tests and the
// write happen under one lock.
void TfmDokumentSaldakonti::bbSpremiGlavuClick(TObject*)
{
    TTable* u = Uredjivanje();
    if (u->State() != dsInsert && u->State() != dsEdit) return;
    PorukaGreske = kNeuspjeloSpremanje;
    // An invoice also takes the VAT book's lock, because a row may be added there after the post.
    // The same list is used to release them on both ways out.
    std::vector<TTable*> brave = {Brava(pregled_)};
    if (vrsta_ == vdRacun) brave.push_back(pregled_.taLockPorev);
    if (!ZakljucajTablice(brave)) return;
    // Remembered now, because after Post the table is no longer in the insert state and the later
    // steps could not tell a new head from a changed one.
    const bool nov = u->State() == dsInsert;
    const bool pocetno = cbPocetnoStanje->Checked();
    bool redPdv = false;
    try {
        Transakcija t(Pregled());
        if (!nov) {
            // The partner is read through the work copy because the edit copy already holds the
            // user's new value. The VAT-book row was written with the old type, partner and
            // number, so it must be searched by those.
            const Variant stariPartner = Dokumenti(rad_)->Locate("Knjizenje", {StaroKnjizenje})
                                             ? Dokumenti(rad_)->FieldByName("Partner")->Value()
                                             : Variant::Null();
            redPdv = ImaRedUKnjiziPdv(
                int(stariTip_.IsNull() ? 0 : stariTip_.AsInteger()), stariPartner, StariBroj.AsString());
            PrenesiIdentitetZatvaranjima();
        }
        u->Post();
        // Matchings and head are confirmed together. A refused check or failed post skips this
        // line, so renumbered matchings are not kept without their head.
        t.Potvrdi();
    } catch (const std::exception&) {
        OtkljucajTablice(brave);
        PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
        return;
    }
    if (pdv_ && !pocetno && nov) {
        try {
            // Runs after the document is confirmed, so a failure here does not undo the saved
            // invoice. The edit copy still stands on that row, from which RedKnjige takes its
            // values.
            UpisiRedKnjigePdv(KnjigaPdv(), pregled_.taPartneri, RedKnjige(strana_, *u));
        } catch (const std::exception&) {
            // the box waits for its answer: the user must see that the VAT book needs a hand
            PorukaDlg({"Obavijest"},
                      {"OK"},
                      "Neuspjeli upis u knjigu " + strana_.oznakaKnjige + ", ažurirajte knjigu " +
                          strana_.oznakaKnjige + " za ovaj račun ručno!");
        }
    }
    OtkljucajTablice(brave);
    // The reminder waits until the locks are released, so other workstations are not held up while
    // the box is open.
    if (redPdv) UpozoriNaKnjiguPdv();

    const std::int64_t knjizenje = u->FieldByName("Knjizenje")->AsInteger();
    // The line panel is hidden when vouchers are off or the voucher number is 0. Then there are no
    // lines to enter and the save ends the work.
    if (!paDonji->Visible()) {
        NaSpremljeni(knjizenje);
        PostaviStanje(rsPregled);
        return;
    }
    try {
        NaSpremljeni(knjizenje);
    } catch (const std::exception&) {
        // the lines go on; the grid finds the document on the next refresh
    }
    u->Locate("Knjizenje", {Variant(knjizenje)});
    // The head goes back into the edit state for the time its lines are entered. The panels need
    // no rebinding, since the head state already bound them to the edit copy.
    u->Edit();
    PostaviStanje(rsStavke);
    // A head without lines starts with entering one; a changed document that has lines opens them
    // for change.
    if (StavkeKnjizenja(knjizenje)->IsEmpty())
        bbUnosStavkeClick(nullptr);
    else
        bbIzmjenaStavkeClick(nullptr);
    PrikaziSaldoStavaka();
}

// --- change and delete ----------------------------------------------------------------

void TfmDokumentSaldakonti::bbIzmjenaClick(TObject*)
{
    TTable* p = Pregled();
    if (p->IsEmpty()) return;
    TTable* u = Uredjivanje();
    try {
        const std::string preporuka = "Izmjena tekućeg dokumenta?!\nPreporuka: u pregledu zatvaranja otvorite dokument "
                                      "prije izmjene!!!";
        if (!DozvoljenoPromijeniti(pregled_.taDneGk,
                                   p,
                                   preporuka,
                                   "Dokument je već prenesen u glavnu knjigu\n" + preporuka,
                                   PrenesenUGlavnuKnjigu(pregled_.taDneGk, p)
                                       ? std::vector<std::string>{"&Odustani", "&Izmjena"}
                                       : std::vector<std::string>{"&Odustani", "&Dalje"}))
            return;
        // The edit copy may be older than the grid, so it is refreshed before the row is looked up
        // by posting number. A row no longer there goes through the failure branch below.
        u->Refresh();
        if (!u->Locate("Knjizenje", {p->FieldByName("Knjizenje")->Value()})) throw Exception("Zapis nije nađen");
        // The stored identity is kept before editing starts. The save uses it to find the
        // matchings and the VAT-book row, and the head check to compare with the old numbers.
        StaroKnjizenje = u->FieldByName("Knjizenje")->Value();
        StaraGodina = u->FieldByName("Godina")->Value();
        StariBroj = u->FieldByName("Broj")->Value();
        stariTip_ = vrsta_ == vdRacun ? u->FieldByName(strana_.tipPdv)->Value() : Variant::Null();
        u->Edit();
        PostaviStanje(rsGlava);
        PageControl->SetActivePage(pageEkran);
        FokusNa(deBroj);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        if (u->State() != dsBrowse) u->Cancel();
        PostaviStanje(rsPregled);
        PorukaDlg({"", "greska"}, {"OK"}, "Zapis je zaključan !");
    }
}

void TfmDokumentSaldakonti::bbBrisanjeClick(TObject*)
{
    TTable* p = Pregled();
    if (p->IsEmpty()) return;
    const std::string pitanje = "Brisanje tekućeg dokumenta sa protustavkama i zatvaranjima stavaka?!";
    TTable* brava = Brava(pregled_);
    // Tells the failure branch whether this call holds the lock, so it releases only what was
    // taken here.
    bool zakljucano = false;
    try {
        if (!DozvoljenoPromijeniti(pregled_.taDneGk,
                                   p,
                                   pitanje,
                                   "Dokument je već prenesen u glavnu knjigu\n" + pitanje,
                                   {"&Odustani", "&Briši"}))
            return;
        const Variant knjizenje = p->FieldByName("Knjizenje")->Value();
        // Whether a notice refers to the invoice (not when a reissue carries its year and number).
        const auto imaObavijest = [&] {
            if (vrsta_ != vdRacun) return false;
            TTable* rad = Dokumenti(rad_);
            rad->CancelRange();
            rad->Refresh();
            TTable* storno = Dokumenti(cetvrti_);
            storno->SetIndexName("brojstorknj");
            rad->SetIndexName("dokument_godina_broj");
            // Suppose posting 40 is invoice 7, cancelled, and posting 52 reissues it as 7 of the
            // same year. If NadjiDokument stops at 52, notices on number 7 count for 52, and 40
            // may be deleted.
            const bool ziviDrugi =
                Storniran(storno, knjizenje.AsInteger()) &&
                NadjiDokument(
                    rad, storno, vdRacun, p->FieldByName("Godina")->Value(), p->FieldByName("Broj")->Value()) &&
                rad->FieldByName("Knjizenje")->AsInteger() != knjizenje.AsInteger();
            return !ziviDrugi &&
                   PostojiKljuc(
                       rad,
                       "dokument_godinarn_brojrn",
                       {Variant(vdObavijest), p->FieldByName("Godina")->Value(), p->FieldByName("Broj")->Value()});
        };
        const auto reciObavijest = [] { PorukaDlg({""}, {"Izlaz"}, "Postoji knjižna obavijest za taj račun!"); };
        // the supplier side tests for a notice before it takes the lock, the customer side after
        if (strana_.dobavljaci && imaObavijest()) {
            reciObavijest();
            return;
        }
        if (!ZakljucajTablice({brava})) return;
        zakljucano = true;
        if (!strana_.dobavljaci && imaObavijest()) {
            OtkljucajTablice({brava});
            reciObavijest();
            return;
        }
        // Asked before the delete, while the current row still holds this document's type, partner
        // and number.
        const bool redPdv = vrsta_ == vdRacun && ImaRedUKnjiziPdv(int(p->FieldByName(strana_.tipPdv)->AsInteger()),
                                                                  p->FieldByName("Partner")->Value(),
                                                                  p->FieldByName("Broj")->AsString());
        {
            Transakcija t(p);
            // Edit comes first, so a head that cannot be put into the edit state stops the delete
            // before any line or matching is touched.
            p->Edit();
            TTable* stavke = Stavke(rad_);
            stavke->CancelRange();
            // The posting number alone is the first part of this index, so each FindKey lands on
            // one remaining line of the document until none is left.
            stavke->SetIndexName("knjizenje_redbr");
            while (stavke->FindKey({knjizenje})) stavke->Delete();
            TTable* z = Zatvaranja(rad_);
            z->CancelRange();
            z->SetIndexName(vrsta_ == vdUplata ? "knjizenjePl" : "knjizenjeRn");
            z->SetRange({knjizenje}, {knjizenje});
            // Each delete shrinks the range, so the loop starts again from its first row and ends
            // when the range is empty.
            while (!z->IsEmpty()) {
                z->First();
                z->Delete();
            }
            z->CancelRange();
            // The head goes last, after the rows that refer to its posting number.
            p->Delete();
            t.Potvrdi();
        }
        OtkljucajTablice({brava});
        zakljucano = false;
        PustiZvuk("brisanje_jednog_zapisa");
        // The lines were deleted through the work copy, so the browse copy has to read them again.
        StavkePregleda()->Refresh();
        if (redPdv) UpozoriNaKnjiguPdv();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        // Drops the edit state begun before the delete, then reads the stored rows again, so the
        // grid shows what the tables really hold.
        if (p->State() != dsBrowse) p->Cancel();
        p->Refresh();
        if (zakljucano) OtkljucajTablice({brava});
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
    }
}

}  // namespace kontaro
