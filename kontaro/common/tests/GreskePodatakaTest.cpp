// Errors of the table store as the user reads them: in the program's
// language, with the folder or table they name, never the engine's text.
#include "kontaro/common/GreskePodataka.h"
#include "platform/base/Errors.h"
#include "kontaro/common/testing/LjuskaTest.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Table.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Mask.h"
#include "platform/win/LayerTexts.h"

#include <memory>
#include <utility>

namespace kontaro {

namespace {
// Checks how exceptions become the Croatian text a user reads. One test gets real failures by
// opening a table on a bad folder through TekstOtvaranja; the others build the exception by hand.
// Most cases pass it to TekstGreske and compare the returned string, while the last lets
// PrikaziGresku put the text in a message box that a script answers.
class GreskePodataka : public LjuskaTest {};

// The text the user gets for what opening a table on `mapa` raises.
std::string TekstOtvaranja(const std::string& mapa)
{
    TTable tablica;
    tablica.SetDatabaseName(mapa);
    tablica.SetTableName("partneri");
    try {
        tablica.Open();
    } catch (const std::exception& e) {
        return TekstGreske(e);
    }
    // Reached only when Open succeeds, so a case that expected a failure shows this marker in its
    // mismatch.
    return "(opened)";
}

TEST_F(GreskePodataka, AMissingFolderAndADamagedStoreAreToldInCroatian)
{
    ScratchDir dir;
    // Nothing creates this folder, and the message must end with the very path that was passed in.
    const std::string nema = dir.File("partner9");
    const std::string mapa = TekstOtvaranja(nema);
    EXPECT_EQ(mapa, "Mapa s podacima ne postoji!\r\nMapa: " + nema);

    dir.Write("ostecena/tables.sqlite", std::string(8192, 'x'));  // the store's file, overwritten with rubbish
    const std::string ostecena = TekstOtvaranja(dir.File("ostecena"));
    // A result of 0 from rfind means the text begins with this sentence; whatever follows it is
    // left open.
    EXPECT_EQ(ostecena.rfind("Datoteka s podacima je oštećena!", 0), 0u) << ostecena;
    EXPECT_EQ(ostecena.find("SQL"), std::string::npos) << ostecena;
}

TEST_F(GreskePodataka, EachKindOfStoreErrorHasItsText)
{
    const struct {
        DbErrorCode kod;
        const char* engleski;
        const char* hrvatski;
    } slucajevi[] = {
        {DbErrorCode::ReadOnly,
         "Table is read only.\nSQL INSERT: attempt to write a readonly database\nDirectory: /d",
         "Podaci se ne mogu spremiti: mapa s podacima je samo za čitanje!\r\nMapa: /d"},
        {DbErrorCode::RecordLocked,
         "Record locked by another user.\nTable: virmani",
         "Zapis je zaključan od strane drugog korisnika, probajte ponovo!\r\nDatoteka: virmani"},
        {DbErrorCode::TableNotFound,
         "Table does not exist.\nTable: roba\nDirectory: /f",
         "Datoteka s podacima ne postoji!\r\nDatoteka: roba\r\nMapa: /f"},
        {DbErrorCode::General,
         "Cannot open the data store /s/x: unable to open database file\nDirectory: /s",
         "Neuspjeli rad s podacima!\r\nMapa: /s"},
    };
    // The code picks the Croatian sentence. The engine's first line and the SQL detail are
    // dropped, while the Table and Directory lines come back as Datoteka and Mapa, joined with
    // \r\n where the source had \n.
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.engleski);
        EXPECT_EQ(TekstGreske(EDBEngineError(s.kod, s.engleski)), s.hrvatski);
    }
    EXPECT_EQ(TekstGreske(Exception("Neispravan datum!")), "Neispravan datum!");  // the program's own texts stay
}

TEST_F(GreskePodataka, AValueAFieldCannotHoldIsToldInCroatianWithWhatWasTyped)
{
    // All three are EConvertError, so only the wording tells a date from a whole number or an
    // amount. The quoted input is carried over behind Upisano.
    EXPECT_EQ(TekstGreske(EConvertError("'1gotovine' is not a valid date")), "Neispravan datum!\r\nUpisano: 1gotovine");
    EXPECT_EQ(TekstGreske(EConvertError("'x' is not a valid integer value")), "Neispravan broj!\r\nUpisano: x");
    EXPECT_EQ(TekstGreske(EConvertError("'1,2,3' is not a valid floating point value")),
              "Neispravan iznos!\r\nUpisano: 1,2,3");
}

TEST_F(GreskePodataka, TheLayersOtherErrorsAreToldInCroatian)
{
    SetProgramLanguage(UiLanguage::Croatian);
    // Held by pointer to the base class, so one array can mix exception types without slicing
    // them. The last row is already Croatian and must pass unchanged.
    const std::pair<std::unique_ptr<std::exception>, std::string> slucajevi[] = {
        {std::make_unique<EMaskError>("Invalid input value. Use escape key to abandon changes"),
         "Neispravan unos! Tipkom Esc odustajete od izmjene."},
        {std::make_unique<EConvertError>("Invalid date: 31.02.2025"), "Neispravan datum!"},
        {std::make_unique<EInOutError>("Mapa za podatke ne postoji: /x"), "Mapa za podatke ne postoji: /x"},
    };
    for (const auto& [greska, hrvatski] : slucajevi) {
        SCOPED_TRACE(greska->what());
        EXPECT_EQ(TekstGreske(*greska), hrvatski);
    }
}

TEST_F(GreskePodataka, TheHandlerShowsTheTextInTheProgramsMessageBox)
{
    DialogScript script;
    // The answer is lined up first, since nothing after PrikaziGresku could still reply to the
    // box.
    OdgovoriPoruci(script, "Mapa s podacima ne postoji!", 1);
    PrikaziGresku(nullptr, ENotFoundError(DbErrorCode::DirectoryNotFound, "Directory does not exist.\nDirectory: /x"));
}
}  // namespace

}  // namespace kontaro
