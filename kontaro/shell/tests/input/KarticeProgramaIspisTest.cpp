// The program cards' print: the request's checks and conditions, every card
// read back from its PDF; a partner without journal entries never prints.
#include "kontaro/common/testing/OdgovorPoruci.h"
#include "kontaro/common/testing/PdfTekst.h"
#include "kontaro/common/_0002000Preview.h"
#include "kontaro/shell/_0005900KarticeProg.h"
#include "kontaro/shell/_0005901ProgramRepUpit.h"
#include "kontaro/shell/_0005902ProgramRepKart.h"
#include "kontaro/common/testing/VlastitoStablo.h"
#include "platform/base/DateFormat.h"
#include "platform/db/Table.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/VclTesting.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Prints partner cards from seeded data and checks the text read back from the PDF. SetUp fills
// the partner and journal tables, opens the print request and keeps it in u; a test sets the
// controls of u, and Tekst then builds a report from them and returns its text. Other tests press
// the print button to see the checks on the criteria, or go by real input from the cards browser
// to the preview. The by-hand fixture sets rukom_ before this SetUp runs, which then leaves u
// null.
class KarticeIspis : public VlastitoStablo {
protected:
    void SetUp() override
    {
        VlastitoStablo::SetUp();
        // Delta has to be added before Partner(4, ...) below, which edits an existing record and
        // fails if Locate does not find it.
        DodajPartnera(4, "Delta obrt");  // no journal entries at all
        Partner(2, "Ilica 5", "10000", "Zagreb", "kupac;dobavljac");
        Partner(3, "", "21000", "Split", "kupac");
        Partner(4, "", "", "Osijek", "kupac");
        Zapis(0, "1.3.2024", "Verzija 1.0");
        // Beta's later entry is written first, so lines that come out by date were really sorted
        // and not just read in the order stored.
        Zapis(2, "4.3.2024", "Beta: drugi poziv");
        Zapis(2, "3.3.2024", "Beta: uvedeno knjiženje", "Knjiženje radi od ožujka.");
        Zapis(3, "1.1.2023", "Gama: prvi razgovor");
        Zapis(7, "6.3.2024", "Bilješka o firmi 7");
        if (rukom_) return;
        Pozovi0005901ProgramRepUpit(0);
        // The call returns with the request still open as the active form. The cast gives null if
        // another kind of form is on top, and the assertion then stops the test before u is used.
        u = dynamic_cast<Tfm0005901ProgramRepUpit*>(Screen->ActiveForm());
        ASSERT_NE(u, nullptr);
    }
    void TearDown() override
    {
        // Counts down because a deleted form leaves the Screen's list and the later ones move up;
        // counting up would skip some. This also frees u, so no test has to, and the main form is
        // spared.
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
            if (Screen->Forms(i) != Application->MainForm()) delete Screen->Forms(i);
        VlastitoStablo::TearDown();
    }
    static void Partner(int sifra, const char* ulica, const char* ptt, const char* mjesto, const char* filter)
    {
        TData d;
        OtvoriTablicu(d.taPartneri, PutSkupne);
        ASSERT_TRUE(d.taPartneri->Locate("Sifra", {Variant(sifra)}));
        d.taPartneri->Edit();
        d.taPartneri->FieldByName("Ulica")->SetAsString(ulica);
        d.taPartneri->FieldByName("Ptt")->SetAsString(ptt);
        d.taPartneri->FieldByName("Mjesto")->SetAsString(mjesto);
        d.taPartneri->FieldByName("Filter")->SetAsString(filter);
        d.taPartneri->Post();
    }
    static void Zapis(int partner, const char* datum, const char* predmet, const char* opis = "")
    {
        TData d;
        OtvoriTablicu(d.taDneprog, PutSistem);
        d.taDneprog->Append();
        d.taDneprogPartner->SetAsInteger(partner);
        d.taDneprogDatum->SetAsDateTime(StrToDate(datum));
        d.taDneprogPredmet->SetAsString(predmet);
        // Without a description the field is not set at all.
        if (*opis) d.taDneprogOpis->SetAsString(opis);
        d.taDneprog->Post();
    }
    std::string Tekst()
    {
        // The report takes its settings from the request, so the controls must be set before this
        // call. Each call makes a new report.
        Tfm0005902ProgramRepKart izvjestaj(*u);
        return PdfTekst(izvjestaj.qrReport, izlaz_);
    }
    Tfm0005901ProgramRepUpit* u = nullptr;
    bool rukom_ = false;
    ScratchDir izlaz_;
};

