// How the ledger's reports reach the page: the zoom their preview opens at,
// an empty report that prints nothing and says so, long names and the firm
// line that go on instead of being cut, and totals that stay with their rows;
// each read back from its PDF.
#include "kontaro/common/_0002000Preview.h"
#include "kontaro/ledger/_2000101DnegkRepDnevnik.h"
#include "kontaro/ledger/_2000102DnegkRepUpit.h"
#include "kontaro/ledger/tests/IzvjestajiGKTest.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "platform/testing/DialogScript.h"
#include "platform/vcl/Printers.h"

#include <filesystem>
#include <sstream>
#include <vector>

namespace kontaro {

namespace {

// Each test starts from one ledger posting with one item on account 1000 and looks at what the
// reports leave behind: open preview windows found through Screen, or the text of a PDF. Previews
// stay open after a print, so the fixture frees them between tests.
class IspisIzvjestaja : public IzvjestajiGKTest {
protected:
    void SetUp() override
    {
        IzvjestajiGKTest::SetUp();
        Konto("1000", "Žiro račun");
        Glava(1, 2, 7, Dan(3, 2));
        Stavka({1, 1, "1000", 1234.5, 0, Dan(3, 2), "uplata"});
    }
    void TearDown() override
    {
        // The loop runs from the end because deleting a form takes it out of Screen's list and
        // shifts the ones after it; counting upwards would skip a preview. The previews go before
        // the base class takes down its own data.
        for (int i = Screen->FormCount(); i-- > 0;)
            if (auto* p = dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i))) delete p;
        IzvjestajiGKTest::TearDown();
    }
    static Tfm2000102DnegkRepUpit* Upit(int izvjestaj)
    {
        // The call returns nothing, so the window is looked up by its class name afterwards.
        // EXPECT is used because ASSERT cannot leave a function that returns a value; a caller
        // would still receive the null.
        Pozovi2000102DnegkRepUpit(izvjestaj);
        auto* f = dynamic_cast<Tfm2000102DnegkRepUpit*>(FormaKlase("Tfm2000102DnegkRepUpit"));
        EXPECT_NE(f, nullptr);
        return f;
    }
    static std::vector<Tfm0002000Preview*> Pregledi()
    {
        // The list is built anew on each call and owns nothing, so a pointer from it is good only
        // while its preview is open. Call it again after a click to see a new preview.
        std::vector<Tfm0002000Preview*> p;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* q = dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i))) p.push_back(q);
        return p;
    }
    // The pages of a PDF text, each as its lines.
    static std::vector<std::vector<std::string>> Stranice(const std::string& pdf)
    {
        // The list begins with one page so that text ahead of any form feed has a place to go. A
        // text that ends in a form feed leaves an empty last page, which is dropped at the end; a
        // text with nothing but blanks gives no pages at all, so callers check the size first.
        std::vector<std::vector<std::string>> stranice(1);
        std::istringstream ulaz(pdf);
        for (std::string red; std::getline(ulaz, red);) {
            // A form feed starts a new page, and the rest of its line belongs to that page. A line
            // "\fIspisano: ..." therefore opens page 2 and is stored there as its first line,
            // without the mark. The inner loop handles several form feeds on one line.
            for (std::size_t f; (f = red.find('\f')) != std::string::npos;) {
                stranice.emplace_back();
                red.erase(f, 1);
            }
            // Blank lines are left out, so index 0 and index 1 mean the first two lines that carry
            // text, whatever the spacing between them.
            if (red.find_first_not_of(' ') != std::string::npos) stranice.back().push_back(red);
        }
        while (!stranice.empty() && stranice.back().empty()) stranice.pop_back();
        return stranice;
    }
};

TEST_F(IspisIzvjestaja, EachPreviewOpensAtItsReportsZoom)
{
    Tfm2000102DnegkRepUpit* f = Upit(0);
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    ASSERT_EQ(Pregledi().size(), 1u);
    EXPECT_EQ(Pregledi()[0]->spinUvecanje->Position(), 120) << "the journal";
    EXPECT_EQ(Pregledi()[0]->QRPreview->Zoom(), 120);
    // The same request window is switched to the second report. The journal's preview is still
    // open, which is why two are expected after the next click.
    f->IzaberiIzvjestaj(1);
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    ASSERT_EQ(Pregledi().size(), 2u);
    // The cards' preview is picked by its caption, not by its place in the list, as the journal's
    // preview with its own zoom is in the list too.
    for (Tfm0002000Preview* p : Pregledi())
        if (p->Caption().find("kartica") != std::string::npos) {
            EXPECT_EQ(p->spinUvecanje->Position(), 110) << "the account cards";
        }
}

