// The printed VAT books and their request window: the window's controls and
// checks, the six ranges with their criteria lines, all books together, one
// partner, the summary and the cumulative line, no page for a reversed range,
// and both forms read back from their PDF with each amount under its caption.
#include "kontaro/common/_0002000Preview.h"
#include "kontaro/common/testing/PdfTekst.h"
#include "kontaro/invoicing/_3200100Ira.h"
#include "kontaro/invoicing/_3200300PorevRepUpit.h"
#include "kontaro/invoicing/_3200301PorevRepIra.h"
#include "kontaro/invoicing/tests/RacuniTest.h"
#include "platform/base/DateFormat.h"
#include "platform/testing/CommandOutput.h"

#include <sstream>

namespace kontaro {

namespace {

// Writes VAT book rows whose amounts follow from their row numbers, sets criteria in the request
// window, and checks the report built from that window by its rows, its totals and the text of its
// PDF. Knjiga writes the rows and Zbroj computes the sums they must give, so the two have to
// change together. The totals and row count of a report belong to its last Prepare, which Redovi
// also runs. The window has one block of criteria for output books and one for input books, and a
// report takes its criteria from the window it is given.
class PorevIzvjestaji : public RacuniTest {
protected:
    void SetUp() override
    {
        RacuniTest::SetUp();
        // This is the firm's own record: its name, address, activity and tax number are what the
        // form's heading is later searched for.
        Red("taPartneri",
            PutSkupne,
            {{"Sifra", Variant(TekstUBroj(TekuciPartner))},
             {"Naziv", Variant("Obrt Šimić")},
             {"Ptt", Variant("31400")},
             {"Mjesto", Variant("Đakovo")},
             {"Ulica", Variant("Žitna 3")},
             {"Sifra_djelat", Variant("47.11")},
             {"Naziv_djelat", Variant("Trgovina")},
             {"Maticni_broj", Variant("98765432109")}});
        Red("taPartneri", PutSkupne, {{"Sifra", Variant(200)}, {"Naziv", Variant("Beta d.o.o.")}});
    }
    void TearDown() override
    {
        // The request, book and preview windows are found through the screen and owned by no test,
        // so they are closed here, before the base fixture is taken down. The cast picks out the
        // book windows and passes over the other forms.
        ZatvoriProzore([](TCustomForm* f) {
            if (auto* k = dynamic_cast<TfmKnjigaPdv*>(f)) Prekini({k->Uredjivanje()});
        });
        RacuniTest::TearDown();
    }
    // Rows 1 .. n of output book `tip`, dated the row's day of March, partner 100
    // for even rows and 200 for odd ones; the amount 100 x row + 0.25, of it the
    // base 80 x row and the tax 20 x row + 0.25.
    static void Knjiga(int tip, int n)
    {
        // The row number is also the day, so n may not exceed 31, and a range of numbers picks the
        // same rows as the same range of days. Books written with the same n share their dates,
        // which lets them interleave when printed together. The fraction 0.25 is exact in a
        // double, so no rounding enters the sums.
        for (int r = 1; r <= n; ++r)
            Red("taIra",
                PutGodine,
                {{"Tip", Variant(tip)},
                 {"Redbr", Variant(r)},
                 {"Brojrn", Variant("R" + std::to_string(tip) + "-" + std::to_string(r))},
                 {"Datum", Variant(EncodeDate(2003, 3, r))},
                 {"Partner", Variant(r % 2 == 0 ? 100 : 200)},
                 {"Naziv", Variant(r % 2 == 0 ? "Alfa d.o.o. Zagreb" : "Beta d.o.o.")},
                 {"Matbroj", Variant("12345678901")},
                 {"IznosRn", Variant(100.0 * r + 0.25)},
                 {"OsnObvez", Variant(80.0 * r)},
                 {"PorObvez", Variant(20.0 * r + 0.25)}});
    }
    // The sums of rows `od` .. `do_` as the report adds them (IznosRn, OsnObvez, PorObvez).
    static std::vector<Currency> Zbroj(std::vector<int> redovi)
    {
        // The eight places are the amount columns of the output form from left to right; the ones
        // not filled here stay zero. The scaled values are ten-thousandths: row 3 adds 3000000 +
        // 2500, which is 300.25. Taking a list of rows rather than two ends allows sums with gaps,
        // such as one partner's rows.
        std::vector<Currency> z(8);
        for (int r : redovi) {
            z[0] += Currency::FromScaled(1000000LL * r + 2500);
            z[4] += Currency::FromScaled(800000LL * r);
            z[5] += Currency::FromScaled(200000LL * r + 2500);
        }
        return z;
    }
    static std::vector<int> Od(int od, int do_)
    {
        // Both ends are included, so Od(5, 10) gives six numbers; a start above the end gives an
        // empty list.
        std::vector<int> r;
        for (int i = od; i <= do_; ++i) r.push_back(i);
        return r;
    }
    static Tfm3200300PorevRepUpit* Upit(int tab)
    {
        // The window is opened through its public entry and then looked up by class name, so a
        // second call while it is open returns the same window. The result is null if no such form
        // is found.
        Pozovi3200300PorevRepUpit(tab);
        return dynamic_cast<Tfm3200300PorevRepUpit*>(FormaKlase("Tfm3200300PorevRepUpit"));
    }
    // DateToStr writes the day as the edits and the criteria lines do, so the expected texts
    // follow the format in force.
    static std::string Datum(int dan) { return DateToStr(EncodeDate(2003, 3, dan)); }
    // The row numbers the report prints, in their order.
    static std::vector<std::string> Redovi(TIzvjestajKnjigePdv& r)
    {
        std::vector<std::string> redovi;
        // Pages exist only after Prepare. The row number is told from the other texts by its band
        // and by its place at the left edge, so moving that column or renaming the band leaves the
        // list empty. With all books together the same text also carries the book, as in "11 K1".
        r.qrReport.Prepare();
        auto stranice = r.qrReport.QRPrinter();
        for (int p = 0; p < stranice->PageCount(); ++p) {
            const report::TReportPage& s = stranice->Page(p);
            for (const report::TPageItem& i : s.Items())
                if (i.Kind == report::TItemKind::Text && stranice->BandName(i.Band) == "DetailBand1" &&
                    i.Rect.Left < 15)
                    redovi.emplace_back(s.Text(i));
        }
        return redovi;
    }
    static std::vector<std::string> Linije(const std::string& t)
    {
        // Empty lines are kept as entries, since IznosiPodNatpisima relies on the line that
        // directly follows another.
        std::vector<std::string> l;
        std::istringstream s(t);
        for (std::string red; std::getline(s, red);) l.push_back(red);
        return l;
    }
    static std::vector<Tfm0002000Preview*> Pregledi()
    {
        // The pointers are borrowed from the screen and hold only while the previews are open; an
        // empty result means that nothing was shown.
        std::vector<Tfm0002000Preview*> p;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* f = dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i))) p.push_back(f);
        return p;
    }
    ScratchDir izlaz_;
};

