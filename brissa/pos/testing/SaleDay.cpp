// A day at the till, for the benchmarks and tests of selling and of what follows it (the Z closing,
// the X report, the reviews).
#include "brissa/pos/testing/SaleDay.h"

#include "brissa/components/DataFolders.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/Rounding.h"
#include "brissa/components/TableList.h"
#include "brissa/pos/CurrentUser.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/Naplata.h"
#include "brissa/pos/SaleScreen.h"
#include "brissa/pos/Schema.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/ModalHook.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

namespace brissa {

namespace {

// Shared state: PripremiSifarnikeDana sets it for the number of articles it writes, and OpisRacuna
// reads it. Receipts described before and after a change of that number therefore differ.
int razmak = dan::Artikala / dan::Prodajnih;  // Code distance of the selling articles

// One tariff as it goes into POR_RN; the two rates are percentages for Stopa2 and Stopa3.
struct Tarifa {
    const char* oznaka;
    const char* naziv;
    double stopa2, stopa3;
};

// The position is the tariff's number less one: CijeneArtikla reads row tarifa - 1, and the rows
// are appended to POR_RN in this order. Moving a row changes the prices of the articles that use
// it.
constexpr Tarifa kTarife[dan::Tarifa] = {
    {"25", "PDV 25 %", 0, 25},
    {"13", "PDV 13 %", 0, 13},
    {"5", "PDV 5 %", 0, 5},
    {"0", "Oslobođeno", 0, 0},
    {"PP3", "PDV i potrošnja 3 %", 3, 25},
    {"PP10", "Alkohol", 10, 25},
    {"25U", "Usluge 25 %", 0, 25},
    {"13U", "Usluge 13 %", 0, 13},
    {"PP3-13", "Ugostiteljstvo", 3, 13},
    {"IZV", "Izvoz", 0, 0},
};

double Dvije(double v)
{
    return ZaokruziNaDecimale(v, 2);
}

// Price before tax, tax, and price with tax, for one piece. The first two add up to the third;
// tarifa counts from 1.
struct Cijene {
    int tarifa;
    double cijena1, porez, cijena2;
};

Cijene CijeneArtikla(int code)
{
    Cijene c;
    c.tarifa = 1 + code % dan::Tarifa;
    c.cijena2 = Dvije(1 + (code % 997) * 0.37);
    // Only stopa3 enters the price; a tariff's stopa2 is left out of this split.
    c.cijena1 = Dvije(c.cijena2 / (1 + kTarife[c.tarifa - 1].stopa3 / 100));
    // Taken as a difference and not from the rate, so that rounding cannot make the parts miss the
    // full price.
    c.porez = Dvije(c.cijena2 - c.cijena1);
    return c;
}

std::string NazivArtikla(int code)
{
    return "Artikl broj " + std::to_string(code);
}

// A well-mixed 32-bit number of two.
std::uint32_t Mijesaj(std::uint32_t a, std::uint32_t b)
{
    // The first number fills the high half, so swapping the two gives another result. Nothing
    // random enters, which makes each run pick the same articles. The unsigned arithmetic may
    // wrap, and that is well defined.
    std::uint64_t x = (static_cast<std::uint64_t>(a) << 32 | b) + 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::uint32_t>(x ^ (x >> 31));
}

TTable& Otvori(TTable& t, const std::string& folder, const char* name)
{
    t.SetDatabaseName(folder);
    t.SetTableName(name);
    t.Open();
    return t;
}

// The cash part typed into the payment dialog, as a person types it.
std::string Upisano(double iznos)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", iznos);
    // The dialog is typed into with a decimal comma: 12.5 becomes "12,50".
    return StringReplace(buf, ".", ",");
}

// Works the payment dialog of a mixed receipt as a cashier does: the cash
// part, then the kind, then the rest as the dialog offers it. Every other
// question (the exit question at the end of the day) is answered yes.
class Blagajnik : public ModalAnswerer {
public:
    std::optional<ModalAnswer> Answer(const ModalQuestion& q) override
    {
        // The name is tested before the cast, which is valid only for the payment dialog.
        auto* naplata = q.name == "Naplata" ? static_cast<TNaplata*>(q.window) : nullptr;
        if (!naplata) return ModalAnswer{.result = 1};
        const dan::Racun& r = *racun;
        // With a share of 0.4, a receipt of 50 is typed as "20,00".
        naplata->eGotovina->SetText(Upisano(Dvije(IznosRacuna * r.udioGotovine)));
        naplata->UnosGotovine(naplata);
        if (!naplata->tPlacanje->Active()) naplata->tPlacanje->Open();
        naplata->tPlacanje->First();
        // Walks to the payment kind of the receipt, since UnosOstalog is called with the table
        // standing on the chosen record.
        while (!naplata->tPlacanje->Eof() && naplata->tPlacanje->FieldByName("Code")->AsInteger() != r.placanje)
            naplata->tPlacanje->Next();
        naplata->UnosOstalog(naplata);
        return ModalAnswer{.result = naplata->ModalResult()};
    }
    // Borrowed, and read without a null test: ProdajDan points it at the current receipt before
    // each payment.
    const dan::Racun* racun = nullptr;
};

}  // namespace

