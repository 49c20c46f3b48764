// The calculation's results windows: layout, locked posts and deletes, refresh and search.
#include "kontaro/payroll/RezultatiObracuna.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/payroll/SifrePlace.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Shows one table of calculation results in a grid, with a search by period and surname and
// guarded editing. `OpisRezultata` chooses the table, its index, columns and captions. `pregled_`
// carries the grid and its edits, while `trazenje_` holds second cursors, so a search moves the
// grid only once it has a row to show. Posts and deletes pass through `PrijePromjene`, which
// refuses a locked period and takes the operation lock; `Otkljucaj` gives it back afterwards.
constexpr int kSirina = 760;
}  // namespace

TfmRezultatiObracuna::TfmRezultatiObracuna(TComponent* AOwner, OpisRezultata opis)
    : TForm(AOwner),
      opis_(std::move(opis))
{
    HelpContext = opis_.helpContext;
    KeyPreview = true;
    SetBounds(0, 0, kSirina, 440);

    sb = MakeControl<TStatusBar>(this, this, "sb", 0, 416, kSirina, 19);
    sb->Align = alBottom;
    sb->Panels().resize(1);
    sb->Panels()[0].Width = 120;
    paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 380, kSirina, 34);
    paTipke->Align = alBottom;
    bbIzlaz = MakeControl<TBitBtn>(this, paTipke, "bbIzlaz", 8, 4, 75, 25);
    bbIzlaz->SetCaption("I&zlaz");
    bbIzlaz->OnClick = [this](TObject*) { Close(); };

    paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, kSirina, 40);
    paVrh->Align = alTop;
    DBNavigator1 = MakeControl<TDBNavigator>(this, paVrh, "DBNavigator1", 8, 8, 250, 25);
    DBNavigator1->Hints().SetText("Prvi red\nPrethodni red\nSljedeći red\nPosljednji red\nNovi prazni red\nObriši "
                                  "cijeli red\nIzmjena polja\nSpremi\nOdustani\nObnovi, osvježi podatke sa diska");
    DBNavigator1->ShowHint = true;
    lbTrazi = MakeControl<TLabel>(this, paVrh, "lbTrazi", 270, 13, 40, 13);
    lbTrazi->SetCaption("&Traži:");
    cbTrazi = MakeControl<TComboBox>(this, paVrh, "cbTrazi", 310, 9, 170, 21);
    cbTrazi->Style = csDropDownList;
    cbTrazi->Items().Add("razdoblje;prezime djelatnika");
    edTrazi = MakeControl<TEdit>(this, paVrh, "edTrazi", 486, 9, 160, 21);
    lbTrazi->FocusControl = edTrazi;

    PageControl = MakeControl<TPageControl>(this, this, "PageControl", 0, 40, kSirina, 340);
    PageControl->Align = alClient;
    pgTabela = MakeControl<TTabSheet>(this, PageControl, "pgTabela", 0, 0, kSirina - 4, 314);
    pgTabela->SetCaption("T&abelarni prikaz");
    pgTabela->SetPageControl(PageControl);
    DBGrid1 = MakeControl<TDBGrid>(this, pgTabela, "DBGrid1", 0, 0, kSirina - 4, 314);
    DBGrid1->Align = alClient;
    // Clears only the confirmation bit; the grid's other options stay as they were.
    if (!opis_.pitaBrisanje) DBGrid1->Options = DBGrid1->Options & ~unsigned(dgConfirmDelete);

    // An unknown table name raises here, before a table is opened.
    TTable* p = Rezultati();
    OtvoriTablicu(pregled_.taVri_sif, PutSkupne);
    OtvoriTablicu(pregled_.taVrsteRada, PutSkupne);
    OtvoriTablicu(pregled_.taDoprinosi, PutSkupne);
    OtvoriTablicu(p, PutSkupnePar);
    // The second cursor on the table the grid shows, used by `edTraziChange`.
    OtvoriTablicu(trazenje_.Tablica("ta" + opis_.tablica), PutSkupnePar);
    OtvoriTablicu(pregled_.taRadnici, PutSkupnePar);
    OtvoriTablicu(trazenje_.taRadnici, PutSkupnePar);
    OtvoriTablicu(pregled_.taRazdoblja, PutSkupnePar);
    OtvoriTablicu(pregled_.taLockOp, PutSkupnePar);
    p->SetIndexName(opis_.indeks);

    p->BeforePost = [this](TDataSet& d) { PrijePromjene(d); };
    p->BeforeDelete = [this](TDataSet& d) { PrijePromjene(d); };
    // The lock taken before a change ends with a post, a cancel, a delete or a move to another
    // row. After a failed post it stays held until one of these follows, and `zakljucano_` keeps a
    // repeated post from taking it twice.
    for (auto* dogadjaj : {&p->AfterPost, &p->AfterCancel, &p->AfterDelete, &p->AfterScroll})
        *dogadjaj = [this](TDataSet&) { Otkljucaj(); };

    for (const auto& [polje, naslov] : opis_.stupci) {
        TColumn* stupac = DBGrid1->Columns().Add();
        stupac->FieldName = polje;
        stupac->Title.SetCaption(naslov);
        // `SameText` ignores case, so the read-only list need not match the column's spelling in
        // capitals.
        for (const std::string& s : opis_.samoCitanje)
            if (SameText(s, polje)) stupac->ReadOnly = true;
        // Only wide columns are cut: 350 becomes 200, while 120 stays.
        if (stupac->Width() > 200) stupac->SetWidth(200);
    }
    TDataSource* izvor = pregled_.Izvor("ds" + opis_.tablica);
    DBGrid1->SetDataSource(izvor);
    DBNavigator1->SetDataSource(izvor);
    izvor->OnStateChange = [this](TDataSource&) { PostaviStanje(); };
    izvor->OnUpdateData = [](TDataSource&) {};

    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    OnActivate = [this](TObject*) {
        TTable* t = Rezultati();
        // Another window may have changed the rows meanwhile, but a row being edited or inserted
        // is left alone.
        if (t->State() == dsBrowse) t->Refresh();
    };
    OnShow = [this](TObject*) {
        if (edTrazi->CanFocus()) edTrazi->SetFocus();
    };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };

    SetCaption(opis_.naslov);
    cbTrazi->SetItemIndex(0);
    VelicinaForme(this, 1);
    PostaviStanje();
}

