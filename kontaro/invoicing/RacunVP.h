#pragma once
// What a wholesale invoice reads and writes beside its own rows: its items as
// the invoice arithmetic takes them, its delivery notes in force, the number a
// head save keeps, the delivery note that issues its articles (with the stock
// levels and the stock voucher's two lines) and its row of the output VAT book.
//
// The delivery note is all or nothing: its checks run first, then the head,
// the items with their stock updates and the voucher lines go in one store
// transaction, so a refused stock update or a failed write leaves nothing.
// The caller holds `_lockRob` for the note and `_lockPorev` for the VAT row.

#include "kontaro/common/RacunStavke.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/DateTime.h"
#include "platform/db/DbTypes.h"

#include <string>
#include <vector>

class TTable;

namespace kontaro {

inline constexpr int kOtpremnica = 11;  // the stock document kind of a delivery note
inline constexpr int kUsluga = 6;       // the article kind of a service

// A whole number typed into a code or number field; EConvertError for anything else.
int CijeliBrojRacuna(const std::string& tekst);

// The items of invoice (godina, broj) in line order ("god_broj_redbr"); the cursor's range is left off.
std::vector<StavkaRacuna> StavkeRacuna(TTable* stavke, const Variant& godina, const Variant& broj);

// A delivery note made from an invoice.
struct OtpremnicaUPrimjeni {
    int godina = 0, broj = 0;
    TDateTime datum;
    std::string Tekst() const;  // "godina/broj od datum"
};
// The invoice's delivery notes still in force (kind 11, reversed by no stock document), in index order:
// `dnerob` walks "godrn_brojrn", `storno` (another cursor on dnerob) is asked under "knjstornirano".
std::vector<OtpremnicaUPrimjeni> OtpremniceRacuna(TTable* dnerob, TTable* storno, const Variant& godina,
                                                  const Variant& broj);
// The invoice list's and head's text of them: " " + each note's text.
std::string TekstOtpremnica(const std::vector<OtpremnicaUPrimjeni>& otpremnice);

// The number a head keeps: `broj` when (godina, broj) is free, else the year's highest + 1.
int SlobodanBrojRacuna(TTable* irnv, int godina, int broj);

// What the delivery note takes from the invoice and the firm.
struct PodaciOtpremnice {
    int godina = 0, broj = 0;  // the invoice
    TDateTime datum;           // the note's date
    int skladiste = 0;
    Variant partner, tekstPrije, tekstIza, jedinica;
    int godinaOtpremnice = 0;  // the business year
    bool temeljnice = false;   // firm switch "temeljnice_rob"
    bool jedinice = false;     // program switch "gk_jedinice"
};
struct IshodOtpremnice {
    bool izradjena = false;
    std::string poruka;  // why not, or the success text
    int godina = 0, broj = 0;
};
// Checks and writes the delivery note. `d` holds open cursors on IrnvSt, roba, zalRob, dnerob, stavrob,
// temrob, dnegk, jedinice and vri_sif; `storno` is a second cursor on dnerob.
IshodOtpremnice IzradiOtpremnicu(TData& d, TTable* storno, const PodaciOtpremnice& o);

// The output VAT-book row of invoice `glava` (a row of irnv): G and T of its items, the columns by
// its Tip_ira_unos. Throws with the message to show: "Račun nema iznosa!" when G is 0.
void UpisiRacunUKnjigu(TTable* ira, TTable* partneri, TTable* stavke, TDataSet& glava);
// The same row with G and T given (a pro-forma's transfer sums its items from the unrounded price).
void UpisiRacunUKnjigu(TTable* ira, TTable* partneri, TDataSet& glava, const ZbrojeviKnjige& zbroj);

}  // namespace kontaro
