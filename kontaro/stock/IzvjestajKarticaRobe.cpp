// The article-card reports' shared start: the chosen articles as the report's
// rows, and a card's totals on their labels.
#include "kontaro/stock/IzvjestajKarticaRobe.h"

#include "kontaro/common/DijeloviIzvjestaja.h"

namespace kontaro {

void NatpisiPrometa::Prikazi(const PrometArtikla& p) const
{
    ulaz->Caption = TekstIznosa(p.ulaz, kFormatKolicine);
    izlaz->Caption = TekstIznosa(p.izlaz, kFormatKolicine);
    stanje->Caption = TekstIznosa(p.Stanje(), kFormatKolicine);
    iznosUlaz->Caption = TekstIznosa(p.iznosUlaz);
    iznosIzlaz->Caption = TekstIznosa(p.iznosIzlaz);
    saldo->Caption = TekstIznosa(p.Saldo());
}

TIzvjestajKarticaRobe::TIzvjestajKarticaRobe(const KriterijiKarticaRobe& k)
    : TObrazacIzvjestaja(k.naslov, k.kopije),
      izbor_(k),
      k_(izbor_.k()),
      roba_(izbor_.Roba()),
      stavrob_(izbor_.Stavrob())
{
    qrReport.DataSet = &izbor_.Artikli();
}

}  // namespace kontaro
