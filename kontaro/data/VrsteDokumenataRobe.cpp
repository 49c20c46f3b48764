// The twelve kinds of stock document as one table.
#include "kontaro/data/VrsteDokumenataRobe.h"

namespace kontaro {

namespace {

using enum SmjerRobe;
using enum IzvorCijene;
using P = ProtustranaRobe;
using K = UnosKolicine;

// Holds the rules for each kind of stock document as data and finds a kind by its number. Rows are
// filled by position, so their values must follow the member order of VrstaDokumentaRobe. Returns
// keep the direction of the document they undo and take a negative quantity: 5 pieces sent back to
// a supplier (kind 3) are entered as -5 on the input side. Kinds that take goods out of a
// warehouse use the average price.
constexpr VrstaDokumentaRobe kVrste[] = {
    {1,
     "Robno knjigovodstvo - početna inventura",
     "Početna inventura",
     "PI",
     Ulaz,
     P::Nema,
     "",
     K::VeceOdNule,
     Upisana},
    {2,
     "Robno knjigovodstvo - skladišne primke",
     "Skladišna primka",
     "PRI",
     Ulaz,
     P::Partner,
     "Dobavljač",
     K::VeceOdNule,
     UpisanaIliKalkulacija},
    {3,
     "Robno knjigovodstvo - povratnice dobavljaču",
     "Povratnica dobavljaču",
     "PD",
     Ulaz,
     P::Partner,
     "Dobavljač",
     K::ManjeOdNule,
     ProsjecnaCijena},
    {4,
     "Robno knjigovodstvo - zapisnici o inventurnim viškovima",
     "Zapisnik o inventurnom višku",
     "VIŠ",
     Ulaz,
     P::Nema,
     "",
     K::VeceOdNule,
     Upisana},
    {5,
     "Robno knjigovodstvo - međuskladišnice",
     "Međuskladišnica",
     "MS",
     Ulaz,
     P::Skladiste,
     "Skladište koje prima robu",
     K::ManjeOdNule,
     ProsjecnaCijena},
    {6,
     "Robno knjigovodstvo - revalorizacije",
     "Revalorizacija",
     "REV",
     Ulaz,
     P::Nema,
     "",
     K::StanjeNaZalihi,
     NovaCijena},
    {11,
     "Robno knjigovodstvo - otpremnice kupcima",
     "Otpremnica kupcu",
     "OTP",
     Izlaz,
     P::Partner,
     "Kupac",
     K::VeceOdNule,
     ProsjecnaCijena},
    {12,
     "Robno knjigovodstvo - interne izdatnice",
     "Interna izdatnica",
     "IZD",
     Izlaz,
     P::RadnaJedinica,
     "Poslovna radna jedinica",
     K::VeceOdNule,
     ProsjecnaCijena},
    {13,
     "Robno knjigovodstvo - povratnice kupaca",
     "Povratnica kupca",
     "PK",
     Izlaz,
     P::Partner,
     "Kupac",
     K::ManjeOdNule,
     Upisana},
    {14,
     "Robno knjigovodstvo - interne povratnice",
     "Interna povratnica",
     "IP",
     Izlaz,
     P::RadnaJedinica,
     "Poslovna radna jedinica",
     K::ManjeOdNule,
     Upisana},
    {15,
     "Robno knjigovodstvo - zapisnici o inventurnim manjkovima",
     "Zapisnik o inventurnom manjku",
     "MAN",
     Izlaz,
     P::Nema,
     "",
     K::VeceOdNule,
     ProsjecnaCijena},
    {21,
     "Robno knjigovodstvo - storna dokumenata",
     "Storno dokumenta",
     "STO",
     Storno,
     P::Preneseno,
     "",
     K::Preneseno,
     Prenesena},
};

}  // namespace

// Use this to walk through the kinds, not to index by number: the numbers have gaps, so kind 11
// stands at position 6.
std::span<const VrstaDokumentaRobe> VrsteDokumenataRobe()
{
    return kVrste;
}

// The result points into the static table, so the caller must not free it and must check for
// nullptr first; 7, for example, gives nullptr.
const VrstaDokumentaRobe* VrstaRobe(int vrsta)
{
    // The first match wins, so a new row needs a number not yet used. Iterating by reference
    // matters, since the address returned must be that of the table's row and not of a loop copy.
    for (const VrstaDokumentaRobe& v : kVrste)
        if (v.vrsta == vrsta) return &v;
    return nullptr;
}

}  // namespace kontaro
