// The open-table list of the point-of-sale program and the guarded sections of its table routines.
#include "brissa/components/TableList.h"

#include "brissa/components/MyTableX.h"
#include "brissa/components/Pitanje.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <vector>

namespace brissa {

// Keeps a shared register of tables: one entry for each database group and table name, counting
// how many table objects have it open and how many of those are enabled. NadjiSlot gives an object
// its entry, and the NewTable_ routines move the counts and the idle list in step with the
// object's Otvorena and Omogucena flags, under section 7. Beside it stand the tables whose cursor
// was kept, the registered table objects and the numbered sections themselves. Inconsistent calls
// end in JaviIPrekini, which raises.
int NajviseOtvorenih = 100;
std::function<bool()> RutinaOslobadjanja;
std::string TekstGreske;

namespace {

constexpr int NajviseUlaza = 512;

// Outside the NewTable_ routines, an entry is in the idle list exactly while otvoreno is above 0
// and koristeno is 0. cvor is valid only while neaktivan is set.
struct Ulaz {
    int baza = 0;
    std::string ime;
    int otvoreno = 0;
    int koristeno = 0;
    bool neaktivan = false;
    std::list<int>::iterator cvor{};
};

// rijec is 1 while the section is held, vlasnik is the call site that holds it, and zadnji is the
// last site that asked for it through Zakljucaj, kept for the messages.
struct Brava {
    std::atomic<std::int32_t> rijec{0};
    std::int16_t vlasnik = 0;
    std::int16_t zadnji = 0;
};

struct Lista {
    std::vector<Ulaz> ulazi;         // [0] is the entry of every other database
    std::list<int> neaktivni;        // idle entries, oldest first
    std::list<TMyTableX*> zadrzane;  // tables whose cursor was kept
    int otvorenih = 0;
    Brava brave[9];
};

Lista& L()
{
    static Lista lista;
    // Entry 0 has fixed counts of 1 that the NewTable_ routines leave alone, so Table_Open reports
    // 1 for a table outside the three groups.
    if (lista.ulazi.empty()) {
        lista.ulazi.resize(1);
        lista.ulazi[0].otvoreno = lista.ulazi[0].koristeno = 1;
    }
    return lista;
}

std::string Upper(std::string s)
{
    return UpperCase(s);
}

void UNeaktivne(int slot)
{
    Ulaz& u = L().ulazi[static_cast<std::size_t>(slot)];
    if (u.neaktivan) return;
    u.cvor = L().neaktivni.insert(L().neaktivni.end(), slot);
    u.neaktivan = true;
}

void IzNeaktivnih(int slot)
{
    Ulaz& u = L().ulazi[static_cast<std::size_t>(slot)];
    if (!u.neaktivan) return;
    L().neaktivni.erase(u.cvor);
    u.neaktivan = false;
}

// Runs a list routine under section 7 unless the table holds it already.
template <class F>
void UnderLock7(TMyTableX& table, int site, F&& work)
{
    // Zakljucaj is not re-entrant: a second attempt by the holder would end in the exception of
    // CekajBravu.
    if (table.RegistarZauzet) {
        work();
        return;
    }
    TBravaDrzi lock(7, site);
    work();
}

Ulaz& UlazTab(TMyTableX& table)
{
    return L().ulazi[static_cast<std::size_t>(table.Slot)];
}

}  // namespace

int GrupaBaze(const std::string& databaseName)
{
    std::string n = Upper(databaseName.substr(0, 12));
    if (n == "LOKAL" || n == "LOKAL2") return 1;
    if (n == "GLOBAL" || n == "GLOBAL2") return 2;
    if (n == "LINK") return 3;
    return 0;
}

void NadjiSlot(TMyTableX& table)
{
    int baza = GrupaBaze(table.DatabaseName());
    if (baza == 0) {
        table.Slot = 0;
        return;
    }
    // The name is reduced to at most 8 upper-case characters without extension: kupci.db becomes
    // KUPCI. Names that agree in their first 8 characters therefore share an entry.
    std::string ime = Upper(table.TableName().substr(0, 12));
    ime = ime.substr(0, ime.find('.'));
    ime = ime.substr(0, 8);
    auto& ulazi = L().ulazi;
    for (std::size_t i = 1; i < ulazi.size(); ++i)
        if (ulazi[i].baza == baza && ulazi[i].ime == ime) {
            table.Slot = static_cast<std::int16_t>(i);
            return;
        }
    // The size includes entry 0, so 513 means that 512 named entries exist and another is refused;
    // JaviIPrekini raises, leaving Slot unassigned.
    if (static_cast<int>(ulazi.size()) > NajviseUlaza)
        JaviIPrekini("Previše različitih tablica (najviše " + std::to_string(NajviseUlaza) + "):\r\n" + ime);
    Ulaz u;
    u.baza = baza;
    u.ime = ime;
    ulazi.push_back(u);
    table.Slot = static_cast<std::int16_t>(ulazi.size() - 1);
}

std::int16_t Table_Open(TMyTableX& table)
{
    if (table.Slot == -1) NadjiSlot(table);
    if (table.Slot < 0 || table.Slot >= static_cast<int>(L().ulazi.size()))
        JaviIPrekini("Table_Open index out of bounds");
    return static_cast<std::int16_t>(UlazTab(table).otvoreno);
}

std::int16_t TablesOpen(TMyTableX& table)
{
    std::int16_t result = 0;
    UnderLock7(table, 8, [&] {
        if (table.Slot == -1) {
            NadjiSlot(table);
            result = 0;
            return;
        }
        if (table.Slot < 0 || table.Slot >= static_cast<int>(L().ulazi.size())) {
            Poruka("TablesOpen index out of bounds");
            result = 0;
            return;
        }
        result = static_cast<std::int16_t>(UlazTab(table).otvoreno);
    });
    return result;
}

void NewTable_Opened(TMyTableX& table)
{
    UnderLock7(table, 10, [&] {
        if (table.Slot == -1) NadjiSlot(table);
        if (table.Slot == 0) {
            table.Otvorena = table.Omogucena = true;
            return;
        }
        if (table.Otvorena) JaviIPrekini("NewTable_Opened - 2");
        if (table.Omogucena) JaviIPrekini("NewTable_Opened - 1");
        // The reference is taken after NadjiSlot because its push_back can move the entries in
        // memory.
        Ulaz& u = UlazTab(table);
        // otvorenih counts distinct entries, not table objects. A first opening puts the entry in
        // the idle list and takes it out again below; an entry with 1 open and 0 enabled is idle
        // already and just leaves, giving 2 and 1.
        if (u.otvoreno == 0) {
            ++L().otvorenih;
            if (u.koristeno == 0) UNeaktivne(table.Slot);
        }
        ++u.otvoreno;
        table.Otvorena = true;
        table.Omogucena = true;
        if (u.koristeno == 0) IzNeaktivnih(table.Slot);
        ++u.koristeno;
    });
}

void NewTable_Closed(TMyTableX& table)
{
    UnderLock7(table, 9, [&] {
        if (table.Slot <= 0) {
            table.Otvorena = table.Omogucena = false;
            return;
        }
        if (!table.Otvorena) JaviIPrekini("NewTable_Closed");
        Ulaz& u = UlazTab(table);
        table.Otvorena = false;
        // With counts 1 and 1 the entry turns idle here and leaves the idle list below as it
        // closes; with 2 open and 1 enabled it stays idle, because another object still has it
        // open.
        if (table.Omogucena) {
            table.Omogucena = false;
            if (--u.koristeno == 0) UNeaktivne(table.Slot);
        }
        if (--u.otvoreno == 0) {
            --L().otvorenih;
            if (u.koristeno == 0) IzNeaktivnih(table.Slot);
        }
    });
}

void NewTable_Enabled(TMyTableX& table)
{
    UnderLock7(table, 11, [&] {
        if (table.Slot == -1) JaviIPrekini("NewTable_Enabled: Table not defined!");
        if (table.Slot == 0) {
            table.Omogucena = true;
            return;
        }
        if (!table.Otvorena) JaviIPrekini("NewTable_Enabled - Error 2");
        // Repeated calls must not count twice: each object adds at most 1 to koristeno.
        if (table.Omogucena) return;
        Ulaz& u = UlazTab(table);
        table.Omogucena = true;
        if (u.koristeno == 0) IzNeaktivnih(table.Slot);
        ++u.koristeno;
    });
}

void NewTable_Disabled(TMyTableX& table)
{
    UnderLock7(table, 12, [&] {
        if (table.Slot == -1) JaviIPrekini("NewTable_Disabled: Table not defined!");
        if (table.Slot == 0) {
            table.Omogucena = false;
            return;
        }
        if (!table.Otvorena) JaviIPrekini("NewTable_Disabled - Error 2");
        if (!table.Omogucena) return;
        Ulaz& u = UlazTab(table);
        table.Omogucena = false;
        if (--u.koristeno == 0) UNeaktivne(table.Slot);
    });
}

int IskljucenaTablica()
{
    return L().neaktivni.empty() ? -1 : L().neaktivni.front();
}
int IskljucenaBaza()
{
    return L().neaktivni.empty() ? 0 : L().ulazi[static_cast<std::size_t>(L().neaktivni.front())].baza;
}

void DodajZadrzanu(TMyTableX& table)
{
    if (table.UZadrzanima) return;
    // The list holds a bare pointer and the table holds its own iterator, so the table has to
    // leave through MakniZadrzanu before it is destroyed.
    table.CvorZadrzane = L().zadrzane.insert(L().zadrzane.end(), &table);
    table.UZadrzanima = true;
}

void MakniZadrzanu(TMyTableX& table)
{
    if (!table.UZadrzanima) return;
    L().zadrzane.erase(table.CvorZadrzane);
    table.UZadrzanima = false;
}

void ZatvoriPrvuZadrzanu()
{
    if (L().zadrzane.empty()) return;
    TMyTableX* t = L().zadrzane.front();
    // The bit returns to its former state afterwards, also on an exception. The table is touched
    // after ZatvoriTablicuX, so the closing must not destroy it.
    bool had = (t->Tag & TagKonacnoZatvaranje) != 0;
    t->Tag |= TagKonacnoZatvaranje;
    try {
        ZatvoriTablicuX(t);
    } catch (...) {
        if (!had) t->Tag &= ~TagKonacnoZatvaranje;
        throw;
    }
    if (!had) t->Tag &= ~TagKonacnoZatvaranje;
}

namespace {
std::vector<TMyTableX*>& AllTables()
{
    static std::vector<TMyTableX*> tables;
    return tables;
}
}  // namespace

const std::vector<TMyTableX*>& SveTablice()
{
    return AllTables();
}
void PrijaviTablicu(TMyTableX* table)
{
    AllTables().push_back(table);
}
void OdjaviTablicu(TMyTableX* table)
{
    auto& v = AllTables();
    v.erase(std::remove(v.begin(), v.end(), table), v.end());
}

bool PozoviOslobadjanje()
{
    return RutinaOslobadjanja ? RutinaOslobadjanja() : false;
}

UlazTablice UlazListe(int slot)
{
    const Ulaz& u = L().ulazi.at(static_cast<std::size_t>(slot));
    return {u.baza, u.ime, u.otvoreno, u.koristeno, u.neaktivan};
}
int BrojUlaza()
{
    return static_cast<int>(L().ulazi.size()) - 1;
}
int BrojOtvorenihTablica()
{
    return L().otvorenih;
}
int BrojZadrzanih()
{
    return static_cast<int>(L().zadrzane.size());
}

void OcistiListu()
{
    TBravaDrzi lock(7, 5);
    Lista& l = L();
    l.ulazi.assign(1, Ulaz{});
    l.ulazi[0].otvoreno = l.ulazi[0].koristeno = 1;
    l.neaktivni.clear();
    // The iterators die with clear(), so the flags are dropped too; otherwise MakniZadrzanu would
    // later erase through a dead iterator.
    for (TMyTableX* t : l.zadrzane) t->UZadrzanima = false;
    l.zadrzane.clear();
    l.otvorenih = 0;
    RutinaOslobadjanja = nullptr;
    // This frees section 7 too, although lock still holds it; the destructor of lock then finds
    // the word at 0 and does nothing, where Otkljucaj would raise.
    for (Brava& b : l.brave) {
        b.rijec = 0;
        b.vlasnik = b.zadnji = 0;
    }
}

void JaviIPrekini(const std::string& text)
{
    // The exception carries the same ESC whatever the text, so that JeTihiPrekid can tell that no
    // further message is needed.
    if (text != "ESC") Poruka(text);
    throw Exception("ESC");
}

void GreskaMemorije(int number)
{
    throw Exception("Memory error No. " + std::to_string(number) + " !");
}

void PrekiniPorukom()
{
    throw Exception(TekstGreske);
}

bool IspravnoIme(const std::string& text)
{
    if (text.empty() || text.size() > 50) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '@';
    });
}

