// A document window's field edits with their labels, and its code look-ups.
#include "kontaro/common/PoljaDokumenta.h"

#include "kontaro/common/Registar.h"
#include "platform/base/Text.h"

namespace kontaro {

// Creates the edits of a document window, each named after its stored field by a prefix: "lb",
// "de", "bt" or "ed". A code's field is the plain field extended with a picker button and a name
// edit, which PoveziPoljeSifre ties together. Only the field name is set here; the data source is
// left to the window.
TDBEdit* DodajPoljeDokumenta(TComponent* vlasnik, TWinControl* roditelj, const std::string& polje,
                             const std::string& natpis, int x, int y, int sirina, int lijevoNatpisa)
{
    if (!natpis.empty()) {
        // The label ends 4 before the edit: `x` 100 and `lijevoNatpisa` 8 give a width of 88, up
        // to 96.
        auto* l = MakeControl<TLabel>(vlasnik, roditelj, "lb" + polje, lijevoNatpisa, y + 3, x - lijevoNatpisa - 4, 13);
        l->SetCaption(natpis);
    }
    auto* e = MakeControl<TDBEdit>(vlasnik, roditelj, "de" + polje, x, y, sirina, 21);
    e->SetDataField(polje);
    return e;
}

PoljeSifreDokumenta DodajPoljeSifreDokumenta(TComponent* vlasnik, TWinControl* roditelj, const std::string& polje,
                                             const std::string& natpis, int x, int y, int sirina, int lijevoNatpisa,
                                             std::function<void(const std::string&)> izbornik,
                                             std::function<std::string(const std::string&)> naziv, int sirinaNaziva)
{
    PoljeSifreDokumenta s;
    s.polje = DodajPoljeDokumenta(vlasnik, roditelj, polje, natpis, x, y, sirina, lijevoNatpisa);
    // With `x` 100 and `sirina` 60 the button stands at 162 and the name at 186.
    s.gumb = MakeControl<TButton>(vlasnik, roditelj, "bt" + polje, x + sirina + 2, y, 21, 21);
    s.gumb->SetCaption("...");
    s.gumb->TabStop = false;
    s.naziv = MakeControl<TEdit>(vlasnik, roditelj, "ed" + polje, x + sirina + 26, y, sirinaNaziva, 21);
    s.naziv->ReadOnly = true;
    s.naziv->TabStop = false;
    // The wrapper trims the code before the look-up, so padding blanks do not matter to `naziv`,
    // which must hold a callable function.
    PoveziPoljeSifre(s.polje, s.gumb, s.naziv, std::move(izbornik), [naziv = std::move(naziv)](const std::string& k) {
        return naziv(Trim(k));
    });
    return s;
}

}  // namespace kontaro
