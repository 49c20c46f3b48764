// The list of users: every user by name with his code and the name of his type (never a password),
// on the suite's list print.
#include "kontaro/registers/_1500801KorisniciRep.h"

#include "platform/db/Table.h"

namespace kontaro {

Tfm1500801KorisniciRep::Tfm1500801KorisniciRep(const std::string& naslov) : ispis(naslov, podaci.taKorisnici)
{
    TData& d = podaci;
    OtvoriTablice({d.taVri_sif, d.taKorisnici}, PutSkupne);
    d.taKorisnici->SetIndexName("naziv");
    d.taKorisnici->OnCalcFields = [&d](TDataSet&) {
        const bool nadjen =
            !d.taKorisniciTip_korisnika->IsNull() &&
            NadjiPoIndeksu(d.taVri_sif, "", {Variant("tip_korisnika"), d.taKorisniciTip_korisnika->Value()});
        d.taKorisnicicfTip_korisnika->SetAsString(nadjen ? d.taVri_sifNaziv->AsString() : std::string());
    };
    d.taKorisnici->Refresh();
    ispis.DodajStupac("Sifra", "Šifra", 20);
    ispis.DodajStupac("Naziv", "Naziv", 100);
    ispis.DodajStupac("cfTip_korisnika", "Tip korisnika", 60);
}

}  // namespace kontaro
