// The voucher-lines browse of a ledger.
#include "kontaro/subledgers/PregledTemeljnica.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/subledgers/IzracunDokumenta.h"
#include "kontaro/subledgers/OkvirPregleda.h"
#include "kontaro/subledgers/PrijenosGlavneKnjige.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

const bool registrirane =
    RegistrirajKlasu<Tfm2100700TemKup>("Tfm2100700TemKup") && RegistrirajKlasu<Tfm2200700TemDob>("Tfm2200700TemDob");

constexpr const char* kPoKnjizenju = "dokumTem_knj_rb";
constexpr const char* kPoTemeljnici = "dokumTem_brojT_knj_rb";

}  // namespace

TTable* TfmPregledTemeljnica::Pregled() const
{
    return pregled_.Tablica("ta" + strana_.stavke);
}
TTable* TfmPregledTemeljnica::Rad() const
{
    return rad_.Tablica("ta" + strana_.stavke);
}

TfmPregledTemeljnica::TfmPregledTemeljnica(TComponent* AOwner, const StranaSaldakonti& strana)
    : TForm(AOwner),
      strana_(strana)
{
    PostaviFormuPregleda(
        this, strana, "fm2100700TemKup", "fm2200700TemDob", "pregled temeljnica računa", 210070000, 733, 449);
    KeyPreview = true;

    const OkvirPregleda okvir =
        NapraviOkvirPregleda(this, {"knjiženje", "temeljnicu"}, "grdStavke", pregled_.Izvor("ds" + strana.stavke), 62);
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
    rgRedoslijed = RedoslijedPregleda(this, okvir.paTipke, "Redoslijed po", {"knjiženju", "temeljnici"}, 480, 4);
    StupacPregleda(grdStavke, "BrojTemeljnice", "Temeljnica", 60);
    StupacPregleda(grdStavke, "Knjizenje", "Knjiženje", 60);
    StupacPregleda(grdStavke, "Redbr", "Red.br.", 45);
    StupacPregleda(grdStavke, "cfKontaNaziv", "Konto", 200);
    StupacPregleda(grdStavke, "Duguje", "Duguje", 90);
    StupacPregleda(grdStavke, "Potrazuje", "Potražuje", 90);
    StupacPregleda(grdStavke, "cfJediniceNaziv", "Jedinica", 140);

    TTable* p = Pregled();
    p->ReadOnly = true;
    p->OnCalcFields = [this](TDataSet& d) { IzracunajPoljaStavke(d, pregled_.taKonta, pregled_.taJedinice); };
    OtvoriTablice({pregled_.taKonta}, PutSkupne);
    OtvoriTablice({pregled_.taJedinice}, PutSkupnePar);
    OtvoriTablice({p, Rad(), rad_.Tablica("ta" + strana.dokumenti), rad_.taDneGk, rad_.Tablica("ta" + strana.brava)},
                  PutGodine);
    rgRedoslijed->SetItemIndex(1);
    rgRedoslijedClick(nullptr);
    if (Screen->Width() < 810) VelicinaForme(this, 2);

    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    rgRedoslijed->OnClick = [this](TObject* s) { rgRedoslijedClick(s); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    bbIspis->OnClick = [this](TObject*) { IzvjestajiSaldakonti(strana_, 3); };
    bbPrijenos->OnClick = [this](TObject*) {
        strana_.dobavljaci ? Pozovi2200900PrijenosTemDob() : Pozovi2100900PrijenosTemKup();
    };
    PonasanjePregleda(this, edTrazi, [this] { Pregled()->Refresh(); });
}

TfmPregledTemeljnica::~TfmPregledTemeljnica()
{
    grdStavke->SetDataSource(nullptr);
    DBNavigator1->SetDataSource(nullptr);
    Pregled()->OnCalcFields = nullptr;
}

void TfmPregledTemeljnica::rgRedoslijedClick(TObject*)
{
    TTable* p = Pregled();
    p->CancelRange();
    p->SetIndexName(rgRedoslijed->ItemIndex() == 0 ? kPoKnjizenju : kPoTemeljnici);
    const Variant kod(strana_.temeljnicaRacuna);
    p->SetRange({kod}, {kod});
}

void TfmPregledTemeljnica::edTraziChange(TObject*)
{
    try {
        TTable* rad = Rad();
        rad->CancelRange();
        rad->SetIndexName(cbTrazi->ItemIndex() == 1 ? kPoTemeljnici : kPoKnjizenju);
        if (rad->IsEmpty()) return;
        rad->FindNearest({Variant(strana_.temeljnicaRacuna), Variant(CijeliBroj(edTrazi->Text()))});
        // A key past the code's last line lands outside the list: the grid stays.
        if (rad->Eof() || rad->FieldByName("DokumTem")->AsInteger() != strana_.temeljnicaRacuna) return;
        Pregled()->Locate("Record", {rad->FieldByName("Record")->Value()});
    } catch (const std::exception&) {
        // a text that is no number: the grid stays where it was
    }
}

void TfmPregledTemeljnica::bbBrisanjeClick(TObject*)
{
    TTable* p = Pregled();
    if (p->IsEmpty()) return;
    const Variant knjizenje = p->FieldByName("Knjizenje")->Value();
    // The transfer test by the posting's head: its year; a line without a head, the current year.
    TTable* glave = rad_.Tablica("ta" + strana_.dokumenti);
    glave->CancelRange();
    glave->SetIndexName("");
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
    TTable* brava = rad_.Tablica("ta" + strana_.brava);
    if (!ZakljucajTablice({brava})) return;
    bool obrisano = false;
    try {
        TTable* rad = Rad();
        rad->CancelRange();
        rad->SetIndexName("knjizenje_redbr");
        Transakcija t(rad);
        while (rad->FindKey({knjizenje})) rad->Delete();
        t.Potvrdi();
        obrisano = true;
    } catch (const EAbort&) {
        OtkljucajTablice({brava});
        throw;
    } catch (const std::exception&) {}
    OtkljucajTablice({brava});
    try {
        p->Refresh();
    } catch (const std::exception&) {}
    if (obrisano)
        PustiZvuk("brisanje_jednog_zapisa");
    else
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
}

}  // namespace kontaro
