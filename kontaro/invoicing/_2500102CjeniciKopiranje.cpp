// The dialog that copies every price of one list into another.
#include "kontaro/invoicing/_2500102CjeniciKopiranje.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/invoicing/ObradeCjenika.h"
#include "platform/db/Table.h"

#include <string>

namespace kontaro {

// Lets the user pick a source and a target price list and copies the prices of one into the other.
// The constructor opens two table sets on the same data and fills both boxes from one table of
// lists. Prikazi then shows the dialog, or only the message when there is no list. The button
// handler turns the two choices into codes, asks for confirmation and runs the copy under the lock
// table.
void PorukaNemaCjenika()
{
    PorukaDlg({"Obavijest"}, {"OK"}, "Nema otvorenih cjenika za partnera.\nOtvorite nove cjenike u popisu cjenika.");
}

Tfm2500102CjeniciKopiranje::Tfm2500102CjeniciKopiranje(TComponent* AOwner) : TForm(AOwner)
{
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    HelpContext = 250010101;
    SetBounds(0, 0, 460, 250);
    SetCaption("Kopiranje cjenika");

    auto* lbIz = MakeControl<TLabel>(this, this, "lbIzCjenika", 8, 12, 150, 13);
    lbIz->SetCaption("Kopiranje IZ cjenika");
    cbIzCjenika = MakeControl<TComboBox>(this, this, "cbIzCjenika", 160, 8, 284, 21);
    cbIzCjenika->Style = csDropDownList;
    lbIz->FocusControl = cbIzCjenika;
    auto* lbU = MakeControl<TLabel>(this, this, "lbUCjenik", 8, 40, 150, 13);
    lbU->SetCaption("Kopiranje U cjenik");
    cbUCjenik = MakeControl<TComboBox>(this, this, "cbUCjenik", 160, 36, 284, 21);
    cbUCjenik->Style = csDropDownList;
    lbU->FocusControl = cbUCjenik;
    mmUputa = MakeControl<TMemo>(this, this, "mmUputa", 8, 68, 436, 110);
    mmUputa->ReadOnly = true;
    mmUputa->TabStop = false;
    // What the copy does: the target's prices of the same articles are overwritten, its others stay.
    mmUputa->Lines().Add("UPUTA za kopiranje cijena između dva cjenika.");
    mmUputa->Lines().Add("Cijene iz ishodišnog cjenika upisat će se u ciljni cjenik preko cijena ");
    mmUputa->Lines().Add("istih artikala; ostale cijene ciljnog cjenika ostaju nepromijenjene.");
    bbIzracun = MakeControl<TBitBtn>(this, this, "bbIzracun", 200, 190, 140, 25);
    bbIzracun->SetCaption("&Kopiranje cjenika");
    bbIzracun->Default = true;
    bbIzlaz = MakeControl<TBitBtn>(this, this, "bbIzlaz", 348, 190, 96, 25);
    bbIzlaz->SetCaption("I&zlaz");
    // Leaving by this button gives mrOk, the same value Prikazi returns when there is no list, so
    // a caller cannot tell from the result whether anything was copied.
    bbIzlaz->ModalResult = mrOk;
    bbIzracun->OnClick = [this](TObject* s) { bbIzracunClick(s); };

    // Source and target rows lie in the same table, so the copy works with two table objects, each
    // with its own position.
    izvor_.taCjenici->SetIndexName("sifra_artikl");
    cilj_.taCjenici->SetIndexName("sifra_artikl");
    OtvoriTablice({izvor_.taCjeniciPop, izvor_.taCjenici, izvor_.taLockSkupnePar, cilj_.taCjenici}, PutSkupnePar);
    // One result is enough, because both boxes are filled from the same table.
    imaCjenika_ = PopuniCjenike(cbIzCjenika, izvor_.taCjeniciPop);
    PopuniCjenike(cbUCjenik, izvor_.taCjeniciPop);
}

int Tfm2500102CjeniciKopiranje::Prikazi()
{
    if (!imaCjenika_) {
        PorukaNemaCjenika();
        return mrOk;
    }
    return ShowModal();
}

void Tfm2500102CjeniciKopiranje::bbIzracunClick(TObject*)
{
    // ItemIndex is -1 while nothing is chosen, and then the click does nothing.
    if (cbIzCjenika->ItemIndex() < 0 || cbUCjenik->ItemIndex() < 0) return;
    const std::string iz = cbIzCjenika->Text(), u = cbUCjenik->Text();
    const int sifraIz = SifraStavke(iz), sifraU = SifraStavke(u);
    // The codes are compared, not the texts shown in the boxes.
    if (sifraIz == sifraU) {
        PorukaDlg({"Obavijest"}, {"Prekid"}, "Ishodišni i cijljni cjenik moraju biti različiti!");
        return;
    }
    // Answers count from 1, so 2 is "&Prekid" and leaves before the lock is sought.
    if (PorukaDlg({"Obavijest!"},
                  {"&Kopiranje", "&Prekid"},
                  "Početak kopiranja cijena iz cjenika: " + iz + " u cjenik: " + u + "!!") == 2)
        return;
    const std::optional<int> broj = ObradaPodBravom(izvor_.taLockSkupnePar, "Kopiranje cjenika u toku...", [&] {
        return KopirajCijene(izvor_.taCjenici, cilj_.taCjenici, sifraIz, sifraU);
    });
    // Tests whether there is a result, not its value: a copy of 0 prices still counts as a
    // success.
    if (broj)
        PorukaDlg({"Obavijest", "kraj"},
                  {"OK"},
                  "Kopiranje cjenika je uspješno završeno\nUkupno kopirano cijena: " + std::to_string(*broj));
    else
        PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Kopiranje cjenika NIJE USPJEŠNO završeno!");
}

}  // namespace kontaro
