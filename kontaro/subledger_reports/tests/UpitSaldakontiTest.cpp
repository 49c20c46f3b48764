// The report request dialog of both ledgers: its tabs and initial criteria,
// the tab chosen by the openers, the help context, the checks and messages,
// the look-ups, and the road of a request to the preview or the printer.
#include "kontaro/subledger_reports/tests/IzvjestajiTest.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Printers.h"

namespace kontaro {

namespace {

class UpitTest : public IzvjestajiTest {};

TEST_F(UpitTest, OpensOnceWithNineTabsTheirDefaultsAndTheMatchingCardsTab)
{
    Stavka(IzvjestajiKupci(), 7, 1, "1200", 0, 10, 0);
    Stavka(IzvjestajiKupci(), 9, 2, "1200", 0, 10, 0);
    // Voucher 12 is the highest number but has type 52, so the dialog must still offer 9, the
    // higher of the type 51 vouchers 7 and 9.
    Stavka(IzvjestajiKupci(), 12, 3, "1200", 0, 10, 0, 52);  // payments: another voucher type
    TfmUpitSaldakonti* u = Upit(IzvjestajiKupci(), 9);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Caption(), "Saldakonti kupaca - izvještaji");
    EXPECT_EQ(u->PageControl->PageCount(), 9);
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgZatOtv) << "number 9 leaves a new dialog on its first tab";
    EXPECT_EQ(u->HelpContext, 210080007);
    EXPECT_EQ(u->edNaslovDnevnik->Text(), "Dnevnik kupaca god. 2003");
    EXPECT_EQ(u->edNaslovTemspec->Text(), "Kupci - specifikacija temeljnice izlaznih računa god. 2003");
    EXPECT_EQ(u->dnevnik.edOdDatum->Text(), "01.01.2003");
    EXPECT_EQ(u->dnevnik.edDoDatum->Text(), DateToStr(Date()));
    EXPECT_EQ(u->karticeStavke.edDoKnjizenje->Text(), "999999");
    EXPECT_EQ(u->kartice.edDoSifra->Text(), "999999");
    EXPECT_EQ(u->dnevnik.rgRedoslijed->ItemIndex(), 1);
    EXPECT_EQ(u->edTemrekBroj->Text(), "9") << "the last voucher of type 51";
    EXPECT_EQ(u->edTemspecBroj->Text(), "9");
    EXPECT_EQ(u->udKopije->Max, 1000);

    EXPECT_EQ(Upit(IzvjestajiKupci(), 3), u) << "one dialog";
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgTemRek);
    EXPECT_EQ(u->HelpContext, 210080004);
    // A number outside the tabs leaves an open dialog where it was, on the tab chosen before.
    Upit(IzvjestajiKupci(), 12);
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgTemRek);
}

TEST_F(UpitTest, TheSupplierTwinHasItsCaptionTitlesVoucherTypeAndTheTabSixTitles)
{
    Stavka(IzvjestajiDobavljaci(), 4, 1, "2200", 0, 0, 10);
    TfmUpitSaldakonti* u = Upit(IzvjestajiDobavljaci(), 0);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Caption(), "Saldakonti dobavljača - izvještaji");
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgDnevnik);
    EXPECT_EQ(u->HelpContext, 210080001);
    EXPECT_EQ(u->edNaslovRocnost->Text(), "Rokovi dospjeća plaćanja dobavljačima god. 2003");
    EXPECT_EQ(u->edTemrekBroj->Text(), "4");
    // A title typed by the user is replaced as soon as the box changes: ticking and clearing it
    // each write a full title of their own.
    u->edNaslovZatotv->SetText("moj naslov");
    u->cbZatotvZatvorene->SetChecked(true);
    EXPECT_EQ(u->edNaslovZatotv->Text(), "Kartice zatvaranja - zatvorene i otvorene stavke dobavljača god. 2003");
    u->cbZatotvZatvorene->SetChecked(false);
    EXPECT_EQ(u->edNaslovZatotv->Text(), "Kartice zatvaranja - otvorene stavke dobaljača god. 2003");
}

TEST_F(UpitTest, TheVoucherNumberMustBeANumberWithPostedLines)
{
    Stavka(IzvjestajiKupci(), 7, 1, "1200", 0, 10, 0);
    // Voucher 8 has lines, but of type 52. The tab takes invoice vouchers, so 8 is refused with
    // the same message as 99, which has no lines at all; 7a already fails as a number.
    Stavka(IzvjestajiKupci(), 8, 2, "1200", 0, 10, 0, 52);
    TfmUpitSaldakonti* u = Upit(IzvjestajiKupci(), 3);
    ASSERT_NE(u, nullptr);
    struct Slucaj {
        const char* broj;
        const char* poruka;
    };
    for (const Slucaj& s : {Slucaj{"7a", "Neispravan broj!"},
                            Slucaj{"8", "Broj temeljnice nema knjiženih stavaka!"},
                            Slucaj{"99", "Broj temeljnice nema knjiženih stavaka!"}}) {
        u->edTemrekBroj->SetText(s.broj);
        // The answer is queued before the click, because the click brings up the message box and
        // returns after it is closed. Pending() at 0 then proves that the box with this text
        // appeared.
        DialogScript script;
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u) << s.broj;
        EXPECT_TRUE(Pregledi().empty()) << s.broj;
    }
}

