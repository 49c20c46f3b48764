/*
 * Points the program's path variables at four scratch directories, one for each group of tables,
 * and fills those tables on request. SetUp creates the tables of a directory and then sets its
 * path, so the helpers, which write through PutSkupne or PutSkupnePar, work only after it has run.
 * The helpers that add rows use a TData of their own and share nothing with an open window but the
 * files on disk. A test therefore adds its rows first, opens a window, drives it with Upisi and
 * finds it again with Aktivni. TearDown closes the windows before the base class cleans up.
 */
#pragma once
// The fixture of the calculation and work-order window tests: the installed
// tree's resources and paths, with scratch shared, system, firm and year
// directories holding the tables the two windows open; helpers add partners,
// code-list values, articles with their tax groups, price lists and prices,
// exchange rates and work orders.

#include "kontaro/common/Registar.h"
#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/common/testing/OdgovorPoruci.h"
#include "kontaro/common/testing/RedTablice.h"
#include "kontaro/common/testing/ZatvaranjeProzora.h"
#include "platform/base/DateTime.h"
#include "platform/db/Table.h"
#include "platform/testing/DialogScript.h"
#include "platform/vcl/VclTesting.h"

#include <optional>
#include <string>

namespace kontaro {

class KalkulacijaProzorTest : public LjuskaTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the scratch paths assigned below replace whatever it left
        // in these variables.
        LjuskaTest::SetUp();
        KreirajTablice(
            skupne_,
            {"pop_sif.db", "vri_sif.db", "prekid.db", "porPromet", "partneri", "konta.db", "tecaj", "_lockSkupne"});
        PutSkupne = skupne_.Path();
        KreirajTablice(sistem_, {"sistem.DB", "sound"});
        PutSistem = sistem_.Path();
        KreirajTablice(firma_,
                       {"cjeniciPop", "Cjenici", "roba", "jedinice", "radnal", "klas", "prekidPar", "_lockSkupnePar"});
        PutSkupnePar = firma_.Path();
        KreirajTablice(godina_, {"kalk", "kalkst", "zalRob", "dnerob", "stavrob", "_lockRob"});
        PutGodine = godina_.Path();
        TekucaGodina = "2003";
        // Comes last because Partner writes into the partneri table under PutSkupne, and both must
        // exist by then.
        Partner(120, "Dobavljač d.o.o.");
    }
    void TearDown() override
    {
        // The scratch directories are members and outlive TearDown, so a closing window still
        // finds its tables on disk.
        ZatvoriProzoreTesta();
        LjuskaTest::TearDown();
    }
    static void Red(TTable* t, const std::string& put, std::initializer_list<std::pair<const char*, Variant>> polja)
    {
        DodajRedTablice(t, put, polja);
    }
    static void Partner(int sifra, const std::string& naziv)
    {
        TData d;
        Red(d.taPartneri, PutSkupne, {{"Sifra", Variant(sifra)}, {"Naziv", Variant(naziv)}});
    }
    static void Vrijednost(const std::string& sifrarnik, int sifra, const std::string& naziv,
                           const std::string& tekst = "")
    {
        TData d;
        Red(d.taVri_sif,
            PutSkupne,
            {{"Sifrarnik", Variant(sifrarnik)},
             {"Sifra", Variant(sifra)},
             {"Naziv", Variant(naziv)},
             {"Tekst", Variant(tekst)},
             {"Tip", Variant(0)},
             {"Zasticen", Variant(false)}});
    }
    static void Cjenik(int sifra, const std::string& naziv)
    {
        TData d;
        Red(d.taCjeniciPop, PutSkupnePar, {{"Sifra", Variant(sifra)}, {"Naziv", Variant(naziv)}});
    }
    // An empty optional leaves its field unset, which differs from passing 0. That is why the row
    // is built by hand here and not through Red, which writes every field it is given.
    static void Cijena(int cjenik, int artikl, std::optional<double> marza, std::optional<double> cijena)
    {
        TData d;
        OtvoriTablicu(d.taCjenici, PutSkupnePar);
        d.taCjenici->Append();
        d.taCjenici->FieldByName("Sifra")->SetAsInteger(cjenik);
        d.taCjenici->FieldByName("Artikl")->SetAsInteger(artikl);
        if (marza) d.taCjenici->FieldByName("MarzaStopa")->SetAsFloat(*marza);
        if (cijena) d.taCjenici->FieldByName("Cijena1")->SetAsFloat(*cijena);
        d.taCjenici->Post();
    }
    // An article of tax group `tarifa` (rate `stopa`, added when missing) in unit 1 "kom".
    static void Artikl(int sifra, const std::string& naziv, int tarifa, double stopa)
    {
        TData d;
        OtvoriTablicu(d.taPorPromet, PutSkupne);
        // An existing tax group is left as it is. After Artikl(1, "a", 1, 25), a call Artikl(2,
        // "b", 1, 10) keeps group 1 at 25, so a test that needs another rate must use another
        // group.
        if (!NadjiPoIndeksu(d.taPorPromet, "", {Variant(tarifa)}))
            Red(d.taPorPromet,
                PutSkupne,
                {{"Sifra", Variant(tarifa)}, {"Naziv", Variant("PDV")}, {"Stopa", Variant(stopa)}});
        Red(d.taRoba,
            PutSkupnePar,
            {{"Sifra", Variant(sifra)},
             {"Naziv", Variant(naziv)},
             {"Tip", Variant(1)},
             {"Jedmj", Variant(1)},
             {"Porez", Variant(tarifa)}});
    }
    // Iznos_valute is fixed at 1, so `tecaj` is the rate for one unit of the currency.
    static void Tecaj(int lista, int valuta, TDateTime datum, double tecaj)
    {
        TData d;
        Red(d.taTecaj,
            PutSkupne,
            {{"Tecaj", Variant(lista)},
             {"Valuta", Variant(valuta)},
             {"Datum", Variant::FromDateTime(datum)},
             {"Iznos_valute", Variant(1)},
             {"Iznos_tecaja", Variant(tecaj)}});
    }
    static void Nalog(int godina, int broj, const std::string& predmet)
    {
        TData d;
        Red(d.taRadnal,
            PutSkupnePar,
            {{"Godina", Variant(godina)}, {"Broj", Variant(broj)}, {"Predmet", Variant(predmet)}});
    }
    // The table stays open after the count, so the caller can go on reading it.
    static int Redova(TTable* t, const std::string& put)
    {
        OtvoriTablicu(t, put);
        return t->RecordCount();
    }

    // Types into an edit as a person would: click, select all, type.
    static void Upisi(TCustomEdit* edit, const std::string& tekst)
    {
        // A failed ASSERT leaves this helper only; the calling test goes on unless it checks for
        // the failure itself.
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(vcltest::Click(edit));
        edit->SetFocus();
        edit->SelectAll();
        // Typing an empty string would press no key and leave the selected text in place, so a
        // backspace deletes it instead.
        vcltest::TypeText(tekst.empty() ? std::string("\b") : tekst);
    }
    template <class F>
    static F* Aktivni()
    {
        // Gives null when the active form is of another class, so a test can assert on the result
        // to prove which window is in front.
        return dynamic_cast<F*>(Screen->ActiveForm());
    }

    ScratchDir skupne_, sistem_, firma_, godina_;
};

}  // namespace kontaro
