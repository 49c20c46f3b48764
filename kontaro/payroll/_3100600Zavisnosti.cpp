// The calculation's dependencies: the grid of work-type codes that make up each base.
#include "kontaro/payroll/_3100600Zavisnosti.h"

#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Lets the user edit the table of base dependencies directly in a grid, without the register base
// class. kOsnovice drives both the calculated names and the column pairs, so code and name stay
// side by side. Posting passes through the table's events: BeforePost takes the shared lock,
// AfterPost or AfterCancel releases it, and the destructor releases whatever is still held.
// Closing the window posts a row still being typed and is refused if that fails.
const bool registrirana = RegistrirajKlasu<Tfm3100600Zavisnosti>("Tfm3100600Zavisnosti");

// Each base: its code field and the grid's name column.
struct Osnovica {
    // Also forms the name of the calculated field: "Godine" leads to "cfGodine". Both fields must
    // exist in the table.
    const char* polje;
    const char* naziv;
};
// The order here is the order of the column pairs in the grid.
const Osnovica kOsnovice[] = {
    {"ProsjPrije", "Prosjek prošlih razdoblja"},
    {"ProsjSada", "Prosjek tekućeg razdoblja"},
    {"Stimulacija", "Stimulacija"},
    {"Godine", "5% na godine"},
    {"Minuli", "Minuli rad"},
};
}  // namespace

