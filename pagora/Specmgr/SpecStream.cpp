// The spec-manager stream: writing and reading the tree, the names table and
// the default record (the layout is in SpecManager.h).
#include <cstring>
#include <string>

#include "pagora/CT/SCSPECRC.h"
#include "pagora/Lib/SCSTATUS.h"
#include "pagora/Specmgr/SpecManager.h"
#include "platform/base/CodePage.h"

namespace {

// The source name the tree's assertions report.
constexpr const char* kTreeSource = "Spectree";
constexpr uint32_t kNodeVersion = 4096;
// Deeper trees than this are damaged data (real ones nest a few dozen levels).
constexpr int kMaxReadDepth = 2048;
// An entry's font name has its length in one byte; the default record's name keeps to the same
// limit although its length takes four.
constexpr size_t kMaxStoredName = 255;

// Cuts after the conversion, so the limit counts stored bytes, and in this one-byte code page the
// cut cannot split a character. A null name becomes the empty one.
std::string StoredFontName(const char* name)
{
    std::string bytes = ToCodePageReplacing(name ? name : "", CodePage::Cp1252);
    if (bytes.size() > kMaxStoredName) bytes.resize(kMaxStoredName);
    return bytes;
}

// Callers bound the length to 255 before it gets here, so the buffer stays small. The answered
// pointer belongs to the interner, not to the local string.
const char* ReadFontName(scSpecStreamIO& io, uint32_t length)
{
    std::string bytes(length, '\0');
    if (length) io.ReadBytes(bytes.data(), static_cast<int32_t>(length));
    bytes.resize(std::strlen(bytes.c_str()));  // a name ends at a zero byte, as it is used
    return InternFontNameForRead(FromCodePage(bytes, CodePage::Cp1252));
}

// Writer and reader both ask this function whether a value follows. If they disagreed on a tag,
// the reader would take the next four bytes for the wrong thing and lose its place.
bool HasNoPayload(uint32_t tag)
{
    return tag == SpecTag("dcrn") || tag == SpecTag("grnd") || tag == SpecTag("pbfr");
}

// Must run before CountNameUses, which indexes the table without a check. Negative indexes mean
// unnamed and pass.
void CheckNameIndexes(const scSpec* node, const std::vector<scNameEntry>& names)
{
    const int32_t index = node->NameIndex();
    if (index >= 0 && (index >= static_cast<int32_t>(names.size()) || names[static_cast<size_t>(index)].fLength == 0))
        SCRaise(eFileError);
    for (const scSpec* child : node->Children()) CheckNameIndexes(child, names);
}

// The stream holds no use counts, so they are rebuilt from the tree: three nodes with index 2
// leave entry 2 with three uses.
void CountNameUses(const scSpec* node, std::vector<scNameEntry>& names)
{
    if (node->NameIndex() >= 0) ++names[static_cast<size_t>(node->NameIndex())].fUses;
    for (const scSpec* child : node->Children()) CountNameUses(child, names);
}

}  // namespace

uint32_t scSpecStreamIO::ReadU32()
{
    uint8_t bytes[4];
    ReadBytes(bytes, 4);
    return scGetLE32(bytes);
}

uint8_t scSpecStreamIO::ReadU8()
{
    uint8_t byte;
    ReadBytes(&byte, 1);
    return byte;
}

void scSpecStreamIO::WriteU32(uint32_t value)
{
    uint8_t bytes[4];
    scPutLE32(bytes, value);
    WriteBytes(bytes, 4);
}

void scSpecStreamIO::WriteU8(uint8_t value)
{
    WriteBytes(&value, 1);
}

// Writes the node, then its children by recursion: a root with children A and B, where A has a
// child A1, goes out as root, A, A1, B. ReadNode must take the fields in exactly this order.
void scSpec::WriteNode(scSpecStreamIO& io)
{
    io.WriteU32(kNodeVersion);
    io.WriteU32(static_cast<uint32_t>(fNumber));
    // An unnamed node's -1 goes out as 0xFFFFFFFF, and the cast in ReadNode turns it back into -1.
    io.WriteU32(static_cast<uint32_t>(fNameIndex));
    io.WriteU32(static_cast<uint32_t>(fEntries.size()));
    for (const scSpecEntry& entry : fEntries) {
        io.WriteU32(entry.fTag);
        io.WriteU32(entry.fOperation);
        if (IsFontTag(entry.fTag)) {
            const std::string name = StoredFontName(entry.FontName());
            io.WriteU8(static_cast<uint8_t>(name.size()));
            io.WriteBytes(name.data(), static_cast<int32_t>(name.size()));
        } else if (!HasNoPayload(entry.fTag)) {
            io.WriteU32(static_cast<uint32_t>(entry.Value32()));
        }
    }
    io.WriteU32(static_cast<uint32_t>(fChildren.size()));
    for (scSpec* child : fChildren) {
        // A child takes over its parent's direction and context for the time of its own write
        // only.
        child->SetStreamContext(fStreamDirection, fStreamContext);
        child->WriteNode(io);
        child->ClearStreamContext();
    }
}

