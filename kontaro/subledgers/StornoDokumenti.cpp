// The storno list of a ledger.
#include "kontaro/subledgers/StornoDokumenti.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/subledgers/IzracunDokumenta.h"
#include "kontaro/subledgers/OkvirPregleda.h"
#include "kontaro/common/PrijenosGlavneKnjige.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Lists one ledger's storno documents, offers them to other windows as a picker and deletes them.
// The side passed to the constructor supplies table names, switches and texts, so both registered
// form classes share all the logic. Two table sets work side by side: pregled_ feeds the grid,
// while rad_ serves lookups, searches and line deletes, so its index, range and cursor can change
// without moving the grid. The constructor opens the tables and then applies order and range;
// Pokreni afterwards chooses between ordinary and picker use. The second class is registered only
// if the first registration returned true.
const bool registrirane = RegistrirajKlasu<Tfm2100400StornoKup>("Tfm2100400StornoKup") &&
                          RegistrirajKlasu<Tfm2200400StornoDob>("Tfm2200400StornoDob");

}  // namespace

// The name is put together from the side's stem, so "DneKup" gives "taDneKup". The grid shows this
// table, so moving its cursor moves the user's selection.
TTable* TfmStornoDokumenti::Pregled() const
{
    return pregled_.Tablica("ta" + strana_.dokumenti);
}
// Same table name as in Pregled, but taken from rad_, so callers may change index, range and row
// freely.
TTable* TfmStornoDokumenti::Rad() const
{
    return rad_.Tablica("ta" + strana_.dokumenti);
}
TTable* TfmStornoDokumenti::StavkeRada() const
{
    return rad_.Tablica("ta" + strana_.stavke);
}

