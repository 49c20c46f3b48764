// The invoicing request window: its nine tabs and their defaults, the help
// context, the linked boxes, the checks in their order, a tab going on to its
// print, and a preview that holds the window and prints its own pages.
#include "kontaro/invoicing/tests/IzvjestajiFaktTest.h"

#include <filesystem>

namespace kontaro {

namespace {

// Drives the invoicing request window as a user would: text goes into its boxes and clicks to its
// controls, and the tests read back the linked boxes, messages, focus and previews. Upit opens the
// window on a given tab and hands back the same window when asked again, so typed values carry
// over and the order of steps within a test matters. Rows that the defaults depend on are written
// before the window is opened. A click on print ends either in a scripted message or in a preview,
// which must be closed before the window can be left.
class FakRepUpit : public IzvjestajiFaktTest {};

TEST_F(FakRepUpit, NineTabsOnRowsWithTheirDefaultsAndTheHelpOfEach)
{
    Racun(2003, 4);
    Racun(2003, 5);
    // 9 is the highest number and the row written last, yet the default must be 5: the year is
    // compared before the number.
    Racun(2002, 9);
    Predracun(2003, 7);
    TekstPopisa("tekst_cjenici", 1, "Cijene su bez PDV-a.");
    // With price list 3 on record the default must still be 0, "Osnovni cjenik".
    Red("taCjeniciPop", PutSkupnePar, {{"Sifra", Variant(3)}, {"Naziv", Variant("Akcija")}});
    Tfm2500500FakRepUpit* u = Upit(5);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Caption(), "Fakturiranje u veleprodaji - izvještaji");
    EXPECT_TRUE(u->PageControl->MultiLine);
    const std::vector<std::string> natpisi = {"Ispis računa",
                                              "Ispis predračuna",
                                              "Ispis narudžbi",
                                              "Popis računa-kalkulacija",
                                              "Popis predračuna-kalkulacija",
                                              "Rekapitulacija prodaje po artiklima",
                                              "Popis cjenika",
                                              "Popis narudžbi",
                                              "Cjenici artikala-usluga"};
    // An ASSERT, because the loop below asks for pages 0 to 8 and must not run with fewer.
    ASSERT_EQ(u->PageControl->PageCount(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(u->PageControl->Pages(i)->Caption(), natpisi[std::size_t(i)]);
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgRekapart);
    // The number of the tab is the last digit of the help context: 250050000 + 5 here, and + 0 and
    // + 8 further down.
    EXPECT_EQ(u->HelpContext, 250050005);
    EXPECT_EQ(u->edRekapartNaslov->Text(), "Rekapitulacija prodaje po artiklima god. 2003");
    // The tabs are numbered 0 to 8, so 9 is the first number outside. The call is ignored and tab
    // 5 stays in front.
    u->IzaberiIzvjestaj(9);
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgRekapart) << "no such tab";

    // The last numbers of the whole table in (year, number) order.
    EXPECT_EQ(u->racun.edBroj->Text(), "5");
    EXPECT_EQ(u->racunkalk.edBroj->Text(), "5");
    EXPECT_EQ(u->predracun.edBroj->Text(), "7");
    EXPECT_EQ(u->predkalk.edBroj->Text(), "7");
    EXPECT_EQ(u->narudzba.edBroj->Text(), "") << "no order yet";
    EXPECT_EQ(u->racun.edGodina->Text(), "2003");
    EXPECT_FALSE(u->racun.edGodina->TabStop);
    EXPECT_EQ(u->racun.rgKriterij->Items()[0], "jedan račun sa brojem");
    EXPECT_EQ(u->narudzba.rgKriterij->Items()[2], "narudžbe od do datuma");
    // The blank at the end belongs to the expected caption; trimming it here would fail the
    // comparison.
    EXPECT_EQ(u->predkalk.rgKriterij->Items()[1], "računi od do broja ");
    EXPECT_TRUE(u->racun.cbSvi->Checked());
    EXPECT_EQ(u->racunkalk.edNaslov->Text(), "Popis računa-kalkulacija god. 2003");
    EXPECT_EQ(u->predkalk.edNaslov->Text(), "Popis predračuna-kalkulacija god. 2003");
    EXPECT_EQ(u->edNarupopNaslov->Text(), "Popis narudžbi god. 2003");
    EXPECT_EQ(u->edCjeniciNaslov->Text(), "Cjenik god. 2003");
    EXPECT_EQ(u->edCjeniciCjenik->Text(), "0") << "the first price list";
    EXPECT_EQ(u->edCjeniciCjenikNaziv->Text(), "Osnovni cjenik");
    EXPECT_EQ(u->edCjeniciDatum->Text(), DateToStr(Date()));
    EXPECT_EQ(u->rgCjeniciTipCjenika->ItemIndex(), 1);
    EXPECT_NE(u->edCjeniciTekstPrije->Text().find("Cijene su bez PDV-a."), std::string::npos);
    EXPECT_EQ(u->edCjeniciTekstIza->Text(), "");
    // Looks the controls up by name, since many of them are otherwise reached through the groups
    // racunkalk, predkalk and the filters. The names are compared as they stand, uneven spelling
    // included.
    for (const char* ime : {"edBrojKopija",
                            "upDownBrojKopija",
                            "cbRacunKalkSviKomerc",
                            "btRrekapartKlasDo",
                            "edRacunkalkJedinicaNaziv",
                            "cbCjeniciPCNula",
                            "edNarupopDobavljacNaziv"})
        EXPECT_NE(u->FindComponent(ime), nullptr) << ime;