TEST_F(IspisIzvjestaja, AnEmptyJournalOpensNoPreviewPrintsNoPageAndSaysSo)
{
    Tfm2000102DnegkRepUpit* f = Upit(0);
    // The only posting is number 1 from SetUp, so the range 500 to 600 selects nothing.
    f->edOdDnevnikKnjizenje->SetText("500");
    f->edDoDnevnikKnjizenje->SetText("600");
    {
        // The answer has to be queued before the click, because the message comes up while the
        // click is still being handled. Pending() at 0 then proves that the message really
        // appeared; without that check a silent refusal would pass as well.
        DialogScript script;
        OdgovoriPoruci(script, "Izvještaj je prazan: nema podataka za ispis.", 1);
        ASSERT_TRUE(vcltest::Click(f->bbIspis));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_TRUE(Pregledi().empty()) << "no empty preview";
    // The window must be usable again after an empty report, not left with its buttons disabled.
    EXPECT_TRUE(f->bbIzlaz->Enabled());

    // To the printer (a PDF here): no blank page, the same word.
    const std::string pdf = mapa_.File("prazan.pdf");
    // The printer is shared by the whole program, so its choice is kept here and put back after
    // the print; otherwise later tests would go on writing to this PDF path.
    const PrinterChoice prije = Printer()->Choice();
    PrinterChoice izbor = prije;
    izbor.pdfPath = pdf;
    Printer()->SetChoice(izbor);
    // Item 1 sends the report straight to the printer instead of the preview, so the empty case is
    // tried on the second way out too.
    f->rgLokacija->SetItemIndex(1);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Izvještaj je prazan: nema podataka za ispis.", 1);
        ASSERT_TRUE(vcltest::Click(f->bbIspis));
        EXPECT_EQ(script.Pending(), 0u);
    }
    Printer()->SetChoice(prije);
    EXPECT_FALSE(std::filesystem::exists(pdf)) << "nothing printed";
}

TEST_F(IspisIzvjestaja, LongNamesAndTheFirmLineGoOnInsteadOfBeingCut)
{
    const std::string firma = "Knjigovodstveni servis i savjetovanje za mala i srednja poduzeća Horvat i partneri";
    const std::string mjesto = "Slavonski Brod";
    const std::string ulica = "Ulica kralja Petra Krešimira Četvrtog broj sto dvadeset i pet, ulaz s dvorišne strane";
    {
        TData d;
        OtvoriTablicu(d.taPartneri, PutSkupne);
        // Edit changes the current record, so partner 1 must be found first; if it were missing,
        // the names would land on another row or nowhere.
        ASSERT_TRUE(d.taPartneri->FindKey({Variant(1)}));
        d.taPartneri->Edit();
        d.taPartneri->FieldByName("Naziv")->SetAsString(firma);
        d.taPartneri->FieldByName("Mjesto")->SetAsString(mjesto);
        d.taPartneri->FieldByName("Ulica")->SetAsString(ulica);
        d.taPartneri->Post();
    }
    const std::string konto = "Potraživanja od kupaca u zemlji za isporučena dobra i usluge do kraja godine";
    const std::string opis =
        "opis stavke koji je mnogo dulji od svoga stupca pa se nastavlja u retku ispod sve do kraja";
    Konto("1300", konto);
    Glava(2, 2, 8, Dan(4, 2));
    Stavka({2, 1, "1300", 10, 0, Dan(4, 2), opis});

    UvjetiDnevnika u;
    u.naslov = "Dnevnik glavne knjige god. 2024";
    u.knjizenja = SvaKnjizenja();
    Tfm2000101DnegkRepDnevnik r(u);
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    // The firm's whole line (the fields as far as the register holds them) under the date and the page number.
    const std::string zaglavlje = ZaglavljeFirme();
    // Guards the test itself: a short firm line would fit the page in any case and prove nothing
    // about cutting.
    ASSERT_GT(zaglavlje.size(), 120u) << zaglavlje;
    // The words are looked for one by one because a wrapped text is spread over several lines with
    // other columns between them, so the whole phrase would not be found in the PDF text. A text
    // that was cut would lose at least one of its last words.
    for (const std::string& tekst : {zaglavlje, konto, opis}) {
        std::istringstream rijeci(tekst);
        for (std::string rijec; rijeci >> rijec;)
            EXPECT_NE(pdf.find(rijec), std::string::npos) << "\"" << rijec << "\" of \"" << tekst << "\"\n" << pdf;
    }
    const auto stranice = Stranice(pdf);
    ASSERT_GE(stranice.size(), 1u);
    ASSERT_GE(stranice[0].size(), 2u);
    EXPECT_NE(stranice[0][0].find("Ispisano:"), std::string::npos) << stranice[0][0];
    EXPECT_NE(stranice[0][0].find("Stranica: 1"), std::string::npos) << stranice[0][0];
    // With the leading blanks gone, rfind(..., 0) == 0 is a test for the beginning: the second
    // line of the page must start with the first 40 bytes of the firm line.
    std::string red = stranice[0][1];
    red.erase(0, red.find_first_not_of(' '));
    EXPECT_EQ(red.rfind(zaglavlje.substr(0, 40), 0), 0u) << red;
    // The last word must stand on the same printed line as the beginning, so a firm line that is
    // wrapped fails here just as one that is cut.
    const std::string kraj = zaglavlje.substr(zaglavlje.rfind(' ') + 1);
    EXPECT_NE(stranice[0][1].find(kraj), std::string::npos) << "the line's end is not cut\n" << stranice[0][1];
}

