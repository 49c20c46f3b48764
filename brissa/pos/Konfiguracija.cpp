// The cash register's settings: program-wide variables named after their keys in Vora.ini (section
// "SysDude", beside the program).
#include "brissa/pos/Konfiguracija.h"

#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/vcl/IniFiles.h"

namespace brissa {

// Keeps the register's settings in plain globals and moves them between memory and the ini file.
// The starting values are set during static initialisation, before any reading. Reading then
// offers each variable's present value as the default, so an incomplete file changes only the keys
// it holds, and saving writes the present values back.
std::string Medij;
bool ImaVrijeme, ImaDatum, Supervisor, NovaTraka, AutoPrint, ParaIspis, AutoGlava, AutoNaplata, AutoPotvrda,
    SimpleCodes, LadicaPrn, MultiUser, Povezanost;
unsigned char BrojKase;
std::string Prn1, Prn2;
std::array<std::string, 8> Naziv;
int Redova;

namespace {

constexpr const char* Sekcija = "SysDude";

// The constructor fills the globals while the program starts. The object has to stay below their
// definitions: within one source file initialisation runs from top to bottom, and a string
// constructed after this point would lose the value set here.
struct Pocetne {
    Pocetne() { PostaviPocetnuKonfiguraciju(); }
} pocetne;

// The array counts from 0 and the keys from 1: index 0 gives "Naziv1" and 7 gives "Naziv8".
std::string NazivKljuc(int i)
{
    return "Naziv" + std::to_string(i + 1);
}

}  // namespace

void PostaviPocetnuKonfiguraciju()
{
    Medij = "A:";
    ImaVrijeme = ImaDatum = Supervisor = NovaTraka = MultiUser = true;
    AutoPrint = ParaIspis = AutoGlava = AutoNaplata = AutoPotvrda = SimpleCodes = LadicaPrn = Povezanost = false;
    BrojKase = 1;
    Prn1 = "COM2";
    Prn2 = "LPT1";
    Naziv.fill({});
    Redova = 0;
}

std::string DatotekaKonfiguracije()
{
    return ProgramDirectory() + "Vora.ini";
}

// Searches from the end, so empty lines between filled ones still count: with only the first and
// third texts filled it returns 3.
int ZadnjiRedNaziva(const std::array<std::string, 8>& naziv)
{
    for (int i = 8; i > 0; --i)
        if (!naziv[i - 1].empty()) return i;
    return 0;
}

// Reading again does not bring back the starting values: a key since removed from the file leaves
// what the last read gave. PostaviPocetnuKonfiguraciju has to run first for that.
void CitajKonfiguraciju()
{
    TIniFile ini(DatotekaKonfiguracije(), CodePage::Cp1250);
    auto flag = [&](const char* key, bool& v) { v = ini.ReadInteger(Sekcija, key, v ? 1 : 0) != 0; };
    Medij = ini.ReadString(Sekcija, "Medij", Medij);
    flag("ImaVrijeme", ImaVrijeme);
    flag("ImaDatum", ImaDatum);
    flag("Supervisor", Supervisor);
    flag("NovaTraka", NovaTraka);
    flag("AutoPrint", AutoPrint);
    flag("ParaIspis", ParaIspis);
    flag("AutoGlava", AutoGlava);
    flag("AutoNaplata", AutoNaplata);
    flag("AutoPotvrda", AutoPotvrda);
    flag("SimpleCodes", SimpleCodes);
    flag("LadicaPrn", LadicaPrn);
    flag("MultiUser", MultiUser);
    flag("Povezanost", Povezanost);
    // The register number is held in one byte: a stored value outside it keeps the current one.
    int broj = ini.ReadInteger(Sekcija, "BrojKase", BrojKase);
    // The range test comes before the cast, which would otherwise turn 300 into 44; 0 and 255 are
    // both accepted.
    if (broj >= 0 && broj <= 255) BrojKase = static_cast<unsigned char>(broj);
    Prn1 = Copy(ini.ReadString(Sekcija, "Prn1", Prn1), 1, SirinaPorta);
    Prn2 = Copy(ini.ReadString(Sekcija, "Prn2", Prn2), 1, SirinaPorta);
    for (int i = 0; i < 8; ++i) Naziv[i] = Copy(ini.ReadString(Sekcija, NazivKljuc(i), Naziv[i]), 1, SirinaNaziva);
    Redova = ini.ReadInteger(Sekcija, "Redova", Redova);
}

// Texts are written at full length, since the widths are applied on reading: a port name of six
// characters set in memory comes back with five.
void SnimiKonfiguraciju()
{
    TIniFile ini(DatotekaKonfiguracije(), CodePage::Cp1250);
    ini.WriteString(Sekcija, "Medij", Medij);
    const std::pair<const char*, bool> flags[] = {{"ImaVrijeme", ImaVrijeme},
                                                  {"ImaDatum", ImaDatum},
                                                  {"NovaTraka", NovaTraka},
                                                  {"Supervisor", Supervisor},
                                                  {"AutoPrint", AutoPrint},
                                                  {"AutoGlava", AutoGlava},
                                                  {"ParaIspis", ParaIspis},
                                                  {"MultiUser", MultiUser},
                                                  {"AutoNaplata", AutoNaplata},
                                                  {"AutoPotvrda", AutoPotvrda},
                                                  {"SimpleCodes", SimpleCodes},
                                                  {"LadicaPrn", LadicaPrn},
                                                  {"Povezanost", Povezanost}};
    for (const auto& [key, value] : flags) ini.WriteBool(Sekcija, key, value);
    ini.WriteInteger(Sekcija, "BrojKase", BrojKase);
    ini.WriteString(Sekcija, "Prn1", Prn1);
    ini.WriteString(Sekcija, "Prn2", Prn2);
    for (int i = 0; i < 8; ++i) ini.WriteString(Sekcija, NazivKljuc(i), Naziv[i]);
    ini.WriteInteger(Sekcija, "Redova", Redova);
}

}  // namespace brissa
