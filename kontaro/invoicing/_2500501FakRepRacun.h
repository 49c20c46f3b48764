#pragma once
// The printed wholesale invoice (Tfm2500501FakRepRacun, irnv and IrnvSt) and
// pro-forma invoice (Tfm2500502FakRepPredracun, pred and PredSt), one design
// on A4 portrait, as they are handed to the customer.
//
// What a printed document promises:
// - One document, a range of numbers within the typed year, a range of dates
//   or every document of the year; each starts on a new page and numbers its
//   own pages: from its second page on "Stranica n" heads the page. No
//   document, no page.
// - The issuer's and the buyer's blocks (kontaro/common/AdreseDokumenta.h),
//   the place and date, the title ("Račun br. 5/2003", "Račun-otpremnica br.
//   …" with the firm switch "racun-otpremnica", the pro-forma's name from
//   "naziv_predracuna" 1), the text before the items, the items (price,
//   discount rate, price after discount, tax rate, unit tax T rounded to four
//   decimals, line amount q x (price after discount + T)), and the long
//   description under an item when asked.
// - The totals S1 (value), S2 (discount), S3 (tax, the sum of q x T), a tax
//   line for every tax group in ascending order (captions in capitals), each
//   the sum of the same q x T, so that the lines add up to S3; the grand
//   total S1 - S2 + S3 and "Slovima: " with it in words; due date, payment
//   reference, the warehouse with the delivery notes in force; on an invoice
//   the advance paid by a pro-forma and what is left to pay; the text after
//   the items, the signatures, and with "racun-otpremnica" the delivery
//   note's signatures. A pro-forma says it does not replace an invoice; with
//   "predracun_elementi_poreza" off it shows no tax column, mark or line and
//   a line is q x the price after discount (the grand total keeps the tax).
// - A run of several documents ends with "Rekapitulacija ispisanih
//   dokumenata" on a page of its own: the criteria line, "Ispisano
//   dokumenata: n" and the report total. Every run starts from zero, so a
//   print made again gives the same figures.
//
// Texts chosen for missing records: a buyer missing from the partner
// register prints "Kupac n nije u evidenciji partnera" as its name; a tax
// group missing from porPromet "POREZNA GRUPA n"; a missing delivery-note
// signature text "Robu izdao:" and "Robu preuzeo:"; a missing pro-forma name
// "Predračun".

#include "kontaro/common/AdreseDokumenta.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/invoicing/IspisPisma.h"
#include "kontaro/invoicing/KriterijiFakturiranja.h"
#include "platform/base/Currency.h"
#include "platform/report/ReportData.h"
#include "platform/report/RichText.h"

#include <map>
#include <string>
#include <vector>

namespace kontaro {

class TIspisDokumenta : public TIspisPisma {
public:
    ~TIspisDokumenta() override;

protected:
    TIspisDokumenta(const KriterijiDokumenta& k, bool predracun);

private:
    struct Porez {
        Currency iznos;
        double stopa = 0;
    };
    void NapraviGlavu();
    void NapraviStavke();
    void NapraviZbrojeve();
    void PripremiDokument();
    bool SljedecaStavka();
    void ZbrojiDokument();

    const KriterijiDokumenta k_;
    const bool predracun_;
    TData podaci_;  // the documents, their items, delivery notes and the registers
    TData storno_;  // the second cursor on dnerob
    TTable *glave_, *stavke_;
    report::TDataSetReportData dokumenti_;
    std::string naziv_;        // "Račun", "Račun-otpremnica", or the pro-forma's name
    bool otpremnica_ = false;  // invoice and delivery note in one
    bool katBroj_ = false;
    bool elementiPoreza_ = true;
    AdreseDokumenta adrese_;

    report::TQRLabel* lbNaslov = nullptr;
    report::TQRRichText *tekstPrije = nullptr, *TekstIza = nullptr, *potpisi = nullptr;
    report::TQRChildBand* rbFooterDokumentAvans = nullptr;
    report::TQRLabel *kolicina = nullptr, *cijena = nullptr, *popustStopa = nullptr, *cijenaSpopustom = nullptr,
                     *porezStopa = nullptr, *porez = nullptr, *iznosStavke = nullptr;
    report::TQRLabel *iznosRn1 = nullptr, *iznosPopust = nullptr, *iznosRn2 = nullptr, *iznosRn3 = nullptr;
    report::TQRLabel *lbPorez = nullptr, *iznosPorez = nullptr;
    report::TQRLabel *lbSlovima = nullptr, *lbDospjece = nullptr, *lbModel = nullptr, *lbSkladiste = nullptr;
    report::TQRLabel *nazivAvans = nullptr, *iznosAvans = nullptr, *nazivAvans2 = nullptr, *iznosOstaje = nullptr;
    report::TQRLabel *lbFakturirao = nullptr, *lbOdgovornaOsoba = nullptr;

    // the run
    Currency s1_, s2_, s3_;
    std::map<int, Porez> porezi_;  // by tax group
    std::map<int, Porez>::const_iterator sljedeciPorez_;
};

class Tfm2500501FakRepRacun : public TIspisDokumenta {
public:
    explicit Tfm2500501FakRepRacun(const KriterijiDokumenta& k) : TIspisDokumenta(k, false) {}
};

class Tfm2500502FakRepPredracun : public TIspisDokumenta {
public:
    explicit Tfm2500502FakRepPredracun(const KriterijiDokumenta& k) : TIspisDokumenta(k, true) {}
};

}  // namespace kontaro
