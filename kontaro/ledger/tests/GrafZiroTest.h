#pragma once
// The fixture of the funds chart's tests: the journal's scratch directories
// (account 1000 "Žiro račun", document 1 the opening balance), postings on the
// account by date, the window opened from its opener, and a PDF read back.

#include "kontaro/ledger/_2000501GrafZiro.h"
#include "kontaro/ledger/tests/DnevnikTest.h"

#include <cstdio>
#include <string>
#include <vector>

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
        for (int i = Screen->FormCount() - 1; i >= 0 && !f; --i) f = dynamic_cast<Tfm2000501GrafZiro*>(Screen->Forms(i));
        EXPECT_NE(f, nullptr);
        return f;
    }
    static std::vector<double> Vrijednosti(const chart::TChartSeries& s)
    {
        std::vector<double> v;
        for (int i = 0; i < s.Count(); ++i) v.push_back(s.Point(i).Value);
        return v;
    }
    static std::string Izlaz(const std::string& naredba)
    {
        std::string tekst;
        if (FILE* p = popen(naredba.c_str(), "r")) {
            char buf[4096];
            for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) tekst.append(buf, n);
            pclose(p);
        }
        return tekst;
    }
    // Whether the PDF's one page lies on its side.
    static bool Polozena(const std::string& pdf)
    {
        const std::string info = Izlaz("pdfinfo '" + pdf + "'");
        double w = 0, h = 0;
        const auto i = info.find("Page size:");
        return i != std::string::npos && std::sscanf(info.c_str() + i, "Page size: %lf x %lf", &w, &h) == 2 && w > h;
    }
};
