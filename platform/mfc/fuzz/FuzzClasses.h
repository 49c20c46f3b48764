#pragma once
// Stored classes for the archive fuzz target and its seeds: a node with
// scalars, a string and references to other objects, and a versionable class.
// Every live object is kept in a registry, so that the fuzz target can free
// all objects of one run however the references between them are shared.

#include "platform/mfc/Archive.h"

#include <set>

std::set<CObject*>& LiveFuzzObjects();
void DeleteLiveFuzzObjects();

class CFuzzNode : public CObject {
    DECLARE_SERIAL(CFuzzNode)
public:
    CFuzzNode() { LiveFuzzObjects().insert(this); }
    ~CFuzzNode() override { LiveFuzzObjects().erase(this); }
    void Serialize(CArchive& ar) override;

    LONG number = 0;
    double value = 0;
    CString text;
    CObject* left = nullptr;  // not owned: freed through the registry
    CObject* right = nullptr;
};

class CFuzzVersioned : public CObject {
    DECLARE_SERIAL(CFuzzVersioned)
public:
    CFuzzVersioned() { LiveFuzzObjects().insert(this); }
    ~CFuzzVersioned() override { LiveFuzzObjects().erase(this); }
    void Serialize(CArchive& ar) override;

    WORD flags = 0;
    DWORD extra = 0;
};
