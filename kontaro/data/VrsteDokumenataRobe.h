#pragma once
// The twelve kinds of stock document: the window's caption, the direction
// (input kinds post to voucher 55 with the quantity in `Ulaz`, output kinds to
// 56 with `Izlaz`), the counterpart and its label, the sign of the quantity a
// person enters and where the unit price comes from; with the name and short
// name the code list "dokum_rob" starts with (item code = kind).

#include <span>
#include <string_view>

namespace kontaro {

enum class SmjerRobe : unsigned char {
    Ulaz,   // DokumTem 55, quantity in Ulaz
    Izlaz,  // DokumTem 56, quantity in Izlaz
    Storno  // that of the reversed document
};

enum class ProtustranaRobe : unsigned char {
    Nema,
    Partner,        // a partner code (partneri)
    Skladiste,      // the receiving warehouse
    RadnaJedinica,  // a work unit
    Preneseno       // copied from the reversed document
};

enum class UnosKolicine : unsigned char {
    VeceOdNule,
    ManjeOdNule,
    StanjeNaZalihi,  // filled in with the quantity on stock
    Preneseno        // the reversed document's, negated
};

enum class IzvorCijene : unsigned char {
    Upisana,
    UpisanaIliKalkulacija,  // typed, or from the linked calculation
    ProsjecnaCijena,        // the current average price (zalRob)
    NovaCijena,             // the new price of a revaluation, typed
    Prenesena               // copied from the reversed document
};

struct VrstaDokumentaRobe {
    int vrsta;
    std::string_view naslov;           // the window's caption
    std::string_view naziv, skrNaziv;  // the code list's entry
    SmjerRobe smjer;
    ProtustranaRobe protustrana;
    std::string_view oznakaProtustrane;  // the counterpart's label, empty when none
    UnosKolicine kolicina;
    IzvorCijene cijena;

    // The voucher code of the kind's counter-lines: 55 input, 56 output, 0 for a reversal (it keeps the reversed document's).
    int DokumTem() const { return smjer == SmjerRobe::Ulaz ? 55 : smjer == SmjerRobe::Izlaz ? 56 : 0; }
};

constexpr int kPocetnaInventura = 1, kRevalorizacija = 6, kMedjuskladisnica = 5, kOtpremnica = 11, kStornoRobe = 21;

// The kinds in the order 1-6, 11-15, 21.
std::span<const VrstaDokumentaRobe> VrsteDokumenataRobe();
// The kind `vrsta`, nullptr for a number that is no kind.
const VrstaDokumentaRobe* VrstaRobe(int vrsta);

}  // namespace kontaro
