// The articles register, the input dialogs and the sale screen on a scratch
// data folder, to look at on a screen:
//   brissa_pos_demo [register|search|code|keypad|card|progress|check|sale|pay|fill|day] [folder]
// "sale" shows the sale screen with a long receipt, "pay" its payment of 50
// in cash grown to the other kinds; "fill" only prepares the folder (a
// cashier with the password 1234, the payment kinds) for the program; "day"
// also an owner with the password 9999, two tariffs and a day of receipts
// left for the closings (sales, a card payment, a storno and a return).

#include "brissa/components/DataFolders.h"
#include "brissa/components/DatabaseCheck.h"
#include "brissa/components/FormBase.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/MyDBGrid.h"
#include "brissa/components/MyTable.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/Splash.h"
#include "brissa/pos/CurrentUser.h"
#include "brissa/pos/InputDialogs.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/Naplata.h"
#include "brissa/pos/SaleScreen.h"
#include "brissa/pos/Schema.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/Table.h"
#include "platform/vcl/Application.h"

#include <cstdio>
#include <string>

namespace brissa {

namespace {

// A plain article list: a grid over ART_RN with an edit and a button below it. The table and its
// source are members of the form, while the grid is a component the form owns, and that difference
// decides the order of teardown.
class TArtikliDemo : public TMyFormX {
public:
    explicit TArtikliDemo(TComponent* owner) : TMyFormX(owner)
    {
        SetName("ArtikliDemo");
        SetCaption("Artikli");
        SetBounds(100, 100, 520, 300);
        tArt.SetDatabaseName("Lokal");
        tArt.SetTableName("ART_RN.DB");
        tArt.SetIndexFieldNames("SIFRA");
        // The table is only handed to the form base here; this constructor does not open it.
        DodajTablicu(&tArt);
        grid = MakeControl<TMyDBGrid>(this, this, "gArt", 8, 8, 504, 210);
        // The columns are made by hand, in the order in which the widths below index them.
        // Together they take 460 of the grid's 504 pixels.
        for (const char* f : {"Sifra", "Naziv", "Cijena1"}) grid->Columns().Add()->FieldName = f;
        grid->Columns()[0]->SetWidth(110);
        grid->Columns()[1]->SetWidth(260);
        grid->Columns()[2]->SetWidth(90);
        grid->SetDataSource(&source);
        naziv = MakeControl<TEdit>(this, this, "eNaziv", 8, 230, 300, 24);
        novi = MakeControl<TMyBitBtn>(this, this, "NoviBtn", 320, 228, 100, 28);
        novi->SetCaption("&Novi");
        SetActiveControl(grid);
        ZavrsiKreiranje();
    }
    // Members die before the base class destructor frees the owned controls, so the grid would
    // outlive its source. It is detached while both still exist.
    ~TArtikliDemo() override { grid->SetDataSource(nullptr); }
    TMyTable tArt;
    // Must stay below tArt: it is built on that table and has to be destroyed before it.
    TDataSource source{&tArt};
    TMyDBGrid* grid;
    TEdit* naziv;
    TMyBitBtn* novi;
};

void Fill()
{
    OdrzavanjeLokal(PutanjaLokal, "ART_RN.DB", 0);
    TTable t;
    t.SetDatabaseName(PutanjaLokal);
    t.SetTableName("ART_RN");
    t.Open();
    // Any row at all means that the folder was filled before, and its articles are kept as they
    // are.
    if (!t.IsEmpty()) return;
    const char* rows[][3] = {{"10", "Mlijeko 1 l", "6.5"},
                             {"11", "Kruh bijeli", "7.9"},
                             {"120", "Čokolada mliječna", "12.5"},
                             {"121", "Jaja 10 kom", "14.2"},
                             {"2", "Sol morska", "3.1"},
                             {"205", "Šećer 1 kg", "8.4"}};
    int code = 0;
    for (auto& r : rows) {
        double price = std::stod(r[2]);
        ++code;
        // Values go in by position, so they must follow the field order of ART_RN; an empty
        // Variant leaves its field null. The price is split 80 to 20: 6.5 gives 5.2 before tax,
        // 1.3 tax and 6.5 in full. Only the first article gets a bar code. The running number in
        // code is what FillDay uses to name articles.
        t.AppendRecord({Variant(r[0]),
                        Variant(r[1]),
                        Variant(),
                        Variant(code),
                        Variant("kom"),
                        Variant(code == 1 ? "3850001234567" : ""),
                        Variant(1),
                        Variant(price * 0.8),
                        Variant(price * 0.2),
                        Variant(price)});
    }
}

// A cashier and the payment kinds, once.
void FillTill()
{
    OdrzavanjeLokal(PutanjaLokal, "", 0);
    OdrzavanjeGlobal(PutanjaGlobal, "", 0);
    TTable u;
    u.SetDatabaseName(PutanjaLokal);
    u.SetTableName("USERS");
    u.Open();
    // Users and payment kinds are tested separately, so a folder that has one and lacks the other
    // gets just what is missing.
    if (u.IsEmpty()) {
        u.Append();
        u.FieldByName("Sifra")->SetAsString("-1");
        u.FieldByName("UserName")->SetAsString("Ana Anić");
        u.FieldByName("Password")->SetAsString("1234");  // in the clear: the first login stores its digest
        u.Post();
    }
    TTable p;
    p.SetDatabaseName(PutanjaGlobal);
    p.SetTableName("PLACANJE");
    p.Open();
    if (p.IsEmpty())
        for (auto [s, o] : {std::pair{"01", "Gotovina"}, {"02", "Ček"}, {"03", "Kartica"}}) {
            // The order matters: FillDay writes 1 for cash and 3 for card, the places these kinds
            // take here.
            p.Append();
            p.FieldByName("Sifra")->SetAsString(s);
            p.FieldByName("Opis")->SetAsString(o);
            p.Post();
        }
}

// An owner, two tariffs and twelve receipts in the receipt tables, once.
void FillDay()
{
    TTable u, t, rn, rns;
    for (TTable* x : {&u, &rn, &rns}) x->SetDatabaseName(PutanjaLokal);
    t.SetDatabaseName(PutanjaGlobal);
    u.SetTableName("USERS");
    t.SetTableName("POR_RN");
    rn.SetTableName("RN");
    rns.SetTableName("RNS");
    // Opening needs the tables to exist, so FillTill has to run first.
    for (TTable* x : {&u, &t, &rn, &rns}) x->Open();
    // The receipts stand for the whole set. The test comes before the owner is appended, so a
    // second run adds neither a second owner nor more receipts.
    if (!rn.IsEmpty()) return;
    u.AppendRecord({Variant(), Variant("-2"), Variant("Vlasnik Dućana"), Variant("9999"), Variant(true)});
    if (t.IsEmpty()) {
        t.AppendRecord({Variant(), Variant("PDV25"), Variant("PDV 25 %"), Variant(), Variant(25.0)});
        t.AppendRecord({Variant(), Variant("PP3"), Variant("PP 3 %, PDV 10 %"), Variant(3.0), Variant(10.0)});
    }
    // The prices of Fill's rows in the same order: article n costs cijene[n - 1].
    const double cijene[] = {6.5, 7.9, 12.5, 14.2, 3.1, 8.4};
    for (int b = 1; b <= 12; ++b) {
        // Every third receipt (3, 6, 9, 12) goes to user 2, the owner appended after FillTill's
        // cashier. Receipt 11 is the return and receipt 7 the storno.
        const int operater = b % 3 == 0 ? 2 : 1;
        const std::string vrsta = b == 11 ? "P" : "I";
        const bool storno = b == 7;
        double ukupno = 0;
        // A receipt has one to four lines. Receipt 1 has two: article 3, 2 x 12.5 = 25, and
        // article 4, 3 x 14.2 = 42.6, together 67.6.
        for (int s = 1; s <= 1 + b % 4; ++s) {
            const int artikl = 1 + (b + s) % 6;
            const double kolicina = 1 + (b * s) % 3, cijena = cijene[artikl - 1];
            ukupno += kolicina * cijena;
            // By position again, in the field order of RNS. The price before tax is for one piece,
            // while the last two values are the amount and the tax of the whole line.
            rns.AppendRecord({Variant(b),
                              Variant(s),
                              Variant(1),
                              Variant(artikl),
                              Variant(1 + artikl % 2),
                              Variant(),
                              Variant(cijena * 0.8),
                              Variant(""),
                              Variant(""),
                              Variant(kolicina),
                              Variant(cijena),
                              Variant(kolicina * cijena),
                              Variant(kolicina * cijena * 0.2)});
        }
        // Receipts 5 and 10 are paid by card with 10 of the total in cash. Receipt 5 comes to
        // 35.3, which leaves 25.3 for the card.
        const bool kartica = b % 5 == 0;
        // Written after its lines, because the total is known only then.
        rn.AppendRecord({Variant(b),
                         Variant::FromDateTime(Date()),
                         Variant::FromDateTime(Time()),
                         Variant(operater),
                         Variant(vrsta),
                         Variant(storno),
                         Variant(kartica ? 3 : 1),
                         Variant(ukupno),
                         Variant(kartica ? 10.0 : ukupno),
                         Variant(ukupno)});
    }
}

// The sale screen with a long receipt on it.
void OpenSale()
{
    PostaviPocetnuKonfiguraciju();
    // Set after the defaults, so that loading them cannot undo it.
    MultiUser = false;
    // Signs in FillTill's cashier directly, without the login dialog.
    TrenutniKorisnik = PrijavljeniKorisnik = 1;
    DudeForm = CreateForm<TDudeForm>(Application);
    Application->SetMainForm(DudeForm);
    PrikaziFormu(DudeForm, nullptr);
    // A receipt still open from an earlier run is shown as it is and not made longer.
    if (DudeForm->BrojStavki() > 0) return;
    const char* codes[] = {"10", "11", "120", "121", "2", "205", "10", "120", "11", "2", "205", "121", "11", "10"};
    for (const char* c : codes) {
        // DodajPoSifri takes no argument: the code goes through Prodaja.UnesenaSifra, as a typed
        // one would, and is set anew before each call. The codes used are those that Fill writes.
        DudeForm->Prodaja.UnesenaSifra = c;
        DudeForm->DodajPoSifri();
    }
}

}  // namespace

}  // namespace brissa

