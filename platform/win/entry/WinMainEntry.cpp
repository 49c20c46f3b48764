// main() of a program written against the Win32 entry point: starts the Qt
// application, records the command line and calls the program's WinMain.

#include "platform/base/Paths.h"
#include "platform/win/SystemTranslations.h"
#include "platform/win/WidgetMap.h"
#include "platform/win/Windows.h"

#include <QApplication>
#include <QLocale>

#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallSystemTranslations(QLocale::system());
    InstallWidgetMapIfAsked();
    InitProcessCommandLine(argc, argv);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(GetModuleHandle(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
}
