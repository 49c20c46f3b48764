// The contact persons register: a new person opened from a partner works
// there, from the menu nowhere; surname and first name unique ignoring case.
#include "kontaro/registers/tests/PartneriTest.h"

#include "platform/db/Table.h"

namespace kontaro {

namespace {

// Drives the contact persons form through its own buttons and fields, then reads the saved row
// back from its grid dataset. Existing partners and persons are put in by the base fixture's
// helpers before the form opens; new ones are typed after a click on bbUnos. The state after
// bbSpremi tells the outcome: dsBrowse when the row was saved, dsInsert or dsEdit when it was
// refused and is still being edited.
class Suradnici : public PartneriTest {
protected:
    // The opening call hands nothing back here, so the form is taken from Screen while it is still
    // the active one. A form of another class gives null, which the callers assert against.
    Tfm1500200Suradnici* Otvori(const std::string& nacin, const std::string& partner)
    {
        Pozovi1500200Suradnici(nacin, partner);
        return dynamic_cast<Tfm1500200Suradnici*>(Screen->ActiveForm());
    }
};

TEST_F(Suradnici, ANewPersonOpenedFromAPartnerWorksThereFromTheMenuNowhere)
{
    DodajPartnera(17, "Alfa d.o.o.");
    struct Slucaj {
        const char* nacin;
        const char* partner;
        const char* prezime;
        Variant ocekivano;
    };
    const Slucaj slucajevi[] = {
        {"", "17", "Horvat", Variant(17)},
        {"meni", "", "Kovač", Variant::Null()},
    };
    // Both rounds add to the same table, so the proposed code goes on counting: "1" for Horvat,
    // then "2" for Kovač.
    int sifra = 0;
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.prezime);
        Tfm1500200Suradnici* f = Otvori(s.nacin, s.partner);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        EXPECT_EQ(f->Polje("Sifra")->Text(), std::to_string(++sifra));
        EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Prezime"));
        Upisi(f, "Prezime", s.prezime);
        Upisi(f, "Ime", "Ana");
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        ASSERT_EQ(f->Stanje(), dsBrowse);
        // After the second round there are two rows, so the saved one is looked up by surname
        // before its fields are read.
        ASSERT_TRUE(f->Pregled()->Locate("Prezime", {Variant(s.prezime)}));
        EXPECT_EQ(f->Pregled()->FieldByName("Partner")->Value(), s.ocekivano);
        EXPECT_EQ(f->Pregled()->FieldByName("cfPartner")->AsString(), s.ocekivano.IsNull() ? "" : "Alfa d.o.o.");
        EXPECT_EQ(f->Pregled()->FieldByName("cfSuradnik")->AsString(), std::string(s.prezime) + " Ana");
    }
}

TEST_F(Suradnici, SurnameAndFirstNameAreUniqueIgnoringCase)
{
    DodajSuradnika(1, "Horvat", "Ana", 0);
    DodajSuradnika(2, "Kovač", "Ivo", 0);
    Tfm1500200Suradnici* f = Otvori("meni", "");
    ASSERT_NE(f, nullptr);
    DialogScript script;
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f, "Prezime", "HORVAT");
    Upisi(f, "Ime", "ana");
    OdgovoriPoruci(script, "Prezime i ime već postoje", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsInsert);
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Prezime"));
    // The refused save left the same insert open, so "ana" is still in Ime and only the surname is
    // at fault.
    Upisi(f, "Prezime", "");
    OdgovoriPoruci(script, "Neispravan unos, niste upisali podatak", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsInsert);
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));

    // correcting the capitals of one's own names is no clash
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(2)}));
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    // KOVAČ Ivo equals Kovač Ivo when case is ignored, so this saves only if the check leaves out
    // the row being edited.
    Upisi(f, "Prezime", "KOVAČ");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Prezime")->AsString(), "KOVAČ");
    // taking another's names is
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Upisi(f, "Prezime", "horvat");
    Upisi(f, "Ime", "Ana");
    OdgovoriPoruci(script, "Prezime i ime već postoje", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsEdit);
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(Suradnici, APersonWithoutAFirstNameIsFoundAgain)
{
    DodajSuradnika(1, "Horvat", "", 0);
    Tfm1500200Suradnici* f = Otvori("meni", "");
    ASSERT_NE(f, nullptr);
    DialogScript script;
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // Ime is left untouched, so two persons without a first name must count as having the same
    // one.
    Upisi(f, "Prezime", "horvat");
    OdgovoriPoruci(script, "Prezime i ime već postoje", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsInsert);
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
}

}  // namespace

}  // namespace kontaro
