/*
 * Supplies the cash desk tests with filled scratch tables, shortcuts that drive the journal form,
 * and readers that return stored rows as plain values. SetUp lays down the registers that the
 * form's checks look up. A test then stores earlier items with StavkaBlagajne, opens the form,
 * types through UnesiPrimitak and compares the tables through Dnevnici and StavkeBlagajne. Items
 * and journal turnover live in two tables, so the writer updates both to give the form a
 * consistent starting state.
 */
#pragma once
// The fixture of the cash desk's tests: the journal's scratch directories with
// the cash tables besides, cash desk 3 on the cash account 1020 and desk 7
// without one, the document kinds, accounts 1020, 2200, 4100 and units 1 and 2,
// writers of cash items and journals and readers of what was stored.

#include "kontaro/ledger/_2300100DneBlag.h"
#include "kontaro/ledger/tests/DnevnikTest.h"

#include <string>
#include <vector>

namespace kontaro {

class BlagajnaTest : public DnevnikTest {
protected:
    // The defaulted comparison lets a test match a whole list of journals in one expectation.
    // Amounts are compared exactly, without tolerance.
    struct Dnevnik {
        int sifblag, brdnev;
        double primitak, izdatak;
        bool operator==(const Dnevnik&) const = default;
    };

    void SetUp() override
    {
        DnevnikTest::SetUp();
        KreirajTablice(godina_, {"dneblag", "blag", "_lockBlag"});
        Red("taVri_sif",
            PutSkupne,
            {{"Sifrarnik", Variant("dokum_gk")},
             {"Sifra", Variant(3)},
             {"Naziv", Variant("Glavna blagajna")},
             {"Skr_naziv", Variant("GBL")},
             {"Tip", Variant(0)},
             {"Konto", Variant("1020")}});
        // Desk 7 is a valid code with its Konto left unset, so a test can tell a desk without an
        // account from an unknown desk such as 9.
        Red("taVri_sif",
            PutSkupne,
            {{"Sifrarnik", Variant("dokum_gk")},
             {"Sifra", Variant(7)},
             {"Naziv", Variant("Blagajna bez konta")},
             {"Tip", Variant(0)}});
        Red("taVri_sif",
            PutSkupne,
            {{"Sifrarnik", Variant("dokum_blag")},
             {"Sifra", Variant(1)},
             {"Naziv", Variant("Uplatnica")},
             {"Skr_naziv", Variant("UPL")}});
        Red("taVri_sif",
            PutSkupne,
            {{"Sifrarnik", Variant("dokum_blag")},
             {"Sifra", Variant(2)},
             {"Naziv", Variant("Isplatnica")},
             {"Skr_naziv", Variant("ISP")}});
        for (auto [konto, naziv] : {std::pair{"1020", "Blagajna"}, std::pair{"4100", "Troškovi usluga"}})
            Red("taKonta",
                PutSkupne,
                {{"Konto", Variant(konto)}, {"Naziv", Variant(naziv)}, {"Sintetika_analitika", Variant("A")}});
        Red("taJedinice", PutSkupnePar, {{"Sifra", Variant(1)}, {"Naziv", Variant("Uprava")}});
        Red("taJedinice", PutSkupnePar, {{"Sifra", Variant(2)}, {"Naziv", Variant("Prodavaonica")}});
    }

