// The partner cards and the journal: the turnover rules of both sides, the
// card's labels, the calculated columns, the partner filter, the searches,
// the order, and the journal's turnover.
#include "kontaro/subledgers/DnevnikSaldakonti.h"
#include "kontaro/subledgers/KarticePartnera.h"
#include "kontaro/subledgers/tests/SaldakontiTest.h"

namespace kontaro {

namespace {

// Fixture for both sides of the ledger. Documents are written to the tables first and a form is
// opened afterwards, so a test checks what the form itself reads. Partner 100, the default of Dok,
// is not added here but comes with the base fixture, which makes three partners in all.
class KarticeDnevnik : public SaldakontiTest {
protected:
    void SetUp() override
    {
        SaldakontiTest::SetUp();
        // Customers and suppliers get the same four codes, so one kind number means the same in
        // tests that run over both sides. The short texts matter too: the card's cfDocument column
        // shows "Rn" or "Upl", and the journal search finds a kind by the start of its name.
        for (const char* popis : {"dokum_kup", "dokum_dob"})
            for (auto [sifra, naziv, skr] : {std::tuple{1, "Račun", "Rn"},
                                             std::tuple{2, "Knjižna obavijest", "OK"},
                                             std::tuple{3, "Uplata", "Upl"},
                                             std::tuple{4, "Storno", "St"}})
                Vrijednost(popis, sifra, naziv, skr);
        Partner(200, "Beta obrt", "Split");
        Partner(300, "Gama d.d.", "Osijek");
    }
    // A document of partner `partner` with its kind, number, amount and voucher code.
    void Dok(const StranaSaldakonti& s, int knjizenje, int vrsta, int broj, double iznos, int partner = 100,
             int tem = 0, Polja ostalo = {})
    {
        // With tem left at 0 the voucher code follows from the kind through s.Temeljnica. Stornos
        // stand under either code of their side, so the tests pass theirs explicitly.
        Dokument(s,
                 {{"Knjizenje", Variant(knjizenje)},
                  {"Dokument", Variant(vrsta)},
                  {"Broj", Variant(broj)},
                  {"Iznos", Variant(iznos)},
                  {"Partner", Variant(partner)},
                  {"DokumTem", Variant(tem ? tem : s.Temeljnica(vrsta))}});
        // Further fields are written in a second step, by finding the stored row and editing it.
        // They can therefore replace values set at insertion, such as the date, the year or a
        // voucher number of 0.
        if (ostalo.size() == 0) return;
        TData d;
        TTable* t = d.Tablica("ta" + s.dokumenti);
        OtvoriTablicu(t, PutGodine);
        // A failed assertion here leaves just this helper, not the calling test, which runs on
        // with the row unedited.
        ASSERT_TRUE(t->FindKey({Variant(knjizenje)}));
        t->Edit();
        for (const auto& [polje, v] : ostalo) t->FieldByName(polje)->SetValue(v);
        t->Post();
    }
    // The call opens the form, which is then looked up by its class name. The cast gives a null
    // pointer if no form of the expected type is found, so a test should check the result before
    // using it.
    static TfmKarticePartnera* Kartice(const StranaSaldakonti& s)
    {
        s.dobavljaci ? Pozovi2200500KarticeDob() : Pozovi2100500KarticeKup();
        return dynamic_cast<TfmKarticePartnera*>(
            FormaKlase(s.dobavljaci ? "Tfm2200500KarticeDob" : "Tfm2100500KarticeKup"));
    }
    static TfmDnevnikSaldakonti* Dnevnik(const StranaSaldakonti& s)
    {
        s.dobavljaci ? Pozovi2200600DnevnikDob() : Pozovi2100600DnevnikKup();
        return dynamic_cast<TfmDnevnikSaldakonti*>(
            FormaKlase(s.dobavljaci ? "Tfm2200600DnevnikDob" : "Tfm2100600DnevnikKup"));
    }
    // Both sets come in the same order: debit, credit, balance in debit, balance in credit. The
    // flag chooses the card's four labels or the journal's four, so one kind of expected list
    // serves both.
    static std::vector<std::string> Natpisi(const PanelPrometa& p, bool kartica)
    {
        if (kartica)
            return {p.lbUkupnoDugujePregled->Caption(),
                    p.lbUkupnoPotrazujePregled->Caption(),
                    p.lbSaldoDug->Caption(),
                    p.lbSaldoPot->Caption()};
        return {p.lbDnevnikDuguje->Caption(),
                p.lbDnevnikPotrazuje->Caption(),
                p.lbDnevnikSaldoDug->Caption(),
                p.lbDnevnikSaldoPot->Caption()};
    }
    using Tekstovi = std::vector<std::string>;
};

// Kinds 1 to 3 have a fixed side, mirrored between customers and suppliers. Kind 4 has none of its
// own: for customers code 51 puts it in debit and 52 in credit, for suppliers 53 in credit and 54
// in debit.
TEST_F(KarticeDnevnik, EachKindGoesToItsSideAndStornosByTheirVoucherCode)
{
    struct Slucaj {
        bool dobavljaci;
        int vrsta, tem;
        bool duguje;
    };
    for (const Slucaj& c : {Slucaj{false, 1, 51, true},
                            Slucaj{false, 2, 51, true},
                            Slucaj{false, 3, 52, false},
                            Slucaj{false, 4, 51, true},
                            Slucaj{false, 4, 52, false},
                            Slucaj{true, 1, 53, false},
                            Slucaj{true, 2, 53, false},
                            Slucaj{true, 3, 54, true},
                            Slucaj{true, 4, 53, false},
                            Slucaj{true, 4, 54, true}}) {
        SCOPED_TRACE(std::to_string(c.dobavljaci) + " " + std::to_string(c.vrsta) + " " + std::to_string(c.tem));
        // A fresh sum for each case, so that the other side can be checked to be exactly zero. The
        // amount is negative on purpose: -12,50 must stay negative on its own side and not turn
        // into 12,50 on the opposite one.
        PrometDokumenata p;
        DodajDokument(
            c.dobavljaci ? StranaDobavljaci() : StranaKupci(), p, c.vrsta, c.tem, Currency::FromDouble(-12.5));
        EXPECT_EQ(p.duguje, c.duguje ? Currency::FromDouble(-12.5) : Currency());
        EXPECT_EQ(p.potrazuje, c.duguje ? Currency() : Currency::FromDouble(-12.5));
    }
    // Code 51 would give a storno its side, but kind 9 is none of the four, so the code alone must
    // not be enough to count the document.
    PrometDokumenata p;
    DodajDokument(StranaKupci(), p, 9, 51, Currency::FromDouble(5));
    EXPECT_EQ(p.dokumenata, 0) << "another kind adds nothing";
}

TEST_F(KarticeDnevnik, TheCardShowsItsSumsAndTheBalanceOnTheLargerSideOnBothSides)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        SCOPED_TRACE(s->dokumenti);
        // Partner 100 gets invoices of 600 + 400 = 1.000 against a payment of 1.200. The
        // difference of 200 belongs on the payment's side: credit for customers, debit for
        // suppliers.
        Dok(*s, 1, 1, 1, 600);
        Dok(*s, 2, 1, 2, 400);
        Dok(*s, 3, 3, 1, 1200);
        Dok(*s, 4, 1, 3, 50, 200);  // another partner's
        TfmKarticePartnera* f = Kartice(*s);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Caption(), s->naslov + " - pregled kartica");
        // Moving in the partner list is what makes the card and its labels follow; no button is
        // pressed while the automatic turnover is ticked.
        ASSERT_TRUE(f->Partneri()->Locate("Sifra", {Variant(100)}));
        EXPECT_EQ(f->Kartica()->RecordCount(), 3);
        // Customers' invoices stand in debit, suppliers' in credit; the labels keep their places.
        EXPECT_EQ(Natpisi(f->promet, true),
                  s->dobavljaci ? (Tekstovi{"1.200,00", "1.000,00", "200,00", ""})
                                : (Tekstovi{"1.000,00", "1.200,00", "", "200,00"}));
        ASSERT_TRUE(f->Partneri()->Locate("Sifra", {Variant(300)}));
        EXPECT_EQ(Natpisi(f->promet, true), (Tekstovi{"-", "-", "", ""})) << "a partner without documents";
        f->cbAutoPrometKartice->SetChecked(false);
        // Partner 200 has a document of 50, so dashes here mean that its sums have not been
        // calculated, not that it has none.
        ASSERT_TRUE(f->Partneri()->Locate("Sifra", {Variant(200)}));
        EXPECT_EQ(Natpisi(f->promet, true), (Tekstovi{"-", "-", "", ""})) << "not followed while unticked";
        ASSERT_TRUE(vcltest::Click(f->promet.bbPrometKartice));
        // One of the two balance labels is empty, so joining them gives "50,00" whether the
        // balance stands in debit (customers) or in credit (suppliers).
        EXPECT_EQ(f->promet.lbSaldoDug->Caption() + f->promet.lbSaldoPot->Caption(), "50,00");
        ZatvoriProzore();
        TData d;
        OtvoriTablicu(d.Tablica("ta" + s->dokumenti), PutGodine);
        d.Tablica("ta" + s->dokumenti)->EmptyTable();
    }
}

