// The chain of stored objects: every object as a 32-byte class-name field,
// its 32-bit enumeration number and its class's record, every integer least
// significant byte first, the chain ended by the name "scNullObject". The
// engine never opens files: every byte goes through the application's read
// or write function.
//
// Reading is checked throughout: data that ends early, a name field without
// its zero byte, a name of no class or of a class that is not stored, counts
// out of range, numbers out of order and links that do not pair up or run in
// a circle all fail with a status, and every object read so far is deleted
// again, so that a failed read leaves nothing behind.
#pragma once

#include <cstdint>

#include "pagora/CT/SCAPI.h"
#include "pagora/Lib/SCBYTES.h"

class scMemArray;
class scTBObj;
struct scClassInfo;

constexpr int32_t kStoredNameSize = 32;
constexpr int32_t kStoredHeaderSize = 12;  // flags, next, previous
constexpr int32_t kStoredColumnSize = 28;
constexpr int32_t kStoredRegionSize = 48;
constexpr int32_t kStoredSliverSize = 12;
constexpr char kNullObjectName[] = "scNullObject";

// --- the enumeration table (object references indexed by number; entry 0 empty)
scTBObj* SCEnumTableAt(const scMemArray& table, int32_t number);  // none for 0
// Enters an object under the next free number, which must be the one given:
// numbers are handed out 1 upwards in the order objects are written.
void SCEnumTableEnter(scMemArray& table, int32_t number, scTBObj* object);
// Deletes every object of the table and empties it.
void SCEnumTableClear(scMemArray& table);

// --- one object
void SCWriteStoredObject(const scTBObj& object, void* ctxPtr, scIOFunc write);
void SCWriteNullObject(void* ctxPtr, scIOFunc write);
// Reads one object (none at the end marker); when expected is given the
// object must be of that class (eFileError otherwise).
scTBObj* SCStartRead(scMemArray& table, void* ctxPtr, scIOFunc read, const scClassInfo* expected = nullptr);
// Reads objects of one class until one without a next object, or the end
// marker; answers the first (none when the marker came first).
scTBObj* SCReadChain(scMemArray& table, void* ctxPtr, scIOFunc read, const scClassInfo* expected = nullptr);
// Numbers the chain of any of its objects from its first one, writes it and
// the end marker.
void SCWriteChain(scTBObj& anyObject, void* ctxPtr, scIOFunc write);
// Checks every stored link and stream reference of the table, then turns
// them into objects again.
void SCRestoreTable(scMemArray& table);

// --- the programming interface
// Reads a chain and the end marker after it; on any failure every object
// read is deleted, the table is emptied and first is none.
status SCReadObjects(scTBObj*& first, scMemArray* table, void* ctxPtr, scIOFunc read);
// Restores the links of what SCReadObjects read; on failure (a link out of
// the table, links that do not pair up or close a circle, a stream shared
// by two flows) every object of the table is deleted and the table emptied.
status SCEnumTableRestore(void* unused, scMemArray* table);
status SCWriteObjects(scTBObj* anyObject, void* ctxPtr, scIOFunc write);
status SCZeroEnumeration();
