// The cash register, started in the folder that holds (or is to hold) its
// data folders lokal and global and its settings file Vora.ini.

#include "brissa/components/FormRegistry.h"
#include "brissa/components/GreskeBaze.h"
#include "brissa/components/PosFields.h"
#include "brissa/pos/ArticlesForm.h"
#include "brissa/pos/HelpForm.h"
#include "brissa/pos/MainWindow.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Paths.h"
#include "platform/vcl/Application.h"
#include "platform/win/LayerTexts.h"

using namespace brissa;

int main(int argc, char** argv)
{
    InitCommandLine(argc, argv);
    Application->Initialize();
    Application->OnException = PrikaziNeobradjenuGresku;
    UseCroatianFormatSettings();
    SetProgramLanguage(UiLanguage::Croatian);  // the layers' own questions and captions
    InstallPosFields();
    if (!PripremiBlagajnu()) return 1;
    TMain_Dude* glavni = CreateForm<TMain_Dude>(Application);
    Application->SetMainForm(glavni);
    UN_Artikala = CreateForm<TUN_Artikala>(Application);
    Pomogni = CreateForm<TPomogni>(Application);
    glavni->Show();
    Application->Run();
    // The forms go before the tables close: a control whose table closes
    // under the closing of all tables would take that table back into use.
    while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
    ZatvoriBaze(false);
    return 0;
}
