// scSpec: one node of a spec manager's tree of type specs.
#include "pagora/Specmgr/Spec.h"

#include <algorithm>

#include "pagora/Specmgr/SpecManager.h"
#include "pagora/Specmgr/SpecRecordRules.h"

namespace {
// Keeps a tree of formatting nodes, each storing only its difference from its parent, and resolves
// a full record by replaying entries from the root down. Derive grows the tree, the Find functions
// search it, and MergeStep with SpliceOut shortens it. Child links are uncounted raw pointers
// while a child holds a counted reference on its parent, so code that drops a reference must
// expect nodes to vanish and child arrays to change.
int64_t gLiveSpecs = 0;
}

int32_t scSpecHandleList::Next(TypeSpec& spec)
{
    const int32_t at = fCursor++;
    if (at < 0 || at >= Count()) return 0;
    spec = fSpecs[static_cast<size_t>(at)];
    return fCursor;
}

bool EntriesEqual(const std::vector<scSpecEntry>& a, const std::vector<scSpecEntry>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].fTag != b[i].fTag || a[i].fOperation != b[i].fOperation || !IsRecognisedTag(a[i].fTag) ||
            a[i].fValue != b[i].fValue)
            return false;
    }
    return true;
}

scSpec* AsSpec(const TypeSpec& spec)
{
    return dynamic_cast<scSpec*>(spec.ptr());
}

scSpec::scSpec(scSpecManager* manager) : fManager(manager)
{
    ++gLiveSpecs;
}

scSpec::~scSpec()
{
    --gLiveSpecs;
    if (fNameIndex >= 0 && fManager) fManager->ClearNameEntry(fNameIndex);
    for (scSpec* child : fChildren) child->fParent = nullptr;  // only a forced free leaves children behind
    if (scSpec* parent = std::exchange(fParent, nullptr)) {
        // The parent must forget this node before the Release below, which may delete the parent
        // and run its destructor over its child array.
        parent->RemoveChild(this);
        parent->Release();
    }
}

int64_t scSpec::LiveCount()
{
    return gLiveSpecs;
}

void scSpec::Number(int32_t& counter)
{
    fNumber = ++counter;
    for (scSpec* child : fChildren) child->Number(counter);
}

void scSpec::ApplyEntries(scSpecRecord& record) const
{
    for (const scSpecEntry& entry : fEntries) ApplySpecEntry(record, entry);
}

// Walks up to the root first, then replays in reverse, so the nearest node's entries act last on
// what its ancestors produced.
void scSpec::GetSpecRecord(scSpecRecord& record, int32_t skip) const
{
    std::vector<const scSpec*> chain;
    for (const scSpec* node = this; node; node = node->fParent) chain.push_back(node);
    const scSpec* root = chain.back();
    record = root->fManager ? root->fManager->DefaultRecord() : scSpecRecord();
    for (auto node = chain.rbegin(); node != chain.rend(); ++node) (*node)->ApplyEntries(record);
    if (skip == 0) ApplySmallCaps(record);
}

std::unique_ptr<scSpecEntryList> scSpec::GetEntries() const
{
    auto list = std::make_unique<scSpecEntryList>();
    for (const scSpecEntry& entry : fEntries) list->Add(entry);
    return list;
}

void scSpec::SetEntries(scSpecEntryList& list)
{
    fEntries.clear();
    list.Reset();
    scSpecEntry entry;
    while (list.Next(entry)) fEntries.push_back(entry);
}

std::unique_ptr<scSpecHandleList> scSpec::NewChildList() const
{
    auto list = std::make_unique<scSpecHandleList>();
    for (scSpec* child : fChildren) list->Add(TypeSpec(child));
    return list;
}

// Only this node's own entries are checked, not those of its ancestors. If every change is already
// held, or the cursor is at the end, own is empty and the result is a child without entries, not
// this node.
TypeSpec scSpec::Derive(scSpecEntryList& changes)
{
    scSpecEntryList own;
    scSpecEntry entry;
    while (changes.Next(entry)) {
        const bool held = std::any_of(fEntries.begin(), fEntries.end(), [&](const scSpecEntry& e) {
            return e.fTag == entry.fTag && e.fOperation == entry.fOperation && IsRecognisedTag(e.fTag) &&
                   e.fValue == entry.fValue;
        });
        if (!held) own.Add(entry);
    }
    if (TypeSpec existing = FindChildWithEntries(own.Entries())) return existing;
    auto* child = new scSpec(fManager);
    child->fEntries = own.Entries();
    child->SetParent(this);
    fChildren.push_back(child);
    return TypeSpec(child);
}

