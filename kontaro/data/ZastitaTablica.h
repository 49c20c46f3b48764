#pragma once
// The table password the database session receives at start-up is a setting
// of the installation: the line "lozinka_tablica=..." of the file zastita.cfg
// in the system directory, written when the data tree is made.

#include <string>

namespace kontaro {

inline constexpr const char* kDatotekaZastite = "zastita.cfg";

// Reads the table password from `putSistem` (a program path or a local one).
// Raises EInOutError when the file is missing, unreadable or holds no password.
std::string CitajLozinkuTablica(const std::string& putSistem);
// Writes the file with a new random 8-character password, readable by its owner only.
void ZapisiNovuLozinkuTablica(const std::string& lokalniPutSistem);

}  // namespace kontaro
