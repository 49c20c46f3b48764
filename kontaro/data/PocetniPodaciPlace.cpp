// Rows of the shared directory the payroll starts with: the values of its code
// lists that the calculation reads by number and the delivered work types
// (those the calculation writes and those the posting card reads).
#include "kontaro/data/PocetniPodaci.h"

namespace kontaro {

namespace {

// One value of a payroll code list. The kljuc names the list and sifra is the number within it, so
// the pair tells rows apart: number 1 occurs under tip_doprinosa, tip_rada, tip_obracuna and
// skupina_rada.
struct Vrijednost {
    const char* kljuc;
    int sifra;
    const char* naziv;
    bool zasticen;  // read by number: users may not change it
};

// The numbers are referred to by kVrsteRada below, so renumbering a row here needs the same change
// there. Numbers need not be consecutive: tip_obracuna goes from 7 to 9 and from 10 to 50.
const Vrijednost kVrijednosti[] = {
    {"tip_doprinosa", 1, "Doprinosi iz plaće", true},
    {"tip_doprinosa", 2, "Doprinosi na plaću", true},
    {"tip_rada", 1, "Bruto plaća", true},
    {"tip_rada", 2, "Bolovanje na teret poduzeća", true},
    {"tip_rada", 3, "Bolovanje na teret fonda", true},
    {"tip_rada", 4, "Materijalni troškovi", true},
    {"tip_rada", 5, "Regres", true},
    {"tip_rada", 6, "Akontacije (već isplaćeno)", true},
    {"tip_rada", 7, "Samo evidencija sati, bez isplate", false},
    {"tip_obracuna", 1, "Režijski obračun1 (bodovi posla 1 i sati)", true},
    {"tip_obracuna", 2, "Režijski obračun2 (bodovi posla 2 i sati)", true},
    {"tip_obracuna", 3, "Obračun po učinku (upisani bodovi)", true},
    {"tip_obracuna", 4, "Prosjek po satu prethodnih razdoblja", true},
    {"tip_obracuna", 5, "Naknada za čekanje (izračunava program)", true},
    {"tip_obracuna", 6, "Prosjek po satu tekućeg razdoblja", true},
    {"tip_obracuna", 7, "5% na godine (izračunava program)", true},
    {"tip_obracuna", 9, "Stimulacija u postotku", true},
    {"tip_obracuna", 10, "Minuli rad (izračunava program)", true},
    {"tip_obracuna", 50, "Unos svih podataka", true},
    {"tip_obracuna", 51, "Unos bodova po satu, bodova i iznosa", true},
    {"tip_obracuna", 52, "Unos sati i iznosa", true},
    {"tip_obracuna", 53, "Unos iznosa", true},
    {"tip_obracuna", 54, "Unos sati", true},
    {"skupina_rada", 1, "Primanja s doprinosima", false},
    {"skupina_rada", 2, "Primanja bez doprinosa", false},
};

// A delivered work type. Its tipRada, skupinaRada and tipObracuna are numbers from the tip_rada,
// skupina_rada and tip_obracuna lists above; nothing checks that they exist there.
struct VrstaRada {
    int sifra;
    const char* naziv;
    int tipRada, skupinaRada;
    double koeficijent;
    // The second number is 3 for the rows with tipObracuna 4, the average of previous periods, and
    // 0 for the others: Godišnji odmor has 4 and 3, Redovni rad 1 and 0.
    int tipObracuna, razdobljaUnazad;
};

// Codes below 501 are the program's; the tax tables and the contributions stay the users'.
const VrstaRada kVrsteRada[] = {
    {1, "Redovni rad", 1, 1, 1.0, 1, 0},
    {7, "Prekovremeni rad", 1, 1, 1.5, 1, 0},
    {9, "Blagdani i neradni dani", 1, 1, 1.0, 4, 3},
    {11, "Plaćeni dopust", 1, 1, 1.0, 4, 3},
    {12, "Opravdani izostanci", 7, 2, 1.0, 54, 0},
    {13, "Neopravdani izostanci", 7, 2, 1.0, 54, 0},
    {15, "Naknada za čekanje", 1, 1, 1.0, 5, 0},
    {16, "Godišnji odmor", 1, 1, 1.0, 4, 3},
    {24, "Razlika OD-a", 1, 1, 1.0, 53, 0},
    {26, "5% na godine staža", 1, 1, 1.0, 7, 0},
    {27, "Minuli rad", 1, 1, 1.0, 10, 0},
};

}  // namespace

// Appends without looking for existing rows, so it belongs to a fresh directory; a second run
// would try to add the same rows again.
void UpisiPodatkePlace(const std::string& direktorij)
{
    {
        // The inner block ends the life of vri before VrsteRada is opened.
        TablicaZaUpis vri(direktorij, "vri_sif.db");
        // Tip gets an explicit 0 because a field not named in Red would stay empty.
        for (const Vrijednost& v : kVrijednosti)
            vri.Red({{"Sifrarnik", v.kljuc},
                     {"Sifra", v.sifra},
                     {"Naziv", v.naziv},
                     {"Skr_naziv", ""},
                     {"Tip", 0},
                     {"Konto", ""},
                     {"Zasticen", v.zasticen}});
    }
    TablicaZaUpis vrste(direktorij, "VrsteRada");
    // OsnovicaZaDohodak is the same for every row; varying it by work type would need a new field
    // in VrstaRada.
    for (const VrstaRada& v : kVrsteRada)
        vrste.Red({{"Sifra", v.sifra},
                   {"Naziv", v.naziv},
                   {"Tip_rada", v.tipRada},
                   {"Skupina_rada", v.skupinaRada},
                   {"Koeficijent", v.koeficijent},
                   {"Tip_obracuna", v.tipObracuna},
                   {"BrojRazdobljaUnazad", v.razdobljaUnazad},
                   {"OsnovicaZaDohodak", true}});
}

}  // namespace kontaro
