#pragma once
// The X report: the turnover of the receipts still in the receipt tables
// (everything since the last Z closing) added into the five X tables
// (XRN3, XRN3S, XRN4, XRN4S, XRN5), emptied first at every preparation; the
// receipts stay as they are. "Pregled stanja (X)" opens their review.

#include "brissa/components/FormBase.h"
#include "brissa/components/MyTable.h"
#include "brissa/pos/ReceiptSums.h"
#include "platform/vcl/ExtCtrls.h"

#include <memory>

namespace brissa {

class TPieGauge;

class TVelikiXForm : public TMyFormX {
public:
    explicit TVelikiXForm(TComponent* AOwner);
    ~TVelikiXForm() override;

    std::unique_ptr<TMyTable> tRN, tRNS, tRN3, tRN3S, tRN4, tRN4S, tRN5, tPlacanje2;
    TMyBitBtn* Zakljuci;   // "Pripremi stanje (X)"
    TMyBitBtn* bProvjeri;  // "Pregled stanja (X)"
    TPieGauge* Progres;
    TBevel* Bevel1;
    // The code of the cash payment kind, found at each preparation.
    int KodGotovineX = 0;

    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    // Prepares the X tables from the receipts.
    void ZakljuciClick(TObject* Sender);
    void bProvjeriClick(TObject* Sender);
    // Adds the current head of tRN with its lines (the summary rows keyed by
    // payment and article are written at the end of each hundred); false
    // (after the error's text) when it failed.
    bool ZbrojiRacun();

private:
    TZbrojeviSkupine zbrojevi_;
};

extern TVelikiXForm* VelikiXForm;

// Opens the X report (made once, its tables opened first) as a modal window.
void OtvoriVelikiX();

}  // namespace brissa
