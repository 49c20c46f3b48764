#pragma once
// Payment of the sale screen's current receipt: in cash, or partly in cash
// and partly by one other kind of PLACANJE.DB. Writes the kind, the cash
// part and a card number into the head and returns the amount handed over.
// The dialog sits over the lower part of the sale screen and grows downwards
// (client height 58 to 311) when more than cash is needed.
//
// Amount fields take an amount or an expression; "12.50" (a full stop before
// one or two final digits) reads as 12,50. A head that cannot be written
// keeps the payment open with a message; another kind may not pay more than
// the receipt's total.

#include "brissa/components/FormBase.h"
#include "brissa/components/MyDBGrid.h"
#include "brissa/components/MyTable.h"
#include "platform/db/DataSource.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"

#include <memory>
#include <optional>
#include <string>

namespace brissa {

class TDudeForm;

class TNaplata : public TMyFormX {
public:
    explicit TNaplata(TComponent* AOwner);
    ~TNaplata() override;

    TPanel* pGotovina;
    TEdit* eGotovina;
    TButton* CheckBtn1;
    TPanel* pOstalo;
    TMyDBGrid* gPlacanje;
    TEdit* eOstalo;
    TButton* CheckBtn2;
    TButton* KartaBroj;
    TLabel* lBrojKartice;
    std::unique_ptr<TMyTable> tPlacanje, tPlacanje2;
    std::unique_ptr<TDataSource> sPlacanje;

    // The receipt being paid (the sale screen's head) and the screen that writes it.
    TDudeForm* Kasa = nullptr;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void FormKeyPress(TObject* Sender, TChar& Key);
    void eGotovinaEnter(TObject* Sender);
    void UnosGotovine(TObject* Sender);
    void eOstaloEnter(TObject* Sender);
    void UnosOstalog(TObject* Sender);
    void PopuniBrojKartice(TObject* Sender);
    void Prosiri(bool ostalo);
};

extern TNaplata* Naplata;
extern double IznosRacuna;
extern double UplacenoGotovinom;
extern double UplacenoOstalim;
extern int VrstaGotovine;
extern double Uplata;

// The amount paid for the sale screen's current receipt, or -1 when the payment was cancelled.
double Naplati();
double Naplati(TDudeForm& kasa);
// The Code of the cash kind: Sifra "01", else Opis "Gotovina", else 1.
int NadjiVrstuGotovine();
// An amount field's text as an amount; none when it cannot be evaluated.
std::optional<double> ProcitajIznos(const std::string& text);

}  // namespace brissa
