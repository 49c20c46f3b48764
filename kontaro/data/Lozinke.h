#pragma once
// User passwords are kept as a salted digest, never as typed: a random salt of
// five bytes and the first ten bytes of PBKDF2-HMAC-SHA256 over the password,
// together in base64, exactly the 20 characters of korisnici.Lozinka.

#include <string>

inline constexpr int kDuljinaZapisaLozinke = 20;
inline constexpr int kIteracijeLozinke = 100000;

// The text to store for a password, with a fresh random salt.
std::string SazetakLozinke(const std::string& lozinka);
// The same with a given five-byte salt (tests, checks).
std::string SazetakLozinke(const std::string& lozinka, const std::string& sol);
// Whether a typed password gives the stored text (compared in constant time);
// a stored text that is no digest of this form never matches.
bool LozinkaOdgovara(const std::string& zapis, const std::string& upisana);
