#pragma once
// The cash register's settings: program-wide variables named after their
// keys in Vora.ini (section "SysDude", beside the program). Section and key
// names match in any letter case; a Boolean is read as a number (0 false,
// any other true) and written as "1"/"0"; a missing file or key keeps the
// variable's current value. Texts longer than their width are cut to it.

#include <array>
#include <string>

namespace brissa {

extern std::string Medij;
extern bool ImaVrijeme;
extern bool ImaDatum;
extern bool Supervisor;
extern bool NovaTraka;
extern bool AutoPrint;
extern bool ParaIspis;
extern bool AutoGlava;
extern bool AutoNaplata;
extern bool AutoPotvrda;
extern bool SimpleCodes;
extern bool LadicaPrn;
extern bool MultiUser;
extern bool Povezanost;
extern unsigned char BrojKase;
extern std::string Prn1;
extern std::string Prn2;
extern std::array<std::string, 8> Naziv;  // Naziv1 .. Naziv8
extern int Redova;

inline constexpr int SirinaPorta = 5;
inline constexpr int SirinaNaziva = 40;

// The settings file's path as the program names it.
std::string DatotekaKonfiguracije();
void CitajKonfiguraciju();
// Writes every key, in the file's fixed order.
void SnimiKonfiguraciju();
// Back to the values the program starts with (tests).
void PostaviPocetnuKonfiguraciju();
// The number of the last header line that is not empty (0 when none is).
int ZadnjiRedNaziva(const std::array<std::string, 8>& naziv);

}  // namespace brissa
