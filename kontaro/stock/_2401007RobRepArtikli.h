#pragma once
// The reports over the article register: the list of articles and services
// ("Popis artikala i usluga": code, name, unit, tax, classification,
// catalogue number, EAN and the count) and the automatic stock levels
// ("Stanje automatske zalihe robe": each article's quantity over one
// warehouse or all, its average price and value, the count and the total).
// By name, by code or by classification with a heading per classification.
// An article whose stock comes to zero is not listed; an empty selection
// prints nothing.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/KriterijiRobe.h"
#include "kontaro/stock/OpisDokumentaRobe.h"
#include "platform/base/Currency.h"
#include "platform/report/QuickRep.h"

namespace kontaro {

class TIzvjestajArtikalaRobe : public TObrazacIzvjestaja {
public:
    ~TIzvjestajArtikalaRobe() override;
    int BrojArtikala() const { return broj_; }

protected:
    // `svi`: the criteria line when all articles are asked for ("svi artikli i usluge" or "svi artikli").
    TIzvjestajArtikalaRobe(const KriterijiArtikalaRobe& k, const char* svi);
    // The band of an article, under the classification heading when ordered by classification.
    report::TQRBand& Detail(double visina);
    std::string SifraArtikla() const;
    std::string Jedmj();

    KriterijiArtikalaRobe k_;
    TData podaci_;
    TTable* roba_;
    report::TDataSetReportData redovi_;
    TOpisDokumentaRobe opis_;
    int broj_ = 0;
};

class Tfm2401007RobRepArtikli : public TIzvjestajArtikalaRobe {
public:
    explicit Tfm2401007RobRepArtikli(const KriterijiArtikalaRobe& k);
};

class Tfm2401009RobRepZalrob : public TIzvjestajArtikalaRobe {
public:
    explicit Tfm2401009RobRepZalrob(const KriterijiArtikalaRobe& k);
    Currency UkupnoIznos() const { return ukupno_; }

private:
    void rbDetailBeforePrint(bool& ispisi);
    TTable* zalrob_;
    Currency ukupno_;
    report::TQRLabel *sifra_, *naziv_, *jedmj_, *stanje_, *cijena_, *iznos_;
};

}  // namespace kontaro
