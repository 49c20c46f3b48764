// The list of classifications in code order, all or from one code to another (every code beginning
// with the upper bound included).
#include "kontaro/registers/_1500902KlasRep.h"

#include "kontaro/common/OkvirIzvjestaja.h"
#include "kontaro/registers/_1500901KlasRepUpit.h"
#include "platform/db/Table.h"

namespace kontaro {

Tfm1500902KlasRep::Tfm1500902KlasRep(const Tfm1500901KlasRepUpit& upit)
    : ispis(upit.edKlasNaslov->Text(), podaci_.taKlas)
{
    TTable* klas = podaci_.taKlas;
    OtvoriTablicu(klas, PutSkupnePar);
    if (!upit.cbKlasSve->Checked()) {
        const std::string od = upit.edKlasOd->Text(), doo = upit.edKlasDo->Text();
        OgraniciRaspon(klas, false, od, doo);
        ispis.DodajKriterij("Klasifikacije: od " + od + " do " + doo);
    }
    ispis.DodajStupac("Sifra", "Klasifikacija", 50);
    ispis.DodajStupac("Naziv", "Naziv klasifikacije", 130);
}

}  // namespace kontaro
