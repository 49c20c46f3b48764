// The wait window: shown and repainted at once, since the caller keeps the
// thread busy and does not return to the message loop while it works.
#include "kontaro/common/_0005500Cekaj.h"

#include "kontaro/common/_0010000Func.h"
#include "platform/base/Paths.h"
#include "platform/vcl/Application.h"

namespace kontaro {

// Creates, repaints and frees the wait window. CekajProzor is the way in and keeps CekajOtvoren
// and fm0005500Cekaj in step, while Prikazi acts on the window itself. Application owns the
// window, but on "zatvori" it deletes itself, so the pointer must be cleared straight afterwards.
Tfm0005500Cekaj::Tfm0005500Cekaj(TComponent* AOwner) : TForm(AOwner)
{
    SetName("fm0005500Cekaj");
    SetFormStyle(fsStayOnTop);
    Position = poScreenCenter;
    BorderStyle = bsDialog;
    BorderIcons = biSystemMenu;
    SetBounds(0, 0, 363, 182 - 24);

    spaTekst = new TScrollBox(this);
    spaTekst->SetName("spaTekst");
    spaTekst->SetParent(this);
    spaTekst->SetBounds(0, 0, 363, 182 - 24);
    spaTekst->Color = clWindow;

    imgSlika = new TImage(this);
    imgSlika->SetName("imgSlika");
    imgSlika->SetParent(spaTekst);
    imgSlika->SetBounds(10, 10, 61, 61);
    imgSlika->Center = true;
    imgSlika->LoadFromFile(MapPath(PutPrograma + "Grafika\\cekaj.ico"));

    lbPoruka = new TLabel(this);
    lbPoruka->SetName("lbPoruka");
    lbPoruka->SetParent(spaTekst);
    lbPoruka->WordWrap = true;
    lbPoruka->AutoSize = false;
    lbPoruka->Font().Name = "Arial CE";
    lbPoruka->Font().Size = 10;
    lbPoruka->SetBounds(82, 20, 269, 83);
}

void Tfm0005500Cekaj::Prikazi(const std::string& akcija, const std::vector<std::string>& tekstovi)
{
    if (akcija == "zatvori") {
        // Hidden first, so the window under it takes the keyboard back.
        Hide();
        // No member may be touched after this, hence the immediate return.
        delete this;
        return;
    }
    const std::string natpis = tekstovi.size() > 0 ? tekstovi[0] : std::string();
    SetCaption(natpis.empty() ? "Pričekajte ..." : natpis);
    lbPoruka->SetCaption(tekstovi.size() > 1 ? tekstovi[1] : std::string());
    Show();
    Invalidate();
    lbPoruka->Invalidate();
    // Lets the pending paint messages run now. Other waiting messages are handled too, so event
    // handlers may run before this returns.
    Application->ProcessMessages();
}

void CekajProzor(const std::string& akcija, const std::vector<std::string>& tekstovi)
{
    // "promjeni" with no window open acts as "otvori", so a caller need not know whether one is
    // there.
    if (akcija == "otvori" || (akcija == "promjeni" && !CekajOtvoren)) {
        // A second "otvori" frees the old window before making the new one, which keeps it to one.
        if (CekajOtvoren && fm0005500Cekaj) fm0005500Cekaj->Prikazi("zatvori", {});
        fm0005500Cekaj = new Tfm0005500Cekaj(Application);
        CekajOtvoren = true;
        fm0005500Cekaj->Prikazi("otvori", tekstovi);
    } else if (akcija == "promjeni") {
        fm0005500Cekaj->Prikazi("promjeni", tekstovi);
    } else if (akcija == "zatvori") {
        // Closing with nothing open is harmless; PorukaDlg relies on this and calls it for every
        // message.
        if (CekajOtvoren && fm0005500Cekaj) fm0005500Cekaj->Prikazi("zatvori", {});
        fm0005500Cekaj = nullptr;
        CekajOtvoren = false;
    }
}

}  // namespace kontaro
