// The stock report request dialog: one dialog with twelve tabs on rows, the
// tab the openers ask for, the help context, the defaults and proposals, the
// look-ups, the checks and their messages, and a request to the preview or
// the printer.
#include "kontaro/stock/tests/IzvjestajiRobeTest.h"
#include "kontaro/common/testing/ZamjenskiRegistar.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Printers.h"

#include <functional>

namespace kontaro {

namespace {

// The fixture adds nothing to its base but a suite name of its own. A test first seeds heads,
// items, voucher lines or switches, then opens the dialog with Upit(tab), since the proposed
// numbers and labels are expected as soon as it is open. From there it sets fields, clicks bbIspis
// and judges the outcome by the message answered through a DialogScript and by the previews that
// Pregledi() returns.
class RobRepUpitTest : public IzvjestajiRobe {};

TEST_F(RobRepUpitTest, OneDialogOfTwelveTabsOnRowsWithTheirDefaultsAndTheAskedTab)
{
    // The seeds are picked so that each proposal has one possible source. Kind 55 has vouchers 3
    // and 7, so 7 is proposed; kind 56 has 4. The heads in warehouse 1 are delivery notes (kind
    // 11) numbered 5 and 9, and one receipt (kind 2) numbered 12.
    LinijaTemeljnice(55, 3);
    LinijaTemeljnice(55, 7);
    LinijaTemeljnice(56, 4);
    Glava(1, 11, 5, 1, Dan(2));
    Glava(2, 11, 9, 1, Dan(3));
    Glava(3, 2, 12, 1, Dan(3));
    Tfm2401000RobRepUpit* u = Upit(3);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Caption(), "Robno knjigovodstvo - izvještaji");
    EXPECT_EQ(u->BorderStyle, bsDialog);
    ASSERT_EQ(u->PageControl->PageCount(), 12);
    EXPECT_TRUE(u->PageControl->MultiLine) << "every caption on rows of tabs";
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgTemrek);
    EXPECT_EQ(u->HelpContext, 240100003) << "\"2401000\" and the tab in two digits";
    const char* natpisi[12] = {"Dnevnik skladišta",
                               "Kartice artikala",
                               "Prometi i salda kartica",
                               "Temeljnice glavne knjige",
                               "Specifikacije temeljnica",
                               "Specifikacije dokumenata po kontima",
                               "Popis artikala i usluga",
                               "Stanje automatske zalihe robe",
                               "Popisi skladišnih dokumenata",
                               "Radni nalozi",
                               "Ispis skladišnih dokumenata",
                               "Ulazne kalkulacije"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(u->PageControl->Pages(i)->Caption(), natpisi[i]);

    EXPECT_EQ(u->dnevnikSkladiste.edSifra->Text(), "1");
    EXPECT_EQ(u->dnevnikSkladiste.edNaziv->Text(), "Glavno skladište");
    EXPECT_EQ(u->edDnevnikKnjizenjeDo->Text(), "999999");
    EXPECT_EQ(u->edDnevnikDatumOd->Text(), "01.01.2024");
    // The upper date is today's, so the expected text is computed when the test runs, while the
    // lower one is the fixed first day of 2024.
    EXPECT_EQ(u->edDnevnikDatumDo->Text(), DateToStr(Date()));
    EXPECT_TRUE(u->cbDnevnikSvaKnj->Checked());
    EXPECT_EQ(u->edDnevnikNaslov->Text(), "Dnevnik robnog knjigovodstva god. 2024");
    EXPECT_EQ(u->kartice.rgRedoslijedKnj->ItemIndex(), 1) << "by the document's date";
    EXPECT_TRUE(u->kartice.cbNovaStrana->Checked());
    EXPECT_EQ(u->prometi.edNaslov->Text(), "Prometi kartica robnog knjigovodstva god. 2024");
    EXPECT_EQ(u->edTemrekBroj->Text(), "7") << "the highest voucher of receipts";
    EXPECT_EQ(u->edTemrekNaslov->Text(), "Robno knjigovodstvo - temeljnica ulaza robe god. 2024");
    EXPECT_EQ(u->edKalkNaslov->Text(), "Ulazne kalkulacije god. 2024");
    EXPECT_EQ(u->edNaloziGodina->Text(), "2024");
    EXPECT_EQ(u->cbIspisdokDokument->Text().substr(0, 3), "11 ") << "delivery notes first";
    EXPECT_EQ(u->cbPopisdokDokument->ItemIndex(), 0);
    EXPECT_EQ(u->edIspisdokBroj->Text(), "9") << "the last delivery note of warehouse 1";
    EXPECT_EQ(u->udKopije->Max, 1000);

    // The type's highest voucher and the title again on a change.
    u->rgTemrekTip->SetItemIndex(1);
    EXPECT_EQ(u->edTemrekBroj->Text(), "4");
    EXPECT_EQ(u->edTemrekNaslov->Text(), "Robno knjigovodstvo - temeljnica izlaza robe god. 2024");
    u->IzaberiIzvjestaj(4);
    u->rgTemspecTip->SetItemIndex(1);
    EXPECT_EQ(u->edTemspecNaslov->Text(), "Robno knjigovodstvo - specifikacija temeljnice izlaza robe god. 2024");

    // Tab 10: the last document of warehouse, kind and year, again on either change.
    for (int i = 0; i < u->cbIspisdokDokument->Items().Count(); ++i)
        if (u->cbIspisdokDokument->Items()[i].rfind("2 ", 0) == 0) u->cbIspisdokDokument->SetItemIndex(i);
    // The handler is called by hand after the item is chosen in code, so the check does not depend
    // on that selection raising the event. The search above compares the start of the text with "2
    // ", space included, so a two-digit kind beginning with 2 cannot match.
    if (u->cbIspisdokDokument->OnChange) u->cbIspisdokDokument->OnChange(u->cbIspisdokDokument);
    EXPECT_EQ(u->edIspisdokBroj->Text(), "12");
    // Here no handler is called by hand: changing the text of the warehouse field must itself
    // refresh both its name and the proposed number. With no receipt to find, the number becomes
    // empty and does not keep the earlier 12.
    u->ispisDokSkladiste.edSifra->SetText("3");
    EXPECT_EQ(u->edIspisdokBroj->Text(), "") << "warehouse 3 has no receipts";
    EXPECT_EQ(u->ispisDokSkladiste.edNaziv->Text(), "Veleprodaja");

    EXPECT_EQ(Upit(10), u) << "one dialog";
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgIspisdok);
    EXPECT_EQ(u->HelpContext, 240100010);
    // Tabs are numbered 0 to 11, so 12 is the first number past the end. It must neither fail nor
    // move the dialog from the tab set by the call before.
    Upit(12);
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgIspisdok) << "12 keeps the tab";
    Upit(6);
    // The dialog's own help context follows the tab number, 2401000 followed by 06, whereas the
    // page carries a separate value. The two are checked apart because they differ on this tab.
    EXPECT_EQ(u->HelpContext, 240100006);
    EXPECT_EQ(u->PageControl->ActivePage()->HelpContext, 240100100) << "the articles' sheet shares the cards' help";
}

