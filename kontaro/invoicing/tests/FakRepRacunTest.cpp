// The printed invoice read back from its PDF: the item's columns and the
// sums, the tax lines of every group, the advance, the warehouse line with
// its delivery notes, the invoice that is its own delivery note, and a run of
// three invoices with its page numbers and summary page, printed twice.
#include "kontaro/common/_0010200FuncSpec.h"
#include "kontaro/invoicing/RacunVP.h"
#include "kontaro/invoicing/_2500501FakRepRacun.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "kontaro/invoicing/tests/IzvjestajiFaktTest.h"

namespace kontaro {

namespace {

// Adds nothing to the base; it only gives the invoice tests a suite name of their own.
class FakRepRacun : public IzvjestajiFaktTest {};

TEST_F(FakRepRacun, AnItemPrintsItsPricesDiscountAndTaxAndTheTotalsFollowInWords)
{
    Racun(2003,
          5,
          {{"Fakturirao", Variant(7)},
           {"ModelPlac", Variant("00 5-2003")},
           {"TekstPrije", Variant("Zahvaljujemo na narudžbi")}});
    // Per unit: 8 + 2 = 10,00, less 1,00 (10 %) = 9,00, plus 22 % = 10,98; times 3 that is 32,94.
    StavkaGrupe(5, 1, 1, 22, 3, 8, 2, 1);  // q 3, nc + m 10, r 1, t 22
    Red("taVri_sif",
        PutSkupne,
        {{"Sifrarnik", Variant("zemlja")}, {"Sifra", Variant(0)}, {"Naziv", Variant("Hrvatska")}});
    Tfm2500501FakRepRacun r(Jedan(5));
    EXPECT_EQ(r.qrReport.ReportTitle, "Račun br.   5/2003");
    const std::string t = Pdf(r.qrReport);
    ASSERT_EQ(Stranice(t).size(), 1u) << "one invoice, no summary page\n" << t;
    EXPECT_EQ(Redak(t, "Čokolada"), "1 10 Čokolada kom 3 10,00 10,00% 9,00 22% 1,98 32,94") << t;
    EXPECT_EQ(Redak(t, "Račun br."), "Račun br. 5/2003");
    // The block runs down from the full price to the amount owed: 30,00 - 3,00 = 27,00, plus the
    // tax of 3 x 1,98 = 5,94, gives 32,94.
    EXPECT_EQ(Redak(t, "BEZ POPUSTA I POREZA"), "UKUPNO RAČUN BEZ POPUSTA I POREZA 30,00");
    EXPECT_EQ(Redak(t, "UKUPNO POPUST"), "UKUPNO POPUST -3,00");
    EXPECT_EQ(Redak(t, "RAČUN BEZ POREZA"), "UKUPNO RAČUN BEZ POREZA 27,00");
    EXPECT_EQ(Redak(t, "PDV 22 22,00%"), "PDV 22 22,00% 5,94");
    EXPECT_EQ(Redak(t, "SVEUKUPNO"), "SVEUKUPNO RAČUN =32,94");
    EXPECT_EQ(Redak(t, "Slovima: "), "Slovima: " + Trim(IznosSlovima(Currency::FromDouble(32.94))));
    EXPECT_TRUE(Ima(t, "Obrt Šimić")) << t;
    EXPECT_TRUE(Ima(t, "PDV obveznik"));
    EXPECT_TRUE(Ima(t, "Alfa d.o.o."));
    EXPECT_TRUE(Ima(t, "Đakovo, 12.03.2003"));
    EXPECT_TRUE(Ima(t, "Zahvaljujemo na narudžbi"));
    EXPECT_TRUE(Ima(t, "Dospjeće plaćanja: 12.03.2003"));
    EXPECT_TRUE(Ima(t, "Prilikom plaćanja pozovite se na broj odobrenja: 00 5-2003"));
    // The invoice holds only the code 7; the name is looked up for print.
    EXPECT_TRUE(Ima(t, "Fakturirao: Ana Đurić"));
    EXPECT_TRUE(Ima(t, "Odgovorna osoba:"));
    EXPECT_FALSE(Ima(t, "PLAĆENO PREDRAČUNOM")) << "no advance named";
    EXPECT_FALSE(Ima(t, "Opis:")) << "not asked for";
    EXPECT_FALSE(Ima(t, "Stranica")) << "a one-page invoice has no page header";
}

TEST_F(FakRepRacun, EveryTaxGroupHasItsLineInOrderAndTheLinesAddUpToTheTotalTax)
{
    Racun(2003, 5);
    // Eight groups, entered out of order, each 1000 x 0,0111 at 22 %: the unit tax 0,002442
    // rounds to 0,0024, so a group's line is 2,40 (the unrounded tax would print 2,44).
    const int grupe[] = {8, 3, 1, 5, 2, 7, 4, 6};
    for (int i = 0; i < 8; ++i) {
        // Groups 1 to 3 print under names this test does not write; only those above 3 get a row
        // here.
        if (grupe[i] > 3)
            Red("taPorPromet",
                PutSkupne,
                {{"Sifra", Variant(grupe[i])}, {"Naziv", Variant("Grupa " + std::to_string(grupe[i]))}});
        StavkaGrupe(5, i + 1, grupe[i], 22, 1000, 0.0111, 0);
    }
    // Adds 10,00 of tax to the 2,40 that group 2 already has. The line shows 12,40 beside 10,00%,
    // the rate of the item entered last, so rate and amount need not match on such a line.
    StavkaGrupe(5, 9, 2, 10, 1, 100, 0);  // the group's last item gives its rate
    Tfm2500501FakRepRacun r(Jedan(5));
    const std::string t = Pdf(r.qrReport);
    std::vector<std::size_t> mjesta;
    for (int g = 1; g <= 8; ++g) {
        // The caption is the group's name in capitals, so "Grupa 4" is looked for as "GRUPA 4".
        const std::string natpis = g == 1   ? "PDV 22 22,00%"
                                   : g == 2 ? "POREZ NA ŠEĆER 10,00%"
                                   : g == 3 ? "OSLOBOĐENO 22,00%"
                                            : "GRUPA " + std::to_string(g) + " 22,00%";
        EXPECT_EQ(Redak(t, natpis), natpis + (g == 2 ? " 12,40" : " 2,40")) << t;
        // Keeps where each line stands in the text, so their order can be checked after the loop
        // without regard to the order of entry.
        mjesta.push_back(t.find(natpis));
    }
    EXPECT_TRUE(std::is_sorted(mjesta.begin(), mjesta.end())) << "groups ascending";
    // S1 188,80 and S3 7 x 2,40 + 12,40 = 29,20, which the lines add up to.
    EXPECT_EQ(Redak(t, "SVEUKUPNO"), "SVEUKUPNO RAČUN =218,00");
}

TEST_F(FakRepRacun, TheAdvanceBlockTheWarehouseLineAndTheDeliveryNotesInForce)
{
    // Three invoices cover the advance: 5 has number, date and amount, 6 has a number only, and 7
    // has an amount larger than the invoice.
    Racun(2003,
          5,
          {{"PredBroj", Variant(7)}, {"PredDat", Variant(EncodeDate(2003, 3, 1))}, {"PredIznos", Variant(10.0)}});
    StavkaGrupe(5, 1, 1, 22, 3, 8, 2, 1);
    Racun(2003, 6, {{"PredBroj", Variant(8)}});
    StavkaGrupe(6, 1, 1, 22, 1, 10, 0);
    Racun(2003, 7, {{"PredIznos", Variant(100.0)}});
    StavkaGrupe(7, 1, 1, 22, 1, 10, 0);
    Dokument(1, kOtpremnica, 3, 5);
    Dokument(2, kOtpremnica, 4, 5);
    // Document 3 points at document 2, which is note 4, and takes it out of force. The notes left
    // for invoice 5 are 3 and 9.
    Dokument(3, 21, 1, 5, 2);  // reverses note 4
    Dokument(4, kOtpremnica, 9, 5);
    Tfm2500501FakRepRacun r(Brojevi(5, 7));
    const auto s = Stranice(Pdf(r.qrReport));
    // Three invoices of one page each and the summary.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(Redak(s[0], "PLAĆENO"), "PLAĆENO PREDRAČUNOM broj 7 od 01.03.2003 =10,00") << s[0];
    // 32,94 less the advance of 10,00. The words below still give the 32,94.
    EXPECT_EQ(Redak(s[0], "OSTAJE"), "OSTAJE ZA PLATITI =22,94");
    EXPECT_EQ(Redak(s[0], "Slovima"), "Slovima: " + Trim(IznosSlovima(Currency::FromDouble(32.94))))
        << "the grand total";
    EXPECT_EQ(Redak(s[0], "Skladište: "),
              "Skladište: 1 Glavno skladište, otpremnica 3/2003 od 14.03.2003 9/2003 od 14.03.2003");
    EXPECT_EQ(Redak(s[1], "PLAĆENO"), "PLAĆENO PREDRAČUNOM broj 8");
    EXPECT_FALSE(Ima(s[1], "OSTAJE ZA PLATITI")) << "nothing paid";
    // The delivery notes belong to invoice 5, so here the line ends after the warehouse.
    EXPECT_EQ(Redak(s[1], "Skladište: "), "Skladište: 1 Glavno skladište");
    // 12,20 owed against 100,00 paid: the caption stays and no negative amount is printed.
    EXPECT_EQ(Redak(s[2], "OSTAJE"), "OSTAJE ZA PLATITI") << "more paid than owed leaves nothing to pay";
}

TEST_F(FakRepRacun, AnInvoiceThatIsItsOwnDeliveryNoteSaysSoAndCarriesItsSignatures)
{
    Prekidac("racun-otpremnica", 1);
    // Row 11 of this code list holds the signature line that the invoice prints when it also
    // serves as the delivery note.
    TekstPopisa("tekst_skladdok", 11, "Robu izdao: ________   Robu primio: ________");
    Racun(2003, 5);
    StavkaGrupe(5, 1, 1, 22, 1, 10, 0);
    // A note does exist for this invoice, so its absence from the warehouse line comes from the
    // switch and not from missing data.
    Dokument(1, kOtpremnica, 3, 5);
    Tfm2500501FakRepRacun r(Jedan(5));
    const std::string t = Pdf(r.qrReport);
    EXPECT_EQ(Redak(t, "br. 5"), "Račun-otpremnica br. 5/2003") << t;
    EXPECT_EQ(Redak(t, "Skladište: "), "Skladište: 1 Glavno skladište") << "no delivery notes named";
    EXPECT_TRUE(Ima(t, "Robu izdao: ________")) << t;
}

TEST_F(FakRepRacun, MissingRecordsSayWhatIsMissingAndTheLongDescriptionFollowsItsItem)
{
    Prekidac("katbroj_uz_naziv_na_racunu", 1);
    // Neither the partner nor the warehouse is in its register. The invoice must still print, with
    // the codes in place of the names.
    Racun(2003, 5, {{"Partner", Variant(999)}, {"Skladiste", Variant(8)}});
    // Tax group 9 has no name, so the line is built from its number.
    StavkaGrupe(5, 1, 9, 22, 1, 10, 0);
    // Written field by field because StavkaGrupe has no argument for the article. Article 11 is
    // known but has no long description.
    Red("taIrnvSt",
        PutGodine,
        {{"Godina", Variant(2003)},
         {"Broj", Variant(5)},
         {"Redbr", Variant(2)},
         {"Sifra", Variant(11)},
         {"Kolicina", Variant(2.0)},
         {"Nc", Variant(5.0)},
         {"PorezTb", Variant(1)},
         {"PorezStopa", Variant(22.0)}});
    // Article 77 is in no register; its row prints a text in place of the name and still has its
    // figures.
    Red("taIrnvSt",
        PutGodine,
        {{"Godina", Variant(2003)},
         {"Broj", Variant(5)},
         {"Redbr", Variant(3)},
         {"Sifra", Variant(77)},
         {"Kolicina", Variant(1.0)},
         {"Nc", Variant(1.0)},
         {"PorezTb", Variant(1)},
         {"PorezStopa", Variant(22.0)}});
    KriterijiDokumenta k = Jedan(5);
    k.opis = true;
    Tfm2500501FakRepRacun r(k);
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Kupac 999 nije u evidenciji partnera")) << t;
    // Only the first item is in this group: 10,00 at 22 %. The other two are in group 1.
    EXPECT_EQ(Redak(t, "POREZNA GRUPA 9"), "POREZNA GRUPA 9 22,00% 2,20");
    EXPECT_EQ(Redak(t, "Skladište 8"), "Skladište 8");
    EXPECT_TRUE(Ima(t, "K-10 Čokolada")) << "the catalogue number before the name";
    EXPECT_EQ(Redak(t, "Opis:"), "Opis: Mliječna čokolada s lješnjacima");
    // The first and last places being the same means the text stands there just once.
    EXPECT_EQ(t.find("Opis:"), t.rfind("Opis:")) << "only the article with a description";
    EXPECT_EQ(Redak(t, "77"), "3 77 Šifre nema u evidenciji artikala 1 1,00 - 1,00 22% 0,22 1,22");
}

TEST_F(FakRepRacun, ThreeInvoicesNumberTheirOwnPagesAndTheSummaryAddsThemUpOnEveryRun)
{
    for (int broj = 1; broj <= 3; ++broj) {
        Racun(2003, broj);
        // Only the second invoice runs to a second page, so the test sees the page number appear
        // there and start again with the third.
        const int stavaka = broj == 2 ? 70 : 1;
        // The quantity is the invoice's number, so a unit of 12,20 gives lines of 12,20, 24,40 and
        // 36,60.
        for (int i = 1; i <= stavaka; ++i) StavkaGrupe(broj, i, 1, 22, broj, 10, 0);
    }
    Tfm2500501FakRepRacun r(Brojevi(1, 3));
    EXPECT_EQ(r.qrReport.ReportTitle, "Račun br.  od 1 do 3");
    for (int prolaz = 0; prolaz < 2; ++prolaz) {
        SCOPED_TRACE(prolaz);
        const auto s = Stranice(Pdf(r.qrReport));
        // One page, two pages, one page and the summary; the indexes below depend on it.
        ASSERT_EQ(s.size(), 5u);
        for (std::size_t i : {0u, 1u, 3u}) EXPECT_FALSE(Ima(s[i], "Stranica")) << i << "\n" << s[i];
        EXPECT_TRUE(Ima(s[2], "Stranica 2")) << s[2];
        // The summary does not start a count of its own, unlike a new invoice.
        EXPECT_TRUE(Ima(s[4], "Stranica 2")) << "the summary counts as the last invoice's second page";
        EXPECT_TRUE(Ima(s[4], "Rekapitulacija ispisanih dokumenata"));
        EXPECT_TRUE(Ima(s[4], "Kriterij ispisa: brojevi dokumenata od 1 do 3"));
        EXPECT_TRUE(Ima(s[4], "Ispisano dokumenata: 3"));
        // 12,20 + 70 x 24,40 + 36,60
        EXPECT_EQ(Redak(s[4], "Sveukupno za izvještaj"), "Sveukupno za izvještaj 1.756,80") << s[4];
        // Three after the second pass as well, so the count starts again with each run.
        EXPECT_EQ(r.Ispisano(), 3);
    }
}

TEST_F(FakRepRacun, AProFormaTakesItsNameFromTheCodeListAndCanLeaveOutItsTaxElements)
{
    {
        // The block closes these tables before the report is made and reads them.
        TData d;
        OtvoriTablicu(d.taVri_sif, PutSkupne);
        // The row is already there and only its name is changed. Edit works on the row the cursor
        // stands on, so the key must have been found first.
        ASSERT_TRUE(d.taVri_sif->FindKey({Variant("naziv_predracuna"), Variant(1)}));
        d.taVri_sif->Edit();
        d.taVri_sif->FieldByName("Naziv")->SetAsString("Ponuda");
        d.taVri_sif->Post();
    }
    Prekidac("racun-otpremnica", 1);  // a pro-forma has no delivery note
    Predracun(1998, 7, {{"Fakturirao", Variant(7)}});
    StavkaGrupe(7, 1, 1, 22, 3, 8, 2, 1, "taPredSt");
    // A price of zero prints as 0,00 on a pro-forma, while its discount and tax are dashes.
    StavkaGrupe(7, 2, 2, 10, 1, 0, 0, 0, "taPredSt");  // a zero price
    {
        TData d;
        OtvoriTablicu(d.taPredSt, PutGodine);
        for (d.taPredSt->First(); !d.taPredSt->Eof(); d.taPredSt->Next()) {
            d.taPredSt->Edit();
            // StavkaGrupe has no argument for the year, so the items are moved to 1998 afterwards
            // to belong to the pro-forma.
            d.taPredSt->FieldByName("Godina")->SetAsInteger(1998);
            d.taPredSt->Post();
        }
    }
    KriterijiDokumenta k = Jedan(7);
    k.raspon.godina = 1998;
    k.raspon.godinaTekst = "1998";
    // The data stay the same and only the switch changes, so a difference between the two texts
    // comes from the switch alone.
    for (const bool elementi : {true, false}) {
        SCOPED_TRACE(elementi);
        ProgramskiPrekidac("predracun_elementi_poreza", elementi ? 1 : 0);
        Tfm2500502FakRepPredracun r(k);
        const std::string t = Pdf(r.qrReport);
        EXPECT_EQ(Redak(t, "br. 7"), "Ponuda br. 7/1998") << t;
        // The name is used as it is written in the code list, also in the captions that are
        // otherwise in capitals.
        EXPECT_EQ(Redak(t, "BEZ POPUSTA"), "UKUPNO Ponuda BEZ POPUSTA 30,00");
        EXPECT_EQ(Redak(t, "UKUPNO POPUST"), "UKUPNO POPUST -3,00");
        EXPECT_EQ(Redak(t, "S POPUSTOM"), "UKUPNO Ponuda S POPUSTOM 27,00");
        // 27,00 and the tax of 5,94. Without the tax elements the step between the two lines is
        // not explained by any tax line, but the amount must be the same.
        EXPECT_EQ(Redak(t, "SVEUKUPNO"), "SVEUKUPNO Ponuda =32,94") << "the tax always in the grand total";
        EXPECT_TRUE(Ima(t, "Ponuda vrijedi do: 11.04.2003"));
        EXPECT_TRUE(
            Ima(t, "Napomena: ovaj dokument ne može zamijeniti račun, te se po njemu ne može odbiti pretporez"));
        EXPECT_TRUE(Ima(t, "Izradio: Ana Đurić"));
        EXPECT_FALSE(Ima(t, "Robu izdao"));
        EXPECT_FALSE(Ima(t, "PLAĆENO"));
        if (elementi) {
            EXPECT_EQ(Redak(t, "Čokolada"), "1 10 Čokolada kom 3 10,00 10,00% 9,00 22% 1,98 32,94");
            EXPECT_EQ(Redak(t, "2 10"), "2 10 Čokolada kom 1 0,00 - 0,00 10% - 0,00") << "a zero price";
            EXPECT_EQ(Redak(t, "PDV 22 22,00%"), "PDV 22 22,00% 5,94");
            EXPECT_TRUE(Ima(t, "Porez%"));
            EXPECT_TRUE(Ima(t, "PDV obveznik"));
        } else {
            // The line now ends with the amount before tax, 3 x 9,00 = 27,00, where the full form
            // ends with 32,94.
            EXPECT_EQ(Redak(t, "Čokolada"), "1 10 Čokolada kom 3 10,00 10,00% 9,00 27,00");
            EXPECT_FALSE(Ima(t, "PDV 22 22,00%"));
            EXPECT_FALSE(Ima(t, "Porez%"));
            EXPECT_FALSE(Ima(t, "PDV obveznik"));
        }
    }
}

}  // namespace

}  // namespace kontaro
