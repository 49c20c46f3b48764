// The directory globals: the program directory and the directories of the
// current firm and year.
#include "kontaro/data/_0010000FuncPodaci.h"

#include "platform/base/Errors.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"

#include <fstream>

namespace kontaro {

namespace {
std::string PrviRedDatoteke(const std::string& put)
{
    std::ifstream in(MapPath(put), std::ios::binary);
    std::string red;
    // In an empty file getline fails but sets eof, so the result is an empty string, not an error.
    if (!in || (!std::getline(in, red) && !in.eof())) throw EInOutError("I/O error: cannot read " + put);
    if (!red.empty() && red.back() == '\r') red.pop_back();
    return red;
}
}  // namespace

void PostaviPutanje()
{
    if (FileExists("putPrograma"))
        PutPrograma = PrviRedDatoteke("putPrograma");
    else
        PutPrograma = ExtractFilePath(ParamStr(0));
    // Windows paths ignore case; a local path of this machine keeps its spelling.
    if (PutPrograma.empty() || PutPrograma.front() != '/') PutPrograma = AnsiUpperCase(PutPrograma);
    // Compares five characters but cuts four, so the backslash before PAS stays: "C:\X\PAS\"
    // becomes "C:\X\". Capitals suffice because the path was upper-cased above.
    if (PutPrograma.size() >= 5 && PutPrograma.compare(PutPrograma.size() - 5, 5, "\\PAS\\") == 0)
        PutPrograma.resize(PutPrograma.size() - 4);
    // No separator is added here, so PutPrograma must already end with one.
    PutSistem = PutPrograma + "data\\sistem";
    PutSkupne = PutPrograma + "data\\skupne";
    PutTemp = PutPrograma + "data\\temp";
}

std::string NatpisTekuceFirme()
{
    TData d;
    OtvoriTablicu(d.taPartneri, PutSkupne);
    d.taPartneri->FindKey({TekuciPartner});
    // The limit covers the joined text: a 40-character name with " god. 2024" fills it exactly.
    std::string natpis = Copy(d.taPartneriNaziv->AsString() + " god. " + TekucaGodina, 1, 50);
    d.taPartneri->Close();
    return natpis;
}

// Call after PostaviPutanje and after setting TekuciPartner and TekucaGodina. The caption is read
// first, so an error there leaves the three directories as they were.
void PostaviFirmuIGodinu()
{
    std::string natpis = NatpisTekuceFirme();
    if (NaPromjenuFirme) NaPromjenuFirme(natpis);
    PutFirme = PutPrograma + "data\\partner" + TekuciPartner;
    PutSkupnePar = PutFirme + "\\skupnepar";
    PutGodine = PutFirme + "\\godina" + TekucaGodina;
}

}  // namespace kontaro
