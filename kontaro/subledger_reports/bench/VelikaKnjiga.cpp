// Benchmarks of what the ledger benches share beside their data tree of 2003
// (kontaro/data/testing/MjernoStablo.h): the partners and the customers' documents written into it.
#include "kontaro/subledger_reports/bench/VelikaKnjiga.h"

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"

namespace kontaro {

// The shared partners table must already exist where PutSkupne points. Codes and names run in
// step: i = 5 gives code 1005 and the name "Partner 100005 d.o.o.". With a `broj` of 0 the
// transaction is committed empty.
void UpisiPartnere(int broj)
{
    TData d;
    OtvoriTablicu(d.taPartneri, PutSkupne);
    auto skupne = d.taPartneri->GetStore();
    // One transaction spans the loop, so the partners are committed together and not row by row.
    skupne->StartTransaction();
    for (int i = 0; i < broj; ++i)
        d.taPartneri->AppendRecord({Variant(1000 + i), Variant("Partner " + std::to_string(100000 + i) + " d.o.o.")});
    skupne->Commit();
}

// The table must come in open. Every row gets the year 2003, and its description carries the
// posting number, so posting 7 reads "Dokument 7".
void UpisiDokumente(TTable& t, const std::vector<Dokument>& dokumenti)
{
    for (const Dokument& x : dokumenti) {
        t.Append();
        t.FieldByName("Knjizenje")->SetAsInteger(x.knjizenje);
        t.FieldByName("Dokument")->SetAsInteger(x.dokument);
        t.FieldByName("Godina")->SetAsInteger(2003);
        t.FieldByName("Broj")->SetAsInteger(x.broj);
        t.FieldByName("Partner")->SetAsInteger(x.partner);
        t.FieldByName("Iznos")->SetAsFloat(x.iznos);
        t.FieldByName("Datum")->SetAsDateTime(x.datum);
        t.FieldByName("DatumDosp")->SetAsDateTime(x.dospijece);
        t.FieldByName("DokumTem")->SetAsInteger(x.temeljnica);
        t.FieldByName("BrojTemeljnice")->SetAsInteger(x.brojTemeljnice);
        t.FieldByName("OpisKnj")->SetAsString("Dokument " + std::to_string(x.knjizenje));
        // A 0 means no invoice: year and number are then both left unwritten, so a row never holds
        // half a reference.
        if (x.brojRacuna) {
            t.FieldByName("GodinaRacuna")->SetAsInteger(2003);
            t.FieldByName("BrojRacuna")->SetAsInteger(x.brojRacuna);
        }
        if (x.storno) t.FieldByName("BrojStorniranogKnjizenja")->SetAsInteger(x.storno);
        t.Post();
    }
}

}  // namespace kontaro
