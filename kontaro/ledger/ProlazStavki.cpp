// The walk of the trial balance and of the income and costs over the journal's items.
#include "kontaro/ledger/ProlazStavki.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/base/Croatian.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kontaro {

namespace {

// Posting number to its head's document code, the heads read once. Postings are
// numbered last + 1, so their numbers are dense: a table by number, and a map
// for numbers far beyond the count of heads.
class DokumentiGlava {
public:
    explicit DokumentiGlava(TTable* glave)
    {
        std::vector<std::pair<std::int64_t, int>> parovi;
        glave->CancelRange();
        glave->SetIndexName("");
        TField* knjizenje = glave->FieldByName("Knjizenje");
        TField* dokument = glave->FieldByName("Dokument");
        for (glave->First(); !glave->Eof(); glave->Next())
            parovi.emplace_back(knjizenje->AsInteger(), int(dokument->AsInteger()));
        const std::int64_t granica = 4 * std::int64_t(parovi.size()) + 1024;
        for (const auto& [broj, dok] : parovi) {
            if (broj >= 0 && broj < granica) {
                if (std::size_t(broj) >= gusto_.size()) gusto_.resize(std::size_t(broj) + 1, kNema);
                if (gusto_[std::size_t(broj)] == kNema) gusto_[std::size_t(broj)] = dok;
            } else {
                rijetko_.emplace(broj, dok);  // the first head of a number counts
            }
        }
    }

    // The document code, or nothing when no head has the number.
    std::optional<int> Nadji(std::int64_t knjizenje) const
    {
        if (knjizenje >= 0 && std::uint64_t(knjizenje) < gusto_.size()) {
            const std::int64_t d = gusto_[std::size_t(knjizenje)];
            if (d != kNema) return int(d);
            return std::nullopt;
        }
        auto it = rijetko_.find(knjizenje);
        if (it == rijetko_.end()) return std::nullopt;
        return it->second;
    }

private:
    static constexpr std::int64_t kNema = INT64_MIN;
    std::vector<std::int64_t> gusto_;
    std::unordered_map<std::int64_t, int> rijetko_;
};

// The accounts met on the items, numbered as met; afterwards ranked in the
// index's order (equal codes under its comparison share a rank, a blank comes
// first), each with whether it lies within the account range.
class KontaStavki {
public:
    int Broj(bool prazan, const std::string& konto)
    {
        if (prazan) {
            if (prazni_ < 0) prazni_ = Dodaj(konto, true);
            return prazni_;
        }
        auto it = brojevi_.find(konto);
        if (it != brojevi_.end()) return it->second;
        const int broj = Dodaj(konto, false);
        brojevi_.emplace(konto, broj);
        return broj;
    }

    // True when the account range holds the account (a blank is outside any range).
    bool URasponu(int broj, const std::optional<RasponKonta>& konta)
    {
        Konto& k = konta_[std::size_t(broj)];
        if (k.uRasponu < 0)
            k.uRasponu = !konta || (!k.prazan && CroatianCompareText(k.tekst, konta->od) >= 0 &&
                                    CroatianCompareText(k.tekst, konta->do_) <= 0);
        return k.uRasponu == 1;
    }

    // Returns the number of ranks.
    int Rangiraj()
    {
        std::vector<int> red(konta_.size());
        for (std::size_t i = 0; i < red.size(); ++i) red[i] = int(i);
        const auto usporedi = [this](int a, int b) {
            const Konto &x = konta_[std::size_t(a)], &y = konta_[std::size_t(b)];
            if (x.prazan != y.prazan) return x.prazan ? -1 : 1;
            return x.prazan ? 0 : CroatianCompareText(x.tekst, y.tekst);
        };
        std::sort(red.begin(), red.end(), [&](int a, int b) { return usporedi(a, b) < 0; });
        int rang = 0;
        for (std::size_t i = 0; i < red.size(); ++i) {
            if (i > 0 && usporedi(red[i - 1], red[i]) != 0) ++rang;
            konta_[std::size_t(red[i])].rang = rang;
        }
        return red.empty() ? 0 : rang + 1;
    }

