// The open-tables registry.
#include "brissa/components/OpenRegistry.h"

#include "brissa/components/MyTable.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/TableList.h"
#include "brissa/components/TableRoutines.h"
#include "platform/base/Errors.h"
#include "platform/db/DbErrors.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace brissa {

TMyTable* RegistarGlobal = nullptr;
TMyTable* RegistarLokal = nullptr;

namespace {

// Opens less closes registered by this copy, for groups 1, 2 and 3 together. It is separate from
// the Open field of the registry rows, which counts all copies.
int counter = 0;
std::unique_ptr<TMyTable> globalRegistry, localRegistry;

// Group 1 uses the local registry and group 2 the global one. Null stands for a group without a
// registry, and also for the time before NapraviRegistre and after UkloniRegistre; callers must
// test for it.
TMyTable* RegistryOf(int group)
{
    return group == 1 ? RegistarLokal : group == 2 ? RegistarGlobal : nullptr;
}

// The key of a registry row, in upper case so that different spellings of a name meet in one row.
std::string FileName(TTable* table)
{
    return UpperCase(table->TableName());
}

// Opens the registry when closed, otherwise refreshes it; true when the row is there.
bool GetRow(TMyTable& reg, const std::string& file)
{
    if (!reg.Active())
        OtvoriTablicuX(&reg);
    else
        reg.Refresh();
    return reg.FindKey({Variant(file)});
}

// Refreshes and edits the row until the edit goes through. Another copy holds
// a row only for the moment of its own update, so the tries wait a little
// (1 ms, growing to 50 ms) instead of spinning and starving that copy; only
// when the row stays locked for some seconds does the user decide whether to
// go on (no: a silent abort).
void EditRow(TMyTable& reg, const std::string& file)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto kPatience = std::chrono::seconds(5);
    auto pause = std::chrono::milliseconds(1);
    auto giveUpAt = Clock::now() + kPatience;
    for (;;) {
        reg.Refresh();
        // The row must exist already; if it is gone the error is number 4 for the local registry
        // and 6 for the global one. The choice rests on the exact database name "Lokal" set in
        // NapraviRegistre.
        if (!reg.FindKey({Variant(file)})) GreskaRegistra(reg.DatabaseName() == "Lokal" ? 4 : 6);
        try {
            reg.Edit();
            return;
        } catch (const std::exception& e) {
            if (reg.State() != dsBrowse) reg.Cancel();
            if (Clock::now() < giveUpAt) {
                std::this_thread::sleep_for(pause);
                // The pauses run 1, 2, 4, 8, 16, 32 and then 50 ms, as doubling 32 gives 64, which
                // is cut to 50. A yes from the user starts again at 1 ms with another five
                // seconds.
                pause = std::min(pause * 2, std::chrono::milliseconds(50));
                continue;
            }
            ZapisiGreskuBaze(e);
            if (!PitajDaNe(OpisGreske(e) + "\r\nŽelite li da pokušam ponovno ?")) Abort();
            pause = std::chrono::milliseconds(1);
            giveUpAt = Clock::now() + kPatience;
        }
    }
}

// Holds the lock numbered like the group while a row is worked on. It takes none when the table's
// RegistarZauzet is set, and then releases none either. The flag is read once, at the start, so a
// later change of it cannot unbalance the pair.
class RegistryLock {
public:
    RegistryLock(TMyTable& table, int group, int localSite, int globalSite)
        : held_(!table.RegistarZauzet),
          lock_(group),
          site_(group == 1 ? localSite : globalSite)
    {
        if (held_) Zakljucaj(lock_, site_);
    }
    ~RegistryLock()
    {
        if (held_ && BravaZauzeta(lock_)) {
            try {
                Otkljucaj(lock_, site_);
            } catch (...) {}
        }
    }
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;

private:
    bool held_;
    int lock_, site_;
};

}  // namespace

