// The payroll report request window: its tabs and the defaults taken from the
// last pay period, the code edits with their names, the checks of each tab,
// the previews that hold the window, the printer with its copies, and the
// register lists read back from their PDFs.
#include "kontaro/payroll/_3101301OpRepRazdoblja.h"
#include "kontaro/payroll/_3101302OpRepDoprinosi.h"
#include "kontaro/payroll/_3101303OpRepVrsterada.h"
#include "kontaro/payroll/tests/IzvjestajiPlaceTest.h"

#include "platform/base/DateFormat.h"
#include "platform/vcl/Printers.h"

#include <filesystem>

namespace kontaro {

namespace {

// The tests seed tables, open the request window with Upit and set its edits. Then they either
// click the print button, to follow checks, previews and printer, or take the criteria from the
// window, build a report from them and read its PDF as text. Razdoblja has to run before Upit
// where the defaults matter, because the window takes them from the last period when it opens.
class OpRepUpitTest : public IzvjestajiPlaceTest {
protected:
    static void Razdoblja()
    {
        // February is added last on purpose. The last period must be found by its code and not by
        // the order of entry, and the list has to sort the three.
        Razdoblje("20260101", EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31));
        Razdoblje("20260301", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
        Razdoblje("20260201", EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28));
        TData d;
        OtvoriTablicu(d.taRazdoblja, PutSkupnePar);
        // Only March gets a name and a pay date. The date falls in April, so a default taken from
        // the pay date (4) can be told from one taken from the period itself (3).
        ASSERT_TRUE(d.taRazdoblja->FindKey({Variant("20260301")}));
        d.taRazdoblja->Edit();
        d.taRazdoblja->FieldByName("Naziv")->SetAsString("Ožujak");
        d.taRazdoblja->FieldByName("DatumIsplate")->SetAsDateTime(EncodeDate(2026, 4, 10));
        d.taRazdoblja->Post();
    }
    // The code is the order number plus 100, so order number 3 has code 103. A range by order
    // number that looked at codes by mistake would find nothing.
    static void Doprinos(int redBr, const std::string& naziv, int tip = 1, double stopa = 15)
    {
        TData d;
        DodajRed(d.taDoprinosi,
                 PutSkupne,
                 {{"Sifra", Variant(redBr + 100)},
                  {"RedBr", Variant(redBr)},
                  {"Naziv", Variant(naziv)},
                  {"Tip_doprinosa", Variant(tip)},
                  {"Skupina_rada", Variant(1)},
                  {"Stopa", Variant(stopa)}});
    }
};

TEST_F(OpRepUpitTest, OpensOnTheAskedTabWithTheLastPeriodEverywhere)
{
    Razdoblja();
    Tfm3101300OpRepUpit* u = Upit(4);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Caption(), "Obračun plaća - izvještaji");
    EXPECT_EQ(u->PageControl->PageCount(), 10);
    EXPECT_TRUE(u->PageControl->MultiLine) << "the tabs in rows";
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgRekpod);
    EXPECT_EQ(u->HelpContext, 310130005);
    // A period's name is built from its two dates and its own name after a space. All four period
    // edits must show the same one.
    const std::string ime = DateToStr(EncodeDate(2026, 3, 1)) + " - " + DateToStr(EncodeDate(2026, 3, 31)) + " Ožujak";
    for (auto [sifra, naziv] : {std::pair{u->edPlalisticiRazdoblje, u->edPlalisticiRazdobljeNaziv},
                                {u->edRekpodRazdoblje, u->edRekpodRazdobljeNaziv},
                                {u->edPlalistaRazdoblje, u->edPlalistaRazdobljeNaziv},
                                {u->edPotpListaRazdoblje, u->edPotplistaRazdobljeNaziv}}) {
        EXPECT_EQ(sifra->Text(), "20260301");
        EXPECT_EQ(naziv->Text(), ime);
    }
    EXPECT_EQ(u->edIdMjesec->Text(), "4") << "the month of the pay date";
    EXPECT_EQ(u->edIdGodina->Text(), "2026");
    EXPECT_EQ(u->edPKGodina->Text(), "2026");
    EXPECT_EQ(u->edKardjGodina->Text(), "2026");
    EXPECT_EQ(u->edRazdobljaNaslov->Text(), "Popis obračunskih razdoblja");
    EXPECT_EQ(u->edDoprinosiNaslov->Text(), "Popis doprinosa plaća");
    EXPECT_EQ(u->edVrsteradaNaslov->Text(), "Popis vrsta rada");
    EXPECT_EQ(u->edPotplistaNaslov->Text(), "Potpisna lista djelatnika");
    EXPECT_TRUE(u->cbRazdobljaSvi->Checked());
    EXPECT_TRUE(u->cbPotplistaDvostrukiRazmak->Checked());
    EXPECT_FALSE(u->cbKardjSumarna->Checked());
    EXPECT_EQ(u->udKopije->Max, 1000);
    EXPECT_EQ(u->bbIspis->Hint(), "Ispis izvještaja na tekuću lokaciju");

    // Asking again brings back the same window and only changes the tab.
    EXPECT_EQ(Upit(2), u) << "one window";
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgVrsteRada);
    // The ten tabs are numbered 0 to 9, so 10 is out of range and the current tab stays.
    Upit(10);
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgVrsteRada);
}

