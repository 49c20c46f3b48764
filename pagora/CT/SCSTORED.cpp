// The chain of stored objects.
#include "pagora/CT/SCSTORED.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCTBOBJ.h"
#include "pagora/Lib/SCMEMARR.h"

namespace {

scTBObj** Entries(const scMemArray& table)
{
    return static_cast<scTBObj**>(table.Lock());
}

const scClassInfo& StoredClass(const scTBObj& object)
{
    return object.GetClassInfo();
}

}  // namespace

scTBObj* SCEnumTableAt(const scMemArray& table, int32_t number)
{
    if (number == 0) return nullptr;
    scAssertText(number > 0 && number < table.GetNumItems(), "offset < fNumItems");
    return Entries(table)[number];
}

void SCEnumTableEnter(scMemArray& table, int32_t number, scTBObj* object)
{
    scAssertText(table.GetElemSize() == static_cast<int>(sizeof(scTBObj*)), "sizeof(item) == sizeof(object)");
    scTBObj* none = nullptr;
    if (table.GetNumItems() == 0) table.AppendData(&none, 1);  // entry 0 stays empty
    // Numbers run 1 upwards in writing order: a number beyond the next one is
    // not ours, and would only make the table grow without bound.
    if (number < 1 || number > table.GetNumItems()) SCRaise(eFileError);
    if (number == table.GetNumItems()) {
        // a long story has an entry for each of its paragraphs: the table
        // doubles when full instead of being copied every few entries
        if (table.GetNumItems() >= table.GetNumSlots() && table.KeepSlots())
            table.SizeSlots(std::max<int32_t>(64, 2 * table.GetNumSlots()));
        table.AppendData(&none, 1);
    }
    scTBObj** entries = Entries(table);
    scAssertText(entries[number] == nullptr, "arr[index] == 0");
    entries[number] = object;
}

void SCEnumTableClear(scMemArray& table)
{
    const int32_t count = table.GetNumItems();
    for (int32_t i = 1; i < count; ++i) {
        scTBObj*& entry = Entries(table)[i];
        scTBObj* object = entry;
        entry = nullptr;
        // Read objects are not linked yet (their links are numbers), so each
        // goes alone; destructors touch nothing outside the object.
        delete object;
    }
    table.RemoveAll();
}

void SCWriteStoredObject(const scTBObj& object, void* ctxPtr, scIOFunc write)
{
    const char* name = StoredClass(object).fName;
    const size_t length = std::strlen(name);
    scAssertText(length < static_cast<size_t>(kStoredNameSize), "strlen(name) < 32");
    char field[kStoredNameSize];
    std::memset(field, '=', sizeof field);
    std::memcpy(field, name, length + 1);
    SCWriteBytes(ctxPtr, write, field, kStoredNameSize);
    SCWriteLong(ctxPtr, write, object.GetEnum());
    object.Write(ctxPtr, write);
}

void SCWriteNullObject(void* ctxPtr, scIOFunc write)
{
    char field[kStoredNameSize];
    std::memset(field, '=', sizeof field);
    std::memcpy(field, kNullObjectName, sizeof kNullObjectName);
    SCWriteBytes(ctxPtr, write, field, kStoredNameSize);
}

scTBObj* SCStartRead(scMemArray& table, void* ctxPtr, scIOFunc read, const scClassInfo* expected)
{
    char field[kStoredNameSize];
    SCReadBytes(ctxPtr, read, field, kStoredNameSize);
    if (!std::memchr(field, 0, sizeof field) || field[0] == 0)
        SCRaise(eFileError);  // a name needs its zero byte and at least one letter
    if (std::strcmp(field, kNullObjectName) == 0) return nullptr;
    const scClassInfo* info = SCFindClass(field);
    // Only chain objects are stored; a registered class of another kind is
    // refused like an unknown name.
    if (!info || (info != &scColumn::sClassInfo && info != &scContUnit::sClassInfo) || (expected && info != expected))
        SCRaise(eFileError);
    scObject* made = info->Create();
    if (!made) SCRaise(eFileError);
    auto* object = static_cast<scTBObj*>(made);
    int32_t number = 0;
    try {
        number = SCReadLong(ctxPtr, read);
        SCEnumTableEnter(table, number, object);
    } catch (...) {
        delete object;
        throw;
    }
    object->SetEnum(number);
    object->Read(table, ctxPtr, read);  // the table owns it now
    return object;
}

scTBObj* SCReadChain(scMemArray& table, void* ctxPtr, scIOFunc read, const scClassInfo* expected)
{
    scTBObj* first = nullptr;
    for (;;) {
        scTBObj* object = SCStartRead(table, ctxPtr, read, expected);
        if (!object) return first;
        if (!first) {
            first = object;
            expected = &object->GetClassInfo();  // a chain holds objects of one class
        }
        if (object->StoredNext() == 0) return first;
    }
}

