// The program's journal kept by the designer.
#include "kontaro/shell/_0005800DnevnikProg.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/DateFormat.h"
#include "platform/db/TableUpkeep.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Shows the journal in an editable grid and copies the program's own entries to the temporary
// directory. Three sets of cursors work side by side: prikaz_ feeds the grid, the navigator and
// the description, partner_ follows the selected row to show its partner's memo, and trazenje_
// looks up typed dates without scrolling the grid. The constructor opens the tables first and
// connects the controls' events last. The copy opens tables of its own, so the window's cursors
// stay where they are.
TColumn* Stupac(TDBGrid* grid, const char* polje, const char* naslov, int sirina)
{
    TColumn* c = grid->Columns().Add();
    c->FieldName = polje;
    c->Title.SetCaption(naslov);
    c->SetWidth(sirina);
    return c;
}

}  // namespace

Tfm0005800DnevnikProg::Tfm0005800DnevnikProg(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Dnevnik programa");
    HelpContext = 210060000;
    SetBounds(0, 0, 780, 540);

    auto* paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, 780, 56);
    paVrh->Align = alTop;
    paVrh->SetCaption("");
    MakeControl<TLabel>(this, paVrh, "lbTrazi", 8, 6, 60, 16)->SetCaption("Traži");
    cbTrazi = MakeControl<TComboBox>(this, paVrh, "cbTrazi", 8, 24, 100, 22);
    cbTrazi->Items().Add("datum");
    cbTrazi->SetItemIndex(0);
    edTrazi = MakeControl<TEdit>(this, paVrh, "edTrazi", 112, 24, 140, 22);
    rgRedoslijed = MakeControl<TRadioGroup>(this, paVrh, "rgRedoslijed", 264, 2, 120, 48);
    rgRedoslijed->SetCaption("Redoslijed po");
    rgRedoslijed->Items().Add("datumu");
    rgRedoslijed->SetItemIndex(0);
    DBNavigator1 = MakeControl<TDBNavigator>(this, paVrh, "DBNavigator1", 400, 20, 300, 25);
    DBNavigator1->SetDataSource(prikaz_.dsDneprog);

    auto* paDno = MakeControl<TPanel>(this, this, "paDno", 0, 500, 780, 40);
    paDno->Align = alBottom;
    paDno->SetCaption("");
    bbKopiraj = MakeControl<TBitBtn>(this, paDno, "bbKopiraj", 8, 6, 150, 28);
    bbKopiraj->SetCaption("Kopiraj 0 u temp");
    bbIspis = MakeControl<TBitBtn>(this, paDno, "bbIspis", 520, 6, 120, 28);
    bbIspis->SetCaption("Iz&vještaji");
    bbIzlaz = MakeControl<TBitBtn>(this, paDno, "bbIzlaz", 650, 6, 120, 28);
    bbIzlaz->SetCaption("I&zlaz");

    auto* paOpis = MakeControl<TPanel>(this, this, "paOpis", 0, 340, 780, 160);
    paOpis->Align = alBottom;
    paOpis->SetCaption("");
    deOpis = MakeControl<TDBRichEdit>(this, paOpis, "deOpis", 4, 4, 470, 152);
    deOpis->SetDataSource(prikaz_.dsDneprog);
    deOpis->SetDataField("Opis");
    deMemoPartneri = MakeControl<TDBRichEdit>(this, paOpis, "deMemoPartneri", 480, 4, 296, 152);
    deMemoPartneri->SetDataSource(partner_.dsPartneri);
    deMemoPartneri->SetDataField("Memo");
    deMemoPartneri->ReadOnly = true;

    grdStavke = MakeControl<TDBGrid>(this, this, "grdStavke", 0, 56, 780, 284);
    grdStavke->Align = alClient;
    grdStavke->SetDataSource(prikaz_.dsDneprog);
    Stupac(grdStavke, "Datum", "Datum", 90);
    Stupac(grdStavke, "Partner", "Šifra", 60);
    // The name is computed for each row and not stored, so it can't be typed here; a row gets
    // another partner through the Partner column.
    Stupac(grdStavke, "cfPartner", "Partner", 220)->ReadOnly = true;
    Stupac(grdStavke, "Predmet", "Predmet", 360);

    // The partners must be open before the journal, whose calculated column looks names up in them
    // as soon as rows are read.
    OtvoriTablicu(prikaz_.taPartneri, PutSkupne);
    OtvoriTablicu(partner_.taPartneri, PutSkupne);
    OtvoriTablicu(prikaz_.taVri_sif, PutSkupne);
    TTable* dnevnik = Dnevnik();
    // Each row's lookup moves the prikaz_ partner cursor, which is why the memo has a partner
    // cursor of its own. A row with an empty partner number, or one not found among the partners,
    // gets the text kNemaPartnera instead of a name.
    dnevnik->OnCalcFields = [this](TDataSet&) {
        TTable* partneri = prikaz_.taPartneri;
        const bool ima =
            !prikaz_.taDneprogPartner->IsNull() && partneri->FindKey({prikaz_.taDneprogPartner->AsInteger()});
        prikaz_.taDneprogcfPartner->SetAsString(ima ? partneri->FieldByName("Naziv")->AsString() : kNemaPartnera);
    };
    dnevnik->SetIndexName("datum");
    OtvoriTablicu(dnevnik, PutSistem);
    // The search cursor uses the same date index as a full search key; only the found entry's
    // Record value is carried over to the shown cursor.
    trazenje_.taDneprog->SetIndexName("datum");
    OtvoriTablicu(trazenje_.taDneprog, PutSistem);
    dnevnik->Last();
    // A non-null field means that one column changed within the row. Only a change of the whole
    // record, such as moving to another row, looks up the memo's partner again.
    prikaz_.dsDneprog->OnDataChange = [this](TDataSource&, TField* polje) {
        if (polje) return;
        const TField* p = prikaz_.taDneprogPartner;
        if (!p->IsNull()) partner_.taPartneri->FindKey({p->AsInteger()});
    };

    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    rgRedoslijed->OnClick = [this](TObject* s) { rgRedoslijedClick(s); };
    bbKopiraj->OnClick = [this](TObject* s) { bbKopirajClick(s); };
    bbIspis->OnClick = [this](TObject* s) { bbIspisClick(s); };
    bbIzlaz->OnClick = [this](TObject* s) { bbIzlazClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    // With caFree the form deletes itself on closing, so a pointer to it must not be used after
    // that.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

Tfm0005800DnevnikProg::~Tfm0005800DnevnikProg() = default;

void Tfm0005800DnevnikProg::FormShow(TObject*)
{
    bbIspis->SetEnabled(FormaPostoji("Tfm0005901ProgramRepUpit"));  // the cards' print, once it exists
    edTrazi->SetFocus();
}

void Tfm0005800DnevnikProg::FormActivate(TObject*)
{
    // A row being edited or inserted is left alone, because a refresh would end that state when
    // the user merely returns to the window.
    if (Dnevnik()->State() == dsBrowse) Dnevnik()->Refresh();
}

void Tfm0005800DnevnikProg::edTraziChange(TObject*)
{
    TDateTime datum = 0;
    if (!TryStrToDate(edTrazi->Text(), datum)) return;  // not a date (yet): nothing to find
    try {
        // The nearest match lets a date without entries still lead somewhere: with entries on the
        // 3rd and the 10th, typing the 5th selects the 10th. Past the last entry the search cursor
        // is at Eof and the grid keeps its row.
        NadjiNajblizi(trazenje_.taDneprog, "datum", {Variant(datum)});
        if (!trazenje_.taDneprog->Eof())
            Dnevnik()->Locate("Record", {trazenje_.taDneprog->FieldByName("Record")->Value()});
    } catch (const std::exception&) {}
}

void Tfm0005800DnevnikProg::rgRedoslijedClick(TObject*)
{
    Dnevnik()->SetIndexName("datum");
}

void Tfm0005800DnevnikProg::bbIspisClick(TObject*)
{
    Pozovi0005901ProgramRepUpit(0);
}

void Tfm0005800DnevnikProg::bbIzlazClick(TObject*)
{
    Close();
}

void Tfm0005800DnevnikProg::bbKopirajClick(TObject*)
{
    // Only answer 2, the second button "Kopiraj", goes on; any other result leaves the temporary
    // directory as it was.
    if (PorukaDlg({"Obavijest"},
                  {"Prekid", "Kopiraj"},
                  "Kopiranje podataka o programu tj. 0 partner u temp direktorij!") != 2)
        return;
    KopirajDnevnikPrograma();
}

bool KopirajDnevnikPrograma()
{
    CekajProzor("otvori", {"Pričekajte", "Kopiranje u toku..."});
    bool uspjeh = true;
    try {
        // The journal table as a whole (rows, indexes and descriptions) replaces an earlier copy.
        CopyTable(PutSistem, "dneprog", PutTemp, "dneprog");
        TData d;
        OtvoriTablicu(d.taDneprog, PutTemp);
        TTable* kopija = d.taDneprog;
        // The loop header has no step because Delete already moves on; a further Next would skip a
        // row. With partners 0, 5, 5, 0 the first row is kept, both fives are deleted one after
        // the other and the last row is kept.
        for (kopija->First(); !kopija->Eof();) {
            if (d.taDneprogPartner->AsInteger() != 0)
                kopija->Delete();  // the cursor stands on the next row then
            else
                kopija->Next();
        }
        kopija->Close();
    } catch (const std::exception&) {
        uspjeh = false;
    }
    // Reached after success and failure alike, since the exception ends in the catch above. The
    // wait window has to go before the error message asks for an answer.
    CekajProzor("zatvori", {});
    if (!uspjeh) PorukaDlg({"Greška"}, {"OK"}, "Greška kod kopiranja");
    return uspjeh;
}

namespace {
// The initializer is run for its effect: it ties the class name to a function that creates the
// form, so the form can be made by name.
const bool registrirana = RegistrirajFormu(
    "Tfm0005800DnevnikProg", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm0005800DnevnikProg(vlasnik); });
}  // namespace

}  // namespace kontaro
