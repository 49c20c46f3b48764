// The program's journal, the users' view of the program's changes and the
// program cards, on a tree of their own.
#include "kontaro/shell/_0005800DnevnikProg.h"
#include "kontaro/shell/_0005801DnevnikProgKor.h"
#include "kontaro/shell/_0005900KarticeProg.h"
#include "kontaro/common/testing/VlastitoStablo.h"
#include "platform/base/DateFormat.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <sys/stat.h>
#include <utime.h>

namespace kontaro {

namespace {

// Checks the journal, the users' view and the cards windows against six seeded journal rows: two
// for partner 0, two for partner 2 and one each for 5 and 7. Zapis writes the rows straight into
// the journal table, and Otvori shows a window and keeps it in forma_ for TearDown to delete. A
// test that closes its window by hand has to clear forma_ itself. The derived fixture adds a
// session of real key presses and clicks.
class Dnevnik : public VlastitoStablo {
protected:
    void SetUp() override
    {
        VlastitoStablo::SetUp();
        // partner, date, subject: the program's own entries and notes about firms, mixed.
        Zapis(0, "1.3.2024", "Verzija 1.0");
        Zapis(5, "2.3.2024", "Bilješka o firmi 5");
        Zapis(2, "3.3.2024", "Beta: uvedeno knjiženje");
        Zapis(2, "4.3.2024", "Beta: drugi poziv");
        Zapis(0, "5.3.2024", "Verzija 1.1");
        Zapis(7, "6.3.2024", "Bilješka o firmi 7");
    }
    void TearDown() override
    {
        // The window goes before the base class tears down, because its tables are open on the
        // tree. Deleting null does nothing, so tests that opened no window pass here too.
        delete forma_;
        forma_ = nullptr;
        VlastitoStablo::TearDown();
    }
    static void Zapis(int partner, const char* datum, const char* predmet)
    {
        TData d;
        OtvoriTablicu(d.taDneprog, PutSistem);
        d.taDneprog->Append();
        d.taDneprogPartner->SetAsInteger(partner);
        d.taDneprogDatum->SetAsDateTime(StrToDate(datum));
        d.taDneprogPredmet->SetAsString(predmet);
        d.taDneprog->Post();
    }
    template <class F>
    F& Otvori()
    {
        // There is one slot only: a second call in the same test would overwrite forma_, and
        // TearDown would delete just the later window.
        auto* f = new F(Application);
        forma_ = f;
        f->Show();
        return *f;
    }
    TForm* forma_ = nullptr;
};

TEST_F(Dnevnik, TheJournalNamesEachRowsPartnerAndStartsOnTheNewestEntry)
{
    auto& f = Otvori<Tfm0005800DnevnikProg>();
    TTable* d = f.Dnevnik();
    EXPECT_EQ(d->FieldByName("Predmet")->AsString(), "Bilješka o firmi 7");
    EXPECT_EQ(d->FieldByName("cfPartner")->AsString(), kNemaPartnera);
    ASSERT_TRUE(d->Locate("Predmet", {Variant("Beta: drugi poziv")}));
    EXPECT_EQ(d->FieldByName("cfPartner")->AsString(), "Beta d.o.o.");
    // Read through the memo's own field, so this checks the data set the control really shows
    // after Locate moved the journal to a row of partner 2.
    EXPECT_EQ(f.deMemoPartneri->Field()->DataSet()->FieldByName("Sifra")->AsInteger(), 2)
        << "the partner's note follows the row";
    f.edTrazi->SetText("2.3.2024");
    EXPECT_EQ(d->FieldByName("Predmet")->AsString(), "Bilješka o firmi 5");
    f.edTrazi->SetText("ne datum");  // nothing to find: the cursor stays
    EXPECT_EQ(d->FieldByName("Predmet")->AsString(), "Bilješka o firmi 5");
}

TEST_F(Dnevnik, TheCopyInTheTemporaryDirectoryHoldsOnlyTheProgramsOwnEntries)
{
    ASSERT_TRUE(KopirajDnevnikPrograma());
    TData kopija;
    OtvoriTablicu(kopija.taDneprog, PutTemp);
    std::vector<std::string> predmeti;
    for (kopija.taDneprog->First(); !kopija.taDneprog->Eof(); kopija.taDneprog->Next()) {
        EXPECT_EQ(kopija.taDneprogPartner->AsInteger(), 0);
        predmeti.push_back(kopija.taDneprogPredmet->AsString());
    }
    EXPECT_EQ(predmeti, (std::vector<std::string>{"Verzija 1.0", "Verzija 1.1"}));
    TData izvornik;
    OtvoriTablicu(izvornik.taDneprog, PutSistem);
    EXPECT_EQ(izvornik.taDneprog->RecordCount(), 6) << "the journal itself is untouched";
    // A second copy replaces the first.
    Zapis(0, "7.3.2024", "Verzija 1.2");
    // The copy is closed before it is replaced. The count is then the two seeded entries plus
    // version 1.2, so 3 rows; adding to the old copy would give 2 + 3 = 5.
    kopija.taDneprog->Close();
    ASSERT_TRUE(KopirajDnevnikPrograma());
    OtvoriTablicu(kopija.taDneprog, PutTemp);
    EXPECT_EQ(kopija.taDneprog->RecordCount(), 3);
}

TEST_F(Dnevnik, TheUsersViewShowsTheProgramsEntriesAndThePreviousVersion)
{
    EXPECT_EQ(TekstPrethodneVerzije(), "Nije bilo novih verzija programa");
    const std::string oznaka = stablo_.File("StariUpdateDatum");
    // The date shown is the file's modification time, so the file is made first, then stamped, and
    // only then is the window opened.
    stablo_.Write("StariUpdateDatum", "");
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so 124, 1 and 29 mean 29 February 2024.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 1;
    t.tm_mday = 29;
    t.tm_hour = 10;
    t.tm_min = 5;
    utimbuf kada{std::mktime(&t), std::mktime(&t)};
    ASSERT_EQ(::utime(oznaka.c_str(), &kada), 0);
    auto& f = Otvori<Tfm0005801DnevnikProgKor>();
    EXPECT_EQ(f.lbVerzija->Caption(), "Datum prethodne verzije programa: 29.02.2024 10:05:00");
    TTable* d = f.Dnevnik();
    EXPECT_EQ(d->FieldByName("Predmet")->AsString(), "Verzija 1.1") << "the newest of the program's entries";
    EXPECT_EQ(d->RecordCount(), 2);
    EXPECT_FALSE(f.bbIspis->Visible());
}

TEST_F(Dnevnik, TheCardsShowEachPartnersEntriesAndCanHideThoseWithout)
{
    auto& f = Otvori<Tfm0005900KarticeProg>();
    TTable* p = f.Partneri();
    // Demo, Beta and Gama: the journal's partners 5 and 7 have no partner record and so give no
    // card.
    EXPECT_EQ(p->RecordCount(), 3);
    ASSERT_TRUE(p->Locate("Sifra", {Variant(2)}));
    EXPECT_EQ(f.Stavke()->RecordCount(), 2);
    EXPECT_EQ(f.Stavke()->FieldByName("Predmet")->AsString(), "Beta: uvedeno knjiženje");
    f.cbSamoKarticePromet->SetChecked(true);
    // Called directly with a null sender, so the handler must not rely on its argument.
    f.cbSamoKarticePrometClick(nullptr);
    std::vector<int> sifre;
    for (p->First(); !p->Eof(); p->Next()) sifre.push_back(p->FieldByName("Sifra")->AsInteger());
    EXPECT_EQ(sifre, (std::vector<int>{2})) << "Demo and Gama have no entries";
    f.cbSamoKarticePromet->SetChecked(false);
    f.cbSamoKarticePrometClick(nullptr);
    EXPECT_EQ(p->RecordCount(), 3);
    f.cbTrazi->SetItemIndex(1);
    f.edTrazi->SetText("3");
    EXPECT_EQ(p->FieldByName("Naziv")->AsString(), "Gama obrt");
}

class DnevnikRukom : public Dnevnik {
protected:
    void SetUp() override
    {
        Dnevnik::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        sesija_.reset();
        Dnevnik::TearDown();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(DnevnikRukom, TheDesignerSearchesByDateAndCopiesTheProgramsEntries)
{
    auto& f = Otvori<Tfm0005800DnevnikProg>();
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Dnevnik programa"; }));
    // No field is clicked first: the keys reach the date search only because it has the focus when
    // the window opens.
    realinput::Type("3.3.2024");
    EXPECT_EQ(f.Dnevnik()->FieldByName("Predmet")->AsString(), "Beta: uvedeno knjiženje");
    // The answer is registered before the click, since the message comes up while that click is
    // being handled.
    realinput::When("Obavijest", [] { realinput::Click("Kopiraj"); });
    realinput::Click("Kopiraj 0 u temp");
    TData kopija;
    OtvoriTablicu(kopija.taDneprog, PutTemp);
    EXPECT_EQ(kopija.taDneprog->RecordCount(), 2);
    realinput::Click("Izlaz");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Dnevnik programa"); }));
    // The window is gone after "Izlaz"; a pointer left here would make TearDown delete it again.
    forma_ = nullptr;
}

}  // namespace

namespace {
TEST_F(DnevnikRukom, TheDescriptionTakesEveryTypedCharacter)
{
    auto& f = Otvori<Tfm0005800DnevnikProg>();
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Dnevnik programa"; }));
    realinput::ClickNamed("deOpis");
    realinput::Type("Prva verzija programa. Čćžšđ.");
    // "z" is also the access key of "I&zlaz": typed into the text it stays there.
    EXPECT_EQ(f.deOpis->Lines().Text(), "Prva verzija programa. Čćžšđ.\r\n");
    // Typing put the row into edit state, and nothing has posted it yet.
    EXPECT_EQ(f.Dnevnik()->State(), dsEdit);
}
}  // namespace

}  // namespace kontaro