TEST_F(UpitTest, TheSinglePartnerOptionStillChecksTheItemCriteria)
{
    TfmUpitSaldakonti* u = Upit(IzvjestajiKupci(), 1);
    ASSERT_NE(u, nullptr);
    u->kartice.cbNaziv->SetChecked(true);
    u->kartice.cbSvi->SetChecked(false);
    // With cbNaziv set the name bounds are not checked, so the empty one must not produce a
    // message ahead of the date error.
    u->kartice.edOdAbec->SetText("");  // not read with one partner
    u->karticeStavke.cbSvi->SetChecked(false);
    // February has no 31st, so the text has the form of a date but is none.
    u->karticeStavke.edDoDatum->SetText("31.02.2003");
    DialogScript script;
    OdgovoriPoruci(script, "Neispravan datum!", 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(vcltest::FocusedControl(u), u->karticeStavke.edDoDatum);
    EXPECT_TRUE(Pregledi().empty());

    u->IzaberiIzvjestaj(2);
    u->prometi.cbNaziv->SetChecked(true);
    u->prometiStavke.cbSvi->SetChecked(false);
    // Order 0 selects by posting number, which makes the posting edits, and not the date edits,
    // the ones that are checked.
    u->prometiStavke.rgRedoslijed->SetItemIndex(0);
    u->prometiStavke.edOdKnjizenje->SetText("x");
    OdgovoriPoruci(script, "Neispravan broj!", 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(vcltest::FocusedControl(u), u->prometiStavke.edOdKnjizenje);
}

TEST_F(UpitTest, ChecksOfTheOtherTabsSayWhatIsWrongWhereItIs)
{
    TfmUpitSaldakonti* u = Upit(IzvjestajiKupci(), 0);
    ASSERT_NE(u, nullptr);
    struct Slucaj {
        int tab;
        std::function<TEdit*()> postavi;
        const char* poruka;
    };
    const Slucaj slucajevi[] = {
        {0,
         [u] {
             u->dnevnik.cbDokument->SetChecked(true);
             u->dnevnik.edDokument->SetText("a");
             return u->dnevnik.edDokument;
         },
         "Neispravan broj!"},
        {1,
         [u] {
             u->kartice.cbSvi->SetChecked(false);
             u->kartice.edOdAbec->SetText("A");
             u->kartice.edDoAbec->SetText(" ");
             return u->kartice.edDoAbec;
         },
         "Neispravan unos!"},
        {5,
         [u] {
             u->cbKontospecSvakonta->SetChecked(false);
             u->edKontospecKonto->SetText("");
             return u->edKontospecKonto;
         },
         "Neispravan broj!"},
        {5,
         [u] {
             // Turns all accounts back on, since the case before left the account empty and would
             // otherwise still be in error; then month 13 fails as a date.
             u->cbKontospecSvakonta->SetChecked(true);
             u->edOdKontospecDatum->SetText("1.13.2003");
             return u->edOdKontospecDatum;
         },
         "Neispravan datum!"},
    };
    for (const Slucaj& s : slucajevi) {
        // The cases share one dialog and leave their bad input behind. That does not disturb the
        // later ones, because the tab on show is the one checked.
        u->IzaberiIzvjestaj(s.tab);
        TEdit* ed = s.postavi();
        DialogScript script;
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u) << s.poruka;
        EXPECT_EQ(vcltest::FocusedControl(u), ed) << s.poruka;
    }
    EXPECT_TRUE(Pregledi().empty());
}

TEST_F(UpitTest, NameEditsFindThePartnerAtOrAfterTheTypedNameAndKindEditsTheirName)
{
    Partner(5, "Beta d.o.o.");
    Partner(3, "Delta obrt");
    Konto("1200", "Kupci u zemlji");
    TfmUpitSaldakonti* u = Upit(IzvjestajiKupci(), 1);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->kartice.SifraPartnera, 0) << "no name typed yet";
    // Beta sorts before c and Delta after it, so partner 3 is found, whatever the order of the
    // codes. Letter case is ignored: by byte value a small c would come after Delta.
    u->kartice.edNaziv->SetText("c");
    EXPECT_EQ(u->kartice.SifraPartnera, 3);
    EXPECT_EQ(u->kartice.lbNaziv->Caption(), "3 Delta obrt");
    u->prometi.edNaziv->SetText("BETA");
    EXPECT_EQ(u->prometi.SifraPartnera, 5);
    u->dnevnik.edDokument->SetText("2");
    EXPECT_EQ(u->dnevnik.edNazivDokumenta->Text(), "Knjižna obavijest");
    // An unknown kind clears the name found for kind 2, so that no stale name stays beside the new
    // number.
    u->dnevnik.edDokument->SetText("7");
    EXPECT_EQ(u->dnevnik.edNazivDokumenta->Text(), "");
    u->edKontospecKonto->SetText("1200");
    EXPECT_EQ(u->edKontospecNazivkonta->Text(), "A Kupci u zemlji");
}

