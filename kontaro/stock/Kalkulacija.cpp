// The arithmetic of a purchase-price calculation: the item's price chain with
// its read-backs, the inputs, the totals, the item check and the dependent costs.
#include "kontaro/stock/Kalkulacija.h"

#include "kontaro/common/_0010000Func.h"
#include "platform/base/NumberFormat.h"

namespace kontaro {

namespace {

// Works on a copy, so the global FormatSettings keep their own separators. Callers hold the result
// in a static, so later changes to the global settings do not reach it.
TFormatSettings Hrvatske()
{
    TFormatSettings s = FormatSettings;
    s.DecimalSeparator = ',';
    s.ThousandSeparator = '.';
    return s;
}

long double Ld(Currency c)
{
    return c.ToLongDouble();
}

// The sum rounded to four decimals after the addition.
Currency Dodano(Currency zbroj, long double pribrojnik)
{
    // FromScaled takes ten-thousandths, hence the factor on both operands: 1.0000 plus 0.00006
    // becomes 10000.6 and is kept as 1.0001.
    return Currency::FromScaled(Ld(zbroj) * 10000.0L + pribrojnik * 10000.0L);
}

// Purchase price per unit, left unrounded; each caller rounds it in its own way before multiplying
// by the quantity.
long double Nc(const StavkaKalkulacije& s)
{
    long double nc = (long double)s.fc - s.rabat;
    for (double t : s.tros) nc += t;
    return nc;
}

}  // namespace

// The value passes through text, so it is cut to at most six decimals first and to the amount's
// four afterwards: 1.23456789 shows as 1,234568 and comes back as 1.2346.
Currency Procitano(long double vrijednost)
{
    // What the field shows (",0.00####"), read back as an amount.
    static const TFormatSettings hr = Hrvatske();
    return TekstUIznos(FormatFloat(",0.00####", double(vrijednost), hr));
}

// `p` is both input and output, so the caller must keep it between calls for the early return to
// leave old values standing. For quantity 2, price 100, discount 10, one cost of 5, margin 19 and
// tax 25%: purchase price 95, margin rate 20%, price before tax 114, tax 28.50, selling price
// 142.50 and its total 285.
void IzracunajStavku(const StavkaKalkulacije& s, PrikazStavke& p)
{
    p.kolicina = Procitano(s.kolicina);
    p.rabatStopa = s.fc != 0 ? std::optional<long double>((long double)s.rabat * 100 / s.fc) : std::nullopt;
    const long double osnovica = (long double)s.fc - s.rabat;
    // Cost rates are taken on the price after discount, not on the invoice price: a cost of 5 on
    // 100 less 10 is about 5.56%.
    for (int n = 0; n < 4; ++n)
        p.trosStopa[n] = osnovica != 0 ? std::optional<long double>(s.tros[n] * 100 / osnovica) : std::nullopt;

    const long double q = Ld(p.kolicina);
    p.nc = Procitano(Nc(s));
    p.ncIznos = Procitano(q * Ld(p.nc));
    // The test is on the rounded price, so 0.00003 also stops here. The quantity, the rates above
    // and the purchase price are already new by then.
    if (p.nc.IsZero()) return;  // the margin rate divides by the purchase price
    p.marzaStopa = (long double)s.marza * 100 / Ld(p.nc);
    p.marzaIznos = Procitano(s.marza * q);
    p.bezPoreza = Procitano(Ld(p.nc) + s.marza);
    p.bezPorezaIznos = Procitano(q * Ld(p.bezPoreza));
    // The tax starts from the stored margin, not from the rounded `bezPoreza`; the selling price
    // below then adds the tax already rounded.
    p.porez = Procitano((Ld(p.nc) + s.marza) * s.porezStopa / 100);
    p.porezIznos = Procitano(q * Ld(p.porez));
    p.prodajna = Procitano(Ld(p.nc) + s.marza + Ld(p.porez));
    p.prodajnaIznos = Procitano(q * Ld(p.prodajna));
}

void UnesenDevFc(StavkaKalkulacije& s, Currency jt)
{
    s.fc = double(s.devFc * Ld(jt));
}

void UnesenFc(StavkaKalkulacije& s, Currency jt)
{
    if (jt.IsZero()) return;
    s.devFc = double(s.fc / Ld(jt));
}

// Only the amount is stored, so a later change of `fc` leaves the discount as it is and moves its
// rate instead.
void UnesenaStopaRabata(StavkaKalkulacije& s, Currency stopa)
{
    s.rabat = double(s.fc * Ld(stopa) / 100);
}

// The inverse of the rate shown by IzracunajStavku, on the same discounted base. An `n` outside 0
// to 3 throws from `at`.
void UnesenaStopaTroska(StavkaKalkulacije& s, int n, Currency stopa)
{
    s.tros.at(n) = double(((long double)s.fc - s.rabat) * Ld(stopa) / 100);
}

void UnesenaStopaMarze(StavkaKalkulacije& s, Currency stopa, Currency nc)
{
    s.marza = double(Ld(nc) * Ld(stopa) / 100);
}

// The margin absorbs the whole difference and turns negative when the price typed is below the
// purchase price.
void UnesenaCijenaBezPoreza(StavkaKalkulacije& s, Currency cijena, Currency nc)
{
    s.marza = double(Ld(cijena) - Ld(nc));
}

// Takes the tax out of the price first: 142.50 at 25% is 114 before tax, and less a purchase price
// of 95 the margin is 19.
void UnesenaProdajnaCijena(StavkaKalkulacije& s, Currency cijena, Currency nc)
{
    const long double djelitelj = 1 + (long double)s.porezStopa / 100;
    // Only a tax rate of -100 gives a zero divisor.
    if (djelitelj == 0) return;
    s.marza = double(Ld(cijena) / djelitelj - Ld(nc));
}

void ZbrojKalkulacije::Dodaj(const StavkaKalkulacije& s)
{
    // The unit price is rounded before it is multiplied, so the total follows the four-decimal
    // price and not the raw sum of its parts.
    const long double nc = Ld(Currency::FromScaled(Nc(s) * 10000.0L));
    nabava = Dodano(nabava, s.kolicina * nc);
    marza = Dodano(marza, (long double)s.marza * s.kolicina);
    porez = Dodano(porez, (s.marza + nc) * s.porezStopa * s.kolicina / 100);
    for (int n = 0; n < 4; ++n) tros[n] = Dodano(tros[n], (long double)s.tros[n] * s.kolicina);
}

// The first failed check decides the message, and the second text names the field it concerns. The
// conditions are written as negated comparisons so that a NaN is refused too.
std::optional<Odbijanje> ProvjeraStavkeKalkulacije(const StavkaKalkulacije& s, bool artiklPostoji)
{
    if (!artiklPostoji) return Odbijanje{"Šifra artikla ne postoji!", "Sifra"};
    if (!(s.kolicina > 0)) return Odbijanje{"Obavezan unos VEĆI od nule!", "Kolicina"};
    if (!(s.devFc >= 0)) return Odbijanje{"Obavezan pozitivan unos!", "DevFc"};
    if (!(s.fc > 0)) return Odbijanje{"Obavezan unos veći od nule!", "FC"};
    if (!(s.rabat >= 0)) return Odbijanje{"Obavezan pozitivan unos!", "Rabat"};
    for (int n = 0; n < 4; ++n)
        if (!(s.tros[n] >= 0)) return Odbijanje{"Obavezan pozitivan unos!", "Tros" + std::to_string(n + 1)};
    return std::nullopt;
}

// Works in three passes: base, factor, then costs per unit. With 100 asked over items worth 50 and
// 150 the factor is 0.5, so unit prices of 10 and 30 at quantity 5 receive 5 and 15, which writes
// 25 + 75. Factor and unit cost are both rounded, so `upisano` can differ from `trazeno`.
RasporedTroskova RasporediTroskove(std::vector<StavkaKalkulacije>& stavke, const std::array<Currency, 4>& trazeno,
                                   MetodaTroskova metoda, SlucajTroskova slucaj)
{
    RasporedTroskova r;
    r.trazeno = trazeno;
    r.promijenjena.assign(stavke.size(), false);
    // Decides on the rounded amount, and both the base and the spreading use it, so the items that
    // receive a cost are those that made up its base.
    const auto bezTroska = [](const StavkaKalkulacije& s, int n) { return Currency::FromDouble(s.tros[n]).IsZero(); };
    for (const StavkaKalkulacije& s : stavke) {
        const long double v = ((long double)s.fc - s.rabat) * s.kolicina;
        for (int n = 0; n < 4; ++n)
            if (bezTroska(s, n)) r.osnovica[n] = Dodano(r.osnovica[n], v);
    }
    // A factor left at zero means nothing was asked or no item can take the cost; the spreading
    // skips it.
    for (int n = 0; n < 4; ++n)
        if (trazeno[n] > Currency() && r.osnovica[n] > Currency())
            r.faktor[n] = Currency::FromScaled(Ld(trazeno[n]) / Ld(r.osnovica[n]) * 10000.0L);
    for (std::size_t i = 0; i < stavke.size(); ++i) {
        StavkaKalkulacije& s = stavke[i];
        std::array<Currency, 4> d{};
        bool ima = false;
        for (int n = 0; n < 4; ++n) {
            if (!bezTroska(s, n) || r.faktor[n].IsZero()) continue;
            d[n] = Currency::FromScaled(((long double)s.fc - s.rabat) * Ld(r.faktor[n]) * 10000.0L);
            ima = ima || !d[n].IsZero();
        }
        if (!ima) continue;
        // With a fixed price the margin pays for the new costs, so purchase price plus margin
        // stays the same.
        if (metoda == MetodaTroskova::FiksnaCijena) {
            const Currency zbroj = d[0] + d[1] + d[2] + d[3];
            if (slucaj == SlucajTroskova::SmanjivanjeTroskova && Ld(zbroj) > s.marza) {
                Currency visak = Currency::FromScaled((Ld(zbroj) - s.marza) * 10000.0L);
                // Takes the excess off the last cost first. Costs of 1, 2, 3 and 4 against a
                // margin of 5 exceed it by 5: the fourth drops to 0, the third to 2, and the
                // margin ends at 0.
                for (int n = 3; n >= 0; --n) {
                    if (visak <= d[n]) {
                        d[n] = d[n] - visak;
                        visak = Currency();
                    } else {
                        visak = visak - d[n];
                        d[n] = Currency();
                    }
                }
            }
            s.marza = double(s.marza - (Ld(d[0]) + Ld(d[1]) + Ld(d[2]) + Ld(d[3])));
            // A margin of 3 under costs of 5 would be -2; raising it to 0 lets the price grow by
            // 2.
            if (slucaj == SlucajTroskova::PovecanjeProdajne && s.marza < 0) s.marza = 0;
        }
        for (int n = 0; n < 4; ++n) {
            // Skipping zero shares keeps a cost the item already had from being overwritten.
            if (d[n].IsZero()) continue;
            s.tros[n] = d[n].ToDouble();
            r.upisano[n] = Dodano(r.upisano[n], (long double)s.tros[n] * s.kolicina);
        }
        r.promijenjena[i] = true;
    }
    return r;
}

void ObrisiTroskove(std::vector<StavkaKalkulacije>& stavke, MetodaTroskova metoda)
{
    for (StavkaKalkulacije& s : stavke) {
        // Must come before the costs are cleared, since the margin takes its amounts from them.
        if (metoda == MetodaTroskova::FiksnaCijena)
            s.marza = double((long double)s.marza + s.tros[0] + s.tros[1] + s.tros[2] + s.tros[3]);
        s.tros = {};
    }
}

std::string PorukaRasporeda(const RasporedTroskova& r)
{
    static const TFormatSettings hr = Hrvatske();
    std::string tekst = "Raspoređivanje je uspješno završeno, rezultat TRAŽENO : UPISANO...";
    for (int n = 0; n < 4; ++n)
        tekst += "\nTrošak" + std::to_string(n + 1) + ": " + FormatCurr(",0.00####", r.trazeno[n], hr) + " : " +
                 FormatCurr(",0.00####", r.upisano[n], hr);
    return tekst;
}

}  // namespace kontaro
