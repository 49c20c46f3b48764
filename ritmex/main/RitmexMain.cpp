// The program's entry: the window layer's main() calls WinMain.

#include "platform/win/Windows.h"
#include "ritmex/MainWindow.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return ritmex::RitmexWinMain(instance, showCommand);
}