void SCWriteChain(scTBObj& anyObject, void* ctxPtr, scIOFunc write)
{
    scTBObj* first = anyObject.First();
    int32_t counter = 0;
    for (scTBObj* object = first; object; object = object->Next()) object->Enumerate(counter);
    for (scTBObj* object = first; object; object = object->Next()) SCWriteStoredObject(*object, ctxPtr, write);
    SCWriteNullObject(ctxPtr, write);
}

namespace {

// Every link must name an object of the same class that links back; the
// stream of a column must be a first paragraph, the same in every column of
// a flow and shown by one flow only; no chain may close on itself.
void CheckStoredLinks(const scMemArray& table)
{
    const int32_t count = table.GetNumItems();
    auto at = [&](int32_t number) { return SCEnumTableAt(table, number); };
    for (int32_t i = 1; i < count; ++i) {
        const scTBObj* object = at(i);
        if (!object) SCRaise(eFileError);
        for (const bool forward : {true, false}) {
            const int32_t link = forward ? object->StoredNext() : object->StoredPrev();
            if (link == 0) continue;
            const scTBObj* other = at(link);  // outside the table: assertion
            if (!other || &other->GetClassInfo() != &object->GetClassInfo() ||
                (forward ? other->StoredPrev() : other->StoredNext()) != i)
                SCRaise(eFileError);
        }
        if (&object->GetClassInfo() == &scColumn::sClassInfo) {
            const int32_t stream = static_cast<const scColumn*>(object)->StoredStream();
            const scTBObj* para = at(stream);
            if (stream != 0 && (!para || &para->GetClassInfo() != &scContUnit::sClassInfo || para->StoredPrev() != 0))
                SCRaise(eFileError);
        }
    }
    // With links paired, chains are simple paths or circles: walk every path
    // from its head; whatever is left over lies on a circle.
    std::vector<bool> reached(static_cast<size_t>(count), false);
    std::vector<bool> streamTaken(static_cast<size_t>(count), false);
    for (int32_t i = 1; i < count; ++i) {
        const scTBObj* head = at(i);
        if (head->StoredPrev() != 0) continue;
        const bool column = &head->GetClassInfo() == &scColumn::sClassInfo;
        const int32_t stream = column ? static_cast<const scColumn*>(head)->StoredStream() : 0;
        if (stream != 0) {
            if (streamTaken[static_cast<size_t>(stream)]) SCRaise(eFileError);
            streamTaken[static_cast<size_t>(stream)] = true;
        }
        for (int32_t n = i; n != 0; n = at(n)->StoredNext()) {
            if (reached[static_cast<size_t>(n)]) SCRaise(eFileError);
            reached[static_cast<size_t>(n)] = true;
            if (column && static_cast<const scColumn*>(at(n))->StoredStream() != stream) SCRaise(eFileError);
        }
    }
    for (int32_t i = 1; i < count; ++i)
        if (!reached[static_cast<size_t>(i)]) SCRaise(eFileError);
}

}  // namespace

void SCRestoreTable(scMemArray& table)
{
    CheckStoredLinks(table);
    const int32_t count = table.GetNumItems();
    for (int32_t i = 1; i < count; ++i) SCEnumTableAt(table, i)->RestorePointers(table);
    for (int32_t i = 1; i < count; ++i) {
        scTBObj* object = SCEnumTableAt(table, i);
        if (object->Prev()) continue;
        if (&object->GetClassInfo() == &scColumn::sClassInfo) {
            auto* column = static_cast<scColumn*>(object);
            column->Renumber();
            if (column->GetStream()) column->GetStream()->Renumber();
        } else {
            static_cast<scContUnit*>(object)->Renumber();
        }
    }
}

status SCReadObjects(scTBObj*& first, scMemArray* table, void* ctxPtr, scIOFunc read)
{
    first = nullptr;
    if (!table) return eBadArgument;
    scTBObj* chain = nullptr;
    const status result = SCGuard([&] {
        chain = SCReadChain(*table, ctxPtr, read);
        scAssertText(SCStartRead(*table, ctxPtr, read) == nullptr,
                     "scTBObj::StartRead( enumTable, ctxPtr, readFunc ) == 0");
    });
    if (result != eNoError) {
        SCGuard([&] { SCEnumTableClear(*table); });
        return result;
    }
    first = chain;
    return eNoError;
}

status SCEnumTableRestore(void*, scMemArray* table)
{
    if (!table) return eBadArgument;
    const status result = SCGuard([&] { SCRestoreTable(*table); });
    if (result != eNoError) SCGuard([&] { SCEnumTableClear(*table); });
    return result;
}

status SCWriteObjects(scTBObj* anyObject, void* ctxPtr, scIOFunc write)
{
    return SCGuard([&] {
        if (!anyObject) SCRaise(eBadArgument);
        SCWriteChain(*anyObject, ctxPtr, write);
    });
}

status SCZeroEnumeration()
{
    return SCGuard([&] {
        for (scColumn* col = scColumn::GetColumnList(); col; col = col->ListNext()) {
            col->ZeroEnum();
            if (!col->GetPrev())
                for (scContUnit* p = col->GetStream(); p; p = p->GetNext()) p->ZeroEnum();
        }
    });
}
