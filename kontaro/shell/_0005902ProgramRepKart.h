#pragma once
// The program cards on A5: each partner that passes the request's conditions
// and has journal entries (within the dates, when they are limited), with its
// address and note, and under it its journal lines by date with their
// descriptions. A partner without journal entries never prints.

#include "kontaro/common/_0010000Func.h"
#include "platform/report/QuickRep.h"
#include "platform/report/RichText.h"

#include <memory>
#include <string>

namespace kontaro {

class Tfm0005901ProgramRepUpit;

class Tfm0005902ProgramRepKart {
public:
    explicit Tfm0005902ProgramRepKart(const Tfm0005901ProgramRepUpit& upit);

    report::TQuickRep qrReport;
    report::TQRBand* rbDetail;
    report::TQRSubDetail* rbSubDetail;

    // Whether the partner under the cursor prints (every active condition holds).
    bool Prolazi();

private:
    void rbDetailBeforePrint(bool& PrintBand);
    void rbSubDetailNeedData(bool& MoreData);

    const Tfm0005901ProgramRepUpit& upit_;
    TData podaci_;
    std::unique_ptr<report::TDataSetReportData> partneri_, stavke_;
    TDateTime datumOd_ = 0, datumDo_ = 0;
    bool ispisan_ = false, prvaStavka_ = true;
    report::TQRLabel *qrlPartner_, *qrlAdresa_, *qrlDatum_, *qrlPredmet_;
};

}  // namespace kontaro
