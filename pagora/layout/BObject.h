#pragma once
// CBObject: the base of every stored object of a layout document. It gives the
// object its kind (a CBKind code) and its id, unique among the objects of the
// process; objects refer to one another by id. CBObList is the owned-by-others
// list in which objects are stored; CBIdArray the array of ids that queries
// answer in.

#include "pagora/layout/Kinds.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/Collections.h"

class CBObject : public CObject {
    DECLARE_SERIAL(CBObject)
public:
    CBObject();

    DWORD GetKind() const { return m_kind; }
    DWORD GetId() const { return m_id; }
    // Exact code, or membership of one of the groups 0x200, 0x300, 0x380,
    // 0x381, 0x390, 0x3c0 (all the group's bits set); any other code is compared exactly.
    BOOL IsKind(DWORD kind) const;

    // The object header: id, then kind. Loading takes the stored id and
    // raises the id counter to the id; the stored kind must be the class's own
    // (the code decides what an object is by its kind), else bad class. An
    // archive error here is reported and swallowed, so that loading goes on.
    void Serialize(CArchive& ar) override;

    // The last id given out; 0 at start, so the first object gets 1.
    static DWORD s_lastId;
    // Raises the counter to id when id is larger (compared as signed 32-bit values).
    static void RaiseLastId(DWORD id);

protected:
    // The header alone; archive errors travel to the caller (records that
    // must read whole or not at all use it).
    void SerializeHeader(CArchive& ar);
    // A class of several kinds takes a stored kind of its family (and becomes it).
    virtual BOOL TakesStoredKind(DWORD) { return FALSE; }

    DWORD m_kind = kindNone;
    DWORD m_id = 0;
};

// An ordered list of CBObject pointers; it does not delete its elements.
class CBObList : public CObList {
public:
    CBObList() : CObList(10) {}
    // Count (u32), then each element as an object reference. Loading appends
    // at the tail; the list's owner takes the elements over, so an element
    // must be a new object: one that is not a CBObject (bad class), null or
    // read before (bad index) raises the archive's error, not caught here.
    void Serialize(CArchive& ar) override;
};

class CBIdArray : public CDWordArray {};
