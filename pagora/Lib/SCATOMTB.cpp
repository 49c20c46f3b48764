// The atom table: interning, look-ups by string and by number, and the
// stream that carries the three tables.
#include "pagora/Lib/SCATOMTB.h"

#include <cstring>
#include <new>

#include "pagora/Lib/SCSTATUS.h"

namespace {

// Keeps one copy of each string in three separate lists and uses the position in a list, plus that
// list's base, as the atom number. The Intern methods search their list from the front and append
// when nothing matches; since entries are not removed or reordered, numbers and returned pointers
// stay good for the table's life. Write and Read carry the lists in the same fixed order, and Read
// passes what it loaded through the Intern methods, so strings already present are not doubled.
std::u16string WideOf(const uint16_t* text)
{
    std::u16string out;
    for (; *text; ++text) out += static_cast<char16_t>(*text);
    return out;
}

// The pointer belongs to the string and lasts only while that string lives unchanged.
const uint16_t* Units(const std::u16string& s)
{
    return reinterpret_cast<const uint16_t*>(s.c_str());
}

uint32_t ReadCount(void* context, scIOFunc read)
{
    return static_cast<uint32_t>(SCReadLong(context, read));
}

// The length counts 16-bit units, so twice as many bytes are read. Read checks the length against
// its limit before calling here, which keeps the buffer small.
std::u16string ReadUnits(void* context, scIOFunc read, uint32_t length)
{
    std::vector<uint8_t> bytes(length * 2u);
    if (length) SCReadBytes(context, read, bytes.data(), static_cast<int32_t>(bytes.size()));
    std::u16string out(length, u'\0');
    for (uint32_t i = 0; i < length; ++i) out[i] = static_cast<char16_t>(scGetLE16(&bytes[i * 2u]));
    return out;
}

// Writes the units only; the caller has already written the length. An empty string writes
// nothing.
void WriteUnits(void* context, scIOFunc write, const std::u16string& s)
{
    std::vector<uint8_t> bytes(s.size() * 2u);
    for (size_t i = 0; i < s.size(); ++i) scPutLE16(&bytes[i * 2u], static_cast<uint16_t>(s[i]));
    if (!bytes.empty()) SCWriteBytes(context, write, bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Strings longer than the section allows mark the stream as damaged.
void CheckLength(uint32_t length, uint32_t limit)
{
    if (length > limit) SCRaise(eFileError);
}

}  // namespace

void scAtomTable::SetOption(int32_t option, int32_t value)
{
    // Other option numbers are ignored.
    if (option == 1) fOption = value != 0;
}

scCountedString scAtomTable::InternCounted(scCountedString text)
{
    // Lengths are compared first and then the raw units, so a zero unit inside the text counts
    // like any other.
    for (const auto& s : fCounted)
        if (s->size() == text.fLength &&
            (text.fLength == 0 || std::memcmp(s->data(), text.fText, text.fLength * sizeof(uint16_t)) == 0))
            return {Units(*s), static_cast<uint32_t>(s->size())};
    // Empty strings are never stored in this list, so they find no match above and end here.
    if (text.fLength == 0 || !text.fText) {
        if (fCounted.empty()) return {};
        return {Units(*fCounted.front()), static_cast<uint32_t>(fCounted.front()->size())};
    }
    fCounted.push_back(std::make_unique<std::u16string>(reinterpret_cast<const char16_t*>(text.fText), text.fLength));
    return {Units(*fCounted.back()), text.fLength};
}

// The text is read up to its zero unit. Unlike the counted list, this one does store an empty
// string.
const uint16_t* scAtomTable::InternWide(const uint16_t* text)
{
    if (!text) return nullptr;
    const std::u16string wanted = WideOf(text);
    for (const auto& s : fWide)
        if (*s == wanted) return Units(*s);
    fWide.push_back(std::make_unique<std::u16string>(wanted));
    return Units(*fWide.back());
}

// An empty string gets an entry of its own here too; only null is turned away.
const char* scAtomTable::InternBytes(const char* text)
{
    if (!text) return nullptr;
    for (const auto& s : fBytes)
        if (std::strcmp(s->c_str(), text) == 0) return s->c_str();
    fBytes.push_back(std::make_unique<std::string>(text));
    return fBytes.back()->c_str();
}

// The third stored string gives 2. The base number comes back both for the first entry and for no
// match, so the result alone does not tell them apart.
int32_t scAtomTable::AtomOfCounted(scCountedString text) const
{
    for (size_t i = 0; i < fCounted.size(); ++i)
        if (fCounted[i]->size() == text.fLength &&
            (text.fLength == 0 || std::memcmp(fCounted[i]->data(), text.fText, text.fLength * 2u) == 0))
            return kCountedBase + static_cast<int32_t>(i);
    return kCountedBase;
}

// The third wide string gives 1000002; null gives the base, as an unmatched string does.
int32_t scAtomTable::AtomOfWide(const uint16_t* text) const
{
    if (text) {
        const std::u16string wanted = WideOf(text);
        for (size_t i = 0; i < fWide.size(); ++i)
            if (*fWide[i] == wanted) return kWideBase + static_cast<int32_t>(i);
    }
    return kWideBase;
}

int32_t scAtomTable::AtomOfBytes(const char* text) const
{
    if (text)
        for (size_t i = 0; i < fBytes.size(); ++i)
            if (std::strcmp(fBytes[i]->c_str(), text) == 0) return kBytesBase + static_cast<int32_t>(i);
    return kBytesBase;
}

const char* scAtomTable::BytesOfAtom(int32_t atom) const
{
    // Subtracting in 64 bits keeps a very negative atom from overflowing. Atom 2000001 gives index
    // 1, while the wide atom 1000002 gives a negative index and so null.
    const int64_t i = int64_t(atom) - kBytesBase;
    return i >= 0 && i < int64_t(fBytes.size()) ? fBytes[size_t(i)]->c_str() : nullptr;
}

const uint16_t* scAtomTable::WideOfAtom(int32_t atom) const
{
    const int64_t i = int64_t(atom) - kWideBase;
    return i >= 0 && i < int64_t(fWide.size()) ? Units(*fWide[size_t(i)]) : nullptr;
}

scCountedString scAtomTable::CountedOfAtom(int32_t atom) const
{
    const int64_t i = int64_t(atom) - kCountedBase;
    // A negative or too large number gives an empty string with a null pointer.
    if (i < 0 || i >= int64_t(fCounted.size())) return {};
    return {Units(*fCounted[size_t(i)]), static_cast<uint32_t>(fCounted[size_t(i)]->size())};
}

// The order of sections and fields must match Read exactly, as the stream has no tags to tell them
// apart. Wide and counted lengths are in units: a two-unit string writes the length 2 and then
// four bytes.
void scAtomTable::Write(void* context, scIOFunc write) const
{
    SCWriteLong(context, write, static_cast<int32_t>(fBytes.size()));
    for (const auto& s : fBytes) {
        SCWriteLong(context, write, static_cast<int32_t>(s->size()));
        if (!s->empty()) SCWriteBytes(context, write, s->data(), static_cast<int32_t>(s->size()));
    }
    SCWriteLong(context, write, static_cast<int32_t>(fWide.size()));
    for (const auto& s : fWide) {
        SCWriteLong(context, write, static_cast<int32_t>(s->size()));
        WriteUnits(context, write, *s);
    }
    SCWriteLong(context, write, static_cast<int32_t>(fCounted.size()));
    for (const auto& s : fCounted) {
        SCWriteLong(context, write, static_cast<int32_t>(s->size()));
        // The magic goes between the length and the units, in the counted section only.
        SCWriteLong(context, write, static_cast<int32_t>(kCountedMagic));
        WriteUnits(context, write, *s);
    }
}

void scAtomTable::Read(void* context, scIOFunc read)
{
    // Staged first: a stream that fails part way adds nothing.
    std::vector<std::string> bytes;
    std::vector<std::u16string> wide, counted;
    for (uint32_t n = ReadCount(context, read); n > 0; --n) {
        const uint32_t length = ReadCount(context, read);
        // Checked before the string is allocated, so a damaged length cannot ask for a huge block.
        CheckLength(length, kMaxStreamBytes);
        std::string s(length, '\0');
        if (length) SCReadBytes(context, read, s.data(), static_cast<int32_t>(length));
        bytes.push_back(std::move(s));
    }
    for (uint32_t n = ReadCount(context, read); n > 0; --n) {
        const uint32_t length = ReadCount(context, read);
        CheckLength(length, kMaxStreamWide);
        wide.push_back(ReadUnits(context, read, length));
    }
    for (uint32_t n = ReadCount(context, read); n > 0; --n) {
        const uint32_t length = ReadCount(context, read);
        const uint32_t magic = ReadCount(context, read);
        // Tested before the length, so an entry with both wrong reports the assertion and not
        // eFileError.
        if (magic != kCountedMagic) SCAssertFailed("magic == 0xcacacaca", "Statommg", 324);
        CheckLength(length, kMaxStreamCounted);
        counted.push_back(ReadUnits(context, read, length));
    }
    // A zero byte inside a string ends it, as the stored copy is read back.
    for (const std::string& s : bytes) InternBytes(s.c_str());
    for (std::u16string& s : wide) {
        s.resize(std::char_traits<char16_t>::length(s.c_str()));
        InternWide(Units(s));
    }
    // Counted strings keep their zero units. Strings merged into a table that already has entries
    // may get other numbers than they had in the table that wrote them.
    for (const std::u16string& s : counted) InternCounted({Units(s), static_cast<uint32_t>(s.size())});
}

// The caller owns the table and frees it with delete.
scAtomTable* CreateAtomTable()
{
    return new (std::nothrow) scAtomTable();
}
