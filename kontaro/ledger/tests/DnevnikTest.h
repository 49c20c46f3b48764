#pragma once
// The fixture of the journal's tests, on the documents' shared fixture: the
// year tables the journal opens, the GL codes (1 "Početno stanje", 51
// "Temeljnica", bank statement 20 on account 1000), a chart of accounts with a
// synthetic 40, partners 12 and 40, unit 3, and helpers that write heads and
// items and enter postings through the window.

#include "kontaro/common/testing/DokumentiTest.h"
#include "kontaro/ledger/Dnevnik.h"
#include "platform/base/DateTime.h"

#include <string>
#include <utility>
#include <vector>

namespace kontaro {

class DnevnikTest : public DokumentiTest {
protected:
    void SetUp() override
    {
        DokumentiTest::SetUp();
        PripremiTablice({"dnegk", "stavgk", "dnekup", "dnedob", "_lockFink", "_lockKup", "_lockDob"});
        Prekidac("gk_jedinice", 1);
        Red("taVri_sif",
            PutSkupne,
            {{"Sifrarnik", Variant("dokum_gk")},
             {"Sifra", Variant(1)},
             {"Naziv", Variant("Početno stanje")},
             {"Tip", Variant(0)}});
        Red("taVri_sif",
            PutSkupne,
            {{"Sifrarnik", Variant("dokum_gk")},
             {"Sifra", Variant(20)},
             {"Naziv", Variant("Izvod žiro računa")},
             {"Tip", Variant(1)},
             {"Konto", Variant("1000")}});
        Red("taVri_sif",
            PutSkupne,
            {{"Sifrarnik", Variant("dokum_gk")},
             {"Sifra", Variant(51)},
             {"Naziv", Variant("Temeljnica")},
             {"Tip", Variant(0)}});
        for (auto [konto, naziv, vrsta] : {std::tuple{"1000", "Žiro račun", "A"},
                                           std::tuple{"2200", "Kupci", "A"},
                                           std::tuple{"4000", "Troškovi materijala", "A"},
                                           std::tuple{"4010", "Troškovi energije", "A"},
                                           std::tuple{"40", "Materijalni troškovi", "S"}})
            Konto(konto, naziv, vrsta);
        Red("taPartneri", PutSkupne, {{"Sifra", Variant(12)}, {"Naziv", Variant("Alfa d.o.o.")}});
        Red("taPartneri", PutSkupne, {{"Sifra", Variant(40)}, {"Naziv", Variant("Beta d.d.")}});
        Red("taJedinice", PutSkupnePar, {{"Sifra", Variant(3)}, {"Naziv", Variant("Skladište Split")}});
    }
    void TearDown() override
    {
        ZatvoriProzore();
        DokumentiTest::TearDown();
    }
    // Every window goes, a posting's head and item edits cancelled first.
    static void ZatvoriProzore()
    {
        DokumentiTest::ZatvoriProzore([](TCustomForm* f) {
            if (auto* d = dynamic_cast<Tfm2000100Dnegk*>(f)) Prekini({d->StavkaUredjivanja(), d->GlavaUredjivanja()});
        });
    }

    static void Prekidac(const std::string& ime, int vrijednost)
    {
        TData d;
        OtvoriTablicu(d.taPrekid, PutSkupne);
        if (d.taPrekid->Locate("Prekidac", {Variant(ime)}))
            d.taPrekid->Edit();
        else
            d.taPrekid->Append();
        d.taPrekid->FieldByName("Prekidac")->SetAsString(ime);
        d.taPrekid->FieldByName("Sifra")->SetAsInteger(vrijednost);
        d.taPrekid->Post();
    }
    // A stored posting head of 2003.
    static void Glava(int knjizenje, int dokument, int broj, TDateTime datum = EncodeDate(2003, 3, 12))
    {
        Red("taDneGk",
            PutGodine,
            {{"Knjizenje", Variant(knjizenje)},
             {"Dokument", Variant(dokument)},
             {"Godina", Variant(2003)},
             {"Broj", Variant(broj)},
             {"Datum", Variant(datum)}});
    }
    static void Stavka(int knjizenje, int redbr, const std::string& konto, double duguje, double potrazuje,
                       Polja ostalo = {})
    {
        TData d;
        TTable* t = d.taStavGk;
        OtvoriTablicu(t, PutGodine);
        t->Append();
        t->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        t->FieldByName("Redbr")->SetAsInteger(redbr);
        t->FieldByName("Datum")->SetAsDateTime(EncodeDate(2003, 3, 12));
        t->FieldByName("Konto")->SetAsString(konto);
        t->FieldByName("Duguje")->SetAsFloat(duguje);
        t->FieldByName("Potrazuje")->SetAsFloat(potrazuje);
        t->FieldByName("Jedinica")->SetAsInteger(0);
        t->FieldByName("Kd_tip")->SetAsInteger(0);
        for (const auto& [polje, vrijednost] : ostalo) t->FieldByName(polje)->SetValue(vrijednost);
        t->Post();
    }
    // Every row of a year table, in its primary order, as the fields asked for.
    static std::vector<std::vector<std::string>>
    Redovi(const std::string& komponenta, std::initializer_list<const char*> polja, const std::string& indeks = "")
    {
        TData d;
        TTable* t = d.Tablica(komponenta);
        OtvoriTablicu(t, PutGodine);
        t->SetIndexName(indeks);
        std::vector<std::vector<std::string>> redovi;
        for (t->First(); !t->Eof(); t->Next()) {
            std::vector<std::string> red;
            for (const char* p : polja) red.push_back(t->FieldByName(p)->AsString());
            redovi.push_back(std::move(red));
        }
        return redovi;
    }
    static int Broj(const std::string& komponenta)
    {
        TData d;
        OtvoriTablicu(d.Tablica(komponenta), PutGodine);
        return int(d.Tablica(komponenta)->RecordCount());
    }
    static Tfm2000100Dnegk* Otvori(const std::string& nacin = "meni")
    {
        Pozovi2000100Dnegk(nacin);
        auto* f = dynamic_cast<Tfm2000100Dnegk*>(FormaKlase("Tfm2000100Dnegk"));
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Types into an edit as a person would: focus, select all, type.
    static void Upisi(TCustomEdit* edit, const std::string& tekst)
    {
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(vcltest::Click(edit));
        edit->SelectAll();
        vcltest::TypeText("\b");
        if (!tekst.empty()) vcltest::TypeText(tekst);
    }
    // A window whose new head (code, number) has been saved: mode 3, a new item started.
    static Tfm2000100Dnegk* NovoKnjizenje(int dokument)
    {
        Tfm2000100Dnegk* f = Otvori();
        f->bbUnosClick(nullptr);
        Upisi(f->deDokument, std::to_string(dokument));
        f->bbSpremiGlavuClick(nullptr);
        EXPECT_EQ(f->NacinRada(), nrStavke);
        return f;
    }
    // Fills the item being entered and saves it with "Sljedeći".
    static void UnesiStavku(Tfm2000100Dnegk* f, const std::string& konto, const std::string& duguje,
                            const std::string& potrazuje)
    {
        Upisi(f->deKonto, konto);
        Upisi(f->deDuguje, duguje);
        Upisi(f->dePotrazuje, potrazuje);
        f->bbSljedeciStavkeClick(nullptr);
    }
};

}  // namespace kontaro
