#pragma once
// The fixture of the partners' and contact persons' tests: the registers'
// scratch directories with the contact persons and municipalities tables, the
// tax-status code list, and helpers that add partners and persons as another
// workstation would.

#include "kontaro/registers/_1500100Partneri.h"
#include "kontaro/registers/_1500200Suradnici.h"
#include "kontaro/registers/tests/RegistriTest.h"

namespace kontaro {

class PartneriTest : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        KreirajTablice(skupne_, {"suradnici", "opcine"});
        DodajVrijednost("porezni_obveznik", 1, "Obveznik PDV-a");
        DodajVrijednost("porezni_obveznik", 2, "Nije obveznik");
    }
    static void DodajPartnera(int sifra, const std::string& naziv, const std::string& filter = "")
    {
        TData d;
        DodajRed(d.taPartneri,
                 PutSkupne,
                 {{"Sifra", Variant(sifra)},
                  {"Naziv", Variant(naziv)},
                  {"Porezni_obveznik", Variant(1)},
                  {"Filter", filter.empty() ? Variant::Null() : Variant(filter)}});
    }
    static void DodajSuradnika(int sifra, const std::string& prezime, const std::string& ime, int partner)
    {
        TData d;
        DodajRed(d.taSuradnici,
                 PutSkupne,
                 {{"Sifra", Variant(sifra)},
                  {"Prezime", Variant(prezime)},
                  {"Ime", ime.empty() ? Variant::Null() : Variant(ime)},
                  {"Partner", partner ? Variant(partner) : Variant::Null()}});
    }
    static std::string NazivPartnera(int sifra)
    {
        TData d;
        OtvoriTablicu(d.taPartneri, PutSkupne);
        return d.taPartneri->Locate("Sifra", {Variant(sifra)}) ? d.taPartneriNaziv->AsString() : "(nema)";
    }
    static Tfm1500100Partneri* OtvoriPartnere(const std::string& nacin = "meni")
    {
        Pozovi1500100Partneri(nacin);
        return dynamic_cast<Tfm1500100Partneri*>(Screen->ActiveForm());
    }
};

}  // namespace kontaro
