// Document entry against a second workstation, a real second process on the
// same business-year directory: a head it holds in edit cannot be changed
// here, and a document it saved with the numbers proposed here pushes ours on.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/subledgers/tests/SaldakontiTest.h"

namespace kontaro {

namespace {

// Runs document entry in this process while a helper process works on the same directory. The
// helper is told what to do by its arguments and reports a line once it has done it. Waiting for
// that line with Red() puts the two processes in a fixed order, and Zavrsi() ends the helper,
// whose result must be 0. The tests go through the customer and the supplier side in one loop, so
// windows and documents are cleared at the end of each turn.
class DokumentiDvijeStanice : public SaldakontiTest {
protected:
    // Puts the program and the business-year directory in front of the command. The list is taken
    // by value, so the caller's is not touched.
    static std::vector<std::string> Druga(std::vector<std::string> argumenti)
    {
        argumenti.insert(argumenti.begin(), {KONTARO_DRUGA, PutGodine});
        return argumenti;
    }
    // Leaves both ledgers without documents, so the next side starts from booking 1 and number 1
    // again.
    static void Isprazni()
    {
        for (const char* t : {"taDneKup", "taDneDob"}) {
            TData d;
            OtvoriTablicu(d.Tablica(t), PutGodine);
            d.Tablica(t)->EmptyTable();
        }
    }
};

TEST_F(DokumentiDvijeStanice, AHeadTheOtherHoldsInEditIsLockedHereUntilItLetsGo)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        SCOPED_TRACE(s->dokumenti);
        Dokument(*s, {{"Knjizenje", Variant(1)}, {"Broj", Variant(1)}});
        TfmDokumentSaldakonti* f = Otvori(*s, vdRacun);
        ASSERT_NE(f, nullptr);
        Proces druga(Druga({"uredi", s->dokumenti, "1"}));
        // The click must not come before this line: only the report makes it certain that the
        // other process holds the record.
        ASSERT_EQ(druga.Red(), "uredjuje");
        {
            DialogScript script;
            // The user confirms the change first; the lock is met only when the record is to be
            // put into edit.
            OdgovoriPoruci(script, "Izmjena tekućeg dokumenta?!", 2);
            OdgovoriPoruci(script, "Zapis je zaključan !", 1);
            ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
        }
        EXPECT_EQ(f->Stanje(), rsPregled);
        // The refused edit must leave no trace, neither in the form's state nor in the table
        // behind it.
        EXPECT_EQ(f->Uredjivanje()->State(), dsBrowse);
        // Ending the helper frees its record, which the second attempt below relies on.
        EXPECT_EQ(druga.Zavrsi(), 0);
        {
            DialogScript script;
            OdgovoriPoruci(script, "Izmjena tekućeg dokumenta?!", 2);
            ASSERT_TRUE(vcltest::Click(f->bbIzmjena)) << "free again";
        }
        EXPECT_EQ(f->Stanje(), rsGlava);
        // The head is in edit now, so it is cancelled before the windows are closed and the table
        // is emptied.
        ASSERT_TRUE(vcltest::Click(f->bbOdustani));
        ZatvoriProzore();
        Isprazni();
    }
}

TEST_F(DokumentiDvijeStanice, TwoWorkstationsSavingTheSameProposedNumbersEndWithDifferentOnes)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        SCOPED_TRACE(s->dokumenti);
        Prekidac(s->dobavljaci ? "temeljnice_dob" : "temeljnice_kup", 0);
        Prekidac(s->dobavljaci ? "auto_porev_dob" : "auto_porev_kup", 0);
        TfmDokumentSaldakonti* f = Otvori(*s, vdRacun);
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        TTable* u = f->Uredjivanje();
        // The numbers are proposed when the document is begun, before the other workstation saves.
        // Both therefore start from 1 and 1.
        ASSERT_EQ(Broj(u, "Knjizenje"), 1);
        ASSERT_EQ(Broj(u, "Broj"), 1);
        // The other workstation saves first, with the same numbers.
        Proces druga(Druga({"dokument", s->dobavljaci ? "_lockDob" : "_lockKup", s->dokumenti, "1", "1"}));
        ASSERT_EQ(druga.Red(), "upisano");
        EXPECT_EQ(druga.Zavrsi(), 0);
        u->FieldByName("Partner")->SetAsInteger(100);
        u->FieldByName("Iznos")->SetAsFloat(20);
        // The supplier side also gets the supplier's own invoice number; the customer side has no
        // such entry here.
        if (s->dobavljaci) u->FieldByName("BrojOdDob")->SetAsString("R-1");
        {
            DialogScript script;
            OdgovoriPoruci(script, "Godina i broj računa već postoje, stavljam sljedeći...", 1);
            // The first save is refused: the number is moved on and the form stays in the head, so
            // the user can look at it. Only the second click stores the document.
            ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
        }
        EXPECT_EQ(f->Stanje(), rsGlava);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
        EXPECT_EQ(f->Stanje(), rsPregled);
        TData d;
        TTable* t = d.Tablica("ta" + s->dokumenti);
        OtvoriTablicu(t, PutGodine);
        ASSERT_EQ(t->RecordCount(), 2);
        // The amount 20 tells our document from the helper's. That one kept booking 1 and number
        // 1, so ours must have 2 and 2.
        ASSERT_TRUE(t->Locate("Iznos", {Variant(20.0)}));
        EXPECT_EQ(Broj(t, "Knjizenje"), 2);
        EXPECT_EQ(Broj(t, "Broj"), 2);
        // This handle would otherwise still be open on the table that Isprazni is about to empty.
        t->Close();
        ZatvoriProzore();
        Isprazni();
    }
}

}  // namespace

}  // namespace kontaro
