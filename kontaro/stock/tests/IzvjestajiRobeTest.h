#pragma once
// The fixture of the stock reports' tests: the stock windows' tree (year
// 2024, warehouses 1 and 3, unit 2, articles 7-10) with writers of document
// heads and items, voucher lines, calculations and code-list entries by
// field, the dialog as the menus open it, the previews open, and a report
// read back from its PDF.

#include "kontaro/common/_0002000Preview.h"
#include "kontaro/common/testing/PdfTekst.h"
#include "kontaro/common/testing/RedTablice.h"
#include "kontaro/stock/_2401000RobRepUpit.h"
#include "kontaro/stock/tests/RobaProzorTest.h"
#include "platform/base/DateFormat.h"
#include "platform/db/Table.h"
#include "platform/testing/ScratchDir.h"

#include <string>
#include <utility>
#include <vector>

namespace kontaro {

class IzvjestajiRobe : public RobaProzor {
protected:
    using Polja = std::initializer_list<std::pair<const char*, Variant>>;

    void SetUp() override
    {
        RobaProzor::SetUp();
        Registri();
        Vrijednost("jedinice_mjera", 1, "komad", "kom");
    }
    static void Red(TTable* t, const std::string& put, Polja polja) { DodajRedTablice(t, put, polja); }
    static void Vrijednost(const std::string& popis, int sifra, const std::string& naziv, const std::string& skr = "",
                           const std::string& tekst = "")
    {
        TData d;
        OtvoriTablicu(d.taVri_sif, PutSkupne);
        if (d.taVri_sif->FindKey({Variant(popis), Variant(sifra)}))
            d.taVri_sif->Edit();
        else {
            d.taVri_sif->Append();
            d.taVri_sif->FieldByName("Sifrarnik")->SetAsString(popis);
            d.taVri_sif->FieldByName("Sifra")->SetAsInteger(sifra);
        }
        d.taVri_sif->FieldByName("Naziv")->SetAsString(naziv);
        d.taVri_sif->FieldByName("Skr_naziv")->SetAsString(skr);
        if (!tekst.empty()) d.taVri_sif->FieldByName("Tekst")->SetAsString(tekst);
        d.taVri_sif->Post();
    }
    static TDateTime Dan(int dan, int mjesec = 3) { return EncodeDate(kGodina, mjesec, dan); }
    // A head: posting, kind, number, warehouse, date; further fields by name.
    static void Glava(int knjizenje, int vrsta, int broj, int skladiste, TDateTime datum, Polja ostalo = {})
    {
        TData d;
        OtvoriTablicu(d.taDnerob, PutGodine);
        TTable* t = d.taDnerob;
        t->Append();
        t->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        t->FieldByName("Dokument")->SetAsInteger(vrsta);
        t->FieldByName("Godina")->SetAsInteger(kGodina);
        t->FieldByName("Broj")->SetAsInteger(broj);
        t->FieldByName("Skladiste")->SetAsInteger(skladiste);
        t->FieldByName("Datum")->SetAsDateTime(datum);
        t->FieldByName("DokumTem")->SetAsInteger(vrsta < 11 ? 55 : 56);
        t->FieldByName("BrojTemeljnice")->SetAsInteger(1);
        for (const auto& [polje, vrijednost] : ostalo) t->FieldByName(polje)->SetValue(vrijednost);
        t->Post();
    }
    // The items of posting `knjizenje`, numbered from 1.
    static void Stavke(int knjizenje, int skladiste, std::initializer_list<robatest::Stavka> stavke)
    {
        robatest::Dokument(PutGodine, knjizenje, 0, skladiste, Dan(1), stavke, 0, true);
    }
    static void LinijaTemeljnice(int vrsta, int broj)
    {
        TData d;
        Red(d.taTemrob,
            PutGodine,
            {{"DokumTem", Variant(vrsta)},
             {"BrojTemeljnice", Variant(broj)},
             {"Knjizenje", Variant(1)},
             {"Konto", Variant("6600")}});
    }
    // The dialog opened on a tab as the menus open it.
    static Tfm2401000RobRepUpit* Upit(int izvjestaj)
    {
        Pozovi2401000RobRepUpit(izvjestaj);
        return dynamic_cast<Tfm2401000RobRepUpit*>(FormaKlase("Tfm2401000RobRepUpit"));
    }
    static std::vector<Tfm0002000Preview*> Pregledi()
    {
        std::vector<Tfm0002000Preview*> p;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* f = dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i))) p.push_back(f);
        return p;
    }
    std::string Pdf(report::TQuickRep& r) { return PdfTekst(r, izlaz_); }
    static bool Ima(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }
    static int Puta(const std::string& t, const std::string& s)
    {
        int n = 0;
        for (auto i = t.find(s); i != std::string::npos; i = t.find(s, i + 1)) ++n;
        return n;
    }
    // The printed line that holds `s` (empty when none does).
    static std::string Redak(const std::string& t, const std::string& s)
    {
        const auto i = t.find(s);
        if (i == std::string::npos) return {};
        const auto p = t.rfind('\n', i);
        const auto od = p == std::string::npos ? 0 : p + 1;
        return t.substr(od, t.find('\n', i) - od);
    }

    ScratchDir izlaz_;
};

}  // namespace kontaro
