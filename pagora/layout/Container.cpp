// CBContainer: an object that owns an ordered list of layout objects, the base of the page.
#include "pagora/layout/Container.h"

// Keeps the children in one list whose order doubles as the drawing order, so id lookups walk from
// the head while hit tests walk from the tail. A child is owned from AddChild until RemoveChild
// hands it back; whatever is still listed goes with the container. Ids are not compared on adding,
// so among duplicates the lookups find the one nearest the head.
CBContainer::CBContainer()
{
    m_kind = kindContainer;
}

CBContainer::~CBContainer()
{
    while (!m_children.IsEmpty()) delete m_children.RemoveHead();
}

void CBContainer::AddChild(CBObject* object)
{
    // A refused object is not deleted and stays with the caller. After adding A and then B the
    // list is B, A, so FindChildAt tries A first.
    if (object && object->IsKind(kindLayoutObject)) m_children.AddHead(object);
}

CBObject* CBContainer::RemoveChild(DWORD id)
{
    for (POSITION p = m_children.GetHeadPosition(); p;) {
        // GetNext moves p past this node, so its position is kept for RemoveAt.
        POSITION at = p;
        auto* child = static_cast<CBObject*>(m_children.GetNext(p));
        if (child && child->GetId() == id) {
            m_children.RemoveAt(at);
            return child;
        }
    }
    return nullptr;
}

CBObject* CBContainer::FindChildAt(POINT point)
{
    for (POSITION p = m_children.GetTailPosition(); p;) {
        auto* child = static_cast<CBObject*>(m_children.GetPrev(p));
        if (child && child->IsKind(kindLayoutObject) && static_cast<CBLayoutObject*>(child)->HitTest(&point))
            return child;
    }
    return nullptr;
}

DWORD CBContainer::FindChildIdAt(POINT point)
{
    CBObject* child = FindChildAt(point);
    return child ? child->GetId() : 0;
}

CBObject* CBContainer::FindChild(DWORD id)
{
    for (POSITION p = m_children.GetHeadPosition(); p;) {
        auto* child = static_cast<CBObject*>(m_children.GetNext(p));
        if (child && child->GetId() == id) return child;
    }
    return nullptr;
}

BOOL CBContainer::GetChildIds(CBIdArray& ids)
{
    for (POSITION p = m_children.GetHeadPosition(); p;) {
        auto* child = static_cast<CBObject*>(m_children.GetNext(p));
        if (child) ids.Add(child->GetId());
    }
    return m_children.IsEmpty() ? FALSE : TRUE;
}

BOOL CBContainer::CollectChildren(const CBIdArray& ids, std::vector<CBObject*>& objects)
{
    BOOL all = TRUE;
    for (int i = 0; i < ids.GetSize(); ++i) {
        // An id that occurs twice in ids puts the same pointer into objects twice.
        if (CBObject* child = FindChild(ids[i]))
            objects.push_back(child);
        else
            all = FALSE;
    }
    return all;
}
