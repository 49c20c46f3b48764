// Payment orders printed at the stored coordinates: which orders, where
// every box stands, how the amount and the date read, the paper.
#include "kontaro/payment_orders/_5000102VirmaniRep.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kontaro/payment_orders/_5000101VirmaniRepUpit.h"
#include "kontaro/data/testing/PodaciTest.h"
#include "platform/base/Croatian.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "kontaro/common/_0002000Preview.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/VclTesting.h"

namespace kontaro {

namespace {

using report::LayoutUnitsToMm;

// Every box of an order gets a text of its own, so each can be found on the page.
const std::vector<std::pair<const char*, const char*>> kTekstovi = {
    {"Jedinica", "J1"},
    {"Nateret1", "N1"},
    {"Nateret2", "N2 Čakovec d.o.o."},
    {"Nateret3", "N3 Đakovo"},
    {"Zironateret", "ZN"},
    {"Nacinizvr", "NI"},
    {"Pozbrojzad1", "P1"},
    {"Pozbrojzad2", "P2"},
    {"Svrha1", "S1"},
    {"Svrha2", "S2"},
    {"Svrha3", "S3"},
    {"Sif1", "A1"},
    {"Sif2", "A2"},
    {"Sif3", "A3"},
    {"Ukorist1", "U1"},
    {"Ukorist2", "U2 Šibenik"},
    {"Ukorist3", "U3 Žminj"},
    {"Ziroukorist", "ZU"},
    {"Pozbrojodo1", "O1"},
    {"Pozbrojodo2", "O2"},
};
// The text each box prints for such an order.
std::string TekstPolja(const std::string& polje)
{
    // The amount and the place with date are printed from other fields than their own text, so
    // they are answered here. Narudzba stores 1234.56 for V1, which reads "=1.234,56", and 5 March
    // 2024 with "Split", which reads "Split, 05.03.2024".
    if (polje == "iznos") return "=1.234,56";
    if (polje == "mjestodatum") return "Split, 05.03.2024";
    // The layout names boxes in lower case while kTekstovi keeps the field names of the table, so
    // "Pozbrojzad1" has to be lowered before it equals "pozbrojzad1".
    for (const auto& [ime, tekst] : kTekstovi)
        if (polje == CroatianLower(ime)) return tekst;
    return "";
}

// Fixture with two scratch directories, one for the shared tables and one for the firm's. Tests
// fill the request window, let Ispisi build a report from it and then look at the prepared pages,
// so nothing has to reach a printer unless a test asks for it.
class VirmaniIspisTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        // The format settings and both paths are globals that other tests read as well. They are
        // kept here before being changed, and TearDown puts them back.
        staraPostavke_ = FormatSettings;
        FormatSettings = TFormatSettings::Croatian();
        staraSkupne_ = PutSkupne;
        staraSkupnePar_ = PutSkupnePar;
        KreirajTablice(skupne_, {"obrasci.db", "prekid.db"});
        KreirajTablice(firma_, {"virmani"});
        PutSkupne = skupne_.Path();
        PutSkupnePar = firma_.Path();
        // The paths must be set before this point, because the fixture's own tables open in the
        // directories they name. Tests add switch rows through the same d_.
        OtvoriTablice({d_.taObrasci, d_.taPrekid}, PutSkupne);
        OtvoriTablicu(d_.taVirmani, PutSkupnePar);
        // Set 1 at the layout positions; set 2 moved 10 right and 5 down,
        // without a row for "sif3".
        for (const PoljeVirmana& p : PoljaVirmana()) {
            // The values go in as set, field, top, left. The top comes before the left, the
            // reverse of how positions are usually said.
            d_.taObrasci->AppendRecord({"virmani_tip1", p.polje, p.vrh, p.lijevo});
            if (std::string(p.polje) != "sif3")
                d_.taObrasci->AppendRecord({"virmani_tip2", p.polje, p.vrh + 5, p.lijevo + 10});
        }
        // V1, V3, V4 and V5 are marked, V2 is not and has a zero amount. The page counts below
        // rest on these four marks, and the differing amounts tell the orders apart on paper.
        Narudzba("V1", 1, 1234.56);
        Narudzba("V2", 0, 0);
        Narudzba("V3", 1, 20);
        Narudzba("V4", 1, 30);
        Narudzba("V5", 1, 40);
        // Created without an owner, so TearDown has to delete it.
        upit_ = new Tfm5000101VirmaniRepUpit(nullptr);
    }
    void TearDown() override
    {
        delete upit_;
        FormatSettings = staraPostavke_;
        PutSkupne = staraSkupne_;
        PutSkupnePar = staraSkupnePar_;
        OffscreenTest::TearDown();
    }
    // Stores one order. The text fields are the same in each order, so only the code, the mark and
    // the amount distinguish them.
    void Narudzba(const std::string& sifra, int oznacen, double iznos)
    {
        d_.taVirmani->Append();
        d_.taVirmaniSifra->SetAsString(sifra);
        d_.taVirmaniOznacen->SetAsInteger(oznacen);
        for (const auto& [ime, tekst] : kTekstovi) d_.taVirmani->FieldByName(ime)->SetAsString(tekst);
        d_.taVirmaniIznos->SetAsFloat(iznos);
        d_.taVirmaniMjesto->SetAsString("Split");
        d_.taVirmaniDatum->SetAsDateTime(EncodeDate(2024, 3, 5));
        d_.taVirmani->Post();
    }
    void Prekidac(int vrijednost)
    {
        // Adds the row that selects the active coordinate set. Tests that skip this call run with
        // an empty switch table.
        d_.taPrekid->AppendRecord({"virmani_koordinate", vrijednost, "Aktivne koordinate virmana", "virm", "01"});
    }
    std::shared_ptr<report::TPreparedPages> Ispisi(int tipIspisa, const std::string& sifra, int tipObrasca)
    {
        // Print type 0 takes the single order with the given code, 1 takes the marked ones. Form
        // type 0 puts one order on a page, 1 puts up to three on a strip page. The request is
        // filled in before the report is built from it.
        upit_->rgTipIspisa->SetItemIndex(tipIspisa);
        upit_->PostaviSifruVirmana(sifra);
        upit_->rgTipObrasca->SetItemIndex(tipObrasca);
        // Each call replaces the previous report. The member keeps the latest one alive for tests
        // that go on to read its printer settings or export it.
        izvjestaj_ = std::make_unique<Tfm5000102VirmaniRep>(*upit_);
        // EXPECT and not ASSERT, because ASSERT may only be used in a function returning void.
        // Prepare has to succeed even when no order matches, as with "V9".
        EXPECT_TRUE(izvjestaj_->qrVirmani.Prepare());
        return izvjestaj_->qrVirmani.QRPrinter();
    }
    // The amounts printed on a page, in order.
    static std::vector<std::string> Iznosi(const report::TPreparedPages& pages, int page)
    {
        std::vector<std::string> iznosi;
        // An amount is known by its leading "=", which no text in kTekstovi has. A zero amount
        // prints as a blank and so adds nothing to the list.
        for (const auto& item : pages.Page(page).Items())
            if (item.Kind == report::TItemKind::Text && pages.Page(page).Text(item).starts_with("="))
                iznosi.emplace_back(pages.Page(page).Text(item));
        return iznosi;
    }

