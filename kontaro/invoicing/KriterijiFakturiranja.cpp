// What the invoice reports share of their criteria: the test of a head by
// its filters and the line that names them, the order and range of articles.
#include "kontaro/invoicing/KriterijiFakturiranja.h"

#include "kontaro/common/OkvirIzvjestaja.h"
#include "platform/db/Table.h"

namespace kontaro {

// The filters are joined with "and", and the first refusal ends the test: with the warehouse
// narrowed to 3, a row of warehouse 4 fails before its Partner is read.
bool FiltriRacuna::Propusta(TTable* irnv) const
{
    const auto broj = [irnv](const char* polje) { return int(irnv->FieldByName(polje)->AsInteger()); };
    return skladiste.Propusta(broj("Skladiste")) && kupac.Propusta(broj("Partner")) &&
           komercijalista.Propusta(broj("Fakturirao")) && jedinica.Propusta(broj("Jedinica"));
}

// Gives an empty string when no filter narrows. Each part brings its own leading space, so parts
// can be joined without a separator.
std::string FiltriRacuna::Tekst() const
{
    std::string tekst;
    const std::pair<const char*, const FilterGlave*> filtri[] = {{" Skladište: ", &skladiste},
                                                                 {" Kupac: ", &kupac},
                                                                 {" Komercijalista: ", &komercijalista},
                                                                 {" Jedinica: ", &jedinica}};
    for (const auto& [rijec, f] : filtri)
        if (!f->svi) tekst += rijec + std::to_string(f->sifra) + " " + f->naziv;
    return tekst;
}

std::string OgraniciArtikle(TTable* roba, const RasponArtikala& r)
{
    static const char* const indeksi[] = {"naziv", "", "klas_naziv"};
    static const char* const rijeci[] = {"nazivu", "šifri", "klasifikaciji"};
    // The value indexes both tables below, so anything outside 0 to 2 falls back to order by name;
    // 5 is treated as 0.
    const int redoslijed = r.redoslijed >= 0 && r.redoslijed <= 2 ? r.redoslijed : 0;
    roba->CancelRange();
    roba->SetIndexName(indeksi[redoslijed]);
    const std::string kriterij = std::string("Kriterij ispisa po ") + rijeci[redoslijed] + ": ";
    // Leaves after the old range was cancelled and the index set, so the whole register stays open
    // in the chosen order.
    if (r.svi) return kriterij + "svi artikli i usluge";
    OgraniciRaspon(roba, redoslijed == 1, r.od, r.doo);
    return kriterij + "od " + r.od + " do " + r.doo;
}

}  // namespace kontaro
