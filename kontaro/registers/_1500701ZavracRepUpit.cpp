// The print of a statement's layout ("Izvještaji glavne knjige koje kreira korisnik", tab
// "Obrasci"): the rows of one statement without amounts.
#include "kontaro/registers/_1500701ZavracRepUpit.h"

#include "kontaro/registers/TipZavrac.h"
#include "kontaro/registers/_1500702ZavracRep.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Asks which statement's layout to print and under what title, then makes the report. The
// constructor builds the single tab, and takes over a code left in IzabranaVrijednost by the row
// editor. On printing, NapraviIzvjestaj checks the code and hands the whole form to the report,
// which reads the code and the title from it.
const bool registrirana = RegistrirajFormu("Tfm1500701ZavracRepUpit", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm1500701ZavracRepUpit(vlasnik);
});
}  // namespace

Tfm1500701ZavracRepUpit::Tfm1500701ZavracRepUpit(TComponent* AOwner)
    : TfmZahtjevIzvjestaja(AOwner, "Izvještaji glavne knjige koje kreira korisnik", 480, 200)
{
    OtvoriTablicu(podaci_.taVri_sif, PutSkupne);
    tsObrasci = DodajStranicu("tsObrasci", "Obrasci");
    TTabSheet* s = tsObrasci;
    lbNapomena = MakeControl<TLabel>(this, s, "lbNapomena", 8, 8, 440, 42);
    lbNapomena->AutoSize = false;
    lbNapomena->WordWrap = true;
    lbNapomena->SetCaption("Ovo je ispis obrazaca bez podataka, tj. samo struktura redova koji služe za izradu "
                           "izvještaja sa podacima");
    const PoljeZavrac polje =
        DodajPoljeZavrac(this, s, podaci_.taVri_sif, "Odaberite izvještaj-obrazac za ispis", 8, 56, 440);
    lbTipZavrac = polje.natpis;
    edTipZavrac = polje.sifra;
    btTipZavrac = polje.gumb;
    edNazivZavrac = polje.naziv;
    lbNaslovZavrac = MakeControl<TLabel>(this, s, "lbNaslovZavrac", 8, 104, 100, 13);
    lbNaslovZavrac->SetCaption("Naslov izvještaja");
    edNaslovZavrac = MakeControl<TEdit>(this, s, "edNaslovZavrac", 8, 120, 440, 21);
    lbNaslovZavrac->FocusControl = edNaslovZavrac;
    // The title follows the statement chosen.
    auto prikaziNaziv = edTipZavrac->OnChange;
    // The handler already on the field runs first because it shows the name that is then copied;
    // in the other order the title would be the previous statement's. A title typed by hand is
    // replaced when the code changes. The hook is in place before the code is preset below, so
    // that change can fill the title too.
    edTipZavrac->OnChange = [this, prikaziNaziv](TObject* sender) {
        prikaziNaziv(sender);
        edNaslovZavrac->SetText(edNazivZavrac->Text());
    };
    edNaslovZavrac->TabStop = true;
    // The row editor hands its statement over.
    if (!IzabranaVrijednost.IsNull()) edTipZavrac->SetText(IzabranaVrijednost.AsString());
    SetActiveControl(edTipZavrac);
}

void Tfm1500701ZavracRepUpit::NapraviIzvjestaj(int)
{
    // Must come first: TipZavrac() only converts the typed text, and a failed check leaves by an
    // exception before any report is built.
    ProvjeriZavrac(podaci_.taVri_sif, edTipZavrac);
    Tfm1500702ZavracRep izvjestaj(*this);
    Izvjesti(izvjestaj.ispis.qrIspis);
}

}  // namespace kontaro
