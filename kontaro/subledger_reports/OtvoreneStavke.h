#pragma once
// Which documents of a partner are open on a date, written into the pair of
// work tables the open-item cards print from: per invoice the invoice, the
// payments matched to it, its notices with theirs; then the parts of the
// partner's payments no matching takes. Cancelled documents and stornos are
// never written. A matching counts only when its payment exists and is dated
// up to the date: a matching whose payment is gone paid nothing.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledger_reports/StranaIzvjestaja.h"
#include "platform/base/Currency.h"

#include <string>
#include <vector>

struct RadneTabliceZatvaranja;

class TOtvoreneStavke {
public:
    // `naDan` off: no date limits anything; `zatvorene`: settled invoices are written too.
    TOtvoreneStavke(const StranaIzvjestaja& strana, bool naDan, TDateTime datum, bool zatvorene,
                    RadneTabliceZatvaranja& radne);
    // The rows of one partner; nothing when it has nothing to show.
    void Partner(int sifra, const std::string& naziv);

private:
    struct Uplata {
        int knjizenje;
        double iznos;
    };
    struct Dokument {
        int knjizenje, godina, broj;
        TDateTime datum;
        double iznos;
    };
    bool Kasni(TDateTime datum) const { return naDan_ && datum > datum_; }
    bool Storniran(int knjizenje);
    // The matchings of a document that count, with their sum.
    Currency Placeno(int knjizenje, std::vector<Uplata>& uplate);
    void Red(int godina, int broj, int knjizenje, double iznosRn, double iznosPl);

    const StranaIzvjestaja& strana_;
    const bool naDan_, zatvorene_;
    const TDateTime datum_;
    RadneTabliceZatvaranja& radne_;
    // Cursors of their own: invoices; notices and payments; cancellations; documents by posting; matchings.
    TData racuni_, ostali_, storna_, poKnjizenju_, zatvaranja_;
    TTable *tRacuni_, *tOstali_, *tStorna_, *tPoKnjizenju_, *tZatvaranja_;
    int partner_ = 0;
    std::string naziv_;
    bool upisan_ = false;  // the partner has its row
};
