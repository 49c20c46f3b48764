// Conversions of texts, month boundaries, value helpers, window sizing,
// finding an open window, splitting a list text, the program's version, folder listing.
#include "kontaro/common/_0010000Func.h"

#include "platform/base/Croatian.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/db/Field.h"
#include "platform/vcl/Application.h"

#include <filesystem>

namespace kontaro {

// Small free functions, with no state of their own, that the forms and the other helpers call. The
// conversions never report bad input: a null field, an unreadable amount or a text that is no
// number comes back as zero, so a caller that must tell the difference has to check beforehand.
// The window helpers work on the live list of forms in Screen, and NadjiFormu relies on
// PronadjiFormu for its search. The month, list and folder helpers return fresh values and leave
// their arguments alone.
Currency IznosPolja(const TField* polje)
{
    if (!polje || polje->IsNull()) return Currency();
    return Currency::FromDouble(polje->AsFloat());
}

std::string FormatIznosa(Currency iznos)
{
    // The three sections are positive, negative and zero: the empty second one makes negatives use
    // the first with a minus sign, and zero shows as a bare dash.
    return FormatCurr(",0.00;;-", iznos);
}

Currency TekstUIznos(const std::string& tekst)
{
    std::string bez;
    // A period counts as grouping only: "1.234,50" becomes "1234,50", and "12.50" is read as 1250.
    for (char c : tekst)
        if (c != '.') bez += c;
    // A copy is changed, so the program-wide settings keep their own separators.
    TFormatSettings postavke = FormatSettings;
    postavke.DecimalSeparator = ',';
    postavke.ThousandSeparator = '.';
    Currency iznos;
    if (!TryStrToCurr(bez, iznos, postavke)) return Currency();
    return iznos;  // the currency type holds exactly four decimals
}

// Empty or non-numeric text gives 0, the same as a typed 0.
int TekstUBroj(const std::string& tekst)
{
    return StrToIntDef(tekst, 0);
}

TDateTime PrviDanMjeseca(TDateTime datum)
{
    int g = 0, m = 0, d = 0;
    DecodeDate(datum, g, m, d);
    // Encoding only year, month and day also drops any time of day.
    return EncodeDate(g, m, 1);
}

TDateTime ZadnjiDanMjeseca(TDateTime datum)
{
    // For 15 February 2024 the steps are 1 February, 1 March, then one day back to 29 February, so
    // month lengths and leap years need no table.
    return IncMonth(PrviDanMjeseca(datum), 1) - 1;
}

// Both values are evaluated before the call, so the condition cannot shield an argument whose
// evaluation would fail.
Variant AkoOnda(bool uvjet, const Variant& akoDa, const Variant& akoNe)
{
    return uvjet ? akoDa : akoNe;
}

Variant NullUPrazno(const Variant& v)
{
    return v.IsNull() ? Variant(std::string()) : v;
}

Variant NullUNulu(const Variant& v)
{
    return v.IsNull() ? Variant(0) : v;
}

void VelicinaForme(TCustomForm* forma, int nacin)
{
    if (nacin == 3) {
        forma->SetWindowState(wsMaximized);
        return;
    }
    // Narrow screens give the window a larger share: mode 1 makes 544 x 348 on 800 x 600, but 1228
    // x 572 on 1920 x 1080.
    const bool malen = Screen->Width() <= 810;
    int sirina = 0, visina = 0;
    if (nacin == 1) {
        sirina = malen ? 68 : 64;
        visina = malen ? 58 : 53;
    } else if (nacin == 2) {
        sirina = malen ? 82 : 78;
        visina = malen ? 75 : 70;
    } else {
        // Any other mode leaves the size as it is.
        return;
    }
    forma->SetWidth(Screen->Width() * sirina / 100);
    forma->SetHeight(Screen->Height() * visina / 100);
}

// Matches any part of the name, ignoring case, and returns the first hit in screen order; an empty
// text therefore matches the first form.
TCustomForm* PronadjiFormu(const std::string& ime)
{
    const std::string trazeno = AnsiUpperCase(ime);
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        if (AnsiUpperCase(f->Name()).find(trazeno) != std::string::npos) return f;
    }
    return nullptr;
}

bool NadjiFormu(const std::string& ime, bool aktiviraj)
{
    TCustomForm* f = PronadjiFormu(ime);
    if (!f) return false;
    if (aktiviraj) {
        if (f->WindowState() == wsMinimized) {
            TCustomForm* aktivna = Screen->ActiveForm();
            // A minimised window takes over the active window's state, or the normal one when no
            // other window is active.
            f->SetWindowState(aktivna && aktivna != f ? aktivna->WindowState() : wsNormal);
        }
        f->Show();
    }
    return true;
}

// With ',' the text "12, -15,,+ 7" gives "12", "15", "7", or "+12", "-15", "+7" when signs are
// kept.
std::vector<std::string> RastaviPopis(const std::string& tekst, char razdjelnik, bool zadrziPredznak)
{
    std::vector<std::string> dijelovi;
    std::string ostatak = Trim(tekst);
    if (ostatak.empty()) return dijelovi;
    // The closing separator lets the loop cut the last piece like the others.
    if (ostatak.back() != razdjelnik) ostatak += razdjelnik;
    std::size_t pocetak = 0;
    for (std::size_t i = 0; i < ostatak.size(); ++i) {
        if (ostatak[i] != razdjelnik) continue;
        std::string dio = Trim(ostatak.substr(pocetak, i - pocetak));
        pocetak = i + 1;
        char predznak = '+';
        if (!dio.empty() && (dio[0] == '-' || dio[0] == '+')) {
            predznak = dio[0];
            dio = Trim(dio.substr(1));
        }
        // Drops empty pieces and a sign with nothing after it.
        if (dio.empty()) continue;
        dijelovi.push_back(zadrziPredznak ? std::string(1, predznak) + dio : dio);
    }
    return dijelovi;
}

std::vector<int> VerzijaPrograma()
{
    // The version the build stamps into the program: major, minor, release, build.
    return {KONTARO_VERSION_MAJOR, KONTARO_VERSION_MINOR, KONTARO_VERSION_RELEASE, KONTARO_VERSION_BUILD};
}

std::vector<std::string> PopisMapa(const std::string& uzorak)
{
    std::vector<std::string> imena;
    const std::string mapa = ExtractFilePath(uzorak);
    std::string pocetak = ExtractFileName(uzorak);
    // Only one trailing star acts as a wildcard; what remains is a literal prefix, and an empty
    // prefix matches every entry.
    if (!pocetak.empty() && pocetak.back() == '*') pocetak.pop_back();
    const std::string trazeno = AnsiUpperCase(pocetak);
    std::error_code greska;
    // With the error code overload a folder that cannot be opened gives an empty list. Subfolders
    // are listed too, and the order is whatever the file system delivers.
    for (const auto& unos : std::filesystem::directory_iterator(MapPath(mapa), greska)) {
        const std::string ime = unos.path().filename().string();
        if (AnsiUpperCase(ime).compare(0, trazeno.size(), trazeno) == 0) imena.push_back(ime);
    }
    return imena;
}

}  // namespace kontaro
