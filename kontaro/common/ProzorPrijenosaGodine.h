#pragma once
// The window of a carry-over from an earlier year (the opening stock, the
// subledgers' opening balance): the firm's earlier year folders to choose
// from, "Prijenos" and "I&zlaz", and while a run goes its status panel with
// the count carried, a status line, the progress and "Pre&kid". The run and
// its messages are the window's own; this frame keeps the choice, the
// question, the run's state and the end common to both.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <exception>
#include <string>

namespace kontaro {

class TfmPrijenosGodine : public TForm {
public:
    TLabel *lbObavijest, *lbGodina;
    TComboBox* cbGodina;
    TPanel *ScrollBox1, *paTipke, *paStatus;
    TBitBtn *bbPoSaldo, *bbIzlaz, *bbPrekidKorisnika;
    TLabel *lbBrojPrijenosa, *lbStatusPrijenosa;
    TProgressBar* progr1;

    bool UToku() const { return uToku_; }
    virtual void bbPoSaldoClick(TObject* Sender) = 0;

protected:
    // The user's stop request, thrown from a step of the run.
    struct PrekidKorisnika {};
    enum KrajPrijenosa { Zavrseno, Neuspjelo, VecPreneseno };

    // Messages are processed every `korakaPoObradi` steps of a run.
    TfmPrijenosGodine(TComponent* AOwner, const std::string& naslov, int pomoc, int korakaPoObradi);

    // The chosen year, or "" after "Niste odabrali nijednu godinu!".
    std::string IzabranaGodina() const;
    // "Početak operacije prijenosa početnog stanja iz …" answered "Prijenos".
    static bool PotvrdiPrijenos(const std::string& izvor);
    static void JaviVecPreneseno();
    // The run begins: its state reset, the status panel shown.
    void PocniRad();
    // One step: messages every few steps; a stop request throws PrekidKorisnika.
    void Obradi();
    // The run ends: the buttons back; an earlier carry-over or a failure says
    // so (a failure's error thrown on after its message). True when it ended.
    bool ZavrsiRad(KrajPrijenosa kraj, std::exception_ptr greska);

    bool prekid_ = false;

private:
    void UcitajGodine();
    void Izgled(bool rad);

    const int korakaPoObradi_;
    bool uToku_ = false;
    int koraka_ = 0;
};

}  // namespace kontaro
