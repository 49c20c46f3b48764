// The menu of the module button "Fakturiranje": every item calls its form's opener.
#include "kontaro/shell/_1115500mFakturiranje.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// Builds the wholesale invoicing menu, which also gives access to forms that the goods menu opens.
// Orders, incoming calculations, articles and classifications are called with the same arguments
// from both menus, so a changed opener signature has to be followed in both. Glavna sets the
// heading in g, and the items after it attach there until the next heading.
Tfm1115500mFakturiranje::Tfm1115500mFakturiranje(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1115500mFakturiranje");
    mFakturiranje = new TMainMenu(this);
    mFakturiranje->SetName("mFakturiranje");
    TMenuItem* g = nullptr;
    g = Glavna(mFakturiranje, "Fakturiranje u veleprodaji");
    // This opener takes two numbers after "meni", and the one on the next line takes one. Both
    // menu calls pass zeros for them.
    Stavka(g, "Cjenici artikala i usluga", "Tfm2500101Cjenici", [] { Pozovi2500101Cjenici("meni", 0, 0); });
    Stavka(g, "Ulazne kalkulacije", "Tfm2400500KalkRob", [] { Pozovi2400500KalkRob("meni", 0); });
    Stavka(g, "Narudžbe", "Tfm2500200Narudzbe", [] { Pozovi2500200Narudzbe("meni"); });
    Stavka(g, "Predračuni", "Tfm2500400Predracuni", [] { Pozovi2500400Predracuni("meni"); });
    Stavka(g, "Izlazni računi", "Tfm2500300RacuniVP", [] { Pozovi2500300RacuniVP("meni"); });
    Crta(g);
    Stavka(g, "Prijenos računa u saldakonti kupaca", "Tfm2500302RacuniPrijenos", [] { Pozovi2500302RacuniPrijenos(); });
    g = Glavna(mFakturiranje, "Izvještaji");
    Stavka(g, "Ispis računa", "Tfm2500500FakRepUpit", [] { Pozovi2500500FakRepUpit(0); });
    Stavka(g, "Ispis predračuna", "Tfm2500500FakRepUpit", [] { Pozovi2500500FakRepUpit(1); });
    Stavka(g, "Ispis narudžbi", "Tfm2500500FakRepUpit", [] { Pozovi2500500FakRepUpit(2); });
    Stavka(g, "Ispis računa-kalkulacija", "Tfm2500500FakRepUpit", [] { Pozovi2500500FakRepUpit(3); });
    Stavka(g, "Ispis predračuna-kalkulacija", "Tfm2500500FakRepUpit", [] { Pozovi2500500FakRepUpit(4); });
    Stavka(g, "Rekapitulacija prodaje po artiklima", "Tfm2500500FakRepUpit", [] { Pozovi2500500FakRepUpit(5); });
    Stavka(g, "Popis cjenika", "Tfm2500500FakRepUpit", [] { Pozovi2500500FakRepUpit(6); });
    Stavka(g, "Popis narudžbi", "Tfm2500500FakRepUpit", [] { Pozovi2500500FakRepUpit(7); });
    Stavka(g, "Cjenik artikala-usluga", "Tfm2500500FakRepUpit", [] { Pozovi2500500FakRepUpit(8); });
    // From here the heading leaves the invoicing query form. The number 6 belongs to the goods
    // query form's own numbering, where it means the list of articles, while 6 in the invoicing
    // form is "Popis cjenika" above. Changing only the opener or only the number would therefore
    // select another report.
    Stavka(g, "Popis artikala i usluga", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(6); });
    Stavka(g, "Popis klasifikacija", "Tfm1500901KlasRepUpit", [] { Pozovi1500901KlasRepUpit(); });
    Stavka(g, "Ispis ulaznih kalkulacija", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(11); });
    g = Glavna(mFakturiranje, "Šifrarnici");
    Stavka(g, "Artikli i usluge", "Tfm1501000Roba", [] { Pozovi1501000Roba("meni"); });
    Stavka(g, "Klasifikacije", "Tfm1500900Klas", [] { Pozovi1500900Klas("meni"); });
    Stavka(g, "Popis cjenika", "Tfm2500100CjeniciPop", [] { Pozovi2500100CjeniciPop("meni"); });
    // The first argument names the entry to edit, and "meni" comes second here, unlike in the
    // other openers of this heading, where it is the first argument.
    Stavka(g, "Naziv predračuna kod ispisa", "Tfm0001700Vri_sif", [] {
        Pozovi0001700Vri_sif("naziv_predracuna", "meni");
    });
}

}  // namespace kontaro
