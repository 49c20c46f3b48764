// The cashier login, the password digests and the users' register, driven
// as a cashier and the owner drive them.

#include "PosTestSupport.h"

#include "brissa/components/FormRegistry.h"
#include "brissa/components/KeyEdits.h"
#include "brissa/components/ValueEdits.h"
#include "brissa/pos/CurrentUser.h"
#include "brissa/pos/Login.h"
#include "brissa/pos/Lozinke.h"
#include "brissa/pos/UsersForm.h"
#include "platform/base/PasswordDigest.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brissa {

namespace {

// Checks the password digests by themselves, then the login window and the users' register with
// real key presses. LoginTest starts each test with an empty USERS table, which Users fills with
// clear, older or current passwords. The login calls return after their window closes, so a test
// queues its key presses with When first and then calls. The result is the user's number or -1,
// and Ovlasten tells whether that user is an owner. StoredPassword reads the table again to show
// what a login wrote back.
TEST(PasswordDigest, FitsTheFieldAndTellsDigestsOfBothFormsFromClearPasswords)
{
    // A low round count keeps the many digest calculations below quick.
    SetPasswordDigestRoundsForTests(1000);
    std::string a = SazetakLozinke("TAJNA"), b = SazetakLozinke("TAJNA");
    // The older form takes its salt from the caller, so the same password and salt give the same
    // 20 characters, as the repeated call below confirms.
    const std::string old = StariSazetakLozinke("TAJNA", "abcd");
    EXPECT_LE(a.size(), 64u);
    EXPECT_TRUE(JeSazetak(a));
    EXPECT_NE(a, b);  // a fresh salt each time
    EXPECT_EQ(old.size(), 20u);
    EXPECT_TRUE(JeSazetak(old));
    EXPECT_EQ(old, StariSazetakLozinke("TAJNA", "abcd"));
    // Only a digest of the current form is left alone; an older digest and a clear password both
    // ask for renewal.
    EXPECT_FALSE(LozinkuTrebaObnoviti(a));
    EXPECT_TRUE(LozinkuTrebaObnoviti(old));
    EXPECT_TRUE(LozinkuTrebaObnoviti("TAJNA"));
    // Each row gives the stored value, the typed text and whether they match. Two rows guard the
    // recognition of digests: typing a stored digest must fail, and a clear password of 20
    // letters, as long as an older digest, must still be compared as clear text.
    struct Case {
        std::string stored, typed;
        bool fits;
    } cases[] = {
        {a, "TAJNA", true},
        {b, "TAJNA", true},
        {a, "TAJNO", false},
        {a, "", false},
        {"TAJNA", "TAJNA", true},  // stored in the clear by an older table
        {"TAJNA", "TAJNO", false},
        {"", "", true},
        {"", "X", false},
        {a, a, false},                                           // the digest itself is no password
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", true},  // a clear one of digest length
        {old, "TAJNA", true},                                    // the older form
        {old, "TAJNO", false},
        {old, old, false},
    };
    for (const Case& c : cases) EXPECT_EQ(LozinkaOdgovara(c.stored, c.typed), c.fits) << c.stored << " / " << c.typed;
    EXPECT_FALSE(JeSazetak("ABCDEFGHIJKLMNOPQRST"));
    // Puts the setting back to 0 so that 1000 rounds do not carry over to later tests. The checks
    // above are all EXPECT, which do not end the test, so a failed one still reaches this line.
    SetPasswordDigestRoundsForTests(0);
}

// One row for Users. The two flags default to false, which gives a digest of the current form;
// clear is looked at before older, so clear wins if both are set.
struct User {
    const char* sifra;
    const char* name;
    const char* password;  // stored as its digest unless clear
    bool owner;
    bool clear = false;
    bool older = false;  // stored in the older "h" form
};

class LoginTest : public PosFormsTest {
protected:
    // The current user and the owner flag are globals, so they are reset here; otherwise a login
    // from an earlier test could make a check of Ovlasten pass or fail wrongly.
    void SetUp() override
    {
        PosFormsTest::SetUp();
        OdrzavanjeLokal(PutanjaLokal, "USERS.DB", 0);
        TrenutniKorisnik = 0;
        Ovlasten = false;
    }
    void TearDown() override
    {
        // Many tests open just one of these windows or neither; deleting a null pointer does
        // nothing, so no check is needed.
        delete fUser;
        delete PrijavaKorisnika;
        PosFormsTest::TearDown();
    }
    // Appends to what is already there, so a test can call it again to add a user later. The tests
    // rely on numbers following the order of appending: the first user is 1, the second 2.
    void Users(std::initializer_list<User> users)
    {
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("USERS");
        t.Open();
        for (const User& u : users) {
            t.Append();
            t.FieldByName("Sifra")->SetAsString(u.sifra);
            t.FieldByName("UserName")->SetAsString(u.name);
            t.FieldByName("Password")
                ->SetAsString(u.clear   ? std::string(u.password)
                              : u.older ? StariSazetakLozinke(u.password, "salt")
                                        : SazetakLozinke(u.password));
            t.FieldByName("Vlasnik")->SetAsBoolean(u.owner);
            t.Post();
        }
    }
    // Looks a user up by number, not by the Sifra text, in a freshly opened table, so it sees the
    // posted value.
    std::string StoredPassword(int code)
    {
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("USERS");
        t.Open();
        EXPECT_TRUE(t.FindKey({Variant(code)}));
        return t.FieldByName("Password")->AsString();
    }
    static bool Shows(const std::string& text)
    {
        auto texts = realinput::VisibleTexts();
        // Matches the start of a text, so a message may go on after the part given.
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(text) == 0; });
    }
};

