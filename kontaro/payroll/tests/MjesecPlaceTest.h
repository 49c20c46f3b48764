#pragma once
// The fixture of the payroll prints over paid periods (the recapitulation,
// the forms ID and PK): the prints' fixture with the contributions' table,
// helpers for a paid period, the contributions' register, brackets and
// municipalities, and the lines of a PDF's text found by their first words.

#include "kontaro/payroll/tests/IzvjestajiPlaceTest.h"
#include "platform/base/Text.h"

#include <array>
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
    // An employee's totals row of a period: gross pay, contributions, allowances, tax base, tax, surtax.
    static void Placa(const std::string& razdoblje, int radnik, std::array<double, 6> i)
    {
        Suma(razdoblje,
             radnik,
             {{"Brutto1", i[0]},
              {"DoprinosiIz", i[1]},
              {"Iznos_odbitaka", i[2]},
              {"OsnovicaZaPorez", i[3]},
              {"Porez", i[4]},
              {"Prirez", i[5]}});
    }
    // Fields of the firm's partner record, which the forms print as the employer.
    static void Poslodavac(std::initializer_list<std::pair<const char*, const char*>> polja)
    {
        TData d;
        OtvoriTablicu(d.taPartneri, PutSkupne);
        ASSERT_TRUE(d.taPartneri->FindKey({Variant(TekstUBroj(TekuciPartner))}));
        d.taPartneri->Edit();
        for (auto [polje, vrijednost] : polja) d.taPartneri->FieldByName(polje)->SetAsString(vrijednost);
        d.taPartneri->Post();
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
    // The pages of a PDF's text.
    static std::vector<std::string> Stranice(const std::string& t)
    {
        std::vector<std::string> s;
        std::size_t i = 0;
        for (auto j = t.find('\f'); j != std::string::npos; j = t.find('\f', i)) {
            s.push_back(t.substr(i, j - i));
            i = j + 1;
        }
        if (i < t.size() && !Rijeci(t.substr(i)).empty()) s.push_back(t.substr(i));
        return s;
    }
    // The words of the one line whose words begin with those of `pocetak`.
    static std::string Red(const std::string& t, const std::string& pocetak)
    {
        std::vector<std::string> r;
        for (const std::string& red : Redovi(t, "")) {
            const std::string w = Rijeci(red);
            if (w == pocetak || w.rfind(pocetak + " ", 0) == 0) r.push_back(w);
        }
        return r.size() == 1 ? r[0] : "(" + std::to_string(r.size()) + " lines)";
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
