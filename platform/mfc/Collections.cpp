// The class library's collections that stored objects use.
#include "platform/mfc/Collections.h"

#include "platform/mfc/Archive.h"

#include <stdexcept>

// The list owns its nodes but not the objects they point to. A null prev marks the head and a null
// next the tail; a POSITION is simply a node's address.
struct CObList::Node {
    Node* next = nullptr;
    Node* prev = nullptr;
    CObject* data = nullptr;
};

IMPLEMENT_SERIAL(CObList, CObject, 0)

CObList::CObList(int) {}

CObList::~CObList()
{
    RemoveAll();
}

// Returns a reference into the node, so a caller can replace the element in place. The reference
// dies with the node.
CObject*& CObList::GetHead()
{
    if (!head_) throw std::out_of_range("CObList::GetHead on an empty list");
    return head_->data;
}

CObject*& CObList::GetTail()
{
    if (!tail_) throw std::out_of_range("CObList::GetTail on an empty list");
    return tail_->data;
}

CObject* CObList::RemoveHead()
{
    // The pointer is copied out before RemoveAt frees the node. GetHead also supplies the check
    // for an empty list.
    CObject* data = GetHead();
    RemoveAt(P(head_));
    return data;
}

CObject* CObList::RemoveTail()
{
    CObject* data = GetTail();
    RemoveAt(P(tail_));
    return data;
}

POSITION CObList::AddHead(CObject* element)
{
    Node* n = new Node{head_, nullptr, element};
    // In an empty list the new node becomes both ends, so head_ and tail_ are either both null or
    // both set.
    if (head_)
        head_->prev = n;
    else
        tail_ = n;
    head_ = n;
    ++count_;
    return P(n);
}

POSITION CObList::AddTail(CObject* element)
{
    Node* n = new Node{nullptr, tail_, element};
    if (tail_)
        tail_->next = n;
    else
        head_ = n;
    tail_ = n;
    ++count_;
    return P(n);
}

void CObList::AddTail(const CObList& other)
{
    for (Node* n = other.head_; n; n = n->next) AddTail(n->data);
}

void CObList::RemoveAll()
{
    for (Node* n = head_; n;) {
        // The link is read before the node holding it is freed.
        Node* next = n->next;
        delete n;
        n = next;
    }
    head_ = tail_ = nullptr;
    count_ = 0;
}

POSITION CObList::GetHeadPosition() const
{
    return P(head_);
}
POSITION CObList::GetTailPosition() const
{
    return P(tail_);
}

CObject*& CObList::GetNext(POSITION& position)
{
    // The position must not be null. It becomes null after the last element, which is what ends a
    // caller's loop.
    Node* n = N(position);
    position = P(n->next);
    return n->data;
}

CObject*& CObList::GetPrev(POSITION& position)
{
    Node* n = N(position);
    position = P(n->prev);
    return n->data;
}

CObject*& CObList::GetAt(POSITION position)
{
    return N(position)->data;
}
void CObList::SetAt(POSITION position, CObject* element)
{
    N(position)->data = element;
}

void CObList::RemoveAt(POSITION position)
{
    // Each conditional below picks the link to patch: the neighbour's, or the list's own end when
    // there is no neighbour. The position is invalid afterwards, so a loop that removes elements
    // must step past one with GetNext first.
    Node* n = N(position);
    (n->prev ? n->prev->next : head_) = n->next;
    (n->next ? n->next->prev : tail_) = n->prev;
    delete n;
    --count_;
}

POSITION CObList::InsertBefore(POSITION position, CObject* element)
{
    if (!position) return AddHead(element);
    Node* at = N(position);
    // The new node copies at's old prev link before that link is redirected. A null prev means at
    // was the head, and head_ then moves to the new node.
    Node* n = new Node{at, at->prev, element};
    (at->prev ? at->prev->next : head_) = n;
    at->prev = n;
    ++count_;
    return P(n);
}

POSITION CObList::InsertAfter(POSITION position, CObject* element)
{
    if (!position) return AddTail(element);
    Node* at = N(position);
    Node* n = new Node{at->next, at, element};
    (at->next ? at->next->prev : tail_) = n;
    at->next = n;
    ++count_;
    return P(n);
}

POSITION CObList::Find(const CObject* element, POSITION startAfter) const
{
    // Compares pointers, not contents. Passing the last result as startAfter finds the next
    // occurrence of an element stored more than once.
    for (Node* n = startAfter ? N(startAfter)->next : head_; n; n = n->next)
        if (n->data == element) return P(n);
    return nullptr;
}

POSITION CObList::FindIndex(int index) const
{
    // With three elements, index 2 takes two steps to the tail, while index 3 gives null.
    if (index < 0 || index >= count_) return nullptr;
    Node* n = head_;
    while (index-- > 0) n = n->next;
    return P(n);
}

void CObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(count_));
        for (Node* n = head_; n; n = n->next) ar << n->data;
    } else {
        // Loading appends to what the list already holds, in stored order.
        DWORD count = ar.ReadCount();
        while (count-- > 0) {
            CObject* element = nullptr;
            ar >> element;
            AddTail(element);
        }
    }
}

void CDWordArray::SetSize(int size, int growBy)
{
    // A negative growBy, the default, keeps the earlier setting.
    if (growBy >= 0) growBy_ = growBy;
    data_.resize(static_cast<std::size_t>(size < 0 ? 0 : size), 0);
}

int CDWordArray::Add(DWORD value)
{
    data_.push_back(value);
    return GetUpperBound();
}

void CDWordArray::InsertAt(int index, DWORD value, int count)
{
    if (index < 0 || count < 0) throw std::out_of_range("CDWordArray::InsertAt");
    // An index past the end first pads with zeros: inserting one value at 5 into two elements
    // gives six, with 2 to 4 zero.
    if (static_cast<std::size_t>(index) > data_.size()) data_.resize(static_cast<std::size_t>(index), 0);
    data_.insert(data_.begin() + index, static_cast<std::size_t>(count), value);
}

void CDWordArray::RemoveAt(int index, int count)
{
    // The sum is taken in size_t, so two large ints cannot overflow it. Removing zero elements at
    // the very end is allowed.
    if (index < 0 || count < 0 || static_cast<std::size_t>(index) + static_cast<std::size_t>(count) > data_.size())
        throw std::out_of_range("CDWordArray::RemoveAt");
    data_.erase(data_.begin() + index, data_.begin() + index + count);
}
