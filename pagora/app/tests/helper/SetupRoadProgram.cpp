// The program with New going straight to Document Setup for one kind, for the
// Document Setup walk while New's own road does not lead there yet:
//
//   SETUP_KIND=1 pagora_setup_road     (0 Newsletters .. 6 Custom; 1 when unset)

#include "pagora/app/AppHelp.h"
#include "pagora/app/AppResources.h"
#include "pagora/app/DocumentSetupRoad.h"
#include "pagora/app/PubApp.h"
#include "platform/win/Windows.h"

#include <cstdlib>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand)
{
    RegisterPagoraResources();
    RegisterPagoraHelp();
    CBPubApp app;
    const char* kind = std::getenv("SETUP_KIND");
    app.projectPicker = [kind = kind ? std::atoi(kind) : 1](CBPubDoc& document) {
        return RunDocumentSetupRoad(document, kind);
    };
    return AfxWinMain(instance, previous, commandLine, showCommand);
}
