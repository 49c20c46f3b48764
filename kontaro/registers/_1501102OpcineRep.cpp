// The list of municipalities as the request asks: by code or name, all or a range, each with its
// county and tax office as code and name.
#include "kontaro/registers/_1501102OpcineRep.h"

#include "kontaro/common/OkvirIzvjestaja.h"
#include "kontaro/registers/_1501101OpcineRepUpit.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {

// "1 Grad Zagreb": the code, a blank and its name in the code list.
void SifraINaziv(report::TQRDBText* tekst, TTable* vri, const std::string& sifrarnik)
{
    tekst->OnPrint = [vri, sifrarnik](report::TQRCustomText&, std::string& vrijednost) {
        if (vrijednost.empty()) return;
        const std::string naziv = NadjiPoIndeksu(vri, "", {Variant(sifrarnik), Variant(TekstUBroj(vrijednost))})
                                      ? vri->FieldByName("Naziv")->AsString()
                                      : std::string();
        vrijednost += " " + naziv;
    };
}

}  // namespace

Tfm1501102OpcineRep::Tfm1501102OpcineRep(const Tfm1501101OpcineRepUpit& upit)
    : ispis(upit.edOpcineNaslov->Text(), podaci_.taOpcine)
{
    TTable* opcine = podaci_.taOpcine;
    OtvoriTablice({opcine, podaci_.taVri_sif}, PutSkupne);
    const bool sve = upit.cbOpcineSve->Checked();
    if (upit.PoSifri()) {
        opcine->SetIndexName("");
        const std::string od = Trim(upit.edOpcineSifraOd->Text()), do_ = Trim(upit.edOpcineSifraDo->Text());
        if (!sve) {
            OgraniciRaspon(opcine, true, od, do_);
            ispis.DodajKriterij("Šifre: od " + od + " do " + do_);
        }
    } else {
        opcine->SetIndexName("naziv");
        const std::string od = upit.edOpcineNazivOd->Text(), do_ = upit.edOpcineNazivDo->Text();
        if (!sve) {
            OgraniciRaspon(opcine, false, od, do_);
            ispis.DodajKriterij("Nazivi: od " + od + " do " + do_);
        }
    }
    if (sve) ispis.DodajKriterij("Sve općine");
    ispis.DodajStupac("Sifra", "Šifra", 12);
    ispis.DodajStupac("Naziv", "Naziv", 66);
    SifraINaziv(ispis.DodajStupac("Zupanija", "Županija", 52).tekst, podaci_.taVri_sif, "zupanije");
    SifraINaziv(
        ispis.DodajStupac("Porezna_ispostava", "Porezna ispostava", 52).tekst, podaci_.taVri_sif, "porezne_ispostave");
}

}  // namespace kontaro
