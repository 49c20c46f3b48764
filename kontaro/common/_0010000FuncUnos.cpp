// The picker protocol's hand-back, the key filters of code and amount fields
// and the checks of edits with their standard messages.
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010000Func.h"

#include "platform/base/CodePage.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace kontaro {

void VratiIzIzbornika(TCustomForm* izbornik, TCustomForm* pozivatelj)
{
    PrimateljIzbora = pozivatelj;
    if (!pozivatelj) IzabranaVrijednost = Variant::Null();
    IzbornikNaZatvaranju = izbornik && NacinIzlazaIzSifrarnika == 3 ? izbornik : nullptr;
    try {
        if (pozivatelj) pozivatelj->Show();
    } catch (const std::exception&) {
        // the calling window may be unable to show: the choice stays pending for it
    }
    IzbornikNaZatvaranju = nullptr;
    if (!izbornik) return;
    if (NacinIzlazaIzSifrarnika == 2)
        izbornik->SetWindowState(wsMinimized);
    else if (NacinIzlazaIzSifrarnika == 3)
        izbornik->Close();
}

bool PreuzmiIzabranuVrijednost(TCustomForm* forma)
{
    if (!forma || IzabranaVrijednost.IsNull() || forma != PrimateljIzbora) return false;
    const Variant vrijednost = IzabranaVrijednost;
    IzabranaVrijednost = Variant::Null();
    PrimateljIzbora = nullptr;
    auto* edit = dynamic_cast<TCustomEdit*>(forma->ActiveControl());
    if (!edit) return false;
    edit->SetText(vrijednost.AsString());
    edit->Modified = true;
    if (SljedecePoljeKodIzbornika) forma->SelectNext(edit, true, true);
    return true;
}

void ZaboraviIzborZa(TCustomForm* forma)
{
    if (forma != PrimateljIzbora) return;
    PrimateljIzbora = nullptr;
    IzabranaVrijednost = Variant::Null();
}

bool TipkaOtvaraIzbornik(char32_t& tipka)
{
    if (tipka == 10) {  // Ctrl+Enter
        tipka = 0;
        return true;
    }
    unsigned char bajt = 0;
    if (tipka < 128)
        bajt = static_cast<unsigned char>(tipka);
    else if (!CodePageByte(tipka, CodePage::Cp1250, bajt))
        return false;
    return bajt >= 65 && bajt <= 158;
}

bool JeZnamenka(char32_t tipka)
{
    return (tipka >= U'0' && tipka <= U'9') || tipka == 8;
}

void FiltarIznosa(TCustomEdit* edit, char32_t& tipka, int decimala)
{
    if (tipka == 8) return;
    if (!(JeZnamenka(tipka) || tipka == U'+' || tipka == U'-' || tipka == U',')) {
        tipka = 0;
        return;
    }
    // A typed key replaces the selection, so it is judged against the text
    // that remains once the selection is gone: a digit typed over a selected
    // "0,00" starts a new amount instead of being refused by the old decimals.
    const int kursor = edit->SelStart();
    const int oznaceno = edit->SelLength();
    const std::string cijeli = edit->Text();
    const std::string tekst =
        oznaceno > 0 ? Copy(cijeli, 1, kursor) + Copy(cijeli, kursor + oznaceno + 1, int(CharCount(cijeli))) : cijeli;
    const int duljina = int(CharCount(tekst));
    const int minus = Pos("-", tekst);
    const int zarez = Pos(",", tekst);
    auto ukloniMinus = [&] {
        edit->SetText(Copy(tekst, 1, minus - 1) + Copy(tekst, minus + 1, duljina));
        edit->SetSelStart(std::max(0, kursor - 1));
    };
    if (tipka == U'-') {
        if (minus > 0)
            ukloniMinus();
        else {
            edit->SetText("-" + tekst);
            edit->SetSelStart(kursor + 1);
        }
        tipka = 0;
        return;
    }
    if (tipka == U'+') {
        if (minus > 0)
            ukloniMinus();
        else if (oznaceno > 0) {
            edit->SetText(tekst);
            edit->SetSelStart(kursor);
        }
        tipka = 0;
        return;
    }
    if (tipka == U',') {
        const int desnoOdKursora = std::min(10, duljina - kursor);
        if (zarez > 0 || decimala == 0 || desnoOdKursora > decimala) tipka = 0;
        return;
    }
    // a digit
    if (zarez == 0) return;
    const int iza = std::min(10, duljina - zarez);
    if (iza < decimala || kursor < zarez) return;
    tipka = 0;
}

namespace {
[[noreturn]] void Neispravno(TCustomEdit* edit, const char* poruka)
{
    PorukaDlg({}, {"OK"}, poruka);
    try {
        edit->SetFocus();
    } catch (const std::exception&) {
        // an edit that cannot take the focus now keeps its text for the next try
    }
    Abort();
}

std::string Obrezi(TCustomEdit* edit)
{
    std::string tekst = Trim(edit->Text());
    if (tekst != edit->Text()) edit->SetText(tekst);
    return tekst;
}
}  // namespace

bool ProvjeriBroj(TCustomEdit* edit)
{
    int broj = 0;
    if (!TryStrToInt(Obrezi(edit), broj)) Neispravno(edit, "Neispravan broj!");
    return true;
}

bool ProvjeriUnos(TCustomEdit* edit)
{
    if (Obrezi(edit).empty()) Neispravno(edit, "Neispravan unos!");
    return true;
}

bool ProvjeriDatum(TCustomEdit* edit)
{
    TDateTime datum = 0;
    if (!TryStrToDate(Obrezi(edit), datum)) Neispravno(edit, "Neispravan datum!");
    edit->SetText(DateToStr(datum));
    return true;
}

bool JeDatum(const std::string& tekst)
{
    TDateTime datum = 0;
    return TryStrToDate(Trim(tekst), datum);
}

}  // namespace kontaro
