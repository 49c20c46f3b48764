#pragma once
// The Z closing: every receipt left in the receipt tables (RN.DB heads,
// RNS.DB lines) moves into the archive (RN2.DB, RN2S.DB) and into the
// summaries of a numbered closing (RN3, RN3S, RN4, RN4S, RN5, RN7) and of its
// days (RN5S, RN6, RN6S, RN8), and leaves the receipt tables. It prints
// nothing; the reviews by closing and by day read what it wrote.
//
// Each receipt moves in one transaction of the local database: its archive
// copy, its summary rows and its deletion are written together or not at
// all, so a closing broken off anywhere leaves every receipt either wholly
// closed or untouched, never counted twice.
//
// The closing does not start while a receipt with lines is unpaid (it is
// named), nor while another copy of the program holds the receipt tables.

#include "brissa/components/FormBase.h"
#include "brissa/components/MyTable.h"
#include "platform/vcl/ExtCtrls.h"

#include <memory>

class TPieGauge;

class TZakljucakForm : public TMyFormX {
public:
    explicit TZakljucakForm(TComponent* AOwner);
    ~TZakljucakForm() override;

    std::unique_ptr<TMyTable> tRN, tRNS, tRN2, tRN2S, tRN3, tRN3S, tRN4, tRN4S, tRN5, tRN5s, tRN6, tRN6s, tRN7,
        tRN8, tPorez, tPlacanje2;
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
    void Prenesi();
    bool MozeZapoceti();
};

extern TZakljucakForm* ZakljucakForm;
// The number of the closing being made, and the code of the cash payment kind.
extern int BrojZakljucka;
extern int KodGotovine;

// Opens the closing (made once, its tables opened first) as a modal window.
void OtvoriZakljucak();
