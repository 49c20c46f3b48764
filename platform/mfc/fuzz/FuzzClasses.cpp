// Fuzz target over stored classes for the archive fuzz target and its seeds: a node with scalars, a
// string and references to other objects, and a versionable class.
#include "platform/mfc/fuzz/FuzzClasses.h"

#include <vector>

std::set<CObject*>& LiveFuzzObjects()
{
    static std::set<CObject*> live;
    return live;
}

void DeleteLiveFuzzObjects()
{
    std::vector<CObject*> all(LiveFuzzObjects().begin(), LiveFuzzObjects().end());
    for (CObject* object : all) delete object;
}

IMPLEMENT_SERIAL(CFuzzNode, CObject, 1)
IMPLEMENT_SERIAL(CFuzzVersioned, CObject, VERSIONABLE_SCHEMA | 3)

void CFuzzNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << number << value << text << left << right;
    } else {
        ar >> number >> value >> text >> left >> right;
    }
}

void CFuzzVersioned::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << flags << extra;
    } else {
        UINT schema = ar.GetObjectSchema();
        ar >> flags;
        if (schema >= 2) ar >> extra;
    }
}
