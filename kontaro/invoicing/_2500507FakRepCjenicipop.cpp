// The list of price lists: the range, the criteria line, a line a list.
#include "kontaro/invoicing/_2500507FakRepCjenicipop.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Prints one line per record of taCjeniciPop, with no further selection while printing. The
// constructor does all the work: it sets the range, builds the two columns and leaves a handler
// that copies the current record into the cells. That handler holds the table and the cells but
// nothing of k, which need not outlive the constructor.
Tfm2500507FakRepCjenicipop::Tfm2500507FakRepCjenicipop(const KriterijiPopisaCjenika& k)
    : TObrazacIzvjestaja(k.naslov, k.kopije),
      redovi_(podaci_.taCjeniciPop)
{
    TTable* t = podaci_.taCjeniciPop;
    OtvoriTablicu(t, PutSkupnePar);
    t->CancelRange();
    t->SetIndexName("");
    if (k.svi) {
        okvir.kriterij->Caption = "Kriterij ispisa: svi cjenici";
    } else {
        okvir.kriterij->Caption = "Kriterij ispisa: od " + k.odTekst + " do " + k.doTekst;
        // Equal bounds give the one price list with that code.
        t->SetRange({Variant(k.od)}, {Variant(k.doo)});
    }
    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    Stupci({{{"Šifra", 0, 15, true}, {"Naziv", 20, okvir.sirina - 20, false}}});
    auto& d = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "DetailBand1", 5);
    auto* sifra = &TekstTrake(d, "qrSifra", 0, 0.5, 15, "", true);
    auto* naziv = &Prelomljen(TekstTrake(d, "qrNaziv", 20, 0.5, okvir.sirina - 20));
    d.BeforePrint = [t, sifra, naziv](TQRCustomBand&, bool&) {
        sifra->Caption = t->FieldByName("Sifra")->AsString();
        naziv->Caption = t->FieldByName("Naziv")->AsString();
    };
}

Tfm2500507FakRepCjenicipop::~Tfm2500507FakRepCjenicipop() = default;

}  // namespace kontaro
