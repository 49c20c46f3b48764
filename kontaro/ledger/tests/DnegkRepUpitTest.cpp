// The request window of the ledger's reports: tabs, defaults, help contexts, names of codes and the checks.
#include "kontaro/ledger/_2000102DnegkRepUpit.h"
#include "kontaro/ledger/tests/GlavnaKnjigaTest.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/DateFormat.h"

namespace kontaro {

namespace {

class DnegkRepUpit : public GlavnaKnjigaTest {
protected:
    // Opens the window on the given tab, counted from 0, and hands back the form found by its
    // class name. A second call returns the same window, so tests can reopen it without closing
    // it.
    static Tfm2000102DnegkRepUpit* Otvori(int izvjestaj)
    {
        Pozovi2000102DnegkRepUpit(izvjestaj);
        auto* f = dynamic_cast<Tfm2000102DnegkRepUpit*>(FormaKlase("Tfm2000102DnegkRepUpit"));
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Adds one code with its name to a code list. The window looks names up when criteria are
    // filled or typed, so a code needed for the defaults must be stored before Otvori.
    static void Vrijednost(const std::string& popis, int sifra, const std::string& naziv)
    {
        TData d;
        OtvoriTablicu(d.taVri_sif, PutSkupne);
        d.taVri_sif->Append();
        d.taVri_sif->FieldByName("Sifrarnik")->SetAsString(popis);
        d.taVri_sif->FieldByName("Sifra")->SetAsInteger(sifra);
        d.taVri_sif->FieldByName("Naziv")->SetAsString(naziv);
        d.taVri_sif->Post();
    }
};

TEST_F(DnegkRepUpit, SixTabsWithTheirCaptionsAndTheHelpContextOfEach)
{
    auto* f = Otvori(3);
    EXPECT_EQ(f->Caption(), "Glavna knjiga - izvještaji");
    ASSERT_EQ(f->PageControl->PageCount(), 6);
    EXPECT_EQ(f->PageControl->ActivePage(), f->pgBilanca);
    // The context is 200010100 plus the tab index, so tab 3 gives 200010103 and tab 5 gives
    // 200010105.
    EXPECT_EQ(f->HelpContext, 200010103);
    EXPECT_EQ(f->pgBilanca->Caption(), "            Brutto bilanca                    ");
    EXPECT_EQ(f->pgKorisnik->Caption(), "Izvještaji-obrasci koje korisnik kreira");
    Pozovi2000102DnegkRepUpit(5);
    EXPECT_EQ(FormaKlase("Tfm2000102DnegkRepUpit"), f) << "one dialog, brought to the front";
    EXPECT_EQ(f->HelpContext, 200010105);
    // Tabs run from 0 to 5, so 9 names none; the last tab, open since the call with 5, stays
    // active.
    f->IzaberiIzvjestaj(9);
    EXPECT_EQ(f->PageControl->ActivePage(), f->pgKorisnik);
}

TEST_F(DnegkRepUpit, FreshCriteriaSpanTheYearAndNameIt)
{
    Vrijednost("tipzavrac", 1, "Bilanca stanja");
    auto* f = Otvori(0);
    // The upper bound comes from the system clock while the lower one is the first day of the
    // ledger's year, 2024, so the two need not lie in the same year.
    const std::string danas = DateToStr(Date());
    for (TEdit* e : {f->edOdDnevnikDatum,
                     f->edOdKarticeDatum,
                     f->edOdIzvodDatum,
                     f->edOdBilancaDatum,
                     f->edOdPrihtrosDatum,
                     f->edOdKorisnikDatum})
        EXPECT_EQ(e->Text(), "01.01.2024") << e->Name();
    for (TEdit* e : {f->edDoDnevnikDatum,
                     f->edDoKarticeDatum,
                     f->edDoIzvodDatum,
                     f->edDoBilancaDatum,
                     f->edDoPrihtrosDatum,
                     f->edDoKorisnikDatum})
        EXPECT_EQ(e->Text(), danas) << e->Name();
    EXPECT_EQ(f->edOdDnevnikKnjizenje->Text(), "1");
    EXPECT_EQ(f->edDoKarticeKnjizenje->Text(), "999999");
    EXPECT_EQ(f->edOdBilancaKonto->Text(), "0");
    EXPECT_EQ(f->edDoIzvodKonto->Text(), "99999999");
    EXPECT_EQ(f->edDnevnikDokument->Text(), "");
    EXPECT_EQ(f->edPrihtrosTecaj->Text(), "1");
    EXPECT_EQ(f->edBilancaValuta->Text(), "1");
    EXPECT_EQ(f->edKorisnikTipzavrac->Text(), "1");
    EXPECT_EQ(f->edKorisnikTipzavracNaziv->Text(), "Bilanca stanja");
    EXPECT_EQ(f->edNaslovDnevnik->Text(), "Dnevnik glavne knjige god. 2024");
    EXPECT_EQ(f->edNaslovKartice->Text(), "Glavna knjiga god. 2024 kartica: ");
    EXPECT_EQ(f->edNaslovIzvod->Text(), "Izvod iz knjigovodstva glavne knjige god. 2024");
    EXPECT_EQ(f->edNaslovBilanca->Text(), "Brutto bilanca glavne knjige god. 2024");
    EXPECT_EQ(f->edNaslovPrihtros->Text(), "Prihodi i troškovi za menadžere god. 2024");
    // The last title is built from the name of layout 1 stored above, followed by the year.
    EXPECT_EQ(f->edNaslovKorisnik->Text(), "Bilanca stanja god. 2024");
    EXPECT_EQ(f->rgLokacija->ItemIndex(), 0);
    EXPECT_EQ(f->BrojKopija(), 1);
}

TEST_F(DnegkRepUpit, ACodeShowsItsNameAndATextThatIsNoNumberLeavesIt)
{
    Vrijednost("tipzavrac", 2, "Račun dobiti");
    auto* f = Otvori(0);
    // Only layout 2 is stored, so the default layout 1 finds no name and the title stays blank.
    EXPECT_EQ(f->edNaslovKorisnik->Text(), "") << "no layout 1";
    f->edDnevnikDokument->SetText("2");
    EXPECT_EQ(f->edDnevnikNazivDokumenta->Text(), "Temeljnica");
    // Text such as 2x is not a number and keeps the previous name, while 99 is a number without a
    // code and clears it.
    f->edDnevnikDokument->SetText("2x");
    EXPECT_EQ(f->edDnevnikNazivDokumenta->Text(), "Temeljnica");
    f->edDnevnikDokument->SetText("99");
    EXPECT_EQ(f->edDnevnikNazivDokumenta->Text(), "");
    f->edKorisnikTipzavrac->SetText("2");
    EXPECT_EQ(f->edNaslovKorisnik->Text(), "Račun dobiti god. 2024");
}

TEST_F(DnegkRepUpit, ALayoutPickedForItsFieldFillsTheNameAndRewritesTheStatementTitle)
{
    Vrijednost("tipzavrac", 2, "Račun dobiti");
    auto* f = Otvori(5);
    // Focus marks the field that is to receive the choice; the value is then set, handed back, and
    // written into the field when the window is activated again. These four steps must keep this
    // order.
    f->edKorisnikTipzavrac->SetFocus();
    IzabranaVrijednost = Variant(2);
    VratiIzIzbornika(nullptr, f);  // what the picker does on its choice
    f->OnActivate(f);
    EXPECT_EQ(f->edKorisnikTipzavrac->Text(), "2");
    EXPECT_EQ(f->edKorisnikTipzavracNaziv->Text(), "Račun dobiti");
    EXPECT_EQ(f->edNaslovKorisnik->Text(), "Račun dobiti god. 2024");
}

TEST_F(DnegkRepUpit, EachTabChecksItsCriteriaInOrder)
{
    auto* f = Otvori(0);
    struct Slucaj {
        int tab;
        std::function<void()> priprema;
        const char* poruka;
    };
    // Changes made by one case stay in the window for the next. In the first case the document
    // filter is switched on with its number still blank; on tab 3 the balance asks for a currency
    // that has no stored rate.
    const std::vector<Slucaj> slucajevi = {
        {0, [f] { f->cbDnevnikDokument->SetChecked(true); }, "Neispravan broj!"},
        {0,
         [f] {
             // Undoes the first case, whose blank document number would otherwise remain as a
             // second mistake.
             f->cbDnevnikDokument->SetChecked(false);
             f->rgRedoslijedDnevnik->SetItemIndex(1);
             f->edOdDnevnikDatum->SetText("x");
             // The posting number is wrong as well, but in date order the message concerns the
             // date.
             f->edOdDnevnikKnjizenje->SetText("x");
         },
         "Neispravan datum!"},
        {1, [f] { f->edDoKarticeKonto->SetText("9999999999"); }, "Neispravan broj!"},
        {2, [f] { f->edOdIzvodDatum->SetText("32.1.2024"); }, "Neispravan datum!"},
        {3,
         [f] { f->cbBilancaDevizna->SetChecked(true); },
         "Za navedeni tečaj i valutu ne postoji niti jedan podatak!"},
        {4,
         [f] {
             f->cbPrihtrosJedinice->SetChecked(true);
             f->edPrihtrosJedinice->SetText("8");
         },
         "Poslovna jedinica nije evidentirana!"},
        {5, [f] { f->edKorisnikTipzavrac->SetText("3"); }, "Navedeni izvještaj ne postoji u popisu!"},
    };
    for (const Slucaj& s : slucajevi) {
        f->IzaberiIzvjestaj(s.tab);
        s.priprema();
        DialogScript script;
        OdgovoriPoruci(script, s.poruka, 1);
        vcltest::Click(f->bbIspis);
        EXPECT_EQ(f->Izvjestaj, s.tab) << s.poruka;
    }
    f->IzaberiIzvjestaj(0);
    f->edOdDnevnikDatum->SetText("1.1.2024");
    ProvjeriDatum(f->edOdDnevnikDatum);
    EXPECT_EQ(f->edOdDnevnikDatum->Text(), "01.01.2024") << "a valid date is rewritten in the short form";
}

TEST_F(DnegkRepUpit, IzlazIsDisabledWhilePreviewsArePrepared)
{
    auto* f = Otvori(0);
    // The window counts previews in progress: two begin, and Izlaz returns only when the second
    // one has ended, at 0. A simple flag would enable it after the first.
    f->PromijeniBrojPregleda(+1);
    f->PromijeniBrojPregleda(+1);
    EXPECT_FALSE(f->bbIzlaz->Enabled());
    f->PromijeniBrojPregleda(-1);
    EXPECT_FALSE(f->bbIzlaz->Enabled());
    f->PromijeniBrojPregleda(-1);
    EXPECT_TRUE(f->bbIzlaz->Enabled());
}

}  // namespace

}  // namespace kontaro