    ScratchDir skupne_, firma_;
    std::string staraSkupne_, staraSkupnePar_;
    TFormatSettings staraPostavke_;
    TData d_;
    Tfm5000101VirmaniRepUpit* upit_ = nullptr;
    std::unique_ptr<Tfm5000102VirmaniRep> izvjestaj_;
};

TEST_F(VirmaniIspisTest, EveryBoxStandsAtTheCoordinatesOfTheActiveSet)
{
    struct Slucaj {
        int prekidac;
        int pomakLijevo, pomakVrh;
    };
    // Switch 2 selects the moved set. Switch 0 and 7 name no stored set and must print at the same
    // places as switch 1.
    for (const Slucaj s : {Slucaj{0, 0, 0}, Slucaj{1, 0, 0}, Slucaj{2, 10, 5}, Slucaj{7, 0, 0}}) {
        // Clears the switch of the previous round, so that one row is left to decide. Deleting a
        // row brings up the next one, which is why the loop has no Next.
        d_.taPrekid->First();
        while (!d_.taPrekid->Eof()) d_.taPrekid->Delete();
        Prekidac(s.prekidac);
        auto pages = Ispisi(0, "V1", 0);
        ASSERT_EQ(pages->PageCount(), 1) << s.prekidac;
        const float vrhObrasca = pages->Page(0).Bands().at(0).Top;
        EXPECT_EQ(vrhObrasca, 0.0f);
        for (const PoljeVirmana& p : PoljaVirmana()) {
            // With switch 2 a box is expected 10 right and 5 down, so one laid out at left 422,
            // top 186 should stand at 432, 191. The field without a row falls back on its layout
            // position.
            const bool pomaknut = std::string(p.polje) != "sif3";  // set 2 has no row for it
            const int lijevo = p.lijevo + (pomaknut ? s.pomakLijevo : 0);
            const int vrh = p.vrh + (pomaknut ? s.pomakVrh : 0);
            // Boxes are found by what they print, so a text shared by two boxes would let one be
            // measured in place of the other.
            const report::TPageItem* okvir = pages->FindText(0, TekstPolja(p.polje));
            ASSERT_NE(okvir, nullptr) << p.polje;
            SCOPED_TRACE(std::string(p.polje) + " switch " + std::to_string(s.prekidac));
            // The page is measured in millimetres and the layout in its own units, so the expected
            // values are converted and a small rounding difference is allowed.
            EXPECT_NEAR(okvir->Rect.Left, LayoutUnitsToMm(lijevo), 0.001);
            EXPECT_NEAR(okvir->Rect.Top, vrhObrasca + LayoutUnitsToMm(vrh), 0.001);
            EXPECT_NEAR(okvir->Rect.Width, LayoutUnitsToMm(p.sirina), 0.001);
            EXPECT_NEAR(okvir->Rect.Height, LayoutUnitsToMm(16), 0.001);
            EXPECT_EQ(okvir->Alignment, p.poravnanje);
            // Masking with kTextClip leaves other flags on the item out of the comparison.
            EXPECT_EQ(okvir->Flags & report::kTextClip, report::kTextClip) << "a long text is cut at the box";
            EXPECT_EQ(pages->Font(okvir->Font), (report::TReportFont{"Arial CE", 9}));
        }
    }
}

