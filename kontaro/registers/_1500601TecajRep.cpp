// The list of every exchange rate by rate list, currency and date: the list's name, the units with
// the currency's short name ("100 HUF"), the rate in kuna and the day.
#include "kontaro/registers/_1500601TecajRep.h"

#include "kontaro/registers/_1500602TecajRepUpit.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

// Builds a printed list over the exchange rate table and fills in names and amounts only while
// each row prints. The constructor opens the rates and the code table, adds four columns and hooks
// OnPrint on three of them; each handler replaces the text from the record the rate table stands
// on at that moment. Two handlers also capture this, and all three use the table owned here, so
// the object must stay alive until printing ends.
Tfm1500601TecajRep::Tfm1500601TecajRep(const Tfm1500602TecajRepUpit& upit)
    : ispis(upit.edNaslov->Text(), podaci_.taTecaj)
{
    TTable* tecaj = podaci_.taTecaj;
    OtvoriTablicu(tecaj, PutSkupne);
    OtvoriTablicu(podaci_.taVri_sif, PutSkupne);
    ispis.DodajStupac("Tecaj", "Tečajna lista", 70).tekst->OnPrint = [this, tecaj](report::TQRCustomText&,
                                                                                   std::string& tekst) {
        tekst = NazivSifre("vrste_tecaja", tecaj->FieldByName("Tecaj")->AsInteger(), "Naziv");
    };
    ispis.DodajStupac("Valuta", "Valuta", 30).tekst->OnPrint = [this, tecaj](report::TQRCustomText&,
                                                                             std::string& tekst) {
        tekst = std::to_string(tecaj->FieldByName("Iznos_valute")->AsInteger()) + " " +
                NazivSifre("valuta", tecaj->FieldByName("Valuta")->AsInteger(), "Skr_naziv");
    };
    auto tecajStupac = ispis.DodajStupac("Iznos_tecaja", "Tečaj", 40);
    tecajStupac.natpis->Alignment = report::TAlignment::taRightJustify;
    tecajStupac.tekst->Alignment = report::TAlignment::taRightJustify;
    tecajStupac.tekst->OnPrint = [tecaj](report::TQRCustomText&, std::string& tekst) {
        tekst = TekstTecaja(tecaj->FieldByName("Iznos_tecaja")->AsFloat());
    };
    ispis.DodajStupac("Datum", "Datum", 30);
    ispis.CitajRedom(tecaj);
}

std::string Tfm1500601TecajRep::TekstTecaja(double iznos)
{
    // Thousands are grouped and four decimals are kept even when they are zero.
    return FormatFloat(",0.0000", iznos) + " kn";
}

// Each call moves the shared cursor on the code table, so nothing may rely on its position between
// calls. An unknown currency leaves just the units, such as "100 ".
std::string Tfm1500601TecajRep::NazivSifre(const char* popis, int sifra, const char* polje) const
{
    TTable* vri = podaci_.taVri_sif;
    if (!NadjiPoIndeksu(vri, "", {Variant(popis), Variant(sifra)})) return "";
    return vri->FieldByName(polje)->AsString();
}

}  // namespace kontaro