TEST_F(KarticeIspis, APartnerWithoutJournalEntriesNeverPrints)
{
    EXPECT_EQ(u->Caption(), "Programski dio - izvještaji");
    EXPECT_EQ(u->PageControl->ActivePage()->Caption(), "Kartice programa");
    EXPECT_EQ(u->edKarticeNaslov->Text(), "Kartice korisnika programa");
    const std::string t = Tekst();
    // The address is joined from its parts with spaces: "Ilica 5", "10000" and "Zagreb" print as
    // "Ilica 5 10000 Zagreb".
    for (const char* ima : {"Kartice korisnika programa",
                            "Kriterij ispisa: Svi partneri",
                            "Partner - korisnik",
                            "Adresa",
                            "Predmet",
                            "2 Beta d.o.o.",
                            "Ilica 5 10000 Zagreb",
                            "3 Gama obrt",
                            "21000 Split",
                            "Knjiženje radi od ožujka.",
                            "Stranica: 1"})
        EXPECT_NE(t.find(ima), std::string::npos) << ima << "\n" << t;
    EXPECT_EQ(t.find("Delta"), std::string::npos) << "no entries, no card";
    EXPECT_EQ(t.find("Verzija"), std::string::npos) << "partner 0 is no partner";
    // Both names were looked for above, so with those checks passed two real positions are
    // compared, and the smaller one is printed first.
    EXPECT_LT(t.find("Beta d.o.o."), t.find("Gama obrt")) << "by name";
    EXPECT_LT(t.find("uvedeno knjiženje"), t.find("drugi poziv")) << "lines by date";
    EXPECT_LT(t.find("uvedeno knjiženje"), t.find("Knjiženje radi")) << "the description under its line";
}

