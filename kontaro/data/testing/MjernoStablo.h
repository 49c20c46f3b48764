#pragma once
// A data tree for the benches: prepared for one year in the temporary folder,
// and the directory globals pointed at it while a `NaStablu` lives.

#include "kontaro/data/Instalacija.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/OffscreenApp.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kontaro {

// A new tree of the year `godina` in a folder named after `ime`.
inline std::string NovoStablo(const std::string& ime, int godina)
{
    EnsureOffscreenApp();
    UseCroatianFormatSettings();
    std::string mapa = (std::filesystem::temp_directory_path() / (ime + "-XXXXXX")).string();
    if (!mkdtemp(mapa.data())) throw std::runtime_error("mkdtemp");
    PostavkeInstalacije p;
    p.godina = godina;
    PripremiPodatke(mapa, p);
    return mapa;
}

// The globals on firm 1 and the year of the tree while it lives, as they were afterwards.
class NaStablu {
public:
    NaStablu(const std::string& mapa, int godina)
        : sistem_(PutSistem),
          skupne_(PutSkupne),
          temp_(PutTemp),
          firma_(PutSkupnePar),
          godina_(PutGodine),
          partner_(TekuciPartner),
          tekucaGodina_(TekucaGodina)
    {
        const std::string data = mapa + "/data/";
        PutSistem = data + "sistem";
        PutSkupne = data + "skupne";
        PutTemp = data + "temp";
        PutSkupnePar = data + "partner1/skupnepar";
        PutGodine = data + "partner1/godina" + std::to_string(godina);
        TekuciPartner = "1";
        TekucaGodina = std::to_string(godina);
    }
    ~NaStablu()
    {
        PutSistem = sistem_, PutSkupne = skupne_, PutTemp = temp_, PutSkupnePar = firma_, PutGodine = godina_;
        TekuciPartner = partner_, TekucaGodina = tekucaGodina_;
    }
    NaStablu(const NaStablu&) = delete;
    NaStablu& operator=(const NaStablu&) = delete;

private:
    std::string sistem_, skupne_, temp_, firma_, godina_, partner_, tekucaGodina_;
};

}  // namespace kontaro