TEST_F(RobRepUpitTest, LookUpsShowNamesAndTheArticleNameTicksItsOption)
{
    Tfm2401000RobRepUpit* u = Upit(0);
    ASSERT_NE(u, nullptr);
    u->dnevnikDokument.edSifra->SetText("11");
    EXPECT_FALSE(u->dnevnikDokument.edNaziv->Text().empty()) << "the kind's name";
    // An unknown code has to clear the name found for 11, or the dialog would show a name that
    // does not belong to the typed code.
    u->dnevnikDokument.edSifra->SetText("77");
    EXPECT_EQ(u->dnevnikDokument.edNaziv->Text(), "");
    u->dnevnikSkladiste.edSifra->SetText("2");
    EXPECT_EQ(u->dnevnikSkladiste.edNaziv->Text(), "") << "unit 2 is no warehouse";

    u->IzaberiIzvjestaj(1);
    // One letter is enough to find an article by the start of its name. The match then supplies
    // the code: the label shows "8 Matica" and SifraArtiklaKartice() gives 8. Clearing the text
    // unticks the option and brings the code back to 0, which stands for no article chosen.
    u->kartice.edRobaNaziv->SetText("m");
    EXPECT_TRUE(u->kartice.cbRobaNaziv->Checked());
    EXPECT_EQ(u->kartice.lbRobaNaziv->Caption(), "8 Matica");
    EXPECT_EQ(u->SifraArtiklaKartice(), 8);
    u->kartice.edRobaNaziv->SetText("");
    EXPECT_FALSE(u->kartice.cbRobaNaziv->Checked());
    EXPECT_EQ(u->SifraArtiklaKartice(), 0);

    u->IzaberiIzvjestaj(5);
    // This tick works the opposite way to the article's: it means all accounts, so typing an
    // account removes it and emptying the field restores it.
    u->edKontospecKonto->SetText("66");
    EXPECT_FALSE(u->cbKontospecSvakonta->Checked());
    u->edKontospecKonto->SetText("");
    EXPECT_TRUE(u->cbKontospecSvakonta->Checked());
}

