// The employee posting card: the 35 rows by the month of the period code
// (two payments of January in one column, a code without a month nowhere),
// each pay row under its kind of work and on its own under its code, a work
// type missing from the register under its code alone, the point value of
// the employee's last period of the year, two pages an employee (the one
// without results all "-"), the summary card of a unit, read back from PDF in
// reading order and in layout, and the request window's road to the preview.
#include "kontaro/payroll/_3101308OpRepKardj.h"
#include "kontaro/payroll/tests/MjesecPlaceTest.h"

namespace kontaro {

namespace {

// Fixture for the card tests: SetUp writes one small firm into the tables, and the tests read it
// back through ZbrojKartice, the printed report or the request window. The expected figures in the
// tests are sums over these rows, so a changed row here changes lines in several tests. Odd values
// such as 77777, 66666 and 55555 belong to periods that must not count in 1998; if one leaks in,
// the wrong total shows at once where it came from.
class KarticaTest : public MjesecPlaceTest {
protected:
    // Ana (1) carries nearly all the cases, Ivan (2) has no results, Marko (3) has March alone,
    // and Luka (4) sits in another unit.
    void SetUp() override
    {
        MjesecPlaceTest::SetUp();
        TData d;
        DodajRed(d.taJedinice, PutSkupnePar, {{"Sifra", Variant(2)}, {"Naziv", Variant("Skladište")}});
        Posao(1, "Računovođa");
        // The third number is the kind of work, which decides the sums a row enters: 1 gross pay,
        // 2 the firm's sick pay, 3 the fund's. Type 12 has kind 7 and is expected under its own
        // code but in neither gross nor net hours. Type 24 gets no pay row, so its cells stay "-".
        for (auto [sifra, naziv, tip] : {std::tuple{1, "Redovni rad", 1},
                                         {7, "Prekovremeni rad", 1},
                                         {16, "Godišnji odmor", 1},
                                         {24, "Razlika OD-a", 1},
                                         {20, "Bolovanje do 42 dana", 2},
                                         {21, "Bolovanje na teret fonda", 3},
                                         {12, "Opravdani izostanci", 7}})
            VrstaRada(sifra, naziv, tip);
        // 9 and 13 are not in the register.
        Bod("19980101", EncodeDate(1998, 1, 1), 10);
        // The second January payment runs from 15 January to 11 February, yet its code says month
        // 01, so it must join the first one in the January column.
        Bod("19980102", EncodeDate(1998, 1, 15), 11);
        Bod("19980301", EncodeDate(1998, 3, 1), 12.5);
        // This period starts on 1 December, so a card that went by the start date would put it in
        // column 12. Its code is also the highest of the year, so the point value 99 would show if
        // it were taken as the last period.
        Bod("19981301", EncodeDate(1998, 12, 1), 99);  // no month in the code
        Bod("19971201", EncodeDate(1997, 12, 1), 9);
        Bod("19990101", EncodeDate(1999, 1, 1), 14);
        Radnik(1, "Anić", "Ana");
        Radnik(2, "Horvat", "Ivan");
        Radnik(3, "Šimić", "Marko");
        Radnik(4, "Žagar", "Luka");
        // Luka leaves unit 1 here, so his net pay of 44444 must stay out of that unit's pages and
        // sums.
        Jedinica(4, 2);
        Suma("19980101",
             1,
             {{"DoprinosiIz", 200}, {"Netto1", 1000}, {"Porez", 50}, {"Prirez", 5}, {"Faktor_odbitaka", 1}});
        RedRada("19980101", 1, 1, {{"SatiRada", Variant(160)}, {"Iznos", Variant(2000.0)}});
        RedRada("19980101", 1, 7, {{"SatiRada", Variant(10)}, {"Iznos", Variant(300.0)}});
        RedRada("19980101", 1, 21, {{"SatiRada", Variant(8)}, {"Iznos", Variant(100.0)}});
        // Hours without an amount, under a type with no register entry: nothing gives it a kind,
        // so it may appear under its own code but not in the gross hours.
        RedRada("19980101", 1, 13, {{"SatiRada", Variant(4)}});
        RedRada("19980101", 1, 9, {{"SatiRada", Variant(8)}, {"Iznos", Variant(80.0)}});
        // The extra 0.0001 is below what the print shows. It lets the tests tell the exact sum,
        // 1500.0001 for January, from the printed 1.500,00.
        Suma("19980102", 1, {{"Netto1", 500.0001}, {"IznosZaIsplatu", 1400}});
        RedRada("19980102", 1, 1, {{"SatiRada", Variant(20)}, {"Iznos", Variant(250.0)}});
        Suma("19980301", 1, {{"Netto1", 700}, {"Sindikat", 7}});
        RedRada("19980301", 1, 20, {{"SatiRada", Variant(16)}, {"Iznos", Variant(400.0)}});
        RedRada("19980301", 1, 12, {{"SatiRada", Variant(8)}});
        RedRada("19980301", 1, 16, {{"SatiRada", Variant(24)}, {"Iznos", Variant(360.0)}});
        Suma("19981301", 1, {{"Netto1", 77777}});
        RedRada("19981301", 1, 1, {{"SatiRada", Variant(77)}, {"Iznos", Variant(77777.0)}});
        Suma("19971201", 1, {{"Netto1", 66666}});
        Suma("19990101", 1, {{"Netto1", 55555}});
        Suma("19980301", 3, {{"Netto1", 300}});
        RedRada("19980301", 3, 1, {{"SatiRada", Variant(10)}, {"Iznos", Variant(100.0)}});
        Suma("19980301", 4, {{"Netto1", 44444}});
    }
    // Writes a period and then sets its point value in a second step, on a table opened anew.
    // ASSERT_TRUE needs a void function and leaves this helper alone, not the SetUp that called
    // it.
    static void Bod(const std::string& sifra, TDateTime pocetak, double bod)
    {
        // Dates count in days, so adding 27 gives a period of 28 days with both ends included.
        Razdoblje(sifra, pocetak, pocetak + 27);
        TData t;
        OtvoriTablicu(t.taRazdoblja, PutSkupnePar);
        ASSERT_TRUE(t.taRazdoblja->FindKey({Variant(sifra)}));
        // The field can be set between Edit and Post, on the record FindKey has just found.
        t.taRazdoblja->Edit();
        t.taRazdoblja->FieldByName("VrijednostBoda")->SetAsFloat(bod);
        t.taRazdoblja->Post();
    }
    // Moves an employee who is already written to another unit; the employee must exist, or the
    // assertion fails.
    static void Jedinica(int radnik, int jedinica)
    {
        TData d;
        OtvoriTablicu(d.taRadnici, PutSkupnePar);
        ASSERT_TRUE(d.taRadnici->FindKey({Variant(radnik)}));
        d.taRadnici->Edit();
        d.taRadnici->FieldByName("Jedinica")->SetAsInteger(jedinica);
        d.taRadnici->Post();
    }
    static KriterijiKartice Kriterij(int kriterij, int sifra = 0, bool sumarna = false)
    {
        KriterijiKartice k;
        k.naslov = "Kartica knjiženja djelatnika";
        k.godina = "1998";
        // Criterion 1 takes the code as a unit, another value as an employee. The conditional
        // yields the field itself, so the assignment below fills one of the two and leaves the
        // other at its default.
        k.kriterij = kriterij;
        (kriterij == 1 ? k.jedinica : k.radnik) = sifra;
        k.sumarna = sumarna;
        return k;
    }
    // The words of the lines of a page that begin with `pocetak`, in order.
    static std::vector<std::string> Linije(const std::string& t, const std::string& pocetak)
    {
        std::vector<std::string> r;
        for (const std::string& red : Redovi(t, pocetak)) {
            const std::string w = Rijeci(red);
            // The word must be whole: for "01" the line "01 190" counts, while "010 5" does not.
            // This lets month numbers be used as line starts.
            if (w == pocetak || w.rfind(pocetak + " ", 0) == 0) r.push_back(w);
        }
        return r;
    }
    // The text of n empty cells, each with its leading space, to be put straight after a month or
    // "Suma": "02" + Crtice(2) gives "02 - -".
    static std::string Crtice(int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i) s += " -";
        return s;
    }
};

// Checks the sums alone, without a print, so a failure here points at the counting and not at the
// layout.
TEST_F(KarticaTest, EachPayRowCountsUnderItsKindAndItsCodeInTheMonthOfThePeriodCode)
{
    TData d;
    ZbrojKartice z(d);
    std::string zadnje;
    const KarticaDjelatnika k = z.Djelatnik(1, "1998", &zadnje);
    EXPECT_EQ(zadnje, "19980301") << "the last period counted in the year";
    // Months count from 0, so 0 is January, 2 is March and 11 December; column 12 holds the year.
    const auto v = [&k](int red, int mjesec) { return k.Vrijednost(red, mjesec).ToDouble(); };
    // Rows of the card count from 1. Gross hours in January are 160 + 20 + 10 = 190, and net pay 2
    // adds the fund's 8 hours to give 198. In March, 24 hours of leave and 16 of sick pay give 40,
    // while the 8 hours of justified absence stay out. An empty reason marks the amount that goes
    // with the hours above it, or a further total.
    const struct {
        int red, mjesec;
        double vrijednost;
        const char* zasto;
    } slucajevi[] = {
        {1, 0, 190, "gross hours: regular work of both January payments and overtime"},
        {2, 0, 2550, "gross amount"},
        {17, 0, 180, "regular work without overtime"},
        {18, 0, 2250, ""},
        {19, 0, 10, "overtime hours"},
        {20, 0, 300, "overtime amount"},
        {6, 0, 0, "sick pay of the fund is not the firm's"},
        {8, 0, 8, "sick pay of the fund, hours"},
        {9, 0, 100, ""},
        {10, 0, 198, "net pay 2 hours: kinds 1 and 3"},
        {11, 0, 1600.0001, "net pay 1 of both payments and the fund's sick pay"},
        {5, 0, 1500.0001, ""},
        {3, 0, 200, "contributions"},
        {14, 0, 4, "work type 13 is not in the register: its code alone"},
        {25, 0, 8, "work type 9 is not in the register: its code alone"},
        {26, 0, 80, ""},
        {28, 0, 1, "deduction factor"},
        {32, 0, 50, "income tax"},
        {33, 0, 5, "surtax"},
        {34, 0, 1400, "amount paid out"},
        {6, 2, 16, "sick pay of the firm in March"},
        {7, 2, 400, ""},
        {10, 2, 40, "kind 2 in net pay 2, and annual leave of kind 1"},
        {11, 2, 1100, "net pay 1 + the firm's sick pay"},
        {13, 2, 8, "justified absences by code"},
        {21, 2, 24, "annual leave by code"},
        {22, 2, 360, ""},
        {27, 2, 7, "union dues"},
        {5, 11, 0, "a code with month 13 counts nowhere"},
        {5, 1, 0, "February: nothing"},
        {5, 12, 2200.0001, "the year: 1997 and 1999 left out"},
        {1, 12, 214, ""},
        {2, 12, 2910, ""},
    };
    for (const auto& s : slucajevi)
        EXPECT_DOUBLE_EQ(v(s.red, s.mjesec), s.vrijednost) << s.red << "/" << s.mjesec << " " << s.zasto;
    // January gives 2550 + 1500.0001 + 300 and March 360 + 700, together 5410.0001, which must
    // equal the same three rows of the year column.
    double sve = 0;
    for (int m = 0; m < 12; ++m) sve += v(2, m) + v(5, m) + v(20, m);
    EXPECT_DOUBLE_EQ(sve, v(2, 12) + v(5, 12) + v(20, 12)) << "column 13 is the months' sum";
}

// Goes through the pages in print order: two for each employee by surname, then the closing page
// with the count.
TEST_F(KarticaTest, EveryEmployeeOfAUnitHasTwoPagesAndTheSummaryCountsThem)
{
    Tfm3101308OpRepKardj kartica(Kriterij(1, 1));
    EXPECT_EQ(kartica.qrReport.ReportTitle, "Kartica knjiženja djelatnika godina 1998");
    const auto s = Stranice(Pdf(kartica.qrReport));
    // Has to be an ASSERT, since the lines below index pages up to s[6]. In the same way .at()
    // throws on a missing line instead of reading past the end.
    ASSERT_EQ(s.size(), 7u) << "three employees of unit 1 on two pages each, and the summary";
    // By surname: Anić, Horvat, Šimić; sections 1 and 2, then 3 and 4 under the code and name.
    const std::string& ana = s[0];
    EXPECT_EQ(Linije(ana, "Kartica knjiženja").size(), 1u);
    EXPECT_EQ(Linije(ana, "Djelatnik").at(0).rfind("Djelatnik Anić Ana", 0), 0u) << ana;
    EXPECT_TRUE(Ima(ana, "1 Uprava"));
    EXPECT_TRUE(Ima(ana, "1 Računovođa"));
    ASSERT_EQ(Redovi(ana, "Vrijednost boda").size(), 1u);
    EXPECT_TRUE(Ima(Redovi(ana, "Vrijednost boda").at(0), "12,5")) << "March, her last period of the year";
    // Ten columns: gross hours and amount, contributions, net pay 1, then hours and amount of the
    // firm's sick pay, the fund's sick pay and net pay 2. Zero prints as "-", and 1500.0001 as
    // 1.500,00.
    EXPECT_EQ(Linije(ana, "01").at(0), "01 190 2.550,00 200,00 1.500,00 - - 8 100,00 198 1.600,00") << ana;
    EXPECT_EQ(Linije(ana, "02").at(0), "02" + Crtice(10)) << "a month without periods";
    EXPECT_EQ(Linije(ana, "03").at(0), "03 24 360,00 - 700,00 16 400,00 - - 40 1.100,00");
    // The year line adds January and March: hours 190 + 24 = 214, net pay 2 hours 198 + 40 = 238
    // and its amount 1600 + 1100 = 2700.
    EXPECT_EQ(Linije(ana, "Suma").at(0), "Suma 214 2.910,00 200,00 2.200,00 16 400,00 8 100,00 238 2.700,00");
    // Section 2: "Razlika OD-a", the absences, material costs, holiday bonus, regular work.
    EXPECT_EQ(Linije(ana, "01").at(1), "01 - - 4 - - 180 2.250,00");
    // The same 24 hours of leave come again under their own code on the next page; counting them
    // in both places is expected, since a row enters both by kind and by code.
    EXPECT_EQ(Linije(ana, "03").at(1), "03 - 8 - - - 24 360,00") << "annual leave is of kind 1: regular work";
    // One December line for each of the two sections on the page; this also backs the use of
    // .at(0) and .at(1) to tell the sections apart.
    EXPECT_EQ(Linije(ana, "12").size(), 2u);
    EXPECT_FALSE(Ima(ana, "Prekovremeni rad"));
    const std::string& ana2 = s[1];
    EXPECT_EQ(Linije(ana2, "1 Anić Ana").size(), 1u) << ana2;
    EXPECT_EQ(Linije(ana2, "01").at(0), "01 10 300,00 - - - - 8 80,00 -") << "overtime and the unknown work type 9";
    EXPECT_EQ(Linije(ana2, "03").at(0), "03 - - 24 360,00 - - - - 7,00");
    // The second "01" line of the page belongs to section 4, with eight columns. The factor and
    // taxes come from the first January payment and the 1.400,00 from the second.
    EXPECT_EQ(Linije(ana2, "01").at(1), "01 1,00 - - - 50,00 5,00 1.400,00 -");
    // An employee without results still gets full pages, with ten empty cells a month in section 1
    // and eight in section 4.
    for (int m = 1; m <= 12; ++m) {
        const std::string mjesec = (m < 10 ? "0" : "") + std::to_string(m);
        EXPECT_EQ(Linije(s[2], mjesec).at(0), mjesec + Crtice(10)) << "Horvat has no results";
        EXPECT_EQ(Linije(s[3], mjesec).at(1), mjesec + Crtice(8));
    }
    EXPECT_EQ(Linije(s[2], "Suma").at(0), "Suma" + Crtice(10));
    EXPECT_TRUE(Ima(s[3], "2 Horvat Ivan"));
    EXPECT_EQ(Linije(s[4], "03").at(0), "03 10 100,00 - 300,00 - - - - 10 300,00") << s[4];
    // The count includes Horvat, although he has no results.
    EXPECT_TRUE(Ima(s[6], "Ukupno djelatnika u izvještaju: 3")) << s[6];
    EXPECT_TRUE(Ima(s[6], "Kriterij ispisa, poslovna jedinica: 1 Uprava"));
    for (const std::string& t : s) EXPECT_FALSE(Ima(t, "Žagar")) << "another unit";

    // In reading order: the head's labels each followed by what it shows.
    const std::string r = Pdf(kartica.qrReport, false);
    // Three of each label means one head an employee: the second page carries the code and name
    // without these labels.
    for (const char* natpis : {"Djelatnik",
                               "Poslovna jedinica",
                               "Datum rođenja",
                               "Datum zaposlenja",
                               "Datum odlaska",
                               "Radno mjesto",
                               "Funkcija",
                               "Vrijednost boda",
                               "Matični broj"})
        EXPECT_EQ(Broj(r, natpis), 3) << natpis;
    // Searched in reading order because a long column head is broken over lines in the layout
    // text. Three of each means one for each employee's card and none on the closing page.
    for (const char* glava : {"Brutto primanja",
                              "Bolovanje poduzeća",
                              "Bolovanje fond",
                              "Netto2 (netto1+bolov.)",
                              "Razlika OD-a",
                              "Opravdani izostanci",
                              "Neopravdani",
                              "Materijalni troškovi",
                              "Regres",
                              "Redovni rad",
                              "Prekovremeni rad",
                              "Godišnji odmor",
                              "Plaćeni dopust",
                              "Državni praznik",
                              "Članarina",
                              "Porez na dohodak",
                              "Iznos za isplatu",
                              "Akontacije"})
        EXPECT_EQ(Broj(r, glava), 3) << glava << " (the long heads wrap)";
}

TEST_F(KarticaTest, TheSummaryCardOfAUnitHoldsTheSumsOfItsEmployeesWithoutAHead)
{
    Tfm3101308OpRepKardj kartica(Kriterij(1, 1, true));
    const auto s = Stranice(Pdf(kartica.qrReport));
    ASSERT_EQ(s.size(), 2u) << "one card, the count under it";
    EXPECT_EQ(Linije(s[0], "Kartica knjiženja djelatnika godina 1998 - SUMARNA KARTICA").size(), 1u) << s[0];
    EXPECT_FALSE(Ima(s[0], "Djelatnik")) << "no employee head";
    EXPECT_FALSE(Ima(s[1], "Anić Ana"));
    // March adds Marko to Ana: hours 24 + 10 = 34, amount 360 + 100 = 460, net pay 1 700 + 300 =
    // 1000, net pay 2 1100 + 300 = 1400.
    EXPECT_EQ(Linije(s[0], "03").at(0), "03 34 460,00 - 1.000,00 16 400,00 - - 50 1.400,00") << "Ana's and Marko's";
    // Ana alone has results in January, so this line equals the one on her own card.
    EXPECT_EQ(Linije(s[0], "01").at(0), "01 190 2.550,00 200,00 1.500,00 - - 8 100,00 198 1.600,00");
    EXPECT_TRUE(Ima(s[1], "Ukupno djelatnika u izvještaju: 3")) << s[1];
    // The raw value counts ten-thousandths: 2200.0001 + 300 = 2500.0001 is 25000001. The fourth
    // decimal must survive the adding up of employees.
    EXPECT_EQ(kartica.Kartica().Vrijednost(5, 12), Currency::FromRaw(25000001)) << "Ana's and Marko's net pay 1";

    // Criterion 2 picks Luka by his own code, whatever his unit.
    Tfm3101308OpRepKardj jedan(Kriterij(2, 4));
    const auto j = Stranice(Pdf(jedan.qrReport));
    ASSERT_EQ(j.size(), 2u) << "one employee: no summary page";
    ASSERT_EQ(Redovi(j[0], "Vrijednost boda").size(), 1u);
    EXPECT_TRUE(Ima(Redovi(j[0], "Vrijednost boda").at(0), "12,5")) << "his last period, March";
    EXPECT_FALSE(Ima(j[1], "Ukupno djelatnika"));
}

// Covers the refusal first and then a good request in the same window, so it also shows that the
// window can be used again after the message.
TEST_F(KarticaTest, TheWindowChecksItsCriterionAndPreviews)
{
    Tfm3101300OpRepUpit* u = Upit(7);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->edKardjGodina->Text(), "") << "the last period has no pay date";
    u->edKardjGodina->SetText("1998");
    u->rgKardjKriterij->SetItemIndex(1);
    u->edKardjJedinica->SetText("");
    {
        // The script lives in this inner block alone, so the second print below runs without a
        // prepared answer. Pending() at 0 proves that the message did come up.
        DialogScript script;
        OdgovoriPoruci(script, "Neispravan broj!", 1);
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(u->ActiveControl(), u->edKardjJedinica);
    }
    // Unit 2 holds Luka, who has results in 1998.
    u->edKardjJedinica->SetText("2");
    u->cbKardjSumarna->SetChecked(true);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    const auto p = Pregledi();
    ASSERT_EQ(p.size(), 1u);
    // The preview's caption stays the same with the summary box ticked; "SUMARNA KARTICA" is
    // expected on the page itself.
    EXPECT_EQ(p[0]->Caption(), "Pregled izvještaja - Kartica knjiženja djelatnika godina 1998");
}

}  // namespace

}  // namespace kontaro
