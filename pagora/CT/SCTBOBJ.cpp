#include "pagora/CT/SCTBOBJ.h"

scDEFINE_CLASS(scTBObj, scObject);

void scTBObj::InsertBefore(scTBObj* next)
{
    scAssertText(next != nullptr, "this && next");
    scAssert(Prev() == 0 && Next() == 0);
    fPrev = next->fPrev;
    if (fPrev)
        fPrev->fNext = this;
    fNext = next;
    next->fPrev = this;
}

void scTBObj::InsertAfter(scTBObj* prev)
{
    scAssert(prev != nullptr);
    scAssert(Prev() == 0 && Next() == 0);
    fNext = prev->fNext;
    if (fNext)
        fNext->fPrev = this;
    fPrev = prev;
    prev->fNext = this;
}

scTBObj* scTBObj::First()
{
    scTBObj* obj = this;
    while (obj->fPrev)
        obj = obj->fPrev;
    return obj;
}

scTBObj* scTBObj::Last()
{
    scTBObj* obj = this;
    while (obj->fNext)
        obj = obj->fNext;
    return obj;
}

scTBObj* scTBObj::AppendChain(scTBObj* otherFirst)
{
    scAssert(otherFirst != nullptr);
    scTBObj* otherLast = otherFirst->Last();
    scTBObj* follower = fNext;
    fNext = otherFirst;
    otherFirst->fPrev = this;
    otherLast->fNext = follower;
    if (follower)
        follower->fPrev = otherLast;
    return otherLast;
}

void scTBObj::Unlink()
{
    if (fPrev)
        fPrev->fNext = fNext;
    if (fNext)
        fNext->fPrev = fPrev;
    fPrev = fNext = nullptr;
}