TEST_F(RobRepUpitTest, ALetterOrTheButtonOpensTheWarehousesPicker)
{
    const std::vector<std::string> zamjenski = RegistrirajZamjenskeRegistre();
    Tfm2401000RobRepUpit* u = Upit(0);
    ASSERT_NE(u, nullptr);
    const auto izbornik = [] {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* r = dynamic_cast<TfmZamjenskiRegistar*>(Screen->Forms(i));
                r && r->Caption().find("Poslovne jedinice") != std::string::npos)
                return static_cast<TCustomForm*>(r);
        return static_cast<TCustomForm*>(nullptr);
    };
    vcltest::TypeText(u->dnevnikSkladiste.edSifra, "1s");
    EXPECT_EQ(u->dnevnikSkladiste.edSifra->Text(), "1") << "the letter is not typed";
    TCustomForm* prvi = izbornik();
    ASSERT_NE(prvi, nullptr) << "a letter opens the units' register";
    // The first picker must be gone before the button is tried, otherwise the search would find it
    // again and the second check would pass without the button doing anything.
    delete prvi;
    ASSERT_TRUE(vcltest::Click(u->dnevnikSkladiste.btIzbor));
    TCustomForm* drugi = izbornik();
    ASSERT_NE(drugi, nullptr) << "so does the button";
    delete drugi;
    for (const std::string& k : zamjenski) OdregistrirajFormu(k);
}

