#pragma once
// CBObjectList: a list of objects that owns them: RemoveAll and destruction
// delete what it still holds (head first). A caller that keeps an object
// takes it out of the list first.

#include "platform/mfc/Collections.h"

class CBObjectList {
public:
    CBObjectList() : m_list(10) {}
    virtual ~CBObjectList() { RemoveAll(); }
    CBObjectList(const CBObjectList&) = delete;
    CBObjectList& operator=(const CBObjectList&) = delete;

    BOOL Add(CObject* object)
    {
        m_list.AddTail(object);
        return TRUE;
    }
    BOOL RemoveAll()
    {
        while (!m_list.IsEmpty()) delete m_list.RemoveHead();
        return TRUE;
    }

    CObList m_list;
};
