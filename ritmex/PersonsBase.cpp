// The small base of named persons and their dates of birth, kept in the file ritmex.dat.
#include "ritmex/PersonsBase.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace ritmex {

// Keeps a list of persons in memory and stores it as fixed-size records, closed by a record of
// zeros. Open makes sure that the file exists and can be written, and Load reads it and notes any
// damage in a LoadReport. Changes such as Append and MarkDeleted touch only the memory until Save
// writes the whole file anew. Damage found by Load sets backupPending_, which makes the next Save
// copy the old file first.
const char* const kDeletedName = "_ZMAZANYG8";
const char* const kPersonsFileName = "ritmex.dat";

namespace {

// Writes the lowest byte first, whatever the machine's own order: 1984 = 0x7C0 becomes C0 07 00
// 00.
void putUint32(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(value >> (8 * i));
}

// Goes from the highest byte down, shifting by 8 each time: C0 07 00 00 gives 7 * 256 + 192 =
// 1984.
std::uint32_t getUint32(const std::uint8_t* at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

std::string systemError(const char* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

}  // namespace

// The name starts at byte 0, and year, month and day follow as four-byte numbers at 24, 28 and 32.
// An empty name would give a first byte of zero, which Load takes for the end record.
PersonRecord EncodePersonRecord(const Person& person)
{
    PersonRecord record{};
    // Names reach here checked at entry (IsStorableName); a character the
    // code page lacks is written without its mark or as '?'.
    const std::string bytes = ToCodePageReplacing(person.name, CodePage::Cp1252);
    // The record starts as zeros, so a shorter name is padded with them; a longer one is cut at
    // kNameBytes and cannot run into the date.
    std::memcpy(record.data(), bytes.data(), std::min(bytes.size(), kNameBytes));
    putUint32(record.data() + 24, person.birth.year);
    putUint32(record.data() + 28, person.birth.month);
    putUint32(record.data() + 32, person.birth.day);
    return record;
}

bool IsStorableName(const std::string& name)
{
    try {
        // The length is taken after conversion, because the record holds code page bytes. A
        // character missing from the code page makes ToCodePage throw, which counts as not
        // storable.
        return ToCodePage(name, CodePage::Cp1252).size() <= kMaxNameChars;
    } catch (const EConvertError&) {
        return false;
    }
}

Person DecodePersonRecord(const std::uint8_t* record)
{
    // Stops at kNameBytes as well as at a zero, so a name that fills its field is read without
    // running into the date. The date is passed on unchecked; Load tests it.
    std::size_t length = 0;
    while (length < kNameBytes && record[length] != 0) ++length;
    Person person;
    person.name = FromCodePage(std::string_view(reinterpret_cast<const char*>(record), length), CodePage::Cp1252);
    person.birth = BioDate{getUint32(record + 24), getUint32(record + 28), getUint32(record + 32)};
    return person;
}

// Returns an empty text when there is nothing to report, which onCreate takes as no warning.
std::string LoadReport::Message(std::size_t personCount) const
{
    if (Clean()) return {};
    std::string text = "The persons base ritmex.dat needs attention:";
    if (truncated) text += "\n- The file is truncated: its last record is incomplete and was not read.";
    if (missingEndRecord) text += "\n- The file ends without its end record; it may be truncated.";
    if (Damaged())
        text += "\n  The " + std::to_string(personCount) +
                " complete persons were read; before the base is next saved, the file is kept as ritmex.dat.bak.";
    if (overFull)
        text += "\n- It holds more than the " + std::to_string(kMaxPersons) +
                " persons the base is made for; the first " + std::to_string(personCount) +
                " were read. Before the base is next saved, the whole file is kept as ritmex.dat.bak.";
    // One line for every such person, however many: the box stays within a
    // screen, naming the first few.
    constexpr std::size_t kNamesShown = 5;
    if (badDates.size() == 1) {
        text += "\n- The date of birth of \"" + badDates.front() +
                "\" is not a valid date; correct it with File, Edit Base.";
    } else if (!badDates.empty()) {
        text += "\n- " + std::to_string(badDates.size()) + " persons have dates of birth that are not valid dates: ";
        // With seven bad dates this lists five quoted names parted by commas, and the next line
        // adds "and 2 more".
        for (std::size_t i = 0; i < badDates.size() && i < kNamesShown; ++i)
            text += (i ? ", \"" : "\"") + badDates[i] + "\"";
        if (badDates.size() > kNamesShown) text += " and " + std::to_string(badDates.size() - kNamesShown) + " more";
        text += "; correct them with File, Edit Base.";
    }
    return text;
}

PersonsBase::PersonsBase(std::filesystem::path file) : file_(std::move(file)) {}

bool PersonsBase::Open()
{
    // Opening for reading and writing makes a file that cannot be written fail here, at the start,
    // and not at the first save.
    int fd = ::open(file_.c_str(), O_RDWR | O_CLOEXEC);
    // O_EXCL makes the call fail if the file has appeared since the first attempt, instead of
    // opening it. A new file is empty, and Load accepts that as a base without persons or
    // warnings.
    if (fd < 0 && errno == ENOENT) fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    return Load();
}

// Reads into local variables and moves them into the object at the end, so a file that cannot be
// opened leaves the persons already in memory untouched.
bool PersonsBase::Load()
{
    std::ifstream in(file_, std::ios::binary);
    if (!in) return false;
    std::vector<Person> persons;
    LoadReport report;
    PersonRecord record{};
    bool ended = false;
    // Allows one pass more than kMaxPersons, so that the record after the last allowed person is
    // looked at: it is either the end record or proof that the file holds too many.
    while (persons.size() <= kMaxPersons) {
        in.read(reinterpret_cast<char*>(record.data()), std::streamsize(kRecordSize));
        const std::streamsize got = in.gcount();
        // The file stops exactly between two records; missingEndRecord is set below if any person
        // was read.
        if (got == 0) break;
        if (got < std::streamsize(kRecordSize)) {
            // A cut end record loses nothing; a cut person record does.
            ended = record[0] == 0;
            report.truncated = !ended;
            break;
        }
        // Nothing after the end record is read.
        if (record[0] == 0) {
            ended = true;
            break;
        }
        if (persons.size() == kMaxPersons) {  // one person more than the base keeps
            report.overFull = true;
            break;
        }
        persons.push_back(DecodePersonRecord(record.data()));
        // The person is kept in spite of the bad date, so that it can be corrected in the editor.
        if (!IsUsableDate(persons.back().birth)) report.badDates.push_back(persons.back().name);
    }
    // A truncated or overfull file has its own warning, and an empty file is a valid new base, so
    // none of these counts as a missing end record.
    report.missingEndRecord = !ended && !report.truncated && !report.overFull && !persons.empty();
    persons_ = std::move(persons);
    report_ = std::move(report);
    // What the next save would lose is kept first.
    backupPending_ = backupPending_ || report_.Damaged() || report_.overFull;
    return true;
}

// Writes all persons from memory, so the result does not depend on what the file held before. A
// failed step returns its error text and leaves persons_ as it was.
SaveResult PersonsBase::Save()
{
    std::vector<std::uint8_t> bytes;
    for (const Person& person : persons_) {
        if (person.name == kDeletedName) continue;
        const PersonRecord record = EncodePersonRecord(person);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    // Adds the end record: three persons give four records, the last all zeros.
    bytes.resize(bytes.size() + kRecordSize, 0);

    // Copies and new contents go to temporary files of random names beside
    // the old ones, which they replace in one rename once completely on disk.
    ReplaceOptions options;
    options.mode = 0644;
    // The copy comes before the replacement, and if it fails the save stops with the old file
    // still in place. backupPending_ is cleared only after success, so a later save tries again.
    if (backupPending_ && std::filesystem::exists(file_)) {
        const ReplaceResult copy = CopyFileWhole(file_.string(), file_.string() + ".bak", options);
        if (!copy) return {false, systemError("cannot keep a copy of the file as ritmex.dat.bak", copy.error)};
        backupPending_ = false;
    }
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const ReplaceResult result = ReplaceFileWhole(file_.string(), content, options);
    // The step tells how far the replacement got; None means that it succeeded, and a failed
    // rename leads to the return after the switch.
    switch (result.step) {
        case ReplaceStep::None: return {};
        case ReplaceStep::Create:
            return {false, systemError("cannot create a new file beside ritmex.dat", result.error)};
        case ReplaceStep::Write:
        case ReplaceStep::Sync: return {false, systemError("cannot write", result.error)};
        case ReplaceStep::Rename: break;
    }
    return {false, systemError("cannot replace ritmex.dat", result.error)};
}

// Compares the names exactly, including case, and returns the first match or -1. The index is
// valid until the next Load replaces the list.
int PersonsBase::Find(const std::string& name) const
{
    for (std::size_t i = 0; i < persons_.size(); ++i)
        if (persons_[i].name == name) return int(i);
    return -1;
}

// Checks neither the limit nor duplicates; addPerson and its dialog do so before calling.
void PersonsBase::Append(const Person& person)
{
    persons_.push_back(person);
}

// Only renames the entry, so the indices of the others do not shift. An unknown name changes
// nothing.
void PersonsBase::MarkDeleted(const std::string& name)
{
    const int index = Find(name);
    if (index >= 0) persons_[std::size_t(index)].name = kDeletedName;
}

}  // namespace ritmex
