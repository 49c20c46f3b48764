// The list of the current firm's business units by code or name.
#include "kontaro/registers/_1500501JediniceRep.h"

#include "kontaro/registers/_1500500Jedinice.h"
#include "kontaro/registers/_1500502JediniceRepUpit.h"
#include "platform/db/Table.h"

namespace kontaro {

// Builds the unit list from the title and the order chosen in the request. The index is set before
// CitajRedom is given the table, so the rows are read in that order.
Tfm1500501JediniceRep::Tfm1500501JediniceRep(const Tfm1500502JediniceRepUpit& upit)
    : ispis(upit.edNaslov->Text(), podaci_.taJedinice)
{
    TTable* jedinice = podaci_.taJedinice;
    OtvoriTablicu(jedinice, PutSkupnePar);
    jedinice->SetIndexName(upit.PoNazivu() ? "naziv" : "");
    ispis.DodajStupac("Sifra", "Šifra", 14);
    // The type is read from the table's current row and not from the passed text, so that row must
    // still be current when the column prints.
    ispis.DodajStupac("Tip", "Tip", 26).tekst->OnPrint = [jedinice](report::TQRCustomText&, std::string& tekst) {
        tekst = Tfm1500500Jedinice::TekstTipa(jedinice->FieldByName("Tip")->AsInteger());
    };
    ispis.DodajStupac("Naziv", "Naziv", 60);
    ispis.DodajStupac("Adresa", "Adresa", 62);
    ispis.DodajStupac("Konto", "Konto", 20);
    ispis.CitajRedom(jedinice);
}

}  // namespace kontaro
