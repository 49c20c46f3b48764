#pragma once
// The common report preview: one window per report shown, in which the
// user pages, zooms, prints and chooses the printer. Pages appear while the
// report is still being prepared.

#include <memory>
#include <string>

#include "kontaro/common/_0002000PreviewKontrola.h"
#include "platform/report/PageModel.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/PrinterDialogs.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm0002000Preview : public TForm {
public:
    explicit Tfm0002000Preview(TComponent* AOwner);
    ~Tfm0002000Preview() override;

    TPanel* paTipke;
    TLabel* lbStranicaNatpis;
    TEdit* edStranica;
    TUpDown* spinStranica;
    TLabel* lbStranica;
    TLabel* lbUvecanjeNatpis;
    TEdit* edUvecanje;
    TUpDown* spinUvecanje;
    TSpeedButton* sbIspis;
    TButton* btPrikaziStranicu;
    TButton* btUvecajNaSirinu;
    TBitBtn* bbIzborPisaca;
    TBitBtn* bbIzlaz;
    TQRPreview* QRPreview;
    TPrinterSetupDialog* PrinterSetupDialog1;

    // Attaches the report's pages (those already made and those to come).
    void PrikaziStranice(std::shared_ptr<report::TPreparedPages> stranice);
    // The window state of the work windows when the preview was made.
    TWindowState ZapamcenoStanje() const { return zapamcenoStanje_; }

private:
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void FormResize(TObject* Sender);
    void edStranicaChange(TObject* Sender);
    void spinStranicaChange(TObject* Sender);
    void edUvecanjeChange(TObject* Sender);
    void spinUvecanjeChange(TObject* Sender);
    void sbIspisClick(TObject* Sender);
    void btPrikaziStranicuClick(TObject* Sender);
    void btUvecajNaSirinuClick(TObject* Sender);
    void bbIzborPisacaClick(TObject* Sender);
    void bbIzlazClick(TObject* Sender);
    void StranicaGotova(int brojStranica);
    void RasporediKontrole();

    TWindowState zapamcenoStanje_ = wsNormal;
    // Page listeners outlive the window when it closes before the report is
    // ready; they check this first.
    std::shared_ptr<bool> ziv_ = std::make_shared<bool>(true);
};

// Makes a preview window for the report's pages, captioned
// "Pregled izvještaja - " + naslov, and shows it.
Tfm0002000Preview* Pozovi0002000Preview(std::shared_ptr<report::TPreparedPages> stranice, const std::string& naslov);

}  // namespace kontaro
