// Event sounds: the file of an event comes from the `sound` table and lies in
// the program's "sound" folder.
#include "kontaro/common/_0010000Func.h"

#include "platform/base/Paths.h"
#include "platform/win/Sound.h"
#include "platform/win/WinWindows.h"

namespace kontaro {

bool PustiZvuk(const std::string& dogadjaj)
{
    if (NacinZvuka == 2) return MessageBeep(0) != 0;
    if (NacinZvuka != 1) return false;

    std::string naziv = dogadjaj;
    DWORD nacin = SND_ASYNC;
    if (naziv.rfind("sync", 0) == 0) {
        naziv.erase(0, 4);
        nacin = SND_SYNC;
    }
    std::string datoteka;
    try {
        // The data module keeps no field objects for this table: a plain cursor reads it.
        TTable zvuk;
        zvuk.SetTableName("sound");
        OtvoriTablicu(&zvuk, PutSistem);
        if (zvuk.FindKey({naziv})) datoteka = zvuk.FieldByName("sadrzaj")->AsString();
        zvuk.Close();
    } catch (const std::exception&) {
        // A sound never stops the program: without the table the default sound plays.
    }
    // Without a file name the system's default sound plays, as it does for a missing file.
    if (datoteka.empty()) return MessageBeep(0) != 0;
    try {
        return PlaySound(MapPath(PutPrograma + "sound\\" + datoteka).c_str(), nullptr, nacin | SND_FILENAME) != 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace kontaro
