// The renumbering dialogs of the output and the input VAT books.
#include "kontaro/invoicing/_3200101IraRenum.h"

#include "kontaro/common/GreskePodataka.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/invoicing/RenumeracijaKnjige.h"
#include "kontaro/invoicing/_3200100Ira.h"
#include "platform/db/Table.h"

#include <exception>

namespace kontaro {

// Renumbers the rows of one book kind on request, by date or by existing number. The constructor
// lays out the dialog and opens the tables, which Pokreni needs to look up the kind's name;
// Pokreni must run before the button is used, because the kind starts at 0. A click then asks,
// locks, renumbers, unlocks, refreshes the book window and reports, in that order.
TfmRenumeracijaKnjige::TfmRenumeracijaKnjige(TComponent* AOwner, bool ulazna) : TForm(AOwner), ulazna_(ulazna)
{
    BorderStyle = bsDialog;
    BorderIcons = biHelp;
    Position = poScreenCenter;
    HelpContext = ulazna ? 320020100 : 320010100;
    SetBounds(0, 0, 520, 300);
    SetCaption("Renumeracija redova");

    lbTipKnjige = MakeControl<TLabel>(this, this, "lbTipKnjige", 8, 8, 496, 16);
    lbTipKnjige->Font().Style |= fsBold;
    Memo1 = MakeControl<TMemo>(this, this, "Memo1", 8, 30, 496, 186);
    Memo1->ReadOnly = true;
    Memo1->TabStop = false;
    for (const char* red : {"UPUTA za renumeraciju",
                            "",
                            "Renumeracija prema datumima će sve redove knjige sortirati prema datumima,",
                            "obrisati postojeće redne brojeve i dodijeliti nove redne brojeve.",
                            "Nakon premještaja određenih redova promjenom datuma ovom akcijom možemo",
                            "ponovo dobiti slijed rednim brojeva.",
                            "",
                            "Renumeracija prema rednim brojevima će posložiti redove knjige prema rednim brojevima, ",
                            "a zatim obrisati sve redne brojeve i ponovo ih dodijeliti od 1 na dalje.",
                            "Dakle ako smo obrisali neke redne brojeve ili neke duplicirali zato da bismo red",
                            "premjestili na neko drugo mjesto ponovnim dodjeljivanjem rednih brojeva možemo",
                            "taj redoslijed zadržati sa slijednim rednim brojevima."})
        Memo1->Lines().Add(red);
    rgTipRenum = MakeControl<TRadioGroup>(this, this, "rgTipRenum", 8, 222, 300, 40);
    rgTipRenum->SetCaption("Renumeracija prema");
    rgTipRenum->Columns = 2;
    rgTipRenum->Items().Add("datumima");
    rgTipRenum->Items().Add("rednim brojevima");
    rgTipRenum->SetItemIndex(0);
    rgTipRenum->TabStop = true;
    bbRenumeracija = MakeControl<TBitBtn>(this, this, "bbRenumeracija", 318, 232, 100, 25);
    bbRenumeracija->SetCaption("Renumeracija");
    bbRenumeracija->Default = true;
    bbRenumeracija->TabStop = true;
    bbIzlaz = MakeControl<TBitBtn>(this, this, "bbIzlaz", 424, 232, 80, 25);
    bbIzlaz->SetCaption("I&zlaz");
    // This button closes the modal dialog through its result. The renumbering button sets none, so
    // the dialog stays open after a run.
    bbIzlaz->ModalResult = mrOk;
    bbIzlaz->TabStop = true;
    bbRenumeracija->OnClick = [this](TObject* s) { bbRenumeracijaClick(s); };

    // Names come from the shared folder, the book and the lock table from the year's. Only the
    // table of this dialog's own book is opened.
    OtvoriTablice({podaci_.taVri_sif}, PutSkupne);
    OtvoriTablice({Knjiga(), podaci_.taLockPorev}, PutGodine);
}

TTable* TfmRenumeracijaKnjige::Knjiga()
{
    return ulazna_ ? podaci_.taUra : podaci_.taIra;
}

// The kind is kept even when the code table has no name for it; the label is then blank.
void TfmRenumeracijaKnjige::Pokreni(std::uint16_t tip)
{
    tip_ = tip;
    SetCaption("Renumeracija redova");
    TTable* vri = podaci_.taVri_sif;
    const bool ima = vri->FindKey({Variant(ulazna_ ? "tip_ura" : "tip_ira"), Variant(int(tip))});
    lbTipKnjige->SetCaption(ima ? vri->FieldByName("Naziv")->AsString() : std::string());
}

// With no such window open the cast gives null and nothing happens. Errors are swallowed here so
// that a failed refresh cannot keep the result message from appearing or the wait window from
// closing.
void TfmRenumeracijaKnjige::OsvjeziProzorKnjige()
{
    try {
        if (auto* prozor = dynamic_cast<TfmKnjigaPdv*>(FormaKlase(ulazna_ ? "Tfm3200200Ura" : "Tfm3200100Ira")))
            prozor->OsvjeziTablice();
    } catch (const std::exception&) {}
}

void TfmRenumeracijaKnjige::bbRenumeracijaClick(TObject*)
{
    // Only the first button, result 1, goes on. The return comes before the wait window opens, so
    // nothing needs closing.
    if (PorukaDlg({"Renumeracija!"}, {"&Renumeracija", "&Prekid"}, "Početak renumeracija stavaka knjige!") != 1) return;
    CekajProzor("otvori", {"", "Renumeracija u toku..."});
    bool uspjeh = false;
    std::exception_ptr greska;
    // If the lock is not obtained, uspjeh stays false and greska empty: the user gets the failure
    // message without a cause.
    if (ZakljucajTablice({podaci_.taLockPorev})) {
        try {
            RenumerirajKnjigu(Knjiga(),
                              tip_,
                              rgTipRenum->ItemIndex() == 1 ? NacinRenumeracije::poRednimBrojevima
                                                           : NacinRenumeracije::poDatumima);
            uspjeh = true;
        } catch (const std::exception&) {
            // The exception is held back so that unlocking, the refresh, the message and the
            // closing of the wait window still take place.
            greska = std::current_exception();
        }
        OtkljucajTablice({podaci_.taLockPorev});
    }
    OsvjeziProzorKnjige();
    PorukaDlg({"Obavijest", "kraj"},
              {"OK"},
              uspjeh ? "Raspoređivanje stavaka je uspješno završena!" : "Renumeracija stavaka NIJE USPJEŠNO završena!");
    CekajProzor("zatvori", {});
    // The cause goes on to the program's error display.
    if (greska) {
        // A stored exception can be read only by throwing it again, which gives PrikaziGresku the
        // original error after the wait window has closed.
        try {
            std::rethrow_exception(greska);
        } catch (const std::exception& e) {
            PrikaziGresku(this, e);
        }
    }
}

}  // namespace kontaro
