#pragma once
// The class library's collections that stored objects use: CObList, an
// ordered list of CObject pointers with POSITION iteration (it never deletes
// its elements), and CDWordArray, a growable array of DWORDs.

#include "platform/gdi/WinDef.h"
#include "platform/mfc/MfcString.h"
#include "platform/mfc/Object.h"

#include <cstddef>
#include <vector>

struct ListPosition;
using POSITION = ListPosition*;  // an opaque place in a list

class CObList : public CObject {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(int blockSize = 10);
    ~CObList() override;

    int GetCount() const { return count_; }
    int GetSize() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    CObject*& GetHead();
    CObject*& GetTail();
    CObject* RemoveHead();
    CObject* RemoveTail();
    POSITION AddHead(CObject* element);
    POSITION AddTail(CObject* element);
    void AddTail(const CObList& other);
    void RemoveAll();

    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    CObject*& GetNext(POSITION& position);  // returns the element, moves to the next
    CObject*& GetPrev(POSITION& position);
    CObject*& GetAt(POSITION position);
    void SetAt(POSITION position, CObject* element);
    void RemoveAt(POSITION position);
    POSITION InsertBefore(POSITION position, CObject* element);
    POSITION InsertAfter(POSITION position, CObject* element);
    POSITION Find(const CObject* element, POSITION startAfter = nullptr) const;
    POSITION FindIndex(int index) const;

    // Count (WORD, or 0xFFFF + DWORD) then each element as an object reference.
    void Serialize(CArchive& ar) override;

private:
    struct Node;
    static Node* N(POSITION p) { return reinterpret_cast<Node*>(p); }
    static POSITION P(Node* n) { return reinterpret_cast<POSITION>(n); }

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    int count_ = 0;
};

// CStringArray (the class library's CArray of CString): the operations the
// programs use.
class CStringArray {
public:
    int GetSize() const { return static_cast<int>(data_.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return data_.empty(); }
    const CString& GetAt(int index) const { return data_.at(static_cast<std::size_t>(index)); }
    CString& operator[](int index) { return data_.at(static_cast<std::size_t>(index)); }
    const CString& operator[](int index) const { return data_.at(static_cast<std::size_t>(index)); }
    int Add(const CString& value)
    {
        data_.push_back(value);
        return GetSize() - 1;
    }
    void RemoveAll() { data_.clear(); }

private:
    std::vector<CString> data_;
};

class CDWordArray {
public:
    int GetSize() const { return static_cast<int>(data_.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return data_.empty(); }
    void SetSize(int size, int growBy = -1);
    DWORD GetAt(int index) const { return data_.at(static_cast<std::size_t>(index)); }
    void SetAt(int index, DWORD value) { data_.at(static_cast<std::size_t>(index)) = value; }
    DWORD& operator[](int index) { return data_.at(static_cast<std::size_t>(index)); }
    DWORD operator[](int index) const { return data_.at(static_cast<std::size_t>(index)); }
    int Add(DWORD value);
    void InsertAt(int index, DWORD value, int count = 1);
    void RemoveAt(int index, int count = 1);
    void RemoveAll() { data_.clear(); }
    const DWORD* GetData() const { return data_.data(); }

private:
    std::vector<DWORD> data_;
    int growBy_ = 0;
};
