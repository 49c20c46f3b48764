#include "kontaro/subledger_reports/bench/VelikaKnjiga.h"

#include "kontaro/data/Instalacija.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

std::string NovoStablo(const std::string& ime)
{
    EnsureOffscreenApp();
    UseCroatianFormatSettings();
    std::string mapa = (std::filesystem::temp_directory_path() / (ime + "-XXXXXX")).string();
    if (!mkdtemp(mapa.data())) throw std::runtime_error("mkdtemp");
    PostavkeInstalacije p;
    p.godina = 2003;
    PripremiPodatke(mapa, p);
    return mapa;
}

NaStablu::NaStablu(const std::string& mapa)
    : sistem(PutSistem), skupne(PutSkupne), temp(PutTemp), firma(PutSkupnePar), godina(PutGodine),
      partner(TekuciPartner), tekucaGodina(TekucaGodina)
{
    const std::string data = mapa + "/data/";
    PutSistem = data + "sistem";
    PutSkupne = data + "skupne";
    PutTemp = data + "temp";
    PutSkupnePar = data + "partner1/skupnepar";
    PutGodine = data + "partner1/godina2003";
    TekuciPartner = "1";
    TekucaGodina = "2003";
}

NaStablu::~NaStablu()
{
    PutSistem = sistem, PutSkupne = skupne, PutTemp = temp, PutSkupnePar = firma, PutGodine = godina;
    TekuciPartner = partner, TekucaGodina = tekucaGodina;
}

void UpisiPartnere(int broj)
{
    TData d;
    OtvoriTablicu(d.taPartneri, PutSkupne);
    auto skupne = d.taPartneri->GetStore();
    skupne->StartTransaction();
    for (int i = 0; i < broj; ++i)
        d.taPartneri->AppendRecord({Variant(1000 + i), Variant("Partner " + std::to_string(100000 + i) + " d.o.o.")});
    skupne->Commit();
}

void UpisiDokumente(TTable& t, const std::vector<Dokument>& dokumenti)
{
    for (const Dokument& x : dokumenti) {
        t.Append();
        t.FieldByName("Knjizenje")->SetAsInteger(x.knjizenje);
        t.FieldByName("Dokument")->SetAsInteger(x.dokument);
        t.FieldByName("Godina")->SetAsInteger(2003);
        t.FieldByName("Broj")->SetAsInteger(x.broj);
        t.FieldByName("Partner")->SetAsInteger(x.partner);
        t.FieldByName("Iznos")->SetAsFloat(x.iznos);
        t.FieldByName("Datum")->SetAsDateTime(x.datum);
        t.FieldByName("DatumDosp")->SetAsDateTime(x.dospijece);
        t.FieldByName("DokumTem")->SetAsInteger(x.temeljnica);
        t.FieldByName("BrojTemeljnice")->SetAsInteger(x.brojTemeljnice);
        t.FieldByName("OpisKnj")->SetAsString("Dokument " + std::to_string(x.knjizenje));
        if (x.brojRacuna) {
            t.FieldByName("GodinaRacuna")->SetAsInteger(2003);
            t.FieldByName("BrojRacuna")->SetAsInteger(x.brojRacuna);
        }
        if (x.storno) t.FieldByName("BrojStorniranogKnjizenja")->SetAsInteger(x.storno);
        t.Post();
    }
}
