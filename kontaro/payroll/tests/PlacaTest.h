/*
 * Before a test runs, three scratch directories get their tables and the globals PutSkupne,
 * PutSistem and PutSkupnePar are pointed at them, so code under test that opens tables by these
 * paths works on scratch data. The static helpers insert rows through the same globals and
 * therefore need SetUp to have run. The rows they write refer to codes by fixed numbers, and SetUp
 * seeds many of these, such as municipality 133 and unit 1. Tests then open a window, type into it
 * with Upisi and fetch it with Aktivni. TearDown closes the windows before the base fixture is
 * torn down.
 */
#pragma once
// The fixture of the staff registers' tests: the installed tree's resources
// and paths, with scratch shared, system and firm directories holding the
// tables the registers open; helpers add code-list values, municipalities,
// units, jobs, employees, children, pay periods and work types.

#include "kontaro/common/Registar.h"
#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/common/testing/OdgovorPoruci.h"
#include "kontaro/common/testing/RedTablice.h"
#include "kontaro/common/testing/ZatvaranjeProzora.h"
#include "platform/base/DateTime.h"
#include "platform/db/Table.h"
#include "platform/testing/DialogScript.h"
#include "platform/vcl/VclTesting.h"

#include <string>

namespace kontaro {

class PlacaTest : public LjuskaTest {
protected:
    // An override in a derived fixture has to call this one first: its own rows go through the
    // paths that are set here.
    void SetUp() override
    {
        LjuskaTest::SetUp();
        KreirajTablice(skupne_,
                       {"pop_sif.db",
                        "vri_sif.db",
                        "opcine",
                        "prekid.db",
                        "PorDohodak",
                        "Prirez",
                        "Doprinosi",
                        "VrsteRada",
                        "zavisnosti",
                        "_lockSkupne"});
        // Vrijednost and the DodajRed calls below read the path globals when they are called, so
        // each global must be set before the first row goes into its directory.
        PutSkupne = skupne_.Path();
        KreirajTablice(sistem_, {"sistem.DB", "sound"});
        PutSistem = sistem_.Path();
        KreirajTablice(firma_,
                       {"radnici",
                        "poslovi",
                        "djeca",
                        "jedinice",
                        "razdoblja",
                        "opVrsteRada",
                        "OpSuma",
                        "_lockOp",
                        "_lockSkupnePar"});
        PutSkupnePar = firma_.Path();
        // Code 1 is the one Radnik and Dijete write into Spol; code 2 is there so that the list
        // holds a second choice.
        for (auto [sifra, naziv] : {std::pair{1, "Muški"}, {2, "Ženski"}}) Vrijednost("spol", sifra, naziv);
        Vrijednost("radni_odnos", 1, "Stalni");
        Vrijednost("nacini_isplate_place", 1, "Gotovina");
        Vrijednost("prest_radnog_odnosa", 1, "Sporazumni raskid");
        // Code 4 is the Kvalifikacija that Posao gives its jobs.
        Vrijednost("kvalifikacije", 4, "Kvalificirani radnik", "KV");
        TData d;
        DodajRed(d.taOpcine, PutSkupne, {{"Sifra", Variant(133)}, {"Naziv", Variant("Zagreb")}});
        DodajRed(d.taJedinice, PutSkupnePar, {{"Sifra", Variant(1)}, {"Naziv", Variant("Uprava")}});
    }
    void TearDown() override
    {
        // Windows go first, while the scratch directories still exist: those are members and are
        // destroyed only after TearDown has returned.
        ZatvoriProzore();
        LjuskaTest::TearDown();
    }
    static void ZatvoriProzore() { ZatvoriProzoreTesta(); }
    static void DodajRed(TTable* t, const std::string& put,
                         std::initializer_list<std::pair<const char*, Variant>> polja)
    {
        DodajRedTablice(t, put, polja);
    }
    // One table holds all the code lists, told apart by the list's name in Sifrarnik.
    // Vrijednost("spol", 1, "Muški") adds code 1 to the list "spol", and the same code 1 may stand
    // in "radni_odnos" as well.
    static void Vrijednost(const std::string& sifrarnik, int sifra, const std::string& naziv,
                           const std::string& skrNaziv = "")
    {
        // The data module lives only for this call, so the insert goes through its own table
        // object and not through one that an open window uses.
        TData d;
        DodajRed(d.taVri_sif,
                 PutSkupne,
                 {{"Sifrarnik", Variant(sifrarnik)},
                  {"Sifra", Variant(sifra)},
                  {"Naziv", Variant(naziv)},
                  {"Skr_naziv", Variant(skrNaziv)},
                  {"Tip", Variant(0)},
                  {"Zasticen", Variant(false)}});
    }
    // SetUp adds no job although Radnik writes job 1, so a test that needs the job's row has to
    // call Posao(1, ...) itself.
    static void Posao(int sifra, const std::string& naziv, double bodovi = 1)
    {
        TData d;
        DodajRed(d.taPoslovi,
                 PutSkupnePar,
                 {{"Sifra", Variant(sifra)},
                  {"Naziv", Variant(naziv)},
                  {"Bodovi", Variant(bodovi)},
                  {"Kvalifikacija", Variant(4)}});
    }
    // A complete employee: every required field holds a valid value.
    static void Radnik(int sifra, const std::string& prezime, const std::string& ime)
    {
        TData d;
        // The codes must agree with the seeded ones: sex, employment, payment and unit 1,
        // municipality 133. Changing a number here or in SetUp alone would leave the employee
        // pointing at a missing row. Dates are fixed so that results do not depend on the day the
        // tests run.
        DodajRed(d.taRadnici,
                 PutSkupnePar,
                 {{"Sifra", Variant(sifra)},
                  {"Prezime", Variant(prezime)},
                  {"Ime", Variant(ime)},
                  {"Spol", Variant(1)},
                  {"Radni_odnos", Variant(1)},
                  {"Nacin_isplate", Variant(1)},
                  {"Datum_rodjenja", Variant::FromDateTime(EncodeDate(1980, 5, 17))},
                  {"Faktor_odbitaka", Variant(1.0)},
                  {"Opcina_stan", Variant(133)},
                  {"Jedinica", Variant(1)},
                  {"Datum_zaposlenja", Variant::FromDateTime(EncodeDate(2020, 3, 1))},
                  {"Posao", Variant(1)},
                  {"Vojska", Variant(true)},
                  {"Prestao", Variant(false)}});
    }
    // The child is tied to its parent only by the number in Sifra_radnika; nothing here checks
    // that the employee exists.
    static void Dijete(int roditelj, const std::string& ime)
    {
        TData d;
        DodajRed(d.taDjeca,
                 PutSkupnePar,
                 {{"Sifra_radnika", Variant(roditelj)},
                  {"Ime", Variant(ime)},
                  {"Spol", Variant(1)},
                  {"Osiguran", Variant(true)}});
    }
    // A period of one month with its pay figures; `zakljucano` locks it.
    static void Razdoblje(const std::string& sifra, TDateTime pocetak, TDateTime kraj, bool zakljucano = false)
    {
        TData d;
        // The figures are the same for each period made here, so two periods differ just by code,
        // dates and lock. The dates are stored as given, without a check that `kraj` follows
        // `pocetak`.
        DodajRed(d.taRazdoblja,
                 PutSkupnePar,
                 {{"Sifra", Variant(sifra)},
                  {"Pocetak", Variant::FromDateTime(pocetak)},
                  {"Kraj", Variant::FromDateTime(kraj)},
                  {"BrojSati", Variant(168)},
                  {"ZajamcenaPlaca", Variant(677.0)},
                  {"NajnizaPlaca", Variant(700.0)},
                  {"OsobniOdbitak", Variant(560.0)},
                  {"VrijednostBoda", Variant(1.25)},
                  {"Pmgfs", Variant(174)},
                  {"BonoviStopa", Variant(10.0)},
                  {"GotovinaStopa", Variant(20.0)},
                  {"SindikatStopa", Variant(1.0)},
                  {"InvalidiStopa", Variant(0.5)},
                  {"Krediti", Variant(false)},
                  {"Zakljucano", Variant(zakljucano)}});
    }
    // Work types belong to the shared directory, unlike jobs and employees, which go to the
    // firm's. The codes for kind, group and calculation are written without their code-list
    // values; a test that needs those adds them with Vrijednost.
    static void VrstaRada(int sifra, const std::string& naziv, int tipRada = 1, int tipObracuna = 1)
    {
        TData d;
        DodajRed(d.taVrsteRada,
                 PutSkupne,
                 {{"Sifra", Variant(sifra)},
                  {"Naziv", Variant(naziv)},
                  {"Tip_rada", Variant(tipRada)},
                  {"Skupina_rada", Variant(1)},
                  {"Koeficijent", Variant(1.0)},
                  {"Tip_obracuna", Variant(tipObracuna)},
                  {"BrojRazdobljaUnazad", Variant(0)},
                  {"OsnovicaZaDohodak", Variant(true)}});
    }
    // A pay row of a period, employee and work type with the values given.
    static void RedRada(const std::string& razdoblje, int radnik, int vrsta,
                        std::initializer_list<std::pair<const char*, Variant>> vrijednosti = {})
    {
        TData d;
        // The row is built by hand because the caller's list cannot be joined to the three key
        // fields in one initializer list for DodajRed.
        OtvoriTablicu(d.taOpVrsteRada, PutSkupnePar);
        TTable* t = d.taOpVrsteRada;
        t->Append();
        t->FieldByName("Razdoblje")->SetAsString(razdoblje);
        t->FieldByName("Radnik")->SetAsInteger(radnik);
        t->FieldByName("VrstaRada")->SetAsInteger(vrsta);
        // Runs after the keys, so a value given for the same field would replace the key. With the
        // default empty list only the three keys are set.
        for (const auto& [polje, v] : vrijednosti) t->FieldByName(polje)->SetValue(v);
        t->Post();
    }
    // Types into an entry field as a person would: focus, select all, type.
    static void Upisi(TfmRegistar* r, const std::string& polje, const std::string& tekst)
    {
        TDBEdit* edit = r->Polje(polje);
        // A failed ASSERT leaves this helper only, and the calling test goes on with its next
        // line.
        ASSERT_NE(edit, nullptr) << polje;
        ASSERT_TRUE(vcltest::Click(edit));
        edit->SetFocus();  // a field out of the tab order takes the keyboard by the mouse too
        // Selecting everything makes the typed text replace the old content instead of being
        // inserted into it.
        edit->SelectAll();
        // Typing an empty text would leave the selected content in place, so a backspace is sent
        // to delete it: Upisi(f, "RedBr", "") really empties the field.
        vcltest::TypeText(tekst.empty() ? std::string("\b") : tekst);
    }
    // Gives null when the active form is of another type or no form is active, so callers check
    // the result before using it.
    template <class F>
    static F* Aktivni()
    {
        return dynamic_cast<F*>(Screen->ActiveForm());
    }

    ScratchDir skupne_, sistem_, firma_;
};

}  // namespace kontaro
