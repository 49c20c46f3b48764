// Partners and their contact persons with a person's mouse and keyboard: a
// partner entered and saved, all names in capitals after the question, a
// contact person added from the partner, who shows in the side grid on return.
#include "kontaro/registers/tests/PartneriTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

class PartneriStvarniUlaz : public PartneriTest {
protected:
    void SetUp() override
    {
        PartneriTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        ZatvoriProzore();
        sesija_.reset();
        PartneriTest::TearDown();
    }
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "wanted: " << naslov << ", active: " << realinput::ActiveWindowTitle();
        // a maximised window has its final size only now
        realinput::Settle();
        vcl::views::RefreshAll();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(PartneriStvarniUlaz, APartnerIsEnteredSavedAndItsNameTurnedToCapitals)
{
    Tfm1500100Partneri* f = OtvoriPartnere();
    ASSERT_NE(f, nullptr);
    Aktivan("Poslovni partneri - poduzeća");
    realinput::Click("Unos");
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos");
    realinput::Type("alfa d.o.o. zagreb");
    realinput::ClickNamed("deMjesto");
    realinput::Type("Čakovec");
    realinput::Key("Return");  // "Sljedeći": saved, the next partner starts
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Polje("Sifra")->Text() == "2"; }));
    realinput::Type("čakovec d.o.o.");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    EXPECT_EQ(NazivPartnera(1), "alfa d.o.o. zagreb");
    EXPECT_EQ(f->Pregled()->FieldByName("Porezni_obveznik")->AsInteger(), 1);

    realinput::When("Obavijest", [] { realinput::Click("Promjena"); });
    realinput::Click("Velika slova");
    EXPECT_EQ(NazivPartnera(1), "ALFA d.o.o. ZAGREB");
    EXPECT_EQ(NazivPartnera(2), "ČAKOVEC d.o.o.");
    realinput::Click("Tabelarni prikaz");
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(1)}));
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "ALFA d.o.o. ZAGREB") << "the grid re-read";
}

TEST_F(PartneriStvarniUlaz, AContactPersonAddedFromThePartnerShowsInItsSideGrid)
{
    DodajPartnera(17, "Alfa d.o.o.");
    DodajSuradnika(1, "Horvat", "Ana", 17);
    Tfm1500100Partneri* f = OtvoriPartnere();
    ASSERT_NE(f, nullptr);
    Aktivan("Poslovni partneri - poduzeća");
    EXPECT_EQ(f->Suradnici()->RecordCount(), 1);
    realinput::Click("Poslovni suradnici - fizičke osobe");
    Aktivan("Izbornik - Poslovni suradnici - fizičke osobe");
    auto* s = dynamic_cast<Tfm1500200Suradnici*>(Screen->ActiveForm());
    ASSERT_NE(s, nullptr);
    realinput::Click("Unos");
    realinput::Type("Kovač");
    realinput::Key("Tab");
    realinput::Type("Ivo");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([s] { return s->Stanje() == dsBrowse; }));
    ASSERT_TRUE(s->Pregled()->Locate("Prezime", {Variant("Kovač")}));
    EXPECT_EQ(s->Pregled()->FieldByName("Partner")->AsInteger(), 17);
    EXPECT_EQ(s->Pregled()->FieldByName("cfPartner")->AsString(), "Alfa d.o.o.");
    realinput::Click("Izlaz");
    // the partners are the active window again (offscreen, no main window
    // hands the keyboard on, so the program's own activation is what counts)
    ASSERT_TRUE(realinput::WaitUntil([f] { return Screen->ActiveForm() == f; }));
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Suradnici()->RecordCount() == 2; }));
    EXPECT_EQ(f->Suradnici()->FieldByName("Prezime")->AsString(), "Horvat");
}

}  // namespace

}  // namespace kontaro