TEST_F(RobRepUpitTest, ChecksSayWhatIsWrongWhereItIsAndMakeNoReport)
{
    LinijaTemeljnice(55, 3);
    Tfm2401000RobRepUpit* u = Upit(0);
    ASSERT_NE(u, nullptr);
    // One refused request: the tab to show, a step that spoils its fields and returns the field
    // expected to get the focus, and the message. The cases run in order on the same dialog, so
    // what one leaves behind is still there for the next.
    struct Slucaj {
        int tab;
        std::function<TEdit*()> postavi;
        const char* poruka;
    };
    const Slucaj slucajevi[] = {
        {0,
         [u] {
             u->dnevnikSkladiste.edSifra->SetText("x");
             return u->dnevnikSkladiste.edSifra;
         },
         "Neispravan broj!"},
        {0,
         [u] {
             // Puts back the warehouse that the case before spoiled, as its message would
             // otherwise come first. Unticking all entries and choosing the other order bring the
             // date range into use, and 31 February has the right form but is no date. It stays in
             // the field afterwards, yet later cases expect their own messages, so a request is
             // checked on its active tab alone.
             u->dnevnikSkladiste.edSifra->SetText("1");
             u->cbDnevnikSvaKnj->SetChecked(false);
             u->rgDnevnikRedoslijed->SetItemIndex(1);
             u->edDnevnikDatumDo->SetText("31.02.2024");
             return u->edDnevnikDatumDo;
         },
         "Neispravan datum!"},
        {1,
         [u] {
             // Only the lower end of the alphabetical range is filled, so the focus is expected on
             // the empty upper end.
             u->kartice.cbRobaSvi->SetChecked(false);
             u->kartice.edRobaAbecOd->SetText("a");
             return u->kartice.edRobaAbecDo;
         },
         "Neispravan unos!"},
        {3,
         [u] {
             // Voucher 3 is the one seeded for kind 55, so 4 is a well-formed number without any
             // lines.
             u->edTemrekBroj->SetText("4");
             return u->edTemrekBroj;
         },
         "Broj temeljnice nema knjiženih stavaka!"},
        {10,
         [u] {
             u->edIspisdokBroj->SetText("");
             return u->edIspisdokBroj;
         },
         "Neispravan broj!"},
        {11,
         [u] {
             u->rgKalkKriterij->SetItemIndex(2);
             u->cbKalkSve->SetChecked(false);
             // A day and month without leading zeros must be accepted: if this date were refused,
             // the focus would land here and not on the upper date.
             u->edKalkDatumOd->SetText("1.1.2024");
             u->edKalkDatumDo->SetText("sutra");
             return u->edKalkDatumDo;
         },
         "Neispravan datum!"},
    };
    for (const Slucaj& s : slucajevi) {
        u->IzaberiIzvjestaj(s.tab);
        TEdit* polje = s.postavi();
        DialogScript script;
        // The answer is queued before the click because the message appears while the click is
        // being handled. Nothing pending afterwards shows that the expected message did come up.
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u) << s.poruka;
        // This message is left out of the focus check; for the other cases the focus must be on
        // the field that the case returned.
        if (std::string(s.poruka) != "Broj temeljnice nema knjiženih stavaka!") {
            EXPECT_EQ(vcltest::FocusedControl(u), polje) << s.poruka;
        }
        EXPECT_TRUE(Pregledi().empty());
    }

    // A valid voucher: its recapitulation in a preview.
    u->IzaberiIzvjestaj(3);
    u->edTemrekBroj->SetText("3");
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    EXPECT_EQ(Pregledi().size(), 1u);
}

TEST_F(RobRepUpitTest, TheAutomaticStockTabDoesNothingUnderTheManualMethod)
{
    Prekidac("metoda_zaliha", 0);
    Tfm2401000RobRepUpit* u = Upit(7);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->lbMetodaZaliha->Caption(), "Aktivna ručna metoda, ne možete koristiti ovaj izvještaj!");
    // On the journal's tab the same text brings "Neispravan broj!". Here no answer is queued, and
    // the click must end with no preview, though Izvjestaj still records the tab asked for.
    u->zalrobSkladiste.edSifra->SetText("x");  // not even checked
    DialogScript script;
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(Pregledi().empty());
    EXPECT_EQ(u->Izvjestaj, 7);
}

TEST_F(RobRepUpitTest, TheAverageMethodSaysSoOnItsTab)
{
    Prekidac("metoda_zaliha", 1);
    Tfm2401000RobRepUpit* u = Upit(7);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->lbMetodaZaliha->Caption(), "Aktivna metoda prosječnih cijena!");
}

