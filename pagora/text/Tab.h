#pragma once
// Tab stops on the application side. CBTab (kind 6) is one stop: alignment
// (0 left, 1 centred, 2 right, 3 decimal, the order of the Tabs dialog's
// buttons), leader (" " none, "." dots, "-" dashes, 13 or "_" a solid line)
// and position in twips from the column's left edge. Its record is the
// object header and then u32 alignment, u8 leader, u32 position: 17 bytes.
// Owners write a count and then each tab through a copy (a fresh id, kind 6).
//
// CBTabSpecAttr turns a list into the engine's ten tab slots: slot 0 the
// default interval (720 when 0 or below), slots 1-9 the stops by ascending
// position (ties in arrival order), unfilled slots zero: always thirty entries.

#include "pagora/layout/BObject.h"
#include "pagora/text/SpecAttr.h"

#include <list>

enum TabAlignment : DWORD { tabLeft = 0, tabCentred = 1, tabRight = 2, tabDecimal = 3 };

class CBTab : public CBObject {
    DECLARE_SERIAL(CBTab)
public:
    CBTab();                    // the object part only: a fresh id, kind 0
    CBTab(const CBTab& other);  // a fresh id, kind 6, the three fields
    CBTab(DWORD alignment, BYTE leader, DWORD position);
    CBTab& operator=(const CBTab&) = delete;
    void CopyFrom(const CBTab& other);  // the three fields; kind and id stay

    // An archive error in the three fields is reported once and ends the
    // record; the fields not read keep their values.
    void Serialize(CArchive& ar) override;
    // The whole record, header included; archive errors travel to the caller.
    void SerializeRecord(CArchive& ar);

    DWORD m_alignment = tabLeft;
    BYTE m_leader = ' ';
    DWORD m_position = 0;
};

// An ordered list of tab values; each node holds its own copy.
class CBTabList {
public:
    using Position = std::list<CBTab>::const_iterator;
    virtual ~CBTabList() = default;
    CBTabList() = default;
    CBTabList(const CBTabList& other)
    {
        for (const CBTab& tab : other.m_tabs) AddTail(tab);
    }
    CBTabList& operator=(const CBTabList& other);

    void AddHead(const CBTab& tab);
    void AddTail(const CBTab& tab);
    void InsertBefore(Position at, const CBTab& tab);  // End(): at the tail
    void RemoveAll() { m_tabs.clear(); }
    int GetCount() const { return static_cast<int>(m_tabs.size()); }
    Position Begin() const { return m_tabs.begin(); }
    Position End() const { return m_tabs.end(); }

private:
    std::list<CBTab> m_tabs;
};

// The spec keys of tab slot n: "t0po" ... "t8po" for 0-8, "t9po" for any other n.
uint32_t TabPositionKey(int n);
uint32_t TabAlignKey(int n);
uint32_t TabLeaderKey(int n);

class CBTabSpecAttr : public CBSpecAttr {
public:
    CBTabSpecAttr(int32_t defaultInterval, const CBTabList& tabs);
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;

    int32_t m_defaultInterval;
    CBTabList m_tabs;  // by ascending position
};

// A record's used tab slots: those before the first empty one (kind 0).
int UsedTabSlots(const scSpecRecord& record);
// The stops of a record's used slots 1 onwards as tab values (slot 0 is the
// default interval), appended to the list.
void TabsFromRecord(const scSpecRecord& record, CBTabList& tabs);
