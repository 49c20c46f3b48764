// The print request of the program cards ("Programski dio - izvještaji", tab "Kartice programa").
#include "kontaro/shell/_0005901ProgramRepUpit.h"

#include "kontaro/common/_0010000Func.h"
#include "kontaro/shell/_0005902ProgramRepKart.h"

namespace kontaro {

namespace {
// Makes the program cards request available by its class name and collects what the user wants
// printed. The constructor builds one tab of controls. NapraviIzvjestaj then checks just the
// fields whose options are switched on, builds the report from this form and passes it to
// Izvjesti. The report keeps a reference to the form and reads its controls while printing, so the
// form has to outlive the print.
const bool registrirana = RegistrirajFormu("Tfm0005901ProgramRepUpit", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm0005901ProgramRepUpit(vlasnik);
});
}  // namespace

// The defaults ask for all partners in alphabetical order with all their journal lines, so an
// untouched request needs none of the checks in NapraviIzvjestaj.
Tfm0005901ProgramRepUpit::Tfm0005901ProgramRepUpit(TComponent* AOwner)
    : TfmZahtjevIzvjestaja(AOwner, "Programski dio - izvještaji", 520, 390)
{
    HelpContext = 150010200;
    tsKartice = DodajStranicu("tsKartice", "Kartice programa");
    tsKartice->HelpContext = 150010201;
    TTabSheet* s = tsKartice;
    const auto natpis = [this, s](const char* ime, const char* tekst, int lijevo, int vrh) {
        auto* l = MakeControl<TLabel>(this, s, ime, lijevo, vrh, 200, 13);
        l->SetCaption(tekst);
        return l;
    };
    natpis("lbKarticeNaslov", "Naslov izvještaja", 8, 12);
    edKarticeNaslov = MakeControl<TEdit>(this, s, "edKarticeNaslov", 130, 8, 360, 21);
    edKarticeNaslov->SetText("Kartice korisnika programa");
    rgKarticeRedoslijed = MakeControl<TRadioGroup>(this, s, "rgKarticeRedoslijed", 8, 34, 482, 40);
    rgKarticeRedoslijed->SetCaption("Redoslijed ispisa po");
    rgKarticeRedoslijed->Columns = 2;
    // PoSifri tests for index 1, so the order in which these two entries are added carries
    // meaning.
    rgKarticeRedoslijed->Items().Add("abecedi");
    rgKarticeRedoslijed->Items().Add("šifri partnera");
    rgKarticeRedoslijed->SetItemIndex(0);
    cbKarticeSvi = MakeControl<TCheckBox>(this, s, "cbKarticeSvi", 8, 80, 200, 17);
    cbKarticeSvi->SetCaption("Ispis svih partnera");
    cbKarticeSvi->SetChecked(true);
    lbKarticeOdDo = natpis("lbKarticeOdDo", "Ispis partnera od do slova", 8, 106);
    edKarticeOd = MakeControl<TEdit>(this, s, "edKarticeOd", 200, 102, 140, 21);
    edKarticeDo = MakeControl<TEdit>(this, s, "edKarticeDo", 348, 102, 140, 21);
    // The same two fields hold either letters or codes. Only the label changes here: text already
    // typed stays, and is checked by the new order when the report is requested.
    rgKarticeRedoslijed->OnClick = [this](TObject*) {
        lbKarticeOdDo->SetCaption(PoSifri() ? "Ispis partnera od do šifre" : "Ispis partnera od do slova");
    };
    cbKarticeFilter = MakeControl<TCheckBox>(this, s, "cbKarticeFilter", 8, 132, 400, 17);
    cbKarticeFilter->SetCaption("Uključi samo partnere koji zadovoljavaju filter");
    edKarticeFilter = MakeControl<TEdit>(this, s, "edKarticeFilter", 24, 152, 466, 21);
    edKarticeFilter->SetCharCase(ecLowerCase);
    rgKarticeTipFiltera = MakeControl<TRadioGroup>(this, s, "rgKarticeTipFiltera", 24, 176, 466, 56);
    rgKarticeTipFiltera->SetCaption("Način upotrebe filtera");
    rgKarticeTipFiltera->Items().Add("uključi partnera ako je zadovoljen bilo koji uvjet iz filtera");
    rgKarticeTipFiltera->Items().Add("uključi partnera samo ako su svi uvjeti iz filtera zadovoljeni");
    rgKarticeTipFiltera->SetItemIndex(0);
    cbKarticeSadrzi = MakeControl<TCheckBox>(this, s, "cbKarticeSadrzi", 8, 240, 420, 17);
    cbKarticeSadrzi->SetCaption("Uključi samo partnere koji bilo gdje u nazivu sadrže tekst");
    edKarticeSadrzi = MakeControl<TEdit>(this, s, "edKarticeSadrzi", 24, 260, 466, 21);
    // The report lower-cases both this text and the partner's name before it searches, so the
    // match does not depend on case.
    edKarticeSadrzi->SetCharCase(ecLowerCase);
    cbKarticeStavke = MakeControl<TCheckBox>(this, s, "cbKarticeStavke", 8, 290, 200, 17);
    cbKarticeStavke->SetCaption("Uključi stavke dnevnika");
    cbKarticeStavke->SetChecked(true);
    // Counts only while cbKarticeStavke is on: StavkeOdDo needs that box checked and this one
    // clear before the two dates below matter.
    cbKarticeSveStavke = MakeControl<TCheckBox>(this, s, "cbKarticeSveStavke", 24, 310, 200, 17);
    cbKarticeSveStavke->SetCaption("Uključi sve stavke");
    cbKarticeSveStavke->SetChecked(true);
    natpis("lbKarticeDatumi", "Ispis stavaka od do datuma", 24, 336);
    edKarticeDatumOd = MakeControl<TEdit>(this, s, "edKarticeDatumOd", 200, 332, 90, 21);
    edKarticeDatumDo = MakeControl<TEdit>(this, s, "edKarticeDatumDo", 298, 332, 90, 21);
    // The list type is spelled out because the controls are of different classes, from which a
    // plain braced list could not deduce one element type.
    for (TWinControl* k : std::initializer_list<TWinControl*>{edKarticeNaslov,
                                                              rgKarticeRedoslijed,
                                                              cbKarticeSvi,
                                                              edKarticeOd,
                                                              edKarticeDo,
                                                              cbKarticeFilter,
                                                              edKarticeFilter,
                                                              rgKarticeTipFiltera,
                                                              cbKarticeSadrzi,
                                                              edKarticeSadrzi,
                                                              cbKarticeStavke,
                                                              cbKarticeSveStavke,
                                                              edKarticeDatumOd,
                                                              edKarticeDatumDo})
        k->TabStop = true;
}

// The report number goes unused, since this class adds a single page. Nothing the checks return is
// tested, so a failed one can stop the report only by throwing.
void Tfm0005901ProgramRepUpit::NapraviIzvjestaj(int)
{
    if (!cbKarticeSvi->Checked()) {
        for (TEdit* e : {edKarticeOd, edKarticeDo}) PoSifri() ? ProvjeriBroj(e) : ProvjeriUnos(e);
    }
    if (cbKarticeFilter->Checked()) ProvjeriUnos(edKarticeFilter);
    if (cbKarticeSadrzi->Checked()) ProvjeriUnos(edKarticeSadrzi);
    // The report's constructor runs StrToDate on these two fields under the same StavkeOdDo
    // condition, so they are checked before it is built.
    if (StavkeOdDo()) {
        ProvjeriDatum(edKarticeDatumOd);
        ProvjeriDatum(edKarticeDatumDo);
    }
    // The report is a local object: its tables and handlers go when this method returns, so
    // Izvjesti must be finished with qrReport by then.
    Tfm0005902ProgramRepKart izvjestaj(*this);
    Izvjesti(izvjestaj.qrReport);
}

}  // namespace kontaro