    // Opened again: the same window on the other tab, with what was typed.
    u->racun.edBrojOd->SetText("2");
    EXPECT_EQ(Upit(0), u);
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgRacun);
    EXPECT_EQ(u->HelpContext, 250050000);
    EXPECT_EQ(u->racun.edBrojOd->Text(), "2");
    // Turns the page directly instead of through IzaberiIzvjestaj: the help context has to follow
    // the page control itself.
    ASSERT_TRUE(u->PageControl->SelectPage(u->pgCjenici));
    EXPECT_EQ(u->HelpContext, 250050008);
}

TEST_F(FakRepUpit, IncludeAllBoxesFollowTheirCodesAndTheHeadsAndItemsGoTogether)
{
    Tfm2500500FakRepUpit* u = Upit(3);
    KontroleFiltra& kupac = u->filtriRacunkalk[1];
    EXPECT_TRUE(kupac.svi->Checked());
    // The link works both ways: a code unticks "include all" and an emptied code ticks it again,
    // while ticking the box by hand clears the code together with its name.
    Upisi(kupac.sifra, "100");
    EXPECT_EQ(kupac.naziv->Text(), "Alfa d.o.o.");
    EXPECT_FALSE(kupac.svi->Checked());
    Upisi(kupac.sifra, "");
    EXPECT_TRUE(kupac.svi->Checked());
    Upisi(kupac.sifra, "100");
    ASSERT_TRUE(vcltest::Click(kupac.svi));
    EXPECT_EQ(kupac.sifra->Text(), "");
    EXPECT_EQ(kupac.naziv->Text(), "");
    // A code that is no number leaves the name and the box as they were.
    Upisi(kupac.sifra, "100");
    // 100 is typed first so that there is a name to keep. Text that cannot be read as a number
    // must neither clear that name nor tick the box.
    kupac.sifra->SetText("100x");
    EXPECT_EQ(kupac.naziv->Text(), "Alfa d.o.o.");
    EXPECT_FALSE(kupac.svi->Checked());

    // A warehouse shows its name only when it is one; a revenue unit any.
    Upisi(u->filtriRacunkalk[0].sifra, "2");
    // Code 2 does exist, as the revenue unit "Uprava" below shows, but it is no warehouse, so no
    // name may appear here.
    EXPECT_EQ(u->filtriRacunkalk[0].naziv->Text(), "");
    Upisi(u->filtriRacunkalk[0].sifra, "1");
    EXPECT_EQ(u->filtriRacunkalk[0].naziv->Text(), "Glavno skladište");
    Upisi(u->filtriRacunkalk[3].sifra, "2");
    EXPECT_EQ(u->filtriRacunkalk[3].naziv->Text(), "Uprava");
    u->IzaberiIzvjestaj(5);
    Upisi(u->filtriRekapart[2].sifra, "7");
    EXPECT_EQ(u->filtriRekapart[2].naziv->Text(), "Ana Đurić");

    KontroleDokumenta& k = u->predkalk;
    u->IzaberiIzvjestaj(4);
    // The first click unticks the heads and takes the items with them. The second ticks the items
    // and brings the heads back, so items without heads cannot be chosen from either side.
    ASSERT_TRUE(vcltest::Click(k.cbGlave));
    EXPECT_FALSE(k.cbStavke->Checked()) << "no items without heads";
    ASSERT_TRUE(vcltest::Click(k.cbStavke));
    EXPECT_TRUE(k.cbGlave->Checked());

    // Tab 5's dates, tab 8's kinds and customer.
    u->edRekapartDatumOd->SetText("01.01.2003");
    EXPECT_FALSE(u->cbRekapartSviDatumi->Checked());
    u->edRekapartDatumOd->SetText("");
    EXPECT_TRUE(u->cbRekapartSviDatumi->Checked());
    // Writes the ten boxes as digits in the order of the list, 1 for ticked. "0000010111"
    // therefore means PC, PCNula and the two texts. A new box must go into this list and into each
    // expected string at the same place.
    const auto kvacice = [u] {
        std::string s;
        for (TCheckBox* c : {u->cbCjeniciStanje,
                             u->cbCjeniciNC,
                             u->cbCjeniciMarza,
                             u->cbCjeniciAdresaKupca,
                             u->cbCjeniciOpisArtikla,
                             u->cbCjeniciPC,
                             u->cbCjeniciStanjeNula,
                             u->cbCjeniciPCNula,
                             u->cbCjeniciTekstPrije,
                             u->cbCjeniciTekstIza})
            s += c->Checked() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(kvacice(), "0000010111");
    u->IzaberiIzvjestaj(8);
    Upisi(u->edCjeniciKupac, "100");
    // Typing a customer ticks the address by itself; the change of kind that follows has to undo
    // exactly this.
    EXPECT_TRUE(u->cbCjeniciAdresaKupca->Checked());
    EXPECT_EQ(u->edCjeniciKupacNaziv->Text(), "Alfa d.o.o.");
    // Kind 0 ticks Stanje, NC and Marza and leaves PC ticked, but drops PCNula, both texts and the
    // address. Without the address the customer is emptied as well.
    u->rgCjeniciTipCjenika->SetItemIndex(0);
    EXPECT_EQ(kvacice(), "1110010000");
    EXPECT_EQ(u->edCjeniciKupac->Text(), "") << "unticking the address empties the customer";
    u->rgCjeniciTipCjenika->SetItemIndex(1);
    // The address stays off because its customer was emptied and does not come back with the kind.
    EXPECT_EQ(kvacice(), "0000010111") << "all back but the address";
}

TEST_F(FakRepUpit, TheChecksRunInOrderAndStopAtTheFirstWithItsMessage)
{
    Tfm2500500FakRepUpit* u = Upit(0);
    EXPECT_EQ(u->racun.edBroj->Text(), "") << "no invoice yet";
    // One failing check: the tab to show, what to type there, the box that must receive the focus
    // and the message expected.
    struct Slucaj {
        int tab;
        std::function<void()> postavi;
        TEdit* polje;
        const char* poruka;
    };
    // The cases share one window and run in this order, so each starts from what the earlier ones
    // typed. In the second the number is still empty too, and the focus on the year shows that the
    // year is checked first.
    const std::vector<Slucaj> slucajevi = {
        {0, [] {}, u->racun.edBroj, "Neispravan broj!"},
        {0, [u] { u->racun.edGodina->SetText("x"); }, u->racun.edGodina, "Neispravan broj!"},
        {1,
         [u] {
             // Only the upper number is left empty, so the check has to pass the lower one and
             // stop at the second box.
             u->predracun.rgKriterij->SetItemIndex(1);
             u->predracun.cbSvi->SetChecked(false);
             u->predracun.edBrojOd->SetText("1");
         },
         u->predracun.edBrojDo,
         "Neispravan broj!"},
        {3,
         [u] {
             // The number plays no part in this case but is needed by the next one, which goes
             // back to a single document and must get past it. 31 February has the form of a date
             // but is no day of the calendar.
             u->racunkalk.edBroj->SetText("1");
             u->racunkalk.rgKriterij->SetItemIndex(2);
             u->racunkalk.cbSvi->SetChecked(false);
             u->racunkalk.edDatumOd->SetText("31.02.2003");
         },
         u->racunkalk.edDatumOd,
         "Neispravan datum!"},
        {3,
         [u] {
             // The bad date from the case before is still in its box. The check reaches the
             // customer all the same, because dates are not looked at when one number is asked
             // for.
             u->racunkalk.rgKriterij->SetItemIndex(0);
             u->filtriRacunkalk[1].svi->SetChecked(false);
         },
         u->filtriRacunkalk[1].sifra,
         "Neispravan broj!"},
        {5,
         [u] {
             u->cbRekapartSviArtikli->SetChecked(false);
             u->edRekapartNazivOd->SetText("A");
         },
         u->edRekapartNazivDo,
         "Neispravan unos!"},
        {7,
         [u] {
             u->rgNarupopKriterij->SetItemIndex(1);
             u->cbNarupopSvi->SetChecked(false);
             // A valid date without leading zeros, so that the rewriting checked after the loop
             // can be seen. It must pass for the check to reach the upper date.
             u->edNarupopDatumOd->SetText("1.3.2003");
             u->edNarupopDatumDo->SetText("slovima");
         },
         u->edNarupopDatumDo,
         "Neispravan datum!"},
        {8, [u] { u->edCjeniciCjenik->SetText(""); }, u->edCjeniciCjenik, "Neispravan broj!"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.polje->Name());
        u->IzaberiIzvjestaj(s.tab);
        s.postavi();
        DialogScript script;
        // The answer has to be waiting before the click, because the message appears while the
        // click is still being handled. Pending at 0 afterwards proves that it really came.
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u);
        // The focus tells apart cases with the same message, such as an empty number and a bad
        // year.
        EXPECT_EQ(vcltest::FocusedControl(u), s.polje);
        EXPECT_TRUE(Pregledi().empty());
        // Undoes the "x" of the second case.
        u->racun.edGodina->SetText("2003");
    }
    EXPECT_EQ(u->edNarupopDatumOd->Text(), DateToStr(EncodeDate(2003, 3, 1))) << "rewritten in the short format";

    // A tab whose criteria pass goes on to its print without a word.
    u->IzaberiIzvjestaj(6);
    DialogScript tiho;
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    EXPECT_EQ(tiho.Pending(), 0u);
    ASSERT_EQ(Pregledi().size(), 1u);
    // Closing alone is not enough: the preview leaves the list once the waiting messages are
    // processed.
    Pregledi()[0]->Close();
    Application->ProcessMessages();
}

