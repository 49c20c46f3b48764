// The table layer's errors as the program's messages.

#include "brissa/components/GreskeBaze.h"

#include "brissa/components/Pitanje.h"
#include "platform/db/DbErrors.h"
#include "platform/vcl/ErrorTexts.h"

#include <cstdio>
#include <optional>

namespace brissa {

namespace {

// Turns errors of the table layer into Croatian messages and copies the engine's own text to the
// error output. NadjiOpis picks a row of kOpisi by error code, or by the beginning of the text
// when only the text was passed on; OpisGreske adds the file and folder that Redak finds in it.
// The routines that show messages build on these two steps and differ in what they log and what
// they put before the message.
struct Opis {
    DbErrorCode kod;
    const char* prviRed;  // how the engine's text begins
    const char* tekst;
};

// The rows are searched from the top and the first match wins. A row without prviRed can be found
// only by its code. General must stay last, because NadjiOpis falls back on the last row.
const Opis kOpisi[] = {
    {DbErrorCode::DiskFull, "Disk full.", "Disk je pun: podaci nisu zapisani."},
    {DbErrorCode::ReadOnly, "Table is read only.", "Mapa s podacima je samo za čitanje: podaci nisu zapisani."},
    {DbErrorCode::TableLocked,
     "Table is locked by another user.",
     "Tablicu trenutno koristi druga kasa ili drugi korisnik.\r\nPokušajte ponovo."},
    {DbErrorCode::TableBusy,
     "Table is busy.",
     "Tablicu trenutno koristi druga kasa ili drugi korisnik.\r\nPokušajte ponovo."},
    {DbErrorCode::RecordLocked,
     "Record locked by another user.",
     "Zapis upravo mijenja druga kasa ili drugi korisnik.\r\nPokušajte ponovo."},
    {DbErrorCode::Corrupt, "Corrupt table.", "Tablica je oštećena: podaci se ne mogu pročitati."},
    {DbErrorCode::IndexNotFound, "Index does not exist.", "Indeks tablice ne postoji."},
    {DbErrorCode::TableNotFound, "Table does not exist.", "Tablica ne postoji."},
    {DbErrorCode::DirectoryNotFound, "Directory does not exist.", "Mapa s podacima ne postoji."},
    {DbErrorCode::KeyViolation, "Key violation.", "Zapis s istim ključem već postoji."},
    {DbErrorCode::RecordDeleted, "Record/key deleted.", "Zapis je u međuvremenu obrisan."},
    {DbErrorCode::TableExists, "Table already exists.", "Tablica već postoji."},
    {DbErrorCode::NotOpen, "The table was closed or restructured", "Tablica je u međuvremenu zatvorena."},
    {DbErrorCode::FieldRange, nullptr, "Vrijednost ne stane u polje tablice."},
    {DbErrorCode::InvalidDefinition, nullptr, "Definicija tablice nije ispravna."},
    {DbErrorCode::General, nullptr, "Greška u radu s podacima."},
};

const Opis* NadjiOpis(const std::exception& e)
{
    const std::string tekst = e.what();
    if (const auto* baza = dynamic_cast<const EDBEngineError*>(&e)) {
        for (const Opis& o : kOpisi)
            if (o.kod == baza->ErrorCode()) return &o;
        // An engine error with a code not in the table still counts as a table error and gets the
        // general text, so this branch never returns null.
        return &kOpisi[std::size(kOpisi) - 1];
    }
    // A routine that passed the text on (PrekiniPorukom) kept only its lines.
    for (const Opis& o : kOpisi)
        if (o.prviRed && tekst.rfind(o.prviRed, 0) == 0) return &o;
    return nullptr;
}

// The value of a "Name: value" line of the engine's text.
std::optional<std::string> Redak(const std::string& tekst, const std::string& ime)
{
    // The leading line break ties the name to the start of a line. In "Table is busy.\nTable:
    // ART.DB" the name Table gives "ART.DB", and the first line is not mistaken for it.
    const std::string oznaka = "\n" + ime + ": ";
    const auto pocetak = tekst.find(oznaka);
    if (pocetak == std::string::npos) return std::nullopt;
    const auto od = pocetak + oznaka.size();
    const auto kraj = tekst.find('\n', od);
    return tekst.substr(od, kraj == std::string::npos ? std::string::npos : kraj - od);
}

}  // namespace

bool JeGreskaBaze(const std::exception& e)
{
    return NadjiOpis(e) != nullptr;
}

std::string OpisGreske(const std::exception& e)
{
    const Opis* opis = NadjiOpis(e);
    const std::string tekst = e.what();
    // An error outside the table layer has no row, so its own text is used and no file or folder
    // is added.
    if (!opis) return ErrorTextForUser(e);
    std::string poruka = opis->tekst;
    // A missing line and an empty value are treated alike: no "Datoteka" line appears. The example
    // above ends with "Datoteka: ART.DB".
    if (const auto tablica = Redak(tekst, "Table"); tablica && !tablica->empty()) poruka += "\r\nDatoteka: " + *tablica;
    if (const auto mapa = Redak(tekst, "Directory"); mapa && !mapa->empty()) poruka += "\r\nMapa: " + *mapa;
    return poruka;
}

void ZapisiGreskuBaze(const std::exception& e)
{
    // Other errors are left out of the log here, because the user sees their own text anyway.
    if (JeGreskaBaze(e)) std::fprintf(stderr, "brissa: %s\n", e.what());
}

void PorukaGreske(const std::string& uvod, const std::exception& e)
{
    ZapisiGreskuBaze(e);
    Poruka(uvod.empty() ? OpisGreske(e) : uvod + "\r\n" + OpisGreske(e));
}

void PorukaGreskeRutine(const std::string& rutina, const std::exception& e)
{
    // Unlike PorukaGreske, this logs any kind of error, since the routine's name goes only to the
    // error output and not into the message.
    std::fprintf(stderr, "brissa: %s: %s\n", rutina.c_str(), e.what());
    Poruka(OpisGreske(e));
}

void PrikaziNeobradjenuGresku(TObject*, const std::exception& e)
{
    PorukaGreske("", e);
}

}  // namespace brissa
