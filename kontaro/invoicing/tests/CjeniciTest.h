/*
 * Builds a set of empty tables for each test and points the global Put* paths at them, so the
 * helpers and the windows under test work on the same data. The writing helpers each append one
 * row through a TData of their own; the reading ones walk a table and return plain values to
 * compare. As they find the directories through those globals, they can be static but work only
 * after SetUp. Upisi and Aktivni deal with the open windows instead of the tables.
 */
#pragma once
// The fixture of the price-list tests: scratch shared, system and firm
// directories holding the tables the price windows open; helpers add price
// lists and prices and read them back.

#include "kontaro/common/Registar.h"
#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/common/testing/OdgovorPoruci.h"
#include "kontaro/common/testing/RedTablice.h"
#include "kontaro/common/testing/ZatvaranjeProzora.h"
#include "platform/db/Table.h"
#include "platform/testing/DialogScript.h"
#include "platform/vcl/VclTesting.h"

#include <optional>
#include <string>

namespace kontaro {

class CjeniciTest : public LjuskaTest {
protected:
    void SetUp() override
    {
        LjuskaTest::SetUp();
        // A helper's table must be in the list of the directory it writes to: Porez needs
        // porPromet here, Artikl and Skladiste need roba and jedinice in the firm's list, Zaliha
        // needs zalRob in the year's.
        KreirajTablice(skupne_,
                       {"pop_sif.db", "vri_sif.db", "prekid.db", "porPromet", "_lockSkupne", "partneri", "konta.db"});
        PutSkupne = skupne_.Path();
        KreirajTablice(sistem_, {"sistem.DB", "sound"});
        PutSistem = sistem_.Path();
        KreirajTablice(firma_, {"cjeniciPop", "Cjenici", "roba", "jedinice", "_lockSkupnePar", "klas"});
        PutSkupnePar = firma_.Path();
        KreirajTablice(godina_, {"zalRob", "_lockRob"});
        PutGodine = godina_.Path();
    }
    void TearDown() override
    {
        // The windows go first, while the base fixture and the scratch directories still exist.
        ZatvoriProzoreTesta();
        LjuskaTest::TearDown();
    }
    static void Cjenik(int sifra, const std::string& naziv)
    {
        TData d;
        OtvoriTablicu(d.taCjeniciPop, PutSkupnePar);
        d.taCjeniciPop->Append();
        d.taCjeniciPop->FieldByName("Sifra")->SetAsInteger(sifra);
        d.taCjeniciPop->FieldByName("Naziv")->SetAsString(naziv);
        d.taCjeniciPop->Post();
    }
    // A price row: a margin rate, or a price (the other stays empty).
    static void Cijena(int cjenik, int artikl, std::optional<double> marza, std::optional<double> cijena)
    {
        TData d;
        OtvoriTablicu(d.taCjenici, PutSkupnePar);
        d.taCjenici->Append();
        d.taCjenici->FieldByName("Sifra")->SetAsInteger(cjenik);
        d.taCjenici->FieldByName("Artikl")->SetAsInteger(artikl);
        // A value not given is left unset and not written as 0, so Cijene returns it as nullopt.
        // Cijena(0, 5, 25.0, std::nullopt) reads back as {0, 5, 25.0, nullopt}.
        if (marza) d.taCjenici->FieldByName("MarzaStopa")->SetAsFloat(*marza);
        if (cijena) d.taCjenici->FieldByName("Cijena1")->SetAsFloat(*cijena);
        d.taCjenici->Post();
    }
    // Equality is exact, and an empty value differs from 0.0, so a test can tell a missing price
    // from a price of zero.
    struct Red {
        int cjenik, artikl;
        std::optional<double> marza, cijena;
        friend bool operator==(const Red&, const Red&) = default;
    };
    // Every price row in (list, article) order.
    static std::vector<Red> Cijene()
    {
        TData d;
        // Chosen before the table is opened, so the walk below follows this index and whole
        // vectors can be compared whatever order the rows were added in.
        d.taCjenici->SetIndexName("sifra_artikl");
        OtvoriTablicu(d.taCjenici, PutSkupnePar);
        std::vector<Red> redovi;
        const auto vrijednost = [&](const char* polje) -> std::optional<double> {
            TField* f = d.taCjenici->FieldByName(polje);
            if (f->IsNull()) return std::nullopt;
            return f->AsFloat();
        };
        for (d.taCjenici->First(); !d.taCjenici->Eof(); d.taCjenici->Next())
            redovi.push_back({int(d.taCjenici->FieldByName("Sifra")->AsInteger()),
                              int(d.taCjenici->FieldByName("Artikl")->AsInteger()),
                              vrijednost("MarzaStopa"),
                              vrijednost("Cijena1")});
        return redovi;
    }
    // The lists as (code, name) in code order.
    static std::vector<std::pair<int, std::string>> Cjenici()
    {
        TData d;
        // No index is named, so the order is the one the table opens with.
        OtvoriTablicu(d.taCjeniciPop, PutSkupnePar);
        std::vector<std::pair<int, std::string>> popis;
        for (d.taCjeniciPop->First(); !d.taCjeniciPop->Eof(); d.taCjeniciPop->Next())
            popis.emplace_back(int(d.taCjeniciPop->FieldByName("Sifra")->AsInteger()),
                               d.taCjeniciPop->FieldByName("Naziv")->AsString());
        return popis;
    }
    // Types into an entry field as a person would: click, select all, type.
    static void Upisi(TfmRegistar* r, const std::string& polje, const std::string& tekst)
    {
        // A failed ASSERT leaves only this helper; the calling test records the failure and goes
        // on with its next statement.
        TDBEdit* edit = r->Polje(polje);
        ASSERT_NE(edit, nullptr) << polje;
        ASSERT_TRUE(vcltest::Click(edit));
        edit->SelectAll();
        // Typing an empty text would leave the selected old value in place, so a backspace deletes
        // it instead.
        vcltest::TypeText(tekst.empty() ? std::string("\b") : tekst);
    }
    template <class F>
    static F* Aktivni()
    {
        // Null when no form is active or the active one is of another class, so check it before
        // use.
        return dynamic_cast<F*>(Screen->ActiveForm());
    }