TEST_F(PorevIzvjestaji, TheWindowStartsOnItsTabWithKindOneAndAllBooksForceTheKindZeroByDates)
{
    Tfm3200300PorevRepUpit* u = Upit(1);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Caption(), "Porezne evidencije - izvještaji");
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgUra);
    EXPECT_EQ(u->HelpContext, 320030001);
    EXPECT_EQ(u->ura.edTipNaziv->Text(), "Za primljena dobra i usluge");
    // The help number follows the tab, ending in 01 for the input books and in 00 for the output
    // books. The tab is changed here so that the next call has something to prove: it must bring
    // back the same window and also turn it to the tab asked for.
    u->IzaberiIzvjestaj(0);
    EXPECT_EQ(u->HelpContext, 320030000);
    EXPECT_EQ(Upit(1), u) << "an open window comes to the front";
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgUra);
    u->IzaberiIzvjestaj(0);
    KriterijiKnjige& k = u->ira;
    EXPECT_EQ(k.edTip->Text(), "1");
    EXPECT_EQ(k.edTipNaziv->Text(), "Za isporučena dobra i usluge");
    EXPECT_EQ(k.rgRedoslijed->ItemIndex(), 0);
    EXPECT_TRUE(k.cbKumulativ->Checked());
    EXPECT_TRUE(k.cbDatumIspisa->Checked());
    EXPECT_FALSE(k.cbSamoPartner->Checked());
    // Both blocks of criteria live in one window, so the component names carry Ira or Ura to stay
    // apart.
    EXPECT_EQ(u->FindComponent("cbIraDatumispisa"), k.cbDatumIspisa);
    EXPECT_EQ(u->FindComponent("cbUraDatumIspisa"), u->ura.cbDatumIspisa);

    // The box works as a switch with a memory: ticking it puts in kind 0 and the order by dates
    // and locks those controls, and the second click brings kind 1 back and unlocks them. The name
    // beside the kind follows in both directions.
    ASSERT_TRUE(vcltest::Click(k.cbSveKnjige));
    EXPECT_EQ(k.edTip->Text(), "0");
    EXPECT_EQ(k.edTipNaziv->Text(), "Sve knjige I-RA");
    EXPECT_EQ(k.rgRedoslijed->ItemIndex(), 1) << "dates";
    EXPECT_FALSE(k.edTip->Enabled());
    EXPECT_FALSE(k.btTip->Enabled());
    EXPECT_FALSE(k.rgRedoslijed->Enabled());
    ASSERT_TRUE(vcltest::Click(k.cbSveKnjige));
    EXPECT_EQ(k.edTip->Text(), "1");
    EXPECT_EQ(k.edTipNaziv->Text(), "Za isporučena dobra i usluge");
    EXPECT_TRUE(k.edTip->Enabled());
    EXPECT_TRUE(k.rgRedoslijed->Enabled());

    Upisi(k.edTip, "2");
    EXPECT_EQ(k.edTipNaziv->Text(), "Za primljene predujmove");
    Upisi(k.edTip, "9");
    EXPECT_EQ(k.edTipNaziv->Text(), "") << "a kind the code list lacks";
    // The partner's number drives the box for one partner: a number ticks it and an empty edit
    // unticks it. Code that sets both must therefore set the box last.
    Upisi(k.edPartner, "100");
    EXPECT_EQ(k.edPartnerNaziv->Text(), "Alfa d.o.o.");
    EXPECT_TRUE(k.cbSamoPartner->Checked());
    Upisi(k.edPartner, "");
    EXPECT_FALSE(k.cbSamoPartner->Checked());
    EXPECT_EQ(k.edPartnerNaziv->Text(), "");
}

