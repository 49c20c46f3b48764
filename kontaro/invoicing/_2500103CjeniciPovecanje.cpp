// The dialog that raises or lowers every price of a list by a coefficient.
#include "kontaro/invoicing/_2500103CjeniciPovecanje.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/invoicing/ObradeCjenika.h"
#include "kontaro/invoicing/_2500102CjeniciKopiranje.h"
#include "platform/db/Table.h"

#include <string>

namespace kontaro {

// Multiplies the prices of a chosen list by a typed coefficient, after confirmation and under the
// lock table. The constructor opens the tables and fills the box of lists, and Prikazi shows the
// dialog only if there is a list. The button handler checks the choice, then the coefficient, then
// asks, and only then starts the change, so a refusal at any of these steps leaves the prices
// untouched.
Tfm2500103CjeniciPovecanje::Tfm2500103CjeniciPovecanje(TComponent* AOwner) : TForm(AOwner)
{
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    HelpContext = 250010102;
    SetBounds(0, 0, 460, 300);
    SetCaption("Povećanje/smanjenje cijena");

    auto* lbCjenik = MakeControl<TLabel>(this, this, "lbCjenik", 8, 12, 220, 13);
    lbCjenik->SetCaption("Cjenik koji se mijenja");
    cbCjenik = MakeControl<TComboBox>(this, this, "cbCjenik", 232, 8, 212, 21);
    cbCjenik->Style = csDropDownList;
    lbCjenik->FocusControl = cbCjenik;
    auto* lbKoeficijent = MakeControl<TLabel>(this, this, "lbKoeficijent", 8, 40, 220, 13);
    lbKoeficijent->SetCaption("Koeficijent s kojim će se množiti cijene");
    edKoeficijent = MakeControl<TEdit>(this, this, "edKoeficijent", 232, 36, 100, 21);
    // The starting coefficient of one leaves things as they are: a margin of 25 gives 1 x 125 -
    // 100 = 25.
    edKoeficijent->SetText("1,000");
    lbKoeficijent->FocusControl = edKoeficijent;
    // The filter works key by key; whether the whole text is a usable coefficient is decided on
    // the click, by KoeficijentIzTeksta.
    edKoeficijent->OnKeyPress = [this](TObject*, TChar& tipka) { FiltarIznosa(edKoeficijent, tipka, 6); };
    mmUputa = MakeControl<TMemo>(this, this, "mmUputa", 8, 68, 436, 160);
    mmUputa->ReadOnly = true;
    mmUputa->TabStop = false;
    // With coefficient 0,98 a margin of 25 becomes 0.98 x 125 - 100 = 22.5, so the margin falls by
    // more than 2 % of itself although the price falls by exactly 2 %.
    for (const char* redak : {"UPUTA za povećanje/smanjenje cijena u cjeniku.",
                              "Cijene bez poreza množe se koeficijentom, a marže se preračunavaju:",
                              "NovaMarža= koeficijent * (100 + StaraMarža) - 100.",
                              "Koeficijent 1 je povećanje od nula posto, 2 je povećanje od 100 %,",
                              "10 je povećanje od 900 %, 0,30 je smanjenje od 70 %, 0,98 je smanjenje od 2 %.",
                              "Cijene koje postanu nula brišu se iz cjenika."})
        mmUputa->Lines().Add(redak);
    bbIzracun = MakeControl<TBitBtn>(this, this, "bbIzracun", 200, 240, 140, 25);
    bbIzracun->SetCaption("&Povećanje/smanjenje");
    bbIzracun->Default = true;
    bbIzlaz = MakeControl<TBitBtn>(this, this, "bbIzlaz", 348, 240, 96, 25);
    bbIzlaz->SetCaption("I&zlaz");
    bbIzlaz->ModalResult = mrOk;
    bbIzracun->OnClick = [this](TObject* s) { bbIzracunClick(s); };

    cjenici_.taCjenici->SetIndexName("sifra_artikl");
    promjena_.taCjenici->SetIndexName("sifra_artikl");
    OtvoriTablice({cjenici_.taCjeniciPop, cjenici_.taCjenici, cjenici_.taLockSkupnePar, promjena_.taCjenici},
                  PutSkupnePar);
    imaCjenika_ = PopuniCjenike(cbCjenik, cjenici_.taCjeniciPop);
}

// Uses the same message as the copy dialog and returns mrOk without showing the window when the
// box of lists stayed empty.
int Tfm2500103CjeniciPovecanje::Prikazi()
{
    if (!imaCjenika_) {
        PorukaNemaCjenika();
        return mrOk;
    }
    return ShowModal();
}

void Tfm2500103CjeniciPovecanje::bbIzracunClick(TObject*)
{
    if (cbCjenik->ItemIndex() < 0) return;
    const std::string stavka = cbCjenik->Text();
    const int cjenik = SifraStavke(stavka);
    // An empty result means the text is no coefficient. The check stands before the question and
    // the lock, so *k below always has a value.
    const std::optional<Currency> k = KoeficijentIzTeksta(edKoeficijent->Text());
    if (!k) {
        PorukaDlg({"Obavijest"}, {"OK"}, "Neispravan koeficijent!");
        return;
    }
    if (PorukaDlg({"Obavijest!"},
                  {"&Izračun", "&Prekid"},
                  "Početak povećanja/smanjenja cijena u cjeniku: " + stavka + "!!") == 2)
        return;
    const std::optional<int> broj = ObradaPodBravom(cjenici_.taLockSkupnePar, "Izračun cijena u toku...", [&] {
        return PromijeniCijene(promjena_.taCjenici, cjenik, *k);
    });
    // An empty result means failure; a count of 0 is still reported as a success.
    if (broj)
        PorukaDlg({"Obavijest", "kraj"},
                  {"OK"},
                  "Povećanje/smanjenje cijena je uspješno završeno\nUkupno promjena cijena: " + std::to_string(*broj));
    else
        PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Povećanje/smanjenje cijena NIJE USPJEŠNO završeno!");
}

}  // namespace kontaro