TEST_F(OpRepUpitTest, CodeEditsShowTheirNamesAndAPeriodCodeKeepsEightCharacters)
{
    Razdoblja();
    Radnik(7, "Šimić", "Željka");
    Tfm3101300OpRepUpit* u = Upit(3);
    ASSERT_NE(u, nullptr);
    // Ten characters go in and the last two are cut, which leaves a code that exists, so the name
    // is found as well.
    u->edPlalisticiRazdoblje->SetText("2026020199");
    EXPECT_EQ(u->edPlalisticiRazdoblje->Text(), "20260201");
    // February has no name of its own, so the text ends with the space that would stand before it.
    EXPECT_EQ(u->edPlalisticiRazdobljeNaziv->Text(),
              DateToStr(EncodeDate(2026, 2, 1)) + " - " + DateToStr(EncodeDate(2026, 2, 28)) + " ");
    // An incomplete code matches no period, and the name of the previous one must not stay beside
    // it.
    u->edPlalisticiRazdoblje->SetText("2026");
    EXPECT_EQ(u->edPlalisticiRazdobljeNaziv->Text(), "");
    u->edPlalisticiRadnik->SetText("7");
    EXPECT_EQ(u->edPlalisticiRadnikNaziv->Text(), "Šimić Željka");
    // Text that is not a number empties the name just like an unknown code.
    u->edPlalisticiRadnik->SetText("x");
    EXPECT_EQ(u->edPlalisticiRadnikNaziv->Text(), "");
    u->edKardjJedinica->SetText("1");
    EXPECT_EQ(u->edKardjJedinicaNaziv->Text(), "Uprava");
}