TEST_F(KarticeIspis, TheConditionsAndTheRangesChooseTheCards)
{
    // One case: postavi sets the controls of a fresh request, each text in ima must be in the
    // print and none of those in nema may be.
    struct Slucaj {
        const char* opis;
        std::function<void(Tfm0005901ProgramRepUpit&)> postavi;
        std::vector<const char*> ima, nema;
    };
    const Slucaj slucajevi[] = {
        {"lines within the dates only, a card only with lines there",
         [](Tfm0005901ProgramRepUpit& u) {
             // The first day counts: Beta's entry of 4.3. stays and that of 3.3. drops out. Gama's
             // only entry is from 2023, so its whole card goes.
             u.cbKarticeSveStavke->SetChecked(false);
             u.edKarticeDatumOd->SetText("4.3.2024");
             u.edKarticeDatumDo->SetText("31.3.2024");
         },
         {"Kriterij ispisa: Svi partneri, datumi od 4.3.2024 - 31.3.2024", "drugi poziv"},
         {"uvedeno knjiženje", "Gama"}},
        {"names from a to b take every name beginning with b",
         [](Tfm0005901ProgramRepUpit& u) {
             // In plain text order "beta" comes after "b", so the upper bound has to take in names
             // that begin with it.
             u.cbKarticeSvi->SetChecked(false);
             u.edKarticeOd->SetText("a");
             u.edKarticeDo->SetText("b");
         },
         {"Kriterij ispisa prema abecedi: od a do b", "Beta d.o.o."},
         {"Gama"}},
        {"codes",
         [](Tfm0005901ProgramRepUpit& u) {
             // Item 1 orders and limits by code. Delta has code 4 and is inside the range, but
             // without entries it still gets no card.
             u.rgKarticeRedoslijed->SetItemIndex(1);
             u.cbKarticeSvi->SetChecked(false);
             u.edKarticeOd->SetText("3");
             u.edKarticeDo->SetText("4");
         },
         {"Kriterij ispisa prema šifri: od 3 do 4", "Gama obrt"},
         {"Beta", "Delta"}},
        {"every keyword of the filter",
         [](Tfm0005901ProgramRepUpit& u) {
             // Item 1 asks for all the keywords: Beta has both, while Gama has only "kupac" and is
             // left out.
             u.cbKarticeFilter->SetChecked(true);
             u.edKarticeFilter->SetText("kupac;dobavljac");
             u.rgKarticeTipFiltera->SetItemIndex(1);
         },
         {"Filter: kupac;dobavljac", "Beta"},
         {"Gama"}},
        {"contained text, without the lines",
         [](Tfm0005901ProgramRepUpit& u) {
             // Gama and Delta both contain "obrt", but Delta has no entries. With the lines
             // switched off Gama's card prints without "prvi razgovor".
             u.cbKarticeSadrzi->SetChecked(true);
             u.edKarticeSadrzi->SetText("obrt");
             u.cbKarticeStavke->SetChecked(false);
         },
         {"Sadrži tekst: obrt", "Gama obrt"},
         {"Beta", "Delta", "prvi razgovor"}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        // Deleting the old request keeps the settings of one case from reaching the next.
        delete u;  // a fresh request for each case
        Pozovi0005901ProgramRepUpit(0);
        u = dynamic_cast<Tfm0005901ProgramRepUpit*>(Screen->ActiveForm());
        ASSERT_NE(u, nullptr);
        s.postavi(*u);
        const std::string t = Tekst();
        for (const char* ima : s.ima) EXPECT_NE(t.find(ima), std::string::npos) << ima << "\n" << t;
        for (const char* nema : s.nema) EXPECT_EQ(t.find(nema), std::string::npos) << nema << "\n" << t;
    }
}

TEST_F(KarticeIspis, TheCriteriaAreCheckedBeforeTheReportIsMade)
{
    DialogScript script;
    u->cbKarticeSvi->SetChecked(false);
    // By code the bounds must be numbers, so "a" is refused here, though it is a valid bound by
    // name. Each message is scripted before the click that brings it up.
    u->rgKarticeRedoslijed->SetItemIndex(1);
    u->edKarticeOd->SetText("a");
    u->edKarticeDo->SetText("3");
    OdgovoriPoruci(script, "Neispravan broj!", 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    // The bad range is switched off again, so that the next click meets only the filter, which is
    // ticked with no keyword entered.
    u->cbKarticeSvi->SetChecked(true);
    u->cbKarticeFilter->SetChecked(true);
    OdgovoriPoruci(script, "Neispravan unos!", 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    u->cbKarticeFilter->SetChecked(false);
    u->cbKarticeSveStavke->SetChecked(false);
    // March has no 32nd day, so the text cannot be read as a date.
    u->edKarticeDatumOd->SetText("32.3.2024");
    OdgovoriPoruci(script, "Neispravan datum!", 1);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    // All three scripted messages were shown, and the focus ended on the field with the bad date.
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(u->ActiveControl(), u->edKarticeDatumOd);
}

class KarticeIspisRukom : public KarticeIspis {
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, which reads it to decide whether to open the request
        // itself.
        rukom_ = true;
        KarticeIspis::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        // The base class deletes the windows while the session still exists; the session ends
        // last.
        KarticeIspis::TearDown();
        sesija_.reset();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

// From the cards browser through the request into the preview.
TEST_F(KarticeIspisRukom, TheCardsArePreviewedFromTheBrowser)
{
    // Not kept in a member: the loop over the Screen's forms in TearDown frees it along with the
    // request and the preview.
    auto* kartice = new Tfm0005900KarticeProg(Application);
    kartice->Show();
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Pregled kartica programa"; }));
    realinput::Click("Izvještaji");
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Programski dio - izvještaji"; }));
    realinput::Click("Uključi samo partnere koji bilo gdje u nazivu sadrže tekst");
    realinput::ClickNamed("edKarticeSadrzi");
    realinput::Type("BETA");
    EXPECT_EQ(realinput::FocusedText(), "beta") << "typed in lower case";
    realinput::Click("Ispis");
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::WindowShown("Pregled izvještaja - Kartice korisnika programa"); }));
    Tfm0002000Preview* pregled = nullptr;
    // The preview is opened by the program, so it is looked up by its type among the open forms.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* p = dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i))) pregled = p;
    ASSERT_NE(pregled, nullptr);
    const auto stranice = pregled->QRPreview->QRPrinter();
    ASSERT_NE(stranice, nullptr);
    // Page 0 is the first page, and FindText gives null when the text is not there. The typed
    // "beta" finds "Beta d.o.o.", so the search ignores case.
    EXPECT_NE(stranice->FindText(0, "2 Beta d.o.o."), nullptr);
    EXPECT_EQ(stranice->FindText(0, "3 Gama obrt"), nullptr);
}

}  // namespace

}  // namespace kontaro
