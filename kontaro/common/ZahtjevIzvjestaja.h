#pragma once
// The report request window: the criteria of one or more reports, a tab
// each, above the panel every request shares: where the report goes
// (`rgLokacija`: "Ekran", "Pisač, fax"), "Broj &kopija" (1 to 1000),
// "Promjena pisača", "Is&pis" (the default button) and "I&zlaz".
//
// What a request window promises:
// - "Is&pis" calls NapraviIzvjestaj with the shown tab's index. That routine
//   checks the tab's criteria (ProvjeriBroj, ProvjeriUnos: a message, the
//   focus back, a silent stop), builds a new report from them and hands it
//   to Izvjesti, which sends it to the preview or the printer with the
//   requested copies.
// - While a report is being prepared for the screen, "I&zlaz" is disabled and
//   a close request is refused and minimises the window (PromijeniBrojPregleda counts
//   the runs; the report may read the window's controls all that time). A
//   request that sets `pregledDrziProzor` counts each report form's preview
//   until that preview window goes, not only while it is prepared.
// - Nothing fails silently: a report that cannot be made, or a printer that
//   fails, says so ("Izvještaj nije napravljen!" with the cause); a report
//   with nothing to print says "Izvještaj je prazan: nema podataka za ispis.".
// - IzaberiIzvjestaj(n) shows tab n (0-based); other numbers change nothing.
// - A code picked for one of its edits (a code field of the criteria) arrives
//   on activation, as the picker protocol says.
//
// A request derives from TfmZahtjevIzvjestaja, adds its tabs with
// DodajStranicu and its criteria on them, and implements NapraviIzvjestaj:
//
//   void NapraviIzvjestaj(int) override {
//       ProvjeriBroj(edOd); ProvjeriBroj(edDo);
//       Tfm1501102OpcineRep izvjestaj(*this);
//       Izvjesti(izvjestaj.ispis.qrIspis);
//   }

#include "kontaro/common/_0010100Pozivi.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/PrinterDialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <string>

namespace kontaro {

class TObrazacIzvjestaja;

// The account row of the report by accounts ("po kontima"): its edit, its picker's "..." and its name.
struct RedKonta {
    TEdit* konto;
    TButton* gumb;
    TEdit* naziv;
};

class TfmZahtjevIzvjestaja : public TForm, public IIzborIzvjestaja {
public:
    ~TfmZahtjevIzvjestaja() override;

    void IzaberiIzvjestaj(int izvjestaj) override;

    TPageControl* PageControl;
    TRadioGroup* rgLokacija;  // 0 the screen, 1 the printer
    TLabel* lbKopije;
    TEdit* edKopije;
    TUpDown* udKopije;
    TBitBtn* bbPromjenaPisaca;
    TBitBtn* bbIspis;
    TBitBtn* bbIzlaz;
    TPrinterSetupDialog* PrinterSetupDialog1;

    bool NaEkran() const { return rgLokacija->ItemIndex() != 1; }
    // The copies typed (blanks aside, kept within 1..1000; what cannot be read counts as the up-down's).
    int BrojKopija() const;
    // Counts the screen runs being prepared; "I&zlaz" is enabled only while there are none.
    void PromijeniBrojPregleda(int promjena);
    int BrojPregleda() const { return brojPregleda_; }

    void bbIspisClick(TObject* Sender);

protected:
    // A window `sirina` wide whose tabs are `visina` high, captioned `naslov`.
    TfmZahtjevIzvjestaja(TComponent* AOwner, const std::string& naslov, int sirina = 440, int visina = 220);

    // A tab of criteria (its controls go onto the returned sheet).
    TTabSheet* DodajStranicu(const std::string& ime, const std::string& natpis);
    // Checks the criteria of tab `izvjestaj`, makes its report and hands it to Izvjesti.
    virtual void NapraviIzvjestaj(int izvjestaj) = 0;
    // The report to the preview (while it is prepared "I&zlaz" is disabled) or
    // to the printer, with the requested copies; a printer's failure raises.
    // A report with no page opens no preview and prints nothing, and says so.
    void Izvjesti(report::TQuickRep& izvjestaj);
    // The same for a report form; a run that fails closes the preview it had opened.
    void Izvjesti(TObrazacIzvjestaja& izvjestaj);
    // The same for a report form the request hands over: it lives until its
    // preview window goes (or, printed, until the print is done).
    void Izvjesti(std::unique_ptr<TObrazacIzvjestaja> izvjestaj);
    // A report form's preview keeps "I&zlaz" disabled (and closing minimising) while it is open.
    bool pregledDrziProzor = false;

    // The bottom panel named and hinted as the report dialogs have it ("edBrojKopija",
    // "upDownBrojKopija"), the two places side by side with "Pisač, fax" whole.
    void DonjiPanelKaoKodIzvjestaja();
    // Controls of a tab of criteria, named `ime`, with a tab stop.
    TLabel* DodajNatpis(TWinControl* s, const std::string& ime, int x, int y, int w, const std::string& tekst);
    TEdit* DodajPolje(TWinControl* s, const std::string& ime, int x, int y, int w);
    TCheckBox* DodajKvacicu(TWinControl* s, const std::string& ime, int x, int y, int w, const std::string& tekst,
                            bool kvacica = false);
    // A radio group of `stavke` in `stupaca` columns, the first one chosen.
    TRadioGroup* DodajIzbor(TWinControl* s, const std::string& ime, int x, int y, int w, int h,
                            const std::string& tekst, std::initializer_list<const char*> stavke, int stupaca = 1);
    // "Upišite konto za specifikaciju" at `y` on `s`: the account's edit "ed<stem>Konto" takes
    // digits (FiltarKonta: the picker's key opens the accounts' picker), "bt<stem>Konto" opens it
    // too, and "ed<stem>Nazivkonta" beside them is read-only.
    RedKonta DodajKonto(TWinControl* s, const std::string& stem, int y);

private:
    int brojPregleda_ = 0;
    std::shared_ptr<bool> ziv_ = std::make_shared<bool>(true);
};

}  // namespace kontaro
