// An amount of money in Croatian words, in kuna and lipa, for the amount-in-words line of cash
// slips, invoices, pro-forma invoices and orders.
#include "kontaro/common/_0010200FuncSpec.h"

#include <array>
#include <cstdint>
#include <exception>

namespace kontaro {

namespace {

using Words = std::array<const char*, 10>;

// Spells an amount by cutting it into kuna and lipa, then cutting the kuna into groups of three
// digits. The words are built from the right: units, tens and hundreds of the lowest group go in
// first, then the thousands, then the millions, each put in front of what is already there. The
// tables are indexed by digit, and their units and teens entries already hold the noun in the form
// that digit needs (Jedna KUNA, Dvije KUNE, Pet KUNA). Entry 0 is the bare noun with a leading
// space, for round tens and hundreds: 20 reads "Dvadeset KUNA ".
constexpr Words kKunaJedinice = {" KUNA ",
                                 "Jedna KUNA ",
                                 "Dvije KUNE ",
                                 "Tri KUNE ",
                                 "Četiri KUNE ",
                                 "Pet KUNA ",
                                 "Šest KUNA ",
                                 "Sedam KUNA ",
                                 "Osam KUNA ",
                                 "Devet KUNA "};
// Indexed by the units digit when the tens digit is 1, so entry 0 is ten and entry 5 is fifteen.
constexpr Words kKunaNaest = {"Deset KUNA ",
                              "Jedanaest KUNA ",
                              "Dvanaest KUNA ",
                              "Trinaest KUNA ",
                              "Četrnaest KUNA ",
                              "Petnaest KUNA ",
                              "Šesnaest KUNA ",
                              "Sedamnaest KUNA ",
                              "Osamnaest KUNA ",
                              "Devetnaest KUNA "};
// Entries 0 and 1 are empty: a zero adds nothing, and a tens digit of 1 is spelled from a teens
// table instead.
constexpr Words kDesetice = {
    "", "", "Dvadeset", "Trideset", "Četrdeset", "Pedeset", "Šezdeset", "Sedamdeset", "Osamdeset", "Devedeset"};
constexpr Words kStotice = {"",
                            "Stotinu",
                            "Dvijestotine",
                            "Tristotine",
                            "Četiristotine",
                            "Petstotina",
                            "Šeststotina",
                            "Sedamstotina",
                            "Osamstotina",
                            "Devetstotina"};
// Entry 0 is empty, unlike in the kuna and million tables, because a thousands group of 000 below
// a million must stay silent; Kune adds the bare noun itself.
constexpr Words kTisuceJedinice = {"",
                                   "JednaTisuća",
                                   "DvijeTisuće",
                                   "TriTisuće",
                                   "ČetiriTisuće",
                                   "PetTisuća",
                                   "ŠestTisuća",
                                   "SedamTisuća",
                                   "OsamTisuća",
                                   "DevetTisuća"};
constexpr Words kTisuceNaest = {"DesetTisuća",
                                "JedanaestTisuća",
                                "DvanaestTisuća",
                                "TrinaestTisuća",
                                "ČetrnaestTisuća",
                                "PetnaestTisuća",
                                "ŠesnaestTisuća",
                                "SedamnaestTisuća",
                                "OsamnaestTisuća",
                                "DevetnaestTisuća"};
constexpr Words kMilijuniJedinice = {"Miliona",
                                     "JedanMilion",
                                     "DvaMiliona",
                                     "TriMiliona",
                                     "ČetiriMiliona",
                                     "PetMiliona",
                                     "ŠestMiliona",
                                     "SedamMiliona",
                                     "OsamMiliona",
                                     "DevetMiliona"};
constexpr Words kMilijuniNaest = {"DesetMiliona",
                                  "JedanaestMiliona",
                                  "DvanaestMiliona",
                                  "TrinaestMiliona",
                                  "ČetrnaestMiliona",
                                  "PetnaestMiliona",
                                  "ŠesnaestMiliona",
                                  "SedamnaestMiliona",
                                  "OsamnaestMiliona",
                                  "DevetnaestMiliona"};
constexpr Words kLipaJedinice = {" LIPA ",
                                 "Jedna LIPA ",
                                 "Dvije LIPE ",
                                 "Tri LIPE ",
                                 "Četiri LIPE ",
                                 "Pet LIPA ",
                                 "Šest LIPA ",
                                 "Sedam LIPA ",
                                 "Osam LIPA ",
                                 "Devet LIPA "};
constexpr Words kLipaNaest = {"Deset LIPA ",
                              "Jedanaest LIPA ",
                              "Dvanaest LIPA ",
                              "Trinaest LIPA ",
                              "Četrnaest LIPA ",
                              "Petnaest LIPA ",
                              "Šesnaest LIPA ",
                              "Sedamnaest LIPA ",
                              "Osamnaest LIPA ",
                              "Devetnaest LIPA "};

// The three groups that Kune spells hold nine digits; anything larger would lose its leading
// digits.
constexpr std::int64_t kNajvecaKuna = 999'999'999;

// One group of three digits, hundreds tens units; each word goes in front of w.
struct Skupina {
    // Each is 0 to 9 for a non-negative number and is used as a table index without a bounds
    // check. The order matches the braces in SkupinaOd.
    int stotice, desetice, jedinice;
};

Skupina SkupinaOd(std::int64_t broj)
{
    // Takes just the lowest three digits, so the caller divides by 1000 to reach the next group:
    // 7045 gives 0, 4, 5.
    const int tri = static_cast<int>(broj % 1000);
    return {tri / 100, tri / 10 % 10, tri % 10};
}

void Ispred(std::string& w, const char* rijec)
{
    w.insert(0, rijec);
}

void DeseticeIStotice(std::string& w, const Skupina& s, const Words& naest)
{
    // A teens word covers tens and units together, noun included, so callers must not add a units
    // word when the tens digit is 1.
    if (s.desetice == 1)
        Ispred(w, naest[s.jedinice]);
    else
        Ispred(w, kDesetice[s.desetice]);
    // Hundreds go in last so that they stand leftmost: 315 makes "Petnaest KUNA ", then
    // "TristotinePetnaest KUNA ".
    Ispred(w, kStotice[s.stotice]);
}

std::string Kune(std::int64_t kune)
{
    std::string w;
    Skupina s = SkupinaOd(kune);
    // Runs even when the lowest group is 000, so the currency word is still printed: 2000 reads
    // "DvijeTisuće KUNA ".
    if (s.desetice != 1) Ispred(w, kKunaJedinice[s.jedinice]);
    DeseticeIStotice(w, s, kKunaNaest);

    kune /= 1000;
    if (kune != 0) {
        s = SkupinaOd(kune);
        if (s.desetice != 1) {
            // Round tens and hundreds need the bare noun, as in 20000, "DvadesetTisuća". For
            // 1000005 the thousands group is 000 and adds nothing, giving "JedanMilionPet KUNA ".
            if (s.jedinice == 0 && (s.desetice != 0 || s.stotice != 0)) Ispred(w, "Tisuća");
            Ispred(w, kTisuceJedinice[s.jedinice]);
        }
        DeseticeIStotice(w, s, kTisuceNaest);
    }

    kune /= 1000;
    if (kune != 0) {
        s = SkupinaOd(kune);
        // The group cannot be 000 here, given the limit on the amount, so entry 0 can safely be
        // the bare noun: 20 million reads "DvadesetMiliona".
        if (s.desetice != 1) Ispred(w, kMilijuniJedinice[s.jedinice]);
        DeseticeIStotice(w, s, kMilijuniNaest);
    }
    return w;
}

std::string Lipe(int lipe)
{
    // Without this, zero would come out as the noun with no numeral. This text has no trailing
    // space, while the other results do.
    if (lipe == 0) return "Nula LIPA";
    const int desetice = lipe / 10;
    const int jedinice = lipe % 10;
    std::string l;
    if (desetice != 1) Ispred(l, kLipaJedinice[jedinice]);
    if (desetice == 1)
        Ispred(l, kLipaNaest[jedinice]);
    else
        Ispred(l, kDesetice[desetice]);
    return l;
}

}  // namespace

std::string IznosSlovima(Currency Iznos)
{
    try {
        // Tested before rounding, so a tiny negative amount that would round to zero also gives
        // the empty string. Negative remainders would be invalid table indexes.
        if (Iznos.IsNegative()) return {};
        // Two decimals, halves away from zero, as the amount is printed in figures.
        const std::int64_t lipeUkupno = Iznos.RoundedTo(2, RoundingMode::HalfAwayFromZero).Raw() / 100;
        // The total is in whole lipa: 1234.56 is 123456, which splits into 1234 kuna and 56 lipa.
        const std::int64_t kune = lipeUkupno / 100;
        // Checked after rounding, since 999999999.995 rounds up to a thousand million and must be
        // refused.
        if (kune > kNajvecaKuna) return {};
        // The kuna text ends in a space in every case, so "i " needs none before it.
        return Kune(kune) + "i " + Lipe(static_cast<int>(lipeUkupno % 100));
    } catch (const std::exception&) {
        // The caller cannot tell a failure from a negative or too large amount: all give the empty
        // string.
        return {};
    }
}

}  // namespace kontaro
