// The date picker dialog and the pattern of its callers.
#include "kontaro/common/_0003100IzaberiDatum.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/DateFormat.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/vcl/Graphics.h"

namespace kontaro {

namespace {

// Registers the date dialog under its class name during static initialisation, and builds and runs
// it. Both IzaberiDatum functions work out a starting date and pass it to Izaberi, which gets the
// shared window from ProzorDatuma, sets the date, shows the window modally and reads the date back
// on mrOk. The calendar control is the only holder of the chosen date; the title above it is
// derived from it in Calendar1Change.
const bool registrirana = RegistrirajFormu(
    "Tfm0003100IzaberiDatum", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm0003100IzaberiDatum(vlasnik); });

// `mjesec` must be 1 to 12, as it indexes the table. February has 29 days in 2000 and 2024 but 28
// in 1900, a century not divisible by 400.
int DanaUMjesecu(int godina, int mjesec)
{
    static constexpr int dana[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool prijestupna = (godina % 4 == 0 && godina % 100 != 0) || godina % 400 == 0;
    return mjesec == 2 && prijestupna ? 29 : dana[mjesec - 1];
}

}  // namespace

Tfm0003100IzaberiDatum::Tfm0003100IzaberiDatum(TComponent* AOwner) : TForm(AOwner)
{
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    SetBounds(0, 0, 268, 236);
    SetCaption("Izaberite datum");

    PrevMonthBtn = MakeControl<TSpeedButton>(this, this, "PrevMonthBtn", 8, 8, 24, 22);
    PrevMonthBtn->SetCaption("<");
    PrevMonthBtn->SetHint("Prethodni mjesec");
    NextMonthBtn = MakeControl<TSpeedButton>(this, this, "NextMonthBtn", 236, 8, 24, 22);
    NextMonthBtn->SetCaption(">");
    NextMonthBtn->SetHint("Sljedeći mjesec");
    TitleLabel = MakeControl<TLabel>(this, this, "TitleLabel", 36, 12, 196, 16);
    TitleLabel->Alignment = taCenter;
    TitleLabel->AutoSize = false;
    TitleLabel->Font().Style = fsBold;

    Calendar1 = MakeControl<TCalendar>(this, this, "Calendar1", 8, 36, 252, 150);
    Calendar1->StartOfWeek = 0;  // Monday first
    Calendar1->Font().Style = fsBold;
    Calendar1->Color = clInfoBk;
    Calendar1->SetTabOrder(0);

    OkBtn = MakeControl<TButton>(this, this, "OkBtn", 96, 196, 80, 25);
    OkBtn->SetCaption("O&K");
    OkBtn->Default = true;
    // A button with a modal result closes the modal form by itself, so neither button needs a
    // click handler.
    OkBtn->ModalResult = mrOk;
    CancelBtn = MakeControl<TButton>(this, this, "CancelBtn", 180, 196, 80, 25);
    CancelBtn->SetCaption("&Odustani");
    CancelBtn->ModalResult = mrCancel;

    Calendar1->OnChange = [this](TObject* s) { Calendar1Change(s); };
    Calendar1->OnDblClick = [this](TObject* s) { Calendar1DblClick(s); };
    PrevMonthBtn->OnClick = [this](TObject* s) { PrevMonthBtnClick(s); };
    NextMonthBtn->OnClick = [this](TObject* s) { NextMonthBtnClick(s); };
    SetActiveControl(Calendar1);
    // Comes last, because it writes to both the calendar and the title label, which must exist by
    // then.
    PostaviDatum(Date());
}

void Tfm0003100IzaberiDatum::PostaviDatum(TDateTime Datum)
{
    int g = 0, m = 0, d = 0;
    DecodeDate(Datum, g, m, d);
    Calendar1->SetDate(g, m, d);
    // Called directly, so the title is right whether or not SetDate raises the change event.
    Calendar1Change(Calendar1);
}

TDateTime Tfm0003100IzaberiDatum::IzabraniDatum() const
{
    return EncodeDate(Calendar1->Year(), Calendar1->Month(), Calendar1->Day());
}

void Tfm0003100IzaberiDatum::Calendar1Change(TObject*)
{
    TitleLabel->SetCaption(FormatDateTime("mmmm, yyyy", IzabraniDatum()));
}

void Tfm0003100IzaberiDatum::Calendar1DblClick(TObject*)
{
    SetModalResult(mrOk);
}

void Tfm0003100IzaberiDatum::KorakMjeseca(int korak)
{
    const int dan = Calendar1->Day();
    int g = Calendar1->Year(), m = Calendar1->Month() + korak;
    // One carry is enough because the callers step by a single month: December 2023 plus one gives
    // month 13, which becomes January 2024.
    if (m < 1) m = 12, --g;
    if (m > 12) m = 1, ++g;
    const int duljina = DanaUMjesecu(g, m);
    // The day is cut to the length of the new month: 31 January 2024 steps to 29 February. The old
    // day is not remembered, so stepping back gives 29 January.
    Calendar1->SetDate(g, m, dan < duljina ? dan : duljina);
    Calendar1Change(Calendar1);
}

void Tfm0003100IzaberiDatum::PrevMonthBtnClick(TObject*)
{
    KorakMjeseca(-1);
}

void Tfm0003100IzaberiDatum::NextMonthBtnClick(TObject*)
{
    KorakMjeseca(+1);
}

Tfm0003100IzaberiDatum& ProzorDatuma()
{
    // The window is shared and keeps the date of its last use, so a caller sets the date before
    // showing it and never frees it.
    auto* prozor = dynamic_cast<Tfm0003100IzaberiDatum*>(FormaKlase("Tfm0003100IzaberiDatum"));
    if (!prozor) prozor = dynamic_cast<Tfm0003100IzaberiDatum*>(pozivi::Stvori("Tfm0003100IzaberiDatum"));
    return *prozor;
}

namespace {

// Shows the picker on `datum`; true when a date was chosen.
bool Izaberi(TDateTime datum, TDateTime& izabrani)
{
    Tfm0003100IzaberiDatum& prozor = ProzorDatuma();
    prozor.PostaviDatum(datum);
    // `izabrani` is left untouched unless the dialog ended with mrOk, so callers read it only
    // after true.
    if (prozor.ShowModal() != mrOk) return false;
    izabrani = prozor.IzabraniDatum();
    return true;
}

void Fokus(TWinControl* kontrola)
{
    // A control that is hidden or disabled cannot take the focus, and asking it to would raise an
    // error. Null is accepted.
    if (kontrola && kontrola->CanFocus()) kontrola->SetFocus();
}

}  // namespace

void IzaberiDatum(TCustomEdit* edit)
{
    TDateTime datum;
    // Text that is not a date only moves the starting point to today; the edit keeps it unless a
    // date is chosen.
    if (!TryStrToDate(edit->Text(), datum)) datum = Date();
    TDateTime izabrani;
    if (Izaberi(datum, izabrani)) edit->SetText(DateToStr(izabrani));
    Fokus(edit);
}

void IzaberiDatum(TField* polje, TWinControl* kontrola)
{
    TDateTime datum = Date();
    // A field whose value cannot be read as a date raises here, and the picker then starts on
    // today.
    try {
        if (!polje->IsNull()) datum = polje->AsDateTime();
    } catch (const std::exception&) {
        datum = Date();
    }
    TDateTime izabrani;
    if (Izaberi(datum, izabrani)) {
        // A field can be written only while its record is being edited. A data set already in edit
        // or insert state is left as it is, and the record is not posted here.
        if (polje->DataSet() && polje->DataSet()->State() == dsBrowse) polje->DataSet()->Edit();
        polje->SetAsDateTime(izabrani);
    }
    Fokus(kontrola);
}

}  // namespace kontaro
