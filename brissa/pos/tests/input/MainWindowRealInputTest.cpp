// The cash register's start and its main window driven as a person drives
// it: the data folders and tables made, the switches clicked, the close
// question answered.

#include "brissa/components/DataFolders.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/TableList.h"
#include "brissa/pos/CurrentUser.h"
#include "brissa/pos/HelpForm.h"
#include "brissa/pos/ImportForm.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/Login.h"
#include "brissa/pos/Lozinke.h"
#include "brissa/pos/MainWindow.h"
#include "brissa/pos/UsersForm.h"
#include "platform/base/PasswordDigest.h"
#include "platform/base/Paths.h"
#include "platform/db/Table.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brissa {

namespace {

// Starts the cash register in a scratch folder and works its main window, settings, instructions
// and login with real clicks and keys. A test writes Vora.ini first if it needs one, then calls
// Pokreni, which prepares the folders and tables and shows the window. Results are checked in
// three places: the window, the global settings and the file written back. Those globals outlive a
// test, so both SetUp and TearDown put the initial configuration in place.
class MainWindowRealInputTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        SetPasswordDigestRoundsForTests(1000);  // the production cost is tested in platform/base
        // The paths have to point into the scratch folder before anything is started, or the
        // folders, tables and Vora.ini would be made elsewhere.
        SetPathSettings({dir.Path(), {}, {}});
        PostaviPocetnuKonfiguraciju();
        OcistiRegistarFormi();
        OcistiListu();
        InstallPosFields();
    }
    void TearDown() override
    {
        // Stays null in a test that never calls Pokreni, and deleting null is harmless.
        delete glavni;
        glavni = nullptr;
        OcistiRegistarFormi();
        // The databases are closed while the scratch folder still exists; dir is a member and is
        // destroyed after TearDown.
        ZatvoriBaze(false);
        UkloniRegistre();
        SetFieldFactory({});
        RutinaOslobadjanja = nullptr;
        PostaviPocetnuKonfiguraciju();
        ResetPathSettings();
        RealInputTest::TearDown();
    }
    // A failed ASSERT leaves only this method, not the test that called it. Vora.ini must be
    // written before the call for its values to be read at the start.
    void Pokreni()
    {
        ASSERT_TRUE(PripremiBlagajnu());
        glavni = new TMain_Dude(Application);
        glavni->Show();
        ASSERT_TRUE(realinput::WaitUntil([&] { return glavni->Visible(); }));
        realinput::Settle();
    }
    ScratchDir dir;
    TMain_Dude* glavni = nullptr;
};

// NovaTraka=2 shows that a value other than 0 and 1 still ticks the roll switch, while MultiUser=0
// leaves its box empty.
TEST_F(MainWindowRealInputTest, StartMakesTheFoldersAndTablesAndReadsTheSettings)
{
    dir.Write("Vora.ini", "[SysDude]\nMultiUser=0\nNovaTraka=2\n");
    Pokreni();
    EXPECT_TRUE(dir.Exists("lokal/USERS.DB") || !dir.List("lokal").empty());
    EXPECT_FALSE(dir.List("global").empty());
    TTable users;
    users.SetDatabaseName(PutanjaLokal);
    users.SetTableName("USERS");
    EXPECT_NO_THROW(users.Open());
    EXPECT_EQ(realinput::ActiveWindowTitle(), "Brissa");
    EXPECT_FALSE(glavni->xUsers->Checked());
    EXPECT_TRUE(glavni->xTraka->Checked());
    EXPECT_TRUE(glavni->bDude->Enabled());
    for (TMyBitBtn* b :
         {glavni->bPrijem, glavni->Zakljucak, glavni->VelikiX, glavni->bPrometZakljucaka, glavni->bDnevniPromet})
        EXPECT_TRUE(b->Enabled()) << b->Name();
}

// Without a Vora.ini both switches start on, so one click turns each off. The missing file after
// the first click shows that the cashiers' switch changes the running program only; the second
// click creates the file.
TEST_F(MainWindowRealInputTest, TheRollSwitchWritesAtOnceTheCashiersSwitchDoesNot)
{
    Pokreni();
    realinput::Click("Više korisnika radi istovremeno na kasi");
    EXPECT_FALSE(MultiUser);
    EXPECT_FALSE(dir.Exists("Vora.ini"));
    realinput::Click("U POS štampaču se nalazi nova, čista traka");
    EXPECT_FALSE(NovaTraka);
    ASSERT_TRUE(dir.Exists("Vora.ini"));
    EXPECT_NE(dir.Read("Vora.ini").find("NovaTraka=0"), std::string::npos);
    // The cashiers' switch went to the file with it, as the running program had it.
    EXPECT_NE(dir.Read("Vora.ini").find("MultiUser=0"), std::string::npos);
}

