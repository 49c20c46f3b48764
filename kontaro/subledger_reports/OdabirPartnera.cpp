// How the partner reports (cards, turnovers) choose their partners and each partner's documents,
// with the two criteria lines they print.
#include "kontaro/subledger_reports/OdabirPartnera.h"

#include "kontaro/common/OkvirIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/db/Table.h"

namespace kontaro {

// Puts the partner register and the document table on the index and range a report walks, and
// returns the criteria text for each. PostaviRedoslijedStavaka must run before StavkePartnera,
// whose range keys fit only the index chosen there.
std::string OdaberiPartnere(TTable* partneri, const RasponPartnera& r)
{
    if (r.samoJedan) {
        partneri->SetIndexName("");
        // Both bounds are the same code, so the order and bounds typed for several partners are
        // ignored.
        partneri->SetRange({Variant(r.sifraJednog)}, {Variant(r.sifraJednog)});
        return "Ispis samo partnera: " + r.natpisJednog;
    }
    const bool poSifri = r.redoslijed == 1;
    PostaviRaspon(partneri, "naziv", poSifri, r.svi, r.od, r.doo, "");
    const std::string pocetak =
        poSifri ? "Kriterij ispisa po šifri partnera: " : "Kriterij ispisa po abecedi partnera: ";
    return pocetak + (r.svi ? std::string("Svi partneri") : "od " + r.od + " do " + r.doo);
}

std::string PostaviRedoslijedStavaka(TTable* dokumenti, const RasponStavaka& r, const JedanDokument& d)
{
    const bool poKnjizenju = r.redoslijed == 0;
    dokumenti->SetIndexName(poKnjizenju ? "partner_knjizenje" : "partner_datum");
    std::string tekst = poKnjizenju ? "Kriterij ispisa stavaka po knjiženju: " : "Kriterij ispisa stavaka po datumu: ";
    tekst += r.svi ? std::string("Sva knjiženja") : "od " + r.odTekst + " do " + r.doTekst;
    // The kind is only named here; rows of other kinds stay in the range, and the report must drop
    // them with Propusta.
    if (d.samo) tekst += ", u izvještaj uključen samo dokument: " + d.naziv;
    return tekst;
}

bool StavkePartnera(TTable* dokumenti, int partner, const RasponStavaka& r)
{
    const Variant p(partner);
    // The partner leads every key. Partner 12 with postings 100 to 200 gives the range from (12,
    // 100) to (12, 200).
    if (r.svi)
        dokumenti->SetRange({p}, {p});
    else if (r.redoslijed == 0)
        dokumenti->SetRange({p, Variant(r.odKnjizenja)}, {p, Variant(r.doKnjizenja)});
    else
        dokumenti->SetRange({p, Variant::FromDateTime(r.odDatuma)}, {p, Variant::FromDateTime(r.doDatuma)});
    return !dokumenti->IsEmpty();
}

}  // namespace kontaro
