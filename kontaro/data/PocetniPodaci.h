#pragma once
// The rows a fresh installation starts with, written into directories whose
// tables exist already.

#include "kontaro/data/Instalacija.h"

#include "platform/db/DbTypes.h"
#include "platform/db/Table.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kontaro {

// A table of a local directory opened for appending rows.
class TablicaZaUpis {
public:
    TablicaZaUpis(const std::string& direktorij, const char* tablica);
    // Appends one row: pairs of field name and value; fields not named stay empty.
    void Red(std::initializer_list<std::pair<const char*, Variant>> vrijednosti);

private:
    TTable t_;
};

void UpisiPodatkeSistema(const std::string& direktorij, int godina);
void UpisiSifrarnike(const std::string& direktorij);
// The payroll's code-list values read by number and the delivered work types.
void UpisiPodatkePlace(const std::string& direktorij);
void UpisiPrekidacePrograma(const std::string& direktorij);
void UpisiPrekidaceFirme(const std::string& direktorij);
// The basic price list 0 ("Osnovni cjenik") every firm starts with.
void UpisiOsnovniCjenik(const std::string& direktorij);
void UpisiKorisnikeIPartnere(const std::string& direktorij, const PostavkeInstalacije& postavke);
void UpisiKoordinateVirmana(const std::string& direktorij);

// A switch with its allowed values, as an installation delivers it.
struct OpcijaPrekidaca {
    int sifra;
    const char* vrijednost;
};
struct PocetniPrekidac {
    const char* prekidac;
    const char* opis;
    const char* grupa;
    const char* skupina;
    int sifra;  // the value chosen at installation
    std::vector<OpcijaPrekidaca> opcije;
};
// Yes/no switches: option 1 is yes.
std::vector<OpcijaPrekidaca> DaNe();
void UpisiPrekidace(const std::string& direktorij, const char* prekid, const char* vriPrekid,
                    const std::vector<PocetniPrekidac>& prekidaci);

}  // namespace kontaro
