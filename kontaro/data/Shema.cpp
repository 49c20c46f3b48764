// The static description of every table of the suite: name, directory kind, fields with their
// display settings, and indexes.
#include "kontaro/data/Shema.h"

#include "kontaro/data/ShemaDijelovi.h"

#include <algorithm>

namespace kontaro {

namespace {
using namespace opis;

// The main window's own tables, declared without fields; ta2NetUser is a second cursor on netUser.
const OpisTablice kGlavnaForma[] = {
    {"taNetUser", "netUser", "", vdNijedan, vdSistem, {}, {}, 0},
    {"taLockNet", "_LockNet", "", vdNijedan, vdSistem, {}, {}, 0},
};

// Joined on the first call and kept for the life of the program. The vector is not changed
// afterwards, so the pointers that the lookups below hand out into it stay valid; adding a table
// later could move the elements.
const std::vector<OpisTablice>& SveTabliceModula()
{
    static const std::vector<OpisTablice> sve = [] {
        std::vector<OpisTablice> v;
        for (const OpisTablice& t : TabliceSistemaISkupnih()) v.push_back(t);
        for (const OpisTablice& t : TabliceFirmeIGodine()) v.push_back(t);
        return v;
    }();
    return sve;
}
}  // namespace

std::span<const OpisTablice> TabliceModula()
{
    return SveTabliceModula();
}
std::span<const OpisTablice> TabliceGlavneForme()
{
    return kGlavnaForma;
}

std::string KanonskoIme(std::string_view tablica)
{
    std::string n(tablica);
    // "konta.db" becomes "konta", while a bare ".db" of three characters stays as it is.
    if (n.size() > 3 && SameName(std::string_view(n).substr(n.size() - 3), ".db")) n.resize(n.size() - 3);
    return n;
}

// Component names must match exactly, letter case included, unlike the table names in
// OpisPoTablici.
const OpisTablice* OpisPoKomponenti(std::string_view komponenta)
{
    for (const OpisTablice& t : TabliceModula())
        if (t.komponenta == komponenta) return &t;
    for (const OpisTablice& t : TabliceGlavneForme())
        if (t.komponenta == komponenta) return &t;
    return nullptr;
}

const OpisTablice* OpisPoTablici(std::string_view tablica)
{
    std::string trazeno = KanonskoIme(tablica);
    // Tables set by code have an empty name, so without this test an empty request would return
    // the first of them.
    if (trazeno.empty()) return nullptr;
    for (const OpisTablice& t : TabliceModula())
        if (SameName(KanonskoIme(t.tablica), trazeno)) return &t;
    for (const OpisTablice& t : TabliceGlavneForme())
        if (SameName(KanonskoIme(t.tablica), trazeno)) return &t;
    return nullptr;
}

// Fields A, B, C with the key "C;A" come out as C, A, B. Hidden fields count as stored, calculated
// ones are dropped, and a key name that matches no stored field is passed over without notice.
std::vector<const OpisPolja*> FizickaPolja(const OpisTablice& t)
{
    std::vector<const OpisPolja*> redom;
    std::vector<std::string> kljuc;
    for (const OpisIndeksa& i : t.indeksi)
        if (i.opcije & ixPrimary) kljuc = SplitFieldList(i.polja);
    // A table's key is made of its leading fields.
    for (const std::string& ime : kljuc)
        for (const OpisPolja& p : t.polja)
            if (p.Pohranjeno() && SameName(p.ime, ime)) redom.push_back(&p);
    // Comparing addresses works because both loops walk the same span; a field already placed by
    // the key is not added twice.
    for (const OpisPolja& p : t.polja)
        if (p.Pohranjeno() && std::find(redom.begin(), redom.end(), &p) == redom.end()) redom.push_back(&p);
    return redom;
}

TFieldDefs DefinicijePolja(const OpisTablice& t)
{
    TFieldDefs defs;
    for (const OpisPolja* p : FizickaPolja(t)) defs.Add(std::string(p->ime), p->tip, p->velicina);
    return defs;
}

TIndexDefs DefinicijeIndeksa(const OpisTablice& t)
{
    TIndexDefs defs;
    for (const OpisIndeksa& i : t.indeksi) defs.Add(std::string(i.ime), std::string(i.polja), i.opcije);
    return defs;
}

std::vector<const OpisTablice*> TabliceDirektorija(int vrsta)
{
    std::vector<const OpisTablice*> v;
    // Tables set by code have no name and are left out even when vdNijedan is asked for.
    for (const OpisTablice& t : TabliceModula())
        if (t.smjestaj == vrsta && !t.tablica.empty()) v.push_back(&t);
    for (const OpisTablice& t : TabliceGlavneForme())
        if (t.smjestaj == vrsta) v.push_back(&t);
    return v;
}

}  // namespace kontaro
