/*
 * Puts the rows a printed document needs into the shared and yearly tables, and gives tests the
 * means to go from stored rows to printed text. SetUp builds on what RacuniTest::SetUp leaves, so
 * the base runs first. A test then adds document heads and items with the static writers, and
 * picks what to print with a request window or a criteria record. Pdf turns the report into text,
 * which Stranice cuts into pages and Redak and Ima search.
 */
#pragma once
// The fixture of the invoicing prints' tests: the invoice fixture with the
// pro-forma and order tables, the firm's own record (Obrt Šimić, Đakovo), the
// code lists the prints read, four tax groups, two users, a warehouse and a
// unit that is not one; helpers write program switches and stock documents,
// open the request window on a tab and read a print back from its PDF.

#include "kontaro/common/_0002000Preview.h"
#include "kontaro/common/testing/PdfTekst.h"
#include "kontaro/invoicing/_2500500FakRepUpit.h"
#include "kontaro/invoicing/tests/RacuniTest.h"
#include "platform/base/DateFormat.h"
#include "platform/vcl/Printers.h"

#include <sstream>
#include <string>
#include <vector>

namespace kontaro {

class IzvjestajiFaktTest : public RacuniTest {
protected:
    void SetUp() override
    {
        RacuniTest::SetUp();
        PripremiPredracune();
        KreirajTablice(godina_, {"naru", "naruSt"});
        // The firm is an ordinary partner row, found by the code in TekuciPartner, which is text
        // and is turned into a number for the key.
        Red("taPartneri",
            PutSkupne,
            {{"Sifra", Variant(TekstUBroj(TekuciPartner))},
             {"Naziv", Variant("Obrt Šimić")},
             {"Ptt", Variant("31400")},
             {"Mjesto", Variant("Đakovo")},
             {"Ulica", Variant("Žitna 3")},
             {"Maticni_broj", Variant("98765432109")},
             {"Ziro_racun1", Variant("2360000-1101234567")},
             {"Telefon", Variant("031 123 456")},
             {"Porezni_obveznik", Variant(1)}});
        Vrijednost("porezni_obveznik", 1, "Obveznik PDV-a", "PDV obveznik");
        Vrijednost("jedinice_mjera", 1, "Komad", "kom");
        Vrijednost("naziv_predracuna", 1, "Predračun");
        // Groups 2 and 3 are told apart by their rates, 10 and 0. The zero rate has a row of its
        // own, so items at 0 still belong to a named group.
        Red("taPorPromet",
            PutSkupne,
            {{"Sifra", Variant(2)}, {"Naziv", Variant("Porez na šećer")}, {"Stopa", Variant(10.0)}});
        Red("taPorPromet",
            PutSkupne,
            {{"Sifra", Variant(3)}, {"Naziv", Variant("Oslobođeno")}, {"Stopa", Variant(0.0)}});
        Red("taKorisnici", PutSkupne, {{"Sifra", Variant(7)}, {"Naziv", Variant("Ana Đurić")}});
        Red("taJedinice", PutSkupnePar, {{"Sifra", Variant(2)}, {"Naziv", Variant("Uprava")}, {"Tip", Variant(1)}});
        // Article 10 is the code StavkaGrupe writes into its items, so this row has to exist
        // before they are printed. Its unit 1 is the "kom" entered above.
        Red("taRoba",
            PutSkupnePar,
            {{"Sifra", Variant(10)},
             {"Naziv", Variant("Čokolada")},
             {"Tip", Variant(1)},
             {"Porez", Variant(1)},
             {"Jedmj", Variant(1)},
             {"Katbroj", Variant("K-10")},
             {"Opis", Variant("Mliječna čokolada s lješnjacima")}});
        Artikl(11, "Šećer");
    }
    void TearDown() override
    {
        // The printer object is shared by the whole process, so a choice made in one test would
        // carry over into the next without this reset.
        Printer()->SetChoice(PrinterChoice{});
        RacuniTest::TearDown();
    }
    // A program switch (the shared directory's prekid).
    static void ProgramskiPrekidac(const std::string& ime, int vrijednost)
    {
        TData d;
        // An existing switch is edited and a new one appended, so setting the same switch twice
        // leaves one row with the last value.
        OtvoriTablicu(d.taPrekid, PutSkupne);
        if (d.taPrekid->Locate("Prekidac", {Variant(ime)}))
            d.taPrekid->Edit();
        else
            d.taPrekid->Append();
        d.taPrekid->FieldByName("Prekidac")->SetAsString(ime);
        d.taPrekid->FieldByName("Sifra")->SetAsInteger(vrijednost);
        d.taPrekid->Post();
    }
    static void TekstPopisa(const std::string& popis, int sifra, const std::string& tekst)
    {
        // The list's name also fills Naziv, so entries of one list differ by Sifra and Tekst.
        Red("taVri_sif",
            PutSkupne,
            {{"Sifrarnik", Variant(popis)},
             {"Sifra", Variant(sifra)},
             {"Naziv", Variant(popis)},
             {"Tekst", Variant(tekst)}});
    }
    // A stock document head of kind `dokument` made from invoice (2003, brojRn).
    static void Dokument(int knjizenje, int dokument, int broj, int brojRn, int storno = 0)
    {
        // A storno of 0 is stored as null, not as the number 0: without the last argument
        // KnjStornirano stays empty, with 3 it holds 3.
        Red("taDnerob",
            PutGodine,
            {{"Knjizenje", Variant(knjizenje)},
             {"Dokument", Variant(dokument)},
             {"Godina", Variant(2003)},
             {"Broj", Variant(broj)},
             {"Datum", Variant(EncodeDate(2003, 3, 14))},
             {"Skladiste", Variant(1)},
             {"GodRn", Variant(2003)},
             {"BrojRn", Variant(brojRn)},
             {"KnjStornirano", storno ? Variant(storno) : Variant::Null()}});
    }
    // An item of tax group `tb` at rate `stopa`.
    static void StavkaGrupe(int broj, int redbr, int tb, double stopa, double kolicina, double nc, double marza,
                            double rabat = 0, const char* tablica = "taIrnvSt")
    {
        // Group and rate are both written as given, so the caller has to keep them in step, for
        // example 2 with 10. Another item table can be named if it has these same columns.
        Red(tablica,
            PutGodine,
            {{"Godina", Variant(2003)},
             {"Broj", Variant(broj)},
             {"Redbr", Variant(redbr)},
             {"Sifra", Variant(10)},
             {"Kolicina", Variant(kolicina)},
             {"Nc", Variant(nc)},
             {"Marza", Variant(marza)},
             {"Rabat", Variant(rabat)},
             {"PorezTb", Variant(tb)},
             {"PorezStopa", Variant(stopa)}});
    }
    // The result is null if the form found is not the request window, so tests check it before
    // use.
    static Tfm2500500FakRepUpit* Upit(int tab)
    {
        Pozovi2500500FakRepUpit(tab);
        return dynamic_cast<Tfm2500500FakRepUpit*>(FormaKlase("Tfm2500500FakRepUpit"));
    }
    // The pointers are borrowed from the screen's list and hold only while the windows exist;
    // collect them again after one closes.
    static std::vector<Tfm0002000Preview*> Pregledi()
    {
        std::vector<Tfm0002000Preview*> p;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* f = dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i))) p.push_back(f);
        return p;
    }
    // One document of 2003, or a range of numbers.
    static KriterijiDokumenta Jedan(int broj)
    {
        // Each number is set twice, as a value and as the text of its edit box, and the two must
        // agree.
        KriterijiDokumenta k;
        k.raspon.kriterij = 0;
        k.raspon.godina = 2003;
        k.raspon.broj = broj;
        k.raspon.godinaTekst = "2003";
        k.raspon.brojTekst = std::to_string(broj);
        return k;
    }
    static KriterijiDokumenta Brojevi(int od, int doo)
    {
        // Starting from Jedan(0) keeps the year 2003. Brojevi(3, 5) then switches the criterion to
        // 1 and sets the limits to 3 and 5, while the single number stays 0.
        KriterijiDokumenta k = Jedan(0);
        k.raspon.kriterij = 1;
        k.raspon.svi = false;
        k.raspon.brojOd = od;
        k.raspon.brojDo = doo;
        k.raspon.brojOdTekst = std::to_string(od);
        k.raspon.brojDoTekst = std::to_string(doo);
        return k;
    }
    std::string Pdf(report::TQuickRep& r) { return PdfTekst(r, izlaz_); }
    static std::vector<std::string> Stranice(const std::string& tekst)
    {
        // Pages end at a form feed. "A\fB\f\n" splits into "A", "B" and "\n", and the last piece,
        // holding nothing but blanks and newlines, is dropped, which leaves two pages. Blank pages
        // before the last piece are kept, so page positions stay right.
        std::vector<std::string> s;
        std::istringstream ulaz(tekst);
        for (std::string stranica; std::getline(ulaz, stranica, '\f');) s.push_back(stranica);
        if (!s.empty() && s.back().find_first_not_of(" \n") == std::string::npos) s.pop_back();
        return s;
    }
    // The printed line that holds `tekst`, blanks squeezed to one.
    static std::string Redak(const std::string& tekst, const std::string& trazeno)
    {
        std::istringstream ulaz(tekst);
        for (std::string red; std::getline(ulaz, red);) {
            // A blank is taken over only after a character that is not a blank, so "  Iznos
            // 12,50 " becomes "Iznos 12,50". The text sought must therefore have single blanks
            // too. The first matching line wins, and no match gives an empty string.
            std::string sazet;
            for (char c : red)
                if (c != ' ' || (!sazet.empty() && sazet.back() != ' ')) sazet += c;
            while (!sazet.empty() && sazet.back() == ' ') sazet.pop_back();
            if (sazet.find(trazeno) != std::string::npos) return sazet;
        }
        return {};
    }
    // Compares the text as it stands, so runs of blanks count here, unlike in Redak.
    static bool Ima(const std::string& tekst, const std::string& trazeno)
    {
        return tekst.find(trazeno) != std::string::npos;
    }

    // Pdf prints into this directory. Each test gets its own, since the framework builds a new
    // fixture object for every test.
    ScratchDir izlaz_;
};

}  // namespace kontaro