bool JeTihiPrekid(const std::exception& e)
{
    return std::string(e.what()) == "ESC";
}

void Zakljucaj(int lock, int site)
{
    Brava& b = L().brave[lock];
    b.zadnji = static_cast<std::int16_t>(site);
    // exchange returns the former value, so 1 means held. There is no waiting: CekajBravu reports
    // and throws, leaving the holder's vlasnik untouched. zadnji was written beforehand so that
    // the message names the site that failed.
    if (b.rijec.exchange(1) == 1) CekajBravu(lock);
    b.vlasnik = static_cast<std::int16_t>(site);
}

void Zakljucaj1(int site)
{
    Zakljucaj(1, site);
}
void Zakljucaj2(int site)
{
    Zakljucaj(2, site);
}
void Zakljucaj3(int site)
{
    Zakljucaj(3, site);
}
void Zakljucaj4(int site)
{
    Zakljucaj(4, site);
}
void Zakljucaj5(int site)
{
    Zakljucaj(5, site);
}
void Zakljucaj6(int site)
{
    Zakljucaj(6, site);
}
void Zakljucaj7(int site)
{
    Zakljucaj(7, site);
}
void Zakljucaj8(int site)
{
    Zakljucaj(8, site);
}

void Otkljucaj(int lock, int site)
{
    Brava& b = L().brave[lock];
    if (b.rijec == 1 && b.vlasnik == site) {
        // vlasnik is cleared before rijec, because from the moment rijec is 0 another taker may
        // write its own site there.
        b.vlasnik = 0;
        b.rijec = 0;
        return;
    }
    JaviIPrekini("Thread error: A.a=" + std::to_string(b.rijec.load()) + ", A.b=" + std::to_string(b.vlasnik) +
                 ", A.c=" + std::to_string(b.zadnji) + ", b=" + std::to_string(site));
}

void CekajBravu(int lock)
{
    Brava& b = L().brave[lock];
    Poruka("DeathLock_" + std::to_string(b.rijec.load()) + " at " + std::to_string(b.zadnji) + ",\r\nwaiting for " +
           std::to_string(b.vlasnik) + ".");
    throw Exception("Deathlock !?");
}

bool BravaZauzeta(int lock)
{
    return L().brave[lock].rijec == 1;
}

TBravaDrzi::~TBravaDrzi()
{
    Brava& b = L().brave[lock_];
    // A mismatch is passed over in silence, unlike in Otkljucaj, since throwing from a destructor
    // during unwinding would end the program.
    if (b.rijec == 1 && b.vlasnik == site_) {
        b.vlasnik = 0;
        b.rijec = 0;
    }
}

void DozvoliPromjene(TDataSet* table)
{
    // A null pointer or another kind of data set fails the cast and is ignored.
    if (auto* t = dynamic_cast<TMyTableX*>(table)) t->PrivremenoSlobodna = true;
}

void ZabraniPromjene(TDataSet* table)
{
    if (auto* t = dynamic_cast<TMyTableX*>(table)) t->PrivremenoSlobodna = false;
}

}  // namespace brissa
