#pragma once
// The rebuild window ("Usklađivanje evidencije stanja zaliha"): the method in
// force, the run under the goods lock with its status panel (warehouse and
// article, progress, "Pre&kid"), the final message; the view and the reports
// opened from it. The run itself is UskladiZalihe.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm2400401UskladRob : public TForm {
public:
    explicit Tfm2400401UskladRob(TComponent* AOwner);

    TPanel *paOpcije, *paTipke, *paStatus;
    TLabel *lbTekst, *lbMetoda, *lbSkladiste, *lbArtikl;
    TBitBtn *bbUskladjivanje, *bbPregledStanja, *bbIspis, *bbIzlaz, *bbPrekidKorisnika;
    TProgressBar* progr1;

    bool UToku() const { return uToku_; }
    void bbUskladjivanjeClick(TObject* Sender);

private:
    void Izgled(bool rad);
    void Korak(int skladiste, int sifra);
    // Messages every so many steps without moving the progress bar; a stop throws.
    void Obrada();

    TData rad_;     // the work: stock rows, lines, heads, the lock
    TData nazivi_;  // warehouse and article names for the status panel
    bool uToku_ = false;
    bool prekid_ = false;
    int koraka_ = 0;
};

}  // namespace kontaro
