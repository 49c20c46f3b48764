#pragma once
// The frame of the payroll's long runs (the deletion of old data, the payroll
// calculation): the criteria area above the button panel, and while a run goes
// the status panel in its place with the run's title, the current item, the
// progress and "Pre&kid". The run's notes go line by line into the window's
// notes memo; the stop button is noticed between items, where a question lets
// the user go on or stop. While a run goes the window is not closed and no
// command of it starts.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <chrono>
#include <exception>
#include <functional>
#include <string>

namespace kontaro {

class TfmOkvirObracuna : public TForm {
public:
    TPanel* ScrollBox1;  // the criteria, disabled during a run
    TMemo* edZabiljeske = nullptr;
    TPanel *paTipke, *paStatus;
    TLabel *lbPoruka, *lbPoruka2;
    TProgressBar* progres;
    TBitBtn* bbPrekidKorisnika;

    bool UToku() const { return uToku_; }
    bool PrekidKorisnika = false;

    // Appends one line to the notes; any error is ignored. During a run the lines reach the
    // memo a few times a second (each time the memo takes its whole text again), and all of
    // them before a question and when the run ends.
    void DodajZabiljesku(const std::string& tekst);
    // Lets pending window messages run; after "Pre&kid" asks `pitanje`
    // ("Nastavak" goes on, "Prekid" stops the run through its clean-up).
    void ProvjeriPrekid(const std::string& pitanje);

    // How a run ended.
    enum class Kraj { Zavrseno, Prekinuto, Neuspjelo };
    struct Ishod {
        Kraj kraj = Kraj::Neuspjelo;
        std::exception_ptr greska;  // the error that ended it, for the program's error display
    };
    // Runs `rad` in the running state and returns to idle however it ends;
    // `rad` returns false when it ended early on its own (a lock not taken).
    Ishod Izvedi(const std::function<bool()>& rad);

protected:
    // `kriteriji` and `tipke`: the heights of the criteria area and the button panel.
    TfmOkvirObracuna(TComponent* AOwner, int sirina, int kriteriji, int tipke);

private:
    void Izgled(bool rad);
    // The lines not yet in the memo go there.
    void PrikaziZabiljeske();
    bool uToku_ = false;
    std::string naCekanju_;
    std::chrono::steady_clock::time_point prikazano_;
};

}  // namespace kontaro
