// The receipt-print server program.
//   qelmar-server [--settings FILE]
// Serves the point-of-sale program's print link until it is stopped (SIGTERM
// or SIGINT). FILE (default QelmarServer.ini in the working directory) says
// where each slot's jobs come out; see PrintServerSettings.h.

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dde/printserver/PrintServer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string settingsFile = "QelmarServer.ini";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc) {
            settingsFile = argv[++i];
        } else {
            std::fprintf(stderr, "usage: qelmar-server [--settings FILE]\n");
            return 2;
        }
    }
    // The server shows no windows; fonts and PDF output need only the offscreen platform.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    std::string problems;
    PrintServer server(PrintServerSettings::Read(settingsFile, &problems));
    if (!problems.empty()) std::fprintf(stderr, "qelmar-server: %s", problems.c_str());
    server.OnNote = [](const std::string& line) { std::fprintf(stderr, "qelmar-server: %s\n", line.c_str()); };
    if (!server.Start()) {
        std::fprintf(stderr, "qelmar-server: %s\n", server.LastError().c_str());
        return 1;
    }
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    std::fprintf(stderr, "qelmar-server: serving on %s\n", server.SocketPath().c_str());
    while (!stopRequested) server.Serve(200);
    server.Stop();
    return 0;
}
