// The message box: kind, icon, sound, count-down and one to ten buttons.
#include "kontaro/common/_0003000Poruka.h"

#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Paths.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiText.h"
#include "platform/vcl/Application.h"

#include <algorithm>

namespace kontaro {

namespace {
// Builds the message form, runs it modally and returns the answer. PorukaDlg closes a wait window,
// plays the sound, fills a new form with the texts, icon and buttons, sizes it by the number of
// buttons and places the text by its measured height. The answer travels through Odgovor, which a
// button's handler or the last tick of the timer sets just before the modal result that ends
// ShowModal; if neither ran, it stays 0. The form lives on the stack of PorukaDlg, so no state
// passes from one message to the next.
constexpr int kNaslovnaTraka = 24;  // caption bar of the designed outer height
constexpr int kSirinaTipki = 102;
constexpr int kVisinaFonta = 13;

// A missing element reads as empty, so a caller may give a title list of any length, even none.
std::string Element(const std::vector<std::string>& v, std::size_t i)
{
    return i < v.size() ? v[i] : std::string();
}
}  // namespace

std::string IkonaVrste(const std::string& vrsta)
{
    if (vrsta == "greska" || vrsta == "greska_velika" || vrsta == "greska_prekid_programa") return "greska.ico";
    if (vrsta == "upozorenje" || vrsta == "upozorenje_veliko") return "upozorenje.ico";
    // Any other kind, the empty one included, gets this icon; the comparison is exact, case
    // included.
    return "obavijest.ico";
}

int VisinaPoruke(int brojTipki)
{
    // The division by ten comes first: 289 / 10 is 28, so three buttons give 6 * 28 = 168 and ten
    // give 11 * 28 = 308.
    const int desetine = brojTipki <= 3 ? 6 : brojTipki + 1;
    return desetine * (Tfm0003000Poruka::kVanjskaVisina / 10);
}

int VisinaTeksta(const std::string& tekst, int sirina)
{
    if (tekst.empty()) return Tfm0003000Poruka::kVisinaPoruke;
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFont(-kVisinaFonta, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial CE");
    HGDIOBJ stari = SelectObject(dc, font);
    RECT r{0, 0, sirina, 0};
    // DT_CALCRECT draws nothing; it only moves r.bottom to the height of the text wrapped at
    // `sirina`. DT_NOPREFIX measures an ampersand as a plain character.
    DrawText(dc, tekst.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // The old font goes back first, because a font still selected into a device context must not
    // be deleted.
    SelectObject(dc, stari);
    DeleteObject(font);
    DeleteDC(dc);
    return std::max<int>(Tfm0003000Poruka::kVisinaPoruke, r.bottom - r.top);
}

Tfm0003000Poruka::Tfm0003000Poruka(TComponent* AOwner) : TForm(AOwner)
{
    SetName("fm0003000Poruka");
    BorderStyle = bsDialog;
    BorderIcons = biHelp;
    Position = poScreenCenter;
    HelpContext = 300000;
    SetBounds(0, 0, kSirina, kVisina);

    spaTekst = new TScrollBox(this);
    spaTekst->SetName("spaTekst");
    spaTekst->SetParent(this);
    spaTekst->SetBounds(0, 0, kSirina - kSirinaTipki, kVisina);
    spaTekst->Color = clWindow;

    imgSlika = new TImage(this);
    imgSlika->SetName("imgSlika");
    imgSlika->SetParent(spaTekst);
    imgSlika->SetBounds(6, 6, 61, 61);
    imgSlika->Center = true;

    lbVrijeme = new TLabel(this);
    lbVrijeme->SetName("lbVrijeme");
    lbVrijeme->SetParent(spaTekst);
    lbVrijeme->SetBounds(kSirina - kSirinaTipki - 40, 4, 34, 16);
    lbVrijeme->Alignment = taRightJustify;
    lbVrijeme->SetCaption("");

    lbPoruka = new TLabel(this);
    lbPoruka->SetName("lbPoruka");
    lbPoruka->SetParent(spaTekst);
    lbPoruka->WordWrap = true;
    lbPoruka->Font().Name = "Arial CE";
    lbPoruka->Font().Size = 10;  // 13 pixels at 96 dpi
    lbPoruka->SetBounds(72, 8, 263, kVisinaPoruke);
    lbPoruka->SetCaption("");

    paTipke = new TPanel(this);
    paTipke->SetName("paTipke");
    paTipke->SetParent(this);
    paTipke->SetBounds(kSirina - kSirinaTipki, 0, kSirinaTipki, kVisina);
    paTipke->BevelOuter = bvNone;
    for (int i = 0; i < 10; ++i) {
        bb[i] = new TButton(this);
        bb[i]->SetName("bb" + std::to_string(i + 1));
        bb[i]->SetParent(paTipke);
        bb[i]->SetBounds((kSirinaTipki - 85) / 2, 6 + 26 * i, 85, 21);
        bb[i]->SetTabOrder(i);
        // Each handler captures its own copy of the number; the loop counter itself is gone by the
        // time a button is clicked.
        const int broj = i + 1;
        bb[i]->OnClick = [this, broj](TObject*) {
            Odgovor = broj;
            SetModalResult(broj);
        };
    }

    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    // Off until PorukaDlg has set Sekunde: a tick at the initial 0 would count to -1 and answer at
    // once.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(1000);
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
}

void Tfm0003000Poruka::Timer1Timer(TObject*)
{
    // Counts first, then tests: a start of 3 shows 2, 1 and 0, and the third tick answers as
    // button 1. A start of zero or less ends on the first tick.
    Sekunde -= 1;
    lbVrijeme->SetCaption(std::to_string(Sekunde));
    if (Sekunde <= 0) {
        Timer1->SetEnabled(false);
        Odgovor = 1;
        SetModalResult(1);
    }
}

int PorukaDlg(const std::vector<std::string>& naslov, const std::vector<std::string>& tipke, const std::string& poruka)
{
    Screen->SetCursor(crHourGlass);
    // Sets the default cursor on every way out, an exception included; it does not bring back a
    // cursor set earlier.
    struct VratiPokazivac {
        ~VratiPokazivac() { Screen->SetCursor(crDefault); }
    } vrati;
    // The wait window stays on top and could cover the box, so it goes first. With none open this
    // does nothing.
    CekajProzor("zatvori", {});

    const std::string vrsta = Element(naslov, 1);
    PustiZvuk(vrsta.empty() ? "obavijest" : vrsta);

    Tfm0003000Poruka forma(nullptr);
    const std::string natpis = Element(naslov, 0);
    forma.SetCaption(natpis.empty() ? (Application->Title.empty() ? kNazivProizvoda : Application->Title) : natpis);

    // A missing icon leaves the picture empty: the message itself matters more.
    forma.Ikona = MapPath(PutPrograma + "Grafika\\" + IkonaVrste(naslov.size() < 2 ? "" : vrsta));
    forma.imgSlika->LoadFromFile(forma.Ikona);

    forma.lbPoruka->SetCaption(poruka);
    // The height must be set before the layout below, which reads it back to place the label.
    forma.lbPoruka->SetHeight(VisinaTeksta(poruka, forma.lbPoruka->Width()));

    // An empty list still counts as one button, and the loop leaves the first button visible, so
    // the box can be answered. Captions after the tenth are ignored.
    const int brojTipki = std::clamp<int>(int(tipke.size()), 1, 10);
    for (int i = 0; i < 10; ++i) {
        if (i < int(tipke.size()))
            forma.bb[i]->SetCaption(tipke[std::size_t(i)]);
        else if (i > 0)
            forma.bb[i]->SetVisible(false);
    }

    // The controls are sized without the caption bar: three buttons give 168 - 24 = 144.
    const int visina = VisinaPoruke(brojTipki) - kNaslovnaTraka;
    forma.SetHeight(visina);
    forma.paTipke->SetHeight(visina);
    forma.spaTekst->SetHeight(visina);
    const int visinaPoruke = forma.lbPoruka->Height();
    // Text taller than the box starts near the top, at 16 / 2 = 8, and is scrolled. Shorter text
    // is centred: 16 pixels in 144 start at 72 - 8 = 64.
    if (visinaPoruke > forma.spaTekst->Height())
        forma.lbPoruka->SetTop(Tfm0003000Poruka::kVisinaPoruke / 2);
    else
        forma.lbPoruka->SetTop(forma.spaTekst->Height() / 2 - visinaPoruke / 2);

    const std::string sekunde = Element(naslov, 2);
    int s = 0;
    // Only a third element that reads as a whole number starts the count-down; otherwise the box
    // waits for the user.
    if (!sekunde.empty() && TryStrToInt(sekunde, s)) {
        forma.Sekunde = s;
        forma.lbVrijeme->SetCaption(sekunde);
        forma.Timer1->SetEnabled(true);
    }

    forma.ShowModal();
    forma.Timer1->SetEnabled(false);
    // The field is returned rather than the result of ShowModal, so closing the box without a
    // button gives 0.
    return forma.Odgovor;
}

}  // namespace kontaro
