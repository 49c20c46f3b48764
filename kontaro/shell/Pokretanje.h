#pragma once
// The program's start-up in its order: paths, the session, repair mode, the
// loading window, single-user operation, the main window, the workstation's
// log-on, the login and the message loop; the session's passwords are removed
// at the end in every case. The command line: user code, password (the login
// takes them), private directory. Ends with 1 when nobody logged in.

#include <functional>
#include <string>

namespace kontaro {

// Runs the program; returns the exit code. The command line must be recorded (InitCommandLine).
int PokreniKontaro();

// Each step of the start-up reports its name here when a test installs a listener:
// "putanje", "lozinka_sesije", "popravak", "sesija", "zvuk", "ucitavanje", "jednokorisnicki",
// "aplikacija", "glavna_forma", "datum", "prijava_stanice", "ucitavanje_skriveno", "prijava",
// "petlja", "lozinke_uklonjene".
inline std::function<void(const std::string& korak)> KorakPokretanja;

}  // namespace kontaro
