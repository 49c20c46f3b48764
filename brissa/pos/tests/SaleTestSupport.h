/*
 * Gives each test a till of its own in a PosData folder and takes it down again afterwards. SetUp
 * fills the tables and sets the globals, but the test must call Otvori before it scans or reads,
 * since the reading helpers go through DudeForm. Skeniraj and Kolicina act by keystrokes alone;
 * the outcome is then read from the form's own tables. Forms, settings and the current cashier are
 * globals that outlive the fixture object, so TearDown has to put them back.
 */
#pragma once
// The sale screen over fresh data: a few articles (one with a bar code),
// two cashiers, the payment kinds, the settings as the program starts them
// (one cashier at the till, so no login between receipts), opened as the
// main window opens it and driven by real keys.

#include "PosTestSupport.h"

#include <algorithm>
#include <tuple>

#include "brissa/components/FormRegistry.h"
#include "brissa/components/ReceiptLink.h"
#include "brissa/pos/InputDialogs.h"
#include "brissa/pos/Login.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/Naplata.h"
#include "brissa/pos/CurrentUser.h"
#include "brissa/pos/SaleScreen.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Application.h"
#include "platform/win/WinTesting.h"

namespace brissa {

// sifra is what a cashier types, code is the number a receipt line carries in its Artikl field:
// scanning "11" gives a line with article 2.
struct Artikl {
    const char* sifra;
    const char* naziv;
    const char* kratki;
    int code;
    const char* barCode;
    // The tax is contained in the price: 12.5 with 2.25 tax leaves 10.25 net.
    double porez, cijena;
};

inline const std::vector<Artikl>& Artikli()
{
    // Tests count on these values and their order: "10" must stay the first code and "Čokolada …"
    // the first name, because the searches are accepted on their first row.
    static const std::vector<Artikl> a = {
        {"10", "Mlijeko trajno 2,8% 1 l", "Mlijeko", 1, "3850001234567", 2.25, 12.5},
        {"11", "Kruh bijeli 500 g", "", 2, "", 1.26, 7},
        {"12", "Čokolada s lješnjacima", "", 3, "", 22.26, 123.45},
        {"13", "Jaja M 10 kom", "Jaja", 4, "38500017", 3.6, 20},
    };
    return a;
}

inline void PopuniArtikle()
{
    TTable t;
    t.SetDatabaseName(PutanjaLokal);
    t.SetTableName("ART_RN");
    t.Open();
    // AppendRecord fills fields by position, so the order must follow the columns of ART_RN. The
    // last three are net, tax and gross.
    for (const Artikl& a : Artikli())
        t.AppendRecord({Variant(a.sifra),
                        Variant(a.naziv),
                        Variant(a.kratki),
                        Variant(a.code),
                        Variant("kom"),
                        Variant(a.barCode),
                        Variant(1),
                        Variant(a.cijena - a.porez),
                        Variant(a.porez),
                        Variant(a.cijena)});
}

// Cashiers 1 "Ana Anić" and 2 "Ivo Ivić"; payment kinds as given (Sifra, Opis), codes from 1.
inline void PopuniKorisnikeIPlacanja(const std::vector<std::pair<const char*, const char*>>& vrste)
{
    TTable u;
    u.SetDatabaseName(PutanjaLokal);
    u.SetTableName("USERS");
    u.Open();
    // Code is not set here, yet Lozinke and TrenutniKorisnik count on Ana having 1 and Ivo 2, so
    // keep this order.
    for (const char* ime : {"Ana Anić", "Ivo Ivić"}) {
        u.Append();
        u.FieldByName("Sifra")->SetAsString("-1");
        u.FieldByName("UserName")->SetAsString(ime);
        u.Post();
    }
    TTable p;
    p.SetDatabaseName(PutanjaGlobal);
    p.SetTableName("PLACANJE");
    p.Open();
    for (auto [sifra, opis] : vrste) {
        p.Append();
        p.FieldByName("Sifra")->SetAsString(sifra);
        p.FieldByName("Opis")->SetAsString(opis);
        p.Post();
    }
}

class SaleTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        UseCroatianFormatSettings();
        OcistiRegistarFormi();
        data = std::make_unique<PosData>();
        data->dir.UseAsRunFolder();
        PripremiSesiju();
        PostaviPocetnuKonfiguraciju();
        MultiUser = false;
        OdrzavanjeLokal(PutanjaLokal, "", 0);
        OdrzavanjeGlobal(PutanjaGlobal, "", 0);
        PopuniArtikle();
        PopuniKorisnikeIPlacanja({{"01", "Gotovina"}, {"02", "Ček"}, {"03", "Kartica"}});
        TrenutniKorisnik = PrijavljeniKorisnik = 1;
        Ovlasten = false;
        PopuniPortove();
        // Last, so that the beeps a test counts start from zero whatever the setup did.
        wintest::ClearRecords();
    }
    void TearDown() override
    {
        // The forms go first, while the tables they use are still open; the databases are closed
        // before the data folder is released.
        delete DudeForm;
        DudeForm = nullptr;
        delete Naplata;
        delete PrijavaKorisnika;
        for (TForm** f : {reinterpret_cast<TForm**>(&TraziArtikl),
                          reinterpret_cast<TForm**>(&SifraUnos),
                          reinterpret_cast<TForm**>(&KolicinaUnos),
                          reinterpret_cast<TForm**>(&BrojKartice)})
            if (*f) delete *f;
        OcistiRegistarFormi();
        ZatvoriLink();
        ZatvoriBaze(false);
        data.reset();
        RutinaOslobadjanja = nullptr;
        PostaviPocetnuKonfiguraciju();
        TrenutniKorisnik = PrijavljeniKorisnik = 0;
        Ovlasten = false;
        RealInputTest::TearDown();
    }
    void Otvori()
    {
        // Left to the test rather than SetUp, so that passwords, the cashier or settings can be
        // changed before the screen opens.
        DudeForm = CreateForm<TDudeForm>(Application);
        PrikaziFormu(DudeForm, nullptr);
        ASSERT_TRUE(realinput::WaitUntil([] { return DudeForm->Visible(); }));
        realinput::Settle();
    }
    // A code or bar code as the reader sends it: the first character opens the code entry.
    static void Skeniraj(const std::string& code)
    {
        std::string rest = code.substr(1);
        // Registered before the first key, which is what opens the window. For "11" one "1" is
        // typed here and the other by the handler. The code must not be empty, or substr(1)
        // throws.
        realinput::When("Unos šifre", [rest] {
            realinput::Type(rest);
            realinput::Key("Return");
        });
        realinput::Type(code.substr(0, 1));
        realinput::Settle();
    }
    // The keypad opened by `key`, then `typed` and Enter.
    static void Kolicina(const std::string& key, const std::string& typed)
    {
        // With nothing typed, Enter takes the keypad's quantity of 1: "-" and "" on a line of one
        // deletes it.
        realinput::When("Količina", [typed] {
            if (!typed.empty()) realinput::Type(typed);
            realinput::Key("Return");
        });
        realinput::Type(key);
        realinput::Settle();
    }
    // Passwords for the two cashiers, in the clear: "ANA1" and "IVO2".
    static void Lozinke()
    {
        TTable u;
        u.SetDatabaseName(PutanjaLokal);
        u.SetTableName("USERS");
        u.Open();
        for (u.First(); !u.Eof(); u.Next()) {
            u.Edit();
            u.FieldByName("Password")->SetAsString(u.FieldByName("Code")->AsInteger() == 1 ? "ANA1" : "IVO2");
            u.Post();
        }
    }
    TMyTable& Glava() { return *DudeForm->tGlava; }
    TMyTable& Stavke() { return *DudeForm->tStavke; }
    double Glava(const char* field) { return DudeForm->tGlava->FieldByName(field)->AsFloat(); }
    // (Stavka, Artikl, Kolicina) of every line of the current receipt.
    std::vector<std::tuple<int, int, double>> Redovi()
    {
        // Walks the table the screen itself shows, so a line selected earlier is lost and the
        // cursor is left at the end. An empty receipt gives an empty vector.
        std::vector<std::tuple<int, int, double>> r;
        TMyTable& s = Stavke();
        for (s.First(); !s.Eof(); s.Next())
            r.emplace_back(static_cast<int>(s.FieldByName("Stavka")->AsInteger()),
                           static_cast<int>(s.FieldByName("Artikl")->AsInteger()),
                           s.FieldByName("Kolicina")->AsFloat());
        return r;
    }
    std::unique_ptr<PosData> data;
};

}  // namespace brissa
