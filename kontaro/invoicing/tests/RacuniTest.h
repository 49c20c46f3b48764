/*
 * Prepares a small firm with one customer, one warehouse and one tax rate, and gives tests short
 * calls to fill its tables, work the invoice and pro-forma windows and check the outcome. Writing
 * helpers go straight to the stored tables, so rows a window should show are best written before
 * it is opened. Windows are driven by clicks and typed text, with their messages answered from a
 * script queued beforehand. Results are read through Tablica, whose copies live in the fixture
 * until TearDown. Derived fixtures call SetUp and TearDown of this class and add their own data in
 * between.
 */
#pragma once
// The fixture of the invoice window's tests: the documents' shared fixture
// with the year's invoice, stock and VAT-book tables, the firm's articles,
// price lists and switches, customer 100, warehouse 1 (list 0), tax 1 at 22 %,
// the average-price method on; helpers write invoices, items, stock rows and
// read rows back; pro-formas, and their transfer answered through its dialog.

#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/testing/DokumentiTest.h"
#include "kontaro/invoicing/_2500400Predracuni.h"
#include "kontaro/invoicing/_2500402PredracuniPrijenos.h"

#include <memory>
#include <string>
#include <vector>

namespace kontaro {

class RacuniTest : public DokumentiTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be ready before the tables and rows below are added.
        DokumentiTest::SetUp();
        PripremiTablice({"irnv",
                         "IrnvSt",
                         "_lockFakt",
                         "dnerob",
                         "stavrob",
                         "temrob",
                         "zalRob",
                         "dnegk",
                         "_lockRob",
                         "ira",
                         "ura",
                         "_lockPorev",
                         "dnekup"});
        KreirajTablice(skupne_, {"porPromet", "korisnici", "sound"});
        KreirajTablice(firma_, {"roba", "Cjenici", "cjeniciPop", "_lockSkupnePar"});
        Prekidac("metoda_zaliha", 1);
        Prekidac("auto_porev_fakt", 1);
        // These are the codes the head check looks up; a head whose Tip_ira, Tip_ira_unos or
        // NacinPlac is not listed here is refused.
        for (auto [popis, sifra, naziv] : {std::tuple{"tip_ira", 1, "Za isporučena dobra i usluge"},
                                           std::tuple{"tip_ira", 2, "Za primljene predujmove"},
                                           std::tuple{"tip_ira_unos", 1, "Osnovica i porez po stopi"},
                                           std::tuple{"tip_ira_unos", 4, "Oslobođeno - izvoz"},
                                           std::tuple{"tip_ura", 1, "Za primljena dobra i usluge"},
                                           std::tuple{"nacini_placanja", 1, "Virman"}})
            Vrijednost(popis, sifra, naziv);
        Red("taPartneri",
            PutSkupne,
            {{"Sifra", Variant(100)},
             {"Naziv", Variant("Alfa d.o.o.")},
             {"Mjesto", Variant("Zagreb")},
             {"Maticni_broj", Variant("12345678901")}});
        // Account 6600 is the one the delivery note's voucher credits, so tests of that voucher
        // depend on this value.
        Red("taJedinice",
            PutSkupnePar,
            {{"Sifra", Variant(1)},
             {"Naziv", Variant("Glavno skladište")},
             {"Tip", Variant(2)},
             {"Konto", Variant("6600")}});
        // Invoices are written with list 0, and a head naming a list without a row here is
        // refused.
        Red("taCjeniciPop", PutSkupnePar, {{"Sifra", Variant(0)}, {"Naziv", Variant("Osnovni cjenik")}});
        // The head check refuses a Fakturirao or Odobrio code without a user row, so the current
        // user needs one.
        Red("taKorisnici", PutSkupne, {{"Sifra", Variant(TekuciKorisnik)}, {"Naziv", Variant("Operater")}});
        // No account is given here; PrijenosTest edits this row to add one for the posting.
        Red("taPorPromet", PutSkupne, {{"Sifra", Variant(1)}, {"Naziv", Variant("PDV 22")}, {"Stopa", Variant(22.0)}});
    }
    void TearDown() override
    {
        // A test may end while the invoice window is still entering or changing a row, so its item
        // and head tables go through Prekini as the windows are closed, the items before the head.
        ZatvoriProzore([](TCustomForm* f) {
            if (auto* r = dynamic_cast<Tfm2500300RacuniVP*>(f)) Prekini({r->Stavka(), r->Glava()});
        });
        // Some tests set this global to 1 directly; it goes back to 0 so that the next test
        // doesn't inherit it.
        MetodaZaliha = 0;
        // The copies hold tables open, so they are released before the base fixture tears down.
        // Pointers returned by Tablica are invalid from here on.
        citanja_.clear();
        DokumentiTest::TearDown();
    }
    void Prekidac(const std::string& ime, int vrijednost)
    {
        TData d;
        OtvoriTablicu(d.taPrekidPar, PutSkupnePar);
        // A switch that already has a row is edited, so setting it twice leaves one row with the
        // last value: auto_porev_fakt stored as 1 and then as 0 reads 0.
        if (d.taPrekidPar->Locate("Prekidac", {Variant(ime)}))
            d.taPrekidPar->Edit();
        else
            d.taPrekidPar->Append();
        d.taPrekidPar->FieldByName("Prekidac")->SetAsString(ime);
        d.taPrekidPar->FieldByName("Sifra")->SetAsInteger(vrijednost);
        d.taPrekidPar->Post();
    }
    static void Artikl(int sifra, const std::string& naziv, int tip = 1)
    {
        // The tax group is fixed at 1, so an article picked in the window brings the rate of 22 %.
        Red("taRoba",
            PutSkupnePar,
            {{"Sifra", Variant(sifra)}, {"Naziv", Variant(naziv)}, {"Tip", Variant(tip)}, {"Porez", Variant(1)}});
    }
    static void Zaliha(int artikl, double stanje, double cijena)
    {
        // The row belongs to warehouse 1, the one Racun puts on its invoices. The price given here
        // is what the window takes as the item's Nc.
        Red("taZalrob",
            PutGodine,
            {{"Skladiste", Variant(1)},
             {"Sifra", Variant(artikl)},
             {"Stanje", Variant(stanje)},
             {"Cijena", Variant(cijena)}});
    }
    static void Racun(int godina, int broj, Polja ostalo = {})
    {
        TData d;
        TTable* t = d.taIrnv;
        OtvoriTablicu(t, PutGodine);
        t->Append();
        t->FieldByName("Godina")->SetAsInteger(godina);
        t->FieldByName("Broj")->SetAsInteger(broj);
        t->FieldByName("Datum")->SetAsDateTime(EncodeDate(2003, 3, 12));
        t->FieldByName("Dospjece")->SetAsDateTime(EncodeDate(2003, 3, 12));
        t->FieldByName("Partner")->SetAsInteger(100);
        t->FieldByName("Skladiste")->SetAsInteger(1);
        t->FieldByName("Cjenik")->SetAsInteger(0);
        t->FieldByName("TipIrnv")->SetAsInteger(2);
        t->FieldByName("Tip_ira")->SetAsInteger(1);
        t->FieldByName("Tip_ira_unos")->SetAsInteger(1);
        // Extra fields are applied after the defaults and before Post, so a test names just what
        // differs, such as another year's date or Tip_ira 2.
        for (const auto& [polje, vrijednost] : ostalo) t->FieldByName(polje)->SetValue(vrijednost);
        t->Post();
    }
    // An item of invoice (godina, broj), or of a pro-forma with `tablica` "taPredSt".
    static void Stavka(int godina, int broj, int redbr, int sifra, double kolicina, double nc, double marza,
                       double rabat = 0, double stopa = 22, const char* tablica = "taIrnvSt")
    {
        // The unit price is Nc plus Marza less Rabat, with tax on top: quantity 2, nc 40, marza 10
        // and rate 22 make 2 × 50 = 100 net and 122 with tax. The tax group stays 1 even when
        // another rate is passed, because the item stores its own rate.
        Red(tablica,
            PutGodine,
            {{"Godina", Variant(godina)},
             {"Broj", Variant(broj)},
             {"Redbr", Variant(redbr)},
             {"Sifra", Variant(sifra)},
             {"Kolicina", Variant(kolicina)},
             {"Nc", Variant(nc)},
             {"Marza", Variant(marza)},
             {"Rabat", Variant(rabat)},
             {"PorezTb", Variant(1)},
             {"PorezStopa", Variant(stopa)}});
    }
    // The pro-forma tables, and the switch that has the transfer write the book row.
    void PripremiPredracune()
    {
        KreirajTablice(godina_, {"pred", "PredSt"});
        // SetUp has stored 1 already, but a derived fixture may turn the switch off, as
        // PrijenosTest does; this call puts it back.
        Prekidac("auto_porev_fakt", 1);
    }
    static void Predracun(int godina, int broj, Polja ostalo = {})
    {
        TData d;
        TTable* t = d.taPred;
        OtvoriTablicu(t, PutGodine);
        t->Append();
        // The due date is 30 days after the date, 12 March to 11 April 2003, whereas Racun makes
        // both the same day. A test can therefore tell a due date carried over from one set anew.
        for (const auto& [polje, vrijednost] : Polja{{"Godina", Variant(godina)},
                                                     {"Broj", Variant(broj)},
                                                     {"Datum", Variant(EncodeDate(2003, 3, 12))},
                                                     {"Dospjece", Variant(EncodeDate(2003, 4, 11))},
                                                     {"Partner", Variant(100)},
                                                     {"Skladiste", Variant(1)},
                                                     {"Cjenik", Variant(0)},
                                                     {"TipIrnv", Variant(2)},
                                                     {"ModelPlac", Variant("00 100-1-20031")},
                                                     {"TekstPrije", Variant("Nudimo vam")},
                                                     {"Tip_ira", Variant(1)},
                                                     {"Tip_ira_unos", Variant(1)}})
            t->FieldByName(polje)->SetValue(vrijednost);
        // The caller's fields come after the defaults, so they win where both name the same field.
        for (const auto& [polje, vrijednost] : ostalo) t->FieldByName(polje)->SetValue(vrijednost);
        t->Post();
    }
    static void StavkaPred(int godina, int broj, int redbr, int sifra, double kolicina, double nc, double marza,
                           double rabat = 0)
    {
        // The rate 22 is spelled out because the table name is the parameter after it.
        Stavka(godina, broj, redbr, sifra, kolicina, nc, marza, rabat, 22, "taPredSt");
    }
    static Tfm2500400Predracuni* OtvoriPredracune()
    {
        Pozovi2500400Predracuni("meni");
        return dynamic_cast<Tfm2500400Predracuni*>(FormaKlase("Tfm2500400Predracuni"));
    }
    // Presses "Prijenos u &Rn", confirms the dialog with `datum` and answers the messages that follow.
    static void Prenesi(Tfm2500400Predracuni* f, const std::string& datum, const std::vector<std::string>& poruke)
    {
        DialogScript script;
        // The handler acts as the user while the dialog is open: it types the date, presses the
        // button and hands back the result. The dialog is expected before the messages, so its
        // answer is queued first.
        script.Expect({.kind = "form", .name = "fm2500402PredracuniPrijenos"}).Do([datum](const ModalQuestion& q) {
            auto* d = dynamic_cast<Tfm2500402PredracuniPrijenos*>(static_cast<TCustomForm*>(q.window));
            EXPECT_NE(d, nullptr);
            // The handler returns a value, so a fatal assertion can't be used in it; the check
            // above records the failure, and this cancels the dialog without touching the null
            // pointer.
            if (!d) return ModalAnswer{.result = 2, .text = {}, .cancelled = true};
            EXPECT_EQ(d->Caption(), "Prijenos predračuna u račun");
            d->edDatumRn->SetText(datum);
            vcltest::Click(d->bbPrijenos);
            // The result is read after the click, so the caller gets what the dialog itself
            // decided and not a fixed answer.
            return ModalAnswer{.result = d->ModalResult()};
        });
        for (const std::string& p : poruke) OdgovoriPoruci(script, p, 1);
        ASSERT_TRUE(vcltest::Click(f->bbPrijenosURacun));
        EXPECT_EQ(script.Pending(), 0u);
    }
    static Tfm2500300RacuniVP* Otvori(const std::string& nacin = "meni")
    {
        // The way of opening goes to the window unchanged: "meni" gives the ordinary window, while
        // the search test passes another value to get the picker.
        Pozovi2500300RacuniVP(nacin);
        return dynamic_cast<Tfm2500300RacuniVP*>(FormaKlase("Tfm2500300RacuniVP"));
    }
    // A table opened afresh on a copy of its own, so that it shows what the window wrote.
    TTable* Tablica(const char* ime)
    {
        // A new copy per call lets the test read what is stored at that moment, untouched by an
        // index, range or position set on an earlier one. Each is held by its own pointer, so
        // tables already handed out stay valid while the vector grows.
        citanja_.push_back(std::make_unique<TData>());
        TTable* t = citanja_.back()->Tablica(ime);
        // The folder is chosen by name. The prefix "taIr" takes in taIra, taIrnv and taIrnvSt, and
        // "taDne" takes in taDnerob and taDneKup. A name that matches nothing is opened in
        // PutSkupnePar, so a year's table with another name has to be added to this condition
        // first.
        OtvoriTablicu(t,
                      std::string(ime) == "taZalrob" || std::string(ime).starts_with("taIr") ||
                              std::string(ime).starts_with("taPred") || std::string(ime).starts_with("taDne") ||
                              std::string(ime).starts_with("taNaru") || std::string(ime) == "taStavrob" ||
                              std::string(ime) == "taTemrob" || std::string(ime) == "taUra"
                          ? PutGodine
                          : PutSkupnePar);
        return t;
    }
    static void Upisi(TCustomEdit* edit, const std::string& tekst)
    {
        ASSERT_NE(edit, nullptr);
        // The click gives the edit the focus, so the typed keys go there and the control used
        // before loses it, as with a real user.
        ASSERT_TRUE(vcltest::Click(edit));
        edit->SelectAll();
        // Typing nothing would leave the selected text in place, so an empty text is sent as a
        // backspace, which deletes the selection.
        vcltest::TypeText(tekst.empty() ? std::string("\b") : tekst);
    }
    static int Broj(TTable* t, const char* polje) { return int(t->FieldByName(polje)->AsInteger()); }

    std::vector<std::unique_ptr<TData>> citanja_;  // the copies Tablica read through
};

}  // namespace kontaro