TEST_F(PorevIzvjestaji, TheRowNumberButtonsOpenTheBookOfTheKindAsAChooser)
{
    Knjiga(1, 3);
    Tfm3200300PorevRepUpit* u = Upit(0);
    KriterijiKnjige& k = u->ira;
    // The button opens the book of the kind typed, so a kind without a book must leave the click
    // without effect.
    Upisi(k.edTip, "9");
    ASSERT_TRUE(vcltest::Click(k.btRedbrOd));
    EXPECT_EQ(FormaKlase("Tfm3200100Ira"), nullptr) << "no such kind: nothing opens";
    Upisi(k.edTip, "1");
    ASSERT_TRUE(vcltest::Click(k.btRedbrDo));
    auto* knjiga = dynamic_cast<TfmKnjigaPdv*>(FormaKlase("Tfm3200100Ira"));
    ASSERT_NE(knjiga, nullptr);
    EXPECT_EQ(knjiga->Caption(), "Izbornik - Za isporučena dobra i usluge");
    EXPECT_EQ(knjiga->Tip(), 1);
    // One step from the first row stands on row 2. The chooser was opened from the button of the
    // upper end, so the number has to land in that edit; queued events are run before it is read.
    knjiga->Pregled()->First();
    knjiga->Pregled()->Next();
    ASSERT_TRUE(vcltest::Click(knjiga->bbPrijenos));
    ProcessPendingEvents();
    EXPECT_EQ(k.edRedbrDo->Text(), "2") << "the chosen row's number";
}

