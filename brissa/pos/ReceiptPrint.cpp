// The receipt laid out line by line and sent through the receipt-print link to the print server.
#include "brissa/pos/ReceiptPrint.h"

#include "brissa/components/ReceiptLink.h"
#include "brissa/components/TextUtilities.h"
#include "brissa/pos/Konfiguracija.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

#include <cmath>

namespace brissa {

namespace {

// Lays a receipt out as lines of text and sends it through the print link. The layout functions
// only return lines, while the sending ones stop at the first failed send and return false. A
// receipt goes out as PocniRacun, its lines through IspisiRedove, then ZavrsiRacun. The two ends
// share AutoGlava and NovaTraka: with AutoGlava on, ZavrsiRacun prints the next receipt's header
// in advance, and PocniRacun prints one itself only on a new roll.
const std::string Crta(39, '-');
std::string Iznos(double v)
{
    return FormatirajIznos(v);
}
std::string Kolicina(double v)
{
    return FloatToStr(v);
}
// Amounts are compared as whole hundredths, because sums of doubles rarely match exactly: 0.1 +
// 0.2 and 0.3 differ as doubles, but both give 30 here.
long long Lipe(double v)
{
    return std::llround(v * 100);
}
// 27 columns for the label and 12 for the amount make the 39 of Crta.
std::string Red(const std::string& label, double v)
{
    return PoravnajDesno(label, 27) + PoravnajDesno(Iznos(v), 12);
}

}  // namespace

std::string DajPisac()
{
    return Prn1.empty() ? Prn2 : Prn1;
}
bool PosPisac()
{
    return !Prn1.empty();
}

std::vector<std::string> ZaglavljeRacuna()
{
    std::vector<std::string> lines;
    for (int i = 0; i < std::min(Redova, 8); ++i) {
        const std::string& n = Naziv[i];
        // Double width takes two columns per character, so only a name of up to 20 characters fits
        // the 40 columns that way; a longer one goes out in normal width.
        if (i < 2 && CharCount(n) <= 20)
            lines.push_back("\x17" + Centriraj(n, 20) + "\x17");
        else
            lines.push_back(Centriraj(n, 40));
    }
    lines.push_back(Crta);
    return lines;
}

bool IspisiRedove(const std::vector<std::string>& lines)
{
    for (const std::string& l : lines)
        if (!IspisiRed(l)) return false;
    return true;
}

bool IspisiZaglavlje()
{
    return IspisiRedove(ZaglavljeRacuna());
}

bool PocniRacun()
{
    if (PosPisac() && !IspisiTekst("\x03")) return false;
    if (AutoGlava && !NovaTraka) return true;  // printed at the end of the previous receipt
    return IspisiZaglavlje();
}

bool ZavrsiRacun()
{
    bool ok = PosPisac() ? PrazniRedovi(5) : DoKrajaStranice();
    ok = ok && PrazniRedovi(2);
    if (ok && AutoGlava) {
        ok = IspisiZaglavlje();
        // From here on the header just printed serves the next receipt; with the flag still set,
        // PocniRacun would print it a second time. Saving keeps that true after a restart.
        if (NovaTraka) {
            NovaTraka = false;  // the roll is no longer new
            SnimiKonfiguraciju();
        }
    }
    if (ok && PosPisac()) ok = IspisiTekst("\x03");
    return ok;
}

std::vector<std::string> NaslovRacuna(const RacunIspisa& r, bool pos)
{
    std::vector<std::string> lines;
    std::string naslov;
    // A plain sale has no title, so the rule under the title is left out with it. Every kind other
    // than "I" is titled as a return.
    if (r.Vrsta == "I")
        naslov = r.Storno ? "STORNO RAČUN" : "";
    else
        naslov = r.Storno ? "STORNO POVRATNICA" : "POVRATNICA";
    if (!naslov.empty()) {
        lines.push_back(Centriraj(naslov, 39));
        lines.push_back(Crta);
    }
    if (pos)
        lines.push_back("Artikl          Kol. Jed.Cij.     IZNOS");
    else
        lines.push_back("\x03Naziv artikla                            Kol.  Jed.Cij.      IZNOS\x03");
    lines.push_back(Crta);
    return lines;
}

std::string RedStavke(const StavkaIspisa& s, bool pos)
{
    // The POS columns add up to the paper width: 14 + 5 + 1 + 9 + 1 + 9 = 39. The page line below
    // has room for 66 and takes Opis instead of Naziv.
    if (pos)
        return PoravnajLijevo(s.Naziv, 14) + PoravnajDesno(Kolicina(s.Kolicina), 5) + " " +
               PoravnajDesno(Iznos(s.Cijena), 9) + " " + PoravnajDesno(Iznos(s.Vrijednost), 9);
    return "\x03" + PoravnajLijevo(s.Opis, 39) + PoravnajDesno(Kolicina(s.Kolicina), 5) + " " +
           PoravnajDesno(Iznos(s.Cijena), 10) + " " + PoravnajDesno(Iznos(s.Vrijednost), 10) + "\x03";
}

std::vector<std::string> PodnozjeRacuna(const RacunIspisa& r)
{
    std::vector<std::string> lines;
    lines.push_back(std::string(39, '='));
    lines.push_back(Red("Ukalk.porez:", r.Porez));
    const double T = r.Vrijednost, G = r.Gotovina, U = r.Uplaceno;
    const long long t = Lipe(T), g = Lipe(G), u = Lipe(U);
    // Paid exactly by one kind: the total and the payment share a line.
    bool jedanRed = u == t && (g == t || g == 0);
    std::string prefiks = jedanRed ? "UKUPNO, " : "";
    if (!jedanRed) lines.push_back("\x02" + Red("UKUPNO:", T) + "\x02");
    std::vector<std::string> placanje;
    // Total 80, cash 100, paid 100 prints the 100 handed over, and the change of 20 follows below.
    // Total 100, cash 40, paid 100 falls to the last branch and prints 40 in cash and 60 by the
    // other kind.
    if (t <= g)
        placanje.push_back(Red(prefiks + "Gotovina:", U));
    else if (g == 0)
        placanje.push_back(Red(prefiks + r.OpisPlacanja + ":", U));
    else {
        placanje.push_back(Red("Gotovina:", G));
        placanje.push_back(Red(r.OpisPlacanja + ":", U - G));
    }
    // With jedanRed the cash equals the total or is zero, so one of the first two branches has run
    // and front() is the only payment line; it carries the total and so gets the total's control
    // byte.
    if (jedanRed) placanje.front() = "\x02" + placanje.front() + "\x02";
    lines.insert(lines.end(), placanje.begin(), placanje.end());
    // The test uses hundredths, so a rounding remainder in the doubles does not print a change
    // line of zero.
    if (r.Vrsta == "I" && !r.Storno && u != t) lines.push_back(Red("Povrat gotovine:", U - T));
    lines.push_back(Crta);
    std::string broj = "Račun broj " + std::to_string(r.Broj);
    if (ImaDatum)
        lines.push_back(PoravnajLijevo(broj, 19) + "-" + PoravnajDesno("Datum: " + DateToStr(r.Datum), 19));
    else
        lines.push_back(Centriraj(broj, 39));
    if (ImaVrijeme)
        lines.push_back(PoravnajLijevo("Blagajnik: " + r.Blagajnik, 30) + PoravnajDesno(TimeToStr(r.Vrijeme), 9));
    else
        lines.push_back("Blagajnik: " + PoravnajDesno(r.Blagajnik, 28));
    lines.push_back("\x02\x0B" + Centriraj("*** HVALA NA POVJERENJU ***", 39) + "\x0B\x02");
    lines.push_back(Centriraj("U slučaju reklamacije priložite račun!", 39));
    return lines;
}

}  // namespace brissa
