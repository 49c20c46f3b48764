// The window of the opening-balance carry-over.
#include "kontaro/subledgers/PocetnoStanjeSaldakonti.h"

#include "kontaro/common/GodineFirme.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/subledgers/PrijenosPocetnogStanja.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

#include <algorithm>

namespace kontaro {

namespace {

const bool registrirane = RegistrirajKlasu<Tfm2101100PoSaldoKup>("Tfm2101100PoSaldoKup") &&
                          RegistrirajKlasu<Tfm2201100PoSaldoDob>("Tfm2201100PoSaldoDob");

// The user's stop request, thrown from a step of the run.
struct PrekidKorisnika {};

// Messages are processed every so many steps: the stop button answers at once
// without a round of the event loop per row.
constexpr int kKorakaPoObradi = 64;

constexpr int kSirina = 460;
constexpr int kOkvir = 36;  // the title bar and the borders around the panels

void Otvori(TTable& t, const std::string& ime, const std::string& put)
{
    if (t.Active()) t.Close();
    t.SetDatabaseName(put);
    t.SetTableName(ime);
    t.Open();
}

}  // namespace

TfmPocetnoStanjeSaldakonti::TfmPocetnoStanjeSaldakonti(TComponent* AOwner, const StranaSaldakonti& strana)
    : TForm(AOwner),
      strana_(strana)
{
    SetName(strana.dobavljaci ? "fm2201100PoSaldoDob" : "fm2101100PoSaldoKup");
    SetCaption("Automatski početni saldo " + strana.partnera);
    HelpContext = 210110000;
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    Font().Name = "Arial CE";
    Font().Size = 8;
    SetBounds(0, 0, kSirina, 250);

    ScrollBox1 = MakeControl<TPanel>(this, this, "ScrollBox1", 0, 0, kSirina, 110);
    ScrollBox1->Align = alTop;
    ScrollBox1->SetCaption("");
    ScrollBox1->BevelOuter = bvNone;
    lbObavijest = MakeControl<TLabel>(this, ScrollBox1, "lbObavijest", 12, 8, kSirina - 30, 44);
    lbObavijest->AutoSize = false;
    lbObavijest->WordWrap = true;
    lbObavijest->Font().Style |= fsBold;
    lbObavijest->Font().Color = clRed;
    lbGodina = MakeControl<TLabel>(this, ScrollBox1, "lbGodina", 12, 56, 400, 16);
    lbGodina->SetCaption("&Odaberite godinu iz koje prenosite početni saldo");
    cbGodina = MakeControl<TComboBox>(this, ScrollBox1, "cbGodina", 12, 76, 100, 22);
    cbGodina->Style = csDropDownList;
    cbGodina->Sorted = true;
    cbGodina->DropDownCount = 4;
    lbGodina->FocusControl = cbGodina;

    paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 110, kSirina, 44);
    paTipke->Align = alTop;
    paTipke->SetCaption("");
    bbPoSaldo = MakeControl<TBitBtn>(this, paTipke, "bbPoSaldo", kSirina - 230, 8, 100, 27);
    bbPoSaldo->SetCaption("Prijenos");
    bbPoSaldo->SetHint("Prijenos početnog stanja u tekuću godinu");
    bbPoSaldo->ShowHint = true;
    bbPoSaldo->Default = true;
    bbIzlaz = MakeControl<TBitBtn>(this, paTipke, "bbIzlaz", kSirina - 120, 8, 100, 27);
    bbIzlaz->SetCaption("I&zlaz");

    paStatus = MakeControl<TPanel>(this, this, "paStatus", 0, 154, kSirina, 90);
    paStatus->Align = alTop;
    paStatus->SetCaption("");
    auto* natpis = MakeControl<TLabel>(this, paStatus, "Label2", 12, 8, 290, 16);
    natpis->SetCaption("Prijenos početnog stanja u toku, broj prijenosa:");
    lbBrojPrijenosa = MakeControl<TLabel>(this, paStatus, "lbBrojPrijenosa", 300, 8, 80, 16);
    lbBrojPrijenosa->Font().Style |= fsBold;
    lbStatusPrijenosa = MakeControl<TLabel>(this, paStatus, "lbStatusPrijenosa", 12, 30, kSirina - 30, 16);
    lbStatusPrijenosa->AutoSize = false;
    progr1 = MakeControl<TProgressBar>(this, paStatus, "progr1", 12, 56, kSirina - 140, 20);
    progr1->Step = 1;
    bbPrekidKorisnika = MakeControl<TBitBtn>(this, paStatus, "bbPrekidKorisnika", kSirina - 120, 52, 100, 27);
    bbPrekidKorisnika->SetCaption("Pre&kid");
    paStatus->SetVisible(false);

    Otvori(dokumenti_, LowerCase(strana.dokumenti), PutGodine);
    Otvori(brava_, "_lock" + strana.brava.substr(4), PutGodine);
    UcitajGodine();
    SetHeight(ScrollBox1->Height() + paTipke->Height() + kOkvir);