    // A stored cash item (kind 1 a receipt of `iznos`, 2 a payment), with its journal's turnover.
    static void StavkaBlagajne(int sifblag, int brdnev, int redbr, int dokument, int broj, const std::string& konto,
                               double iznos, int jedinica = 0, TDateTime datum = EncodeDate(2003, 3, 12))
    {
        Red("taDneblag",
            PutGodine,
            {{"Sifblag", Variant(sifblag)},
             {"Brdnev", Variant(brdnev)},
             {"Redbr", Variant(redbr)},
             {"Dokument", Variant(dokument)},
             {"Broj", Variant(broj)},
             {"Datum", Variant(datum)},
             {"Konto", Variant(konto)},
             {"Opis", Variant("Stavka " + std::to_string(redbr))},
             {"Primitak", Variant(dokument == 1 ? iznos : 0.0)},
             {"Izdatak", Variant(dokument == 2 ? iznos : 0.0)},
             {"Jedinica", Variant(jedinica)}});
        TData d;
        OtvoriTablicu(d.taBlag, PutGodine);
        d.taBlag->SetIndexName("sifblag_brdnev");
        // The first item of a journal creates its row with zero turnover and the period of March
        // 2003; later items of the same desk and number edit that row, so calls add up.
        if (d.taBlag->FindKey({Variant(sifblag), Variant(brdnev)})) {
            d.taBlag->Edit();
        } else {
            d.taBlag->Append();
            d.taBlag->FieldByName("Sifblag")->SetAsInteger(sifblag);
            d.taBlag->FieldByName("Brdnev")->SetAsInteger(brdnev);
            d.taBlag->FieldByName("Pocetak")->SetAsDateTime(EncodeDate(2003, 3, 1));
            d.taBlag->FieldByName("Kraj")->SetAsDateTime(EncodeDate(2003, 3, 31));
            d.taBlag->FieldByName("PrometUlaza")->SetAsFloat(0);
            d.taBlag->FieldByName("PrometIzlaza")->SetAsFloat(0);
        }
        // A receipt of 500 followed by a payment of 120 in one journal leaves 500 in PrometUlaza
        // and 120 in PrometIzlaza.
        TField* promet = d.taBlag->FieldByName(dokument == 1 ? "PrometUlaza" : "PrometIzlaza");
        promet->SetAsFloat(promet->AsFloat() + iznos);
        d.taBlag->Post();
    }
    static std::vector<Dnevnik> Dnevnici()
    {
        TData d;
        OtvoriTablicu(d.taBlag, PutGodine);
        // The index fixes the order by desk and then journal number, so expected lists must be
        // written in that order.
        d.taBlag->SetIndexName("sifblag_brdnev");
        std::vector<Dnevnik> v;
        for (d.taBlag->First(); !d.taBlag->Eof(); d.taBlag->Next())
            v.push_back({int(d.taBlag->FieldByName("Sifblag")->AsInteger()),
                         int(d.taBlag->FieldByName("Brdnev")->AsInteger()),
                         d.taBlag->FieldByName("PrometUlaza")->AsFloat(),
                         d.taBlag->FieldByName("PrometIzlaza")->AsFloat()});
        return v;
    }
    // The cash items in journal order: desk, journal, item, kind, number.
    static std::vector<std::vector<std::string>> StavkeBlagajne()
    {
        return Redovi("taDneblag", {"Sifblag", "Brdnev", "Redbr", "Dokument", "Broj"}, "sifblag_brdnev_redbr");
    }
    static Tfm2300100DneBlag* OtvoriBlagajnu(const std::string& nacin = "meni")
    {
        Pozovi2300100DneBlag(nacin);
        auto* f = dynamic_cast<Tfm2300100DneBlag*>(FormaKlase("Tfm2300100DneBlag"));
        // The check does not stop the test, since a fatal assertion cannot be used in a function
        // that returns a value; a null form would reach the caller.
        EXPECT_NE(f, nullptr);
        return f;
    }
    // A new item typed as a person does: the period, kind, account, amount, then "&Spremi".
    static void UnesiPrimitak(Tfm2300100DneBlag* f, const std::string& konto, const std::string& iznos,
                              int dokument = 1)
    {
        // Saving is left to the caller, which can first spoil a field or queue a dialog answer.
        Upisi(f->edPocetak, "01.03.2003");
        Upisi(f->edKraj, "31.03.2003");
        // Radio items count from 0 and kinds from 1, so kind 2 selects item 1. The kind is chosen
        // before the amount because the form shows only the amount field of the chosen kind.
        f->rgDokument->SelectItem(dokument - 1);
        Upisi(f->deDatum, "12.03.2003");
        Upisi(f->deKonto, konto);
        Upisi(dokument == 1 ? f->dePrimitak : f->deIzdatak, iznos);
    }
};

}  // namespace kontaro