// A user whose code is a minus number gets in with the password alone; the code edit is not
// visited. Passwords are stored in capitals here and typed in small letters, so "ana" has to match
// "ANA". The number returned is positive: 1 for code -1, 2 for code -2.
TEST_F(LoginTest, AMinusUserLogsInWithThePasswordInLowerCaseAndEnter)
{
    Users({{"-1", "Ana Anić", "ANA", false}, {"-2", "Vlasnik", "GAZDA", true}});
    realinput::When("Prijava korisnika", [] {
        EXPECT_EQ(PrijavaKorisnika->ActiveControl(), PrijavaKorisnika->eSifra);
        realinput::Type("ana");
        realinput::Key("Return");
    });
    EXPECT_EQ(PrijaviKorisnika(), 1);
    EXPECT_FALSE(Ovlasten);
    EXPECT_EQ(ImeKorisnika, "Ana Anić");
    realinput::When("Prijava korisnika", [] {
        realinput::Type("gazda");
        realinput::Key("Return");
    });
    EXPECT_EQ(PrijaviKorisnika(), 2);
    EXPECT_TRUE(Ovlasten);
}

// Covers a password and a code that both exist but belong to different users: "m1" is Marko's and
// "iva" is the other user. All three handlers serve one call of PrijaviKorisnika, which goes on
// after the notice until the right pair gives 1.
TEST_F(LoginTest, ALetterCodeIsAskedAfterThePasswordAndAWrongOneEmptiesBothEdits)
{
    Users({{"MARKO", "Marko Markić", "M1", false}, {"IVA", "Iva Ivić", "I1", true}});
    realinput::When("Prijava korisnika", [] {
        realinput::Type("m1");
        realinput::Key("Return");  // the code is asked next, nothing said
        EXPECT_EQ(PrijavaKorisnika->ActiveControl(), PrijavaKorisnika->eKorisnik);
        realinput::Type("iva");
        realinput::Key("Return");
    });
    realinput::When("Pitanje", [] {
        EXPECT_TRUE(Shows("Pogrešna prijava korisnika!!!")) << realinput::VisibleTexts().size();
        realinput::Key("Return");
    });
    // The same title is awaited a second time, for the login window once the notice is gone.
    realinput::When("Prijava korisnika", [] {
        EXPECT_EQ(PrijavaKorisnika->eSifra->Text(), "");
        EXPECT_EQ(PrijavaKorisnika->eKorisnik->Text(), "");
        EXPECT_EQ(PrijavaKorisnika->ActiveControl(), PrijavaKorisnika->eSifra);
        realinput::Type("m1");
        realinput::Key("Return");
        realinput::Type("marko");
        realinput::Key("Return");
    });
    EXPECT_EQ(PrijaviKorisnika(), 1);
    EXPECT_FALSE(Ovlasten);
}

