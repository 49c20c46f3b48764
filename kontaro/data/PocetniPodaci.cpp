// Rows of the system directory, and the row writer the other parts share.
#include "kontaro/data/PocetniPodaci.h"

namespace kontaro {

// Fills the tables of the system directory: settings, sounds and workstation places.
// `TablicaZaUpis` opens an existing table when constructed, and each call of `Red` adds one row to
// it, so the tables have to be created first. The writer starts no transaction of its own; the
// installation wraps the whole of `UpisiPodatkeSistema` in one, so a failing row undoes them all.
TablicaZaUpis::TablicaZaUpis(const std::string& direktorij, const char* tablica)
{
    t_.SetDatabaseName(direktorij);
    t_.SetTableName(tablica);
    t_.Open();
}

// Fields that the list does not name keep what `Append` gave them, and an empty list adds a row
// with no values set. The row is written only by `Post`.
void TablicaZaUpis::Red(std::initializer_list<std::pair<const char*, Variant>> vrijednosti)
{
    t_.Append();
    for (const auto& [ime, vrijednost] : vrijednosti) t_.FieldByName(ime)->SetValue(vrijednost);
    t_.Post();
}

void UpisiPodatkeSistema(const std::string& direktorij, int godina)
{
    TablicaZaUpis sistem(direktorij, "sistem.DB");
    struct Postavka {
        const char *naziv, *opis, *grupa, *skupina;
        // A string and not a pointer like the others, since the firm and year come from
        // `std::to_string`, whose temporary text would be gone before the loop reads it.
        std::string vrijednost;
    };
    const Postavka postavke[] = {
        {"tekuci_partner", "Aktivna firma kod svakog ulaska u program", "firma", "01", std::to_string(kDemoFirma)},
        {"tekuca_godina", "Aktivna poslovna godina kod svakog ulaska u program", "firma", "02", std::to_string(godina)},
        {"mrezni_rad", "Mrežni rad: 1 mrežni rad, 0 jednokorisnički rad", "sistem", "01", "0"},
        {"nema_podatka", "Tekst uz šifru koje nema u popisu", "sistem", "02", "Nema podatka"},
        {"cright_report", "Tekst u podnožju svakog izvještaja", "ispis", "01", "Kontaro - program za knjigovodstvo"},
        {"naslov_glavne_forme", "Naslov glavnog prozora", "naslovi", "01", "Kontaro - knjigovodstvo"},
        {"naslov_aplikacije", "Naslov programa", "naslovi", "02", "Kontaro"},
    };
    for (const Postavka& p : postavke)
        sistem.Red({{"naziv", p.naziv},
                    {"vrijednost", p.vrijednost},
                    {"opis", p.opis},
                    {"grupa", p.grupa},
                    {"skupina", p.skupina}});

    TablicaZaUpis zvuk(direktorij, "sound");
    struct Zvuk {
        const char *naziv, *opis;
    };
    const Zvuk zvukovi[] = {
        {"obavijest", "Poruka: obavijest"},
        {"greska", "Poruka: greška"},
        {"greska_velika", "Poruka: velika greška"},
        {"greska_prekid_programa", "Poruka: greška s prekidom programa"},
        {"upozorenje", "Poruka: upozorenje"},
        {"upozorenje_veliko", "Poruka: veliko upozorenje"},
        {"kraj", "Poruka: kraj posla"},
        {"spremanje_podataka", "Poruka: podaci su spremljeni"},
        {"brisanje_vise_zapisa", "Poruka: obrisano više zapisa"},
        {"brisanje_jednog_zapisa", "Obrisan jedan zapis; uspješna prijava"},
        {"ulazak_u_program", "Pokretanje programa"},
        {"izlazak_iz_programa", "Izlazak iz programa (sinkrono)"},
        {"copyright", "Prozor o programu"},
    };
    // The file name is derived from the event's name: "greska" gives "greska.wav". A new sound
    // therefore needs a file of the same name.
    for (const Zvuk& z : zvukovi)
        zvuk.Red(
            {{"naziv", z.naziv}, {"sadrzaj", std::string(z.naziv) + ".wav"}, {"brojBeepova", 1}, {"opis", z.opis}});

    // Places for workstations: as many can run on the data at once (rows without fields).
    TablicaZaUpis mjesta(direktorij, "netUser");
    for (int i = 1; i <= kMjestaStanica; ++i) mjesta.Red({});
}

}  // namespace kontaro