using namespace brissa;

int main(int argc, char** argv)
{
    // A word that no test below knows ends in the last branch and shows the articles register, as
    // "progress" and "check" also do.
    std::string what = argc > 1 ? argv[1] : "register";
    std::string folder = argc > 2 ? argv[2] : "/tmp/brissa_pos_demo";
    Application->Initialize();
    UseCroatianFormatSettings();
    InstallPosFields();
    PostaviBaze(folder + "/lokal", folder + "/global");
    InstalirajShemu();
    PripremiSesiju();
    // The order counts: the day's receipts refer to the articles, the cashier and the payment
    // kinds put in by the first two calls.
    Fill();
    FillTill();
    if (what == "day") FillDay();
    if (what == "fill" || what == "day") return 0;
    if (what == "sale" || what == "pay") {
        OpenSale();
        if (what == "pay")
            std::printf("%g\n", Naplati());
        else
            Application->Run();
        ZatvoriBaze(false);
        return 0;
    }
    if (what == "search")
        std::printf("%s\n", OdaberiArtikl(false, "12").c_str());
    else if (what == "code")
        std::printf("%s\n", UnesiSifru(U'1').c_str());
    else if (what == "keypad")
        std::printf("%g\n", UpitajKolicinu(10, "kom", 5));
    else if (what == "card")
        std::printf("%s\n", UnesiBrojKartice("Kreditna kartica", "4111").c_str());
    else {
        static TArtikliDemo* form = nullptr;
        form = CreateForm<TArtikliDemo>(Application);
        Application->SetMainForm(form);
        PrikaziFormu(form, nullptr);
        if (what == "progress") {  // the window as it stands while a form's tables open
            NajaviOtvaranje(3);
            KorakNapretka();
        }
        if (what == "check") {  // the database-check strip as it stands while a table opens
            PocniProvjeru();
            PrikaziProvjeru("tArt");
        }
        Application->Run();
    }
    ZatvoriBaze(false);
    return 0;
}
