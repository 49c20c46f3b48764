#pragma once
// The shared wait window of long operations: opened, changed and closed
// through CekajProzor; at most one is open.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Notebook.h"

#include <string>
#include <vector>

namespace kontaro {

class Tfm0005500Cekaj : public TForm {
public:
    explicit Tfm0005500Cekaj(TComponent* AOwner);
    TScrollBox* spaTekst;
    TImage* imgSlika;
    TLabel* lbPoruka;
    // "otvori"/"promjeni" show the texts [caption, message]; "zatvori" frees the window.
    void Prikazi(const std::string& akcija, const std::vector<std::string>& tekstovi);
};

// Whether the wait window is open, and the window itself (null when closed).
inline bool CekajOtvoren = false;
inline Tfm0005500Cekaj* fm0005500Cekaj = nullptr;

// "otvori", "promjeni" or "zatvori"; texts [caption (empty: "Pričekajte ..."), message].
void CekajProzor(const std::string& akcija, const std::vector<std::string>& tekstovi);

}  // namespace kontaro