TfmRezultatiObracuna::~TfmRezultatiObracuna()
{
    // Covers a window destroyed while it still holds the lock; without one the call does nothing.
    Otkljucaj();
}

TTable* TfmRezultatiObracuna::Rezultati() const
{
    TTable* t = pregled_.Tablica("ta" + opis_.tablica);
    if (!t) throw Exception("Nema tablice " + opis_.tablica);
    return t;
}

void TfmRezultatiObracuna::Izracunaj(std::function<void(TDataSet&)> izracun)
{
    TTable* p = Rezultati();
    // The handler is set before the refresh, so that the rows read again get their calculated
    // fields from it.
    p->OnCalcFields = std::move(izracun);
    p->Refresh();
    p->Last();
}

std::string TfmRezultatiObracuna::ImeRadnika(std::int64_t sifra) const
{
    TTable* r = pregled_.taRadnici;
    // The lookup moves the cursor of `pregled_.taRadnici`; an unknown code gives an empty name.
    if (!NadjiPoIndeksu(r, "", {Variant(sifra)})) return "";
    // The cut applies to the joined text, so a long surname leaves less room for the first name:
    // of 56 characters the last 6 are lost.
    return Copy(r->FieldByName("Prezime")->AsString() + " " + r->FieldByName("Ime")->AsString(), 1, 50);
}

void TfmRezultatiObracuna::Pokreni(const UlazForme& ulaz)
{
    // No picker: a caller is only remembered.
    if (ulaz.nacin.size() < 2) pozivatelj_ = ulaz.pozivatelj;
    if (edTrazi->CanFocus()) edTrazi->SetFocus();
}

void TfmRezultatiObracuna::PostaviStanje()
{
    const TDataSetState s = Rezultati()->State();
    // States other than browse, edit and insert, such as a closed table, fall to the last text.
    const char* tekst = s == dsBrowse ? "Pregled" : s == dsEdit ? "Izmjena" : s == dsInsert ? "Unos" : "Neaktivno";
    sb->Panels()[0].Text = tekst;
    sb->Invalidate();
}

void TfmRezultatiObracuna::PrijePromjene(TDataSet& d)
{
    // A closed payroll stays as it was; hand corrections wait for a run at another workstation.
    const std::string razdoblje = Trim(d.FieldByName("Razdoblje")->AsString());
    TTable* r = pregled_.taRazdoblja;
    // The flag is read only when the lookup has positioned the cursor on the period; a period
    // without a record does not block the change.
    if (NadjiPoIndeksu(r, "", {Variant(razdoblje)}) && r->FieldByName("Zakljucano")->AsBoolean()) {
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Razdoblje je zaključano za izmjene!");
        // `Abort` raises the silent exception, which stops the post or delete without a second
        // message.
        Abort();
    }
    if (zakljucano_) return;
    // When the lock is not obtained the change is dropped with `zakljucano_` still false, so
    // `Otkljucaj` will not release a lock this window never had.
    if (!ZakljucajTablice({pregled_.taLockOp})) Abort();
    zakljucano_ = true;
}

void TfmRezultatiObracuna::Otkljucaj()
{
    if (!zakljucano_) return;
    // Cleared before the release, so a further call during or after it finds nothing to do.
    zakljucano_ = false;
    OtkljucajTablice({pregled_.taLockOp});
}

void TfmRezultatiObracuna::edTraziChange(TObject*)
{
    TTable* t = trazenje_.Tablica("ta" + opis_.tablica);
    if (cbTrazi->ItemIndex() != 0) return;
    try {
        t->Refresh();
        if (t->IsEmpty()) return;
        const std::string tekst = edTrazi->Text();
        // "05;Ab" searches period "05" and surname "Ab"; without a semicolon the whole text serves
        // as both.
        const std::size_t tocka = tekst.find(';');
        const std::string razdoblje = tocka == std::string::npos ? tekst : tekst.substr(0, tocka);
        const std::string prezime = tocka == std::string::npos ? tekst : tekst.substr(tocka + 1);
        TTable* radnici = trazenje_.taRadnici;
        // The nearest match lets an unfinished surname find an employee, whose code then forms the
        // second part of the key on the results; with no employees at all the code is 0.
        NadjiNajblizi(radnici, "prezime_ime", {Variant(prezime)});
        const std::int64_t sifra = radnici->IsEmpty() ? 0 : SifraPolja(radnici->FieldByName("Sifra"));
        NadjiNajblizi(t, opis_.indeks, {Variant(razdoblje), Variant(sifra)});
        TTable* p = Rezultati();
        // The search cursor has already moved, but the grid stays on a row that is being edited.
        if (p->State() != dsBrowse) return;
        // Where the table has a `Record` field it alone finds the row; otherwise period and
        // employee together do.
        if (t->FindField("Record"))
            p->Locate("Record", {t->FieldByName("Record")->Value()});
        else
            p->Locate("Razdoblje;Radnik", {t->FieldByName("Razdoblje")->Value(), t->FieldByName("Radnik")->Value()});
    } catch (const std::exception&) {
        // the grid stays where it was
    }
}

}  // namespace kontaro
