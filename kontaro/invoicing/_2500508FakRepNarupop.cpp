// The list of orders: order and range, the supplier filter, a line an order.
#include "kontaro/invoicing/_2500508FakRepNarupop.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Prints a line per order from the year's table, narrowed in two steps. The constructor puts
// number or date bounds on the table as a range, while the supplier is tested per record in the
// band's handler. The partner table serves only to look up names.
Tfm2500508FakRepNarupop::Tfm2500508FakRepNarupop(const KriterijiPopisaNarudzbi& k)
    : TObrazacIzvjestaja(k.naslov, k.kopije),
      redovi_(podaci_.taNaru)
{
    TTable* t = podaci_.taNaru;
    TTable* partneri = podaci_.taPartneri;
    OtvoriTablicu(t, PutGodine);
    OtvoriTablicu(partneri, PutSkupne);
    t->CancelRange();
    if (k.kriterij == 0) {
        t->SetIndexName("god_broj");
        const Variant godina(TekstUBroj(TekucaGodina));
        // The index leads with the year, so both bounds carry it: 5 to 9 in 2003 becomes {2003, 5}
        // to {2003, 9}.
        if (!k.svi) t->SetRange({godina, Variant(k.brojOd)}, {godina, Variant(k.brojDo)});
    } else {
        t->SetIndexName("datum");
        if (!k.svi) t->SetRange({Variant(k.datumOd)}, {Variant(k.datumDo)});
    }
    std::string kriterij =
        k.kriterij == 0 ? "Kriterij ispisa: sve narudžbe po broju" : "Kriterij ispisa: sve narudžbe po datum";
    if (!k.svi) kriterij = "Kriterij ispisa: od " + k.odTekst + " do " + k.doTekst;
    // A null or unknown partner code gives an empty name and the order still prints. The search
    // moves the partner table alone, not the orders being printed.
    const auto naziv = [partneri](const Variant& sifra) -> std::string {
        return !sifra.IsNull() && partneri->FindKey({sifra}) ? partneri->FieldByName("Naziv")->AsString() : "";
    };
    if (!k.sviDobavljaci) kriterij += ", Dobavljač: " + std::to_string(k.dobavljac) + " " + naziv(Variant(k.dobavljac));
    okvir.kriterij->Caption = kriterij;
    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;

    Stupci({{{"Narudžba", 0, 25, false},
             {"Datum", 27, 20, false},
             {"Partner", 50, 75, false},
             {"Veza", 128, okvir.sirina - 128, false}}});
    auto& d = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "DetailBand1", 5);
    auto* broj = &TekstTrake(d, "qrNarudzba", 0, 0.5, 25);
    auto* datum = &TekstTrake(d, "qrDatum", 27, 0.5, 20);
    auto* partner = &Prelomljen(TekstTrake(d, "qrPartner", 50, 0.5, 75));
    auto* veza = &Prelomljen(TekstTrake(d, "qrVeza", 128, 0.5, okvir.sirina - 128));
    // The filter values are copied into the handler because k is a reference that may be gone when
    // the report prints. With a supplier chosen, an order without a partner is left out, and the
    // null test comes before the value is read as a number.
    d.BeforePrint = [=, svi = k.sviDobavljaci, dobavljac = k.dobavljac](TQRCustomBand&, bool& ispisi) {
        const Variant sifra = t->FieldByName("Partner")->Value();
        ispisi = svi || (!sifra.IsNull() && sifra.AsInteger() == dobavljac);
        if (!ispisi) return;
        broj->Caption = t->FieldByName("Broj")->AsString() + "/" + t->FieldByName("Godina")->AsString();
        datum->Caption = t->FieldByName("Datum")->AsString();
        partner->Caption = t->FieldByName("Partner")->AsString() + " " + naziv(sifra);
        veza->Caption = t->FieldByName("Veza")->AsString();
    };
}

Tfm2500508FakRepNarupop::~Tfm2500508FakRepNarupop() = default;

}  // namespace kontaro