TEST_F(PorevIzvjestaji, TheChecksSayWhatIsWrongAndPrintNothing)
{
    Knjiga(1, 3);
    Tfm3200300PorevRepUpit* u = Upit(0);
    KriterijiKnjige& k = u->ira;
    // `postavi` spoils one criterion, `polje` is the edit that must then get the focus, and
    // `poruka` is the message expected.
    struct Slucaj {
        std::function<void()> postavi;
        TEdit* polje;
        const char* poruka;
    };
    const std::vector<Slucaj> slucajevi = {
        {[&] { k.edTip->SetText("x"); }, k.edTip, "Neispravan broj!"},
        {[&] { k.edRedbrOd->SetText(""); }, k.edRedbrOd, "Neispravan broj!"},
        {[&] { k.edRedbrDo->SetText("1a"); }, k.edRedbrDo, "Neispravan broj!"},
        {[&] {
             // The dates are checked when the order is by dates, so the order is switched before
             // the date is spoiled. 31.02.2003 is well formed but names no day.
             k.rgRedoslijed->SetItemIndex(1);
             k.edDatumOd->SetText("31.02.2003");
         },
         k.edDatumOd,
         "Neispravan datum!"},
        {[&] {
             k.rgRedoslijed->SetItemIndex(1);
             k.edDatumDo->SetText("");
         },
         k.edDatumDo,
         "Neispravan datum!"},
        {[&] {
             // Printing all rows takes the ranges out of the check and leaves the partner as the
             // one thing wrong.
             k.cbSvi->SetChecked(true);
             k.cbSamoPartner->SetChecked(true);
             k.edPartner->SetText("");
             // Emptying the partner unticks this box, so it is ticked once more; otherwise no
             // partner would be asked for and no message would come.
             k.cbSamoPartner->SetChecked(true);
         },
         k.edPartner,
         "Neispravan broj!"},
    };
    for (const Slucaj& s : slucajevi) {
        // Every criterion is put back to a valid value, so that a case fails by its own change and
        // not by one left from the case before.
        k.edTip->SetText("1");
        k.edRedbrOd->SetText("1");
        k.edRedbrDo->SetText("3");
        k.edDatumOd->SetText(Datum(1));
        k.edDatumDo->SetText(Datum(3));
        k.rgRedoslijed->SetItemIndex(0);
        k.cbSvi->SetChecked(false);
        k.edPartner->SetText("");
        s.postavi();
        SCOPED_TRACE(s.polje->Name());
        DialogScript script;
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(vcltest::FocusedControl(u), s.polje);
        EXPECT_TRUE(Pregledi().empty());
    }
    // With every row and all books the ranges and the kind are not asked for.
    k.edTip->SetText("x");
    k.cbSvi->SetChecked(true);
    k.cbSamoPartner->SetChecked(false);
    // The click also replaces the invalid kind "x" with 0. No answer is scripted after it, as the
    // print has to go through without a message.
    ASSERT_TRUE(vcltest::Click(k.cbSveKnjige));
    k.edRedbrOd->SetText("");
    DialogScript tiho;
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    EXPECT_EQ(tiho.Pending(), 0u);
    ASSERT_EQ(Pregledi().size(), 1u);
    EXPECT_FALSE(u->bbIzlaz->Enabled()) << "while the preview is on the screen";
    EXPECT_FALSE(u->CloseQuery());
    // While the preview stands, the request window can be neither left by its button nor closed.
    // Messages are processed after the preview closes and before the button is looked at, because
    // a form's release may wait in the queue.
    Pregledi()[0]->Close();
    Application->ProcessMessages();
    EXPECT_TRUE(u->bbIzlaz->Enabled());
}

