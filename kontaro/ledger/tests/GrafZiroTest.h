#pragma once
// The fixture of the funds chart's tests: the journal's scratch directories
// (account 1000 "Žiro račun", document 1 the opening balance), postings on the
// account by date, the window opened from its opener, and a PDF read back.

#include "kontaro/ledger/_2000501GrafZiro.h"
#include "kontaro/ledger/tests/DnevnikTest.h"
#include "platform/testing/CommandOutput.h"

#include <string>
#include <vector>

namespace kontaro {

class GrafZiroTest : public DnevnikTest {
protected:
    // A posting of its own (code 51, or 1 for the opening balance) with one item on `konto`.
    static void Promet(int knjizenje, const std::string& konto, double duguje, double potrazuje, TDateTime datum,
                       int dokument = 51)
    {
        Glava(knjizenje, dokument, knjizenje, datum);
        Stavka(knjizenje, 1, konto, duguje, potrazuje, {{"Datum", Variant(datum)}});
    }
    static Tfm2000501GrafZiro* Otvori()
    {
        Pozovi2000501GrafZiro();
        Tfm2000501GrafZiro* f = nullptr;
        for (int i = Screen->FormCount() - 1; i >= 0 && !f; --i)
            f = dynamic_cast<Tfm2000501GrafZiro*>(Screen->Forms(i));
        EXPECT_NE(f, nullptr);
        return f;
    }
    static std::vector<double> Vrijednosti(const chart::TChartSeries& s)
    {
        std::vector<double> v;
        for (int i = 0; i < s.Count(); ++i) v.push_back(s.Point(i).Value);
        return v;
    }
};

}  // namespace kontaro
