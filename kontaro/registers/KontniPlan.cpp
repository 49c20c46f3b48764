// The rules of the chart of accounts, apart from any window.
#include "kontaro/registers/KontniPlan.h"

#include "kontaro/common/_0010000Func.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/vcl/StdCtrls.h"

#include <charconv>
#include <cstdint>

namespace kontaro {

// Both types walk the prefixes from longest to shortest; for "1209" these are "120", "12" and "1".
// A synthetic account needs its class and must have no analytic account above it. An analytic one
// needs a single synthetic prefix at any level.
std::string GreskaHijerarhije(const std::string& konto, char tip, const TipKonta& postojeci)
{
    if (tip == 'S') {
        if (konto.size() <= 1) return "";  // a class needs nothing above it
        if (!postojeci(konto.substr(0, 1))) return "Nije upisan razred za konto...";
        for (std::size_t duljina = konto.size() - 1; duljina >= 1; --duljina) {
            const std::string visi = konto.substr(0, duljina);
            // A level with no account compares unequal to 'A', so gaps between the class and the
            // new account are allowed.
            if (postojeci(visi) == 'A') return "Konto višeg nivoa " + visi + " je već upisan kao analitika...";
        }
        return "";
    }
    if (konto.size() <= 1) return "Razred ne može biti analitika...";
    for (std::size_t duljina = konto.size() - 1; duljina >= 1; --duljina)
        if (postojeci(konto.substr(0, duljina)) == 'S') return "";
    return "Ne postoji viši konto sintetike za taj analitički konto...";
}

std::string PrikazKonta(const std::string& konto, const std::string& naziv, char tip, bool poKontu)
{
    if (!poKontu) return konto + " - " + naziv;
    if (tip != 'S') return std::string(11, ' ') + konto + " - " + naziv;
    const std::size_t n = konto.size();
    // The indent depends on the code's length: 0, 1, 3, 5, and 7 from five characters up.
    // Synthetic "120" thus gets three blanks.
    const std::size_t uvlaka = n <= 1 ? 0 : n == 2 ? 1 : n == 3 ? 3 : n == 4 ? 5 : 7;
    return std::string(uvlaka, ' ') + konto + " - " + AnsiUpperCase(naziv);
}

std::string IspisKonta(const std::string& konto, const std::string& naziv, char tip)
{
    const std::size_t n = konto.size();
    std::string prefiks;
    // A class gets no prefix at all; "120" gets a dot and 7 blanks, an analytic account a dot and
    // 17.
    if (tip != 'S')
        prefiks = "." + std::string(17, ' ');
    else if (n >= 2)
        prefiks = "." + std::string(n == 2 ? 3 : n == 3 ? 7 : n == 4 ? 11 : 15, ' ');
    return prefiks + konto + " - " + naziv;
}

std::string SljedeciKonto(const std::string& konto)
{
    std::int64_t broj = 0;
    const auto [kraj, greska] = std::from_chars(konto.data(), konto.data() + konto.size(), broj);
    // The whole text must be a number: "12a" stops at the letter and gives an empty result, as
    // does a number too large for 64 bits.
    if (konto.empty() || greska != std::errc() || kraj != konto.data() + konto.size()) return "";
    return std::to_string(broj + 1);
}

std::string OpisKonta(TTable* konta, const std::string& konto)
{
    // The search also moves `konta` to the account found, and the fields are read from there.
    if (konto.empty() || !konta->Active() || !NadjiPoIndeksu(konta, "", {Variant(konto)})) return "";
    return konta->FieldByName("Sintetika_analitika")->AsString() + " " + konta->FieldByName("Naziv")->AsString();
}

void SamoZnamenkeKonta(TCustomEdit* konto)
{
    // The handler present at this moment is wrapped, so the picker must be connected first; a
    // handler assigned later would replace the filter.
    auto izbornik = konto->OnKeyPress;
    konto->OnKeyPress = [izbornik](TObject* s, TChar& tipka) {
        if (izbornik) izbornik(s, tipka);
        if (tipka != 0 && tipka != '\b' && !JeZnamenka(tipka)) tipka = 0;
    };
}

}  // namespace kontaro
