// The split of an amount to pay out into vouchers, cash, savings book and current account.
#include "kontaro/payroll/IsplataPlace.h"

#include "platform/base/NumberFormat.h"

#include <string>

namespace kontaro {

namespace {

// `iznos` x `stopa` / 100 on the ten-thousandths grid.
Currency Udio(Currency iznos, double stopa)
{
    return Currency::FromScaled(static_cast<long double>(iznos.Raw()) * static_cast<long double>(stopa) / 100);
}

// Whole hundreds of kuna: the whole amount's decimal text with its last two digits made "00".
Currency Stotine(Currency iznos)
{
    try {
        const std::string kune = std::to_string(iznos.Trunc());
        const std::string tekst = (kune.size() > 2 ? kune.substr(0, kune.size() - 2) : std::string()) + "00";
        std::int64_t stotine = 0;
        if (!TryStrToInt64(tekst, stotine)) return Currency();
        return Currency(stotine);
    } catch (const std::exception&) {
        return Currency();
    }
}

}  // namespace

PodjelaIsplate PodijeliIsplatu(Currency zaIsplatu, double bonoviStopa, double gotovinaStopa, int nacinIsplate)
{
    PodjelaIsplate p;
    p.bonovi = Stotine(Udio(zaIsplatu, bonoviStopa));
    p.gotovina = Udio(zaIsplatu, gotovinaStopa);
    switch (nacinIsplate) {
        case 2: p.tekuciRacun = zaIsplatu - p.gotovina - p.bonovi; break;
        case 3: p.stednaKnjizica = zaIsplatu - p.bonovi - p.gotovina; break;
        default: p.gotovina = zaIsplatu - p.bonovi; break;  // 1, and a code of the users' own
    }
    return p;
}

Currency DioIsplate(const PodjelaIsplate& podjela, VrstaIsplate vrsta)
{
    switch (vrsta) {
        case VrstaIsplate::gotovina: return podjela.gotovina;
        case VrstaIsplate::tekuciRacun: return podjela.tekuciRacun;
        case VrstaIsplate::stednaKnjizica: return podjela.stednaKnjizica;
        case VrstaIsplate::bonovi: return podjela.bonovi;
    }
    return Currency();
}

}  // namespace kontaro
