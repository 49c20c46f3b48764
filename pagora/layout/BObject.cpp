// CBObject: the base of every stored object of a layout document.
#include "pagora/layout/BObject.h"

#include "pagora/layout/ArchiveErrorReport.h"

// Gives stored objects their id and kind and reads and writes lists of them. New ids come from one
// counter, and loading raises it past the ids it meets, so that objects made later do not repeat
// them.
IMPLEMENT_SERIAL(CBObject, CObject, 1)

DWORD CBObject::s_lastId = 0;

CBObject::CBObject() : m_id(++s_lastId) {}

BOOL CBObject::IsKind(DWORD kind) const
{
    if (m_kind == kind) return TRUE;
    switch (kind) {
        case kindLayoutObject:
        case kindSlab:
        case kindBox:
        case kindRect:
        case kindText:
        // A group matches when all its bits are set: a picture slab, 0x3c5, is a box because 0x3c5
        // & 0x380 is 0x380.
        case kindGraphic: return (m_kind & kind) == kind ? TRUE : FALSE;
        default: return FALSE;
    }
}

void CBObject::RaiseLastId(DWORD id)
{
    if (static_cast<LONG>(s_lastId) < static_cast<LONG>(id)) s_lastId = id;
}

void CBObject::SerializeHeader(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_id << m_kind;
    } else {
        ar >> m_id;
        // Comes before the kind check, so the id counts as used even if the kind is refused.
        RaiseLastId(m_id);
        DWORD kind = 0;
        ar >> kind;
        if (kind != m_kind && !TakesStoredKind(kind))
            AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName.str());
    }
}

void CBObject::Serialize(CArchive& ar)
{
    ReportingArchiveErrors([&] { SerializeHeader(ar); });
}

void CBObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(GetCount());
        for (POSITION p = GetHeadPosition(); p;) ar << GetNext(p);
        return;
    }
    DWORD count = 0;
    ar >> count;
    // Compared as signed, so a count of 0xFFFFFFFF reads as -1 and loads nothing.
    if (static_cast<LONG>(count) <= 0) return;
    DWORD largest = 0;
    bool any = false;
    for (DWORD i = 0; i < count; ++i) {
        auto* object = static_cast<CBObject*>(ar.ReadNewObject(RUNTIME_CLASS(CBObject)));
        AddTail(object);
        // The first object sets the maximum whatever its id, since an id that is negative as a
        // signed value would lose against the initial 0.
        if ((!any || static_cast<LONG>(object->GetId()) > static_cast<LONG>(largest))) {
            largest = object->GetId();
            any = true;
        }
    }
    if (any) CBObject::RaiseLastId(largest);
}
