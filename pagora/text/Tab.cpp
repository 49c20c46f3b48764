// Tab stops on the application side.
#include "pagora/text/Tab.h"

#include "pagora/layout/ArchiveErrorReport.h"

// Stores tab stops, keeps them in lists and translates them to and from the engine's numbered tab
// slots. A CBTabSpecAttr sorts a list when it is built, and AppendTo then writes the slots as spec
// entries. TabsFromRecord does the reverse for a spec record, using UsedTabSlots to find where the
// stops end. An engine alignment of 0 marks an empty slot, and both directions depend on it.
IMPLEMENT_SERIAL(CBTab, CBObject, 1)

CBTab::CBTab() = default;

CBTab::CBTab(const CBTab& other) : CBObject()
{
    m_kind = kindTab;
    CopyFrom(other);
}

CBTab::CBTab(DWORD alignment, BYTE leader, DWORD position)
    : m_alignment(alignment),
      m_leader(leader),
      m_position(position)
{
    m_kind = kindTab;
}

void CBTab::CopyFrom(const CBTab& other)
{
    m_alignment = other.m_alignment;
    m_leader = other.m_leader;
    m_position = other.m_position;
}

void CBTab::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) m_kind = kindTab;  // a stored tab is always of kind 6
    CBObject::Serialize(ar);
    ReportingArchiveErrors([&] {
        if (ar.IsStoring())
            ar << m_alignment << m_leader << m_position;
        else
            ar >> m_alignment >> m_leader >> m_position;
    });
}

// CBStyle reads its tabs through this method, so an error in one tab leaves the loop over the
// stored count at once instead of being reported for each remaining tab.
void CBTab::SerializeRecord(CArchive& ar)
{
    if (ar.IsLoading()) m_kind = kindTab;  // a stored tab is always of kind 6
    SerializeHeader(ar);
    if (ar.IsStoring())
        ar << m_alignment << m_leader << m_position;
    else
        ar >> m_alignment >> m_leader >> m_position;
}

CBTabList& CBTabList::operator=(const CBTabList& other)
{
    // Clearing first would empty the source if a list were assigned to itself. Tabs cannot be
    // assigned, so each one is added as a new node.
    if (this != &other) {
        RemoveAll();
        for (const CBTab& tab : other.m_tabs) AddTail(tab);
    }
    return *this;
}

void CBTabList::AddHead(const CBTab& tab)
{
    m_tabs.emplace_front().CopyFrom(tab);
}

void CBTabList::AddTail(const CBTab& tab)
{
    // The node is made in place as a default tab and receives only the three fields, so it has an
    // id of its own and does not take over the source's kind.
    m_tabs.emplace_back().CopyFrom(tab);
}

void CBTabList::InsertBefore(Position at, const CBTab& tab)
{
    m_tabs.emplace(at)->CopyFrom(tab);
}

namespace {

uint32_t SlotKey(int n, const char (&kind)[3])
{
    // Slot 3 with "po" gives "t3po". Any number outside 0 to 8, negative ones included, falls to
    // the digit 9, so the key always has four characters.
    const char digit = static_cast<char>('0' + (n >= 0 && n <= 8 ? n : 9));
    const char letters[5] = {'t', digit, kind[0], kind[1], 0};
    return SpecTag(letters);
}

int32_t EngineAlignment(DWORD alignment)
{
    // The two sides number alignments differently: centred 1 becomes 3, right 2 stays 2, decimal 3
    // becomes 4. Left and unknown values become 1, never 0, since 0 would mark the slot as empty.
    switch (alignment) {
        case tabCentred: return 3;
        case tabRight: return 2;
        case tabDecimal: return 4;
        default: return 1;
    }
}

int32_t EngineLeader(BYTE leader)
{
    // An underscore becomes 13, the engine's solid line. Other bytes keep their code as a signed
    // value: '.' gives 46, and 200 gives -56.
    return leader == '_' ? 13 : static_cast<int32_t>(static_cast<signed char>(leader));
}

}  // namespace

uint32_t TabPositionKey(int n)
{
    return SlotKey(n, "po");
}
uint32_t TabAlignKey(int n)
{
    return SlotKey(n, "al");
}
uint32_t TabLeaderKey(int n)
{
    return SlotKey(n, "le");
}

CBTabSpecAttr::CBTabSpecAttr(int32_t defaultInterval, const CBTabList& tabs) : m_defaultInterval(defaultInterval)
{
    for (auto tab = tabs.Begin(); tab != tabs.End(); ++tab) {
        // Finds the first stop further right than the new one and inserts before it. Positions
        // 720, 360, 720 end as 360, 720, 720, with the earlier 720 still ahead because equal
        // positions are stepped over.
        auto at = m_tabs.Begin();
        while (at != m_tabs.End() && at->m_position <= tab->m_position) ++at;
        m_tabs.InsertBefore(at, *tab);
    }
}

void CBTabSpecAttr::AppendTo(CBSpecValueList& out, TypeSpec)
{
    out.AddTail(TabPositionKey(0), m_defaultInterval > 0 ? m_defaultInterval : 720);
    // Slot 0 needs a non-zero alignment, or UsedTabSlots would stop there and find no stops behind
    // it.
    out.AddTail(TabAlignKey(0), 1);
    out.AddTail(TabLeaderKey(0), 0);
    int n = 1;
    // Stops after the ninth are left out. With two stops, n leaves this loop at 3 and the next
    // loop zeroes slots 3 to 9.
    for (auto tab = m_tabs.Begin(); tab != m_tabs.End() && n <= 9; ++tab, ++n) {
        out.AddTail(TabPositionKey(n), static_cast<int32_t>(tab->m_position));
        out.AddTail(TabAlignKey(n), EngineAlignment(tab->m_alignment));
        out.AddTail(TabLeaderKey(n), EngineLeader(tab->m_leader));
    }
    for (; n <= 9; ++n) {
        out.AddTail(TabPositionKey(n), 0);
        out.AddTail(TabAlignKey(n), 0);
        out.AddTail(TabLeaderKey(n), 0);
    }
}

int UsedTabSlots(const scSpecRecord& record)
{
    int n = 0;
    while (n < scSpecRecord::kTabStops && record.fTabs[n].fAlignment != 0) ++n;
    return n;
}

void TabsFromRecord(const scSpecRecord& record, CBTabList& tabs)
{
    const int n = UsedTabSlots(record);
    // Slot 0 counts as used but holds the default interval, so a result of 0 or 1 adds no tabs.
    for (int i = 1; i < n; ++i) {
        const scTabStop& slot = record.fTabs[i];
        const DWORD alignment = slot.fAlignment == 4   ? tabDecimal
                                : slot.fAlignment == 2 ? tabRight
                                : slot.fAlignment == 3 ? tabCentred
                                                       : tabLeft;
        // An engine leader of 0 becomes a space, the application's sign for none. The value 13 is
        // kept and not turned back into an underscore; EngineLeader passes it through unchanged.
        const BYTE leader = slot.fLeader == 0 ? ' ' : static_cast<BYTE>(slot.fLeader);
        tabs.AddTail(CBTab(alignment, leader, static_cast<DWORD>(slot.fPosition)));
    }
}