// Fills a newly made node; it must have no children yet, since the closing count compares all it
// holds. A failure leaves a partly built tree for the caller to free.
void scSpec::ReadNode(scSpecStreamIO& io, int depth)
{
    // The root is depth 0, so depth 2048 still reads and 2049 fails, before the recursion can
    // exhaust the stack.
    if (depth > kMaxReadDepth) SCRaise(eFileError);
    AddRef();  // the read's reference, taken off when the stream ends
    if (io.ReadU32() != kNodeVersion) SCAssertFailed("val == version1", kTreeSource, 32);
    fNumber = static_cast<int32_t>(io.ReadU32());
    const int32_t nameIndex = static_cast<int32_t>(io.ReadU32());
    if (nameIndex >= 0) {
        fNameIndex = nameIndex;
        AddRef();  // its name
    }
    const uint32_t entries = io.ReadU32();
    scSpecEntryList list;
    // Nothing is reserved from the count, so a damaged, huge count runs into the end of the data
    // instead of asking for its memory up front.
    for (uint32_t i = 0; i < entries; ++i) {
        scSpecEntry entry;
        entry.fTag = io.ReadU32();
        entry.fOperation = io.ReadU32();
        if (IsFontTag(entry.fTag))
            entry = scSpecEntry::Font(entry.fTag, ReadFontName(io, io.ReadU8()), entry.fOperation);
        else if (!HasNoPayload(entry.fTag))
            entry.fValue = static_cast<int32_t>(io.ReadU32());
        list.Add(entry);
    }
    fEntries = list.Entries();
    const uint32_t children = io.ReadU32();
    for (uint32_t i = 0; i < children; ++i) {
        auto* child = new scSpec(fManager);
        child->SetParent(this);
        // The child is attached before it is read, so that if its read fails it can be reached
        // from the tree and freed with it.
        fChildren.push_back(child);
        child->SetStreamContext(fStreamDirection, fStreamContext);
        child->ReadNode(io, depth + 1);
        child->ClearStreamContext();
    }
    if (fChildren.size() != children) SCAssertFailed("numitems == children_.NumItems()", kTreeSource, 110);
}

// The direction must be set to writing beforehand, or the assertion fails before the first byte
// goes out.
void scSpecManager::Write(void* context, scIOFunc write)
{
    if (fOp != op_write) SCAssertFailed("op_ == op_write", "Specmgr", 1939);
    scSpecStreamIO io{context, write};
    io.WriteU32(specMgrMagic);
    io.WriteU32(specMgrVersion);
    Root()->SetStreamContext(fOp, fContext);
    Root()->WriteNode(io);
    Root()->ClearStreamContext();
    WriteNames(io);
    WriteDefaultRecord(io);
}

void scSpecManager::WriteNames(scSpecStreamIO& io) const
{
    // The count is a single byte, so 255 entries are the most it can express; 256 would be stored
    // as 0.
    if (fNames.size() >= 256) SCAssertFailed("names_.NumItems() < 256", kTreeSource, 362);
    io.WriteU8(static_cast<uint8_t>(fNames.size()));
    for (const scNameEntry& entry : fNames) {
        // Free entries are written too, because nodes refer to names by position and leaving one
        // out would shift the later indexes.
        const int32_t code = entry.fLength ? AppNameCode({entry.fText, entry.fLength}) : -1;
        io.WriteU8(code >= 0 && code < 10 ? static_cast<uint8_t>(code) : 255);
    }
}

void scSpecManager::WriteDefaultRecord(scSpecStreamIO& io) const
{
    const std::string name = StoredFontName(fDefault.fFontName);
    // The reader refuses a zero length, so an empty name must fail here. By then the tree and the
    // names are already written.
    if (name.empty()) SCAssertFailed("len", kTreeSource, 400);
    io.WriteU32(static_cast<uint32_t>(name.size()));
    io.WriteBytes(name.data(), static_cast<int32_t>(name.size()));
    uint8_t image[scSpecRecord::kStoredSize];
    WriteSpecRecord(fDefault, image);
    io.WriteBytes(image, sizeof image);
}

