// The window of the opening stock carried over from an earlier year.
#include "kontaro/stock/_2400600PoSaldoRob.h"

#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/GodineFirme.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/stock/PrijenosZaliha.h"
#include "platform/base/NumberFormat.h"
#include "platform/vcl/Application.h"

#include <algorithm>

namespace kontaro {

namespace {

const bool registrirana = RegistrirajKlasu<Tfm2400600PoSaldoRob>("Tfm2400600PoSaldoRob");

struct PrekidKorisnika {};

constexpr int kKorakaPoObradi = 256;
constexpr int kSirina = 460;
constexpr int kOkvir = 36;
constexpr std::size_t kNavedenih = 10;

std::string PopisOdbijenih(const std::vector<OdbijenaZaliha>& odbijene)
{
    std::string tekst = "Automatska evidencija zaliha nije promijenjena za " + std::to_string(odbijene.size()) +
                        (odbijene.size() == 1 ? " artikl:" : " artikala:");
    for (std::size_t i = 0; i < odbijene.size() && i < kNavedenih; ++i)
        tekst +=
            "\r\nskladište " + std::to_string(odbijene[i].skladiste) + ", artikl " + std::to_string(odbijene[i].sifra);
    if (odbijene.size() > kNavedenih) tekst += "\r\n... i još " + std::to_string(odbijene.size() - kNavedenih);
    return tekst + "\r\nPokrenite usklađivanje stanja!";
}

}  // namespace

Tfm2400600PoSaldoRob::Tfm2400600PoSaldoRob(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Automatsko početno stanje robno-materijalnih skladišta");
    HelpContext = 240010100;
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

    OtvoriTablice({tekuca_.taDnerob, tekuca_.taStavrob, tekuca_.taZalrob, tekuca_.taLockRob}, PutGodine);
    tekuca_.taZalrob->SetIndexName("skladiste_sifra");
    UcitajGodine();
    SetHeight(ScrollBox1->Height() + paTipke->Height() + kOkvir);

    bbPoSaldo->OnClick = [this](TObject* s) { bbPoSaldoClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    bbPrekidKorisnika->OnClick = [this](TObject*) { prekid_ = true; };
    OnCloseQuery = [this](TObject*, bool& moze) { moze = !uToku_; };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

void Tfm2400600PoSaldoRob::UcitajGodine()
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

void Tfm2400600PoSaldoRob::Izgled(bool rad)
{
    paTipke->SetVisible(!rad);
    paStatus->SetVisible(rad);
    SetHeight(ScrollBox1->Height() + (rad ? paStatus : paTipke)->Height() + kOkvir);
    ScrollBox1->SetEnabled(!rad);
    Application->ProcessMessages();
}

void Tfm2400600PoSaldoRob::Status(const char* tekst)
{
    if (lbStatusPrijenosa->Caption() != tekst) lbStatusPrijenosa->SetCaption(tekst);
}

void Tfm2400600PoSaldoRob::Korak()
{
    Status("Tražim podatke u staroj godini...");
    progr1->StepIt();
    if (++koraka_ % kKorakaPoObradi == 0) Application->ProcessMessages();
    if (prekid_) throw PrekidKorisnika();
}

void Tfm2400600PoSaldoRob::bbPoSaldoClick(TObject*)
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
    if (ImaPocetnuInventuru(tekuca_.taDnerob)) {
        vecPreneseno();
        return;
    }
    if (PorukaDlg({"Prijenos početnog stanja", ""},
                  {"Prekid", "Prijenos"},
                  "Početak operacije prijenosa početnog stanja iz " + izvor + " god. u tekuću godinu " + TekucaGodina +
                      "!") != 2)
        return;

    CitajMetoduZaliha();
    uToku_ = true;
    prekid_ = false;
    koraka_ = 0;
    lbBrojPrijenosa->SetCaption("0");
    Izgled(true);
    enum { Zavrseno, Neuspjelo, VecPreneseno } kraj = Neuspjelo;
    IshodPrijenosaZaliha ishod;
    bool zakljucano = false;
    std::exception_ptr greska;
    // The chosen year's tables afresh for this run.
    auto stara = std::make_unique<TData>();
    try {
        OtvoriTablice({stara->taDnerob, stara->taStavrob, stara->taLockRob}, PutFirme + "\\godina" + izvor);
        zakljucano = ZakljucajTablice({stara->taLockRob, tekuca_.taLockRob});
        if (zakljucano) {
            if (ImaPocetnuInventuru(tekuca_.taDnerob)) {
                kraj = VecPreneseno;  // another workstation carried it over meanwhile
            } else {
                progr1->SetRange(0, std::max(stara->taStavrob->RecordCount(), 1));
                progr1->SetPosition(0);
                Application->ProcessMessages();
                TijekPrijenosaZaliha tijek;
                tijek.glava = [this] {
                    if (++koraka_ % kKorakaPoObradi == 0) Application->ProcessMessages();
                    if (prekid_) throw PrekidKorisnika();
                };
                tijek.citanje = [this] { Korak(); };
                tijek.upisano = [this](int n) {
                    Status("Upisujem podatak u tekuću godinu...");
                    lbBrojPrijenosa->SetCaption(std::to_string(n));
                    if (prekid_) throw PrekidKorisnika();
                };
                ishod = PrenesiZalihe(tekuca_, *stara, StrToInt(TekucaGodina), tijek);
                kraj = Zavrseno;
            }
        }
    } catch (const PrekidKorisnika&) {
    } catch (...) {
        greska = std::current_exception();
    }
    if (zakljucano) OtkljucajTablice({stara->taLockRob, tekuca_.taLockRob});
    stara.reset();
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
    if (ishod.stavaka == 0) {
        PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Nije bilo prijenosa u tekuću godinu!");
        return;
    }
    if (!ishod.odbijene.empty()) {
        PorukaDlg({"Obavijest", "kraj"},
                  {"OK"},
                  "Prijenos je završen uz pogreške!\r\nBroj prijenosa: " + std::to_string(ishod.stavaka) + "\r\n" +
                      PopisOdbijenih(ishod.odbijene));
        return;
    }
    PorukaDlg({"Obavijest", "kraj"},
              {"OK"},
              "Prijenos je uspješno završen!\r\nBroj prijenosa: " + std::to_string(ishod.stavaka));
}

}  // namespace kontaro