namespace dan {

std::string SifraArtikla(int code)
{
    // The offset gives codes of equal length: article 1 is "100001", and six digits last up to
    // article 899999.
    return std::to_string(100000 + code);
}

// Describes a receipt from its number alone, so ProdajDan and UpisiDan work from the same
// receipts.
Racun OpisRacuna(int broj)
{
    Racun r;
    r.broj = broj;
    for (int s = 0; s < Skeniranja; ++s) {
        // The first scan has nothing to repeat, hence s > 0. Receipt 10 repeats at s = 1, because
        // 10 + 1 is divisible by 11.
        bool ponovo = s > 0 && (broj + s) % 11 == 0;  // the same article scanned again
        int k = static_cast<int>(Mijesaj(static_cast<std::uint32_t>(broj), static_cast<std::uint32_t>(s)) % Prodajnih);
        // Spreads the selling articles over the whole range of codes. The highest, 1 + (Prodajnih
        // - 1) * razmak, stays within the articles written. With fewer articles than Prodajnih
        // razmak is 0 and each fresh pick is article 1.
        r.artikli[s] = ponovo ? r.artikli[s - 1] : 1 + k * razmak;
    }
    // Returns are receipts 8, 48, 88 and so on, stornos 12, 102 and so on. Their last digits, 8
    // and 2, keep them apart from each other and from the mixed payments below, which end in 4, 9,
    // 5 or 0.
    r.povrat = broj % 40 == 8;
    r.storno = broj % 90 == 12;
    if (broj % 5 == 4 || broj % 5 == 0) {
        // Kinds 2 and 3 are the cheque and the card, by their order in PLACANJE; 40 % of the
        // amount is paid in cash.
        r.placanje = broj % 5 == 4 ? 2 : 3;
        r.udioGotovine = 0.4;
    }
    return r;
}

}  // namespace dan

// Appends without looking for earlier rows, so the folder has to be a fresh one. It also sets the
// database paths that the two functions below use.
void PripremiSifarnikeDana(const std::string& folder, int artikala)
{
    razmak = artikala / dan::Prodajnih;
    OcistiListu();
    InstallPosFields();
    PostaviBaze(folder + "/lokal", folder + "/global");
    InstalirajShemu();
    PripremiSesiju();
    OdrzavanjeLokal(PutanjaLokal, "", 0);
    OdrzavanjeGlobal(PutanjaGlobal, "", 0);
    {
        TTable art;
        Otvori(art, PutanjaLokal, "ART_RN");
        for (int i = 1; i <= artikala; ++i) {
            Cijene c = CijeneArtikla(i);
            // By position, in the field order of ART_RN. The bar code needs a 64-bit number:
            // article 1 gets 3850000000001.
            art.AppendRecord({Variant(dan::SifraArtikla(i)),
                              Variant(NazivArtikla(i)),
                              Variant(),
                              Variant(i),
                              Variant("kom"),
                              Variant(std::to_string(3850000000000LL + i)),
                              Variant(c.tarifa),
                              Variant(c.cijena1),
                              Variant(c.porez),
                              Variant(c.cijena2)});
        }
    }
    {
        TTable u;
        Otvori(u, PutanjaLokal, "USERS");
        u.Append();
        u.FieldByName("Sifra")->SetAsString("-1");
        u.FieldByName("UserName")->SetAsString("Ana Anić");
        u.Post();
    }
    {
        TTable por;
        Otvori(por, PutanjaGlobal, "POR_RN");
        for (const Tarifa& t : kTarife) {
            por.Append();
            por.FieldByName("Tarifa")->SetAsString(t.oznaka);
            por.FieldByName("Naziv")->SetAsString(t.naziv);
            por.FieldByName("Stopa2")->SetAsFloat(t.stopa2);
            por.FieldByName("Stopa3")->SetAsFloat(t.stopa3);
            por.Post();
        }
    }
    TTable p;
    Otvori(p, PutanjaGlobal, "PLACANJE");
    for (auto [s, o] : {std::pair{"01", "Gotovina"}, {"02", "Ček"}, {"03", "Kartica"}}) {
        p.Append();
        p.FieldByName("Sifra")->SetAsString(s);
        p.FieldByName("Opis")->SetAsString(o);
        p.Post();
    }
}