// Builds a separate tree, names table and record, then moves them into the existing root, so
// handles to that root stay valid. A failed read leaves the direction idle, and it must be set
// again before another attempt.
void scSpecManager::Read(void* context, scIOFunc read)
{
    if (fOp != op_read) SCAssertFailed("op_ == op_read", "Specmgr", 1908);
    fOp = op_idle;  // back to op_read only when the whole stream read
    // The takeover below adds children and a name to the root without removing old ones, so the
    // root must have neither.
    if (!Root()->Children().empty() || Root()->NameIndex() >= 0)
        SCAssertFailed("root_->children_.NumItems() == 0", "Specmgr", 1910);
    scSpecStreamIO io{context, read};
    if (io.ReadU32() != specMgrMagic) SCAssertFailed("magic == specMgrMagic", "Specmgr", 1915);
    io.ReadU32();  // the version is not checked

    // Everything is read aside and taken over only when the whole stream read.
    auto* tree = new scSpec(this);
    std::vector<scNameEntry> names;
    scSpecRecord record;
    try {
        tree->SetStreamContext(op_read, fContext);
        tree->ReadNode(io, 0);
        tree->ClearStreamContext();
        names = ReadNames(io);
        CheckNameIndexes(tree, names);
        record = ReadDefaultRecord(io);
    } catch (...) {
        // The manager's root, names and defaults have not been touched yet; only the tree read
        // aside has to go.
        scSpec::FreeUnheldTree(tree);
        throw;
    }

    CountNameUses(tree, names);
    scSpec* root = Root();
    root->fNumber = tree->fNumber;
    root->fEntries = tree->fEntries;
    if (tree->fNameIndex >= 0) {
        root->fNameIndex = tree->fNameIndex;
        // References are counted per node, so those taken on the temporary root do not carry over.
        // A named root with three children gains five here: one for the name, three for the
        // children, one for the read.
        root->AddRef();
    }
    for (scSpec* child : tree->fChildren) {
        child->fParent = root;
        root->AddRef();
        root->fChildren.push_back(child);
    }
    root->AddRef();  // the read's reference
    // The children now belong to the real root; left in this list, they would be freed with the
    // temporary node.
    tree->fChildren.clear();
    scSpec::FreeUnheldTree(tree);
    fNames = std::move(names);
    fDefault = record;
    fOp = op_read;  // until EndStream takes the read's references off
}

// Use counts start at zero, for CountNameUses to fill once the indexes are checked.
std::vector<scNameEntry> scSpecManager::ReadNames(scSpecStreamIO& io) const
{
    const uint8_t count = io.ReadU8();
    std::vector<scNameEntry> names(count);
    for (uint8_t i = 0; i < count; ++i) {
        const scSpecName name = AppNameFromCode(io.ReadU8());
        names[i] = {name.fText, name.fLength, 0};
    }
    return names;
}

scSpecRecord scSpecManager::ReadDefaultRecord(scSpecStreamIO& io) const
{
    const uint32_t length = io.ReadU32();
    // Checked before the name is read, as this length is a full 32-bit number that sizes a buffer.
    if (length == 0 || length > kMaxStoredName) SCRaise(eFileError);
    const char* font = ReadFontName(io, length);
    if (!*font)  // a name of zero bytes only: no font, and no stream could be written again
        SCRaise(eFileError);

    uint8_t image[scSpecRecord::kStoredSize] = {};
    const uint32_t size = io.ReadU32();
    // The size is the image's own first word. It is read alone to choose the layout, then put back
    // so that offsets count from the image's start; a 416-byte image has 412 bytes left to read.
    scPutLE32(image, size);
    // The older layouts go through the engine's converters into a record of
    // the defaults, then take the fields their time did not store.
    struct Legacy {
        uint32_t size;
        void (*convert)(const uint8_t*, scSpecRecord&);
        bool noSpaceBefore, bulletIndent;
    };
    static constexpr Legacy kLegacy[] = {{kSpecLayout3Size, LoadSpecRecord3, true, true},
                                         {kSpecLayout2Size, LoadSpecRecord2, false, true},
                                         {kSpecLayout1Size, LoadSpecRecord1, false, false}};
    scSpecRecord record("Times New Roman", 200);
    const Legacy* legacy = nullptr;
    for (const Legacy& layout : kLegacy)
        if (layout.size == size) legacy = &layout;
    if (legacy) {
        io.ReadBytes(image + 4, static_cast<int32_t>(legacy->size) - 4);
        legacy->convert(image, record);
        if (legacy->noSpaceBefore) record.fSpaceBefore = 0;
        if (legacy->bulletIndent) record.fBulletOffset = 360;
        record.fBulletColor = -1;
    } else {
        io.ReadBytes(image + 4, scSpecRecord::kStoredSize - 4);
        ReadSpecRecord(image, record);
    }
    // Set after either branch, so these fields do not depend on what the image held. Both text
    // fonts share the one interned name.
    record.fFontName = font;
    record.fInitialFont = font;
    record.fBulletFont = "Nesbrik Symbols";
    record.fHyphenate = 1;
    return record;
}
