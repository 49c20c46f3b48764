#pragma once
// The cash desk's five reports: the cash journal, the receipt and payment
// slips, the recapitulation of the posting a journal's transfer writes, its
// itemised list by account, and the cash documents by account.
//
// What every cash report promises:
// - It reads only the criteria record it was made with (UvjetiBlagajne), never
//   the dialog, and its data on copies of its own.
// - Sums are fixed point, each amount taken to four decimals; amounts print
//   ",0.00;;-". Every run starts from zeroed sums, so printing from the preview
//   repeats the same figures. Nothing prints for an empty data set.
// - The journal's previous and new balance stand under "Primitak" when
//   receipts are ahead and under "Izdatak" (as a positive figure) when
//   payments are.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/ledger/Blagajna.h"
#include "platform/report/ReportData.h"

#include <string>

namespace kontaro {

// The criteria the request dialog hands to a report.
struct UvjetiBlagajne {
    std::string naslov;
    int kopije = 1;
    int sifblag = 0, brdnev = 0;  // the journal chosen in the list
    // Slips: every document of the journal, or the items numbered from `od` to `do_`.
    bool sviDokumenti = true;
    int od = 0, do_ = 0;
    // Documents by account: every account, or those beginning with `konto`; dates both ends in.
    bool svaKonta = true;
    std::string konto;
    TDateTime odDatuma = 0, doDatuma = 0;
    std::string odTekst, doTekst;
    bool samoUkupno = false;
};

class TIzvjestajBlagajne : public TObrazacIzvjestaja {
public:
    ~TIzvjestajBlagajne() override;

protected:
    TIzvjestajBlagajne(const UvjetiBlagajne& u, const char* indeks);

    // Code + " " + the account's name, or the code alone.
    std::string KontoINaziv(const std::string& konto);
    // Unit + " " + its name, the unit alone when unknown, empty for 0.
    std::string Jedinica(int jedinica);
    // The short name of the kind + " " + number + " od " + date (the kind's number when the list lacks it).
    std::string Dokument();
    // The journal's desk line: "Blagajna: 3 Glavna blagajna" (+ ", konto: 1020" when asked).
    std::string RedBlagajne(bool sKontom);
    // An amount of the item to four decimals (an empty field is zero).
    Currency Iznos(const char* polje) const;

    UvjetiBlagajne u_;
    TData podaci_;  // dneblag and blag of the year: the rows the bands print
    TData oznake_;  // vri_sif, konta, jedinice, partneri: names, never moved by the bands
    TTable* stavke_;
    report::TDataSetReportData redovi_;
    SifraBlagajne blagajna_;
};

// Tab 0: the cash journal with its previous and new balance.
class Tfm2300301BlagRepDnevnik : public TIzvjestajBlagajne {
public:
    explicit Tfm2300301BlagRepDnevnik(const UvjetiBlagajne& u);

private:
    Currency primitak_, izdatak_;
};

// Tab 1: one printed slip per item, the amount in words.
class Tfm2300302BlagRepDokumenti : public TIzvjestajBlagajne {
public:
    explicit Tfm2300302BlagRepDokumenti(const UvjetiBlagajne& u);

private:
    int redni_ = 0;
};

// Tab 2: the posting's lines, one per account and unit, and the cash account's.
class Tfm2300303BlagRepTemrek : public TIzvjestajBlagajne {
public:
    explicit Tfm2300303BlagRepTemrek(const UvjetiBlagajne& u);

private:
    Currency grupaDuguje_, grupaPotrazuje_, duguje_, potrazuje_;
    std::string konto_;
    int jedinica_ = 0;
};

// The items account by account: a header with each account, the item band
// (detail_, filled by the report), "Ukupno konto" under each account and the
// report's total; the report adds each item's sides with Dodaj.
class TIzvjestajPoKontima : public TIzvjestajBlagajne {
protected:
    TIzvjestajPoKontima(const UvjetiBlagajne& u, const char* indeks, const std::string& natpisUkupno);
    void Dodaj(Currency duguje, Currency potrazuje);

    report::TQRBand* detail_ = nullptr;

private:
    Currency kontoDuguje_, kontoPotrazuje_, duguje_, potrazuje_;
};

// Tab 3: the posting's items account by account.
class Tfm2300304BlagRepTemspec : public TIzvjestajPoKontima {
public:
    explicit Tfm2300304BlagRepTemspec(const UvjetiBlagajne& u);
};

// Tab 4: every cash document of the year account by account.
class Tfm2300305BlagRepKontospec : public TIzvjestajPoKontima {
public:
    explicit Tfm2300305BlagRepKontospec(const UvjetiBlagajne& u);
};

}  // namespace kontaro
