// Module write locks and workstation presence, on the database layer's table
// write locks and record locks (both vanish with their process).
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010000Func.h"

#include "platform/vcl/Application.h"

#include <chrono>
#include <thread>

namespace kontaro {

namespace {
// Write-locks tables for the modules and tracks workstations by the netUser records they hold. A
// station is present while its taNetUser cursor keeps a record in edit state; BrojStanica tries
// each record through a second cursor and counts the refusals. The write lock on _LockNet lets one
// station at a time claim a record, and holding it for exclusive control keeps others from
// claiming one meanwhile. The cursors come from Stanica() and stay open between calls, since
// closing them would give up what they hold.
constexpr int kPokusaja = 9;
constexpr int kCekanjeMs = 500;

void Cekaj(int ms)
{
    if (CekanjeZakljucavanja)
        CekanjeZakljucavanja(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool PokusajZakljucati(TTable* t)
{
    try {
        t->LockTable(ltWriteLock);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Puts the current record into edit state; false when another workstation holds it.
bool PokusajUrediti(TTable& t)
{
    try {
        t.Edit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Otvori(TTable& t, const char* ime)
{
    // The table name can be changed only while the table is closed.
    if (t.Active()) t.Close();
    t.SetTableName(ime);
    OtvoriTablicu(&t, PutSistem);
}
}  // namespace

bool ZakljucajTablice(const std::vector<TTable*>& tablice)
{
    Screen->SetCursor(crHourGlass);
    for (TTable* t : tablice) {
        bool zakljucana = false;
        for (int pokusaj = 0; pokusaj < kPokusaja && !zakljucana; ++pokusaj) {
            zakljucana = PokusajZakljucati(t);
            // The wait follows the last failure too, so a table that stays locked takes 9 * 500 =
            // 4500 ms before the message.
            if (!zakljucana) Cekaj(kCekanjeMs);
        }
        if (!zakljucana) {
            // The whole list is passed, including tables not reached yet; OtkljucajTablice ignores
            // the errors these raise.
            OtkljucajTablice(tablice);
            Screen->SetCursor(crDefault);
            PorukaDlg({"Obavijest"}, {"OK"}, "Neuspjelo zaključavanje datoteke, probajte ponovo!");
            return false;
        }
    }
    Screen->SetCursor(crDefault);
    return true;
}

void OtkljucajTablice(const std::vector<TTable*>& tablice)
{
    for (TTable* t : tablice) {
        try {
            t->UnlockTable(ltWriteLock);
        } catch (const std::exception&) {
            // a table that was never locked (or is closed) has nothing to release
        }
    }
}

TabliceStanice::TabliceStanice()
{
    taNetUser.SetTableName("netUser");
    ta2NetUser.SetTableName("netUser");
    taLockNet.SetTableName("_LockNet");
}

TabliceStanice& Stanica()
{
    // Made on first use and kept until the program ends, so the claimed record outlives the
    // function that claimed it.
    static TabliceStanice stanica;
    return stanica;
}

int BrojStanica()
{
    TTable& t = Stanica().ta2NetUser;
    Otvori(t, "netUser");
    int broj = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        // An edit that succeeds shows that nobody holds the record. It is cancelled at once, or
        // this probe would itself make the record look taken.
        if (PokusajUrediti(t))
            t.Cancel();
        else
            ++broj;
    }
    t.Close();
    return broj;
}

bool ZauzmiZapisStanice()
{
    TabliceStanice& s = Stanica();
    Otvori(s.taLockNet, "_LockNet");
    if (!ZakljucajTablice({&s.taLockNet})) return false;
    bool zauzet = false;
    try {
        Otvori(s.taNetUser, "netUser");
        // The loop moves on only after a refusal. On success the cursor must stay on the record in
        // edit state, because that is the claim.
        for (s.taNetUser.First(); !s.taNetUser.Eof() && !zauzet;) {
            zauzet = PokusajUrediti(s.taNetUser);
            if (!zauzet) s.taNetUser.Next();
        }
    } catch (...) {
        // Released on an exception as well, or other stations could not claim a record while this
        // lock lasted.
        OtkljucajTablice({&s.taLockNet});
        throw;
    }
    OtkljucajTablice({&s.taLockNet});
    return zauzet;
}

bool PrijaviStanicu()
{
    if (ZauzmiZapisStanice()) return true;
    PorukaDlg({"Obavijest"}, {"Prekid"}, "Neuspjela prijava na mrežu!\r\n");
    return false;
}

bool PreuzmiNadzorNadProgramom()
{
    TabliceStanice& s = Stanica();
    if (!s.taLockNet.Active()) Otvori(s.taLockNet, "_LockNet");
    // This station's own record counts as one, so fewer than two means that no other is present.
    // The lock is tried only then.
    if (BrojStanica() < 2 && ZakljucajTablice({&s.taLockNet})) return true;
    OtkljucajTablice({&s.taLockNet});
    PorukaDlg({"Obavijest"}, {"Prekid"}, "Ne može se ekskluzivno preuzeti nadzor nad programom!");
    return false;
}

void OtpustiNadzorNadProgramom()
{
    OtkljucajTablice({&Stanica().taLockNet});
}

void OdjaviStanicu()
{
    TabliceStanice& s = Stanica();
    if (s.taNetUser.Active()) {
        // Cancel gives the record up without writing anything to it.
        if (s.taNetUser.State() == dsEdit) s.taNetUser.Cancel();
        s.taNetUser.Close();
    }
    if (s.taLockNet.Active()) s.taLockNet.Close();
}

}  // namespace kontaro