TEST_F(KarticeDnevnik, CardRowsShowStornoVoucherKindStatementMatchingAndInvoice)
{
    const StranaSaldakonti& s = StranaKupci();
    Vrijednost("nacini_placanja", 2, "Gotovina", "Got");
    Dok(s, 1, 1, 1, 1000);
    // Voucher number 0 marks the opening balance, which the card shows as "PS" in place of a
    // number.
    Dok(s, 2, 1, 2, 1000, 100, 51, {{"BrojTemeljnice", Variant(0)}});
    // The statement column joins the short text of payment method 2 with the statement number,
    // giving "Got - 12".
    Dok(s, 3, 3, 1, 1300, 100, 52, {{"NacinPlacanja", Variant(2)}, {"BrojIzvoda", Variant(12)}});
    // Invoice 99 of 2003 is not among the documents, so this row must show "Nema računa".
    Dok(s, 4, 2, 1, 50, 100, 51, {{"GodinaRacuna", Variant(2003)}, {"BrojRacuna", Variant(99)}});
    // The storno names posting 2, and the mark goes to the cancelled document: row 2 shows "DA"
    // while row 5 itself stays empty.
    Dok(s, 5, 4, 1, -1000, 100, 51, {{"BrojStorniranogKnjizenja", Variant(2)}});
    // Of invoice 1 only 300 of 1.000 is matched, so the card shows the amount "300,00". Payment 3
    // is used up by 300 + 1.000 = 1.300 and shows "+", as does invoice 2. Row 4 has no matching
    // and shows "0,00", while the storno shows nothing at all.
    Zatvaranje(s, 1, 3, 300);
    Zatvaranje(s, 2, 3, 1000);  // the opening balance fully matched
    TfmKarticePartnera* f = Kartice(s);
    TTable* k = f->Kartica();
    struct Red {
        int knjizenje;
        const char *storniran, *temeljnica, *dokument, *izvod, *zatvoren, *racun;
    };
    for (const Red& r : {Red{1, "", "1", "Rn", "", "300,00", ""},
                         Red{2, "DA", "PS", "Rn", "", "+", ""},
                         Red{3, "", "1", "Upl", "Got - 12", "+", ""},
                         Red{4, "", "1", "OK", "", "0,00", "Nema računa"},
                         Red{5, "", "1", "St", "", "", ""}}) {
        SCOPED_TRACE(r.knjizenje);
        ASSERT_TRUE(k->Locate("Knjizenje", {Variant(r.knjizenje)}));
        EXPECT_EQ(k->FieldByName("cfStorniran")->AsString(), r.storniran);
        EXPECT_EQ(k->FieldByName("cfBrojTemeljnice")->AsString(), r.temeljnica);
        EXPECT_EQ(k->FieldByName("cfDokument")->AsString(), r.dokument);
        EXPECT_EQ(k->FieldByName("cfBrojIzvoda")->AsString(), r.izvod);
        EXPECT_EQ(k->FieldByName("cfZatvoren")->AsString(), r.zatvoren);
        EXPECT_EQ(k->FieldByName("cfStorniraniDokument")->AsString(), r.racun);
    }
    f->rgRedoslijed->SetItemIndex(1);
    // The test calls the handler itself after setting the index. The row count is checked again
    // because a change of index must keep the card limited to the chosen partner, with all five
    // rows.
    f->rgRedoslijedClick(nullptr);
    EXPECT_EQ(k->IndexName(), "partner_datum");
    EXPECT_EQ(k->RecordCount(), 5);
    // The storno column's "DA" in red, in the cards and in the journal.
    EXPECT_EQ(f->grdStavke->Columns()[0]->FieldName, "cfStorniran");
    EXPECT_EQ(f->grdStavke->Columns()[0]->ShownFont().Color, clRed);
    TfmDnevnikSaldakonti* d = Dnevnik(s);
    EXPECT_EQ(d->grdStavke->Columns()[0]->FieldName, "cfStorniran");
    EXPECT_EQ(d->grdStavke->Columns()[0]->ShownFont().Color, clRed);
}

