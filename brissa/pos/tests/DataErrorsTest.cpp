// The table layer's errors reach the cashier and the owner in the program's
// words, in the sale, the payment, the Z closing and the import; the engine's
// English goes to the error output only.

#include "ClosingTestSupport.h"
#include "NoticeRecorder.h"
#include "SaleTestSupport.h"

#include "brissa/components/GreskeBaze.h"
#include "brissa/pos/ZClosingForm.h"
#include "platform/db/DbErrors.h"
#include "platform/testing/ChildProcess.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

TEST(DataErrorTextsTest, EachKindOfTheEnginesErrorsIsToldInCroatianWithItsFileAndFolder)
{
    struct Case {
        DbErrorCode code;
        std::string engine;
        std::string expected;
    };
    // In the expected texts the kind becomes one Croatian sentence, "Table:" becomes "Datoteka:"
    // and "Directory:" becomes "Mapa:". The engine's other lines are dropped: for the missing
    // index "Index: NAZIV" disappears and only "Datoteka: ART_RN" follows the sentence.
    // TableLocked and TableBusy share a sentence. General gives a sentence alone, so the path in
    // its text is not shown.
    const Case cases[] = {
        {DbErrorCode::TableLocked,
         "Table is locked by another user.\nTable: OPEN.DB",
         "Tablicu trenutno koristi druga kasa ili drugi korisnik.\r\nPokušajte ponovo.\r\nDatoteka: OPEN.DB"},
        {DbErrorCode::TableBusy,
         "Table is busy.\nTable: RN",
         "Tablicu trenutno koristi druga kasa ili drugi korisnik.\r\nPokušajte ponovo.\r\nDatoteka: RN"},
        {DbErrorCode::RecordLocked,
         "Record locked by another user.\nTable: RN",
         "Zapis upravo mijenja druga kasa ili drugi korisnik.\r\nPokušajte ponovo.\r\nDatoteka: RN"},
        {DbErrorCode::Corrupt,
         "Corrupt table.\nTable: DUDE_ART\nrecords beyond the block",
         "Tablica je oštećena: podaci se ne mogu pročitati.\r\nDatoteka: DUDE_ART"},
        {DbErrorCode::IndexNotFound,
         "Index does not exist.\nIndex: NAZIV\nTable: ART_RN",
         "Indeks tablice ne postoji.\r\nDatoteka: ART_RN"},
        {DbErrorCode::DiskFull,
         "Disk full.\nSQL COMMIT: full\nDirectory: /lokal",
         "Disk je pun: podaci nisu zapisani.\r\nMapa: /lokal"},
        {DbErrorCode::ReadOnly,
         "Table is read only.\nDirectory: /lokal",
         "Mapa s podacima je samo za čitanje: podaci nisu zapisani.\r\nMapa: /lokal"},
        {DbErrorCode::TableNotFound, "Table does not exist.\nTable: RN9", "Tablica ne postoji.\r\nDatoteka: RN9"},
        {DbErrorCode::KeyViolation, "Key violation.\nTable: RN", "Zapis s istim ključem već postoji.\r\nDatoteka: RN"},
        {DbErrorCode::General, "Cannot open the data store /lokal/tables.sqlite", "Greška u radu s podacima."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        EXPECT_EQ(OpisGreske(EDBEngineError(c.code, c.engine)), c.expected);
        // A routine that passed only the text on (the table layer's stored open error).
        if (c.code != DbErrorCode::General) {
            // EDatabaseError is built from the text alone, so the kind has to be recognised from
            // the wording and must still give the same sentence. General is left out: its sentence
            // is checked only together with its code.
            EXPECT_EQ(OpisGreske(EDatabaseError(c.engine)), c.expected);
        }
    }
    // The program's own texts stand as they are.
    EXPECT_EQ(OpisGreske(EDatabaseError("Cijena ne može biti veća od 99.999,99 Kn !")),
              "Cijena ne može biti veća od 99.999,99 Kn !");
}

// Looks for four fragments of the engine's messages, not for English as such, so a new engine
// phrase is caught only once it is added here. It says nothing about whether a notice appeared at
// all; the callers check that separately.
bool NistaEngleski(const Notices& n)
{
    for (const char* english : {"locked", "Table:", "Corrupt", "Directory:"})
        if (n.Said(english)) return false;
    return true;
}

// Another till holding a table's write lock, as a copy in the middle of its write does.
class DrugaKasa {
public:
    // EXPECT is used because gtest's fatal checks cannot stand in a constructor: a lock that was
    // not obtained is reported, but the test runs on.
    explicit DrugaKasa(const char* table) : table_(table)
    {
        EXPECT_TRUE(copy_.Started());
        EXPECT_EQ(copy_.Ask(std::string("lock ") + table), "ok");
    }
    // The body runs before the members are destroyed, so the child is still there to be asked. The
    // lock lasts as long as the object's scope.
    ~DrugaKasa() { EXPECT_EQ(copy_.Ask("unlock " + table_), "ok"); }

private:
    // The helper is given the test's own two data folders, so it locks the very tables the forms
    // work on.
    ChildProcess copy_{{POS_COPY_HELPER, PutanjaLokal, PutanjaGlobal}};
    std::string table_;
};

class SaleDataErrorsTest : public SaleTest {};

TEST_F(SaleDataErrorsTest, ALockedTableWhileSellingAndPayingIsToldInCroatian)
{
    AutoNaplata = AutoPotvrda = true;
    Otvori();
    DudeForm->Prodaja.UnesenaSifra = "10";
    DudeForm->DodajPoSifri();
    // One line stored without any lock is the count that the refused second article is compared
    // with below.
    ASSERT_EQ(Redovi().size(), 1u);
    {
        Notices notices;
        testing::internal::CaptureStderr();
        {
            // The inner block ends the lock before the checks, so reading the receipt back does
            // not run into it.
            DrugaKasa druga("RNS.DB");
            DudeForm->Prodaja.UnesenaSifra = "11";
            DudeForm->DodajPoSifri();
        }
        const std::string engine = testing::internal::GetCapturedStderr();
        // Fatal, because the messages below call texts.front(), which is undefined on an empty
        // vector.
        ASSERT_FALSE(notices.texts.empty());
        EXPECT_TRUE(notices.Said("Tablicu trenutno koristi druga kasa ili drugi korisnik.")) << notices.texts.front();
        EXPECT_TRUE(NistaEngleski(notices)) << notices.texts.front();
        EXPECT_NE(engine.find("Table is locked by another user."), std::string::npos) << engine;
        EXPECT_EQ(Redovi().size(), 1u);  // nothing of the refused line is stored
    }
    {
        Notices notices;
        {
            // The first block locked the receipt's lines in RNS; here the lock is on RN, so the
            // payment is what gets refused.
            DrugaKasa druga("RN.DB");
            DudeForm->IzvrsiNaplatu(DudeForm);
        }
        ASSERT_FALSE(notices.texts.empty());
        EXPECT_TRUE(notices.Said("Tablicu trenutno koristi druga kasa ili drugi korisnik.")) << notices.texts.front();
        EXPECT_TRUE(NistaEngleski(notices)) << notices.texts.front();
    }
}

class ZClosingDataErrorsTest : public ClosingTest {
protected:
    void TearDown() override
    {
        // The form goes before the base class tears down its support. If the test stopped before
        // creating it, deleting a null pointer does nothing.
        delete ZakljucakForm;
        ClosingTest::TearDown();
    }
};

TEST_F(ZClosingDataErrorsTest, ALockedArchiveInTheZRunIsToldInCroatianAndTheRunGoesThroughAfterwards)
{
    UpisiRacune({{1, 20, 20, 1, "I", false, {{1, 1, 8, 10, 2}}}, {2, 10, 10, 1, "I", false, {{2, 1, 5, 10, 1}}}});
    ZakljucakForm = CreateForm<TZakljucakForm>(Application);
    ASSERT_TRUE(OtvoriTabliceForme(ZakljucakForm));
    ZakljucakForm->FormShow(nullptr);
    {
        Notices notices;
        {
            DrugaKasa druga("RN2.DB");
            ZakljucakForm->ZakljuciClick(nullptr);
        }
        // This check is not fatal, so the message shows the number of notices; the next one guards
        // front() against an empty list.
        EXPECT_TRUE(notices.Said("Tablicu trenutno koristi druga kasa ili drugi korisnik.")) << notices.texts.size();
        EXPECT_TRUE(NistaEngleski(notices)) << (notices.texts.empty() ? "" : notices.texts.front());
        EXPECT_FALSE(notices.Said("Vora je zaključena."));
        // Both receipts must still be open: a locked archive may not cost a receipt its place in
        // RN.
        EXPECT_EQ(Redaka("RN"), 2);
    }
    // A fresh recorder, so the closing message can only come from this second run, made on the
    // same open form.
    Notices notices;
    ZakljucakForm->ZakljuciClick(nullptr);
    EXPECT_TRUE(notices.Said("Vora je zaključena."));
    // Two and not more: the refused run left no copies behind that the second one would double.
    EXPECT_EQ(Redaka("RN2"), 2);
}

}  // namespace

}  // namespace brissa
