// The stored form of a paragraph: the object header, its index, its
// character records (code and flags; advances are measured again), its spec
// run and its paragraph spec.
#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSTORED.h"

void scContUnit::Write(void* ctxPtr, scIOFunc write) const
{
    // That its links were restored is a mark of this run, not of the text:
    // a paragraph read and saved again is stored as it was read.
    WriteHeader(ctxPtr, write, GetFlags() & ~scREADY);
    SCWriteLong(ctxPtr, write, fParaIndex);
    fCharArray.Write(ctxPtr, write);
    fSpecRun.Write(ctxPtr, write);
    SCWriteLong(ctxPtr, write, AppWriteSpecRef(ctxPtr, fParaSpec));
}

void scContUnit::Read(scMemArray& enumTable, void* ctxPtr, scIOFunc read)
{
    scTBObj::Read(enumTable, ctxPtr, read);
    fParaIndex = SCReadLong(ctxPtr, read);
    fCharArray.Read(ctxPtr, read);
    fSpecRun.Read(ctxPtr, read);
    // Every character needs a spec, and no run may start past the text.
    const int32_t size = GetContentSize();
    if (fSpecRun.Count() < 2 ? size > 0 : fSpecRun[static_cast<uint32_t>(fSpecRun.Count() - 2)].offset() > size)
        SCRaise(eFileError);
    fParaSpec = AppReadSpecRef(ctxPtr, SCReadLong(ctxPtr, read));
    Mark(scINVALID | scREBREAK);
}
