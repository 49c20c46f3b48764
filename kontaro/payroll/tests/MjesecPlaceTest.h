#pragma once
// The fixture of the month's payroll prints (the recapitulation and the form
// ID): the prints' fixture with the contributions' table, helpers for a paid
// period, the contributions' register, brackets and municipalities, and the
// lines of a PDF's text that begin with a label.

#include "kontaro/payroll/tests/IzvjestajiPlaceTest.h"
#include "platform/base/Text.h"

#include <string>
#include <vector>

namespace kontaro {

class MjesecPlaceTest : public IzvjestajiPlaceTest {
protected:
    void SetUp() override
    {
        IzvjestajiPlaceTest::SetUp();
        KreirajTablice(firma_, {"opDoprinosi"});
    }
    // A period paid on `isplata` with the personal allowance `odbitak`.
    static void Isplata(const std::string& sifra, TDateTime isplata, double odbitak = 800, const char* naziv = "")
    {
        int g = 0, m = 0, d = 0;
        DecodeDate(isplata, g, m, d);
        Razdoblje(sifra, EncodeDate(g, m, 1), isplata);
        TData t;
        OtvoriTablicu(t.taRazdoblja, PutSkupnePar);
        ASSERT_TRUE(t.taRazdoblja->FindKey({Variant(sifra)}));
        t.taRazdoblja->Edit();
        t.taRazdoblja->FieldByName("DatumIsplate")->SetAsDateTime(isplata);
        t.taRazdoblja->FieldByName("OsobniOdbitak")->SetAsFloat(odbitak);
        t.taRazdoblja->FieldByName("Naziv")->SetAsString(naziv);
        t.taRazdoblja->Post();
    }
    // A contribution of the register.
    static void DoprinosRegistra(int sifra, const std::string& naziv, int tip, double stopa)
    {
        TData d;
        DodajRed(d.taDoprinosi,
                 PutSkupne,
                 {{"Sifra", Variant(sifra)},
                  {"RedBr", Variant(sifra)},
                  {"Naziv", Variant(naziv)},
                  {"Tip_doprinosa", Variant(tip)},
                  {"Skupina_rada", Variant(1)},
                  {"Stopa", Variant(stopa)}});
    }
    static void Razred(int redBr, double doIznosa, double stopa)
    {
        TData d;
        DodajRed(d.taPorDohodak,
                 PutSkupne,
                 {{"RedBr", Variant(redBr)},
                  {"PrekoIznosa", Variant(0.0)},
                  {"DoIznosa", Variant(doIznosa)},
                  {"Stopa", Variant(stopa)},
                  {"StopaNaSve", Variant(false)}});
    }
    static void Opcina(int sifra, const std::string& naziv)
    {
        TData d;
        DodajRed(d.taOpcine, PutSkupne, {{"Sifra", Variant(sifra)}, {"Naziv", Variant(naziv)}});
    }
    static void Stanuje(int radnik, int opcina)
    {
        TData d;
        OtvoriTablicu(d.taRadnici, PutSkupnePar);
        ASSERT_TRUE(d.taRadnici->FindKey({Variant(radnik)}));
        d.taRadnici->Edit();
        d.taRadnici->FieldByName("Opcina_stan")->SetAsInteger(opcina);
        d.taRadnici->Post();
    }
    // The lines of `t` that begin (after the margin) with `natpis` and a gap.
    static std::vector<std::string> Retci(const std::string& t, const std::string& natpis)
    {
        std::vector<std::string> r;
        for (const std::string& red : Redovi(t, natpis)) {
            const std::string bez = TrimLeft(red);
            if (bez.rfind(natpis + "  ", 0) == 0 || bez == natpis) r.push_back(bez);
        }
        return r;
    }
    // The words of a line, the gaps of the layout dropped.
    static std::string Rijeci(const std::string& red)
    {
        std::string r;
        bool razmak = false;
        for (char c : red) {
            if (c == ' ') {
                razmak = !r.empty();
                continue;
            }
            if (razmak) r += ' ';
            razmak = false;
            r += c;
        }
        return r;
    }
};

}  // namespace kontaro