Tfm3100600Zavisnosti::Tfm3100600Zavisnosti(TComponent* AOwner) : TForm(AOwner)
{
    HelpContext = 310000026;
    KeyPreview = true;
    SetBounds(0, 0, 760, 420);

    sb = MakeControl<TStatusBar>(this, this, "sb", 0, 396, 760, 19);
    sb->Align = alBottom;
    sb->Panels().resize(1);
    sb->Panels()[0].Width = 120;
    paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 360, 760, 34);
    paTipke->Align = alBottom;
    bbIzlaz = MakeControl<TBitBtn>(this, paTipke, "bbIzlaz", 8, 4, 75, 25);
    bbIzlaz->SetCaption("I&zlaz");
    bbIzlaz->OnClick = [this](TObject*) { Close(); };

    paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, 760, 40);
    paVrh->Align = alTop;
    DBNavigator1 = MakeControl<TDBNavigator>(this, paVrh, "DBNavigator1", 8, 8, 250, 25);
    // The hints are matched to the navigator's buttons by position, one line per button, so their
    // order must not change.
    DBNavigator1->Hints().SetText("Prvi red\nPrethodni red\nSljedeći red\nPosljednji red\nNovi prazni red\nObriši "
                                  "cijeli red\nIzmjena polja\nSpremi\nOdustani\nObnovi, osvježi podatke sa diska");
    DBNavigator1->ShowHint = true;
    // The question is the program's own, asked for the grid's deletion too.
    DBNavigator1->ConfirmDelete = false;

    DBGrid1 = MakeControl<TDBGrid>(this, this, "DBGrid1", 0, 40, 760, 320);
    DBGrid1->Align = alClient;
    DBGrid1->Options = DBGrid1->Options & ~unsigned(dgConfirmDelete);

    TTable* z = podaci_.taZavisnosti;
    TTable* vrste = podaci_.taVrsteRada;
    // The work types are opened before the dependencies, whose calculated fields look names up in
    // them.
    OtvoriTablicu(vrste, PutSkupne);
    OtvoriTablicu(z, PutSkupne);
    OtvoriTablicu(podaci_.taLockSkupne, PutSkupne);
    z->SetIndexName("");
    z->OnCalcFields = [vrste](TDataSet& d) {
        for (const Osnovica& o : kOsnovice) {
            // Declared inside the loop so that an empty or unknown code shows no name, not the
            // name found for the previous column.
            std::string naziv;
            TField* sifra = d.FieldByName(o.polje);
            if (!sifra->IsNull() && NadjiPoIndeksu(vrste, "", {Variant(sifra->AsInteger())}))
                naziv = vrste->FieldByName("Naziv")->AsString();
            d.FieldByName(std::string("cf") + o.polje)->SetAsString(Copy(naziv, 1, 55));
        }
    };
    z->BeforeDelete = [](TDataSet&) {
        // The dialog returns the button's position: 1 is "Odustani" and 2 is "Briši". Any answer
        // other than 2 aborts the deletion.
        if (PorukaDlg({"", "obavijest"}, {"&Odustani", "&Briši"}, "Brisanje tekućeg zapisa?!") != 2) Abort();
    };
    // Rows of the shared table are written by one workstation at a time.
    z->BeforePost = [this](TDataSet&) {
        // A refused post leaves the lock held. When the user corrects the row and posts again,
        // this keeps the lock from being taken twice.
        if (zakljucano_) return;
        // Without the lock the post is aborted and the row stays in editing, so the user can try
        // again.
        if (!ZakljucajTablice({podaci_.taLockSkupne})) Abort();
        zakljucano_ = true;
    };
    z->AfterPost = [this](TDataSet&) { Otkljucaj(); };
    z->AfterCancel = [this](TDataSet&) { Otkljucaj(); };
    z->Refresh();

    for (const Osnovica& o : kOsnovice) {
        TColumn* sifra = DBGrid1->Columns().Add();
        sifra->FieldName = o.polje;
        sifra->Title.SetCaption("Šifra");
        sifra->SetWidth(50);
        TColumn* naziv = DBGrid1->Columns().Add();
        naziv->FieldName = std::string("cf") + o.polje;
        naziv->Title.SetCaption(o.naziv);
        naziv->ReadOnly = true;
        naziv->SetWidth(150);
    }
    TDataSource* izvor = podaci_.dsZavisnosti;
    DBGrid1->SetDataSource(izvor);
    DBNavigator1->SetDataSource(izvor);
    izvor->OnStateChange = [this](TDataSource&) { PostaviStanje(); };
    izvor->OnUpdateData = [](TDataSource&) {};

    SetCaption("Zavisnosti kod pojedinih obračuna");
    VelicinaForme(this, 1);
    OnCloseQuery = [z](TObject*, bool& moze) {
        // A row being typed is saved, not lost; when it cannot be, the window stays.
        if (z->State() != dsEdit && z->State() != dsInsert) return;
        try {
            z->Post();
        } catch (const std::exception&) {
            moze = false;
        }
    };
    // Closing frees the form, which runs the destructor and with it the last release of the lock.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
    PostaviStanje();
}

Tfm3100600Zavisnosti::~Tfm3100600Zavisnosti()
{
    Otkljucaj();
}

void Tfm3100600Zavisnosti::Otkljucaj()
{
    // After a post, a cancel, or a post the engine refused (the lock is not kept past the window).
    if (!zakljucano_) return;
    // Cleared before the release, so a release that throws is not attempted again by the
    // destructor.
    zakljucano_ = false;
    OtkljucajTablice({podaci_.taLockSkupne});
}

void Tfm3100600Zavisnosti::Pokreni(const UlazForme& ulaz)
{
    // No picker: a caller is only remembered.
    if (ulaz.nacin.size() < 2) pozivatelj_ = ulaz.pozivatelj;
    // Giving the focus to a control that cannot take it raises an error, so this is asked first.
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void Tfm3100600Zavisnosti::PostaviStanje()
{
    const TDataSetState s = podaci_.taZavisnosti->State();
    // Any state other than browsing, editing or inserting reads "Neaktivno", including a closed
    // table.
    const char* tekst = s == dsBrowse ? "Pregled" : s == dsEdit ? "Izmjena" : s == dsInsert ? "Unos" : "Neaktivno";
    sb->Panels()[0].Text = tekst;
    sb->Invalidate();
}

}  // namespace kontaro