TEST_F(KarticeDnevnik, TheFilterHidesPartnersWithoutDocumentsAndTheSearchFindsByNameOrCode)
{
    const StranaSaldakonti& s = StranaKupci();
    // Partner 200 alone has a document, so the filter must bring three partners down to one, and
    // unticking it must bring all three back.
    Dok(s, 1, 1, 1, 10, 200);
    TfmKarticePartnera* f = Kartice(s);
    EXPECT_EQ(f->Partneri()->RecordCount(), 3);
    f->cbSamoKarticePromet->SetChecked(true);
    f->cbSamoKarticePrometClick(nullptr);
    EXPECT_EQ(f->Partneri()->RecordCount(), 1);
    EXPECT_EQ(Broj(f->Partneri(), "Sifra"), 200);
    f->cbSamoKarticePromet->SetChecked(false);
    f->cbSamoKarticePrometClick(nullptr);
    EXPECT_EQ(f->Partneri()->RecordCount(), 3);
    // Setting the text is enough to start the search, unlike the check box above, whose handler is
    // called by hand. The lower-case "ga" has to find "Gama d.d.", so case does not matter.
    f->edTrazi->SetText("ga");
    EXPECT_EQ(Broj(f->Partneri(), "Sifra"), 300);
    // Index 1 switches the search from the name to the partner's code.
    f->cbTrazi->SetItemIndex(1);
    f->edTrazi->SetText("100");
    EXPECT_EQ(Broj(f->Partneri(), "Sifra"), 100);
    f->edTrazi->SetText("1x");
    EXPECT_EQ(Broj(f->Partneri(), "Sifra"), 100) << "no number: the list stays";
}

