// The carry-over window's frame: its panels, the years to choose from, the
// question, and the run's start, steps and end.
#include "kontaro/common/ProzorPrijenosaGodine.h"

#include "kontaro/common/GodineFirme.h"
#include "kontaro/common/_0003000Poruka.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

constexpr int kSirina = 460;
constexpr int kOkvir = 36;  // the title bar and the borders around the panels

}  // namespace

// Builds the three panels with the status panel hidden, then fills the years. The transfer button
// calls the virtual bbPoSaldoClick at click time, so the derived window supplies the run.
TfmPrijenosGodine::TfmPrijenosGodine(TComponent* AOwner, const std::string& naslov, int pomoc, int korakaPoObradi)
    : TForm(AOwner),
      korakaPoObradi_(korakaPoObradi)
{
    SetCaption(naslov);
    HelpContext = pomoc;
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
    // Nothing can be typed into this style of list, so the choice is one of the listed years or
    // none.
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
    // Sits on the status panel because ScrollBox1 is disabled and paTipke hidden during a run.
    bbPrekidKorisnika = MakeControl<TBitBtn>(this, paStatus, "bbPrekidKorisnika", kSirina - 120, 52, 100, 27);
    bbPrekidKorisnika->SetCaption("Pre&kid");
    paStatus->SetVisible(false);

    // Needs cbGodina and lbObavijest to exist already.
    UcitajGodine();
    // Counts only the two visible panels: 110 + 44 + 36 = 190. During a run Izgled puts the status
    // panel's 90 in place of the 44, which gives 236.
    SetHeight(ScrollBox1->Height() + paTipke->Height() + kOkvir);

    bbPoSaldo->OnClick = [this](TObject* s) { bbPoSaldoClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    // Only raises the flag; the run stops at its next Obradi, not inside the click.
    bbPrekidKorisnika->OnClick = [this](TObject*) { prekid_ = true; };
    // The form frees itself after closing, so a pointer to it must not be used afterwards.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

// The list is sorted, so index 0 is the lowest year. With no years nothing is selected, and
// IzabranaGodina then answers with its warning and "".
void TfmPrijenosGodine::UcitajGodine()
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

void TfmPrijenosGodine::Izgled(bool rad)
{
    paTipke->SetVisible(!rad);
    paStatus->SetVisible(rad);
    SetHeight(ScrollBox1->Height() + (rad ? paStatus : paTipke)->Height() + kOkvir);
    ScrollBox1->SetEnabled(!rad);
    // Lets the changed panels be painted before the run occupies the thread.
    Application->ProcessMessages();
}

std::string TfmPrijenosGodine::IzabranaGodina() const
{
    if (cbGodina->ItemIndex() < 0) {
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Niste odabrali nijednu godinu!");
        return "";
    }
    return cbGodina->Items()[cbGodina->ItemIndex()];
}

bool TfmPrijenosGodine::PotvrdiPrijenos(const std::string& izvor)
{
    // 2 is the position of "Prijenos" among the buttons.
    return PorukaDlg({"Prijenos početnog stanja", ""},
                     {"Prekid", "Prijenos"},
                     "Početak operacije prijenosa početnog stanja iz " + izvor + " god. u tekuću godinu " +
                         TekucaGodina + "!") == 2;
}

void TfmPrijenosGodine::JaviVecPreneseno()
{
    PorukaDlg({"Upozorenje", ""}, {"Prekid"}, "U tekućoj godini je već bilo knjiženja početnog stanja!!!");
}

// The state is reset before Izgled, which processes messages: a "Pre&kid" click handled there
// would be lost if `prekid_` were cleared afterwards.
void TfmPrijenosGodine::PocniRad()
{
    uToku_ = true;
    prekid_ = false;
    koraka_ = 0;
    lbBrojPrijenosa->SetCaption("0");
    Izgled(true);
}

// With `korakaPoObradi_` at 10, messages run at steps 10, 20 and so on; the value must not be 0,
// since it is a divisor. The flag is tested after the messages, so a click handled in this step
// stops the run in this step.
void TfmPrijenosGodine::Obradi()
{
    if (++koraka_ % korakaPoObradi_ == 0) Application->ProcessMessages();
    if (prekid_) throw PrekidKorisnika();
}

// The state and the buttons are restored before any message or rethrow, so the window is usable
// again on every way out. `greska` may be null, and then a failure returns false after its
// message.
bool TfmPrijenosGodine::ZavrsiRad(KrajPrijenosa kraj, std::exception_ptr greska)
{
    uToku_ = false;
    Izgled(false);
    if (kraj == VecPreneseno) {
        JaviVecPreneseno();
        return false;
    }
    if (kraj == Neuspjelo) {
        PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Neuspješan prijenos, PROVJERITE ŠTO JE UPISANO!");
        if (greska) std::rethrow_exception(greska);
        return false;
    }
    return true;
}

}  // namespace kontaro