// The first Return must stay silent about the unknown password, since a letter code may still
// follow. The notice comes when the code edit is left empty, and Escape then ends the login with
// -1.
TEST_F(LoginTest, AnUnknownPasswordIsToldOnlyWhenTheCodeEditIsLeft)
{
    Users({{"MARKO", "Marko Markić", "M1", false}});
    realinput::When("Prijava korisnika", [] {
        realinput::Type("nitko");
        realinput::Key("Return");
        EXPECT_FALSE(realinput::WindowShown("Pitanje"));
        realinput::Key("Return");  // the empty code edit left
    });
    realinput::When("Pitanje", [] { realinput::Key("Return"); });
    realinput::When("Prijava korisnika", [] { realinput::Key("Escape"); });
    EXPECT_EQ(PrijaviKorisnika(), -1);
    EXPECT_FALSE(Ovlasten);
}

// The user is an owner, so the check of Ovlasten shows that a login broken off half way through
// the password grants nothing.
TEST_F(LoginTest, EscReturnsMinusOne)
{
    Users({{"-1", "Ana Anić", "ANA", true}});
    realinput::When("Prijava korisnika", [] {
        realinput::Type("an");
        realinput::Key("Escape");
    });
    EXPECT_EQ(PrijaviKorisnika(), -1);
    EXPECT_FALSE(Ovlasten);
}

// Both users have the password "1234", Ana's stored clear and Ivo's as a digest. The search must
// not stop at Ana because her password fits: the code "ivo" has to lead to user 2. A stored
// password is renewed only for the user who logs in.
TEST_F(LoginTest, EveryUserThePasswordFitsIsTriedAndAClearPasswordBecomesADigest)
{
    Users({{"ANA", "Ana", "1234", false, true}, {"IVO", "Ivo", "1234", false}});
    realinput::When("Prijava korisnika", [] {
        realinput::Type("1234");
        realinput::Key("Return");
        realinput::Type("ivo");
        realinput::Key("Return");
    });
    EXPECT_EQ(PrijaviKorisnika(), 2);
    EXPECT_EQ(StoredPassword(1), "1234");  // not Ana's login: hers stays as it was
    realinput::When("Prijava korisnika", [] {
        realinput::Type("1234");
        realinput::Key("Return");
        realinput::Type("ana");
        realinput::Key("Return");
    });
    EXPECT_EQ(PrijaviKorisnika(), 1);
    EXPECT_TRUE(JeSazetak(StoredPassword(1)));
    EXPECT_TRUE(LozinkaOdgovara(StoredPassword(1), "1234"));
}

TEST_F(LoginTest, AnOlderDigestLogsInAndIsReplacedByACurrentOne)
{
    // The flags after the password are owner, clear and older, so this row is stored in the older
    // form.
    Users({{"-1", "Ana", "4321", false, false, true}});
    const std::string older = StoredPassword(1);
    realinput::When("Prijava korisnika", [] {
        realinput::Type("4321");
        realinput::Key("Return");
    });
    EXPECT_EQ(PrijaviKorisnika(), 1);
    const std::string now = StoredPassword(1);
    EXPECT_NE(now, older);
    EXPECT_EQ(now.rfind("$p", 0), 0u) << now;
    EXPECT_FALSE(LozinkuTrebaObnoviti(now));
    realinput::When("Prijava korisnika", [] {
        realinput::Type("4321");
        realinput::Key("Return");
    });
    EXPECT_EQ(PrijaviKorisnika(), 1);
    // A fresh digest would carry a new salt and so differ, which means equal text proves that the
    // second login wrote nothing.
    EXPECT_EQ(StoredPassword(1), now);
}

