// The ledgers' browse windows' forms, reports and document columns.
#include "kontaro/subledgers/OkvirPregleda.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/subledgers/Saldakonti.h"

namespace kontaro {

// Gives the ledger browse windows their common form setup, report call and document columns. The
// functions keep no state: the side passed in selects the customer or supplier variant, and the
// grid gets its columns in the order of the calls.
void PostaviFormuPregleda(TForm* forma, const StranaSaldakonti& strana, const char* imeKup, const char* imeDob,
                          const std::string& sto, int helpContext, int sirina, int visina)
{
    PostaviPregled(
        forma, strana.dobavljaci ? imeDob : imeKup, strana.naslov + " - " + sto, helpContext, sirina, visina);
}

void IzvjestajiSaldakonti(const StranaSaldakonti& strana, int izvjestaj)
{
    // Both branches are calls made for their effect; the ternary only picks the supplier or
    // customer dialog.
    strana.dobavljaci ? Pozovi2200800DobavRepUpit(izvjestaj) : Pozovi2100800KupciRepUpit(izvjestaj);
}

void StupciDokumenata(TDBGrid* grid, const std::string& partner)
{
    // Cancelled documents stand out because this column's font is red; the other columns keep the
    // grid's font.
    StupacPregleda(grid, "cfStorniran", "Storniran", 50)->Font().Color = clRed;
    StupacPregleda(grid, "cfBrojTemeljnice", "Temeljnica", 55);
    StupacPregleda(grid, "Knjizenje", "Knjiženje", 55);
    StupacPregleda(grid, "Godina", "Godina", 40);
    StupacPregleda(grid, "Datum", "Datum", 70);
    StupacPregleda(grid, "cfDokument", "Dokument", 60);
    StupacPregleda(grid, "Broj", "Broj", 45);
    StupacPregleda(grid, "cfBrojIzvoda", "Izvod", 70);
    if (!partner.empty()) StupacPregleda(grid, "cfPartneriNaziv", partner, 180);
    // Amounts are right-aligned so that their digits line up for comparison.
    StupacPregleda(grid, "Iznos", "Iznos", 85)->SetAlignment(taRightJustify);
    StupacPregleda(grid, "cfZatvoren", "Zatvoren sa", 85)->SetAlignment(taRightJustify);
    StupacPregleda(grid, "OpisKnj", "Opis", 150);
    StupacPregleda(grid, "DatumDosp", "Dospjeće", 70);
    StupacPregleda(grid, "Zatvaranje", "Oznaka zatvaranja", 100);
    StupacPregleda(grid, "cfStorniraniDokument", "Račun za OK", 140);
}

}  // namespace kontaro
