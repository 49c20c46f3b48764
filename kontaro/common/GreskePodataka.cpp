// What an error that reached no handler of its form tells the user, in the program's language.
#include "kontaro/common/GreskePodataka.h"

#include <cstdio>

#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/Errors.h"
#include "platform/db/DbErrors.h"
#include "platform/vcl/ErrorTexts.h"

namespace kontaro {

namespace {

// The value of a "Name: value" line of the engine's text, or empty.
std::string Redak(const std::string& tekst, const std::string& ime)
{
    // The line break in front ties the name to the start of a line, so "Table" is not matched
    // inside other words; a pair on the very first line of the text is not found.
    const std::string oznaka = "\n" + ime + ": ";
    const auto pocetak = tekst.find(oznaka);
    if (pocetak == std::string::npos) return {};
    const auto od = pocetak + oznaka.size();
    const auto kraj = tekst.find('\n', od);
    // The last line may have no line break after it; its value then runs to the end of the text.
    return tekst.substr(od, kraj == std::string::npos ? std::string::npos : kraj - od);
}

std::string OpisKoda(DbErrorCode kod)
{
    switch (kod) {
        case DbErrorCode::DirectoryNotFound: return "Mapa s podacima ne postoji!";
        case DbErrorCode::TableNotFound: return "Datoteka s podacima ne postoji!";
        case DbErrorCode::RecordLocked: return "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
        case DbErrorCode::TableLocked:
        case DbErrorCode::TableBusy: return "Datoteka je zauzeta od strane drugog korisnika, probajte ponovo!";
        case DbErrorCode::KeyViolation: return "Zapis s istim ključem već postoji!";
        case DbErrorCode::RecordDeleted: return "Zapis je u međuvremenu obrisan!";
        case DbErrorCode::ReadOnly: return "Podaci se ne mogu spremiti: mapa s podacima je samo za čitanje!";
        case DbErrorCode::Corrupt:
            return "Datoteka s podacima je oštećena! Pokrenite popravak indeksa ili vratite sigurnosnu kopiju.";
        case DbErrorCode::IndexNotFound: return "Indeks datoteke ne postoji! Pokrenite popravak indeksa.";
        default: return "Neuspjeli rad s podacima!";
    }
}

// A value typed into a field that cannot hold it ("'x' is not a valid date"):
// what is wrong and what was typed.
std::string OpisPretvorbe(const std::string& izvorni)
{
    // Searched from the end, because the typed value stands first and could itself contain this
    // phrase.
    const auto kraj = izvorni.rfind("' is not a valid ");
    if (izvorni.empty() || izvorni[0] != '\'' || kraj == std::string::npos) return std::string();
    // 17 is the length of the phrase searched for. In "'31.2.' is not a valid date" the phrase
    // starts at 6, so the kind is read from 23 ("date") and the typed text is the 5 characters
    // from 1.
    const std::string vrsta = izvorni.substr(kraj + 17);
    // "date" and "integer" are tested as beginnings, so a longer kind such as "date and time" also
    // counts as a date, while "time" must match whole. Every other kind is reported as an amount.
    const std::string poruka = vrsta.rfind("date", 0) == 0 || vrsta == "time" ? "Neispravan datum!"
                               : vrsta.rfind("integer", 0) == 0               ? "Neispravan broj!"
                                                                              : "Neispravan iznos!";
    return poruka + "\r\nUpisano: " + izvorni.substr(1, kraj - 1);
}

}  // namespace

std::string TekstGreske(const std::exception& greska)
{
    if (dynamic_cast<const EConvertError*>(&greska)) {
        // An empty description means the text did not have the expected form; the error then goes
        // on to the general path below and keeps a message.
        if (std::string opis = OpisPretvorbe(greska.what()); !opis.empty()) return opis;
    }
    const auto* baza = dynamic_cast<const EDBEngineError*>(&greska);
    if (!baza) return ErrorTextForUser(greska);
    const std::string izvorni = greska.what();
    std::string tekst = OpisKoda(baza->ErrorCode());
    // Table and folder are added only where the engine's text names them, each on its own line
    // under the description.
    if (const std::string tablica = Redak(izvorni, "Table"); !tablica.empty()) tekst += "\r\nDatoteka: " + tablica;
    if (const std::string mapa = Redak(izvorni, "Directory"); !mapa.empty()) tekst += "\r\nMapa: " + mapa;
    return tekst;
}

void PrikaziGresku(TObject*, const std::exception& greska)
{
    // The original text is written out only when the user sees something different, so a message
    // shown unchanged is not logged.
    if (TekstGreske(greska) != greska.what()) std::fprintf(stderr, "kontaro: %s\n", greska.what());
    PorukaDlg({"Greška", "greska"}, {"OK"}, TekstGreske(greska));
}

}  // namespace kontaro
