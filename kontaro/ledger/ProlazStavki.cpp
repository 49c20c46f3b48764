#include "kontaro/ledger/ProlazStavki.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/db/Table.h"

#include <cmath>
#include <unordered_map>

void TekstCekanja(const std::string& tekst)
{
    CekajProzor(CekajOtvoren ? "promjeni" : "otvori", {"", tekst});
}

bool ProdiStavke(TTable* glave, TTable* stavke, TTable* tecaj, TKopijaKontnogPlana& kopija, const RasponDatuma& datumi,
                 const Devize& devize, std::optional<int> jedinica, const PorukaSintetike& sintetika,
                 const std::function<void(const StavkaProlaza&)>& zbroji)
{
    // The heads once: posting number to document code.
    std::unordered_map<std::int64_t, int> dokumenti;
    glave->CancelRange();
    glave->SetIndexName("");
    TField* knjizenjeGlave = glave->FieldByName("Knjizenje");
    TField* dokumentGlave = glave->FieldByName("Dokument");
    for (glave->First(); !glave->Eof(); glave->Next())
        dokumenti.emplace(knjizenjeGlave->AsInteger(), int(dokumentGlave->AsInteger()));

    std::unordered_map<int, double> tecajevi;  // by day
    const auto tecajNaDan = [&](TDateTime datum) {
        const int dan = int(std::floor(double(datum)));
        auto it = tecajevi.find(dan);
        if (it == tecajevi.end())
            it = tecajevi.emplace(dan, TecajNaDan(devize.lista, devize.valuta, tecaj, datum).ToDouble()).first;
        return it->second;
    };

    TField* knjizenje = stavke->FieldByName("Knjizenje");
    TField* konto = stavke->FieldByName("Konto");
    TField* datum = stavke->FieldByName("Datum");
    TField* duguje = stavke->FieldByName("Duguje");
    TField* potrazuje = stavke->FieldByName("Potrazuje");
    TField* jedinicaStavke = stavke->FieldByName("Jedinica");
    const int od = int(std::floor(double(datumi.od))), do_ = int(std::floor(double(datumi.do_)));
    std::string zadnji;
    RacunKopije* racun = nullptr;
    for (stavke->First(); !stavke->Eof(); stavke->Next()) {
        const TDateTime d = datum->AsDateTime();
        const int dan = int(std::floor(double(d)));
        if (dan < od || dan > do_) continue;
        auto glava = dokumenti.find(knjizenje->AsInteger());
        if (glava == dokumenti.end()) continue;
        if (jedinica && jedinicaStavke->AsInteger() != *jedinica) continue;
        const std::string k = konto->AsString();
        if (!racun || k != zadnji) {
            zadnji = k;
            racun = kopija.Nadji(k);
            if (!racun) {
                PorukaDlg({"Greška", "greska"}, {"Dalje"},
                          "Konto " + k + " je knjižen u dnevniku, a ne postoji u kontnom planu.\n\n"
                                         "Upišite konto u kontni plan kao analitiku!");
                racun = &kopija.DodajNepostojeci(k);
            } else if (racun->sinteticki) {
                PorukaDlg({"Greška", "greska"}, {sintetika.tipka},
                          "Konto " + k + sintetika.tekst + "\n\nUpišite konto u kontni plan kao analitiku!");
                return false;
            }
        }
        double dug = duguje->AsFloat(), pot = potrazuje->AsFloat();
        if (devize.da) {
            const double t = tecajNaDan(d);
            if (t > 0) {
                dug /= t;
                pot /= t;
            }
        }
        zbroji({*racun, glava->second, dug, pot});
    }
    return true;
}
