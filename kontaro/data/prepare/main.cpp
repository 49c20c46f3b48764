// kontaro-prepare FOLDER: writes a fresh installation's data tree into
// FOLDER/data (a folder that has one already is left alone), and the
// program's sound and icon files into FOLDER/sound and FOLDER/Grafika.
#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Resursi.h"
#include "platform/db/ServerSettings.h"

#include <cstdio>
#include <exception>

using namespace kontaro;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Upotreba: kontaro-prepare MAPA\n");
        return 2;
    }
    try {
        // The folder's own server setting, if any, holds for the tree made in it.
        SetInstallationRoot(argv[1]);
        if (PripremiPodatke(argv[1])) std::printf("kontaro-prepare: podaci su pripremljeni u %s/data\n", argv[1]);
        // The sounds and icons beside the data (missing ones only).
        PripremiResurse(argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kontaro-prepare: %s\n", e.what());
        return 1;
    }
}