TEST_F(OpRepUpitTest, EachTabChecksItsEditsAndFocusesTheFaultyOne)
{
    Razdoblja();
    Tfm3101300OpRepUpit* u = Upit(0);
    ASSERT_NE(u, nullptr);
    u->Show();
    // One case is a tab, a step that spoils one edit, the edit that must get the focus, and the
    // message expected.
    struct Slucaj {
        int tab;
        std::function<void()> pripremi;
        TEdit* polje;
        const char* poruka;
    };
    // The cases share one window and nothing is reset between them, so their order matters. The
    // second case on tab 0 works only because the first cleared the box for all periods: it mends
    // the lower code to "1", and the check moves on to the empty upper one.
    const std::vector<Slucaj> slucajevi = {
        {0,
         [u] {
             u->cbRazdobljaSvi->SetChecked(false);
             u->edRazdobljaSifraOd->SetText("2026a");
         },
         u->edRazdobljaSifraOd,
         "Neispravan broj!"},
        {0, [u] { u->edRazdobljaSifraOd->SetText("1"); }, u->edRazdobljaSifraDo, "Neispravan broj!"},
        {1, [u] { u->cbDoprinosiSvi->SetChecked(false); }, u->edDoprinosiSifraOd, "Neispravan broj!"},
        {2,
         [u] {
             u->cbVrsteradaSvi->SetChecked(false);
             u->edVrsteradaSifraOd->SetText("1");
         },
         u->edVrsteradaSifraDo,
         "Neispravan broj!"},
        {2, [u] { u->rgVrsteradaRedoslijed->SetItemIndex(1); }, u->edVrsteradaNazivOd, "Neispravan unos!"},
        {3, [u] { u->rgPlalisticiKriterij->SetItemIndex(2); }, u->edPlalisticiRadnik, "Neispravan broj!"},
        {3, [u] { u->rgPlalisticiKriterij->SetItemIndex(1); }, u->edPlalisticiJedinice, "Neispravan broj!"},
        {4, [u] { u->edRekpodRazdoblje->SetText(""); }, u->edRekpodRazdoblje, "Neispravan broj!"},
        {5, [u] { u->edIdMjesec->SetText(" "); }, u->edIdMjesec, "Neispravan broj!"},
        {6, [u] { u->cbPKSvi->SetChecked(false); }, u->edPKRadnik, "Neispravan broj!"},
        {7, [u] { u->rgKardjKriterij->SetItemIndex(2); }, u->edKardjRadnik, "Neispravan broj!"},
        {8, [u] { u->rgPlalistaKriterij->SetItemIndex(1); }, u->edPlalistaJedinice, "Neispravan broj!"},
        {9, [u] { u->edPotpListaRazdoblje->SetText("ab"); }, u->edPotpListaRazdoblje, "Neispravan broj!"},
    };
    for (const Slucaj& s : slucajevi) {
        // The tab is chosen before the case is prepared, as the print button checks the tab that
        // is showing.
        u->IzaberiIzvjestaj(s.tab);
        s.pripremi();
        DialogScript script;
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u) << s.tab << " " << s.polje->Name();
        // The focus tells the user which edit is wrong, since several cases share the same
        // message.
        EXPECT_EQ(u->ActiveControl(), s.polje) << s.tab << " " << s.polje->Name();
        EXPECT_TRUE(Pregledi().empty());
    }
    // Whole firm on the pay-slip tab: only the period is checked, and the slips are made (none here).
    KreirajTablice(firma_, {"opDoprinosi"});
    // Index 0 stands for the whole firm, so the unit and employee edits that failed above no
    // longer count. The message about an empty report proves that the checks were passed and the
    // report was tried.
    u->IzaberiIzvjestaj(3);
    u->rgPlalisticiKriterij->SetItemIndex(0);
    {
        DialogScript script;
        OdgovoriPoruci(script, report::kPrazanIzvjestaj, 1);
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u);
    }
    // The posting card of the whole firm: only the year is checked, and the cards are made (none here).
    u->IzaberiIzvjestaj(7);
    u->rgKardjKriterij->SetItemIndex(0);
    // Both edits are emptied to show that they are not looked at for the whole firm.
    u->edKardjJedinica->SetText("");
    u->edKardjRadnik->SetText("");
    DialogScript script;
    OdgovoriPoruci(script, report::kPrazanIzvjestaj, 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(OpRepUpitTest, TwoPreviewsKeepExitDisabledUntilBothCloseAndClosingOnlyMinimises)
{
    Razdoblja();
    Tfm3101300OpRepUpit* u = Upit(0);
    ASSERT_NE(u, nullptr);
    // Each click opens a preview of its own, and the window has to count them: the exit button
    // comes back only when the last one closes.
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    auto p = Pregledi();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->Caption(), "Pregled izvještaja - Popis obračunskih razdoblja");
    EXPECT_FALSE(u->bbIzlaz->Enabled());
    // With previews open, closing must not destroy the window, as they still belong to it.
    u->Close();
    // Messages are processed after each close, because a form may be released only when its queued
    // message is handled. Checked earlier, the form could still be found.
    Application->ProcessMessages();
    ASSERT_EQ(FormaKlase("Tfm3101300OpRepUpit"), u) << "the window stays";
    // The minimised state is checked only when the window is an MDI child.
    if (u->FormStyle() == fsMDIChild) {
        EXPECT_EQ(u->WindowState(), wsMinimized);
    }
    p[0]->Close();
    Application->ProcessMessages();
    EXPECT_EQ(Pregledi().size(), 1u);
    EXPECT_FALSE(u->bbIzlaz->Enabled());
    p[1]->Close();
    Application->ProcessMessages();
    EXPECT_TRUE(Pregledi().empty());
    EXPECT_TRUE(u->bbIzlaz->Enabled());
    // With no preview left, the same window really closes and can no longer be found.
    ASSERT_TRUE(vcltest::Click(u->bbIzlaz));
    Application->ProcessMessages();
    EXPECT_EQ(FormaKlase("Tfm3101300OpRepUpit"), nullptr);
}

