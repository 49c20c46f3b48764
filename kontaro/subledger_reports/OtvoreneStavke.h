#pragma once
// Which documents of a partner are open on a date, written into the pair of
// work tables an open-item report prints from. For the cards and the
// statement letter: per invoice the invoice, the payments matched to it, its
// notices with theirs; then the parts of the partner's payments no matching
// takes. For the ageing: per open invoice the invoice and each of its notices
// with the part paid up to the date. Cancelled documents and stornos are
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
    // The rows of one partner's card; nothing when it has nothing to show.
    void Partner(int sifra, const std::string& naziv);
    // The ageing's rows of one partner: an invoice open on the date (its own,
    // or one of its notices) with every notice that is not cancelled, whatever
    // their dates; `iznosPl` is the part paid up to the date.
    void PartnerDospijeca(int sifra, const std::string& naziv);

private:
    struct Uplata {
        int knjizenje;
        double iznos;
    };
    bool Kasni(TDateTime datum) const { return naDan_ && datum > datum_; }
    bool Storniran(int knjizenje);
    // The matchings of a document that count, with their sum.
    Currency Placeno(int knjizenje, std::vector<Uplata>& uplate);
    void Red(int godina, int broj, int knjizenje, double iznosRn, double iznosPl);
    void Pocni(int sifra, const std::string& naziv);
    // The partner's invoices (on the invoices' cursor) and the notices of one (on the other).
    void Racuni(int sifra);
    void Obavijesti(int godina, int broj);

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
