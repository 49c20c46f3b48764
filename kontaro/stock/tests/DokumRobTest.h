#pragma once
// The fixture of the stock document window's tests: the calculation tests'
// tree with the counter-lines' and the ledger's year tables, two warehouses
// and a work unit, the switches, and helpers that open a kind's window, save
// a head, type an item, answer a message and read the automatic stock.

#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/stock/_2400100DokumRob.h"
#include "kontaro/stock/tests/KalkulacijaProzorTest.h"
#include "kontaro/stock/tests/RobaTest.h"

#include <string>
#include <vector>

namespace kontaro {

class DokumRob : public KalkulacijaProzorTest {
protected:
    void SetUp() override
    {
        KalkulacijaProzorTest::SetUp();
        KreirajTablice(godina_, {"temrob", "dnegk"});
        Prekidac("metoda_zaliha", 1);
        Prekidac("analitike_brisanje", 0);
        // The item tests leave the items for browsing; the counter-lines' tests switch them on.
        Prekidac("temeljnice_rob", 0);
        CekanjeZakljucavanja = [](int) {};
        Artikl(7, "Vijak", 1, 25);
        Artikl(8, "Matica", 1, 25);
    }
    void TearDown() override
    {
        KalkulacijaProzorTest::TearDown();
        MetodaZaliha = 0;
    }
    static void Prekidac(const std::string& ime, int vrijednost)
    {
        TData d;
        Red(d.taPrekidPar, PutSkupnePar, {{"Prekidac", Variant(ime)}, {"Sifra", Variant(vrijednost)}});
    }
    static void Postavi(const std::string& ime, int vrijednost)
    {
        TData d;
        OtvoriTablicu(d.taPrekidPar, PutSkupnePar);
        ASSERT_TRUE(d.taPrekidPar->Locate("Prekidac", {Variant(ime)}));
        d.taPrekidPar->Edit();
        d.taPrekidPar->FieldByName("Sifra")->SetAsInteger(vrijednost);
        d.taPrekidPar->Post();
    }
    static void Jedinica(int sifra, int tip, const std::string& naziv)
    {
        TData d;
        Red(d.taJedinice, PutSkupnePar, {{"Sifra", Variant(sifra)}, {"Tip", Variant(tip)}, {"Naziv", Variant(naziv)}});
    }
    void Skladista()
    {
        Jedinica(1, 2, "Glavno skladište");
        Jedinica(2, 2, "Veleprodaja");
        Jedinica(4, 1, "Radionica");
    }
    void Otvori(int vrsta, const std::string& nacin = "meni")
    {
        Pozovi2400100DokumRob(nacin, vrsta);
        f = Aktivni<Tfm2400100DokumRob>();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Vrsta(), vrsta);
    }
    void Poruka(TControl* tipka, const std::string& poruka)
    {
        DialogScript script;
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(tipka));
        EXPECT_EQ(script.Pending(), 0u) << poruka;
    }
    // A head saved with `partner` as its counterpart; the first item opened.
    void Glava(const std::string& partner)
    {
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        ASSERT_EQ(f->Stanje(), 2);
        if (!partner.empty()) Upisi(f->Polje("Partner"), partner);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
        ASSERT_EQ(f->Stanje(), 22);
    }
    void Stavka(const std::string& artikl, const std::string& kolicina, const std::string& cijena = "")
    {
        Upisi(f->Polje("Sifra"), artikl);
        Upisi(f->deKolicina, kolicina);
        if (!cijena.empty()) Upisi(f->Polje("Cijena"), cijena);
    }
    static robatest::Zaliha Zaliha(int skladiste, int sifra)
    {
        const robatest::Zalihe z = robatest::Procitaj(PutGodine);
        const auto i = z.find({skladiste, sifra});
        return i == z.end() ? robatest::Zaliha{0, 0} : i->second;
    }
    // The head `knjizenje` given supplier 120, as the window saves it.
    static void Dobavljac(int knjizenje)
    {
        TData d;
        OtvoriTablicu(d.taDnerob, PutGodine);
        ASSERT_TRUE(NadjiPoIndeksu(d.taDnerob, "", {Variant(knjizenje)}));
        d.taDnerob->Edit();
        d.taDnerob->FieldByName("Partner")->SetAsInteger(120);
        d.taDnerob->Post();
    }
    // The dates of the head and of each item of `knjizenje`, as stored.
    static std::vector<TDateTime> Datumi(int knjizenje)
    {
        TData d;
        OtvoriTablice({d.taDnerob, d.taStavrob}, PutGodine);
        std::vector<TDateTime> datumi;
        if (NadjiPoIndeksu(d.taDnerob, "", {Variant(knjizenje)}))
            datumi.push_back(d.taDnerob->FieldByName("Datum")->AsDateTime());
        d.taStavrob->SetIndexName("knjizenje_redbr");
        d.taStavrob->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
        for (d.taStavrob->First(); !d.taStavrob->Eof(); d.taStavrob->Next())
            datumi.push_back(d.taStavrob->FieldByName("Datum")->AsDateTime());
        return datumi;
    }
    void Izmjena()
    {
        DialogScript script;
        OdgovoriPoruci(script, "Izmjena tekućeg dokumenta", 2);
        ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
        EXPECT_EQ(script.Pending(), 0u);
        ASSERT_EQ(f->Stanje(), 3);
    }
    Tfm2400100DokumRob* f = nullptr;
};

}  // namespace kontaro