// Goes through the stages in order: no users, a cashier only, then an owner as well. The first two
// calls have no handler queued, because no login window may appear. Once an owner exists, a
// cashier's correct password is refused just like Escape.
TEST_F(LoginTest, TheOwnersWindowsOpenFreelyUntilAnAuthorisedUserExists)
{
    EXPECT_TRUE(PrijavaOvlastenog());  // an empty USERS.DB: no login asked
    Users({{"-1", "Ana", "ANA", false}});
    EXPECT_TRUE(PrijavaOvlastenog());
    Users({{"-2", "Vlasnik", "GAZDA", true}});
    realinput::When("Prijava korisnika", [] {
        realinput::Type("ana");
        realinput::Key("Return");
    });
    EXPECT_FALSE(PrijavaOvlastenog());
    realinput::When("Prijava korisnika", [] { realinput::Key("Escape"); });
    EXPECT_FALSE(PrijavaOvlastenog());
    realinput::When("Prijava korisnika", [] {
        realinput::Type("gazda");
        realinput::Key("Return");
    });
    EXPECT_TRUE(PrijavaOvlastenog());
}

TEST_F(LoginTest, TheOwnerAddsAUserWhosePasswordIsAskedAgainAndStoredAsItsDigest)
{
    PrikaziKorisnike(nullptr);  // no authorised user yet: no login
    ASSERT_TRUE(fUser);
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Unos korisnika KASE"; }));
    realinput::Settle();
    EXPECT_EQ(fUser->ActiveControl(), fUser->gUsers);
    realinput::Click("Novi korisnik");
    EXPECT_EQ(fUser->ActiveControl(), fUser->eSifra);
    realinput::Type("pero");
    // Return takes the default button of the question, which creates the new code.
    realinput::When("Korisničko ime", [] { realinput::Key("Return"); });  // "Kreiranje nove šifre ?"
    realinput::Key("Return");
    realinput::Settle();
    ASSERT_EQ(fUser->ActiveControl(), fUser->eUserName);
    realinput::Type("Pero Perić");
    realinput::Key("Return");
    ASSERT_EQ(fUser->ActiveControl(), fUser->ePassword);
    realinput::Type("tajna");
    // Both handlers are queued before the Return that leaves the password edit: the first repeats
    // the password wrongly, the second closes the notice that follows.
    realinput::When("Ponovite šifru", [] {
        realinput::Type("krivo");
        realinput::Key("Return");
    });
    realinput::When("Pitanje", [] {
        EXPECT_TRUE(Shows("Šifre nisu identične!!!"));
        realinput::Key("Return");
    });
    realinput::Key("Return");
    realinput::Settle();
    EXPECT_EQ(fUser->ActiveControl(), fUser->ePassword);  // refused: the edit keeps the focus
    EXPECT_EQ(fUser->tUsers->FieldByName("Password")->AsString(), "");
    realinput::Type("tajna");
    realinput::When("Ponovite šifru", [] {
        realinput::Type("tajna");
        realinput::Key("Return");
    });
    realinput::Key("Return");
    realinput::Settle();
    EXPECT_NE(fUser->ActiveControl(), fUser->ePassword);
    realinput::ClickNamed("gUsers");
    realinput::Settle();
    // CheckBrowseMode posts a record still being edited. Without it the separate table opened next
    // might not find the new user.
    fUser->tUsers->CheckBrowseMode();
    TTable t;
    t.SetDatabaseName(PutanjaLokal);
    t.SetTableName("USERS");
    t.Open();
    ASSERT_EQ(t.RecordCount(), 1);
    // The code and the password were typed in small letters and are kept in capitals, "pero" as
    // "PERO" and "tajna" as "TAJNA"; the user name keeps its letters as typed.
    EXPECT_EQ(t.FieldByName("Sifra")->AsString(), "PERO");
    EXPECT_EQ(t.FieldByName("UserName")->AsString(), "Pero Perić");
    EXPECT_TRUE(JeSazetak(t.FieldByName("Password")->AsString())) << t.FieldByName("Password")->AsString();
    EXPECT_TRUE(LozinkaOdgovara(t.FieldByName("Password")->AsString(), "TAJNA"));
    EXPECT_FALSE(t.FieldByName("Vlasnik")->AsBoolean());
}

}  // namespace

}  // namespace brissa