void NapraviRegistre()
{
    // Makes a repeated call start from nothing: old registries are closed and destroyed before new
    // ones are made.
    UkloniRegistre();
    counter = 0;
    globalRegistry = std::make_unique<TMyTable>();
    localRegistry = std::make_unique<TMyTable>();
    for (auto* reg : {globalRegistry.get(), localRegistry.get()}) {
        // Without FreeToModify the new rows appended by PrijaviOtvaranje would not be posted.
        reg->FreeToModify = true;
        reg->AutoOpen = false;
        reg->SetTableName("OPEN.DB");
    }
    globalRegistry->Name = "RegistarGlobal";
    globalRegistry->SetDatabaseName("Global");
    localRegistry->Name = "RegistarLokal";
    localRegistry->SetDatabaseName("Lokal");
    RegistarGlobal = globalRegistry.get();
    RegistarLokal = localRegistry.get();
}

void UkloniRegistre()
{
    // The pointers are cleared before the tables are destroyed, so code run by their closing gets
    // null from RegistryOf instead of a table half destroyed.
    RegistarGlobal = RegistarLokal = nullptr;
    localRegistry.reset();
    globalRegistry.reset();
}

void GreskaRegistra(int number)
{
    JaviIPrekini("User error " + std::to_string(number) + ":\r\nTable \"OPEN.DB\" corrupt.");
}

void BrojiOtvaranje()
{
    TBravaDrzi lock(8, 62);
    ++counter;
}

void BrojiZatvaranje()
{
    TBravaDrzi lock(8, 63);
    // A close without a matching open is error 1, found before the count is lowered. Error 2 is
    // left for a count that was already negative.
    if (counter == 0) GreskaRegistra(1);
    --counter;
    if (counter < 0) GreskaRegistra(2);
}

int BrojacRegistra()
{
    return counter;
}

// Raises the row's Open count, making the row if needed, and then repairs or checks the table when
// this is its first user. A table of group 3 has no row: it is deleted and repaired at each open
// and only counted in this copy.
void PrijaviOtvaranje(TMyTable* table)
{
    int group = GrupaBaze(table->DatabaseName());
    std::string file = FileName(table);
    if (group == 3) {
        BrisiTablicu(file, table->DatabaseName());
        PopraviTablicu(table);
        BrojiOtvaranje();
        return;
    }
    TMyTable* reg = RegistryOf(group);
    if (!reg) return;
    bool firstUser = false, made = false;
    {
        RegistryLock lock(*table, group, 64, 65);
        if (!GetRow(*reg, file)) {
            // Another copy may make the row at the same moment (a key
            // violation here); any other failure, such as a full disk, is the
            // open's own and goes to its caller instead of being tried forever.
            for (int pokusaj = 0;; ++pokusaj) {
                try {
                    reg->Append();
                    reg->FieldByName("File")->SetAsString(file);
                    reg->Post();
                    made = true;
                    break;
                } catch (const EKeyViolation&) {
                    if (reg->State() != dsBrowse) reg->Cancel();
                    reg->Refresh();
                    // If another copy made the row first, made stays false and that row is used.
                    // After 21 key violations without a visible row the loop ends, and EditRow
                    // reports the missing row.
                    if (reg->FindKey({Variant(file)}) || pokusaj >= 20) break;
                } catch (...) {
                    if (reg->State() != dsBrowse) reg->Cancel();
                    throw;
                }
            }
        }
        // EditRow rereads the row and locks it, so the increment starts from the latest count.
        // From 0 to 1 makes this the first user; from 1 to 2 does not.
        EditRow(*reg, file);
        TField* open = reg->FieldByName("Open");
        open->SetAsInteger(open->AsInteger() + 1);
        reg->Post();
        firstUser = open->AsInteger() == 1;
        if (firstUser && !made) {
            // Changed may be left from earlier use of the table. It is reset only if a fresh read
            // still shows Open at 1, so a mark set by a second user is not wiped out.
            EditRow(*reg, file);
            if (reg->FieldByName("Open")->AsInteger() == 1) {
                reg->FieldByName("Changed")->SetAsBoolean(false);
                reg->Post();
            } else {
                reg->Cancel();
            }
        }
        SpremiTablicu(reg);
    }
    BrojiOtvaranje();
    if (!firstUser) return;
    // The registry lock has ended with the block above, so a long repair does not hold it and
    // OdjaviOtvaranje can take it. That call undoes the count when the repair or check fails,
    // since the open will not take place.
    try {
        if (table->PopraviPriOtvaranju)
            PopraviTablicu(table);
        else if (made)
            ProvjeriTablicu(table);
    } catch (...) {
        OdjaviOtvaranje(table);
        throw;
    }
}

