/*
 * Prepares the surroundings of a stock window under test and clears them away again. SetUp()
 * leaves the registers alone: a test or a derived fixture calls Registri() itself, once, since the
 * helpers it uses append without looking and a second call would write the same codes again. Each
 * helper opens its table through a TData of its own, so they share nothing but the data tree.
 * MetodaZaliha and the open forms belong to the process, not to the test, which is why TearDown()
 * deals with both.
 */
#pragma once
// The fixture of the stock windows' tests: a data tree of the test's own
// (year 2024) with two warehouses and a work unit, four articles, a tax
// rate, and helpers for the stock cards and the automatic stock rows.

#include "kontaro/common/testing/OdgovorPoruci.h"
#include "kontaro/common/testing/VlastitoStablo.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/stock/tests/RobaTest.h"
#include "platform/testing/DialogScript.h"
#include "platform/vcl/VclTesting.h"

namespace kontaro {

class RobaProzor : public VlastitoStablo {
protected:
    void SetUp() override
    {
        VlastitoStablo::SetUp();
        CekanjeZakljucavanja = [](int) {};
        MetodaZaliha = 1;
    }
    void TearDown() override
    {
        // Backwards, because a deleted form drops out of Screen's list and the indexes above it
        // shift. The main form stays, and pending events are handled before the tree goes.
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
            if (Screen->Forms(i) != Application->MainForm()) delete Screen->Forms(i);
        ProcessPendingEvents();
        MetodaZaliha = 0;
        VlastitoStablo::TearDown();
    }
    static void Jedinica(int sifra, int tip, const std::string& naziv)
    {
        TData d;
        OtvoriTablicu(d.taJedinice, PutSkupnePar);
        d.taJedinice->Append();
        d.taJedinice->FieldByName("Sifra")->SetAsInteger(sifra);
        d.taJedinice->FieldByName("Tip")->SetAsInteger(tip);
        d.taJedinice->FieldByName("Naziv")->SetAsString(naziv);
        d.taJedinice->Post();
    }
    static void Artikl(int sifra, const std::string& naziv, int tip = 1)
    {
        TData d;
        OtvoriTablicu(d.taRoba, PutSkupnePar);
        d.taRoba->Append();
        d.taRoba->FieldByName("Sifra")->SetAsInteger(sifra);
        d.taRoba->FieldByName("Naziv")->SetAsString(naziv);
        d.taRoba->FieldByName("Tip")->SetAsInteger(tip);
        d.taRoba->FieldByName("Jedmj")->SetAsInteger(1);
        // Every article points to rate 1, the row that Porez() writes with 25 per cent.
        d.taRoba->FieldByName("Porez")->SetAsInteger(1);
        d.taRoba->Post();
    }
    static void Porez()
    {
        TData d;
        OtvoriTablicu(d.taPorPromet, PutSkupne);
        d.taPorPromet->Append();
        d.taPorPromet->FieldByName("Sifra")->SetAsInteger(1);
        d.taPorPromet->FieldByName("Naziv")->SetAsString("PDV");
        d.taPorPromet->FieldByName("Stopa")->SetAsFloat(25);
        d.taPorPromet->Post();
    }
    // Two warehouses (1 and 3), a work unit (2), articles 7-10, the tax rate.
    static void Registri()
    {
        Jedinica(1, 2, "Glavno skladište");
        Jedinica(2, 1, "Uprava");
        Jedinica(3, 2, "Veleprodaja");
        Artikl(7, "Vijak");
        Artikl(8, "Matica");
        Artikl(9, "Čavao");
        Artikl(10, "Montaža", 6);
        Porez();
    }
    static void Prekidac(const std::string& ime, int vrijednost)
    {
        TData d;
        OtvoriTablicu(d.taPrekidPar, PutSkupnePar);
        // Changes only a switch that already has a row; a missing one fails the test here.
        ASSERT_TRUE(d.taPrekidPar->Locate("Prekidac", {Variant(ime)}));
        d.taPrekidPar->Edit();
        d.taPrekidPar->FieldByName("Sifra")->SetAsInteger(vrijednost);
        d.taPrekidPar->Post();
    }
};

}  // namespace kontaro