TEST_F(OpRepUpitTest, ThePrinterTakesTheReportWithItsCopiesWithoutAPreviewAndTheChosenPrinterStays)
{
    Razdoblja();
    Tfm3101300OpRepUpit* u = Upit(0);
    ASSERT_NE(u, nullptr);
    // The printer choice is shared by the whole program, so it is kept here and put back right
    // after the print, ahead of the assertions that could end the test early.
    const PrinterChoice prije = Printer()->Choice();
    const std::string pdf = izlaz_.File("ispis.pdf");
    {
        DialogScript script;
        // The printer setup dialog is answered with a file path, so the print ends up in a PDF
        // that can be read back.
        script.Expect({.kind = "printer-setup"}).AnswerText(pdf);
        ASSERT_TRUE(vcltest::Click(u->bbPromjenaPisaca));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Printer()->Choice().pdfPath, pdf) << "the printer of later prints";
    // Index 1 sends the report to the printer, so no preview opens and the exit button stays
    // enabled.
    u->rgLokacija->SetItemIndex(1);
    u->edKopije->SetText("3");
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    Printer()->SetChoice(prije);
    EXPECT_TRUE(Pregledi().empty());
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string tekst = izlaz_.File("ispis.txt");
    // The PDF is turned into text by the pdftotext program, which must be installed where the
    // tests run. The quotes keep paths with spaces whole.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + tekst + "'").c_str()), 0);
    std::ifstream ulaz(tekst);
    std::stringstream s;
    s << ulaz.rdbuf();
    EXPECT_TRUE(Ima(s.str(), "Popis obračunskih razdoblja")) << "printed without a preview";
    EXPECT_EQ(u->BrojKopija(), 3);
    EXPECT_EQ(u->KriterijiRazdoblja().kopije, 3) << "the copies go to the printer with the report";
    EXPECT_TRUE(u->bbIzlaz->Enabled());
}

