/*
 * Decides whether a document may be changed or deleted, depending on whether its voucher is
 * already in the general ledger. A transferred document is refused outright when the setting is
 * off; otherwise the user is asked, with a text that fits the case.
 */
#include "kontaro/subledgers/PrijenosGlavneKnjige.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/data/_0010000FuncPodaci.h"

bool PrenesenUGlavnuKnjigu(TTable* dnegk, TTable* dokument)
{
    dnegk->CancelRange();
    dnegk->SetIndexName("dokument_godina_broj");
    return dnegk->FindKey({dokument->FieldByName("DokumTem")->Value(), dokument->FieldByName("Godina")->Value(),
                           dokument->FieldByName("BrojTemeljnice")->Value()});
}

bool DozvoljenoPromijeniti(TTable* dnegk, TTable* dokument, const std::string& bezPrijenosa,
                           const std::string& sPrijenosom, const std::vector<std::string>& tipke)
{
    if (PrenesenUGlavnuKnjigu(dnegk, dokument)) {
        if (!CitajPrekidacPar("analitike_brisanje", "").AsBoolean()) {
            PorukaDlg({"Upozorenje", "upozorenje"}, {"Prekid"},
                      "Dokument je prenesen u glavnu knjigu, a brisanje/izmjena takvih dokumenata je isključeno u "
                      "prekidačima!");
            return false;
        }
        // Button 1 is the refusal; any other answer allows the change.
        return PorukaDlg({"Upozorenje", "upozorenje"}, tipke, sPrijenosom) != 1;
    }
    return PorukaDlg({"Upozorenje", "upozorenje"}, tipke, bezPrijenosa) != 1;
}