// Sells the day through the real sale screen: scans, then a return or storno where the receipt
// calls for one, then payment. poSkeniranju may be empty; otherwise it gets the milliseconds of
// each scan. The databases are closed at the end.
void ProdajDan(int racuna, const std::function<void(double ms)>& poSkeniranju)
{
    EnsureOffscreenApp();
    UseCroatianFormatSettings();
    Blagajnik blagajnik;
    ModalAnswerer* prije = CurrentModalAnswerer();
    SetModalAnswerer(&blagajnik);
    PostaviPocetnuKonfiguraciju();
    MultiUser = false;
    AutoPotvrda = AutoPrint = true;
    Prn1.clear();
    Prn2.clear();
    TrenutniKorisnik = PrijavljeniKorisnik = 1;
    Ovlasten = false;
    DudeForm = CreateForm<TDudeForm>(Application);
    PrikaziFormu(DudeForm, nullptr);
    for (int broj = 1; broj <= racuna; ++broj) {
        const dan::Racun r = dan::OpisRacuna(broj);
        for (int code : r.artikli) {
            DudeForm->Prodaja.UnesenaSifra = dan::SifraArtikla(code);
            // The clock covers only DodajPoSifri, not the making of the code.
            auto t0 = std::chrono::steady_clock::now();
            DudeForm->DodajPoSifri();
            if (poSkeniranju)
                poSkeniranju(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        // Both act on the receipt still open on the screen, so they come before its payment.
        if (r.povrat) DudeForm->Povratnica();
        if (r.storno) DudeForm->Storniranje();
        blagajnik.racun = &r;
        AutoNaplata = r.udioGotovine == 1;
        DudeForm->IzvrsiNaplatu(DudeForm);
    }
    // Leaving the till drops the next, empty receipt.
    DudeForm->Close();
    delete DudeForm;
    DudeForm = nullptr;
    delete Naplata;
    OcistiRegistarFormi();
    // Comes after the forms are deleted, because their controls work on these tables.
    ZatvoriBaze(false);
    PostaviPocetnuKonfiguraciju();
    TrenutniKorisnik = PrijavljeniKorisnik = 0;
    // blagajnik ends with this function, so the earlier answerer must be back before it returns.
    SetModalAnswerer(prije);
}

// Writes receipts like those of ProdajDan straight into RN and RNS, without the sale screen.
// Numbers run from prvi, so a later call can carry on after an earlier one. poRedu, if given, gets
// the time of each appended line.
void UpisiDan(int racuna, const std::function<void(double ms)>& poRedu, int prvi)
{
    TTable rn, rns;
    Otvori(rn, PutanjaLokal, "RN");
    Otvori(rns, PutanjaLokal, "RNS");
    const TDateTime danas = Date(), sada = Time();
    for (int broj = prvi; broj < prvi + racuna; ++broj) {
        const dan::Racun r = dan::OpisRacuna(broj);
        // Lines as the scans leave them: a repeated article counts its line up.
        std::vector<std::pair<int, int>> redovi;  // (article, quantity)
        for (int code : r.artikli) {
            // Only neighbouring scans join: articles 5, 5, 7, 5 give the lines (5, 2), (7, 1), (5,
            // 1).
            if (!redovi.empty() && redovi.back().first == code)
                ++redovi.back().second;
            else
                redovi.emplace_back(code, 1);
        }
        double ukupno = 0;
        int stavka = 0;
        for (auto [code, kolicina] : redovi) {
            Cijene c = CijeneArtikla(code);
            double vrijednost = Dvije(c.cijena2 * kolicina);
            // Rounded at each step, so the total equals the sum of the rounded lines.
            ukupno = Dvije(ukupno + vrijednost);
            std::string naziv = NazivArtikla(code);
            auto t0 = std::chrono::steady_clock::now();
            rns.AppendRecord({Variant(broj),
                              Variant(++stavka),
                              Variant(1),
                              Variant(code),
                              Variant(c.tarifa),
                              Variant(),
                              Variant(c.cijena1),
                              Variant(Copy(naziv, 1, 13)),
                              Variant(Copy(naziv, 1, 40)),
                              Variant(static_cast<double>(kolicina)),
                              Variant(c.cijena2),
                              Variant(vrijednost),
                              Variant(Dvije(c.porez * kolicina))});
            if (poRedu)
                poRedu(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        rn.Append();
        rn.FieldByName("Broj")->SetAsInteger(broj);
        if (ImaDatum) rn.FieldByName("Sys_Datum")->SetAsDateTime(danas);
        if (ImaVrijeme) rn.FieldByName("Sys_Time")->SetAsDateTime(sada);
        rn.FieldByName("Operater")->SetAsInteger(1);
        // A return or a storno differs only in these marks; its quantities and amounts stay
        // positive.
        rn.FieldByName("Vrsta")->SetAsString(r.povrat ? "P" : "I");
        rn.FieldByName("Storno")->SetAsBoolean(r.storno);
        rn.FieldByName("Placanje")->SetAsInteger(r.placanje);
        rn.FieldByName("Vrijednost")->SetAsFloat(ukupno);
        // Just the cash share: a total of 50 with a share of 0.4 gives 20, while Uplaceno takes
        // the full 50.
        rn.FieldByName("Gotovina")->SetAsFloat(Dvije(ukupno * r.udioGotovine));
        rn.FieldByName("Uplaceno")->SetAsFloat(ukupno);
        rn.Post();
    }
}

}  // namespace brissa
