// The print request of the articles and services ("Artikli, usluge - izvještaji", tab "Artikli,
// usluge").
#include "kontaro/registers/_1501001RobaRepUpit.h"

#include "kontaro/common/_0010000Func.h"
#include "kontaro/registers/_1501002RobaRep.h"

namespace kontaro {

namespace {
// Builds the form on which the user sets up the article list and turns its settings into a printed
// report. The constructor creates the controls with their starting values; NapraviIzvjestaj checks
// the limits of the chosen order and hands the whole form to Tfm1501002RobaRep, which reads the
// controls itself. The index of the order group links the two, so both must agree on what 0, 1 and
// 2 mean. The constant here exists so that the registration call runs during static
// initialisation.
const bool registrirana = RegistrirajFormu(
    "Tfm1501001RobaRepUpit", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1501001RobaRepUpit(vlasnik); });
}  // namespace

Tfm1501001RobaRepUpit::Tfm1501001RobaRepUpit(TComponent* AOwner)
    : TfmZahtjevIzvjestaja(AOwner, "Artikli, usluge - izvještaji", 460, 290)
{
    tsRoba = DodajStranicu("tsRoba", "Artikli, usluge");
    TTabSheet* s = tsRoba;
    lbRobaNaslov = MakeControl<TLabel>(this, s, "lbRobaNaslov", 8, 12, 110, 13);
    lbRobaNaslov->SetCaption("Naslov izvještaja");
    edRobaNaslov = MakeControl<TEdit>(this, s, "edRobaNaslov", 124, 8, 300, 21);
    edRobaNaslov->SetText("Popis artikala i usluga");
    lbRobaNaslov->FocusControl = edRobaNaslov;
    rgRobaRedoslijed = MakeControl<TRadioGroup>(this, s, "rgRobaRedoslijed", 8, 36, 416, 40);
    rgRobaRedoslijed->SetCaption("Redoslijed ispisa po");
    rgRobaRedoslijed->Columns = 3;
    // The position of a caption is the value Redoslijed() returns. The switch in NapraviIzvjestaj
    // and the report's arrays of indexes, criteria and limits follow the same order, so a moved or
    // added caption needs them changed too.
    for (const char* r : {"šifri", "nazivu", "klasifikaciji, nazivu"}) rgRobaRedoslijed->Items().Add(r);
    rgRobaRedoslijed->SetItemIndex(1);
    cbRobaSve = MakeControl<TCheckBox>(this, s, "cbRobaSve", 8, 84, 240, 17);
    cbRobaSve->SetCaption("Ispis svih artikala, usluga");
    cbRobaSve->SetChecked(true);
    // Makes one row of a label and two limits and stores them in the members passed by reference.
    // The second field starts 8 after the first ends: with width 80 the first covers 124 to 204
    // and the second starts at 132 + 80 = 212.
    const auto raspon =
        [this, s](const char* ime, const char* natpis, int vrh, int sirina, TLabel*& lb, TEdit*& od, TEdit*& doo) {
            const std::string i(ime);
            lb = MakeControl<TLabel>(this, s, "lbRoba" + i, 8, vrh + 4, 110, 13);
            lb->SetCaption(natpis);
            od = MakeControl<TEdit>(this, s, "edRoba" + i + "Od", 124, vrh, sirina, 21);
            doo = MakeControl<TEdit>(this, s, "edRoba" + i + "Do", 132 + sirina, vrh, sirina, 21);
            lb->FocusControl = od;
        };
    raspon("Sifra", "od do šifre", 108, 80, lbRobaSifra, edRobaSifraOd, edRobaSifraDo);
    raspon("Naziv", "od do naziva", 136, 146, lbRobaNaziv, edRobaNazivOd, edRobaNazivDo);
    raspon("Klas", "od do klasifikacije", 164, 146, lbRobaKlas, edRobaKlasOd, edRobaKlasDo);
    cbRobaProsireni = MakeControl<TCheckBox>(this, s, "cbRobaProsireni", 8, 196, 300, 17);
    cbRobaProsireni->SetCaption("Prošireni ispis, uključujući i dugi opis");
    for (TWinControl* k : std::initializer_list<TWinControl*>{edRobaNaslov,
                                                              rgRobaRedoslijed,
                                                              cbRobaSve,
                                                              edRobaSifraOd,
                                                              edRobaSifraDo,
                                                              edRobaNazivOd,
                                                              edRobaNazivDo,
                                                              edRobaKlasOd,
                                                              edRobaKlasDo,
                                                              cbRobaProsireni})
        k->TabStop = true;
}

void Tfm1501001RobaRepUpit::NapraviIzvjestaj(int)
{
    // Limits matter only when the box is cleared, and then just the pair of the chosen order is
    // checked, the same pair the report reads.
    if (!cbRobaSve->Checked()) {
        switch (Redoslijed()) {
            case 0:
                ProvjeriBroj(edRobaSifraOd);
                ProvjeriBroj(edRobaSifraDo);
                break;
            case 2:
                ProvjeriUnos(edRobaKlasOd);
                ProvjeriUnos(edRobaKlasDo);
                break;
            default: ProvjeriUnos(edRobaNazivOd); ProvjeriUnos(edRobaNazivDo);
        }
    }
    // The report has to outlive the Izvjesti call, because its print handlers point back into this
    // object and its tables.
    Tfm1501002RobaRep izvjestaj(*this);
    Izvjesti(izvjestaj.ispis.qrIspis);
}

}  // namespace kontaro
