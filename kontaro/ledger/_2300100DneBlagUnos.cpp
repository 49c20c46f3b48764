// The cash journal's rules: the new item's proposal, the checks inside every
// post with the journal's turnover written in the same transaction, change
// and deletion of journals the ledger holds, deletion and the reconcile.
#include "kontaro/ledger/_2300100DneBlag.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/ledger/Blagajna.h"
#include "kontaro/ledger/ProvjeraStavkeBlagajne.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

#include <algorithm>

namespace kontaro {

namespace {

// Supplies the cash journal window's rules around saving: what a new item proposes, what is
// checked before a post, and how the turnover of journals follows each save and deletion. Zadano
// clears the Stari fields and PreuzmiStaro fills them when an edit begins; Provjere later reads
// them to tell a new item from a changed one. Deletion and the reconcile instead take the Brava
// lock themselves and give it back on success and on failure. Questions about journals already in
// the ledger go through SmijeMijenjati. The small helper here reads an integer field with Null as
// 0.
int Cijeli(const TField* polje)
{
    return polje->IsNull() ? 0 : int(polje->AsInteger());
}

}  // namespace

// Reads the number from the text of the edit, not from the field, so it sees what is typed at that
// moment. Surrounding blanks are ignored, and text that is not a number, such as "12a", raises an
// exception instead of giving 0.
int Tfm2300100DneBlag::TekuciBroj(TDBEdit* polje) const
{
    int broj = 0;
    if (!TryStrToInt(Trim(polje->Text()), broj)) throw Exception("Neispravan broj");
    return broj;
}

// --- new item ------------------------------------------------------------------------

void Tfm2300100DneBlag::Zadano()
{
    // Null in StariSifblag is the mark of a new item. Left over from an earlier edit, these values
    // would make Provjere take that item's amounts off its journal when the new one is saved.
    StariBroj = StariSifblag = StariBrdnev = Variant::Null();
    StariPrimitak = StariIzdatak = Currency();
    PageControl->SetActivePage(tsEkran);
    TTable* t = Trazenje();
    TTable* u = Uredjivanje();
    const auto polje = [u](const char* ime) { return u->FieldByName(ime); };
    // An old range would hide items from Last and from the emptiness test below, so it is dropped
    // before the index is changed.
    t->CancelRange();
    t->SetIndexName("sifblag_brdnev_redbr");
    t->Refresh();
    if (t->IsEmpty()) {
        // The very first item of the year.
        polje("Sifblag")->SetAsInteger(3);
        polje("Brdnev")->SetAsInteger(1);
        polje("Redbr")->SetAsInteger(1);
        polje("Dokument")->SetAsInteger(1);
        polje("Broj")->SetAsInteger(1);
        fokusNovog_ = deSifblag;
        return;
    }
    // In this index order the last record belongs to the highest desk code and its highest
    // journal, so the proposal continues from there and not from the item entered most recently.
    t->Last();
    const int sifblag = int(t->FieldByName("Sifblag")->AsInteger());
    int brdnev = int(t->FieldByName("Brdnev")->AsInteger());
    // With desk 3 and last journal 7 already in the ledger, the proposal becomes journal 8. The
    // step is made once; journal 8 itself is not tested.
    if (DnevnikPrenesen(pregled_.taDneGk, sifblag, brdnev)) ++brdnev;
    // The date of the journal's last item (none for a new journal).
    t->SetRange({Variant(sifblag), Variant(brdnev)}, {Variant(sifblag), Variant(brdnev)});
    // The comma expression moves to the last record of the range first and only then reads its
    // date. An empty range means the journal has no items yet, so the date stays Null.
    const Variant datum = t->IsEmpty() ? Variant::Null() : (t->Last(), t->FieldByName("Datum")->Value());
    // The range must go before the numbers are looked up on the same table: document numbers run
    // over all journals of the desk, and the range shows one.
    t->CancelRange();
    polje("Sifblag")->SetAsInteger(sifblag);
    polje("Brdnev")->SetAsInteger(brdnev);
    polje("Dokument")->SetAsInteger(2);
    polje("Datum")->SetValue(datum);
    polje("Redbr")->SetAsInteger(ZadnjiRedbr(t, sifblag, brdnev) + 1);
    // The kind passed here, 2, must agree with the Dokument value set above, because each kind has
    // its own sequence. Journal 0 takes 0 without a lookup.
    polje("Broj")->SetAsInteger(brdnev == 0 ? 0 : ZadnjiBrojDokumenta(t, sifblag, 2) + 1);
    polje("Opis")->SetAsString(ZadnjiOpis);
    // The period belongs to the journal and not to the item, so it is shown from the journal's
    // turnover record. Without such a record both edits are emptied, otherwise the period of the
    // journal shown before would be saved with the new one.
    if (NadjiPoIndeksu(ukupno_.taBlag, "sifblag_brdnev", {Variant(sifblag), Variant(brdnev)})) {
        edPocetak->SetText(ukupno_.taBlag->FieldByName("Pocetak")->AsString());
        edKraj->SetText(ukupno_.taBlag->FieldByName("Kraj")->AsString());
    } else {
        edPocetak->SetText("");
        edKraj->SetText("");
    }
    fokusNovog_ = deBroj;
}

// --- change and the ledger's guard --------------------------------------------------------

bool Tfm2300100DneBlag::SmijeMijenjati(const char* radnja)
{
    TTable* p = Pregled();
    if (!DnevnikPrenesen(pregled_.taDneGk, Cijeli(p->FieldByName("Sifblag")), Cijeli(p->FieldByName("Brdnev"))))
        return true;
    if (!CitajPrekidacPar("analitike_brisanje", "").AsBoolean()) {
        PorukaDlg({"Upozorenje", "upozorenje"},
                  {"Prekid"},
                  "Dokument je prenesen u glavnu knjigu, a brisanje/izmjena takvih dokumenata je isključeno u "
                  "prekidačima!");
        return false;
    }
    const std::string pitanje =
        std::string("Dokument je već prenesen u glavnu knjigu\n") + radnja + " tekućeg dokumenta?!";
    // The text in radnja is both a word of the question and the choice of button, so a caller must
    // pass exactly "Izmjena" to get the change button; any other text gives the delete button.
    const std::string tipka = std::string(radnja) == "Izmjena" ? "&Izmjena" : "&Briši";
    // The answer is the button's position counted from 1, so 2 is the action and 1 is giving up.
    return PorukaDlg({"Upozorenje", "upozorenje"}, {"&Odustani", tipka}, pitanje) == 2;
}

// Must run before the user changes anything, as it copies the values from the record being edited.
// Provjere later subtracts exactly these amounts from exactly this journal.
void Tfm2300100DneBlag::PreuzmiStaro()
{
    TTable* u = Uredjivanje();
    StariBroj = u->FieldByName("Broj")->Value();
    StariSifblag = u->FieldByName("Sifblag")->Value();
    StariBrdnev = u->FieldByName("Brdnev")->Value();
    StariPrimitak = IznosPolja(u->FieldByName("Primitak"));
    StariIzdatak = IznosPolja(u->FieldByName("Izdatak"));
}

void Tfm2300100DneBlag::bbIzmjenaClick(TObject* Sender)
{
    if (Pregled()->IsEmpty() || !SmijeMijenjati("Izmjena")) return;
    TfmRegistar::bbIzmjenaClick(Sender);
    // The inherited click may end without entering the edit state; the old values are taken only
    // when there is an edit to compare with.
    if (Stanje() == dsEdit) PreuzmiStaro();
}

// --- checks and the journal's turnover ---------------------------------------------------

TWinControl* Tfm2300100DneBlag::UredjivacPolja(const std::string& polje)
{
    // The names must match those ProvjeraStavkeBlagajne reports in its refusal. Pocetak and Kraj
    // lead to plain edits, as the period is not a field of the item. A name outside the list gives
    // nullptr.
    for (auto [ime, uredjivac] : std::initializer_list<std::pair<const char*, TWinControl*>>{{"Sifblag", deSifblag},
                                                                                             {"Brdnev", deBrdnev},
                                                                                             {"Pocetak", edPocetak},
                                                                                             {"Kraj", edKraj},
                                                                                             {"Broj", deBroj},
                                                                                             {"Datum", deDatum},
                                                                                             {"Konto", deKonto},
                                                                                             {"Primitak", dePrimitak},
                                                                                             {"Izdatak", deIzdatak},
                                                                                             {"Jedinica", deJedinica}})
        if (polje == ime) return uredjivac;
    return nullptr;
}

// A valid date is written back in the form DateToStr gives, so the edit shows the date as it was
// understood.
void Tfm2300100DneBlag::ProvjeriDatumPolja(TCustomEdit* polje)
{
    TDateTime datum = 0;
    if (!TryStrToDate(Trim(polje->Text()), datum)) Odbij("Neispravan datum!", polje);
    polje->SetText(DateToStr(datum));
}

void Tfm2300100DneBlag::PrijeUpisa()
{
    // A date the field cannot hold never reaches the record: it is told here.
    if (Stanje() == dsInsert || Stanje() == dsEdit) ProvjeriDatumPolja(deDatum);
}

void Tfm2300100DneBlag::Provjere()
{
    TTable* u = Uredjivanje();
    const OkolinaStavkeBlagajne okolina{
        uredjivanje_.taVri_sif, Trazenje(), pregled_.taKonta, pregled_.taJedinice, edPocetak->Text(), edKraj->Text()};
    const auto odbijanje = ProvjeraStavkeBlagajne(*u, okolina);
    // The period's dates the check got past show in the program's form.
    const std::string prije[] = {"Sifblag", "Brdnev", "Pocetak", "Kraj"};
    // Tells whether the check got past the field at position do_: it did if nothing was refused or
    // the refused field is not among the first do_ + 1 names. A refusal of "Kraj" gives true for 2
    // and false for 3, so Pocetak is rewritten and Kraj stays as typed. The order in prije must
    // follow the order of the checks.
    const auto dosao = [&](int do_) {
        return !odbijanje || std::find(prije, prije + do_ + 1, odbijanje->polje) == prije + do_ + 1;
    };
    for (auto [i, e] : {std::pair{2, edPocetak}, std::pair{3, edKraj}}) {
        TDateTime datum = 0;
        if (dosao(i) && TryStrToDate(Trim(e->Text()), datum)) e->SetText(DateToStr(datum));
    }
    // Refusal comes before the turnover is touched, so a refused item changes no journal.
    if (odbijanje) Odbij(odbijanje->poruka, UredjivacPolja(odbijanje->polje));
    const auto polje = [u](const char* ime) { return u->FieldByName(ime); };
    const int sifblag = int(polje("Sifblag")->AsInteger());
    const int brdnev = int(polje("Brdnev")->AsInteger());

    // The journal's turnover, in the transaction of this post: an edited item takes its old
    // amounts off the journal it came from.
    const Currency primitak = IznosPolja(polje("Primitak"));
    const Currency izdatak = IznosPolja(polje("Izdatak"));
    const RazdobljeDnevnika razdoblje{edPocetak->Text(), edKraj->Text()};
    TTable* blag = uredjivanje_.taBlag;
    if (!StariSifblag.IsNull()) {
        const int staraBlagajna = int(StariSifblag.AsInteger());
        const int stariDnevnik = int(StariBrdnev.AsInteger());
        if (staraBlagajna == sifblag && stariDnevnik == brdnev) {
            // Within one journal just the difference is added: a receipt changed from 100 to 130
            // adds 30.
            DodajPrometDnevnika(blag, sifblag, brdnev, primitak - StariPrimitak, izdatak - StariIzdatak, razdoblje);
        } else {
            // For a moved item the old journal loses the old amounts and the new one gains the new
            // amounts, here 100 off and 130 on. The old journal gets no period, because the edits
            // hold the period of the new one.
            DodajPrometDnevnika(blag, staraBlagajna, stariDnevnik, -StariPrimitak, -StariIzdatak);
            DodajPrometDnevnika(blag, sifblag, brdnev, primitak, izdatak, razdoblje);
        }
    } else {
        DodajPrometDnevnika(blag, sifblag, brdnev, primitak, izdatak, razdoblje);
    }
    // Kept for Zadano, which proposes it as the description of the next new item.
    ZadnjiOpis = polje("Opis")->AsString();
}

// --- deletion and the reconcile --------------------------------------------------------------

void Tfm2300100DneBlag::bbBrisanjeClick(TObject*)
{
    TTable* p = Pregled();
    p->Refresh();
    if (p->IsEmpty()) return;
    const int sifblag = Cijeli(p->FieldByName("Sifblag"));
    const int brdnev = Cijeli(p->FieldByName("Brdnev"));
    // The user gets one question at most: SmijeMijenjati asks for a journal in the ledger, the
    // branch below for the others.
    if (DnevnikPrenesen(pregled_.taDneGk, sifblag, brdnev)) {
        if (!SmijeMijenjati("Brisanje")) return;
    } else if (PorukaDlg({"Upozorenje", "upozorenje"}, {"&Odustani", "&Briši"}, "Brisanje tekućeg dokumenta?!") != 2) {
        return;
    }
    if (!ZakljucajTablice({Brava()})) return;
    try {
        Transakcija transakcija(p);
        p->Edit();  // the record lock: an item another workstation edits is not deleted
        // The amounts are read from the record itself, so the turnover must be reduced before
        // Delete removes it.
        DodajPrometDnevnika(uredjivanje_.taBlag,
                            sifblag,
                            brdnev,
                            -IznosPolja(p->FieldByName("Primitak")),
                            -IznosPolja(p->FieldByName("Izdatak")));
        p->Delete();
        transakcija.Potvrdi();
    } catch (const std::exception&) {
        // The transaction object is already destroyed when this runs. A failure after Edit can
        // leave the table in edit state, which must be cancelled before the refresh.
        if (p->State() != dsBrowse) p->Cancel();
        OtkljucajTablice({Brava()});
        p->Refresh();
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
        return;
    }
    OtkljucajTablice({Brava()});
    PustiZvuk("brisanje_jednog_zapisa");
    PrikaziPrometPregleda();
}

void Tfm2300100DneBlag::bbUskladClick(TObject*)
{
    // Here the action is the first button, so 1 means go on, unlike the deletion question where it
    // is 2.
    if (PorukaDlg({"Obavijest"},
                  {"Usklađivanje", "Prekid"},
                  "Usklađivanje podataka o prometu dnevnika i blagajni sa stvarnim stanjem ako podaci nisu ispravni, "
                  "istovremeno slaganje rednih brojeva dnevnika!") != 1)
        return;
    if (!ZakljucajTablice({Brava()})) return;
    CekajProzor("otvori", {"Pričekajte...", "Usklađivanje u toku!"});
    try {
        // Works on the whole turnover table and all items, which is why the lock is held for its
        // full length.
        UskladiPromet(uredjivanje_.taBlag, Trazenje());
    } catch (const std::exception&) {
        CekajProzor("zatvori", {});
        OtkljucajTablice({Brava()});
        PorukaDlg({"Obavijest"}, {"OK"}, "Usklađivanje nije provedeno, podaci su ostali kakvi su bili!");
        return;
    }
    CekajProzor("zatvori", {});
    OtkljucajTablice({Brava()});
    Pregled()->Refresh();
    PrikaziPrometPregleda();
    PorukaDlg({"Obavijest"}, {"OK"}, "Usklađivanje je uspješno završeno!");
}

}  // namespace kontaro
