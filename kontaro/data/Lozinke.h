#pragma once
// User passwords are kept as salted digests, never as typed: the platform's
// digest (platform/base/PasswordDigest.h, "$p600000$..."). Digests of the
// older form, a random salt of five bytes and the first ten bytes of
// 100,000 rounds of PBKDF2-HMAC-SHA256 together in 20 base64 characters,
// still check and are replaced at the next login.

#include <string>
class TField;
class TDataSet;

namespace kontaro {

// The longest password a user types.
inline constexpr int kDuljinaLozinke = 20;
// The width of korisnici.Lozinka: a digest of the current form fits.
inline constexpr int kDuljinaZapisaLozinke = 64;
inline constexpr int kDuljinaStarogZapisa = 20;
inline constexpr int kIteracijeStareLozinke = 100000;

// The text to store for a password, with a fresh random salt.
std::string SazetakLozinke(const std::string& lozinka);
// The same for a field of the given width: an older tree's field that could
// not be widened yet gets the older form, which it can hold.
std::string SazetakLozinkeZaPolje(const std::string& lozinka, int sirina);
// The older form with a given five-byte salt (tests, checks).
std::string StariSazetakLozinke(const std::string& lozinka, const std::string& sol);
// Whether a typed password gives the stored text (compared in constant time);
// a stored text that is no digest of either form never matches.
bool LozinkaOdgovara(const std::string& zapis, const std::string& upisana);
// Whether a stored text that matched should be replaced by a new digest.
bool LozinkuTrebaObnoviti(const std::string& zapis);

// A tree made before digests grew: korisnici.Lozinka of the shared directory
// is widened to kDuljinaZapisaLozinke, keeping every row. False (nothing
// changed) when it cannot be done now, as while another workstation has the
// table open; the older digests then stay until a later start.
bool ProsiriZapisLozinke(const std::string& direktorij);
// After a successful login: an older digest of the record is replaced by a
// new one where the field can hold it. Nothing is said when the record
// cannot be written now; the login goes on.
void ObnoviLozinku(TDataSet& korisnici, TField& lozinka, const std::string& upisana);

}  // namespace kontaro
