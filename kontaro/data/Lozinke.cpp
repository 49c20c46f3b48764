// User passwords are kept as salted digests, never as typed: the platform's digest
// (platform/base/PasswordDigest.h, "$p600000$...").
#include "kontaro/data/Lozinke.h"

#include "platform/base/Errors.h"
#include "platform/base/PasswordDigest.h"
#include "kontaro/data/Shema.h"
#include "platform/base/Paths.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Store.h"
#include "platform/db/TableUpkeep.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>

namespace kontaro {

namespace {
// Makes, checks and renews the stored texts of passwords, which come in two forms. The older one
// is 15 bytes, five of salt followed by ten of digest, written as 20 base64 characters; the newer
// one is left to the platform's functions. `LozinkaOdgovara` accepts both, and after a match
// `ObnoviLozinku` replaces an outdated text. That works only where the field is wide enough, which
// is the task of `ProsiriZapisLozinke` and has to come before.
constexpr std::size_t kSol = 5;
constexpr std::size_t kSazetak = 10;

std::string Base64(const unsigned char* bajtovi, std::size_t n)
{
    // For 15 bytes this is 4 * 5 + 1 = 21: `EVP_EncodeBlock` also writes a closing zero byte,
    // which the resize below removes.
    std::string izlaz(4 * ((n + 2) / 3) + 1, '\0');
    int duljina = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(izlaz.data()), bajtovi, static_cast<int>(n));
    izlaz.resize(static_cast<std::size_t>(duljina));
    return izlaz;
}

// Decodes exactly 20 base64 characters into 15 bytes; false for anything else.
bool IzBase64(const std::string& tekst, unsigned char (&bajtovi)[kSol + kSazetak])
{
    if (tekst.size() != kDuljinaStarogZapisa) return false;
    // The padding sign "=" is refused too: 15 bytes fill 20 characters exactly, and the decoder
    // would count padding as zero bytes.
    for (char c : tekst)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/')) return false;
    unsigned char izlaz[kSol + kSazetak + 3];
    int n =
        EVP_DecodeBlock(izlaz, reinterpret_cast<const unsigned char*>(tekst.data()), static_cast<int>(tekst.size()));
    if (n != static_cast<int>(kSol + kSazetak)) return false;
    std::copy(izlaz, izlaz + kSol + kSazetak, bajtovi);
    return true;
}

void Izvedi(const std::string& lozinka, const unsigned char* sol, unsigned char* sazetak)
{
    // Any result but 1 raises, so a buffer that was not filled is never stored or compared.
    if (PKCS5_PBKDF2_HMAC(lozinka.data(),
                          static_cast<int>(lozinka.size()),
                          sol,
                          static_cast<int>(kSol),
                          kIteracijeStareLozinke,
                          EVP_sha256(),
                          static_cast<int>(kSazetak),
                          sazetak) != 1)
        throw Exception("Izračun sažetka lozinke nije uspio.");
}
}  // namespace

std::string StariSazetakLozinke(const std::string& lozinka, const std::string& sol)
{
    // A longer salt would run into the digest's part of `zapis`, or past its end.
    if (sol.size() != kSol) throw Exception("Sol lozinke mora imati 5 bajtova.");
    unsigned char zapis[kSol + kSazetak];
    std::copy(sol.begin(), sol.end(), zapis);
    Izvedi(lozinka, zapis, zapis + kSol);
    return Base64(zapis, sizeof zapis);
}

std::string SazetakLozinke(const std::string& lozinka)
{
    return MakePasswordDigest(lozinka);
}

std::string SazetakLozinkeZaPolje(const std::string& lozinka, int sirina)
{
    // A width of zero or less counts as no limit and gets the current form.
    if (sirina <= 0 || sirina >= int(kPasswordDigestMaxLength)) return SazetakLozinke(lozinka);
    unsigned char sol[kSol];
    if (RAND_bytes(sol, int(kSol)) != 1) throw Exception("Nema slučajnih brojeva za sol lozinke.");
    return StariSazetakLozinke(lozinka, std::string(reinterpret_cast<const char*>(sol), kSol));
}

bool LozinkaOdgovara(const std::string& zapis, const std::string& upisana)
{
    if (IsPasswordDigest(zapis)) return PasswordDigestMatches(zapis, upisana);
    unsigned char spremljeno[kSol + kSazetak];
    if (!IzBase64(zapis, spremljeno)) return false;
    unsigned char izracunato[kSazetak];
    Izvedi(upisana, spremljeno, izracunato);
    return CRYPTO_memcmp(izracunato, spremljeno + kSol, kSazetak) == 0;
}

bool LozinkuTrebaObnoviti(const std::string& zapis)
{
    return !PasswordDigestIsCurrent(zapis);
}

bool ProsiriZapisLozinke(const std::string& direktorij)
{
    try {
        const std::string mapa = MapPath(direktorij);
        const TableSchema shema = StoreForDirectory(mapa)->Schema("korisnici");
        const TFieldDef* polje = shema.Fields.Find("Lozinka");
        // True also when the table has no such field, as there is then nothing to widen.
        if (!polje || polje->Size >= kDuljinaZapisaLozinke) return true;
        const OpisTablice* opis = OpisPoTablici("korisnici");
        if (!opis) return false;
        RestructureTable(mapa, "korisnici", DefinicijePolja(*opis), DefinicijeIndeksa(*opis));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// `upisana` must be the password that has just matched this record, because it is stored without
// another check.
void ObnoviLozinku(TDataSet& korisnici, TField& lozinka, const std::string& upisana)
{
    if (!LozinkuTrebaObnoviti(lozinka.AsString()) || lozinka.Size() < int(kPasswordDigestMaxLength)) return;
    try {
        korisnici.Edit();
        lozinka.SetAsString(SazetakLozinke(upisana));
        korisnici.Post();
    } catch (...) {
        // A failed `Post` leaves the record in edit state, and `Cancel` brings the old text back.
        // If `Edit` itself failed there is nothing to cancel.
        if (korisnici.State() != dsBrowse) korisnici.Cancel();
    }
}

}  // namespace kontaro