TEST_F(PorevIzvjestaji, EachRangeCasePrintsItsRowsAndItsCriteriaLine)
{
    Knjiga(1, 12);
    Knjiga(2, 12);
    Tfm3200300PorevRepUpit* u = Upit(0);
    KriterijiKnjige& k = u->ira;
    // `od` and `do_` hold row numbers or dates, depending on `redoslijed` (0 by number, 1 by
    // date), and are empty where all rows print.
    struct Slucaj {
        bool svi;
        int redoslijed;
        bool sveKnjige;
        std::string od, do_;
        std::string kriterij;
        std::vector<std::string> redovi;
    };
    const auto brojevi = [](int od, int do_, const char* knjiga = "") {
        std::vector<std::string> r;
        for (int i = od; i <= do_; ++i) r.push_back(std::to_string(i) + knjiga);
        return r;
    };
    // By dates, rows of the same day follow each other by book: "1 K1", "1 K2", "2 K1" and so on,
    // 24 in all.
    std::vector<std::string> sveKnjige;
    for (int i = 1; i <= 12; ++i)
        for (const char* b : {" K1", " K2"}) sveKnjige.push_back(std::to_string(i) + b);
    // Three arrangements (one book by numbers, one book by dates, all books by dates) with and
    // without a range make the six cases. All books by numbers does not occur, since that box
    // forces the dates.
    const std::vector<Slucaj> slucajevi = {
        {false, 0, false, "5", "10", "Stavke po rednom broju od 5 do 10", brojevi(5, 10)},
        {false, 1, false, Datum(3), Datum(4), "Stavke po datumu od " + Datum(3) + " do " + Datum(4), brojevi(3, 4)},
        {false,
         1,
         true,
         Datum(11),
         Datum(12),
         "Sve knjige sa stavkama po datumu od " + Datum(11) + " do " + Datum(12),
         {"11 K1", "11 K2", "12 K1", "12 K2"}},
        {true, 0, false, "", "", "Sve stavke po rednom broju", brojevi(1, 12)},
        {true, 1, false, "", "", "Sve stavke po datumu", brojevi(1, 12)},
        {true, 1, true, "", "", "Sve knjige i sve stavke po datumu", sveKnjige},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.kriterij);
        // A click toggles, so it is made only when the state has to change. It comes before the
        // order is set because ticking the box sets the order as well.
        if (k.cbSveKnjige->Checked() != s.sveKnjige) {
            ASSERT_TRUE(vcltest::Click(k.cbSveKnjige));
        }
        k.cbSvi->SetChecked(s.svi);
        k.rgRedoslijed->SetItemIndex(s.redoslijed);
        (s.redoslijed == 0 ? k.edRedbrOd : k.edDatumOd)->SetText(s.od);
        (s.redoslijed == 0 ? k.edRedbrDo : k.edDatumDo)->SetText(s.do_);
        Tfm3200301PorevRepIra r(*u);
        EXPECT_EQ(r.Kriterij(), s.kriterij);
        // Redovi prepares the report, and the count read next belongs to that run.
        EXPECT_EQ(Redovi(r), s.redovi);
        EXPECT_EQ(r.Ispisano(), int(s.redovi.size()));
        EXPECT_NE(PdfTekst(r.qrReport, izlaz_).find(s.kriterij), std::string::npos) << "the criteria line prints";
    }
}