TEST_F(VirmaniIspisTest, TheCurrentOrderPrintsEvenWhenNotMarked)
{
    // V2 is the one unmarked order. Print type 0 goes by the code alone, so its mark must not
    // matter.
    auto pages = Ispisi(0, "V2", 0);
    ASSERT_EQ(pages->PageCount(), 1);
    EXPECT_EQ(pages->Page(0).Bands().size(), 1u);
    EXPECT_NE(pages->FindText(0, "U2 Šibenik"), nullptr);
    EXPECT_TRUE(Iznosi(*pages, 0).empty()) << "a zero amount prints as a blank";

    EXPECT_EQ(Ispisi(0, "V9", 0)->PageCount(), 0) << "no order with that code: nothing prints";
}

TEST_F(VirmaniIspisTest, MarkedOrdersPrintInCodeOrderOnePerFormOrThreeToAStripPage)
{
    // For the marked orders the code is left empty. V2 is passed over, which leaves four pages,
    // and the amounts show that they come in the order V1, V3, V4, V5.
    auto pojedinacni = Ispisi(1, "", 0);
    ASSERT_EQ(pojedinacni->PageCount(), 4);
    const std::vector<std::vector<std::string>> poStranicama = {{"=1.234,56"}, {"=20,00"}, {"=30,00"}, {"=40,00"}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Iznosi(*pojedinacni, i), poStranicama[std::size_t(i)]);

    // Four orders at three to a page fill one page and leave V5 alone on the second.
    auto traka = Ispisi(1, "", 1);
    ASSERT_EQ(traka->PageCount(), 2);
    EXPECT_EQ(Iznosi(*traka, 0), (std::vector<std::string>{"=1.234,56", "=20,00", "=30,00"}));
    EXPECT_EQ(Iznosi(*traka, 1), (std::vector<std::string>{"=40,00"}));
    const auto& vrpce = traka->Page(0).Bands();
    ASSERT_EQ(vrpce.size(), 3u);
    // Forms on a strip follow each other every 382 layout units, so the second starts at 382 and
    // the third at 764.
    EXPECT_NEAR(vrpce[1].Top, LayoutUnitsToMm(382), 0.001);
    EXPECT_NEAR(vrpce[2].Top, LayoutUnitsToMm(2 * 382), 0.001);
    EXPECT_NEAR(traka->PaperWidth, 210.0, 1e-9);
    EXPECT_NEAR(traka->PaperHeight, 304.8, 1e-9);
}

