// The order, range and filter of the employee prints.
#include "kontaro/payroll/DjelatniciIspisa.h"

#include "kontaro/common/OkvirIzvjestaja.h"
#include "platform/db/Table.h"

namespace kontaro {

// The range is taken off before the index changes, so an earlier choice never limits the new
// order. The choice then runs in step through the three arrays: index, heading for all and heading
// for a range share one position.
std::string OdaberiDjelatnike(TTable* radnici, const KriterijiIspisa& k)
{
    radnici->CancelRange();
    static const char* const indeksi[] = {"", "prezime_ime", "jedinica_prez_ime"};
    static const char* const svi[] = {"Kriterij ispisa po šifri: svi djelatnici",
                                      "Kriterij ispisa po nazivu: svi djelatnici",
                                      "Kriterij ispisa po jedinicama: svi djelatnici"};
    static const char* const raspon[] = {
        "Kriterij ispisa po šifri: od ", "Kriterij ispisa po prezimenu: od ", "Kriterij ispisa po jedinicama: od "};
    // An order outside 0 to 2 falls back to 0, by code, and keeps the array lookups in bounds.
    const int r = k.redoslijed >= 0 && k.redoslijed <= 2 ? k.redoslijed : 0;
    radnici->SetIndexName(indeksi[r]);
    if (k.svi) return svi[r];
    OgraniciRaspon(radnici, r != 1, k.od, k.doo);
    return raspon[r] + k.od + " do " + k.doo;
}

// The `Prestao` flag alone decides, without a leaving date. With both criteria set everyone
// prints, with neither nobody does.
bool IspisujeSe(TTable* radnici, const KriterijiIspisa& k)
{
    const bool otisao = radnici->FieldByName("Prestao")->AsBoolean();
    return otisao ? k.otisli : k.kojiRade;
}

}  // namespace kontaro
