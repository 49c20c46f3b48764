// The automatic stock level moved by one movement at moving average price.
#include "kontaro/common/ZaliheRobe.h"

#include "kontaro/common/_0010000Func.h"
#include "platform/base/Errors.h"

namespace kontaro {

// Keeps the stock table in step with movements: the row is found by warehouse and article, and its
// new quantity decides whether it is refused, deleted or re-priced. The average is worked out on
// scaled integers, and amounts become doubles only when the fields are written. The method switch
// starts at 0, which turns each movement into a no-op answering true, so it has to be loaded
// before the first movement that should count.
std::uint8_t MetodaZaliha = 0;

namespace {

__extension__ typedef __int128 Int128;

}  // namespace

int CitajMetoduZaliha()
{
    const std::int64_t metoda = CitajPrekidacPar("metoda_zaliha", "broj").AsInteger();
    MetodaZaliha = std::uint8_t(metoda);
    return int(MetodaZaliha);
}

Currency ProsjecnaCijena(Currency q0, Currency p0, Currency k, Currency c, Currency q)
{
    if (q.IsZero()) throw ERangeError("Dijeljenje s nulom");
    // Products of two four-decimal amounts carry eight decimals; over a quantity of four, four remain.
    const Int128 brojnik = Int128(q0.Raw()) * p0.Raw() + Int128(k.Raw()) * c.Raw();
    const Int128 nazivnik = q.Raw();
    // The sign is taken aside so that the rounding below works on magnitudes and treats negative
    // averages like positive ones.
    const bool negativan = (brojnik < 0) != (nazivnik < 0);
    const Int128 a = brojnik < 0 ? -brojnik : brojnik, b = nazivnik < 0 ? -nazivnik : nazivnik;
    Int128 kolicnik = a / b;
    const Int128 ostatak = a % b;
    // A remainder above half rounds up, exactly half only when the quotient is odd: 12345 and a
    // half gives 12346, 12344 and a half stays 12344.
    if (2 * ostatak > b || (2 * ostatak == b && (kolicnik & 1))) ++kolicnik;
    // Tested after the rounding, which may itself add one, and before the cast narrows to 64 bits.
    if (kolicnik > Int128(INT64_MAX)) throw ERangeError("Prosječna cijena izvan raspona");
    return Currency::FromRaw(std::int64_t(negativan ? -kolicnik : kolicnik));
}

bool AzurirajZalihu(TData& Podaci, int dokument, int skladiste, int sifra, TDateTime datum, Currency cijena,
                    Currency kolicina, bool bezKolicine)
{
    if (MetodaZaliha == 0) return true;
    TTable* z = Podaci.taZalrob;
    try {
        if (z->IndexName() != "skladiste_sifra") z->SetIndexName("skladiste_sifra");
        if (z->FindKey({Variant(skladiste), Variant(sifra)})) {
            const Currency q0 = IznosPolja(z->FieldByName("Stanje"));
            const Currency p0 = IznosPolja(z->FieldByName("Cijena"));
            // A revaluation leaves the quantity alone but `kolicina` still weighs in the price: 10
            // at 5.00 revalued by 1.00 gives (50 + 10) / 10 = 6.00.
            const Currency q = (dokument == 6 || bezKolicine) ? q0 : q0 + kolicina;
            // Below zero only a movement that raises the quantity is taken.
            if (q.IsNegative() && !(q > q0)) return false;
            // Has to come before the average, which cannot be divided by a quantity of 0.
            if (q.IsZero()) {
                z->Delete();
                return true;
            }
            Currency p = ProsjecnaCijena(q0, p0, kolicina, cijena, q);
            if (p.IsNegative()) p = -p;
            z->Edit();
            z->FieldByName("Datum")->SetAsDateTime(datum);
            z->FieldByName("Cijena")->SetAsFloat(p.ToDouble());
            z->FieldByName("Stanje")->SetAsFloat(q.ToDouble());
            z->Post();
            return true;
        }
        if (kolicina.IsZero()) return true;  // a row holds a quantity other than 0
        z->Append();
        z->FieldByName("Skladiste")->SetAsInteger(skladiste);
        z->FieldByName("Sifra")->SetAsInteger(sifra);
        z->FieldByName("Datum")->SetAsDateTime(datum);
        z->FieldByName("Cijena")->SetAsFloat(cijena.ToDouble());
        z->FieldByName("Stanje")->SetAsFloat(kolicina.ToDouble());
        z->Post();
        return true;
    } catch (const std::exception&) {
        // Cancel can fail as well; its exception is swallowed so that the caller still gets false.
        try {
            if (z->State() == dsEdit || z->State() == dsInsert) z->Cancel();
        } catch (...) {}
        return false;
    }
}

}  // namespace kontaro