TEST_F(VirmaniIspisTest, CopiesComeFromTheRequest)
{
    upit_->udKopije->SetPosition(3);
    // Called for the report it leaves in izvjestaj_; the pages themselves are not needed.
    Ispisi(0, "V1", 0);
    EXPECT_EQ(izvjestaj_->qrVirmani.PrinterSettings.Copies, 3);
    // Text typed past the limit is brought down to it: 5000 asked, 1000 copies in the printer
    // settings.
    upit_->edKopije->SetText("5000");
    Ispisi(0, "V1", 0);
    EXPECT_EQ(izvjestaj_->qrVirmani.PrinterSettings.Copies, 1000);
}

TEST_F(VirmaniIspisTest, TheRequestShowsTheOrdersOnTheScreenAndKeepsExitOffMeanwhile)
{
    upit_->Show();
    upit_->PostaviSifruVirmana("V1");
    upit_->rgLokacija->SetItemIndex(0);  // "Ekran"
    // Stands for a screen run under way. While the count is above zero the exit button is off and
    // closing is refused, so each +1 needs its -1 or the window could not be left.
    upit_->PromijeniBrojPregleda(+1);
    EXPECT_FALSE(upit_->bbIzlaz->Enabled());
    EXPECT_FALSE(upit_->CloseQuery()) << "no closing while a screen run is prepared";
    upit_->PromijeniBrojPregleda(-1);
    ASSERT_TRUE(vcltest::Click(upit_, "bbIspis"));
    EXPECT_TRUE(upit_->bbIzlaz->Enabled());
    Tfm0002000Preview* pregled = nullptr;
    // The request does not hand over the preview it opens, so it is looked up among the open forms
    // by its type.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* f = dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i))) pregled = f;
    ASSERT_NE(pregled, nullptr);
    EXPECT_EQ(pregled->Caption(), "Pregled izvještaja - Ispis virmana");
    EXPECT_EQ(pregled->lbStranica->Caption(), "od 1");
    pregled->Close();
    // Lets whatever Close left in the message queue run before the fixture is torn down.
    Application->ProcessMessages();
}

TEST_F(VirmaniIspisTest, TheRequestPrintsTheMarkedOrdersOnTheCurrentPrinter)
{
    ScratchDir izlaz;
    const std::string pdf = izlaz.File("virmani.pdf");
    // The file name is set on the shared printer object, so its former choice is kept and put back
    // before the PDF is examined.
    const PrinterChoice prije = Printer()->Choice();
    Printer()->SetFileName(pdf);
    upit_->Show();
    // The place of output is left as the window opens it, which sends the run to the printer and
    // not to the screen as index 0 did above.
    upit_->rgTipIspisa->SetItemIndex(1);
    ASSERT_TRUE(vcltest::Click(upit_, "bbIspis"));
    Printer()->SetChoice(prije);
    const std::string info = izlaz.File("info.txt");
    // Needs pdfinfo on the machine; a missing program or an unreadable PDF gives a nonzero result
    // and stops the test here.
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()), 0);
    std::ifstream ulaz(info);
    std::stringstream procitano;
    procitano << ulaz.rdbuf();
    // Four marked orders on single forms of 210 x 304.8 mm.
    EXPECT_NE(procitano.str().find("Pages:           4"), std::string::npos) << procitano.str();
    // In points of 1/72 inch, 210 mm is 595.3 and 304.8 mm, exactly 12 inches, is 864.
    EXPECT_NE(procitano.str().find("595 x 864 pts"), std::string::npos) << procitano.str();
}

