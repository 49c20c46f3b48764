#pragma once
// Compound files (the structured storage format of OLE documents): a small
// file system in one file, with storages (folders) and streams (files) under
// a root storage. A CompoundFile holds the whole tree in memory: Load reads and
// checks a file completely, the storages are changed in memory, and Save writes
// a new file beside the old one and renames it over the old one only when
// everything was written, so a failed save leaves the old file untouched.
//
// Writing produces version 3 files (512-byte sectors, streams below 4096 bytes
// in the mini stream); reading accepts versions 3 and 4. A damaged file never
// crashes the reader nor makes it loop: every size, index and chain is checked,
// and any defect raises CFileException (invalidFile, or endOfFile for a file
// cut short) saying what is wrong.
//
// Names are up to 31 UTF-16 characters, without '/', '\\', ':' or '!'; they are
// kept as UTF-8 and compared without regard to case, as the format orders them.

#include "platform/mfc/MfcExceptions.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CompoundStorage;

enum class CompoundType : std::uint8_t { Storage = 1, Stream = 2 };

using CompoundClassId = std::array<std::uint8_t, 16>;

// Orders names as the directory does: shorter first, then by upper-cased code unit.
struct CompoundNameLess {
    using is_transparent = void;
    bool operator()(const std::u16string& a, const std::u16string& b) const;
};

class CompoundElement {
public:
    virtual ~CompoundElement() = default;
    CompoundElement(const CompoundElement&) = delete;
    CompoundElement& operator=(const CompoundElement&) = delete;

    const std::string& Name() const { return name_; }
    CompoundType Type() const { return type_; }

    CompoundClassId m_clsid{};
    std::uint32_t m_stateBits = 0;
    std::uint64_t m_created = 0;  // FILETIME values, 0 when unknown
    std::uint64_t m_modified = 0;

protected:
    CompoundElement(std::string name, CompoundType type) : name_(std::move(name)), type_(type) {}

private:
    friend class CompoundStorage;
    std::string name_;
    CompoundType type_;
};

class CompoundStream : public CompoundElement {
public:
    explicit CompoundStream(std::string name) : CompoundElement(std::move(name), CompoundType::Stream) {}

    std::string& Data() { return data_; }  // the stream's bytes
    const std::string& Data() const { return data_; }
    std::uint64_t Size() const { return data_.size(); }

private:
    std::string data_;
};

struct CompoundElementInfo {
    std::string name;
    CompoundType type;
    std::uint64_t size;  // 0 for a storage
};

class CompoundStorage : public CompoundElement {
public:
    explicit CompoundStorage(std::string name) : CompoundElement(std::move(name), CompoundType::Storage) {}
    ~CompoundStorage() override;  // frees nested storages without recursion

    // Null when there is no stream (or storage) of that name.
    CompoundStream* OpenStream(std::string_view name);
    CompoundStorage* OpenStorage(std::string_view name);
    // Creates an empty element; an element of that name is replaced when replace
    // is set, else CFileException (accessDenied) is raised. A name the format does
    // not allow raises CFileException (badPath).
    CompoundStream& CreateStream(std::string_view name, bool replace = true);
    CompoundStorage& CreateStorage(std::string_view name, bool replace = true);
    // Removes an element (a storage with everything in it); FALSE when absent.
    bool DestroyElement(std::string_view name);
    // Renames an element; FALSE when absent; CFileException when the new name is
    // taken or not allowed.
    bool RenameElement(std::string_view oldName, std::string_view newName);
    std::vector<CompoundElementInfo> EnumElements() const;  // in directory order

    using Children = std::map<std::u16string, std::unique_ptr<CompoundElement>, CompoundNameLess>;
    const Children& GetChildren() const { return children_; }

    // Adds an element read from a file; FALSE when the name is there already.
    bool AdoptChild(std::u16string key, std::unique_ptr<CompoundElement> element);

private:
    CompoundElement* Find(std::string_view name);
    void Insert(std::unique_ptr<CompoundElement> element, bool replace);

    Children children_;
};

class CompoundFile {
public:
    CompoundFile();  // a new, empty compound file
    ~CompoundFile();
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    // Reads and checks a whole file; CFileException when it cannot be read or is damaged.
    static std::unique_ptr<CompoundFile> Load(const std::string& path);
    static std::unique_ptr<CompoundFile> FromBytes(std::string_view bytes, const std::string& name = {});

    CompoundStorage& Root() { return *root_; }
    const CompoundStorage& Root() const { return *root_; }

    // Writes the file to a temporary file in the target's folder and renames it
    // over the target; CFileException when any step fails (the target is then as before).
    void Save(const std::string& path) const;
    std::string ToBytes() const;

private:
    std::unique_ptr<CompoundStorage> root_;
};

// Name helpers shared by the reader and writer.
std::u16string CompoundNameKey(std::string_view utf8);  // raises CFileException(badPath) for a bad name
std::string CompoundNameToUtf8(std::u16string_view name);
