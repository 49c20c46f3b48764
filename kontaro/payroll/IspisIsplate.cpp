// The employees and the head the pay-out prints share.
#include "kontaro/payroll/IspisIsplate.h"

#include "kontaro/common/_0010000Func.h"
#include "kontaro/payroll/_3000401KadRepRadnicipop.h"
#include "platform/db/Table.h"

namespace kontaro {

// The index is chosen before the range, because the range values are read against the fields of
// the current index. A kind other than 1 or 2 gives the whole firm.
std::string OdaberiZaIsplatu(TTable* radnici, const KriterijiIsplate& k)
{
    radnici->CancelRange();
    switch (k.kriterij) {
        case 1:
            radnici->SetIndexName("jedinica_prez_ime");
            // Only the first field of the index is bounded, so the unit's employees stay in
            // surname order.
            radnici->SetRange({Variant(k.jedinica)}, {Variant(k.jedinica)});
            return "Kriterij ispisa, poslovna jedinica: " + std::to_string(k.jedinica) + " " + k.jedinicaNaziv;
        case 2:
            radnici->SetIndexName("");
            radnici->SetRange({Variant(k.radnik)}, {Variant(k.radnik)});
            return "";
        default: radnici->SetIndexName("prezime_ime"); return "Kriterij ispisa: cijelo poduzeće";
    }
}

TListaIsplate::TListaIsplate(const KriterijiIsplate& k, const std::string& naslov, bool polozeno)
    : TObrazacPlace(naslov, k.kopije),
      k_(k),
      radnici_(podaci_.taRadnici),
      suma_(podaci_.taOpSuma)
{
    // The tables must be open before the index, the criterion and the period's rates are read from
    // them below.
    OtvoriTablice({radnici_, suma_, podaci_.taRazdoblja}, PutSkupnePar);
    suma_->SetIndexName("radnik_razdoblje");
    Kriterij(OdaberiZaIsplatu(radnici_, k));
    std::string isplata;
    TTable* r = podaci_.taRazdoblja;
    if (r->FindKey({Variant(k.razdoblje)})) {
        isplata = TekstDatuma(r->FieldByName("DatumIsplate"));
        // An empty rate counts as 0. When the period is not found, both rates stay 0 and the pay
        // date prints empty.
        bonoviStopa_ = r->FieldByName("BonoviStopa")->IsNull() ? 0 : r->FieldByName("BonoviStopa")->AsFloat();
        gotovinaStopa_ = r->FieldByName("GotovinaStopa")->IsNull() ? 0 : r->FieldByName("GotovinaStopa")->AsFloat();
    }
    // The criterion line moves down to 18 to leave room for the period at 8 and the pay date at
    // 13; the title band grows to 24 to hold all three.
    okvir.kriterij->Top = 18;
    auto& razdoblje = RedKriterija("lbRazdoblje", 8, "Obračunsko razdoblje: " + k.razdoblje + " " + k.razdobljeNaziv);
    auto& datum = RedKriterija("lbDatumIsplate", 13, "Datum isplate: " + isplata);
    okvir.naslov->Height = 24;
    if (!polozeno) return;
    // Landscape: the furniture across the wider body.
    qrReport.Page.Orientation = report::TQROrientation::poLandscape;
    okvir.sirina = 277;
    for (report::TQRPrintable* c : {static_cast<report::TQRPrintable*>(okvir.tekstNaslova),
                                    static_cast<report::TQRPrintable*>(okvir.kriterij),
                                    static_cast<report::TQRPrintable*>(&razdoblje),
                                    static_cast<report::TQRPrintable*>(&datum),
                                    okvir.zaglavlje->FindControl("lbPartner")})
        if (c) c->Width = okvir.sirina;
    if (auto* ispisano = okvir.zaglavlje->FindControl("QRSysData2")) ispisano->Left = okvir.sirina - ispisano->Width;
}

// Moves `suma_` to the employee's row, which `Iznos` then reads. Call it for each employee before
// any amount, and read amounts only when it gives true. The key values follow the index set in the
// constructor: employee, then period.
bool TListaIsplate::ImaRezultat()
{
    return suma_->FindKey({Variant(radnici_->FieldByName("Sifra")->AsInteger()), Variant(k_.razdoblje)});
}

std::string TListaIsplate::Djelatnik() const
{
    return radnici_->FieldByName("Sifra")->AsString() + " " + ImeDjelatnika(radnici_, true);
}

Currency TListaIsplate::Iznos(const char* polje) const
{
    return IznosPolja(suma_->FieldByName(polje));
}

}  // namespace kontaro
