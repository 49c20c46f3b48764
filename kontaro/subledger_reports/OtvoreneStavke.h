#pragma once
// Which documents of a partner are open on a date, written into the pair of
// work tables an open-item report prints from. For the cards and the
// statement letter: per invoice the invoice, the payments matched to it, its
// notices with theirs; then the parts of the partner's payments no matching
// takes. For the ageing: per open invoice the invoice and each of its notices
// with the part paid up to the date. Cancelled documents and stornos are
// never written. A matching counts only when its payment exists and is dated
// up to the date: a matching whose payment is gone paid nothing.
//
// The ledger's documents and matchings are read once, when the build starts,
// in one pass of each table; the rows of a partner go into the work
// tables in short writes of a few partners' rows each.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledger_reports/StranaIzvjestaja.h"
#include "platform/base/Currency.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kontaro {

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
    // Writes the rows still kept back; the walk over the partners ends with it.
    void Dovrsi();

private:
    struct Uplata {
        int knjizenje;
        double iznos;
    };
    // A document as the build needs it; a null number reads as 0.
    struct Dokument {
        int knjizenje, godina, broj;
        TDateTime datum;
        double iznos;
    };
    struct Red {
        int godina, broj, knjizenje;
        double iznosRn, iznosPl;
    };
    bool Kasni(TDateTime datum) const { return naDan_ && datum > datum_; }
    bool Storniran(int knjizenje) const;
    // The matchings of a document that count, with their sum.
    Currency Placeno(int knjizenje, std::vector<Uplata>& uplate) const;
    // The partner's documents of a kind in year and number order, and the notices of an invoice.
    const std::vector<Dokument>& Dokumenti(int sifra, int vrsta) const;
    const std::vector<Dokument>& Obavijesti(int godina, int broj) const;
    void Procitaj();
    void Pocni(int sifra, const std::string& naziv);
    void Upisi(int godina, int broj, int knjizenje, double iznosRn, double iznosPl);
    // The partner is done: its rows join those kept back, written once enough have gathered.
    void Zavrsi();

    const StranaIzvjestaja& strana_;
    const bool naDan_, zatvorene_;
    const TDateTime datum_;
    RadneTabliceZatvaranja& radne_;
    // The ledger, read once in one pass of each table in the order the rows
    // are stored: invoices and payments by partner (each partner's then put
    // in the order of "par_dokument_godina_broj"), notices by their invoice's
    // year and number, dates by posting, the cancelled postings, the
    // matchings by invoice and by payment posting (in the matchings' stored
    // order). Sorted arrays, looked up by halves.
    template <class T>
    using PoKljucu = std::vector<std::pair<int, T>>;
    std::unordered_map<int, std::vector<Dokument>> racuni_, uplate_;
    std::map<std::pair<int, int>, std::vector<Dokument>> obavijesti_;
    PoKljucu<TDateTime> datumi_;
    std::vector<int> stornirani_;
    PoKljucu<Uplata> poRacunu_, poUplati_;
    const std::vector<Dokument> nista_;
    bool procitano_ = false;
    int partner_ = 0;
    std::string naziv_;
    // The rows kept back, each partner's whole: written together in one short write.
    struct PartnerRedova {  // a partner with rows
        int sifra;
        std::string naziv;
    };
    std::vector<PartnerRedova> partneri_;
    std::vector<std::pair<int, Red>> redovi_;
    std::size_t redovaPartnera_ = 0;  // of the partner in hand, at the end of redovi_
};

}  // namespace kontaro
