// The persons base through its dialogs: the list, adding, editing,
// removing, picking, and what reaches ritmex.dat.

#include "RitmexFixture.h"

#include "platform/testing/Restricted.h"
#include "ritmex/PersonsBase.h"

using namespace ritmex;
using ritmex_test::RitmexWindowTest;

namespace {

// Works on the persons base as a user would and compares ritmex.dat byte for byte with records
// built here, independently of the program's own writer, so a change of the file layout shows up.
// A test writes the file before Start, which reads it, then queues the dialogs and sends one
// command. The entry dialog opens from inside the handler of the base dialog, so its answer must
// already be queued when that command runs. Lists are sorted by name while the file keeps its own
// order, and several tests depend on that difference.
std::string record(const std::string& name, std::uint32_t year, std::uint32_t month, std::uint32_t day)
{
    // A record is 36 bytes: 24 for the name, padded with zeros, then year, month and day. The name
    // must fit its 24 bytes, or the date fields would overwrite its end.
    std::string bytes(36, '\0');
    bytes.replace(0, name.size(), name);
    const std::uint32_t fields[3] = {year, month, day};
    // The numbers are stored low byte first: 1969 is 0x07B1 and becomes B1 07 00 00.
    for (int f = 0; f < 3; ++f)
        for (int b = 0; b < 4; ++b) bytes[std::size_t(24 + 4 * f + b)] = char(fields[f] >> (8 * b));
    return bytes;
}
// A saved base closes with one record of zeros, so a file with n persons has (n + 1) * 36 bytes.
const std::string kEnd(36, '\0');

std::vector<std::string> listItems(HWND dialog)
{
    std::vector<std::string> items;
    const int count = int(SendDlgItemMessage(dialog, kPersonList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT is given no buffer size, so the buffer must be larger than the longest item;
        // names have at most 20 letters.
        char text[64] = {};
        SendDlgItemMessage(dialog, kPersonList, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

class PersonsTest : public RitmexWindowTest {
protected:
    void WriteBase(const std::string& bytes)
    {
        // Binary mode matters on Windows: in text mode a month or day of 10 would be written as
        // two bytes and shift the records after it.
        std::ofstream out(Dir() / "ritmex.dat", std::ios::binary);
        out << bytes;
    }
    std::string Base() { return ReadText(Dir() / "ritmex.dat"); }

    // The person entry dialog answered with a name and a date.
    void ExpectPerson(const std::string& name, int month, const std::string& day, const std::string& year)
    {
        // The values are captured by copy because the handler runs later, when the arguments of
        // this call are gone.
        ExpectDialog("IDD_PERSDATA", [=](HWND dialog) {
            SetDlgItemText(dialog, kNameEdit, name.c_str());
            SendDlgItemMessage(dialog, kMonthCombo, CB_SETCURSEL, WPARAM(month - 1), 0);
            SetDlgItemText(dialog, kDayCombo, day.c_str());
            SetDlgItemText(dialog, kYearEdit, year.c_str());
        });
    }
};

TEST_F(PersonsTest, BaseEditorListsSortedNamesAndWritesEveryChange)
{
    WriteBase(record("Mia", 1980, 3, 4) + record("Ana", 1969, 5, 8) + kEnd);
    Start();
    std::vector<std::string> listed;
    ExpectDialog("IDD_BASE", [&](HWND dialog) {
        listed = listItems(dialog);
        SendMessage(dialog, WM_COMMAND, kBaseAdd, 0);     // IDD_PERSDATA below
        // Item 0 of the sorted list is "Ana", the second record of the file, so the program has to
        // map the list position to the right record. Mia must survive.
        SendMessage(dialog, WM_COMMAND, kBaseRemove, 0);  // the first item: "Ana"
    });
    ExpectPerson("Zoë", 7, "14", "2001");
    Command(kCmdEditBase);
    EXPECT_EQ(listed, (std::vector<std::string>{"Ana", "Mia"}));
    // A new person goes to the end of the file whatever the sort order, and the ë is stored as the
    // single byte EB.
    EXPECT_EQ(Base(), record("Mia", 1980, 3, 4) + record("Zo\xEB", 2001, 7, 14) + kEnd);
}

TEST_F(PersonsTest, EditingReplacesTheRecordEvenWithAnotherPersonsName)
{
    WriteBase(record("Ana", 1969, 5, 8) + record("Mia", 1980, 3, 4) + kEnd);
    Start();
    std::string nameShown, yearShown;
    ExpectDialog("IDD_BASE", [&](HWND dialog) {
        SendDlgItemMessage(dialog, kPersonList, LB_SETCURSEL, 1, 0);  // "Mia"
        SendMessage(dialog, WM_COMMAND, kBaseEdit, 0);
    });
    ExpectDialog("IDD_PERSDATA", [&](HWND dialog) {
        nameShown = DialogItemText(dialog, kNameEdit);
        yearShown = DialogItemText(dialog, kYearEdit);
        // Only the name is changed. Editing accepts a name that is already in the base, which
        // adding refuses in the next test.
        SetDlgItemText(dialog, kNameEdit, "Ana");
    });
    Command(kCmdEditBase);
    EXPECT_EQ(nameShown, "Mia");
    EXPECT_EQ(yearShown, "1980");
    EXPECT_EQ(Base(), record("Ana", 1969, 5, 8) + record("Ana", 1980, 3, 4) + kEnd);
    // With two equal names Find returns the first one, so a name alone cannot lead to the second
    // record.
    EXPECT_EQ(App().persons.Find("Ana"), 0);
}

TEST_F(PersonsTest, EntryErrorsStayInTheDialogsLine)
{
    WriteBase(record("Ana", 1969, 5, 8) + kEnd);
    Start();
    std::vector<std::string> lines;
    const auto readLine = [&](HWND dialog) { lines.push_back(DialogItemText(dialog, kMessageLine)); };
    ExpectDialog("IDD_BASE", [&](HWND dialog) { SendMessage(dialog, WM_COMMAND, kBaseAdd, 0); });
    // The first four entries carry a valid date, so only the name can be refused. The last one,
    // "ana", differs from "Ana" in case and therefore passes as a new name; it fails on 31 April.
    const struct {
        const char* name;
        const char* day;
        const char* year;
    } entries[] = {{"", "8", "1969"},
                   {"Ana", "8", "1969"},
                   {"_ZMAZANYG8", "8", "1969"},
                   {"Ђорђе", "8", "1969"},
                   {"ana", "31", "1969"}};
    for (const auto& entry : entries) {
        ExpectDialog("IDD_PERSDATA", [=](HWND dialog) {
            SetDlgItemText(dialog, kNameEdit, entry.name);
            SendDlgItemMessage(dialog, kMonthCombo, CB_SETCURSEL, 3, 0);  // April
            SetDlgItemText(dialog, kDayCombo, entry.day);
            SetDlgItemText(dialog, kYearEdit, entry.year);
        });
        ExpectDialog("IDD_PERSDATA", readLine, 0);
    }
    script.Expect({.kind = "dialog", .name = "IDD_PERSDATA"}).Answer(IDCANCEL);
    Command(kCmdEditBase);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"You must enter name",
                                        "This name already exists in base",
                                        "This name is reserved, please choose another",
                                        "A name has at most 20 letters of Western European alphabets",
                                        "There's no such date !"}));
    EXPECT_EQ(Base(), record("Ana", 1969, 5, 8) + kEnd);
}

TEST_F(PersonsTest, EmptyBaseAndAFullOneSayWhy)
{
    Start();
    std::vector<std::string> lines;
    ExpectDialog("IDD_BASE", [&](HWND dialog) {
        SendMessage(dialog, WM_COMMAND, kBaseEdit, 0);
        lines.push_back(DialogItemText(dialog, kBaseMessageLine));
        SendMessage(dialog, WM_COMMAND, kBaseRemove, 0);
        lines.push_back(DialogItemText(dialog, kBaseMessageLine));
        // The hundred persons are put straight into memory. No entry dialog is queued for the
        // following Add, since a full base must refuse before opening one.
        for (int i = 0; i < 100; ++i) App().persons.Append(Person{"P" + std::to_string(i), {1960, 1, 1}});
        SendMessage(dialog, WM_COMMAND, kBaseAdd, 0);
        lines.push_back(DialogItemText(dialog, kBaseMessageLine));
    });
    Command(kCmdEditBase);
    EXPECT_EQ(lines, (std::vector<std::string>{"Database is empty", "Database is empty", "To many persons in base !"}));
}

TEST_F(PersonsTest, FailedSaveIsReportedAndTheOldFileKept)
{
    const std::string original = record("Ana", 1969, 5, 8) + kEnd;
    WriteBase(original);
    Start();
    ExpectDialog("IDD_BASE", [&](HWND dialog) { SendMessage(dialog, WM_COMMAND, kBaseAdd, 0); });
    ExpectPerson("Ben", 1, "2", "1970");
    script.ExpectMessage("Could not save the persons base").Answer(IDOK);
    {
        // The old file has 72 bytes, the new one needs 108, so the save breaks off part way. The
        // old content can only survive if it is not overwritten in place. The block ends the limit
        // before the file is read back.
        FileSizeLimit full(80);  // the new file cannot be written whole
        Command(kCmdEditBase);
    }
    EXPECT_EQ(Base(), original);
    // The new person stays in memory although the file could not be written.
    EXPECT_EQ(App().persons.Persons().size(), 2u);
}

TEST_F(PersonsTest, PickerSetsTheDateOfBirthAndName)
{
    WriteBase(record("Mia", 1980, 3, 4) + record("Ana", 1969, 5, 8) + kEnd);
    Start();
    std::string line;
    ExpectDialog("IDD_SELECT", [&](HWND dialog) {
        // The line already describes the first item when the dialog opens, before anything has
        // been selected.
        line = DialogItemText(dialog, kSelectLine);
        SendDlgItemMessage(dialog, kPersonList, LB_SETCURSEL, 1, 0);
        // LB_SETCURSEL does not notify the dialog, so the selection change is sent by hand.
        SendMessage(dialog,
                    WM_COMMAND,
                    MAKEWPARAM(kPersonList, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, kPersonList)));
    });
    Command(kCmdBirthFromBase);
    EXPECT_EQ(line, "Ana  MAY  8 1969");
    EXPECT_EQ(App().state.birth, (BioDate{1980, 3, 4}));
    EXPECT_EQ(App().state.bioName, "Mia");

    // Without a handler the dialog is simply confirmed, which takes the preselected first name,
    // "Ana".
    ExpectDialog("IDD_SELECT", nullptr);
    Command(kCmdPerson2Base);
    EXPECT_EQ(App().state.person2Birth, (BioDate{1969, 5, 8}));
    EXPECT_EQ(App().state.person2Name, "Ana");
}

TEST_F(PersonsTest, DamagedFileIsReportedAtStartAndNobodyIsLost)
{
    const std::string bytes = record("Ana", 1969, 5, 8) + record("Bad", 1969, 13, 1) + record("Cut", 1970, 1, 1);
    // The cut leaves two whole records and 20 bytes of the third: 92 bytes, without a closing
    // record.
    WriteBase(bytes.substr(0, 36 * 2 + 20));
    Start("truncated");
    ASSERT_EQ(App().persons.Persons().size(), 2u);
    // The damaged date cannot be picked.
    std::string line;
    ExpectDialog("IDD_SELECT", [&](HWND dialog) {
        SendDlgItemMessage(dialog, kPersonList, LB_SETCURSEL, 1, 0);  // "Bad"
    });
    // Confirming the damaged person does not close the picker; the dialog comes back with the
    // reason in its line, which is read here before cancelling.
    ExpectDialog(
        "IDD_SELECT", [&](HWND dialog) { line = DialogItemText(dialog, kSelectLine); }, IDCANCEL);
    Command(kCmdBirthFromBase);
    EXPECT_NE(line.find("not valid"), std::string::npos);
    EXPECT_EQ(App().state.birth, GetToday());
    // The next save keeps the damaged original beside the new file.
    ExpectDialog("IDD_BASE", [&](HWND dialog) { SendMessage(dialog, WM_COMMAND, kBaseAdd, 0); });
    ExpectPerson("Cleo", 4, "4", "1980");
    Command(kCmdEditBase);
    EXPECT_EQ(ReadText(Dir() / "ritmex.dat.bak"), bytes.substr(0, 36 * 2 + 20));
    // The record with month 13 is written back unchanged, so a save does not drop a person whose
    // date cannot be used.
    EXPECT_EQ(Base(), record("Ana", 1969, 5, 8) + record("Bad", 1969, 13, 1) + record("Cleo", 1980, 4, 4) + kEnd);
}

TEST_F(PersonsTest, OverLongBaseReadsAHundredKeepsTheFileWholeAndRefusesAdding)
{
    std::string bytes;
    // The names P100 to P204 have equal length, so here the sorted order is also the file order
    // and the first item is the first record.
    for (int i = 0; i < 105; ++i) bytes += record("P" + std::to_string(100 + i), 1960, 1, 1);
    WriteBase(bytes + kEnd);
    Start("more than the 100 persons the base is made for; the first 100 were read");
    std::string line;
    ExpectDialog("IDD_BASE", [&](HWND dialog) {
        SendMessage(dialog, WM_COMMAND, kBaseAdd, 0);
        line = DialogItemText(dialog, kBaseMessageLine);
        SendMessage(dialog, WM_COMMAND, kBaseRemove, 0);  // saves the other 99
    });
    Command(kCmdEditBase);
    EXPECT_EQ(line, "To many persons in base !");
    // Of the 100 persons read the first was removed, which leaves 99 records starting at byte 36.
    // The five beyond the limit remain only in the .bak file.
    EXPECT_EQ(Base(), bytes.substr(36, 99 * 36) + kEnd);
    EXPECT_EQ(ReadText(Dir() / "ritmex.dat.bak"), bytes + kEnd) << "the whole file is kept";
}

TEST_F(PersonsTest, UnopenableBaseEndsTheProgram)
{
    // A directory under the file's name cannot be opened as a file. StartRitmex is called directly
    // because its null result is what the test is after.
    std::filesystem::create_directory(Dir() / "ritmex.dat");
    script.ExpectMessage("Cannot open database!").Answer(IDOK);
    EXPECT_EQ(StartRitmex(GetModuleHandle(nullptr), SW_SHOWNORMAL), nullptr);
}

}  // namespace
