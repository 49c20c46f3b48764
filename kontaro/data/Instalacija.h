#pragma once
// A fresh installation's data tree, made from the table description: the
// system, shared and temporary directories, the firm and year templates, and
// one demo firm with one business year, with the rows the program relies on.

#include <string>

namespace kontaro {

struct PostavkeInstalacije {
    int godina = 0;  // business year of the demo firm; 0: the year of today's date
    // Passwords of the two users the tree starts with; they are stored as digests.
    std::string lozinkaProjektanta = "projektant";
    std::string lozinkaKorisnika = "korisnik";
};

inline constexpr int kDemoFirma = 1;
inline constexpr int kMjestaStanica = 10;  // rows of netUser: workstations that can run at once

// Writes the tree into `mapa`/data (a local folder that exists). A folder that
// already holds a data tree is left as it is and the result is false. The tree
// is built beside and moved into place at the end, so a failed run leaves no
// half tree behind.
bool PripremiPodatke(const std::string& mapa, const PostavkeInstalacije& postavke = {});

struct OpisTablice;
// One empty table with its indexes in an existing local directory.
void KreirajTablicu(const std::string& direktorij, const OpisTablice& opis);
// Empty tables of one directory kind (with their indexes and the lock and
// main-window tables that live there) in an existing local directory.
void KreirajPrazneTablice(const std::string& direktorij, int vrsta);

}  // namespace kontaro