TEST_F(FakRepUpit, APreviewHoldsTheWindowAndPrintsTheFiguresItShows)
{
    for (int broj = 1; broj <= 3; ++broj) {
        Racun(2003, broj);
        // Invoice n has n pieces at 10 plus 22 per cent: 10 x 1,22 = 12,20 for the first, then
        // twice and three times that.
        StavkaGrupe(broj, 1, 1, 22, broj, 10, 0);
    }
    Tfm2500500FakRepUpit* u = Upit(0);
    // With "all" still ticked by default, the range of numbers takes in every invoice, hence the
    // caption below and the criterion on the last page.
    u->racun.rgKriterij->SetItemIndex(1);
    {
        DialogScript tiho;
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(tiho.Pending(), 0u);
    }
    ASSERT_EQ(Pregledi().size(), 1u);
    Tfm0002000Preview* p = Pregledi()[0];
    EXPECT_EQ(p->Caption(), "Pregled izvještaja - Svi izlazni računi");
    EXPECT_FALSE(u->bbIzlaz->Enabled()) << "while the preview is on the screen";
    // A disabled button would not stop the window from being closed in another way, so the
    // question asked before closing has to be answered with no as well.
    EXPECT_FALSE(u->CloseQuery());

    // Printing from the preview prints its pages: the total of one run.
    PrinterChoice pdf;
    pdf.pdfPath = izlaz_.File("ispis.pdf");
    // The printer must be pointed at the file before the click, as the click prints at once.
    Printer()->SetChoice(pdf);
    ASSERT_TRUE(vcltest::Click(p->sbIspis));
    ASSERT_TRUE(std::filesystem::exists(pdf.pdfPath));
    const std::string txt = izlaz_.File("ispis.txt");
    // Needs pdftotext on the path. -layout keeps a label and its amount on one line, which Redak
    // relies on.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.pdfPath + "' '" + txt + "'").c_str()), 0);
    std::ifstream ulaz(txt);
    std::stringstream tekst;
    tekst << ulaz.rdbuf();
    const auto s = Stranice(tekst.str());
    // Checked with an ASSERT because the total is read from the fourth page. If the print ran the
    // report again on top of the first sums, that page would show 146,40.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(Redak(s[3], "Sveukupno za izvještaj"), "Sveukupno za izvještaj 73,20");  // 12,20 + 24,40 + 36,60
    EXPECT_TRUE(Ima(s[3], "Kriterij ispisa: Svi dokumenti po broju"));

    // p must not be used after this: the preview is gone once the messages are processed, and only
    // then is the exit button enabled again.
    p->Close();
    Application->ProcessMessages();
    EXPECT_TRUE(Pregledi().empty());
    EXPECT_TRUE(u->bbIzlaz->Enabled());
}

}  // namespace

}  // namespace kontaro
