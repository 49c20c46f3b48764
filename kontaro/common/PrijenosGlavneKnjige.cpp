// The general-ledger rule of the documents and their voucher lines.
#include "kontaro/common/PrijenosGlavneKnjige.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/data/_0010000FuncPodaci.h"

namespace kontaro {

// Decides whether a document or its voucher lines may be changed, given that they may already be
// in the general ledger. A transfer is recognised by a journal row with the same voucher code,
// year and number; the answer then selects the question put to the user. The table passed in is
// left on another index and without its range.
bool PrenesenUGlavnuKnjigu(TTable* dnegk, const Variant& dokumTem, const Variant& godina, const Variant& broj)
{
    dnegk->CancelRange();
    dnegk->SetIndexName("dokument_godina_broj");
    return dnegk->FindKey({dokumTem, godina, broj});
}

// Takes the key from the current record of `dokument`, which must already stand on the right one.
bool PrenesenUGlavnuKnjigu(TTable* dnegk, TTable* dokument)
{
    return PrenesenUGlavnuKnjigu(dnegk,
                                 dokument->FieldByName("DokumTem")->Value(),
                                 dokument->FieldByName("Godina")->Value(),
                                 dokument->FieldByName("BrojTemeljnice")->Value());
}

// The first of `tipke` must be the refusing one: with "&Odustani", "&Briši" the answer 1 means no,
// and any other answer counts as consent.
bool DozvoljenoPromijeniti(bool prenesen, const std::string& bezPrijenosa, const std::string& sPrijenosom,
                           const std::vector<std::string>& tipke, const std::vector<std::string>& naslov)
{
    if (prenesen) {
        // With the switch off, a transferred document is refused after a notice and the question
        // is not asked.
        if (!CitajPrekidacPar("analitike_brisanje", "").AsBoolean()) {
            PorukaDlg({"Upozorenje", "upozorenje"},
                      {"Prekid"},
                      "Dokument je prenesen u glavnu knjigu, a brisanje/izmjena takvih dokumenata je isključeno u "
                      "prekidačima!");
            return false;
        }
        return PorukaDlg({"Upozorenje", "upozorenje"}, tipke, sPrijenosom) != 1;
    }
    return PorukaDlg(naslov, tipke, bezPrijenosa) != 1;
}

bool DozvoljenoPromijeniti(TTable* dnegk, TTable* dokument, const std::string& bezPrijenosa,
                           const std::string& sPrijenosom, const std::vector<std::string>& tipke)
{
    return DozvoljenoPromijeniti(PrenesenUGlavnuKnjigu(dnegk, dokument), bezPrijenosa, sPrijenosom, tipke);
}

}  // namespace kontaro
