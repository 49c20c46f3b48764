#pragma once
// The fixture of the stock cards' and journal's tests: on the stock windows'
// tree, a partner, head fields set after the head is written, a switch, and a
// history of article 7 in warehouse 1 (a receipt, a receipt reversed with
// its reversal, a revaluation, a delivery, a transfer to warehouse 3, which
// receives it) with article 8 received in warehouse 3 only.

#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/stock/_2400100DokumRob.h"
#include "kontaro/stock/_2401000RobRepUpit.h"
#include "kontaro/stock/tests/RobaProzorTest.h"

namespace kontaro {

class PregledRobe : public RobaProzor {
protected:
    // Fields of a head written by robatest::Dokument.
    static void Glava(int knjizenje, std::initializer_list<std::pair<const char*, Variant>> polja)
    {
        TData d;
        OtvoriTablicu(d.taDnerob, PutGodine);
        ASSERT_TRUE(d.taDnerob->FindKey({Variant(knjizenje)}));
        d.taDnerob->Edit();
        for (const auto& [polje, vrijednost] : polja) d.taDnerob->FieldByName(polje)->SetValue(vrijednost);
        d.taDnerob->Post();
    }
    static void Partner(int sifra, const std::string& naziv)
    {
        TData d;
        OtvoriTablicu(d.taPartneri, PutSkupne);
        DodajRed(d.taPartneri, {{"Sifra", Variant(sifra)}, {"Naziv", Variant(naziv)}});
    }
    static void Prekidac(const char* ime, int vrijednost)
    {
        TData d;
        OtvoriTablicu(d.taPrekid, PutSkupne);
        if (d.taPrekid->Locate("Prekidac", {Variant(ime)})) {
            d.taPrekid->Edit();
            d.taPrekid->FieldByName("Sifra")->SetAsInteger(vrijednost);
            d.taPrekid->Post();
        } else {
            DodajRed(d.taPrekid, {{"Prekidac", Variant(ime)}, {"Sifra", Variant(vrijednost)}});
        }
    }
    // The history above, postings 1-8.
    static void Kartica()
    {
        const TDateTime dan = EncodeDate(2024, 3, 1);
        Partner(5, "Dobavljač d.o.o.");
        robatest::Dokument(PutGodine, 1, 2, 1, dan, {{7, 10, 0, 2.0}});
        Glava(1, {{"Partner", Variant(5)}, {"Opisknj", Variant("prva primka")}});
        robatest::Dokument(PutGodine, 2, 2, 1, dan + 1, {{7, 4, 0, 3.0}});
        robatest::Dokument(PutGodine, 3, 21, 1, dan + 2, {{7, -4, 0, 3.0}}, 2);
        Glava(3, {{"DokumTem", Variant(55)}});
        robatest::Dokument(PutGodine, 4, 6, 1, dan + 3, {{7, 6, 0, 2.5, 2.0}});
        robatest::Dokument(PutGodine, 5, 11, 1, dan + 4, {{7, 0, 3, 2.5}});
        Glava(5, {{"Partner", Variant(5)}});
        robatest::Dokument(PutGodine, 6, 5, 1, dan + 5, {{7, 0, 1, 2.5}});
        Glava(6, {{"Partner", Variant(3)}, {"Mskl01", Variant(0)}, {"DokumTem", Variant(56)}});
        robatest::Dokument(PutGodine, 7, 5, 3, dan + 5, {{7, 1, 0, 2.5}});
        Glava(7, {{"Partner", Variant(1)}, {"Mskl01", Variant(1)}, {"DokumTem", Variant(55)}});
        robatest::Dokument(PutGodine, 8, 2, 3, dan, {{8, 2, 0, 1.0}});
    }
    // Without a warehouse the opener says so and leaves no window of `klasa`.
    static void BezSkladista(void (*otvori)(), const char* klasa)
    {
        Jedinica(2, 1, "Uprava");
        {
            DialogScript script;
            OdgovoriPoruci(script,
                           "Nema otvorenih poslovnih jedinica tipa skladište.\r\nOtvorite nova skladišta u "
                           "šifrarnicima -> poslovne jedinice.",
                           1);
            otvori();
            EXPECT_EQ(script.Pending(), 0u);
        }
        ProcessPendingEvents();
        Application->ProcessMessages();
        EXPECT_EQ(FormaKlase(klasa), nullptr);
    }
    // Each button opens the stock documents' window of its kind.
    static void OtvaraVrste(std::initializer_list<std::pair<TBitBtn*, int>> tipke)
    {
        for (const auto& [tipka, vrsta] : tipke) {
            SCOPED_TRACE(vrsta);
            ASSERT_TRUE(vcltest::Click(tipka));
            bool otvoren = false;
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* d = dynamic_cast<Tfm2400100DokumRob*>(Screen->Forms(i)); d && d->Vrsta() == vrsta)
                    otvoren = true;
            EXPECT_TRUE(otvoren);
        }
    }
    // "Iz&vještaji" opens the stock report dialog on `stranica`.
    static void OtvaraIzvjestaj(TBitBtn* tipka, TTabSheet* Tfm2401000RobRepUpit::*stranica)
    {
        ASSERT_TRUE(vcltest::Click(tipka));
        auto* u = dynamic_cast<Tfm2401000RobRepUpit*>(FormaKlase("Tfm2401000RobRepUpit"));
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->PageControl->ActivePage(), u->*stranica);
    }
    static void Izaberi(TComboBox* c, int i)
    {
        c->SetItemIndex(i);
        if (c->OnChange) c->OnChange(c);
    }
};

}  // namespace kontaro
