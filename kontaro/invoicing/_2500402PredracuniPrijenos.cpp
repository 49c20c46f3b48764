// The transfer dialog of a pro-forma: its text, the invoice date with its
// picker, and the answer.
#include "kontaro/invoicing/_2500402PredracuniPrijenos.h"

#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"

namespace kontaro {

// Asks for an invoice date before a pro-forma is transferred. The caller runs Pokreni first, which
// fills the text and proposes a date, and then ShowModal. The answer travels two ways: the modal
// result comes from rezultat_, which starts at 2 (stop), and the date goes as text into the shared
// IzabranaVrijednost, which the caller reads and empties.
Tfm2500402PredracuniPrijenos::Tfm2500402PredracuniPrijenos(TComponent* AOwner) : TForm(AOwner)
{
    SetName("fm2500402PredracuniPrijenos");
    BorderStyle = bsDialog;
    BorderIcons = 0;
    Position = poScreenCenter;
    HelpContext = 250040000;
    SetBounds(0, 0, 360, 170);
    SetCaption("Prijenos predračuna u račun");
    lbOpis = MakeControl<TLabel>(this, this, "lbOpis", 12, 10, 330, 32);
    lbOpis->WordWrap = true;
    Label1 = MakeControl<TLabel>(this, this, "Label1", 12, 50, 200, 13);
    Label1->SetCaption("Upišite datum za račun");
    Label2 = MakeControl<TLabel>(this, this, "Label2", 12, 77, 50, 13);
    Label2->SetCaption("Datum");
    edDatumRn = MakeControl<TEdit>(this, this, "edDatumRn", 70, 74, 90, 21);
    Label2->FocusControl = edDatumRn;
    btDatum = MakeControl<TButton>(this, this, "btDatum", 162, 74, 21, 21);
    btDatum->SetCaption("...");
    btDatum->TabStop = false;
    bbPrijenos = MakeControl<TBitBtn>(this, this, "bbPrijenos", 70, 110, 130, 25);
    bbPrijenos->SetCaption("&Prijenos u račun");
    bbPrijenos->Default = true;
    bbIzlaz = MakeControl<TBitBtn>(this, this, "bbIzlaz", 210, 110, 90, 25);
    bbIzlaz->SetCaption("P&rekid");
    bbPrijenos->OnClick = [this](TObject* s) { bbPrijenosClick(s); };
    bbIzlaz->OnClick = [this](TObject* s) { bbIzlazClick(s); };
    btDatum->OnClick = [this](TObject* s) { btDatumClick(s); };
}

void Tfm2500402PredracuniPrijenos::Pokreni(int Godina, int Broj, TDateTime Datum)
{
    godina_ = Godina;
    broj_ = Broj;
    datum_ = Datum;
    lbOpis->SetCaption("Početak prijenosa predračuna " + std::to_string(Godina) + "/" + std::to_string(Broj) + " od " +
                       DateToStr(Datum) + " u račun!");
    edDatumRn->SetText(DateToStr(Date()));
}

void Tfm2500402PredracuniPrijenos::bbPrijenosClick(TObject*)
{
    try {
        // A date that fails leaves by EAbort, so neither the shared value nor rezultat_ has been
        // touched and a later "Prekid" still answers 2.
        ProvjeriDatum(edDatumRn);
    } catch (const EAbort&) {
        return;  // "Neispravan datum!" was shown; the dialog stays
    }
    IzabranaVrijednost = Variant(edDatumRn->Text());
    // Must be set before bbIzlazClick, which both buttons share and which closes the dialog with
    // whatever rezultat_ holds; in the other order the transfer would be answered with 2.
    rezultat_ = 1;
    bbIzlazClick(nullptr);
}

void Tfm2500402PredracuniPrijenos::bbIzlazClick(TObject*)
{
    SetModalResult(rezultat_);
}

void Tfm2500402PredracuniPrijenos::btDatumClick(TObject*)
{
    IzaberiDatum(edDatumRn);
}

}  // namespace kontaro
