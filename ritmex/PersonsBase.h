#pragma once
// The small base of named persons and their dates of birth, kept in the file
// ritmex.dat: 36-byte records (a 24-byte NUL-terminated name, then year,
// month and day as unsigned 32-bit little-endian integers), ended by a record
// of 36 zero bytes.

#include "ritmex/BioDate.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ritmex {

struct Person {
    std::string name;  // UTF-8
    BioDate birth;
    bool operator==(const Person&) const = default;
};

constexpr std::size_t kRecordSize = 36;
constexpr std::size_t kNameBytes = 24;
constexpr std::size_t kMaxNameChars = 20;
// The base holds at most this many persons: the editor adds none beyond it
// and loading reads no more (a file holding more is kept as "<file>.bak"
// before the next save).
constexpr std::size_t kMaxPersons = 100;
// The name a removed person carries until the next save drops it.
extern const char* const kDeletedName;
extern const char* const kPersonsFileName;  // "ritmex.dat"

using PersonRecord = std::array<std::uint8_t, kRecordSize>;
PersonRecord EncodePersonRecord(const Person& person);
Person DecodePersonRecord(const std::uint8_t* record);
// A name the file can hold: at most 20 characters, all of code page 1252.
bool IsStorableName(const std::string& name);

// What loading found beyond the persons themselves. Nothing here loses a
// person: complete records are read (up to kMaxPersons, the rest kept in the
// backup), damaged dates are kept as stored.
struct LoadReport {
    bool truncated = false;             // the file ends inside a record
    bool missingEndRecord = false;      // complete records, but no end record
    std::vector<std::string> badDates;  // names whose stored date is not usable
    bool overFull = false;              // more than kMaxPersons persons: the first ones read
    bool Damaged() const { return truncated || missingEndRecord; }
    bool Clean() const { return !truncated && !missingEndRecord && badDates.empty() && !overFull; }
    // The message shown to the user, empty when clean.
    std::string Message(std::size_t personCount) const;
};

struct SaveResult {
    bool ok = true;
    std::string error;  // what failed, for the message
};

class PersonsBase {
public:
    PersonsBase() : PersonsBase(std::filesystem::path(kPersonsFileName)) {}
    explicit PersonsBase(std::filesystem::path file);

    // Opens the file (creating it empty when it does not exist) and loads it.
    // False only when it can neither be opened nor created.
    bool Open();
    // Reads records up to the end record, the end of the file or kMaxPersons.
    bool Load();
    // Writes every record but removed ones, then the end record, into a new
    // file that replaces the old one only when written completely. A file
    // found damaged or over-full at loading is first copied to "<file>.bak".
    SaveResult Save();

    int Find(const std::string& name) const;
    void Append(const Person& person);
    void MarkDeleted(const std::string& name);
    // Whether Add is refused.
    bool Full() const { return persons_.size() >= kMaxPersons; }

    std::vector<Person>& Persons() { return persons_; }
    const std::vector<Person>& Persons() const { return persons_; }
    const LoadReport& LastLoad() const { return report_; }
    const std::filesystem::path& File() const { return file_; }

    bool editing = false;  // on while an existing person is being edited

private:
    std::filesystem::path file_;
    std::vector<Person> persons_;
    LoadReport report_;
    bool backupPending_ = false;
};

}  // namespace ritmex