TEST_F(UpitTest, ThePrinterTakesTheReportAtOnceWithItsCopies)
{
    Partner(1, "Alfa");
    Dokument(IzvjestajiKupci(), 1, 1, 1, 1, 100, Dan(3));
    TfmUpitSaldakonti* u = Upit(IzvjestajiKupci(), 0);
    ASSERT_NE(u, nullptr);
    u->rgLokacija->SetItemIndex(1);
    u->edKopije->SetText("3");
    // The printer object is shared, so its choice is saved and put back after the click. With
    // pdfPath set, the printout goes to a file that can be read back.
    const PrinterChoice prije = Printer()->Choice();
    PrinterChoice pdf;
    pdf.pdfPath = izlaz_.File("ispis.pdf");
    Printer()->SetChoice(pdf);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    Printer()->SetChoice(prije);
    EXPECT_TRUE(Pregledi().empty());
    EXPECT_EQ(u->BrojKopija(), 3);
    // The status of the pipe is that of grep -q, so 0 means the title was found. The test needs
    // pdftotext on the path.
    EXPECT_EQ(std::system(("pdftotext '" + pdf.pdfPath + "' - | grep -q 'Dnevnik kupaca god. 2003'").c_str()), 0)
        << "printed without a preview";
}

TEST_F(UpitTest, EveryRequestHasItsOwnPreviewAndThePreviewKeepsItsPagesWhenTheReportIsGone)
{
    Partner(1, "Alfa");
    Dokument(IzvjestajiKupci(), 1, 1, 1, 1, 100, Dan(3));
    TfmUpitSaldakonti* u = Upit(IzvjestajiKupci(), 0);
    ASSERT_NE(u, nullptr);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    const auto p = Pregledi();
    ASSERT_EQ(p.size(), 2u);
    // By now both clicks have returned. Each preview must still hold finished pages, which shows
    // that they do not depend on the report that made them.
    for (Tfm0002000Preview* pregled : p) {
        EXPECT_EQ(pregled->Caption(), "Pregled izvještaja - Dnevnik kupaca god. 2003");
        ASSERT_NE(pregled->QRPreview->QRPrinter(), nullptr);
        EXPECT_TRUE(pregled->QRPreview->QRPrinter()->Finished());
        EXPECT_NE(pregled->QRPreview->QRPrinter()->FindText(0, "100,00"), nullptr);
    }
    EXPECT_TRUE(u->bbIzlaz->Enabled());
}

TEST_F(UpitTest, WhileAPreviewIsPreparedExitIsDisabledAndTheDialogStays)
{
    // Three hundred partners with an invoice each make the preparation long enough for the 1 ms
    // timer to fire during it.
    for (int i = 1; i <= 300; ++i) {
        Partner(i, "Partner " + std::to_string(i));
        Dokument(IzvjestajiKupci(), i, 1, i, i, 10, Dan(3));
    }
    TfmUpitSaldakonti* u = Upit(IzvjestajiKupci(), 0);
    ASSERT_NE(u, nullptr);
    bool provjereno = false;
    TTimer sat(nullptr);
    sat.SetInterval(1);
    sat.OnTimer = [&](TObject*) {
        if (provjereno || u->BrojPregleda() == 0) return;
        provjereno = true;
        EXPECT_FALSE(u->bbIzlaz->Enabled());
        // Called while the click is still preparing the report: a dialog freed here would leave
        // that click working on a dead object.
        u->Close();
        if (u->FormStyle() == fsMDIChild) {
            EXPECT_EQ(u->WindowState(), wsMinimized) << "minimised, not freed";
        }
    };
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    sat.SetEnabled(false);
    // Compares the address before u is used again; had the dialog been freed, the ASSERT would end
    // the test before the next line touches it.
    ASSERT_EQ(FormaKlase("Tfm2100800KupciRepUpit"), u) << "a close while preparing leaves the dialog";
    EXPECT_TRUE(u->bbIzlaz->Enabled());
    // Without this the test would pass even if the timer had not fired during the preparation.
    EXPECT_TRUE(provjereno);
}

TEST_F(UpitTest, AReportThatCannotBeMadeSaysSoAndShowsNothing)
{
    TfmUpitSaldakonti* u = Upit(IzvjestajiKupci(), 0);
    ASSERT_NE(u, nullptr);
    const std::string godina = PutGodine;
    // PutGodine is shared by the tests. It is pointed at a path that was not created after the
    // dialog has opened, so that the failure falls on the report, and it is restored before the
    // checks.
    PutGodine = izlaz_.File("nema");
    DialogScript script;
    OdgovoriPoruci(script, "Izvještaj nije napravljen!", 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    PutGodine = godina;
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(Pregledi().empty());
    // Exit is disabled during the preparation, so the failure path has to enable it again too.
    EXPECT_TRUE(u->bbIzlaz->Enabled());
}

}  // namespace

}  // namespace kontaro
