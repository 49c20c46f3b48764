/*
 * Builds the stored data that the posting of invoices needs and drives the posting dialog for the
 * tests. SetUp puts its tables, switches and accounts on top of those of RacuniTest and changes
 * some rows the base step wrote, so the base step has to run first. A test then writes invoices
 * and items, lets Prenesi choose the criterion and answer the dialog's messages, and reads the
 * voucher lines back with Linije. The helpers that write or read open table objects of their own,
 * so they share data through the stored tables and not through members.
 */
#pragma once
// The fixture of the posting of invoices into the customer subledger: the
// invoices' fixture with the customer ledger's documents, voucher lines and
// lock, customer vouchers and the VAT book kept by the posting, the accounts
// of "auto_konta" 1 (1200), "tipirnv" 1-3 (7500, 7600, 7700) and of tax
// groups 1 (2400, 22 %) and 2 (2410, 10 %) in the chart; helpers run the
// dialog and read what it wrote.

#include "kontaro/invoicing/PrijenosRacuna.h"
#include "kontaro/invoicing/RacunVP.h"
#include "kontaro/invoicing/_2500302RacuniPrijenos.h"
#include "kontaro/invoicing/tests/RacuniTest.h"
#include "platform/vcl/Application.h"

#include <string>
#include <vector>

namespace kontaro {

class PrijenosTest : public RacuniTest {
protected:
    void SetUp() override
    {
        // The base step comes first because it writes the tax group 1 row that is edited further
        // down and the switch that is turned off here.
        RacuniTest::SetUp();
        // The subledger's own windows open its other tables too.
        KreirajTablice(
            godina_, {"temkup", "zatkup", "dnedob", "temdob", "zatdob", "_lockKup", "_lockDob", "_lockFink", "stavgk"});
        Vrijednost("dokum_gk", 51, "Izlazni računi");
        // RacuniTest::SetUp has stored 1 for this switch; Prekidac finds that row and overwrites
        // it, so posting tests start with 0.
        Prekidac("auto_porev_fakt", 0);
        Prekidac("auto_porev_kup", 1);
        Prekidac("temeljnice_kup", 1);
        for (auto [konto, naziv] : {std::pair{"1200", "Kupci"},
                                    std::pair{"7500", "Prihod od proizvoda"},
                                    std::pair{"7600", "Prihod od robe"},
                                    std::pair{"7700", "Prihod od usluga"},
                                    std::pair{"2400", "PDV 22 %"},
                                    std::pair{"2410", "PDV 10 %"}})
            Konto(konto, naziv);
        VrijednostKonta("auto_konta", 1, "Kupci", "1200");
        VrijednostKonta("tipirnv", 1, "Prodaja proizvoda", "7500");
        VrijednostKonta("tipirnv", 2, "Prodaja trgovačke robe", "7600");
        VrijednostKonta("tipirnv", 3, "Prodaja usluga", "7700");
        {
            TData d;
            OtvoriTablicu(d.taPorPromet, PutSkupne);
            // The base fixture wrote tax group 1 without an account, so its row is found and
            // edited here, while group 2 is new and goes in whole.
            ASSERT_TRUE(d.taPorPromet->FindKey({Variant(1)}));
            d.taPorPromet->Edit();
            d.taPorPromet->FieldByName("Konto")->SetAsString("2400");
            d.taPorPromet->Post();
        }
        Red("taPorPromet",
            PutSkupne,
            {{"Sifra", Variant(2)},
             {"Naziv", Variant("PDV 10")},
             {"Stopa", Variant(10.0)},
             {"Konto", Variant("2410")}});
        // Artikl gives both articles tax group 1; an item at 10 % gets its group and rate from
        // StavkaGrupe, not from the article.
        Artikl(1, "Čavao");
        Artikl(2, "Montaža", kUsluga);
    }
    void TearDown() override
    {
        // The message text is a global, so it is emptied lest one test's failure text be seen by
        // the next.
        PorukaGreske.clear();
        RacuniTest::TearDown();
    }

