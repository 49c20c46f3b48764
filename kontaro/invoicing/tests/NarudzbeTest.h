#pragma once
// The fixture of the orders' tests: the invoicing prints' fixture (with the
// year's order tables, supplier 100 "Alfa d.o.o." and the firm's own record),
// articles 1 and 2; helpers write orders and items and open the window.

#include "kontaro/invoicing/_2500200Narudzbe.h"
#include "kontaro/invoicing/tests/IzvjestajiFaktTest.h"

namespace kontaro {

class NarudzbeTest : public IzvjestajiFaktTest {
protected:
    void SetUp() override
    {
        IzvjestajiFaktTest::SetUp();
        Artikl(1, "Čavao");
        Artikl(2, "Šarafciger");
    }
    void TearDown() override
    {
        ZatvoriProzore([](TCustomForm* f) {
            if (auto* n = dynamic_cast<Tfm2500200Narudzbe*>(f)) Prekini({n->Stavka(), n->Glava()});
        });
        IzvjestajiFaktTest::TearDown();
    }
    static void Narudzba(int godina, int broj, Polja ostalo = {})
    {
        TData d;
        TTable* t = d.taNaru;
        OtvoriTablicu(t, PutGodine);
        t->Append();
        t->FieldByName("Godina")->SetAsInteger(godina);
        t->FieldByName("Broj")->SetAsInteger(broj);
        t->FieldByName("Datum")->SetAsDateTime(EncodeDate(2003, 3, 12));
        t->FieldByName("Partner")->SetAsInteger(100);
        for (const auto& [polje, vrijednost] : ostalo) t->FieldByName(polje)->SetValue(vrijednost);
        t->Post();
    }
    static void StavkaNarudzbe(int godina, int broj, int redbr, int sifra, double kolicina, Variant cijena)
    {
        Red("taNaruSt",
            PutGodine,
            {{"Godina", Variant(godina)},
             {"Broj", Variant(broj)},
             {"Redbr", Variant(redbr)},
             {"Sifra", Variant(sifra)},
             {"Kolicina", Variant(kolicina)},
             {"Cijena", cijena}});
    }
    static Tfm2500200Narudzbe* OtvoriNarudzbe(const std::string& nacin = "meni")
    {
        Pozovi2500200Narudzbe(nacin);
        return dynamic_cast<Tfm2500200Narudzbe*>(FormaKlase("Tfm2500200Narudzbe"));
    }
    // The item numbers of order (godina, broj), in their order.
    std::vector<int> Redbrojevi(int godina, int broj)
    {
        TTable* t = Tablica("taNaruSt");
        t->SetIndexName("god_broj_redbr");
        t->SetRange({Variant(godina), Variant(broj)}, {Variant(godina), Variant(broj)});
        std::vector<int> r;
        for (t->First(); !t->Eof(); t->Next()) r.push_back(Broj(t, "Redbr"));
        return r;
    }
};

}  // namespace kontaro