TEST_F(PorevIzvjestaji, TheSummaryHoldsThePrintedRowsAndTheCumulativeLineTheBookFromItsStart)
{
    // Book 2 has the row numbers 1 to 3 as well. If the cumulative line did not keep to the chosen
    // book, those rows would enter it and the sum of rows 1 to 10, 5502.50, would come out too
    // high.
    Knjiga(1, 12);
    Knjiga(2, 3);
    Tfm3200300PorevRepUpit* u = Upit(0);
    KriterijiKnjige& k = u->ira;
    k.edRedbrOd->SetText("5");
    k.edRedbrDo->SetText("10");
    {
        Tfm3200301PorevRepIra r(*u);
        r.qrReport.Prepare();
        EXPECT_EQ(r.Ukupno(), Zbroj(Od(5, 10)));
        EXPECT_EQ(r.Kumulativ(), Zbroj(Od(1, 10))) << "from the book's first row";
        r.qrReport.Prepare();
        EXPECT_EQ(r.Ukupno(), Zbroj(Od(5, 10))) << "a second run starts from zero";
        EXPECT_EQ(r.Ispisano(), 6);
    }
    // By dates, one partner: only that partner's rows, in both lines.
    k.rgRedoslijed->SetItemIndex(1);
    k.edDatumOd->SetText(Datum(5));
    k.edDatumDo->SetText(Datum(10));
    // Typing the number also ticks the box for one partner. Partner 100 has the even rows, so days
    // 5 to 10 leave 6, 8 and 10, and the cumulative line adds 2 and 4 from before the range.
    Upisi(k.edPartner, "100");
    {
        Tfm3200301PorevRepIra r(*u);
        EXPECT_EQ(Redovi(r), (std::vector<std::string>{"6", "8", "10"}));
        EXPECT_EQ(r.Ukupno(), Zbroj({6, 8, 10}));
        EXPECT_EQ(r.Kumulativ(), Zbroj({2, 4, 6, 8, 10}));
        const std::string t = PdfTekst(r.qrReport, izlaz_);
        EXPECT_NE(t.find("U izvještaj je uključen samo :Alfa d.o.o."), std::string::npos);
    }
    // Every row: the cumulative line equals the summary.
    k.cbSvi->SetChecked(true);
    {
        Tfm3200301PorevRepIra r(*u);
        r.qrReport.Prepare();
        // The partner is still set, so all rows means that partner's rows up to 12, without the
        // limit of the dates.
        EXPECT_EQ(r.Ukupno(), Zbroj({2, 4, 6, 8, 10, 12}));
        EXPECT_EQ(r.Kumulativ(), r.Ukupno());
    }
    // Dates in reverse: no row, no page.
    Upisi(k.edPartner, "");
    // The range counts again only with this box off, and the order is still by dates. An empty
    // result gives no pages when prepared directly, and through the window it gives a message in
    // place of a preview.
    k.cbSvi->SetChecked(false);
    k.edDatumOd->SetText(Datum(10));
    k.edDatumDo->SetText(Datum(5));
    Tfm3200301PorevRepIra r(*u);
    r.qrReport.Prepare();
    EXPECT_EQ(r.qrReport.QRPrinter()->PageCount(), 0);
    DialogScript script;
    OdgovoriPoruci(script, report::kPrazanIzvjestaj, 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(Pregledi().empty());
}

// The caption's and the amount's right ends in a -layout text: each amount
// stands under its caption.
void IznosiPodNatpisima(const std::vector<std::string>& linije, const std::string& natpisi,
                        const std::vector<std::string>& stupci, const std::string& redIznosa,
                        const std::vector<std::string>& iznosi)
{
    // Both hold the index plus one, so 0 can mean not found; the first match of each text is kept.
    // This is why `linije[n - 1]` is the caption line itself while `linije[a]` is the line after
    // the one found, which therefore must not be the last.
    std::size_t n = 0, a = 0;
    for (std::size_t i = 0; i < linije.size(); ++i) {
        if (linije[i].find(natpisi) != std::string::npos && n == 0) n = i + 1;
        if (linije[i].find(redIznosa) != std::string::npos && a == 0) a = i + 1;
    }
    ASSERT_NE(n, 0u) << natpisi;
    ASSERT_NE(a, 0u) << redIznosa;
    // The amounts of a row stand on the line after its first one.
    const std::string& nl = linije[n - 1];
    const std::string& al = linije[a];
    std::size_t odN = 0, odA = 0;
    // Each search starts where the previous match ended, so repeated captions such as "Osnovica"
    // and repeated "-" amounts pair up column by column. `stupci` and `iznosi` must have the same
    // length and run from left to right.
    for (std::size_t i = 0; i < stupci.size(); ++i) {
        const auto pn = nl.find(stupci[i], odN);
        const auto pa = al.find(iznosi[i], odA);
        ASSERT_NE(pn, std::string::npos) << stupci[i];
        ASSERT_NE(pa, std::string::npos) << iznosi[i] << " in: " << al;
        const long krajN = long(pn + stupci[i].size()), krajA = long(pa + iznosi[i].size());
        // Right ends are compared because the amounts are aligned to the right. Positions are
        // counted in bytes, and in UTF-8 a letter such as ž takes two, so captions drift a little
        // against plain digits; the tolerance of 3 covers that and the rounding of the text
        // layout.
        EXPECT_LE(std::abs(krajN - krajA), 3) << stupci[i] << " / " << iznosi[i] << "\n" << nl << "\n" << al;
        odN = pn + stupci[i].size();
        odA = pa + iznosi[i].size();
    }
}

TEST_F(PorevIzvjestaji, TheOutputBookPrintsAsTheFormOnLandscapeA4WithEachAmountUnderItsCaption)
{
    Knjiga(1, 12);
    Tfm3200300PorevRepUpit* u = Upit(0);
    KriterijiKnjige& k = u->ira;
    k.edRedbrOd->SetText("11");
    k.edRedbrDo->SetText("12");
    Tfm3200301PorevRepIra r(*u);
    const std::string t = PdfTekst(r.qrReport, izlaz_);
    // The file is the one PdfTekst has just left in the folder, so the text has to be made first.
    EXPECT_TRUE(PdfPageIsLandscape(izlaz_.File("izvjestaj.pdf")));
    for (const char* s : {"Stranica:",
                          "Ispisano:",
                          "Za isporučena dobra i usluge za godinu 2003",
                          "Stavke po rednom broju od 11 do 12",
                          "OBRAZAC I-RA",
                          "Porezni obveznik",
                          "Obrt Šimić",
                          "31400 Đakovo Žitna 3",
                          "Šifra djelatnosti NKD",
                          "47.11 Trgovina",
                          "Porezni broj",
                          "98765432109",
                          "Naziv i sjedište kupca",
                          "Oslobođeno poreza",
                          "Oporezivo obveznici",
                          "Oporezivo krajnja potrošnja",
                          "R1-11",
                          "200 Beta d.o.o.",
                          "Ukupno za izvještaj",
                          "Ispisano stavaka: 2",
                          "Kumulativ"})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    const std::vector<std::string> linije = Linije(t);
    // "Osnovica" and "Porez" stand twice, under two headings. The test rows fill the first pair;
    // the second pair and the three columns after the total are zero and print as "-".
    const std::vector<std::string> stupci = {
        "Iznos s porezom", "Ne podliježe oporez.", "Izvoz", "Ostalo", "Osnovica", "Porez", "Osnovica", "Porez"};
    IznosiPodNatpisima(
        linije, "Iznos s porezom", stupci, "R1-12", {"1.200,25", "-", "-", "-", "960,00", "240,25", "-", "-"});
    // Rows 11 and 12 add up to 23 x 100 + 2 x 0.25 = 2.300,50. The cumulative line below takes
    // rows 1 to 12, whose numbers sum to 78: 7.800 + 12 x 0.25 = 7.803,00.
    IznosiPodNatpisima(linije,
                       "Iznos s porezom",
                       stupci,
                       "Ukupno za izvještaj",
                       {"2.300,50", "-", "-", "-", "1.840,00", "460,50", "-", "-"});
    IznosiPodNatpisima(
        linije, "Iznos s porezom", stupci, "Kumulativ", {"7.803,00", "-", "-", "-", "6.240,00", "1.563,00", "-", "-"});

    // Without the date and time of printing the header holds the page alone.
    k.cbDatumIspisa->SetChecked(false);
    // A new report is built after the box is changed, so that it is made from the new setting.
    Tfm3200301PorevRepIra bez(*u);
    EXPECT_EQ(PdfTekst(bez.qrReport, izlaz_).find("Ispisano:"), std::string::npos);
}

TEST_F(PorevIzvjestaji, TheInputBookPrintsItsFiveAmountsThreeUnderPretporez)
{
    // The amounts add up within a row: 122 = 100 + 22, and the tax 22 = 20 deductible + 2 not. Row
    // 2 doubles them, and the two rows together give the cumulative 366, 300, 66, 60 and 6.
    for (int r = 1; r <= 2; ++r)
        Red("taUra",
            PutGodine,
            {{"Tip", Variant(1)},
             {"Redbr", Variant(r)},
             {"Brojrn", Variant("U" + std::to_string(r))},
             {"Datum", Variant(EncodeDate(2003, 3, r))},
             {"Partner", Variant(200)},
             {"Naziv", Variant("Beta d.o.o.")},
             {"IznosRn", Variant(122.0 * r)},
             {"Osnovica", Variant(100.0 * r)},
             {"PorUku", Variant(22.0 * r)},
             {"PorOdbi", Variant(20.0 * r)},
             {"PorNeodbi", Variant(2.0 * r)}});
    Tfm3200300PorevRepUpit* u = Upit(1);
    KriterijiKnjige& k = u->ura;
    k.cbSvi->SetChecked(true);
    // With all books the printed row number carries its book even when there is one book, hence
    // the "2 K1" looked for below.
    ASSERT_TRUE(vcltest::Click(k.cbSveKnjige));
    Tfm3200302PorevRepUra r(*u);
    const std::string t = PdfTekst(r.qrReport, izlaz_);
    for (const char* s : {"OBRAZAC U-RA",
                          "Sve knjige U-RA za godinu 2003",
                          "Sve knjige i sve stavke po datumu",
                          "Naziv i sjedište dobavljača",
                          "Pretporez",
                          "2 K1"})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    EXPECT_EQ(t.find("OBRAZAC I-RA"), std::string::npos);
    // The last three captions stand under "Pretporez". The search minds the case of letters, so
    // "Može se odbiti" does not match inside "Ne može se odbiti".
    const std::vector<std::string> stupci = {
        "Iznos s porezom", "Iznos bez poreza", "Ukupno", "Može se odbiti", "Ne može se odbiti"};
    const std::vector<std::string> linije = Linije(t);
    IznosiPodNatpisima(linije, "Iznos bez poreza", stupci, "U2", {"244,00", "200,00", "44,00", "40,00", "4,00"});
    IznosiPodNatpisima(linije, "Iznos bez poreza", stupci, "Kumulativ", {"366,00", "300,00", "66,00", "60,00", "6,00"});
}

}  // namespace

}  // namespace kontaro