    static void VrijednostKonta(const std::string& popis, int sifra, const std::string& naziv, const std::string& konto)
    {
        Red("taVri_sif",
            PutSkupne,
            {{"Sifrarnik", Variant(popis)},
             {"Sifra", Variant(sifra)},
             {"Naziv", Variant(naziv)},
             {"Konto", Variant(konto)}});
    }
    // An item with its tax group (1 at 22 %, 2 at 10 %).
    static void StavkaGrupe(int godina, int broj, int redbr, int sifra, double kolicina, double nc, double marza,
                            int grupa, double rabat = 0)
    {
        // The rate follows from grupa alone: 1 stores 22.0 and any other value stores 10.0, so
        // pass 1 or 2 to agree with the tax groups set up above.
        Red("taIrnvSt",
            PutGodine,
            {{"Godina", Variant(godina)},
             {"Broj", Variant(broj)},
             {"Redbr", Variant(redbr)},
             {"Sifra", Variant(sifra)},
             {"Kolicina", Variant(kolicina)},
             {"Nc", Variant(nc)},
             {"Marza", Variant(marza)},
             {"Rabat", Variant(rabat)},
             {"PorezTb", Variant(grupa)},
             {"PorezStopa", Variant(grupa == 1 ? 22.0 : 10.0)}});
    }
    // A customer document already in the subledger.
    static void Dokument(int knjizenje, int dokument, int godina, int broj, Polja ostalo = {})
    {
        TData d;
        OtvoriTablicu(d.taDneKup, PutGodine);
        d.taDneKup->Append();
        d.taDneKup->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        d.taDneKup->FieldByName("Dokument")->SetAsInteger(dokument);
        d.taDneKup->FieldByName("Godina")->SetAsInteger(godina);
        d.taDneKup->FieldByName("Broj")->SetAsInteger(broj);
        d.taDneKup->FieldByName("Datum")->SetAsDateTime(EncodeDate(2003, 3, 1));
        d.taDneKup->FieldByName("Partner")->SetAsInteger(100);
        d.taDneKup->FieldByName("Iznos")->SetAsFloat(1);
        // The extra fields are set last, so they can replace a default such as partner 100 or
        // amount 1 before the row is posted.
        for (const auto& [polje, vrijednost] : ostalo) d.taDneKup->FieldByName(polje)->SetValue(vrijednost);
        d.taDneKup->Post();
    }

    static Tfm2500302RacuniPrijenos* OtvoriPrijenos()
    {
        Pozovi2500302RacuniPrijenos();
        // The result is null when no such window is open, which is why Prenesi asserts it before
        // use.
        return dynamic_cast<Tfm2500302RacuniPrijenos*>(FormaKlase("Tfm2500302RacuniPrijenos"));
    }
    // One run through the dialog: the criterion chosen, the edits typed, the question answered
    // with "Prijenos" and the closing message expected to hold `kraj`.
    static void Prenesi(int kriterij, const std::string& kraj, const std::string& od = {}, const std::string& do_ = {})
    {
        Tfm2500302RacuniPrijenos* f = OtvoriPrijenos();
        ASSERT_NE(f, nullptr);
        f->rgKriterij->SelectItem(kriterij);
        // Criterion 0 takes od and do_ as invoice numbers and 1 takes them as dates; with any
        // other criterion both arguments are ignored.
        if (kriterij == 0) {
            Upisi(f->edBrojOd, od);
            Upisi(f->edBrojDo, do_);
        } else if (kriterij == 1) {
            Upisi(f->edDatumOd, od);
            Upisi(f->edDatumDo, do_);
        }
        // The answers are queued before the click because the question and the closing message
        // come up while the click is still running.
        DialogScript script;
        OdgovoriPoruci(script, "Početak prijenosa računa u saldakonti!?", 2);
        OdgovoriPoruci(script, kraj, 1);
        ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
        // Nothing pending means that both messages really appeared; a posting that stopped after
        // the question would leave the closing one in the queue.
        EXPECT_EQ(script.Pending(), 0u);
        Application->ProcessMessages();  // a released dialog goes
    }

    // The two amounts stay Variants so that a test can tell an empty side of the line from a
    // stored 0.
    struct Linija {
        int knjizenje, redbr;
        std::string konto;
        Variant duguje, potrazuje;
    };
    static std::vector<Linija> Linije()
    {
        TData d;
        // No index is set, so the lines come in the table's default order; Knjizenje and Redbr
        // travel with each line to identify it.
        OtvoriTablicu(d.taTemKup, PutGodine);
        std::vector<Linija> popis;
        for (d.taTemKup->First(); !d.taTemKup->Eof(); d.taTemKup->Next())
            popis.push_back({int(d.taTemKup->FieldByName("Knjizenje")->AsInteger()),
                             int(d.taTemKup->FieldByName("Redbr")->AsInteger()),
                             d.taTemKup->FieldByName("Konto")->AsString(),
                             d.taTemKup->FieldByName("Duguje")->Value(),
                             d.taTemKup->FieldByName("Potrazuje")->Value()});
        return popis;
    }
};

}  // namespace kontaro