void scSpec::SetName(scSpecName name)
{
    const bool wasNamed = fNameIndex >= 0;
    // The name counts as one reference, taken on going from unnamed to named and dropped on the
    // way back; swapping one name for another leaves the count alone.
    if (!wasNamed && !name.Empty()) AddRef();
    if (fManager)
        fManager->SetSpecName(name, fNameIndex);
    else if (name.Empty())
        fNameIndex = -1;
    if (wasNamed && name.Empty()) AdjustCount(-1);
    // AdjustCount deletes nothing, so the zero check is made here; the node may be gone when
    // SetName returns.
    if (RefCount() <= 0) delete this;
}

scSpecName scSpec::GetName() const
{
    if (fNameIndex < 0 || !fManager) return {};
    return fManager->GetNameAt(fNameIndex);
}

void scSpec::SetNameInSubtree(scSpecName name)
{
    // A copy, because clearing a name can delete a child, which then erases itself from fChildren.
    const std::vector<scSpec*> children = fChildren;
    AddRef();  // alive until the subtree is done
    SetName(name);
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->SetNameInSubtree(name);
    Release();
}

TypeSpec scSpec::FindByNumber(int32_t number)
{
    if (fNumber == number) return TypeSpec(this);
    for (scSpec* child : fChildren)
        if (TypeSpec found = child->FindByNumber(number)) return found;
    return TypeSpec();
}

TypeSpec scSpec::FindByNameIndex(int32_t index)
{
    if (fNameIndex == index) return TypeSpec(this);
    for (scSpec* child : fChildren)
        if (TypeSpec found = child->FindByNameIndex(index)) return found;
    return TypeSpec();
}

TypeSpec scSpec::FindChildWithEntries(const std::vector<scSpecEntry>& entries)
{
    for (scSpec* child : fChildren)
        if (EntriesEqual(child->fEntries, entries)) return TypeSpec(child);
    return TypeSpec();
}

// Compares resolved records, not entries, so a node reached by a different set of changes still
// matches.
TypeSpec scSpec::FindByRecord(scSpec* root, const scSpecRecord& record)
{
    if (!root) return TypeSpec();
    scSpecRecord resolved;
    root->GetSpecRecord(resolved, 0);
    if (resolved == record) return TypeSpec(root);
    for (scSpec* child : root->fChildren)
        if (TypeSpec found = FindByRecord(child, record)) return found;
    return TypeSpec();
}

void scSpec::AdjustReferences(int32_t amount)
{
    for (scSpec* child : fChildren) child->AdjustReferences(amount);
    AdjustCount(amount);
}

void scSpec::SetParent(scSpec* parent)
{
    if (parent) parent->AddRef();
    if (scSpec* old = std::exchange(fParent, parent)) old->Release();
}

void scSpec::RemoveChild(scSpec* child)
{
    auto at = std::find(fChildren.begin(), fChildren.end(), child);
    if (at != fChildren.end()) fChildren.erase(at);
}

// Needs exactly one child and a parent, with the child's reference the only one left, as MergeStep
// checks.
void scSpec::SpliceOut()
{
    scSpec* child = fChildren.front();
    scSpec* parent = fParent;
    std::replace(parent->fChildren.begin(), parent->fChildren.end(), this, child);
    child->fParent = parent;
    parent->AddRef();
    // Emptying both links first keeps the destructor from clearing the child's new parent or
    // releasing the parent a second time.
    fChildren.clear();
    fParent = nullptr;
    parent->Release();
    Release();  // the child's reference: the node goes
}

bool scSpec::MergeStep(scSpec* node)
{
    if (node->fNameIndex < 0 && node->RefCount() == 1 && node->fChildren.size() == 1 && node->fParent) {
        scSpec* child = node->fChildren.front();
        scSpecEntryList merged;
        for (const scSpecEntry& entry : node->fEntries) merged.Add(entry);
        for (const scSpecEntry& entry : child->fEntries) merged.Add(entry);
        child->SetEntries(merged);
        node->SpliceOut();
        // The node is deleted and its parent's array changed, so the walk stops at once; Compact
        // starts again from the root.
        return true;
    }
    for (size_t i = 0; i < node->fChildren.size(); ++i)
        if (MergeStep(node->fChildren[i])) return true;
    return false;
}

void scSpec::FreeUnheldTree(scSpec* node)
{
    for (scSpec* child : node->fChildren) {
        // Without this the child's own call would erase it from the array being looped over.
        child->fParent = nullptr;
        FreeUnheldTree(child);
    }
    node->fChildren.clear();
    node->fNameIndex = -1;
    if (scSpec* parent = std::exchange(node->fParent, nullptr)) parent->RemoveChild(node);
    delete node;
}

void scSpec::ReleaseFromManager(scSpec* node)
{
    const std::vector<scSpec*> children = node->fChildren;
    for (scSpec* child : children) {
        // Gives the recursive call the reference it will drop: a child nobody holds goes from 0 to
        // 1 and back to 0 and is deleted, while a held one survives.
        child->AddRef();
        ReleaseFromManager(child);
    }
    node->fManager = nullptr;
    node->Release();
}