TEST_F(RobRepUpitTest, TheScreenGetsAPreviewPerRequestAndThePrinterPrintsAtOnce)
{
    Glava(1, 2, 1, 1, Dan(2), {{"Partner", Variant(2)}});
    // Ten pieces at 12,50 make the 125,00 looked for on the first page of each preview.
    Stavke(1, 1, {{7, 10, 0, 12.5}});
    Tfm2401000RobRepUpit* u = Upit(0);
    ASSERT_NE(u, nullptr);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    auto p = Pregledi();
    ASSERT_EQ(p.size(), 2u) << "two independent reports";
    for (Tfm0002000Preview* pregled : p) {
        EXPECT_EQ(pregled->Caption(), "Pregled izvještaja - Dnevnik robnog knjigovodstva god. 2024");
        ASSERT_NE(pregled->QRPreview->QRPrinter(), nullptr);
        EXPECT_NE(pregled->QRPreview->QRPrinter()->FindText(0, "125,00"), nullptr);
    }
    EXPECT_TRUE(u->bbIzlaz->Enabled());
    // The dialog's later changes do not reach a report already made.
    u->edDnevnikNaslov->SetText("Drugi naslov");
    EXPECT_EQ(p[0]->QRPreview->QRPrinter()->Title, "Dnevnik robnog knjigovodstva god. 2024");
    delete p[0];
    delete p[1];
    ProcessPendingEvents();

    u->rgLokacija->SetItemIndex(1);
    u->edKopije->SetText("2");
    // The printer choice is shared by the whole process, so it is saved, pointed at a PDF file for
    // this one click and put back straight after.
    const PrinterChoice prije = Printer()->Choice();
    PrinterChoice pdf;
    pdf.pdfPath = izlaz_.File("ispis.pdf");
    Printer()->SetChoice(pdf);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    Printer()->SetChoice(prije);
    EXPECT_TRUE(Pregledi().empty());
    EXPECT_EQ(u->LokacijaIspisa, 1);
    // The exit status of the pipeline is that of grep, so 0 means the text was found in the PDF.
    // Looking for the changed title also proves that a new request takes the dialog's current
    // values.
    EXPECT_EQ(std::system(("pdftotext '" + pdf.pdfPath + "' - | grep -q 'Drugi naslov'").c_str()), 0)
        << "printed without a preview";
}

TEST_F(RobRepUpitTest, WhileAPreviewIsPreparedExitIsDisabledAndClosingOnlyMinimises)
{
    // Three hundred documents make the preparation long enough for the one-millisecond timer below
    // to fire while it is still running.
    for (int i = 1; i <= 300; ++i) {
        Glava(i, 2, i, 1, Dan(2), {{"Partner", Variant(2)}});
        Stavke(i, 1, {{7, 1, 0, 1}});
    }
    Tfm2401000RobRepUpit* u = Upit(0);
    ASSERT_NE(u, nullptr);
    bool provjereno = false;
    TTimer sat(nullptr);
    sat.SetInterval(1);
    sat.OnTimer = [&](TObject*) {
        // Waits until a preview exists, then acts once; later ticks do nothing. The close is
        // therefore tried in the middle of the click on bbIspis, and provjereno, checked at the
        // end, shows that this moment was really reached.
        if (provjereno || u->BrojPregleda() == 0) return;
        provjereno = true;
        EXPECT_FALSE(u->bbIzlaz->Enabled());
        u->Close();
    };
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    sat.SetEnabled(false);
    ASSERT_EQ(FormaKlase("Tfm2401000RobRepUpit"), u) << "a close while preparing leaves the dialog";
    EXPECT_TRUE(u->bbIzlaz->Enabled());
    EXPECT_TRUE(provjereno);
}

TEST_F(RobRepUpitTest, AReportThatCannotBeMadeSaysSoAndShowsNothing)
{
    Tfm2401000RobRepUpit* u = Upit(0);
    ASSERT_NE(u, nullptr);
    const std::string godina = PutGodine;
    // The path is changed after the dialog is open, so the failure comes from making the report
    // and not from opening the dialog. PutGodine is global and is restored right after the click
    // for whatever runs next.
    PutGodine = izlaz_.File("nema");
    DialogScript script;
    OdgovoriPoruci(script, "Izvještaj nije napravljen!", 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    PutGodine = godina;
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(Pregledi().empty());
    EXPECT_TRUE(u->bbIzlaz->Enabled());
}

}  // namespace

}  // namespace kontaro