// The question is answered twice, since a refused close must leave a window that can be closed
// later.
TEST_F(MainWindowRealInputTest, ClosingAsksAndNoKeepsTheWindow)
{
    Pokreni();
    realinput::When("Pitanje", [] { realinput::Click("Ne"); });
    realinput::CloseActiveWindow();
    realinput::Settle();
    EXPECT_TRUE(glavni->Visible());
    realinput::When("Pitanje", [] { realinput::Click("Da"); });
    realinput::CloseActiveWindow();
    EXPECT_TRUE(realinput::WaitUntil([&] { return !glavni->Visible(); }));
}

TEST_F(MainWindowRealInputTest, AFolderThatCannotBeMadeStopsTheStart)
{
    // A plain file with the folder's name makes creating the folder fail.
    dir.Write("lokal", "a file where the folder should be");
    // Two notices with the same title follow each other and the handlers are used in the order
    // queued. The first is just closed; the second is checked for its text.
    realinput::When("Pitanje", [] { realinput::Key("Return"); });
    realinput::When("Pitanje", [] {
        auto texts = realinput::VisibleTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Nemamo pristup disku !"), texts.end());
        realinput::Key("Return");
    });
    EXPECT_FALSE(PripremiBlagajnu());
}

}  // namespace

namespace {

// Follows values between file, memory and window. MultiUser is 1 in the file, is switched off for
// the run, and is on again when the settings window has read the file. Emptying the second name
// line takes Redova from 2 to 1, and COM123 is cut to the five characters COM12.
TEST_F(MainWindowRealInputTest, TheSettingsWindowShowsTheFileAndWritesWhatIsTypedCut)
{
    dir.Write("Vora.ini", "[SysDude]\nMultiUser=1\nNaziv1=Dućan\nNaziv2=Ilica 1\nRedova=2\n");
    Pokreni();
    realinput::Click("Više korisnika radi istovremeno na kasi");  // for this run only
    EXPECT_FALSE(MultiUser);
    realinput::Click("Konfiguracija KASE");
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Konfiguracija (parametri ...)"; }));
    realinput::Settle();
    EXPECT_TRUE(MultiUser);  // the file wins
    EXPECT_EQ(realinput::FocusedText(), "Nadzor nad korisnicima (nije dozvoljeno naknadno mijenjanje računa).");
    realinput::ClickNamed("eNaziv2");
    // Ten Backspaces from the end empty the edit, as "Ilica 1" has seven characters; extra ones do
    // nothing.
    realinput::Key(
        "End Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace");
    realinput::ClickNamed("ePort1");
    realinput::Key(
        "End Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace");
    realinput::Type("COM123");
    realinput::ClickNamed("eBrojKase");
    realinput::Key(
        "End Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace");
    realinput::Type("3");
    realinput::Click("O.K.");
    realinput::Settle();
    EXPECT_EQ(BrojKase, 3);
    EXPECT_EQ(Prn1, "COM12");
    EXPECT_EQ(Redova, 1);
    std::string file = dir.Read("Vora.ini");
    EXPECT_NE(file.find("Prn1=COM12"), std::string::npos);
    EXPECT_NE(file.find("Redova=1"), std::string::npos);
    EXPECT_NE(file.find("BrojKase=3"), std::string::npos);
}

TEST_F(MainWindowRealInputTest, ARegisterNumberOutsideAByteKeepsTheSettingsWindowOpenWithItsMessage)
{
    dir.Write("Vora.ini", "[SysDude]\nBrojKase=4\n");
    Pokreni();
    realinput::Click("Konfiguracija KASE");
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Konfiguracija (parametri ...)"; }));
    realinput::Settle();
    // Empties the edit and types the new number. Twelve rounds are enough for the longest attempt,
    // 99999999999, which has eleven digits. An empty string leaves the edit empty, which is one of
    // the cases tried.
    auto upisi = [](const std::string& broj) {
        realinput::ClickNamed("eBrojKase");
        for (int i = 0; i < 12; ++i) realinput::Key("End Backspace");
        if (!broj.empty()) realinput::Type(broj);
    };
    // One above the range, one below, letters, nothing at all, a decimal comma and a number too
    // large for 32 bits must all end in the same message.
    for (const char* broj : {"256", "-1", "abc", "", "1,5", "99999999999"}) {
        SCOPED_TRACE(broj);
        upisi(broj);
        std::string poruka;
        // The handler collects the texts while the notice is open and the check comes after it has
        // closed. It writes to poruka by reference, so the click and the wait have to stay within
        // this pass of the loop.
        realinput::When("Pitanje", [&poruka] {
            for (const std::string& t : realinput::VisibleTexts()) poruka += t + "\n";
            realinput::Key("Return");
        });
        realinput::Click("O.K.");
        realinput::Settle();
        EXPECT_NE(poruka.find("Broj kase mora biti cijeli broj od 0 do 255 !"), std::string::npos) << poruka;
        EXPECT_EQ(realinput::ActiveWindowTitle(), "Konfiguracija (parametri ...)");
        // A refused number must reach neither the running program nor the file, so both still hold
        // 4.
        EXPECT_EQ(BrojKase, 4);
        EXPECT_NE(dir.Read("Vora.ini").find("BrojKase=4"), std::string::npos);
    }
    // The top of the range is accepted: the window closes and 255 is stored, even after the
    // refusals before it.
    upisi("255");
    realinput::Click("O.K.");
    realinput::Settle();
    EXPECT_NE(realinput::ActiveWindowTitle(), "Konfiguracija (parametri ...)");
    EXPECT_EQ(BrojKase, 255);
    EXPECT_NE(dir.Read("Vora.ini").find("BrojKase=255"), std::string::npos);
}

}  // namespace


