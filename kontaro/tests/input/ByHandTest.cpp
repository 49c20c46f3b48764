// The whole program used as a person uses it, with real clicks and keys:
// logged on from the command line, a module chosen with its button, a
// window opened from the menu bar, Croatian letters typed into its search,
// the window list, the window closed with its keys, the program quit
// through its exit question.
#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/common/Registar.h"
#include "kontaro/shell/Pokretanje.h"
#include "kontaro/shell/_1110100GlavnaForma.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/VclTesting.h"

namespace kontaro {

namespace {

class ProgramByHand : public LjuskaTest {
protected:
    void TearDown() override
    {
        KorakPokretanja = nullptr;
        InitCommandLine(1, std::vector<const char*>{"kontaro"}.data());
        LjuskaTest::TearDown();
    }
};

// The open work windows of the main window.
int OpenWindows()
{
    int n = 0;
    for (int i = 0; i < fm1110100GlavnaForma->MDIChildCount(); ++i)
        if (fm1110100GlavnaForma->MDIChildren(i)->Visible()) ++n;
    return n;
}

TEST_F(ProgramByHand, PaymentOrdersFromTheMenuTakeCroatianLettersAndTheProgramQuits)
{
    std::vector<const char*> naredba{"kontaro", "1", "korisnik"};
    InitCommandLine(int(naredba.size()), naredba.data());
    realinput::Session osoba;
    std::string trazeno;
    int otvorenoNakonTipkanja = -1, otvorenoNaKraju = -1;
    std::vector<std::string> popisProzora;
    KorakPokretanja = [&](const std::string& korak) {
        if (korak != "petlja") return;
        realinput::When(fm1110100GlavnaForma->Caption(), [&] {
            realinput::Click("Pom. progra.");
            realinput::ChooseMenu({"Virmani", "Virmani"});
            ASSERT_TRUE(realinput::WaitUntil([] { return OpenWindows() == 1; })) << "the orders window did not open";
            TCustomForm* virmani = fm1110100GlavnaForma->ActiveMDIChild();
            ASSERT_NE(virmani, nullptr);
            realinput::ClickNamed("edTrazi");
            realinput::Type("čćž;=[]\\");
            trazeno = vcltest::FindAs<TEdit>(virmani, "edTrazi")->Text();
            otvorenoNakonTipkanja = OpenWindows();
            // The window list under "Prozori" names the open window.
            realinput::ChooseMenu({"Prozori", "1 " + virmani->Caption()});
            popisProzora = fm1110100GlavnaForma->WindowList();
            realinput::Key("Ctrl+F4");
            realinput::WaitUntil([] { return OpenWindows() == 0; });
            otvorenoNaKraju = OpenWindows();
            realinput::When("Kontaro", [] { realinput::Click("Kraj"); });
            realinput::Click("Kraj");
        });
    };
    EXPECT_EQ(PokreniKontaro(), 0);
    EXPECT_EQ(trazeno, "čćž;=[]\\");
    EXPECT_EQ(otvorenoNakonTipkanja, 1) << "a typed letter opened another window";
    EXPECT_EQ(popisProzora, (std::vector<std::string>{"Virmani - nalozi za prijenos"}));
    EXPECT_EQ(otvorenoNaKraju, 0);
    EXPECT_EQ(fm1110100GlavnaForma, nullptr);
}

TEST_F(ProgramByHand, TheExitNamesAWindowWhoseEntryIsUnfinishedAndKeepsIt)
{
    std::vector<const char*> naredba{"kontaro", "1", "korisnik"};
    InitCommandLine(int(naredba.size()), naredba.data());
    realinput::Session osoba;
    std::string poruka;
    int otvorenoNakonPoruke = -1;
    int stanje = -1;
    KorakPokretanja = [&](const std::string& korak) {
        if (korak != "petlja") return;
        realinput::When(fm1110100GlavnaForma->Caption(), [&] {
            realinput::Click("Pom. progra.");
            realinput::ChooseMenu({"Virmani", "Virmani"});
            ASSERT_TRUE(realinput::WaitUntil([] { return OpenWindows() == 1; })) << "the orders window did not open";
            realinput::ClickNamed("bbUnos");
            if (auto* r = dynamic_cast<TfmRegistar*>(fm1110100GlavnaForma->ActiveMDIChild())) stanje = r->Stanje();
            realinput::When("Upozorenje", [&] {
                auto* p = dynamic_cast<Tfm0003000Poruka*>(Screen->ActiveForm());
                if (p) poruka = p->lbPoruka->Caption();
                realinput::Click("OK");
            });
            realinput::Click("Kraj");
            otvorenoNakonPoruke = OpenWindows();
            // Once the entry is given up the exit goes on, warning of the open window.
            realinput::ClickNamed("bbOdustani");
            realinput::When("Upozorenje", [] { realinput::Click("Kraj rada"); });
            realinput::Click("Kraj");
        });
    };
    EXPECT_EQ(PokreniKontaro(), 0);
    EXPECT_NE(poruka.find("\"Virmani - nalozi za prijenos\" nije dovršen"), std::string::npos) << poruka;
    EXPECT_EQ(stanje, dsInsert) << "\"Unos\" began no entry";
    EXPECT_EQ(otvorenoNakonPoruke, 1) << "the unfinished window was dropped";
    EXPECT_EQ(fm1110100GlavnaForma, nullptr);
}

}  // namespace

}  // namespace kontaro
