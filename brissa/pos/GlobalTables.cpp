// The tables of the global and of the link folder.

#include "brissa/pos/SchemaUpkeep.h"
#include "brissa/pos/TableDefinitions.h"

namespace brissa {

// Defines the tables of two folders and runs the upkeep over each set. Each upkeep function builds
// its TOdrzavanje from its own list on the first call, keeps it, and hands folder, file and mode
// on to Run.
const std::vector<DefinicijaTablice>& TabliceGlobal()
{
    static const std::vector<DefinicijaTablice> tables = {
        Definicija("OPEN.DB", "File A12, Open S, Changed L", "File"),
        Definicija("POR_RN.DB", "Code +, Tarifa A10, Naziv A40, Stopa2 N, Stopa3 N", "Code", "Tarifa on Tarifa"),
        Definicija("PLACANJE.DB",
                   "Code +, Sifra A2, Opis A30, Broj L",
                   "Code",
                   "_Sifra on Sifra ci unique | _Opis on Opis ci"),
    };
    return tables;
}

const std::vector<DefinicijaTablice>& TabliceLink()
{
    // OPEN.DB has the same columns as in TabliceGlobal, but an empty third argument where that
    // list gives File.
    static const std::vector<DefinicijaTablice> tables = {Definicija("OPEN.DB", "File A12, Open S, Changed L", "")};
    return tables;
}

void OdrzavanjeGlobal(const std::string& folder, const std::string& file, int mode)
{
    static TOdrzavanje unit(TabliceGlobal(), globals);
    unit.Run(folder, file, mode);
}

void OdrzavanjeLink(const std::string& folder, const std::string& file, int mode)
{
    static TOdrzavanje unit(TabliceLink(), links);
    unit.Run(folder, file, mode);
}

}  // namespace brissa