    static void DodajRed(TTable* t, const std::string& put,
                         std::initializer_list<std::pair<const char*, Variant>> polja)
    {
        // The helpers below pass a table of a fresh TData that they have not opened, together with
        // its directory.
        DodajRedTablice(t, put, polja);
    }
    static void Skladiste(int sifra, const std::string& naziv, int tip = 2)
    {
        TData d;
        DodajRed(
            d.taJedinice, PutSkupnePar, {{"Sifra", Variant(sifra)}, {"Naziv", Variant(naziv)}, {"Tip", Variant(tip)}});
    }
    // The name is made from the code, not the rate: Porez(1, 25) is called "PDV 1".
    static void Porez(int sifra, double stopa)
    {
        TData d;
        DodajRed(
            d.taPorPromet,
            PutSkupne,
            {{"Sifra", Variant(sifra)}, {"Naziv", Variant("PDV " + std::to_string(sifra))}, {"Stopa", Variant(stopa)}});
    }
    // The default `porez` is a code in porPromet, not a rate. Nothing here adds that row, so a
    // test that needs the rate calls Porez(1, ...) itself.
    static void Artikl(int sifra, const std::string& naziv, int porez = 1, int tip = 1)
    {
        TData d;
        DodajRed(
            d.taRoba,
            PutSkupnePar,
            {{"Sifra", Variant(sifra)}, {"Naziv", Variant(naziv)}, {"Tip", Variant(tip)}, {"Porez", Variant(porez)}});
    }
    // The stock level of an article in a warehouse: quantity and average price.
    static void Zaliha(int skladiste, int artikl, double stanje, double cijena)
    {
        TData d;
        DodajRed(d.taZalrob,
                 PutGodine,
                 {{"Skladiste", Variant(skladiste)},
                  {"Sifra", Variant(artikl)},
                  {"Stanje", Variant(stanje)},
                  {"Cijena", Variant(cijena)}});
    }

    // As members they are destroyed only after TearDown has closed the windows, and a new fixture
    // object for each test gives it directories of its own.
    ScratchDir skupne_, sistem_, firma_, godina_;
};

}  // namespace kontaro
