// The voucher-lines browse of a book's counter-lines.
#include "kontaro/common/PregledTemeljnica.h"

#include "kontaro/common/OkvirPregleda.h"
#include "kontaro/common/PrijenosGlavneKnjige.h"
#include "kontaro/common/StavkaTemeljnice.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace kontaro {

// Shows the voucher lines of one document code and lets the user order, search and delete them.
// Two sets of tables do the work: `pregled_` feeds the grid read-only, while `rad_` does the
// searching, deleting and locking, so its range and index changes leave the grid's cursor alone. A
// search finds a line in the working table and then moves the grid to the same Record. The kind in
// `opis_` supplies table names, orders, code and callbacks, and has to be set before the tables
// are asked for.
TTable* TfmPregledTemeljnica::Pregled() const
{
    return pregled_.Tablica("ta" + opis_.stavke);
}
// The same table name as in Pregled, but from the other data set, with its own index, range and
// position.
TTable* TfmPregledTemeljnica::Rad() const
{
    return rad_.Tablica("ta" + opis_.stavke);
}

// `opis` is copied into `opis_` at the start because Pregled and Rad build their names from it;
// the parameter itself is used until Pripremi takes it over at the end.
TfmPregledTemeljnica::TfmPregledTemeljnica(TComponent* AOwner, OpisPregledaTemeljnica opis) : TForm(AOwner), opis_(opis)
{
    PostaviPregled(this, opis.ime, opis.naslov, opis.helpContext, 733, 449);
    KeyPreview = true;

    const OkvirPregleda okvir =
        NapraviOkvirPregleda(this, {"knjiženje", "temeljnicu"}, "grdStavke", pregled_.Izvor("ds" + opis.stavke), 62);
    DBNavigator1 = okvir.navigator;
    cbTrazi = okvir.cbTrazi;
    edTrazi = okvir.edTrazi;
    grdStavke = okvir.grid;
    bbIzlaz = TipkaPregleda(this, okvir.paTipke, "bbIzlaz", "I&zlaz", 8, 4, "Prekid rada i izlaz iz prozora");
    bbPrijenos = TipkaPregleda(
        this, okvir.paTipke, "bbPrijenos", "Prijenos temeljnica", 92, 4, "Prijenos temeljnica u glavnu knjigu", 120);
    bbBrisanje = TipkaPregleda(this, okvir.paTipke, "bbBrisanje", "&Brisanje", 8, 32, "Brisanje tekućeg reda u tabeli");
    bbIspis =
        TipkaPregleda(this, okvir.paTipke, "bbIspis", "Iz&vještaji", 92, 32, "Poziv prozora sa popisom izvještaja");
    rgRedoslijed =
        RedoslijedPregleda(this, okvir.paTipke, "Redoslijed po", {opis.redoslijed[0], opis.redoslijed[1]}, 480, 4);
    StupacPregleda(grdStavke, "BrojTemeljnice", "Temeljnica", 60);
    StupacPregleda(grdStavke, "Knjizenje", "Knjiženje", 60);
    StupacPregleda(grdStavke, "Redbr", "Red.br.", 45);
    StupacPregleda(grdStavke, "cfKontaNaziv", "Konto", 200);
    StupacPregleda(grdStavke, "Duguje", "Duguje", 90);
    StupacPregleda(grdStavke, "Potrazuje", "Potražuje", 90);
    StupacPregleda(grdStavke, "cfJediniceNaziv", "Jedinica", 140);

    TTable* p = Pregled();
    // Set before the table is opened, since the VCL does not let ReadOnly change on an open table.
    // Deletes go through Rad.
    p->ReadOnly = true;
    p->OnCalcFields = [this](TDataSet& d) { IzracunajPoljaStavke(d, pregled_.taKonta, pregled_.taJedinice); };
    // The accounts and units are opened before the lines, because the calculated name columns are
    // worked out from them.
    OtvoriTablice({pregled_.taKonta}, PutSkupne);
    OtvoriTablice({pregled_.taJedinice}, PutSkupnePar);
    OtvoriTablice({p, Rad(), rad_.Tablica("ta" + opis.glave), rad_.taDneGk, rad_.Tablica("ta" + opis.brava)},
                  PutGodine);
    if (Screen->Width() < 810) VelicinaForme(this, 2);

    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    rgRedoslijed->OnClick = [this](TObject* s) { rgRedoslijedClick(s); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    bbIspis->OnClick = [this](TObject*) {
        if (opis_.izvjestaji) opis_.izvjestaji();
    };
    bbPrijenos->OnClick = [this](TObject*) {
        if (opis_.prijenos) opis_.prijenos();
    };
    PonasanjePregleda(this, edTrazi, [this] { Pregled()->Refresh(); });
    Pripremi(std::move(opis));
}

// A new kind should name the same tables as the first: they were opened, and the calculated fields
// attached, only once in the constructor.
void TfmPregledTemeljnica::Pripremi(OpisPregledaTemeljnica opis)
{
    opis_ = std::move(opis);
    SetName(opis_.ime);
    SetCaption(opis_.naslov);
    for (int i = 0; i < 2; ++i) rgRedoslijed->Items().SetString(i, opis_.redoslijed[i]);
    rgRedoslijed->SetItemIndex(1);
    // Called directly so that the range moves to the new code even if the chosen order was already
    // the second.
    rgRedoslijedClick(nullptr);
    cbTrazi->SetItemIndex(0);
}

TfmPregledTemeljnica::~TfmPregledTemeljnica()
{
    // The members `pregled_` and `rad_` are destroyed before the TForm base frees the controls, so
    // grid and navigator must let go of the data source first.
    grdStavke->SetDataSource(nullptr);
    DBNavigator1->SetDataSource(nullptr);
    Pregled()->OnCalcFields = nullptr;
}

void TfmPregledTemeljnica::rgRedoslijedClick(TObject*)
{
    TTable* p = Pregled();
    // The range belongs to the old index, so it is dropped before the switch and set again on the
    // new one.
    p->CancelRange();
    p->SetIndexName(opis_.indeksi[rgRedoslijed->ItemIndex() == 0 ? 0 : 1]);
    const Variant kod(opis_.dokument);
    // Equal ends on the leading key field keep just the lines of this code: 55 to 55 leaves out 53
    // and 56.
    p->SetRange({kod}, {kod});
}

void TfmPregledTemeljnica::edTraziChange(TObject*)
{
    try {
        TTable* rad = Rad();
        rad->CancelRange();
        rad->SetIndexName(cbTrazi->ItemIndex() == 1 ? kPoTemeljnici : kPoKnjizenju);
        if (rad->IsEmpty()) return;
        // Lands on the first key not below the one sought: with postings 10 and 20, typing 15
        // finds 20. Empty or non-numeric text throws in StrToInt and ends in the catch below.
        rad->FindNearest({Variant(opis_.dokument), Variant(StrToInt(Trim(edTrazi->Text())))});
        // A key past the code's last line lands outside the list: the grid stays.
        if (rad->Eof() || rad->FieldByName("DokumTem")->AsInteger() != opis_.dokument) return;
        // Record is used because the grid may be in a different order from the search.
        Pregled()->Locate("Record", {rad->FieldByName("Record")->Value()});
    } catch (const std::exception&) {
        // a text that is no number: the grid stays where it was
    }
}

void TfmPregledTemeljnica::bbBrisanjeClick(TObject*)
{
    TTable* p = Pregled();
    if (p->IsEmpty()) return;
    // Taken before any table moves; both the head look-up and the delete go by this posting.
    const Variant knjizenje = p->FieldByName("Knjizenje")->Value();
    // The transfer test by the posting's head: its year; a line without a head, the current year.
    TTable* glave = rad_.Tablica("ta" + opis_.glave);
    glave->CancelRange();
    glave->SetIndexName("");
    // Re-read so that the transfer test sees the head as it is stored now.
    glave->Refresh();
    const Variant godina =
        glave->FindKey({knjizenje}) ? glave->FieldByName("Godina")->Value() : Variant(StrToInt(TekucaGodina));
    const std::string pitanje = "Brisanje svih stavaka temeljnice za selektirano knjiženje?!";
    const bool prenesen = PrenesenUGlavnuKnjigu(
        rad_.taDneGk, p->FieldByName("DokumTem")->Value(), godina, p->FieldByName("BrojTemeljnice")->Value());
    if (!DozvoljenoPromijeniti(prenesen,
                               pitanje,
                               "Dokument je već prenesen u glavnu knjigu\n" + pitanje,
                               {"&Odustani", "&Briši"},
                               {"", "obavijest"}))
        return;
    TTable* brava = rad_.Tablica("ta" + opis_.brava);
    // From here on each way out must release the lock; without it nothing is deleted.
    if (!ZakljucajTablice({brava})) return;
    bool obrisano = false;
    try {
        TTable* rad = Rad();
        rad->CancelRange();
        rad->SetIndexName("knjizenje_redbr");
        // `t` lives inside the try block, so on an exception it is destroyed before a catch
        // releases the lock. The loop finds the posting's first remaining line by a partial key
        // and deletes it until none is left.
        Transakcija t(rad);
        while (rad->FindKey({knjizenje})) rad->Delete();
        t.Potvrdi();
        obrisano = true;
    } catch (const EAbort&) {
        // An abort is passed on to the caller without a message, but only after unlocking.
        OtkljucajTablice({brava});
        throw;
    } catch (const std::exception&) {}
    OtkljucajTablice({brava});
    // A failed refresh does not change the outcome reported below, which rests on `obrisano`
    // alone.
    try {
        p->Refresh();
    } catch (const std::exception&) {}
    if (obrisano)
        PustiZvuk("brisanje_jednog_zapisa");
    else
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
}

}  // namespace kontaro
