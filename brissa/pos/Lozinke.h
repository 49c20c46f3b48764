#pragma once
// The cashiers' passwords as USERS.DB keeps them: never in the clear, but as
// the platform's salted digest (platform/base/PasswordDigest.h, "$p600000$...")
// of the upper-cased password. Two older forms still check and are replaced
// at the next login: "h" followed by 19 base64 characters (a 4-byte salt and
// 10 bytes of 20,000 rounds of PBKDF2-HMAC-SHA256), and a password stored in
// the clear by older tables (upper case throughout).

#include <string>

namespace brissa {

inline constexpr int IteracijeStareLozinke = 20000;

// The digest to store for an (upper-cased) password, with a fresh salt.
std::string SazetakLozinke(const std::string& lozinka);
// The older "h" form with a given 4-byte salt (tests).
std::string StariSazetakLozinke(const std::string& lozinka, const std::string& sol);
// Whether a stored value is a digest of either form (not a clear password).
bool JeSazetak(const std::string& zapis);
// Whether the typed (upper-cased) password fits the stored value: a digest is
// computed again and compared in constant time; a value in the clear must
// equal it. An empty stored value fits only the empty password.
bool LozinkaOdgovara(const std::string& zapis, const std::string& upisana);
// Whether a stored value that fitted should be replaced by a new digest.
bool LozinkuTrebaObnoviti(const std::string& zapis);

}  // namespace brissa
