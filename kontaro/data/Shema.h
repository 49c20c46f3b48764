#pragma once
// The static description of every table of the suite: name, directory kind,
// fields with their display settings, and indexes. The data module builds its
// table and field objects from it, the installer builds the data tree from it,
// and the index routines create the indexes it lists.

#include "platform/db/Defs.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kontaro {

// How a field of the description exists.
enum class VrstaPolja : unsigned char {
    Spremljeno,  // stored, with a persistent field object
    Izracunato,  // calculated: a field object, not stored
    Skriveno,    // stored, without a field object (the data module does not declare it)
};

enum class Poravnanje : unsigned char { Zadano, Lijevo, Desno };

struct OpisPolja {
    std::string_view ime;
    TFieldType tip = ftUnknown;
    int velicina = 0;  // characters of an alpha field; for a memo the part kept in the record
    VrstaPolja vrsta = VrstaPolja::Spremljeno;
    std::string_view natpis;       // DisplayLabel
    std::string_view prikaz;       // DisplayFormat
    std::string_view uredjivanje;  // EditFormat
    std::string_view maska;        // EditMask
    int sirina = 0;                // DisplayWidth, 0 when not declared
    Poravnanje poravnanje = Poravnanje::Zadano;
    bool valuta = true;  // a money field shown as currency

    constexpr OpisPolja Natpis(std::string_view v) const
    {
        OpisPolja p = *this;
        p.natpis = v;
        return p;
    }
    constexpr OpisPolja Prikaz(std::string_view v) const
    {
        OpisPolja p = *this;
        p.prikaz = v;
        return p;
    }
    constexpr OpisPolja Uredi(std::string_view v) const
    {
        OpisPolja p = *this;
        p.uredjivanje = v;
        return p;
    }
    constexpr OpisPolja Maska(std::string_view v) const
    {
        OpisPolja p = *this;
        p.maska = v;
        return p;
    }
    constexpr OpisPolja Sirina(int v) const
    {
        OpisPolja p = *this;
        p.sirina = v;
        return p;
    }
    constexpr OpisPolja Lijevo() const
    {
        OpisPolja p = *this;
        p.poravnanje = Poravnanje::Lijevo;
        return p;
    }
    constexpr OpisPolja Desno() const
    {
        OpisPolja p = *this;
        p.poravnanje = Poravnanje::Desno;
        return p;
    }
    constexpr OpisPolja BezValute() const
    {
        OpisPolja p = *this;
        p.valuta = false;
        return p;
    }
    bool Pohranjeno() const { return vrsta != VrstaPolja::Izracunato; }
};

// Builders for the description tables, named by the field types.
namespace opis {
constexpr OpisPolja Alfa(std::string_view ime, int velicina)
{
    return {ime, ftString, velicina};
}
constexpr OpisPolja Kratki(std::string_view ime)
{
    return {ime, ftSmallint};
}
constexpr OpisPolja Dugi(std::string_view ime)
{
    return {ime, ftInteger};
}
constexpr OpisPolja Broj(std::string_view ime)
{
    return {ime, ftFloat};
}
constexpr OpisPolja Novac(std::string_view ime)
{
    return {ime, ftCurrency};
}
constexpr OpisPolja Datum(std::string_view ime)
{
    return {ime, ftDate};
}
constexpr OpisPolja Logicki(std::string_view ime)
{
    return {ime, ftBoolean};
}
constexpr OpisPolja Brojac(std::string_view ime)
{
    return {ime, ftAutoInc};
}
constexpr OpisPolja Memo(std::string_view ime, int uZapisu = 0)
{
    return {ime, ftFmtMemo, uZapisu};
}
constexpr OpisPolja Izracunato(OpisPolja p)
{
    p.vrsta = VrstaPolja::Izracunato;
    return p;
}
constexpr OpisPolja Skriveno(OpisPolja p)
{
    p.vrsta = VrstaPolja::Skriveno;
    return p;
}
}  // namespace opis

struct OpisIndeksa {
    std::string_view ime;    // empty for the primary index
    std::string_view polja;  // "a;b;c"
    TIndexOptions opcije = 0;
};

namespace opis {
constexpr OpisIndeksa Primarni(std::string_view polja)
{
    return {"", polja, ixPrimary};
}
constexpr OpisIndeksa Sekundarni(std::string_view ime, std::string_view polja)
{
    return {ime, polja, ixCaseInsensitive};
}
constexpr OpisIndeksa Jedinstveni(std::string_view ime, std::string_view polja)
{
    return {ime, polja, static_cast<TIndexOptions>(ixUnique | ixCaseInsensitive)};
}
}  // namespace opis

// Directory kinds: the Tag of a table of the data module.
enum VrstaDirektorija : int {
    vdNijedan = 0,    // lock tables: the module chooses the directory
    vdSistem = 1,     // data\sistem
    vdSkupne = 2,     // data\skupne
    vdSkupnePar = 3,  // data\partner<firma>\skupnepar
    vdGodina = 4,     // data\partner<firma>\godina<godina>
    vdKod = 5,        // name, directory and fields set by code
};

struct OpisTablice {
    std::string_view komponenta;  // "taPartneri"
    std::string_view tablica;     // "partneri" (empty for kind 5)
    std::string_view izvor;       // "dsPartneri" (empty for lock tables)
    int tag = vdNijedan;
    int smjestaj = vdNijedan;              // the directory a fresh tree keeps the table in (vdNijedan: none)
    std::span<const OpisPolja> polja;      // in declared order
    std::span<const OpisIndeksa> indeksi;  // in the order they are created, the primary first
    int redIndeksiranja = 0;               // place in the rebuild order of its kind
};

// The 76 tables of the data module, in declared order.
std::span<const OpisTablice> TabliceModula();
// Tables of the main window that live beside the module's: netUser and _LockNet.
std::span<const OpisTablice> TabliceGlavneForme();

// By component name ("taKonta") or by table name ("konta.db", "KONTA"); nullptr when unknown.
const OpisTablice* OpisPoKomponenti(std::string_view komponenta);
const OpisTablice* OpisPoTablici(std::string_view tablica);

// Table name without a ".db" ending, as the store keeps it.
std::string KanonskoIme(std::string_view tablica);

// Stored fields in their physical order: the primary key's fields first, then the rest as declared.
std::vector<const OpisPolja*> FizickaPolja(const OpisTablice& t);
TFieldDefs DefinicijePolja(const OpisTablice& t);
TIndexDefs DefinicijeIndeksa(const OpisTablice& t);

// Tables a fresh directory of the kind holds (module and main-window tables, by `smjestaj`).
std::vector<const OpisTablice*> TabliceDirektorija(int vrsta);

}  // namespace kontaro
