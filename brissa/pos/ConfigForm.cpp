// The settings window of the cash register: the options A to L, the two printer ports, the eight
// receipt header lines, what the receipt shows and the register's number.
#include "brissa/pos/ConfigForm.h"

#include "brissa/components/Pitanje.h"
#include "brissa/pos/Konfiguracija.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

#include <string>

namespace brissa {

namespace {

// Shows the register's settings in one window and stores them when it closes. PrikaziKonfiguraciju
// makes the window on first use and keeps it in this pointer. Each showing reads the settings into
// the global variables and from there into the controls; hiding goes the other way and saves.
// Between the two, the close query refuses a bad register number, so FormHide normally finds a
// valid one.
TConfigForm* Konfiguracija = nullptr;

// Adds one option row and returns its check box. The letter is a separate label, named by putting
// "l" before the box's name, so the two names never clash.
TCheckBox* Opcija(TConfigForm* f, const char* name, const char* letter, const char* caption, int top)
{
    auto* l = MakeControl<TLabel>(f, f, std::string("l") + name, 8, top + 3, 20, 18);
    l->SetCaption(letter);
    auto* x = MakeControl<TCheckBox>(f, f, name, 28, top, 560, 22);
    x->SetCaption(caption);
    return x;
}

TComboBox* Port(TConfigForm* f, const char* name, const char* caption, std::initializer_list<const char*> items,
                int left, int top)
{
    auto* l = MakeControl<TLabel>(f, f, std::string("l") + name, left, top + 3, 170, 18);
    l->SetCaption(caption);
    auto* c = MakeControl<TComboBox>(f, f, name, left + 175, top, 100, 24);
    // The empty first item lets a port be left unset.
    c->Items().Add("");
    for (const char* i : items) c->Items().Add(i);
    return c;
}

}  // namespace

// Accepts digits only, so a sign or a decimal point is refused. The limit of four characters keeps
// std::stoi far from overflow: "0255" gives 255, while "12345" is refused before conversion. For
// "256" the result is false although broj has already been set to 256, so use broj only when the
// result is true.
bool ProcitajBrojKase(const std::string& text, int& broj)
{
    std::string t = Trim(text);
    if (t.empty() || t.size() > 4) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    broj = std::stoi(t);
    return broj <= 255;
}

TConfigForm::TConfigForm(TComponent* owner) : TMyForm(owner)
{
    SetName("ConfigForm");
    SetCaption("Konfiguracija (parametri ...)");
    Position = poScreenCenter;
    KeyPreview = true;
    SetBounds(0, 0, 600, 544);
    // The running top position of the next row. Ten options 24 apart put the last at 224, the
    // ports follow at 256 and the header lines at 290. After eight lines of 26 it stands at 498,
    // so the button ends at 536 in a form 544 high. Adding a row means raising the form's height
    // too.
    int y = 8;
    xPovezanost =
        Opcija(this, "xPovezanost", "A.", "Kasa je povezana s knjigovodstvenim programom (prijenos zaključaka).", y);
    xSupervisor = Opcija(
        this, "xSupervisor", "B.", "Nadzor nad korisnicima (nije dozvoljeno naknadno mijenjanje računa).", y += 24);
    xMultiUser = Opcija(this,
                        "xMultiUser",
                        "C.",
                        "Više korisnika istovremeno radi na kasi, svaki se mora prijaviti prije unosa.",
                        y += 24);
    xSimpleCodes = Opcija(this,
                          "xSimpleCodes",
                          "D.",
                          "Jedno-znakovne šifre se ne potvrđuju - ne postoji više šifri koje isto počinju.",
                          y += 24);
    xAutoNaplata = Opcija(this,
                          "xAutoNaplata",
                          "E.",
                          "Automatska potvrda unosa kod NAPLATE (naplaćen je točan iznos u gotovini).",
                          y += 24);
    xAutoPotvrda =
        Opcija(this, "xAutoPotvrda", "F.", "Automatska potvrda točnosti unosa računa (nema više ispravki).", y += 24);
    xAutoPrint =
        Opcija(this, "xAutoPrint", "G.", "Automatski ispis računa nakon potvrde točnosti unosa računa.", y += 24);
    xParaIspis = Opcija(this, "xParaIspis", "H.", "Ispis računa paralelno s unosom (2 stavke zaostatka).", y += 24);
    xAutoGlava = Opcija(this,
                        "xAutoGlava",
                        "I.",
                        "Automatski ispis zaglavlja za slijedeći račun (i prije početka unosa računa).",
                        y += 24);
    xLadicaNaPrn = Opcija(this,
                          "xLadicaNaPrn",
                          "J.",
                          "Ladica se otvara sa BELL (07) na štampaču, a ne automatski kod štampanja.",
                          y += 24);
    y += 32;
    ePort1 = Port(this, "ePort1", "K. POS štampač je na portu", {"COM2", "COM3", "COM4"}, 8, y);
    ePort2 = Port(this, "ePort2", "L. A4 štampač je na portu", {"LPT1", "LPT2", "LPT3"}, 300, y);
    y += 34;
    for (int i = 0; i < 8; ++i) {
        auto* l = MakeControl<TLabel>(this, this, "lNaziv" + std::to_string(i + 1), 8, y + 3, 90, 18);
        l->SetCaption(std::to_string(i + 1) + ". red naziva");
        eNaziv[i] = MakeControl<TEdit>(this, this, "eNaziv" + std::to_string(i + 1), 100, y, 330, 22);
        // Stops typing at the width that FormHide also cuts to, so what is seen is what gets
        // saved.
        eNaziv[i]->MaxLength = SirinaNaziva;
        y += 26;
    }
    // Here y is past the header lines; taking off 8 * 26 returns to 290, the top of the first one.
    // The controls of this right-hand column are thus placed beside the header lines.
    auto* ispis = MakeControl<TLabel>(this, this, "lIspis", 450, y - 8 * 26 + 3, 140, 18);
    ispis->SetCaption("Na računu ispisuje:");
    xVrijeme = MakeControl<TCheckBox>(this, this, "xVrijeme", 460, y - 8 * 26 + 24, 120, 22);
    xVrijeme->SetCaption("Vrijeme");
    xDatum = MakeControl<TCheckBox>(this, this, "xDatum", 460, y - 8 * 26 + 48, 120, 22);
    xDatum->SetCaption("Datum");
    auto* lBroj = MakeControl<TLabel>(this, this, "lBrojKase", 450, y - 8 * 26 + 90, 70, 18);
    lBroj->SetCaption("Broj kase");
    eBrojKase = MakeControl<TEdit>(this, this, "eBrojKase", 520, y - 8 * 26 + 87, 60, 22);
    OKBtn = MakeControl<TButton>(this, this, "OKBtn", 250, y + 8, 100, 30);
    OKBtn->SetCaption("O.K.");
    OKBtn->OnClick = [this](TObject* s) { OKBtnClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    // Runs before the window hides, which is the last moment a close can be stopped. The number
    // read here only decides whether closing may go on; FormHide reads the text again to store it.
    OnCloseQuery = [this](TObject*, bool& can) {
        int broj = 0;
        can = ProcitajBrojKase(eBrojKase->Text(), broj);
        if (!can) {
            Poruka("Broj kase mora biti cijeli broj od 0 do 255 !");
            eBrojKase->SetFocus();
        }
    };
    // Saving hangs on hiding and not on the button, so closing the window by other means stores
    // the settings as well.
    TCustomForm::OnHide = [this](TObject* s) { FormHide(s); };
    PrvaKontrola = xSupervisor;
    ZavrsiKreiranje();
}

// The settings are read again at each showing, so the controls start from what is stored and not
// from what they held last time.
void TConfigForm::FormShow(TObject*)
{
    CitajKonfiguraciju();
    xPovezanost->SetChecked(Povezanost);
    xSupervisor->SetChecked(Supervisor);
    xMultiUser->SetChecked(MultiUser);
    xSimpleCodes->SetChecked(SimpleCodes);
    xAutoNaplata->SetChecked(AutoNaplata);
    xAutoPotvrda->SetChecked(AutoPotvrda);
    xAutoPrint->SetChecked(AutoPrint);
    xParaIspis->SetChecked(ParaIspis);
    xAutoGlava->SetChecked(AutoGlava);
    xLadicaNaPrn->SetChecked(LadicaPrn);
    ePort1->SetText(Prn1);
    ePort2->SetText(Prn2);
    for (int i = 0; i < 8; ++i) eNaziv[i]->SetText(Naziv[i]);
    xVrijeme->SetChecked(ImaVrijeme);
    xDatum->SetChecked(ImaDatum);
    eBrojKase->SetText(std::to_string(BrojKase));
    SetActiveControl(xSupervisor);
}

void TConfigForm::FormHide(TObject*)
{
    int broj = 0;
    if (!ProcitajBrojKase(eBrojKase->Text(), broj)) return;  // refused as the form closed
    ImaVrijeme = xVrijeme->Checked();
    ImaDatum = xDatum->Checked();
    Supervisor = xSupervisor->Checked();
    AutoPrint = xAutoPrint->Checked();
    MultiUser = xMultiUser->Checked();
    Povezanost = xPovezanost->Checked();
    AutoNaplata = xAutoNaplata->Checked();
    AutoPotvrda = xAutoPotvrda->Checked();
    SimpleCodes = xSimpleCodes->Checked();
    // The cast loses nothing, as values above 255 were refused when the text was read.
    BrojKase = static_cast<unsigned char>(broj);
    LadicaPrn = xLadicaNaPrn->Checked();
    AutoGlava = xAutoGlava->Checked();
    ParaIspis = xParaIspis->Checked();
    // Copy counts from 1. The length limit matters because a combo box may accept typed text
    // longer than its listed ports.
    Prn1 = Copy(ePort1->Text(), 1, SirinaPorta);
    Prn2 = Copy(ePort2->Text(), 1, SirinaPorta);
    for (int i = 0; i < 8; ++i) Naziv[i] = Copy(eNaziv[i]->Text(), 1, SirinaNaziva);
    // Worked out from the lines just stored, so it has to follow the loop and come before the
    // saving.
    Redova = ZadnjiRedNaziva(Naziv);
    SnimiKonfiguraciju();
}

// Closing is enough: the close query checks the number and FormHide does the saving.
void TConfigForm::OKBtnClick(TObject*)
{
    Close();
}

// The window is kept after closing, so later calls show the same one again and FormShow refills
// it.
void PrikaziKonfiguraciju()
{
    if (!Konfiguracija) Konfiguracija = CreateForm<TConfigForm>(Application);
    Konfiguracija->Show();
}

}  // namespace brissa