TEST_F(KarticeDnevnik, TheJournalTurnoverAsksAndPrekidChangesNoLabel)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        SCOPED_TRACE(s->dokumenti);
        // For customers the debit is 1.000 - 100 = 900. The credit is 250,50 - 250,50 = 0, which
        // is shown as "-". Each storno lowers the side of its voucher code, and partners 100 and
        // 200 are summed together, as the journal has no partner filter. For suppliers the sides
        // are swapped.
        Dok(*s, 1, 1, 1, 1000);
        Dok(*s, 2, 3, 1, 250.5, 200);
        Dok(*s, 3, 4, 2, -250.5, 200, s->temeljnicaUplata, {{"BrojStorniranogKnjizenja", Variant(2)}});
        Dok(*s, 4, 4, 3, -100, 100, s->temeljnicaRacuna, {{"BrojStorniranogKnjizenja", Variant(1)}});
        // The cards and the journal carry the same panel, so the button for the whole journal must
        // give the same result from either form.
        for (bool kartica : {true, false}) {
            const PanelPrometa* p = nullptr;
            TfmKarticePartnera* k = nullptr;
            TfmDnevnikSaldakonti* d = nullptr;
            if (kartica)
                p = &(k = Kartice(*s))->promet;
            else
                p = &(d = Dnevnik(*s))->promet;
            // The labels are read before the first click, so the refused calculation is compared
            // with the form's real starting state and not with assumed texts.
            const Tekstovi prazno = Natpisi(*p, false);
            {
                DialogScript script;
                // Answer 2 refuses and answer 1 calculates. Each script has its own block, so the
                // first is gone before the second question is expected.
                OdgovoriPoruci(script, "Postupak izračunavanja prometa cijelog dnevnika...?", 2);
                ASSERT_TRUE(vcltest::Click(p->bbPrometDnevnika));
            }
            EXPECT_EQ(Natpisi(*p, false), prazno);
            {
                DialogScript script;
                OdgovoriPoruci(script, "Postupak izračunavanja prometa cijelog dnevnika...?", 1);
                ASSERT_TRUE(vcltest::Click(p->bbPrometDnevnika));
            }
            EXPECT_EQ(Natpisi(*p, false),
                      s->dobavljaci ? (Tekstovi{"-", "900,00", "", "900,00"})
                                    : (Tekstovi{"900,00", "-", "900,00", ""}));
            ZatvoriProzore();
        }
        TData d;
        OtvoriTablicu(d.Tablica("ta" + s->dokumenti), PutGodine);
        d.Tablica("ta" + s->dokumenti)->EmptyTable();
    }
}

