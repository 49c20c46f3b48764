#pragma once
// The statements a user designs are the entries of code list "tipzavrac":
// their names, the check of a typed statement code and the code field of the
// windows that choose one (the rows' entry dialog and the layout print).

#include <string>

class TTable;
class TEdit;
class TButton;
class TLabel;
class TComponent;
class TWinControl;

namespace kontaro {

// The statement's name, empty when `sifra` is no whole number or no entry of
// "tipzavrac"; `vri` is a cursor on `vri_sif`.
std::string NazivZavrac(TTable* vri, const std::string& sifra);
// The statement code typed in `edit`: a whole number (ProvjeriBroj) and an
// entry of "tipzavrac", else "Navedeni izvještaj ne postoji u popisu!", the
// focus back and a silent abort.
int ProvjeriZavrac(TTable* vri, TEdit* edit);
// A statement's code field: the name beside it follows the code, a letter key
// opens the picker of "tipzavrac" with that key, the "..." button opens it
// empty; the chosen code arrives when the window is activated again.
void PoveziZavrac(TTable* vri, TEdit* sifra, TButton* gumb, TEdit* naziv);

// Such a field built on `roditelj`: the label `lbTipZavrac` above the code
// `edTipZavrac`, its "..." `btTipZavrac` and the name `edNazivZavrac` beside.
struct PoljeZavrac {
    TLabel* natpis;
    TEdit* sifra;
    TButton* gumb;
    TEdit* naziv;
};
PoljeZavrac DodajPoljeZavrac(TComponent* vlasnik, TWinControl* roditelj, TTable* vri, const std::string& natpis,
                             int lijevo, int vrh, int sirina);

}  // namespace kontaro
