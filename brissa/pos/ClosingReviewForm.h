#pragma once
// The reviews of what the Z closings wrote: by closing (TPregledForm, one
// row per closing of RN4.DB) and by day (TPregled2Form, one row per day of
// RN5S.DB). For the chosen row they show its breakdowns by user, by date or
// closing and user, by date or closing, by article, by tariff, its
// documents and their lines, and print the users' recapitulation, the
// article list and the tax recapitulation on the receipt printer.

#include "brissa/pos/ReviewForm.h"

namespace brissa {

class TPregledZakljucaka : public TPregledBaza {
public:
    // dnevni: the review by day.
    TPregledZakljucaka(TComponent* AOwner, bool dnevni);

    const bool Dnevni;
    // The master (RN4.DB or RN5S.DB) and the pages' tables.
    std::unique_ptr<TMyTable> tRN4, tKorisnici, tRN3, tRN4S, tArtikli, tPorezi, tRN2, tRN2s;
    TMyDBGrid* gZbirno;

    void FormShow(TObject* Sender);
    std::vector<std::string> SadrzajIspisa(int page) override;

protected:
    void NakonIspisa() override;

private:
    std::unique_ptr<TDataSource> sRN4_, sRN2_;
};

class TPregledForm : public TPregledZakljucaka {
public:
    explicit TPregledForm(TComponent* AOwner) : TPregledZakljucaka(AOwner, false) {}
    ~TPregledForm() override;
};

class TPregled2Form : public TPregledZakljucaka {
public:
    explicit TPregled2Form(TComponent* AOwner) : TPregledZakljucaka(AOwner, true) {}
    ~TPregled2Form() override;
};

extern TPregledForm* PregledForm;
extern TPregled2Form* Pregled2Form;

// Open the reviews beside the main window (made once).
void OtvoriPregled();
void OtvoriPregled2();

}  // namespace brissa
