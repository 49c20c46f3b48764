// The data-aware edits' register on a scratch data folder, to look at on a
// screen:   brissa_edits_demo [folder]

#include "DataEditsForm.h"

#include "brissa/components/FormRegistry.h"
#include "brissa/components/PosFields.h"
#include "platform/base/FormatSettings.h"
#include "platform/vcl/Application.h"

#include <cstdio>
#include <string>

namespace brissa {

namespace {
TUnosForma<>* forma = nullptr;
}

}  // namespace brissa

using namespace brissa;

int main(int argc, char** argv)
{
    std::string folder = argc > 1 ? argv[1] : "/tmp/brissa_edits_demo";
    Application->Initialize();
    UseCroatianFormatSettings();
    InstallPosFields();
    PostaviBaze(folder + "/lokal", folder + "/global");
    InstalirajShemu();
    PripremiSesiju();
    NapuniArtikleITarife(PutanjaLokal, PutanjaGlobal);
    UnosTablice tables;
    forma = new TUnosForma<>(Application, tables);
    Application->SetMainForm(forma);
    PrikaziFormu(forma, nullptr);
    forma->Povezi();
    Application->Run();
    // The article last shown, for the smoke walk: code, name, tariff code, result.
    TTable art;
    art.SetDatabaseName(PutanjaLokal);
    art.SetTableName("ART_RN");
    art.Open();
    if (art.Locate("Sifra", Variant(forma->eSifra->Text())))
        std::printf("%s %s %s %s\n",
                    art.FieldByName("Sifra")->AsString().c_str(),
                    art.FieldByName("Naziv")->AsString().c_str(),
                    art.FieldByName("Tarifa")->AsString().c_str(),
                    art.FieldByName("Cijena2")->AsString().c_str());
    delete forma;  // before its tables
    ZatvoriBaze(false);
    return 0;
}