// A posting of n lines fills page 1 for some n so that its "Ukupno knjiženje"
// would head page 2: its last line goes along instead.
TEST_F(IspisIzvjestaja, APostingsTotalNeverHeadsAPageAlone)
{
    {
        // Writes 31 postings, numbered 40 to 70, each with as many items as its number: 1705 items
        // in all. Both tables stay open through the loops, and the block ends before the first
        // report is made.
        TData d;
        OtvoriTablicu(d.taDneGk, PutGodine);
        OtvoriTablicu(d.taStavGk, PutGodine);
        for (int n = 40; n <= 70; ++n) {
            d.taDneGk->Append();
            d.taDneGk->FieldByName("Knjizenje")->SetAsInteger(n);
            d.taDneGk->FieldByName("Dokument")->SetAsInteger(2);
            d.taDneGk->FieldByName("Godina")->SetAsInteger(kGodina);
            d.taDneGk->FieldByName("Broj")->SetAsInteger(n);
            d.taDneGk->FieldByName("Datum")->SetAsDateTime(Dan(1, 3));
            d.taDneGk->Post();
            for (int i = 1; i <= n; ++i) {
                d.taStavGk->Append();
                d.taStavGk->FieldByName("Knjizenje")->SetAsInteger(n);
                d.taStavGk->FieldByName("Redbr")->SetAsInteger(i);
                d.taStavGk->FieldByName("Konto")->SetAsString("1000");
                d.taStavGk->FieldByName("Duguje")->SetAsFloat(1);
                d.taStavGk->FieldByName("Potrazuje")->SetAsFloat(0);
                d.taStavGk->FieldByName("Datum")->SetAsDateTime(Dan(1, 3));
                d.taStavGk->FieldByName("Opis")->SetAsString("red " + std::to_string(i));
                d.taStavGk->Post();
            }
        }
    }
    int pomaknuto = 0;
    for (int n = 40; n <= 70; ++n) {
        UvjetiDnevnika u;
        u.naslov = "Dnevnik glavne knjige god. 2024";
        // The range runs from n to n, so each report holds a single posting of n lines and the end
        // of the posting moves down by one line from report to report.
        u.knjizenja = {n, n, std::to_string(n), std::to_string(n)};
        Tfm2000101DnegkRepDnevnik r(u);
        const std::string pdf = PdfTekst(r.qrReport, mapa_);
        const auto stranice = Stranice(pdf);
        ASSERT_FALSE(stranice.empty());
        // Starts at the second page, as the first page cannot begin with a total carried over.
        // Index s is page s + 1 in the message.
        for (std::size_t s = 1; s < stranice.size(); ++s) {
            // Below the firm line, the date and the two lines of column captions: the body.
            std::size_t tijelo = 0;
            while (tijelo < stranice[s].size() && stranice[s][tijelo].find("Potražuje") == std::string::npos) ++tijelo;
            // The body begins below the caption line with "Potražuje". A later page without
            // captions, or with captions and nothing under them, stops the test here.
            ASSERT_LT(tijelo + 1, stranice[s].size()) << n;
            const std::string& prvi = stranice[s][tijelo + 1];
            // The first body line may be an item but not the posting's total. With n = 55, a page
            // that starts with "red 55" followed by "Ukupno knjiženje" is the wanted result and is
            // counted in pomaknuto.
            EXPECT_EQ(prvi.find("Ukupno knjiženje"), std::string::npos) << n << " lines: page " << s + 1;
            if (prvi.find("red " + std::to_string(n)) != std::string::npos &&
                stranice[s][tijelo + 2].find("Ukupno knjiženje") != std::string::npos)
                ++pomaknuto;
        }
        EXPECT_NE(Redak(pdf, "Ukupno za izvještaj"), "") << n;
    }
    // Without this the test could pass although no posting ever ended near the foot of a page. At
    // least one of the 31 lengths has to show the last item moved together with its total.
    EXPECT_GE(pomaknuto, 1) << "some posting's last line went along with its total";
}

}  // namespace

}  // namespace kontaro
