#pragma once
// The automatic matching window of the two ledgers ("Automatska
// zatvaranja"), one design for both sides: the rule, the partner selection,
// the run with its progress bars and stop button, and the result message.
//
// What the window promises:
// - Three TData copies: the partner walk, the invoice-side walk, the sums and
//   the lock (first); the payment walk and the appends (second); the storno
//   and name look-ups (third).
// - A run holds the ledger's lock from start to end, shows its progress in
//   place of the buttons, and refuses to close the window; the rest of the
//   program stays usable. "Pre&kid" stops it at the next pass or document;
//   what was written stays. The result message tells how the run ended.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledgers/AutomatskoZatvaranje.h"
#include "kontaro/subledgers/Saldakonti.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Notebook.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class TfmAutoZatvaranje : public TForm, private TTijekZatvaranja {
public:
    const StranaSaldakonti& Strana() const { return strana_; }
    bool UToku() const { return uToku_; }
    int IzabraniPartner() const { return izabraniPartner_; }
    const RezultatZatvaranja& Rezultat() const { return rezultat_; }

    TScrollBox* ScrollBox1;
    TRadioGroup *rgTipZatvaranja, *rgTipKriterija;
    TEdit *edOdParAbec, *edDoParAbec, *edOdParSifra, *edDoParSifra, *edParNaziv;
    TCheckBox* cbParNaziv;
    TLabel* lbParNaziv;
    TPanel *paTipke, *paStatus;
    TBitBtn *bbZatvaranje, *bbIspis, *bbPregledZatvaranja, *bbIzlaz, *bbPrekidKorisnika;
    TLabel *lbIznosZatvaranja, *lbPartner, *lbUplate;
    TProgressBar *progrPartneri, *progrRacuni, *progrUplate;

    void rgTipZatvaranjaClick(TObject* Sender);
    void edParNazivChange(TObject* Sender);
    void bbZatvaranjeClick(TObject* Sender);
    void bbPrekidKorisnikaClick(TObject* Sender) { (void)Sender, prekinuto_ = true; }

protected:
    TfmAutoZatvaranje(TComponent* AOwner, const StranaSaldakonti& strana);

private:
    void NapraviProzor();
    void NapraviKriterije();
    void NapraviStatus();
    // The partners of the criteria on the first copy; false after a refused input.
    void OdaberiPartnere();
    void PrikaziStatus(bool prikazi);
    TTable* TablicaDokumenata(const TData& d) const { return d.Tablica("ta" + strana_.dokumenti); }
    TTable* TablicaZatvaranja(const TData& d) const { return d.Tablica("ta" + strana_.zatvaranja); }
    TTable* Brava() const { return prvi_.Tablica("ta" + strana_.brava); }

    // What the run tells the window.
    void Partner(const std::string& naziv) override;
    void Partneri(int pozicija, int ukupno) override;
    void Dokumenti(int pozicija, int ukupno) override;
    void Uplate(int pozicija, int ukupno) override;
    void Zatvoreno(Currency ukupno) override;
    void ObradiPoruke() override;
    bool Prekinuto() override { return prekinuto_; }

    const StranaSaldakonti& strana_;
    TData prvi_, drugi_, treci_;
    std::string osnovniNaslov_;
    int izabraniPartner_ = 0;
    bool uToku_ = false;
    bool prekinuto_ = false;
    RezultatZatvaranja rezultat_;
};

}  // namespace kontaro
