// Least-significant-byte-first integers in stored records, independent of the machine's own byte
// order.
#include "pagora/Lib/SCBYTES.h"

#include "pagora/Lib/SCSTATUS.h"

// Moves raw bytes through the application's callback and turns a missing callback or a short count
// into eFileError; the long versions add a fixed four-byte form on top.
void SCReadBytes(void* ctxPtr, scIOFunc read, void* buffer, int32_t count)
{
    if (!read || read(ctxPtr, buffer, count) != count) SCRaise(eFileError);
}

void SCWriteBytes(void* ctxPtr, scIOFunc write, const void* buffer, int32_t count)
{
    // One callback type serves both directions and takes a plain pointer, hence the cast.
    if (!write || write(ctxPtr, const_cast<void*>(buffer), count) != count) SCRaise(eFileError);
}

int32_t SCReadLong(void* ctxPtr, scIOFunc read)
{
    uint8_t bytes[4];
    SCReadBytes(ctxPtr, read, bytes, 4);
    return static_cast<int32_t>(scGetLE32(bytes));
}

void SCWriteLong(void* ctxPtr, scIOFunc write, int32_t value)
{
    uint8_t bytes[4];
    scPutLE32(bytes, static_cast<uint32_t>(value));
    SCWriteBytes(ctxPtr, write, bytes, 4);
}