    bbPoSaldo->OnClick = [this](TObject* s) { bbPoSaldoClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    bbPrekidKorisnika->OnClick = [this](TObject*) { prekid_ = true; };
    OnActivate = [this](TObject*) { PreuzmiIzabranuVrijednost(this); };
    OnCloseQuery = [this](TObject*, bool& moze) { moze = bbIzlaz->Enabled() && !uToku_; };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

void TfmPocetnoStanjeSaldakonti::UcitajGodine()
{
    const std::vector<std::string> godine = RanijeGodineFirme();
    for (const std::string& g : godine) cbGodina->Items().Add(g);
    if (godine.empty()) {
        lbObavijest->SetCaption(
            "Upozorenje: za tekućeg partnera nema godina iz kojih bi se moglo prenijeti početno stanje!");
        return;
    }
    lbObavijest->SetCaption("");
    cbGodina->SetItemIndex(0);
}

void TfmPocetnoStanjeSaldakonti::Izgled(bool rad)
{
    paTipke->SetVisible(!rad);
    paStatus->SetVisible(rad);
    SetHeight(ScrollBox1->Height() + (rad ? paStatus : paTipke)->Height() + kOkvir);
    ScrollBox1->SetEnabled(!rad);
    Application->ProcessMessages();
}

void TfmPocetnoStanjeSaldakonti::Korak(bool napredak)
{
    if (napredak) progr1->StepIt();
    if (++koraka_ % kKorakaPoObradi == 0) Application->ProcessMessages();
    if (prekid_) throw PrekidKorisnika();
}

void TfmPocetnoStanjeSaldakonti::bbPoSaldoClick(TObject*)
{
    if (uToku_) return;
    if (cbGodina->ItemIndex() < 0) {
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Niste odabrali nijednu godinu!");
        return;
    }
    const std::string izvor = cbGodina->Items()[cbGodina->ItemIndex()];
    const auto vecPreneseno = [] {
        PorukaDlg({"Upozorenje", ""}, {"Prekid"}, "U tekućoj godini je već bilo knjiženja početnog stanja!!!");
    };
    // An earlier opening balance, looked for under the current year's lock.
    if (!ZakljucajTablice({&brava_})) return;
    bool ima = false;
    try {
        ima = ImaPocetnoStanje(&dokumenti_);
    } catch (...) {
        OtkljucajTablice({&brava_});
        throw;
    }
    OtkljucajTablice({&brava_});
    if (ima) {
        vecPreneseno();
        return;
    }
    if (PorukaDlg({"Prijenos početnog stanja", ""},
                  {"Prekid", "Prijenos"},
                  "Početak operacije prijenosa početnog stanja iz " + izvor + " god. u tekuću godinu " + TekucaGodina +
                      "!") != 2)
        return;

    uToku_ = true;
    prekid_ = false;
    koraka_ = 0;
    lbBrojPrijenosa->SetCaption("0");
    Izgled(true);
    const std::string putIzvora = PutFirme + "\\godina" + izvor;
    enum { Zavrseno, Neuspjelo, VecPreneseno } kraj = Neuspjelo;
    IshodPrijenosaStanja ishod;
    bool zakljucano = false;
    std::exception_ptr greska;
    try {
        // The chosen year's tables afresh: none of an earlier run's year stays open.
        Otvori(bravaIzvora_, "_lock" + strana_.brava.substr(4), putIzvora);
        TPrijenosPocetnogStanja prijenos(strana_, PutGodine, putIzvora);
        zakljucano = ZakljucajTablice({&bravaIzvora_, &brava_});
        if (zakljucano) {
            if (ImaPocetnoStanje(&dokumenti_)) {
                kraj = VecPreneseno;  // another workstation carried it over meanwhile
            } else {
                TijekPrijenosa tijek;
                tijek.pocetak = [this](int prolaz, int ponavljanje, std::int64_t redova) {
                    static const char* const kTekst[] = {
                        "",
                        "1/3 Tražim dokumente stare godine koji su potpuno ili djelomično zatvoreni...",
                        "2/3 Za prenesene dokumente tražim one koji su zatvarani sa njima..., prolaz: ",
                        "3/3 Prijenos podataka o zatvaranju za prenesene dokumente"};
                    lbStatusPrijenosa->SetCaption(kTekst[prolaz] + (prolaz == 2 ? std::to_string(ponavljanje) : ""));
                    const int n = int(redova >= 0 ? redova : dokumenti_.RecordCount());
                    progr1->SetRange(0, std::max(n, 1));
                    progr1->SetPosition(0);
                    Application->ProcessMessages();
                };
                tijek.korak = [this] { Korak(true); };
                tijek.citanje = [this] { Korak(false); };
                tijek.preneseno = [this](int n) { lbBrojPrijenosa->SetCaption(std::to_string(n)); };
                ishod = prijenos.Prenesi(tijek);
                kraj = Zavrseno;
            }
        }
    } catch (const PrekidKorisnika&) {
    } catch (...) {
        greska = std::current_exception();
    }
    if (zakljucano) OtkljucajTablice({&bravaIzvora_, &brava_});
    if (bravaIzvora_.Active()) bravaIzvora_.Close();
    uToku_ = false;
    Izgled(false);
    if (kraj == VecPreneseno) {
        vecPreneseno();
        return;
    }
    if (kraj == Neuspjelo) {
        PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Neuspješan prijenos, PROVJERITE ŠTO JE UPISANO!");
        if (greska) std::rethrow_exception(greska);
        return;
    }
    if (ishod.dokumenata == 0) return;
    PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Prijenos je uspješno završen!");
    Close();
}

}  // namespace kontaro
