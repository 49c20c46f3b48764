// The tables of the local folder and their field marks.

#include "brissa/pos/SchemaUpkeep.h"
#include "brissa/pos/TableDefinitions.h"

#include "platform/base/Text.h"
#include "platform/db/DataSet.h"

#include <map>

namespace brissa {

namespace {

// Supplies the layout of the local tables as text, together with the display marks of their amount
// fields. Build turns the layouts into definitions, which TabliceLokal keeps for the life of the
// program and OdrzavanjeLokal hands to a single upkeep object. Separately, PoljaLokal looks up the
// marks by file name and returns a routine that puts them on the fields of a data set. Layouts and
// marks are tied by name alone, so a table or field renamed in one has to be renamed in the other.
const char* const RacunPolja =
    "Sys_Datum D, Sys_Time T, Operater I, Vrsta A1, Storno L, Placanje I, Vrijednost N, Gotovina N, Uplaceno N, "
    "Kartica A40, BrojRata S, IznosRate N";

std::vector<DefinicijaTablice> Build()
{
    return {
        Definicija("OPEN.DB", "File A12, Open S, Changed L", "File"),
        Definicija("RN.DB", std::string("Broj I, ") + RacunPolja, "Broj"),
        Definicija("RNS.DB",
                   "Broj I, Stavka S, Vrsta S, Artikl I, Tarifa I, Cijena0 N, Cijena1 N, Naziv A13, Opis A40, "
                   "Kolicina N, Cijena N, Vrijednost N, Porez N",
                   "Broj;Stavka",
                   "Broj_Opis on Broj;Opis ci"),
        Definicija("USERS.DB",
                   "Code +, Sifra A20, UserName A40, Password A64, Vlasnik L",
                   "Code",
                   "Sifra on Sifra | Password on Password"),
        Definicija("ART_RN.DB",
                   "Sifra A40, Naziv A60, NazivK A13, Code I, JedMjere A4, BarCode A13, Tarifa I, Cijena1 N, "
                   "Porez N, Cijena2 N",
                   "Sifra",
                   "BarCode on BarCode | Code on Code | _Naziv on Naziv ci"),
        Definicija("RN3.DB",
                   "Prijenos I, Sys_Datum D, Operater I, Vrsta A1, Storno A1, Placanje I, RN I, Vrijednost N",
                   "Prijenos;Sys_Datum;Operater;Vrsta;Storno;Placanje",
                   "Sys_Datum on Sys_Datum"),
        Definicija("RN2S.DB", "Broj I, Stavka S, Vrsta S, Artikl I, Kolicina N, Vrijednost N", "Broj;Stavka"),
        Definicija("RN3S.DB",
                   "Prijenos I, Vrsta S, Artikl I, Kolicina N, RN I, Vrijednost N, Porez N",
                   "Prijenos;Vrsta;Artikl"),
        Definicija("RN4.DB", "Prijenos +, RN I, Vrijednost N, Gotovina N, Porez2 N, Porez3 N", "Prijenos"),
        Definicija("RN4S.DB",
                   "Prijenos I, Sys_Datum D, Vrsta A1, Storno A1, Placanje I, RN I, Vrijednost N",
                   "Prijenos;Sys_Datum;Vrsta;Storno;Placanje",
                   "Sys_Datum on Sys_Datum"),
        Definicija("WHATCOPY.DB", "Naziv A12, Mjesto A9", "Naziv"),
        Definicija("RN5.DB",
                   "Prijenos I, Operater I, Vrsta A1, Storno A1, Placanje I, RN I, Vrijednost N",
                   "Prijenos;Operater;Vrsta;Storno;Placanje"),
        Definicija("RN5S.DB", "Sys_Datum D, RN I, Vrijednost N, Gotovina N, Porez2 N, Porez3 N", "Sys_Datum"),
        Definicija("RN2.DB",
                   std::string("Code +, Prijenos I, Broj I, ") + RacunPolja,
                   "Code",
                   "Sys_Datum on Sys_Datum | Prijenos on Prijenos"),
        Definicija("RN6.DB",
                   "Sys_Datum D, Operater I, Vrsta A1, Storno A1, Placanje I, RN I, Vrijednost N",
                   "Sys_Datum;Operater;Vrsta;Storno;Placanje"),
        Definicija("RN6S.DB",
                   "Sys_Datum D, Vrsta S, Artikl I, Kolicina N, RN I, Vrijednost N, Porez N",
                   "Sys_Datum;Vrsta;Artikl"),
        Definicija("RN7.DB", "Prijenos I, Tarifa I, Vrijednost N, Porez2 N, Porez3 N", "Prijenos;Tarifa"),
        Definicija("RN8.DB", "Sys_Datum D, Tarifa I, Vrijednost N, Porez2 N, Porez3 N", "Sys_Datum;Tarifa"),
        Definicija("DUDE_ART.DB",
                   "Sifra A40, Naziv A60, Code I, JedMjere A4, BarCode A13, Tarifa I, Cijena1 N, Porez N, Cijena2 N",
                   ""),
        Definicija("XRN3.DB",
                   "Sys_Datum D, Operater I, Vrsta A1, Storno A1, Placanje I, RN I, Vrijednost N",
                   "Sys_Datum;Operater;Vrsta;Storno;Placanje",
                   "Sys_Datum on Sys_Datum"),
        Definicija("XRN4.DB", "RN I, Vrijednost N, Gotovina N", ""),
        Definicija("XRN5.DB",
                   "Operater I, Vrsta A1, Storno A1, Placanje I, RN I, Vrijednost N",
                   "Operater;Vrsta;Storno;Placanje"),
        Definicija("XRN4S.DB",
                   "Sys_Datum D, Vrsta A1, Storno A1, Placanje I, RN I, Vrijednost N",
                   "Sys_Datum;Vrsta;Storno;Placanje",
                   "Sys_Datum on Sys_Datum"),
        Definicija("XRN3S.DB", "Vrsta S, Artikl I, Kolicina N, RN I, Vrijednost N, Porez N", "Vrsta;Artikl"),
    };
}

// The kinds (Tag) of the amount fields: -11 two decimals, -1 with the currency suffix.
const std::map<std::string, std::vector<std::pair<const char*, int>>>& Oznake()
{
    // Filled on the first call and not changed afterwards, which is what lets PoljaLokal hand out
    // pointers into it. Table names are stored in capitals to suit the lookup there. OPEN.DB,
    // USERS.DB and WHATCOPY.DB have no entry.
    static const std::map<std::string, std::vector<std::pair<const char*, int>>> marks = [] {
        std::map<std::string, std::vector<std::pair<const char*, int>>> m;
        std::vector<std::pair<const char*, int>> racun = {
            {"VRIJEDNOST", -11}, {"GOTOVINA", -11}, {"UPLACENO", -11}, {"IZNOSRATE", -11}};
        m["RN.DB"] = m["RN2.DB"] = racun;
        // RNS.DB mixes the two kinds: only VRIJEDNOST gets -1, the other four amounts get -11, and
        // Kolicina is left unmarked.
        m["RNS.DB"] = {{"CIJENA0", -11}, {"CIJENA1", -11}, {"CIJENA", -11}, {"VRIJEDNOST", -1}, {"POREZ", -11}};
        m["ART_RN.DB"] = m["DUDE_ART.DB"] = {{"CIJENA1", -1}, {"POREZ", -1}, {"CIJENA2", -1}};
        for (const char* t : {"RN3.DB", "RN2S.DB", "RN4S.DB", "RN5.DB", "RN6.DB", "XRN3.DB", "XRN5.DB", "XRN4S.DB"})
            m[t] = {{"VRIJEDNOST", -11}};
        for (const char* t : {"RN3S.DB", "RN6S.DB", "XRN3S.DB"}) m[t] = {{"VRIJEDNOST", -11}, {"POREZ", -11}};
        m["RN4.DB"] = m["RN5S.DB"] = {{"VRIJEDNOST", -11}, {"GOTOVINA", -11}, {"POREZ2", -11}, {"POREZ3", -11}};
        m["RN7.DB"] = m["RN8.DB"] = {{"VRIJEDNOST", -11}, {"POREZ2", -11}, {"POREZ3", -11}};
        m["XRN4.DB"] = {{"VRIJEDNOST", -11}, {"GOTOVINA", -11}};
        return m;
    }();
    return marks;
}

}  // namespace

const std::vector<DefinicijaTablice>& TabliceLokal()
{
    // Built once, on first use; later calls return the same list, so references to it stay valid
    // until the program ends.
    static const std::vector<DefinicijaTablice> tables = Build();
    return tables;
}

TRutinaTablice PoljaLokal(const std::string& file)
{
    // The name is put in capitals first, so "rn.db" finds the entry of "RN.DB".
    auto it = Oznake().find(UpperCase(file));
    // A table without marks gives an empty routine, so a caller has to test the result before
    // running it.
    if (it == Oznake().end()) return {};
    // The routine keeps this pointer and may run long after the return. It stays valid because the
    // map is static and its entries are not moved or removed.
    const auto* marks = &it->second;
    return [marks](TDataSet& table) {
        // A field the table lacks is passed over, and a Tag that is already set is kept, so
        // running the routine twice changes nothing more. The marks are in capitals while the
        // layouts use mixed case, so the match relies on FindField ignoring letter case.
        for (const auto& [name, kind] : *marks)
            if (TField* f = table.FindField(name); f && f->Tag == 0) f->Tag = kind;
    };
}

void OdrzavanjeLokal(const std::string& folder, const std::string& file, int mode)
{
    // One object serves all calls, whatever the folder, so anything it remembers carries over from
    // one call to the next. TabliceLokal runs before it is constructed, so the list is also
    // destroyed after it.
    static TOdrzavanje unit(TabliceLokal(), lokals);
    unit.Run(folder, file, mode);
}

}  // namespace brissa