// The reverse of PrijaviOtvaranje. The registry must be open already (errors 3 and 5) and hold the
// row (4 and 6). A row whose count falls to 0 stays in the table.
void OdjaviOtvaranje(TMyTable* table)
{
    int group = GrupaBaze(table->DatabaseName());
    if (group == 3) {
        BrojiZatvaranje();
        return;
    }
    TMyTable* reg = RegistryOf(group);
    if (!reg) return;
    std::string file = FileName(table);
    {
        RegistryLock lock(*table, group, 67, 68);
        if (!reg->Active()) GreskaRegistra(group == 1 ? 3 : 5);
        reg->Refresh();
        if (!reg->FindKey({Variant(file)})) GreskaRegistra(group == 1 ? 4 : 6);
        EditRow(*reg, file);
        TField* open = reg->FieldByName("Open");
        // Runs for the last user, while the row is locked and still shows 1.
        if (open->AsInteger() == 1) UskladiDatume(table);
        open->SetAsInteger(open->AsInteger() - 1);
        reg->Post();
        SpremiTablicu(reg);
    }
    BrojiZatvaranje();
}

void OznaciPromjenu(TMyTable* table)
{
    std::string file = FileName(table);
    // Without this test a change in OPEN.DB would itself have to be recorded in OPEN.DB.
    if (file == "OPEN.DB") return;
    int group = GrupaBaze(table->DatabaseName());
    TMyTable* reg = RegistryOf(group);
    if (!reg || group == 3) return;
    RegistryLock lock(*table, group, 69, 70);
    // No row is made here: a table being changed should have been registered at its open, so a
    // missing row is error 7 or 8.
    if (!GetRow(*reg, file)) GreskaRegistra(group == 1 ? 7 : 8);
    EditRow(*reg, file);
    reg->FieldByName("Changed")->SetAsBoolean(true);
    reg->Post();
    SpremiTablicu(reg);
}

// Groups 1 and 2 answer with the count of all copies, or 0 without a row. Otherwise the answer
// covers this table object alone, and is 0 while it is out of use.
int BrojOtvaranja(TMyTable* table)
{
    int group = GrupaBaze(table->DatabaseName());
    TMyTable* reg = RegistryOf(group);
    if (reg && (group == 1 || group == 2)) {
        RegistryLock lock(*table, group, 73, 74);
        if (!GetRow(*reg, FileName(table))) return 0;
        return static_cast<int>(reg->FieldByName("Open")->AsInteger());
    }
    TBravaDrzi lock(3, 75);
    return table->Active() ? 1 : 0;
}

// Takes this copy's own open or kept tables on the same file from the registry's count. With Open
// at 3 and two such tables here the answer is 1; a row that is missing would give a negative
// number, which becomes 0.
int OtvaranjaDrugihKopija(TMyTable* table)
{
    int group = GrupaBaze(table->DatabaseName());
    if (group != 1 && group != 2) return 0;
    std::string file = FileName(table);
    int own = 0;
    for (TMyTableX* t : SveTablice())
        if ((t->Otvorena || t->Zadrzana) && t != RegistryOf(group) && GrupaBaze(t->DatabaseName()) == group &&
            FileName(t) == file)
            ++own;
    return std::max(0, BrojOtvaranja(table) - own);
}

}  // namespace brissa
