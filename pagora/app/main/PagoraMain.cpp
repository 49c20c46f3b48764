// The program's entry: the window layer's main() calls WinMain, which
// registers the resources and help pages and runs the application object.

#include "pagora/app/AppHelp.h"
#include "pagora/app/AppResources.h"
#include "pagora/app/PubApp.h"
#include "platform/win/Windows.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand)
{
    RegisterPagoraResources();
    RegisterPagoraHelp();
    CBPubApp app;
    return AfxWinMain(instance, previous, commandLine, showCommand);
}
