// Building the module menus from their item lists.
#include "kontaro/shell/IzbornikModula.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "platform/vcl/Application.h"

namespace kontaro {

TMenuItem* TIzbornikModula::Glavna(TMainMenu* izbornik, const std::string& natpis)
{
    auto* stavka = new TMenuItem(this);
    stavka->Caption = natpis;
    izbornik->Items()->Add(stavka);
    return stavka;
}

TMenuItem* TIzbornikModula::Podizbornik(TMenuItem* roditelj, const std::string& natpis)
{
    auto* stavka = new TMenuItem(this);
    stavka->Caption = natpis;
    roditelj->Add(stavka);
    return stavka;
}

void TIzbornikModula::Crta(TMenuItem* roditelj)
{
    auto* crta = new TMenuItem(this);
    crta->Caption.assign(1, '-');  // a separator line
    roditelj->Add(crta);
}

void TIzbornikModula::Stavka(TMenuItem* roditelj, const std::string& natpis, const std::string& klasa,
                             std::function<void()> poziv)
{
    auto* stavka = new TStavkaPoziva(this);
    stavka->Caption = natpis;
    stavka->klasa = klasa;
    stavka->Enabled = FormaPostoji(klasa);
    stavka->OnClick = [poziv = std::move(poziv)](TObject*) {
        try {
            poziv();
        } catch (const std::exception&) {
            Application->HandleException(nullptr);
        }
    };
    roditelj->Add(stavka);
}

void TIzbornikModula::Radnja(TMenuItem* roditelj, const std::string& natpis, std::function<void()> radnja)
{
    auto* stavka = new TMenuItem(this);
    stavka->Caption = natpis;
    stavka->OnClick = [radnja = std::move(radnja)](TObject*) {
        try {
            radnja();
        } catch (const std::exception&) {
            Application->HandleException(nullptr);
        }
    };
    roditelj->Add(stavka);
}

void ZaSvakuStavku(TMenuItem* korijen, const std::function<void(TMenuItem*)>& radnja)
{
    for (int i = 0; i < korijen->Count(); ++i) {
        TMenuItem* s = korijen->Items(i);
        radnja(s);
        ZaSvakuStavku(s, radnja);
    }
}

void TIzbornikModula::OsvjeziStavke()
{
    ZaSvakuStavku(Izbornik()->Items(), [](TMenuItem* s) {
        if (auto* p = dynamic_cast<TStavkaPoziva*>(s)) p->Enabled = FormaPostoji(p->klasa);
    });
}

}  // namespace kontaro