    int Rang(int broj) const { return konta_[std::size_t(broj)].rang; }
    const std::string& Tekst(int broj) const { return konta_[std::size_t(broj)].tekst; }

private:
    struct Konto {
        std::string tekst;
        bool prazan = false;
        int uRasponu = -1;  // not yet known
        int rang = 0;
    };
    int Dodaj(const std::string& konto, bool prazan)
    {
        konta_.push_back({konto, prazan});
        return int(konta_.size()) - 1;
    }
    std::vector<Konto> konta_;
    std::unordered_map<std::string, int> brojevi_;
    int prazni_ = -1;
};

// An item that passed the dates, the heads, the unit and the account range.
struct Uzeta {
    int konto;     // its number in KontaStavki
    int rang;      // its account's rank
    int dokument;  // the head's document code
    double datum, duguje, potrazuje;
};

// Whether the account range holds the first and the last account of the items.
bool DrziSvaKonta(TTable* stavke, const RasponKonta& konta)
{
    TField* konto = stavke->FieldByName("Konto");
    stavke->First();
    if (stavke->Eof()) return true;
    if (konto->IsNull() || CroatianCompareText(konto->AsString(), konta.od) < 0) return false;
    stavke->Last();
    return CroatianCompareText(konto->AsString(), konta.do_) <= 0;
}

// How the items are read. Straight through in their stored order, unless the
// account range holds few of them: then only the range, through "konto_datum"
// (each item of it then looked up by its row, dearer per item).
void OdaberiCitanje(TTable* stavke, const std::optional<RasponKonta>& konta)
{
    stavke->CancelRange();
    stavke->SetIndexName("");
    if (!konta) return;
    stavke->SetIndexName("konto_datum");
    if (!DrziSvaKonta(stavke, *konta)) {
        stavke->SetIndexName("");
        const std::int64_t sve = stavke->RecordCount();
        stavke->SetIndexName("konto_datum");
        stavke->SetRange({Variant(konta->od)}, {Variant(konta->do_)});
        if (std::int64_t(stavke->RecordCount()) * 6 < sve) return;
        stavke->CancelRange();
    }
    stavke->SetIndexName("");
}

// Into "konto_datum" order: by account rank (a stable pass into each rank's
// place), then by date within each account; equal keys keep their order.
void UReduKonta(std::vector<Uzeta>& uzete, int rangova)
{
    std::vector<std::size_t> pocetak(std::size_t(rangova) + 1, 0);
    for (const Uzeta& u : uzete) ++pocetak[std::size_t(u.rang) + 1];
    for (std::size_t r = 1; r < pocetak.size(); ++r) pocetak[r] += pocetak[r - 1];
    std::vector<Uzeta> red(uzete.size());
    std::vector<std::size_t> mjesto(pocetak.begin(), pocetak.end() - 1);
    for (const Uzeta& u : uzete) red[mjesto[std::size_t(u.rang)]++] = u;
    for (std::size_t r = 0; r + 1 < pocetak.size(); ++r)
        std::stable_sort(red.begin() + std::ptrdiff_t(pocetak[r]),
                         red.begin() + std::ptrdiff_t(pocetak[r + 1]),
                         [](const Uzeta& a, const Uzeta& b) { return a.datum < b.datum; });
    uzete.swap(red);
}

}  // namespace

void TekstCekanja(const std::string& tekst)
{
    CekajProzor(CekajOtvoren ? "promjeni" : "otvori", {"", tekst});
}

bool ProdiStavke(TTable* glave, TTable* stavke, TTable* tecaj, TKopijaKontnogPlana& kopija,
                 const std::optional<RasponKonta>& konta, const RasponDatuma& datumi, const Devize& devize,
                 std::optional<int> jedinica, const PorukaSintetike& sintetika,
                 const std::function<void(const StavkaProlaza&)>& zbroji)
{
    const DokumentiGlava dokumenti(glave);

    KontaStavki racuni;
    std::vector<Uzeta> uzete;
    OdaberiCitanje(stavke, konta);
    TField* knjizenje = stavke->FieldByName("Knjizenje");
    TField* konto = stavke->FieldByName("Konto");
    TField* datum = stavke->FieldByName("Datum");
    TField* duguje = stavke->FieldByName("Duguje");
    TField* potrazuje = stavke->FieldByName("Potrazuje");
    TField* jedinicaStavke = stavke->FieldByName("Jedinica");
    const int od = int(std::floor(double(datumi.od))), do_ = int(std::floor(double(datumi.do_)));
    for (stavke->First(); !stavke->Eof(); stavke->Next()) {
        const double d = double(datum->AsDateTime());
        const int dan = int(std::floor(d));
        if (dan < od || dan > do_) continue;
        const std::optional<int> dokument = dokumenti.Nadji(knjizenje->AsInteger());
        if (!dokument) continue;
        if (jedinica && jedinicaStavke->AsInteger() != *jedinica) continue;
        const int broj = racuni.Broj(konto->IsNull(), konto->AsString());
        if (!racuni.URasponu(broj, konta)) continue;
        uzete.push_back({broj, 0, *dokument, d, duguje->AsFloat(), potrazuje->AsFloat()});
    }

    const int rangova = racuni.Rangiraj();
    for (Uzeta& u : uzete) u.rang = racuni.Rang(u.konto);
    UReduKonta(uzete, rangova);

    std::unordered_map<int, double> tecajevi;  // by day
    const auto tecajNaDan = [&](double datum) {
        const int dan = int(std::floor(datum));
        auto it = tecajevi.find(dan);
        if (it == tecajevi.end())
            it = tecajevi.emplace(dan, TecajNaDan(devize.lista, devize.valuta, tecaj, TDateTime(datum)).ToDouble())
                     .first;
        return it->second;
    };

    int zadnji = -1;
    RacunKopije* racun = nullptr;
    for (const Uzeta& s : uzete) {
        if (!racun || s.konto != zadnji) {
            zadnji = s.konto;
            const std::string& k = racuni.Tekst(s.konto);
            racun = kopija.Nadji(k);
            if (!racun) {
                PorukaDlg({"Greška", "greska"},
                          {"Dalje"},
                          "Konto " + k +
                              " je knjižen u dnevniku, a ne postoji u kontnom planu.\n\n"
                              "Upišite konto u kontni plan kao analitiku!");
                racun = &kopija.DodajNepostojeci(k);
            } else if (racun->sinteticki) {
                PorukaDlg({"Greška", "greska"},
                          {sintetika.tipka},
                          "Konto " + k + sintetika.tekst + "\n\nUpišite konto u kontni plan kao analitiku!");
                return false;
            }
        }
        double dug = s.duguje, pot = s.potrazuje;
        if (devize.da) {
            const double t = tecajNaDan(s.datum);
            if (t > 0) {
                dug /= t;
                pot /= t;
            }
        }
        zbroji({*racun, s.dokument, dug, pot});
    }
    return true;
}

}  // namespace kontaro
