#pragma once
// The holder of one module's menu bar: a form that is never shown. The main
// window makes one per module button and shows the holder's menu bar.
// Items that open a form not built yet are shown disabled.

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <functional>
#include <string>

namespace kontaro {

// A menu item that opens a form of the named class through its opener.
class TStavkaPoziva : public TMenuItem {
public:
    using TMenuItem::TMenuItem;
    std::string klasa;
};

class TIzbornikModula : public TForm {
public:
    using TForm::TForm;
    // The module's menu bar.
    virtual TMainMenu* Izbornik() const = 0;
    // Enables the items whose form is registered (call after registering forms).
    void OsvjeziStavke();

protected:
    TMenuItem* Glavna(TMainMenu* izbornik, const std::string& natpis);
    TMenuItem* Podizbornik(TMenuItem* roditelj, const std::string& natpis);
    void Crta(TMenuItem* roditelj);
    void Stavka(TMenuItem* roditelj, const std::string& natpis, const std::string& klasa, std::function<void()> poziv);
    void Radnja(TMenuItem* roditelj, const std::string& natpis, std::function<void()> radnja);
    // An item opening the code list `sifrarnik` of the code lists' register.
    void Popis(TMenuItem* roditelj, const std::string& natpis, const std::string& sifrarnik);
    // Item runs more than one module's menu shows: the staff records' code
    // lists, the payroll run's and the tax books'.
    void PopisiKadrovske(TMenuItem* roditelj);
    void PopisiPlaca(TMenuItem* roditelj);
    void PopisiPorev(TMenuItem* roditelj);
};

// Every opener item of a menu tree, depth first (tests and the refresh).
void ZaSvakuStavku(TMenuItem* korijen, const std::function<void(TMenuItem*)>& radnja);

}  // namespace kontaro
