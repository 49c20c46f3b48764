#pragma once
// What the article-card reports share: the articles and items chosen by the
// criteria, the descriptions of documents and code lists, and a card's
// quantities and values shown on its six labels.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/stock/IzborKarticaRobe.h"
#include "kontaro/stock/KarticeRobe.h"
#include "kontaro/stock/OpisDokumentaRobe.h"
#include "platform/report/QuickRep.h"

namespace kontaro {

// The labels of a card's totals: quantities in, out and in stock, values in, out and their balance.
struct NatpisiPrometa {
    report::TQRLabel *ulaz, *izlaz, *stanje, *iznosUlaz, *iznosIzlaz, *saldo;
    void Prikazi(const PrometArtikla& p) const;
};

// A report over the article cards: one line of the report per chosen article.
class TIzvjestajKarticaRobe : public TObrazacIzvjestaja {
protected:
    explicit TIzvjestajKarticaRobe(const KriterijiKarticaRobe& k);

    TIzborKarticaRobe izbor_;
    const KriterijiKarticaRobe& k_;
    TTable *roba_, *stavrob_;
    TOpisDokumentaRobe opis_;
};

}  // namespace kontaro
