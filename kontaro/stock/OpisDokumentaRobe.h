#pragma once
// How the stock reports describe a stock document: its head as read, the
// texts of its line (the "*" of a reversed document, the kind's short name
// with year and number, the voucher or "PS", giver, receiver and the link to
// its calculation, invoice or work order), the kind a reversal stands for,
// and the register names the lines print. Written once for every stock
// report; the look-ups run on cursors of their own and the small registers
// are remembered for the run.

#include "kontaro/common/_0010000Func.h"
#include "platform/base/DateTime.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace kontaro {

// The stock reports' formats of quantities and prices.
inline constexpr const char* kFormatKolicine = ",0.###;;-";
inline constexpr const char* kFormatCijene = ",0.00";

// One `dnerob` row.
struct GlavaRobe {
    int knjizenje = 0, dokument = 0, godina = 0, broj = 0;
    TDateTime datum = 0;
    int skladiste = 0, partner = 0;
    std::string opisknj;
    int mskl01 = 0, knjStornirano = 0, brojTemeljnice = 0, dokumTem = 0;
    int godkalk = 0, brojKalk = 0, godNal = 0, brojNal = 0, godRn = 0, brojRn = 0;

    static GlavaRobe Procitaj(TTable* dnerob);
};

// The columns of a document's line in the journal, the cards and the list of documents.
struct RedDokumentaRobe {
    std::string dokument;    // marker + short name + " " + year + "/" + number
    std::string temeljnica;  // the voucher, "PS" for 0
    std::string daje, prima;
    std::string veza;  // link text + " " + the posting's description
    int vrsta = 0;     // the kind the lines stand for (a reversal's: the reversed one's)
};

// A business unit or warehouse of the register.
struct JedinicaRobe {
    std::string sifra, naziv, adresa;
};

// An article of the register.
struct ArtiklRobe {
    std::string naziv;
    std::string jedmj;  // the unit's short name, empty when it has none
};

class TOpisDokumentaRobe {
public:
    TOpisDokumentaRobe();
    ~TOpisDokumentaRobe();

    RedDokumentaRobe Red(const GlavaRobe& g);

    // Some document reverses `knjizenje`.
    bool Storniran(int knjizenje);
    // The kind of a document's lines: a reversal's is the reversed document's (21 when that is gone).
    int StvarnaVrsta(const GlavaRobe& g);
    // "dokum_rob": the kind's name and short name; none when the kind is not in the list.
    std::optional<std::string> NazivVrste(int vrsta);
    std::optional<std::string> SkrNazivVrste(int vrsta);
    const JedinicaRobe* Jedinica(int sifra);
    // The partner's row on the shared look-up cursor (positioned), or null.
    TTable* Partner(int sifra);
    std::optional<std::string> NazivPartnera(int sifra);
    const ArtiklRobe* Artikl(int sifra);
    // An item's article as the lines print it: "Sifra Naziv", or "Šifre N nema u evidenciji artikala".
    std::string TekstArtikla(int sifra);
    // The article's unit's short name, empty when the article or unit is missing.
    std::string JedmjArtikla(int sifra);
    // A tax tariff as the article reports print it: "Sifra Stopa%"; none when the tariff is missing.
    std::optional<std::string> Porez(int tarifa);
    // A code list's name or short name of an entry; empty when there is none.
    std::string Sifrarnik(const std::string& popis, int sifra, const char* polje = "Naziv");
    // The `Tekst` of a code-list entry (a rich text), empty when there is none.
    std::string TekstSifrarnika(const std::string& popis, int sifra);

    // "Sifra Naziv" of a warehouse, "Skladište " + code when it is missing.
    std::string Skladiste(int sifra);

private:
    std::optional<std::string> Vrijednost(const std::string& popis, int sifra, const char* polje);

    TData podaci_, storna_;
    std::unordered_map<int, std::optional<JedinicaRobe>> jedinice_;
    std::unordered_map<int, std::optional<ArtiklRobe>> artikli_;
    std::unordered_map<int, std::optional<std::string>> partneri_, porezi_;
    std::unordered_map<std::string, std::optional<std::string>> sifrarnik_;
};

}  // namespace kontaro