TEST_F(VirmaniIspisTest, ACodePickedFromTheOrdersLandsOnlyInTheWindowThatAsked)
{
    // The picked code and the window it is meant for travel in two globals. Activation takes the
    // code only when the receiver is the activated window itself, and the test walks through
    // another receiver, the right one, and the right one without an edit in focus.
    upit_->Show();
    upit_->edVirmaniSifra->SetFocus();
    TForm drugi(nullptr);
    IzabranaVrijednost = Variant("V6");
    PrimateljIzbora = &drugi;  // picked for another window: left alone here
    upit_->OnActivate(upit_);
    EXPECT_EQ(upit_->edVirmaniSifra->Text(), "");
    EXPECT_FALSE(IzabranaVrijednost.IsNull());
    ZaboraviIzborZa(&drugi);  // that window goes: its code goes with it
    EXPECT_TRUE(IzabranaVrijednost.IsNull());

    IzabranaVrijednost = Variant("V7");
    PrimateljIzbora = upit_;
    // Taking the code also clears it, so activating the window again cannot write it a second
    // time.
    upit_->OnActivate(upit_);
    EXPECT_EQ(upit_->edVirmaniSifra->Text(), "V7");
    EXPECT_TRUE(IzabranaVrijednost.IsNull());
    EXPECT_EQ(vcltest::FocusedControl(upit_), upit_->edVirmaniSifra);

    upit_->bbIspis->SetFocus();  // not an edit: the code is dropped
    IzabranaVrijednost = Variant("V8");
    PrimateljIzbora = upit_;
    upit_->OnActivate(upit_);
    EXPECT_EQ(upit_->edVirmaniSifra->Text(), "V7");
    EXPECT_TRUE(IzabranaVrijednost.IsNull());
}

TEST(IznosVirmana, EqualsSignThousandsPointTwoDecimalsAndBlankForZero)
{
    const TFormatSettings prije = FormatSettings;
    // This test has no fixture, so it sets the Croatian separators itself. The checks are EXPECTs,
    // which do not return early, so the restore at the end is reached.
    FormatSettings = TFormatSettings::Croatian();
    struct Slucaj {
        double iznos;
        const char* tekst;
    };
    // Zero gives one space and not an empty text, 0.5 keeps its leading zero, a million gets two
    // thousands points, and the third decimal of 12.345 is rounded to give 12,35.
    for (const Slucaj s : {Slucaj{1234.56, "=1.234,56"},
                           Slucaj{0, " "},
                           Slucaj{0.5, "=0,50"},
                           Slucaj{1000000, "=1.000.000,00"},
                           Slucaj{12.345, "=12,35"}})
        EXPECT_EQ(IznosVirmana(s.iznos), s.tekst) << s.iznos;
    FormatSettings = prije;
}

TEST_F(VirmaniIspisTest, APrintedOrderReadsBackFromThePdfWithItsLettersAndAmount)
{
    Prekidac(1);
    auto pages = Ispisi(0, "V1", 0);
    ScratchDir izlaz;
    // Setting REPORT_TEST_KEEP to an existing directory keeps the PDF there for looking at;
    // otherwise it goes to the scratch directory.
    const char* cuvaj = std::getenv("REPORT_TEST_KEEP");
    const std::string pdf = cuvaj ? std::string(cuvaj) + "/virman.pdf" : izlaz.File("virman.pdf");
    std::string greska;
    ASSERT_TRUE(izvjestaj_->qrVirmani.ExportToPdf(pdf, &greska)) << greska;
    const std::string tekst = izlaz.File("virman.txt");
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + tekst + "'").c_str()), 0);
    std::ifstream ulaz(tekst);
    std::stringstream procitano;
    procitano << ulaz.rdbuf();
    // The names carry Č, Đ, Š and Ž on purpose: they read back only if the PDF maps its glyphs to
    // the right characters, which a look at the page would not prove.
    for (const char* ocekivano :
         {"N2 Čakovec d.o.o.", "N3 Đakovo", "U2 Šibenik", "U3 Žminj", "=1.234,56", "Split, 05.03.2024"})
        EXPECT_NE(procitano.str().find(ocekivano), std::string::npos) << ocekivano << "\n" << procitano.str();
}

}  // namespace

}  // namespace kontaro