TEST_F(KarticeDnevnik, TheJournalOpensOnTheNewestPostingWithEveryKindAndPartner)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        SCOPED_TRACE(s->dokumenti);
        Dok(*s, 1, 1, 1, 10, 200, 0, {{"Datum", Variant(EncodeDate(2003, 5, 1))}});
        // Partner 77 is in no partner list. Its posting must still appear in the journal, with a
        // text in place of the name. It also has the earliest date, so it comes first once the
        // order is by date, although its posting number is 2.
        Dok(*s, 2, 3, 1, 10, 77, 0, {{"Datum", Variant(EncodeDate(2003, 1, 1))}});
        Dok(*s, 3, 2, 1, 10);
        TfmDnevnikSaldakonti* f = Dnevnik(*s);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Caption(), s->naslov + " - pregled dnevnika");
        // Nothing has moved the cursor yet: the form itself must open on the highest posting
        // number.
        EXPECT_EQ(Broj(f->Pregled(), "Knjizenje"), 3);
        EXPECT_EQ(f->grdStavke->Columns()[8]->Title.Caption(), s->partner);
        ASSERT_TRUE(f->Pregled()->Locate("Knjizenje", {Variant(2)}));
        EXPECT_EQ(f->Pregled()->FieldByName("cfPartneriNaziv")->AsString(), "77 partnera nema u evidenciji!!!");
        f->rgRedoslijed->SetItemIndex(1);
        f->rgRedoslijedClick(nullptr);
        f->Pregled()->First();
        EXPECT_EQ(Broj(f->Pregled(), "Knjizenje"), 2) << "by date";
        EXPECT_EQ(f->Pregled()->RecordCount(), 3);
        f->rgRedoslijed->SetItemIndex(0);
        f->rgRedoslijedClick(nullptr);
        EXPECT_EQ(f->Pregled()->RecordCount(), 3);
        ZatvoriProzore();
    }
}

TEST_F(KarticeDnevnik, TheJournalFindsByPostingDateOrKindAndNumber)
{
    const StranaSaldakonti& s = StranaKupci();
    Dok(s, 1, 1, 1, 10, 100, 0, {{"Datum", Variant(EncodeDate(2003, 2, 1))}});
    Dok(s, 2, 1, 12, 10, 100, 0, {{"Datum", Variant(EncodeDate(2003, 4, 1))}});
    Dok(s, 3, 3, 12, 10, 100, 0, {{"Datum", Variant(EncodeDate(2003, 6, 1))}});
    // The same kind and number as posting 2 but of 2002, so "Račun;12" can only end on posting 2
    // if the year is taken into account.
    Dok(s, 4, 1, 12, 10, 100, 0, {{"Godina", Variant(2002)}});
    Dok(s, 5, 3, 1, 10);
    TfmDnevnikSaldakonti* f = Dnevnik(s);
    struct Slucaj {
        int nacin;
        const char* tekst;
        int knjizenje;
    };
    // The cases share one form and their order matters, because unreadable input must leave the
    // cursor where the previous case put it: "x" and "31.02", a day that does not exist, both stay
    // on 2. A date without a posting goes to the next one, 15.03. to the posting of 01.04. A kind
    // without a number means number 1, so "Upl" finds posting 5.
    for (const Slucaj& c : {Slucaj{0, "2", 2},
                            Slucaj{0, "x", 2},
                            Slucaj{1, "15.03.2003", 2},
                            Slucaj{1, "31.02", 2},
                            Slucaj{1, "01.06.2003", 3},
                            Slucaj{1, "02.06.2003", 3},
                            Slucaj{2, "Račun;12", 2},
                            Slucaj{2, "Uplata ; 12", 3},
                            Slucaj{2, "Upl", 5},
                            Slucaj{2, "Rač", 1}}) {
        SCOPED_TRACE(c.tekst);
        f->cbTrazi->SetItemIndex(c.nacin);
        f->edTrazi->SetText(c.tekst);
        EXPECT_EQ(Broj(f->Pregled(), "Knjizenje"), c.knjizenje);
    }
}

TEST_F(KarticeDnevnik, TheNameAndNumberOfTheSearchSplitAtTheFirstSemicolon)
{
    struct Slucaj {
        const char* tekst;
        const char* naziv;
        int broj;
    };
    // Spaces around both parts are dropped. Without a semicolon the whole text is the name and
    // also the number if it reads as one, so "12" gives "12" and 12. A number part that is empty
    // or unreadable gives 1: in ";3;4" the name is empty and the rest, "3;4", is no number.
    for (const Slucaj& c : {Slucaj{"Račun;12", "Račun", 12},
                            Slucaj{" Uplata ; 7 ", "Uplata", 7},
                            Slucaj{"Račun", "Račun", 1},
                            Slucaj{"12", "12", 12},
                            Slucaj{";3;4", "", 1},
                            Slucaj{"Storno;", "Storno", 1}}) {
        SCOPED_TRACE(c.tekst);
        const NazivIBroj nb = RastaviNazivIBroj(c.tekst);
        EXPECT_EQ(nb.naziv, c.naziv);
        EXPECT_EQ(nb.broj, c.broj);
    }
}

}  // namespace

}  // namespace kontaro
