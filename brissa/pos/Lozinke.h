#pragma once
// The cashiers' passwords as USERS.DB keeps them: never in the clear, but as
// a salted one-way digest of the upper-cased password that fits the
// 20-character field: "h" followed by 19 base64 characters (no padding) of a
// random 4-byte salt and the first 10 bytes of PBKDF2-HMAC-SHA256 over the
// password. The leading lower-case letter tells a digest from a password
// stored in the clear by older tables (those are upper case throughout).

#include <string>

inline constexpr int IteracijeLozinke = 20000;

// The digest to store for an (upper-cased) password, with a fresh salt.
std::string SazetakLozinke(const std::string& lozinka);
// The same with a given 4-byte salt (tests).
std::string SazetakLozinke(const std::string& lozinka, const std::string& sol);
// Whether a stored value has the digest's form.
bool JeSazetak(const std::string& zapis);
// Whether the typed (upper-cased) password fits the stored value: a digest is
// computed again and compared in constant time; a value in the clear must
// equal it. An empty stored value fits only the empty password.
bool LozinkaOdgovara(const std::string& zapis, const std::string& upisana);
