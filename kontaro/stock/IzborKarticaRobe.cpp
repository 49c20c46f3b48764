// The choice of articles and items the article cards and the turnovers share.
#include "kontaro/stock/IzborKarticaRobe.h"

#include "kontaro/common/OkvirIzvjestaja.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

#include <vector>

namespace kontaro {

// Prepares once what holds for the whole report: the open tables, the article range, the item
// index and the heading texts. The range of items is set later, for one article at a time, by
// OgraniciStavke.
TIzborKarticaRobe::TIzborKarticaRobe(const KriterijiKarticaRobe& k)
    : k_(k),
      artikli_(podaci_.taRoba),
      vrsta_(Trim(k.dokumentTekst))
{
    TTable *roba = podaci_.taRoba, *stavrob = podaci_.taStavrob;
    // Headers and items belong to the year, while the articles are shared by the firm's years and
    // come from another directory.
    OtvoriTablice({podaci_.taDnerob, stavrob}, PutGodine);
    OtvoriTablicu(roba, PutSkupnePar);
    roba->CancelRange();
    if (k.samoArtikl) {
        // The range is by code, so it needs the index by code. Equal bounds leave that one
        // article, or none if it does not exist.
        roba->SetIndexName("");
        roba->SetRange({Variant(k.sifraArtikla)}, {Variant(k.sifraArtikla)});
        kriteriji_.roba = "Ispis samo artikl: " + k.artiklTekst;
    } else {
        const bool poSifri = k.redoslijedRoba == 1;
        // The index is chosen before the range, because the bounds apply to the fields of the
        // current index.
        roba->SetIndexName(poSifri ? "" : "naziv");
        if (k.svaRoba)
            kriteriji_.roba =
                poSifri ? "Kriterij ispisa po šifri artikla: Svi artikli" : "Kriterij ispisa po abecedi: Svi artikli";
        else {
            OgraniciRaspon(roba, poSifri, Trim(k.robaOd), Trim(k.robaDo));
            kriteriji_.roba =
                std::string(poSifri ? "Kriterij ispisa po šifri artikla: od " : "Kriterij ispisa po abecedi: od ") +
                k.robaOd + " do " + k.robaDo;
        }
    }
    kriteriji_.dokument = k.samoDokument ? "SAMO DOKUMENT: " + k.nazivDokumenta : std::string();
    kriteriji_.skladiste =
        k.svaSkladista ? std::string("SVA SKLADIŠTA") : "Skladište: " + k.skladisteTekst + " " + k.skladisteNaziv;
    const bool poKnjizenju = k.redoslijedKnj == 0;
    kriteriji_.stavke =
        std::string(poKnjizenju ? "Kriterij ispisa stavaka po knjiženju: " : "Kriterij ispisa stavaka po datumu: ") +
        (k.svaKnjizenja ? std::string("Sva knjiženja") : "od " + k.odTekst + " do " + k.doTekst);

    stavrob->CancelRange();
    // The fields of these indexes must match the order in which OgraniciStavke lists its values:
    // warehouse if one is chosen, article, then posting or date.
    stavrob->SetIndexName(k.svaSkladista ? (poKnjizenju ? "sifra_knjizenje" : "sifra_datum")
                                         : (poKnjizenju ? "skl_sifra_knjizenje" : "skl_sifra_datum"));
}

TIzborKarticaRobe::~TIzborKarticaRobe() = default;

// Must run before VrstaStavke, which uses glave_ without checking it.
void TIzborKarticaRobe::Pocni()
{
    glave_ = std::make_unique<GlaveRobe>(*podaci_.taDnerob);
}

// For warehouse 3, article 120 and postings 10 to 50 the bounds are 3, 120, 10 and 3, 120, 50.
// With all postings both are 3, 120, which covers that article's items in the warehouse. Returns
// false when there are none.
bool TIzborKarticaRobe::OgraniciStavke(int sifra) const
{
    std::vector<Variant> od, doo;
    if (!k_.svaSkladista) od.push_back(Variant(k_.skladiste));
    od.push_back(Variant(sifra));
    doo = od;
    if (!k_.svaKnjizenja) {
        if (k_.redoslijedKnj == 0) {
            od.push_back(Variant(k_.odKnjizenja));
            doo.push_back(Variant(k_.doKnjizenja));
        } else {
            od.push_back(Variant::FromDateTime(k_.odDatuma));
            doo.push_back(Variant::FromDateTime(k_.doDatuma));
        }
    }
    TTable* stavrob = podaci_.taStavrob;
    stavrob->SetRange(od, doo);
    stavrob->First();
    return !stavrob->Eof();
}

bool TIzborKarticaRobe::VrstaTrazena(int dokument) const
{
    // Compared as text: "7" matches 7, but "07" or an empty text does not.
    return !k_.samoDokument || vrsta_ == std::to_string(dokument);
}

std::optional<int> TIzborKarticaRobe::VrstaStavke(std::int64_t knjizenje) const
{
    const auto vrsta = glave_->Vrsta(knjizenje);
    // A posting without a header and one of an unwanted kind give the same empty result.
    if (!vrsta || !VrstaTrazena(*vrsta)) return std::nullopt;
    // The filter uses the recorded kind, but the caller gets the actual one where it is known.
    return glave_->StvarnaVrsta(knjizenje).value_or(*vrsta);
}

}  // namespace kontaro