TfmStornoDokumenti::TfmStornoDokumenti(TComponent* AOwner, const StranaSaldakonti& strana)
    : TForm(AOwner),
      strana_(strana)
{
    PostaviFormuPregleda(
        this, strana, "fm2100400StornoKup", "fm2200400StornoDob", "storno dokumenti", 210040000, 733, 449);
    KeyPreview = true;

    sb = MakeControl<TStatusBar>(this, this, "sb", 0, 430, 733, 19);
    sb->Align = alBottom;
    sb->Panels().resize(2);
    sb->Panels()[0].Width = 100;
    sb->Panels()[1].Width = 100;
    sb->Panels()[0].Text = "Status";

    const OkvirPregleda okvir = NapraviOkvirPregleda(
        this, {"broj", "datum", "godina;broj", "knjiženje"}, "grdGlava", pregled_.Izvor("ds" + strana_.dokumenti), 62);
    DBNavigator1 = okvir.navigator;
    lbTrazi = okvir.lbTrazi;
    cbTrazi = okvir.cbTrazi;
    edTrazi = okvir.edTrazi;
    PageControl = okvir.PageControl;
    pageTabela = okvir.pageTabela;
    grdGlava = okvir.grid;
    TPanel* paTipke = okvir.paTipke;
    const auto tipka = [this, paTipke](const char* ime, const char* natpis, int x, int y, const std::string& savjet) {
        return TipkaPregleda(this, paTipke, ime, natpis, x, y, savjet);
    };
    bbIzlaz = tipka("bbIzlaz", "I&zlaz", 8, 4, "Prekid rada i izlaz iz prozora");
    bbKartice = tipka("bbKartice", "&Kartice", 92, 4, "Poziv prozora sa prikazom kartica");
    bbPrijenos = tipka("bbPrijenos",
                       "Prijenos",
                       176,
                       4,
                       "Prijenos podataka | Prijenos podatka iz tekućeg reda tabele u ekran za unos i izmjenu iz "
                       "kojeg je pozvan izbornik");
    // As the default button it answers Enter, but it stays hidden until Pokreni finds that another
    // window wants a value.
    bbPrijenos->Default = true;
    bbPrijenos->SetVisible(false);
    bbBrisanje = tipka("bbBrisanje", "&Brisanje", 8, 32, "Brisanje tekućeg dokumenta");
    bbIspis = tipka("bbIspis", "Iz&vještaji", 92, 32, "Poziv prozora sa popisom izvještaja");
    rgRedoslijed = RedoslijedPregleda(this, paTipke, "Redoslijed po", {"broju", "datumu"}, 480, 4);
    const auto stupac = [this](const std::string& polje, const std::string& naslov, int sirina) {
        return StupacPregleda(grdGlava, polje, naslov, sirina);
    };
    stupac("cfBrojTemeljnice", "Temeljnica", 23);
    stupac("Knjizenje", "Knjiženje", 48);
    stupac("Godina", "Godina", 40);
    stupac("Broj", "Broj", 48)->SetAlignment(taRightJustify);
    stupac("Datum", "Datum", 0);
    stupac("cfPartneriNaziv", strana_.partner, 190);
    stupac("Iznos", "Iznos", 90);
    stupac("cfStorniraniDokument", "Stornirani dokument", 182);
    stupac("BrojStorniranogKnjizenja", "Stornirano knjiženje", 99);

    TTable* p = Pregled();
    // Attached before the tables open, so that the first rows read already get their calculated
    // columns.
    p->OnCalcFields = [this](TDataSet& d) { IzracunajPoljaStorna(d); };
    // Partners come first because calculating a storno row looks up the partner's name.
    OtvoriTablice({pregled_.taPartneri}, PutSkupne);
    OtvoriTablice({p, Rad(), StavkeRada(), pregled_.taDneGk, pregled_.Tablica("ta" + strana_.brava)}, PutGodine);
    sb->Panels()[1].Text = CitajPrekidacPar(strana_.prekidacTemeljnica, "").AsBoolean() ? "Temeljnice: Uključene"
                                                                                        : "Temeljnice: Isključene";
    // Called directly because its click event is not connected yet. It must run before Last, which
    // would otherwise go to the end of the unfiltered table.
    rgRedoslijedClick(nullptr);
    p->Last();
    if (Screen->Width() < 810) VelicinaForme(this, 3);

    // Events are connected last, so no handler can run while the tables are still closed or the
    // range is not set.
    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    rgRedoslijed->OnClick = [this](TObject* s) { rgRedoslijedClick(s); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbPrijenos->OnClick = [this](TObject* s) { bbPrijenosClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    bbIspis->OnClick = [this](TObject*) { IzvjestajiSaldakonti(strana_, 1); };
    bbKartice->OnClick = [this](TObject*) {
        strana_.dobavljaci ? Pozovi2200500KarticeDob() : Pozovi2100500KarticeKup();
    };
    grdGlava->OnDblClick = [this](TObject* s) {
        if (pozivatelj_) bbPrijenosClick(s);
    };
    OnActivate = [this](TObject*) {
        PreuzmiIzabranuVrijednost(this);
        try {
            Pregled()->Refresh();
        } catch (const std::exception&) {
            // the grid keeps what it showed
        }
    };
    // Closing depends on the exit button: while bbIzlaz is disabled, the window refuses to close.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = bbIzlaz->Enabled(); };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

TfmStornoDokumenti::~TfmStornoDokumenti()
{
    // The grid and the navigator let go of the tables before the tables go.
    grdGlava->SetDataSource(nullptr);
    DBNavigator1->SetDataSource(nullptr);
    // The handler reads rad_, and members are destroyed in reverse order, so rad_ goes before
    // pregled_. Detaching it keeps a late recalculation from reaching a destroyed table set.
    Pregled()->OnCalcFields = nullptr;
}

void TfmStornoDokumenti::Pokreni(const UlazForme& ulaz)
{
    if (ObicnaUporaba(ulaz.nacin)) {
        pozivatelj_ = nullptr;
        bbPrijenos->SetVisible(false);
    } else {
        // The window never records itself as its caller, since a picked value would then come back
        // to it; the earlier caller stays in place.
        if (ulaz.pozivatelj != this) pozivatelj_ = ulaz.pozivatelj;
        // Pokreni can run again on an open window, so the prefix is added just once.
        if (Caption().find("Izbornik") == std::string::npos) SetCaption("Izbornik - " + Caption());
        bbPrijenos->SetVisible(true);
    }
    if (edTrazi->CanFocus()) edTrazi->SetFocus();
    if (pozivatelj_) edTrazi->SelectAll();
}

void TfmStornoDokumenti::IzracunajPoljaStorna(TDataSet& d)
{
    TField* temeljnica = d.FieldByName("BrojTemeljnice");
    // A voucher number that is null or 0 is shown as "PS".
    d.FieldByName("cfBrojTemeljnice")
        ->SetAsString(temeljnica->IsNull() || temeljnica->AsInteger() == 0 ? std::string("PS")
                                                                           : temeljnica->AsString());
    d.FieldByName("cfPartneriNaziv")
        ->SetAsString(NazivPartnera(pregled_.taPartneri, d.FieldByName("Partner")->Value()));
    // This text stays when the lookup finds no row or throws.
    std::string opis = "Greška";
    try {
        TTable* rad = Rad();
        // A range or index left by an earlier search could hide the row. Clearing both lets
        // FindKey look up the posting number in the primary key, across all kinds of document.
        rad->CancelRange();
        rad->SetIndexName("");
        if (rad->FindKey({d.FieldByName("BrojStorniranogKnjizenja")->Value()})) {
            const int vrsta = int(rad->FieldByName("Dokument")->AsInteger());
            // Kind 3 numbered 17 of 2003 reads "Uplata 2003/17 od ..." for customers and "Isplata
            // 2003/17 od ..." for suppliers; a kind outside 1 to 3 gets no prefix.
            const std::string prefiks = vrsta == vdRacun       ? "Račun "
                                        : vrsta == vdObavijest ? (strana_.dobavljaci ? "OKu " : "OKI ")
                                        : vrsta == vdUplata    ? (strana_.dobavljaci ? "Isplata " : "Uplata ")
                                                               : "";
            opis = prefiks + rad->FieldByName("Godina")->AsString() + "/" + rad->FieldByName("Broj")->AsString() +
                   " od " + DateToStr(rad->FieldByName("Datum")->AsDateTime());
        }
    } catch (const std::exception&) {
        // a row that cannot be read shows as missing
    }
    d.FieldByName("cfStorniraniDokument")->SetAsString(opis);
}

void TfmStornoDokumenti::rgRedoslijedClick(TObject*)
{
    TTable* p = Pregled();
    // The index is set before the range, because range values apply to the leading fields of the
    // active index. Giving the kind alone keeps every storno, whatever its year, number or date.
    p->SetIndexName(rgRedoslijed->ItemIndex() == 1 ? "dokument_datum_g_b" : "dokument_godina_broj");
    p->CancelRange();
    p->SetRange({Variant(vdStorno)}, {Variant(vdStorno)});
}

void TfmStornoDokumenti::edTraziChange(TObject*)
{
    try {
        TTable* rad = Rad();
        // The list holds stornos only: a posting of another kind moves nothing.
        if (NadjiTrazeno(rad, vdStorno, cbTrazi->ItemIndex(), edTrazi->Text()) &&
            rad->FieldByName("Dokument")->AsInteger() == vdStorno)
            Pregled()->Locate("Knjizenje", {rad->FieldByName("Knjizenje")->Value()});
    } catch (const std::exception&) {
        // a text that is no number or date: the grid stays where it was
    }
}

void TfmStornoDokumenti::bbPrijenosClick(TObject*)
{
    if (!pozivatelj_) return;
    TTable* p = Pregled();
    // Only the number is handed back, without year or posting number; an empty list gives Null.
    IzabranaVrijednost = p->IsEmpty() ? Variant::Null() : p->FieldByName("Broj")->Value();
    VratiIzIzbornika(this, pozivatelj_);
}

void TfmStornoDokumenti::bbBrisanjeClick(TObject*)
{
    TTable* p = Pregled();
    if (p->IsEmpty()) return;
    const std::string pitanje = "Brisanje tekućeg dokumenta sa protustavkama i zatvaranjima stavaka?!";
    if (!DozvoljenoPromijeniti(pregled_.taDneGk,
                               p,
                               pitanje,
                               "Dokument je već prenesen u glavnu knjigu\n" + pitanje,
                               {"&Odustani", "&Briši"}))
        return;
    TTable* brava = pregled_.Tablica("ta" + strana_.brava);
    // The lock is taken before anything is read for the delete; without it the method ends and
    // nothing has changed.
    if (!ZakljucajTablice({brava})) return;
    bool obrisan = false;
    try {
        // Kept in a variable because the lines are found by it in another table.
        const Variant knjizenje = p->FieldByName("Knjizenje")->Value();
        Transakcija t(p);
        p->Edit();  // the head's record lock
        TTable* stavke = StavkeRada();
        stavke->CancelRange();
        // This index starts with the posting number, so a key of that one value finds any line of
        // the document. With three lines the loop deletes three times and the fourth search ends
        // it; a document without lines passes straight through.
        stavke->SetIndexName("knjizenje_redbr");
        while (stavke->FindKey({knjizenje})) stavke->Delete();
        // The reference to the cancelled document is a field of this row and disappears with it.
        p->Delete();
        t.Potvrdi();
        // Set only after the confirmation, so an error there also counts as a failed delete.
        obrisan = true;
    } catch (const EAbort&) {
        // An abort goes on to the caller without the warning below, and since the rethrow skips
        // the common unlock, the lock is released here.
        OtkljucajTablice({brava});
        throw;
    } catch (const std::exception&) {
        // An error can leave the head in edit state; Cancel brings it back to browsing before the
        // refresh.
        if (p->State() != dsBrowse) p->Cancel();
    }
    OtkljucajTablice({brava});
    if (obrisan) {
        PustiZvuk("brisanje_jednog_zapisa");
    } else {
        p->Refresh();
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
    }
}

}  // namespace kontaro
