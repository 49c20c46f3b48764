#pragma once
// The review of the prepared X tables: the totals row of XRN4.DB on top,
// four pages (by user, by date and user, by date, by article), and the
// prints of pages 0 (users' recapitulation) and 3 (article list).

#include "brissa/pos/ReviewForm.h"

class TDBText;

namespace brissa {

class TPregledXForm : public TPregledBaza {
public:
    explicit TPregledXForm(TComponent* AOwner);
    ~TPregledXForm() override;

    std::unique_ptr<TMyTable> tRN4, tRN5, tRN3, tRN4S, tRN3s;
    TDBText *tRacuna, *tGotovina, *tUkupno;

    void FormShow(TObject* Sender);
    std::vector<std::string> SadrzajIspisa(int page) override;

private:
    std::unique_ptr<TDataSource> sRN4_;
};

extern TPregledXForm* PregledXForm;

// Opens the review (made once, its tables opened first) over the X window.
void OtvoriPregledX();

}  // namespace brissa