namespace {

TEST_F(MainWindowRealInputTest, TheInstructionsOpenOnceAndComeToTheFrontAgain)
{
    Pokreni();
    realinput::Click("Upute");
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "UPUTE ZA RUKOVANJE KASOM"; }));
    // Kept to compare after the second opening: Escape only hides the window, so the pointer must
    // be the same.
    TPomogni* prvi = Pomogni;
    EXPECT_NE(Pomogni->Memo->Text().find(" \"/A\" = <F10>"), std::string::npos);
    EXPECT_EQ(Pomogni->Memo->Text().rfind("SADRŽAJ", 0), 0u);
    realinput::Key("Escape");
    ASSERT_TRUE(realinput::WaitUntil([] { return !Pomogni->Visible(); }));
    realinput::Click("Upute");
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "UPUTE ZA RUKOVANJE KASOM"; }));
    EXPECT_EQ(Pomogni, prvi);  // kept, not made again
    // TearDown does not delete this window, so the test does it itself.
    delete Pomogni;
}

// The first click on the users' button needs no login because the table has no owner. After a
// cashier and an owner are added, the same kind of button asks: the cashier's correct password
// opens neither window, the owner's opens both.
TEST_F(MainWindowRealInputTest, TheOwnersWindowsAskAnAuthorisedLoginOnceAnAuthorisedUserExists)
{
    Pokreni();
    realinput::Click("Registracija korisnika");  // nobody is authorised yet: no login
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Unos korisnika KASE"; }));
    realinput::Key("Escape");
    ASSERT_TRUE(realinput::WaitUntil([] { return !fUser->Visible(); }));
    {
        // The block closes this table before the next login reads the users. The first value of
        // each row is left null; the others are the code, name, password digest and owner flag.
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("USERS");
        t.Open();
        t.AppendRecord({Variant(), Variant("-1"), Variant("Ana"), Variant(SazetakLozinke("ANA")), Variant(false)});
        t.AppendRecord({Variant(), Variant("-2"), Variant("Vlasnik"), Variant(SazetakLozinke("GAZDA")), Variant(true)});
    }
    realinput::When("Prijava korisnika", [] {
        realinput::Type("ana");  // a cashier: the settings stay closed
        realinput::Key("Return");
    });
    realinput::Click("Konfiguracija KASE");
    realinput::Settle();
    EXPECT_EQ(realinput::ActiveWindowTitle(), "Brissa");
    realinput::When("Prijava korisnika", [] {
        realinput::Type("ana");  // nor the import
        realinput::Key("Return");
    });
    realinput::Click("Prijem šifarnika");
    realinput::Settle();
    EXPECT_EQ(realinput::ActiveWindowTitle(), "Brissa");
    realinput::When("Prijava korisnika", [] {
        realinput::Type("gazda");
        realinput::Key("Return");
    });
    realinput::Click("Prijem šifarnika");
    EXPECT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Prijenos šifarnika .."; }));
    realinput::Key("Escape");
    EXPECT_TRUE(realinput::WaitUntil([] { return !PrArt->Visible(); }));
    // A login is queued again although the owner logged in for the import a moment ago: the
    // settings window asks for its own.
    realinput::When("Prijava korisnika", [] {
        realinput::Type("gazda");
        realinput::Key("Return");
    });
    realinput::Click("Konfiguracija KASE");
    EXPECT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Konfiguracija (parametri ...)"; }));
    EXPECT_TRUE(Ovlasten);
    delete fUser;
    delete PrArt;
    delete PrijavaKorisnika;
}

}  // namespace

}  // namespace brissa
