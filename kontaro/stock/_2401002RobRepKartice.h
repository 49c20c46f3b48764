#pragma once
// The article cards ("Kartice artikala"): for each chosen article with items
// in the range asked, its heading, one line per item with its document,
// giver, receiver, quantities, price and values, and the card's totals with
// the stock and value balance. With "Svaka kartica na novoj strani" every
// card begins a page, its pages count from 1 and the title block heads each
// page; without it the pages count through the report under one title block.

#include "kontaro/stock/IzvjestajKarticaRobe.h"
#include "platform/report/QuickRep.h"

#include <memory>
#include <unordered_map>

namespace kontaro {

class Tfm2401002RobRepKartice : public TIzvjestajKarticaRobe {
public:
    explicit Tfm2401002RobRepKartice(const KriterijiKarticaRobe& k);
    ~Tfm2401002RobRepKartice() override;

    // The cards printed in the last run.
    int BrojKartica() const { return kartica_; }

private:
    void rbDetailBeforePrint(bool& ispisi);
    void rbSubDetailNeedData(bool& vise);
    // The texts of a posting's document line and its date, read once per posting.
    struct Linija {
        RedDokumentaRobe red;
        std::string datum;
    };
    const Linija& LinijaDokumenta(int knjizenje);

    std::unordered_map<int, Linija> linije_;
    bool stavke_ = false;  // the current article's card is printed
    int stranica_ = 0, kartica_ = 0;
    PrometArtikla promet_;
    report::TQRChildBand* naslovStranice_ = nullptr;
    report::TQRLabel *artikl_, *generalije_;
    report::TQRLabel *knjizenje_, *datum_, *dokument_, *temeljnica_, *daje_, *prima_, *opisknj_;
    report::TQRLabel *ulaz_, *izlaz_, *cijena_, *iznosUlaz_, *iznosIzlaz_;
    report::TQRLabel *karticaUlaz_, *karticaIzlaz_, *karticaIznosUlaz_, *karticaIznosIzlaz_, *karticaSaldo_,
        *karticaIznosSaldo_;
};

}  // namespace kontaro