TEST_F(OpRepUpitTest, APrintThatCannotBeMadeSaysWhatFailedAndShowsNothing)
{
    Tfm3101300OpRepUpit* u = Upit(1);
    ASSERT_NE(u, nullptr);
    const std::string skupne = PutSkupne;
    // The shared data path is pointed at a folder named "nema" once the window is open, so only
    // the making of the report fails. It is put back before the checks, because other tests use
    // the same variable.
    PutSkupne = izlaz_.File("nema");
    DialogScript script;
    OdgovoriPoruci(script, "Izvještaj nije napravljen!", 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    PutSkupne = skupne;
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(Pregledi().empty());
    // A failed print must not count as an open preview, or the window could not be left.
    EXPECT_TRUE(u->bbIzlaz->Enabled());
}

// --- the lists ---------------------------------------------------------------

TEST_F(OpRepUpitTest, ThePeriodsListTwoLinesAPeriodWithTheFurnitureAndTheCount)
{
    Razdoblja();
    Tfm3101300OpRepUpit* u = Upit(0);
    ASSERT_NE(u, nullptr);
    // The criteria come from the window's defaults, which ask for all periods. The report is then
    // built directly, without a click or a preview.
    KriterijiIspisa k = u->KriterijiRazdoblja();
    Tfm3101301OpRepRazdoblja sve(k);
    const std::string t = Pdf(sve.qrReport);
    EXPECT_TRUE(Ima(t, "Stranica: 1")) << t;
    EXPECT_TRUE(Ima(t, "Ispisano: ")) << t;
    EXPECT_TRUE(Ima(t, "Obrt Šimić Đakovo Žitna 3")) << t;
    EXPECT_TRUE(Ima(t, "(c) Kontaro")) << t;
    EXPECT_TRUE(Ima(t, "Kriterij ispisa po šifri razdoblja: sva Razdoblja")) << t;
    EXPECT_TRUE(Ima(t, "Zajamčena pl.")) << t;
    EXPECT_TRUE(Ima(t, "Ožujak")) << t;
    EXPECT_TRUE(Ima(t, "677,00")) << t;
    EXPECT_TRUE(Ima(t, "1,250")) << t;
    EXPECT_TRUE(Ima(t, "20,000%")) << t;
    EXPECT_TRUE(Ima(t, "Ukupno razdoblja u izvještaju: 3")) << t;
    // Comparing positions in the text proves the order: February was entered last but must be
    // printed between January and March.
    EXPECT_LT(t.find("20260101"), t.find("20260201"));
    EXPECT_LT(t.find("20260201"), t.find("20260301"));

    // Both ends belong to the range, so 20260201 to 20260301 gives two periods and leaves January
    // out.
    u->cbRazdobljaSvi->SetChecked(false);
    u->edRazdobljaSifraOd->SetText("20260201");
    u->edRazdobljaSifraDo->SetText("20260301");
    Tfm3101301OpRepRazdoblja raspon(u->KriterijiRazdoblja());
    const std::string r = Pdf(raspon.qrReport);
    EXPECT_FALSE(Ima(r, "20260101")) << r;
    EXPECT_TRUE(Ima(r, "Kriterij ispisa po šifri razdoblja: od 20260201 do 20260301")) << r;
    EXPECT_TRUE(Ima(r, "Ukupno razdoblja u izvještaju: 2")) << r;

    // The ends are swapped. Preparing the report still succeeds, but it has no pages, so an empty
    // result is told by the page count and not by a failure.
    u->edRazdobljaSifraOd->SetText("20260301");
    u->edRazdobljaSifraDo->SetText("20260101");
    Tfm3101301OpRepRazdoblja naopako(u->KriterijiRazdoblja());
    ASSERT_TRUE(naopako.qrReport.Prepare());
    EXPECT_EQ(naopako.qrReport.QRPrinter()->PageCount(), 0) << "a reversed range prints nothing";
}

TEST_F(OpRepUpitTest, AContributionRangeByOrderNumberListsThoseInOrderWithTheirNames)
{
    Vrijednost("tip_doprinosa", 1, "Doprinosi iz plaće");
    Vrijednost("skupina_rada", 1, "Primanja s doprinosima");
    // The rows are entered from 6 down to 1, so the right order in the list can only come from
    // sorting. Number 4 gets type 9, which has no entry among the values above.
    for (int i = 6; i >= 1; --i) Doprinos(i, "Doprinos " + std::to_string(i), i == 4 ? 9 : 1, 12.5);
    Tfm3101300OpRepUpit* u = Upit(1);
    ASSERT_NE(u, nullptr);
    u->cbDoprinosiSvi->SetChecked(false);
    // The range 3 to 5 takes in both ends and gives three contributions. Numbers 2 and 6 lie just
    // outside it and must be missing.
    u->edDoprinosiSifraOd->SetText("3");
    u->edDoprinosiSifraDo->SetText("5");
    Tfm3101302OpRepDoprinosi izvjestaj(u->KriterijiDoprinosa());
    const std::string t = Pdf(izvjestaj.qrReport);
    EXPECT_TRUE(Ima(t, "Kriterij ispisa po rednom broju: od 3 do 5")) << t;
    EXPECT_TRUE(Ima(t, "Ukupno doprinosa u izvještaju: 3")) << t;
    EXPECT_FALSE(Ima(t, "Doprinos 2")) << t;
    EXPECT_FALSE(Ima(t, "Doprinos 6")) << t;
    EXPECT_LT(t.find("Doprinos 3"), t.find("Doprinos 4"));
    EXPECT_LT(t.find("Doprinos 4"), t.find("Doprinos 5"));
    EXPECT_TRUE(Ima(t, "12,500%")) << t;
    // Of the three printed, numbers 3 and 5 have type 1 and show its name, while number 4 shows
    // none. All three share group 1, so that name appears three times.
    EXPECT_EQ(Broj(t, "Doprinosi iz plaće"), 2) << "the type 9 has no entry: empty" << t;
    EXPECT_EQ(Broj(t, "Primanja s doprinosima"), 3) << t;
}

TEST_F(OpRepUpitTest, WorkTypesByNameFromAToBIncludeBolovanjeAndAMissingKindPrintsEmpty)
{
    Vrijednost("tip_rada", 1, "Bruto plaća");
    Vrijednost("tip_obracuna", 1, "Bodovi i sati");
    VrstaRada(1, "Redovni rad");
    VrstaRada(2, "Bolovanje", 1);
    // Kind 8 has no entry in the values above, while the other work types can show theirs.
    VrstaRada(3, "Akontacija", 8);
    VrstaRada(4, "Čekanje", 1);
    VrstaRada(5, "Blagdan", 1);
    Tfm3101300OpRepUpit* u = Upit(2);
    ASSERT_NE(u, nullptr);
    u->rgVrsteradaRedoslijed->SetItemIndex(1);
    u->cbVrsteradaSvi->SetChecked(false);
    u->edVrsteradaNazivOd->SetText("A");
    // The upper limit works as a beginning of the name. In a plain comparison "Bolovanje" comes
    // after "B" and would be lost, yet it belongs to the list, while "Čekanje" is already past the
    // end.
    u->edVrsteradaNazivDo->SetText("B");
    Tfm3101303OpRepVrsterada izvjestaj(u->KriterijiVrstaRada());
    const std::string t = Pdf(izvjestaj.qrReport);
    EXPECT_TRUE(Ima(t, "Kriterij ispisa po nazivu: od A do B")) << t;
    EXPECT_TRUE(Ima(t, "Bolovanje")) << t;
    EXPECT_TRUE(Ima(t, "Blagdan")) << t;
    EXPECT_FALSE(Ima(t, "Redovni rad")) << t;
    EXPECT_FALSE(Ima(t, "Čekanje")) << t;
    EXPECT_TRUE(Ima(t, "Ukupno vrsta rada u izvještaju: 3")) << t;
    // The three names were entered in another order, so this order shows the sorting by name.
    EXPECT_LT(t.find("Akontacija"), t.find("Blagdan"));
    EXPECT_LT(t.find("Blagdan"), t.find("Bolovanje"));
    const auto akontacija = Redovi(t, "Akontacija");
    ASSERT_EQ(akontacija.size(), 1u) << t;
    // The spaces around the 8 make the search match a number standing alone in the line, not a
    // digit inside another value.
    EXPECT_FALSE(Ima(akontacija[0], " 8 ")) << "no entry for the kind: an empty column, not the bare number\n"
                                            << akontacija[0];
    EXPECT_TRUE(Ima(akontacija[0], "1 Bodovi i sati")) << akontacija[0];
    const auto bolovanje = Redovi(t, "Bolovanje");
    ASSERT_EQ(bolovanje.size(), 1u);
    EXPECT_TRUE(Ima(bolovanje[0], "1 Bruto plaća")) << bolovanje[0];
    EXPECT_TRUE(Ima(bolovanje[0], "DA")) << bolovanje[0];

    // Back to the order by code with all work types. The names A and B are still in their edits,
    // but the box for all overrides them, and the count rises from 3 to 5.
    u->rgVrsteradaRedoslijed->SetItemIndex(0);
    u->cbVrsteradaSvi->SetChecked(true);
    Tfm3101303OpRepVrsterada sve(u->KriterijiVrstaRada());
    const std::string s = Pdf(sve.qrReport);
    EXPECT_TRUE(Ima(s, "Kriterij ispisa po šifri: sve Vrste rada")) << s;
    EXPECT_TRUE(Ima(s, "Ukupno vrsta rada u izvještaju: 5")) << s;
}

}  // namespace

}  // namespace kontaro
