#pragma once
// The Z closing: every receipt left in the receipt tables (RN.DB heads,
// RNS.DB lines) moves into the archive (RN2.DB, RN2S.DB) and into the
// summaries of a numbered closing (RN3, RN3S, RN4, RN4S, RN5, RN7) and of its
// days (RN5S, RN6, RN6S, RN8), and leaves the receipt tables. It prints
// nothing; the reviews by closing and by day read what it wrote.
//
// Each receipt's archive copy, summary rows and deletion are written in one
// transaction of the local database, together or not at all, so a closing
// broken off anywhere leaves every receipt either wholly closed or
// untouched, never counted twice. The receipts go a hundred to the first
// transaction, then twice as many to each next one up to 800 (one write to
// the disk per batch, not per receipt); when a batch fails, its receipts go
// again one per transaction, up to the receipt that fails, whose error is
// shown.
//
// The closing does not start while a receipt with lines is unpaid (it is
// named), nor while another copy of the program holds the receipt tables.

#include "brissa/components/FormBase.h"
#include "brissa/components/MyTable.h"
#include "brissa/pos/ReceiptSums.h"
#include "platform/vcl/ExtCtrls.h"

#include <map>
#include <memory>

namespace brissa {

class TPieGauge;

class TZakljucakForm : public TMyFormX {
public:
    explicit TZakljucakForm(TComponent* AOwner);
    ~TZakljucakForm() override;

    std::unique_ptr<TMyTable> tRN, tRNS, tRN2, tRN2S, tRN3, tRN3S, tRN4, tRN4S, tRN5, tRN5s, tRN6, tRN6s, tRN7, tRN8,
        tPorez, tPlacanje2;
    TMyBitBtn* Zakljuci;
    TPieGauge* Progres;
    TBevel* Bevel1;

    void FormShow(TObject* Sender);
    void ZakljuciClick(TObject* Sender);
    // Moves the current head of tRN with its lines into the archive and the
    // summaries and deletes it, all in one transaction; false (after the
    // error's own text) when it failed and nothing of it was kept.
    bool PrenesiRacun();

private:
    // The rates of a tax tariff, read once per run.
    struct Stope {
        double potrosnja = 0, pdv = 0;
    };
    const Stope& StopeTarife(int tarifa);
    std::map<int, Stope> stope_;
    // The summary rows of the receipts of the open transaction.
    TZbrojeviSkupine zbrojevi_;

    void Prenesi();
    // The current head moved and deleted, inside the open transaction.
    void PrenesiTekuci();
    // Up to `koliko` receipts from the first in one transaction; false when
    // one failed and the transaction was rolled back (nothing is shown).
    bool PrenesiSkupinu(int koliko);
    void Ponisti();
    bool MozeZapoceti();
};

extern TZakljucakForm* ZakljucakForm;
// The number of the closing being made, and the code of the cash payment kind.
extern int BrojZakljucka;
extern int KodGotovine;

// Opens the closing (made once, its tables opened first) as a modal window.
void OtvoriZakljucak();

}  // namespace brissa
