// scSpecManager: the type specs of one document.
#include "pagora/Specmgr/SpecManager.h"

#include <new>
#include <set>

#include "pagora/CT/SCAPI.h"
#include "pagora/Specmgr/SpecRecordRules.h"

namespace {

// Owns a document's spec tree through a handle on its root, with a table of names that nodes point
// into by index. Searches, merging and numbering are passed on to the root, while SetSpecName
// shares names by use count. EndStream closes what BeginStream opened and, after a read, takes
// back the extra reference on each node. Font names being read pass through one process-wide
// interner that a scope object swaps.
const char* const kStyleNames[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

scFontInterner& CurrentInterner()
{
    static scFontInterner interner;
    return interner;
}

}  // namespace

// Gives the same pointer for a style on each call, which FindName depends on because it compares
// addresses, not letters.
scSpecName StyleSpecName(int32_t style)
{
    if (style < 0 || style > 9) return {};
    return {kStyleNames[style], 1};
}

int32_t AppNameCode(scSpecName name)
{
    if (name.fLength != 1 || !name.fText) return -1;
    // Not limited to digits: '7' gives 7, 'A' gives 17, and '/' wraps to 65535, which stays
    // distinct from the -1 above.
    return static_cast<uint16_t>(static_cast<uint8_t>(name.fText[0]) - 48);
}

scSpecName AppNameFromCode(int32_t code)
{
    return StyleSpecName(code);
}

scFontInternScope::scFontInternScope(scFontInterner interner)
    : fPrevious(std::exchange(CurrentInterner(), std::move(interner)))
{}

scFontInternScope::~scFontInternScope()
{
    CurrentInterner() = std::move(fPrevious);
}

const char* InternFontNameForRead(std::string_view name)
{
    if (CurrentInterner()) return CurrentInterner()(name);
    // Elements of a std::set do not move, so returned pointers hold until the pool is destroyed at
    // exit, and equal names share one.
    static std::set<std::string, std::less<>> pool;
    return pool.emplace(name).first->c_str();
}

bool scSpecNameIterator::Next(scSpecName& name)
{
    name = fManager->GetNameAt(fIndex++);
    return name.fText != nullptr;
}

scSpecManager::scSpecManager() : fRoot(new scSpec(this)) {}

scSpecManager* scSpecManager::Create()
{
    return new (std::nothrow) scSpecManager();
}

scSpecManager::~scSpecManager()
{
    if (fOp == op_read) Root()->AdjustReferences(-1);
    fOp = op_idle;
    ClearNames();
    scSpec* root = Root();
    // Keeps the root alive past the clear of fRoot below; ReleaseFromManager drops this reference.
    root->AddRef();
    fRoot.clear();
    scSpec::ReleaseFromManager(root);
}

void scSpecManager::BeginStream(uint32_t direction, uint32_t context)
{
    fOp = direction;
    fContext = context;
}

void scSpecManager::EndStream()
{
    if (fOp == op_read) Root()->AdjustReferences(-1);
    fOp = op_idle;
}

void scSpecManager::Number(int32_t& counter)
{
    Root()->Number(counter);
}

void scSpecManager::ClearNames()
{
    // Goes before clearing the table, since each named spec gives up its slot by index.
    Root()->SetNameInSubtree({});
    fNames.clear();
}

void scSpecManager::Compact()
{
    while (scSpec::MergeStep(Root())) {}
}

TypeSpec scSpecManager::GetSpecByName(scSpecName name) const
{
    const int32_t index = FindName(name);
    // Index -1 must stop here: unnamed nodes hold it, and the search would return the first of
    // them.
    return index < 0 ? TypeSpec() : Root()->FindByNameIndex(index);
}

TypeSpec scSpecManager::GetSpecByNumber(int32_t number) const
{
    return Root()->FindByNumber(number);
}

TypeSpec scSpecManager::FindSpecForEntries(const scSpecEntryList& entries)
{
    if (entries.Count() == 0) return fRoot;
    // The probe has no parent, so its record is the manager's default plus these entries alone.
    TypeSpec probe(new scSpec(this));
    scSpecEntryList copy = entries;
    static_cast<scSpec*>(probe.ptr())->SetEntries(copy);
    scSpecRecord record;
    probe.ptr()->GetSpecRecord(record, 0);
    return scSpec::FindByRecord(Root(), record);
}

scSpecName scSpecManager::GetNameAt(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(fNames.size())) return {};
    const scNameEntry& entry = fNames[static_cast<size_t>(index)];
    return {entry.fText, entry.fLength};
}

int32_t scSpecManager::FindName(scSpecName name) const
{
    for (size_t i = 0; i < fNames.size(); ++i)
        if (fNames[i].fLength != 0 && fNames[i].fText == name.fText && fNames[i].fLength == name.fLength)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t scSpecManager::AddName(scSpecName name)
{
    for (size_t i = 0; i < fNames.size(); ++i)
        if (fNames[i].fLength == 0) {
            fNames[i] = {name.fText, name.fLength, 0};
            return static_cast<int32_t>(i);
        }
    fNames.push_back({name.fText, name.fLength, 0});
    return static_cast<int32_t>(fNames.size() - 1);
}

// Blanks the slot instead of erasing it, as erasing would shift the indexes other specs hold.
void scSpecManager::ClearNameEntry(int32_t index)
{
    if (index >= 0 && index < static_cast<int32_t>(fNames.size())) fNames[static_cast<size_t>(index)] = {};
}

void scSpecManager::SetSpecName(scSpecName name, int32_t& index)
{
    auto dropUse = [&](int32_t at) {
        if (at < 0 || at >= static_cast<int32_t>(fNames.size())) return;
        if (--fNames[static_cast<size_t>(at)].fUses <= 0) ClearNameEntry(at);
    };
    if (name.Empty()) {
        dropUse(index);
        index = -1;
        return;
    }
    int32_t found = FindName(name);
    if (found >= 0 && found == index) return;
    // Comes after the early return, so setting the same name again cannot free its slot, and
    // before AddName, so a slot freed here can be used again.
    dropUse(index);
    if (found < 0) found = AddName(name);
    index = found;
    ++fNames[static_cast<size_t>(found)].fUses;
}

int32_t SCSpecManagerRead(scSpecManager& manager, void* context, scIOFunc read)
{
    return SCGuard([&] { manager.Read(context, read); });
}

int32_t SCSpecManagerWrite(scSpecManager& manager, void* context, scIOFunc write)
{
    return SCGuard([&] { manager.Write(context, write); });
}
