// scSpec: one node of a spec manager's tree of type specs. A node holds only
// its own entries (ascending tag order, one per tag) on top of its parent;
// its full description is the manager's default record changed by the
// entries of every ancestor from the root down. Equal formatting shares one
// node: deriving returns an existing child whose entries equal the changes.
//
// Lifetime: a node's count is the number of TypeSpec handles held anywhere,
// plus one per child (the child's parent reference), plus one while it is
// named, plus one on every node of a tree being read until the read is
// closed. The children array does not count. A node whose count falls to
// zero is deleted, releasing its parent in turn. A node still held when its
// manager goes away lives on, resolving from the built-in default record.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pagora/CT/SCSPECRC.h"
#include "pagora/CT/SCTYPESP.h"
#include "pagora/Specmgr/SpecEntry.h"

class scSpecManager;
struct scSpecStreamIO;

// A name: text pointer and length, compared by pointer and length only.
struct scSpecName {
    const char* fText = nullptr;
    uint32_t fLength = 0;
    bool Empty() const { return fLength == 0; }
    bool operator==(const scSpecName& o) const { return fText == o.fText && fLength == o.fLength; }
};

// The children of a node as handles, with a read cursor (the engine names
// its spec-span list scSpecList, so this list takes another name).
class scSpecHandleList {
public:
    virtual ~scSpecHandleList() = default;
    virtual void Reset() { fCursor = 0; }
    virtual int32_t Next(TypeSpec& spec);  // as scSpecEntryList::Next
    virtual void Add(const TypeSpec& spec) { fSpecs.push_back(spec); }
    int32_t Count() const { return static_cast<int32_t>(fSpecs.size()); }
    const TypeSpec& operator[](int32_t i) const { return fSpecs[static_cast<size_t>(i)]; }

private:
    std::vector<TypeSpec> fSpecs;
    int32_t fCursor = 0;
};

// Equal counts and, position by position, tag, operation and (for a
// recognised tag) value; an unrecognised tag never equals anything.
bool EntriesEqual(const std::vector<scSpecEntry>& a, const std::vector<scSpecEntry>& b);

class scSpec : public scAbstractSpec {
public:
    explicit scSpec(scSpecManager* manager);
    ~scSpec() override;
    scSpec(const scSpec&) = delete;
    scSpec& operator=(const scSpec&) = delete;

    void SetStreamContext(uint32_t direction, uint32_t context)
    {
        fStreamDirection = direction;
        fStreamContext = context;
    }
    void ClearStreamContext()
    {
        fStreamDirection = 0;
        fStreamContext = 0;
    }
    // Counter + 1 becomes the number, then the children in order (pre-order).
    void Number(int32_t& counter);
    int32_t GetNumber() const override { return fNumber; }
    // The record from the root down; the small-capital step unless skip is non-zero.
    void GetSpecRecord(scSpecRecord& record, int32_t skip) const override;
    std::unique_ptr<scSpecEntryList> GetEntries() const;
    void SetEntries(scSpecEntryList& list);  // read from the list's start
    std::unique_ptr<scSpecHandleList> NewChildList() const;
    TypeSpec GetParent() const { return TypeSpec(fParent); }
    // Changes read from the list's cursor; an existing child when one has
    // exactly those changes (entries the node already holds dropped).
    TypeSpec Derive(scSpecEntryList& changes);
    void SetName(scSpecName name);
    scSpecName GetName() const;
    void SetNameInSubtree(scSpecName name);  // the node, then each child's subtree, last first

    // Depth first, pre-order; the first match.
    TypeSpec FindByNumber(int32_t number);
    TypeSpec FindByNameIndex(int32_t index);
    TypeSpec FindChildWithEntries(const std::vector<scSpecEntry>& entries);
    static TypeSpec FindByRecord(scSpec* root, const scSpecRecord& record);
    // Adds to the count of every node of the subtree, children first; deletes nothing.
    void AdjustReferences(int32_t amount);
    // Merges the first unnamed node held only by its one child into that
    // child; true when one was merged (the node is then gone).
    static bool MergeStep(scSpec* node);

    const std::vector<scSpecEntry>& OwnEntries() const { return fEntries; }
    const std::vector<scSpec*>& Children() const { return fChildren; }
    scSpec* Parent() const { return fParent; }
    int32_t NameIndex() const { return fNameIndex; }
    scSpecManager* Manager() const { return fManager; }

    // Nodes alive in the process (tests count them).
    static int64_t LiveCount();

private:
    friend class scSpecManager;

    void SetParent(scSpec* parent);
    void RemoveChild(scSpec* child);
    void SpliceOut();
    void ApplyEntries(scSpecRecord& record) const;
    void WriteNode(scSpecStreamIO& io);
    void ReadNode(scSpecStreamIO& io, int depth);
    // Frees a tree nobody outside holds (a read that failed), whatever its counts.
    static void FreeUnheldTree(scSpec* node);
    // The manager is going: children first, each node forgets the manager and
    // drops the reference the caller holds on it; unheld nodes go.
    static void ReleaseFromManager(scSpec* node);

    int32_t fNumber = -1;
    int32_t fNameIndex = -1;
    scSpecManager* fManager;
    uint32_t fStreamContext = 0;
    uint32_t fStreamDirection = 0;
    scSpec* fParent = nullptr;  // counted: the parent holds a reference of this node
    std::vector<scSpecEntry> fEntries;
    std::vector<scSpec*> fChildren;  // not counted
};

// The node behind a handle (handles of this program always hold one), or null.
scSpec* AsSpec(const TypeSpec& spec);
