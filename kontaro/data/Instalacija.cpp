// A fresh installation's data tree, made from the table description.
#include "kontaro/data/Instalacija.h"

#include "kontaro/data/PocetniPodaci.h"
#include "kontaro/data/Shema.h"
#include "kontaro/data/ZastitaTablica.h"
#include "platform/base/DateTime.h"
#include "platform/base/Errors.h"
#include "platform/db/ServerSettings.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"
#include "platform/db/TableUpkeep.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace kontaro {

namespace fs = std::filesystem;

void KreirajTablicu(const std::string& direktorij, const OpisTablice& opis)
{
    TTable t;
    t.SetDatabaseName(direktorij);
    t.SetTableName(std::string(opis.tablica));
    t.FieldDefs() = DefinicijePolja(opis);
    t.IndexDefs() = DefinicijeIndeksa(opis);
    t.CreateTable();
}

void KreirajPrazneTablice(const std::string& direktorij, int vrsta)
{
    for (const OpisTablice* opis : TabliceDirektorija(vrsta)) KreirajTablicu(direktorij, *opis);
}

namespace {

// Rows of one directory go in as one transaction.
template <class Fn>
void UJednomPotezu(const std::string& direktorij, Fn&& upis)
{
    std::shared_ptr<Store> store = StoreForDirectory(direktorij);
    store->StartTransaction();
    try {
        upis();
        store->Commit();
    } catch (...) {
        store->Rollback();
        throw;
    }
}

// A new firm or year directory is a copy of its template (its files, or its tables on a server).
void KopirajPredlozak(const fs::path& predlozak, const fs::path& cilj)
{
    CopyDataDirectory(predlozak.string(), cilj.string());
}

void NapraviStablo(const fs::path& data, const PostavkeInstalacije& postavke, int godina)
{
    const fs::path sistem = data / "sistem", skupne = data / "skupne", prazneGod = data / "prazneGod",
                   praznePar = data / "praznePar";
    for (const fs::path& d : {sistem, skupne, data / "temp", praznePar, prazneGod}) fs::create_directories(d);

    KreirajPrazneTablice(sistem.string(), vdSistem);
    UJednomPotezu(sistem.string(), [&] { UpisiPodatkeSistema(sistem.string(), godina); });
    ZapisiNovuLozinkuTablica(sistem.string());

    KreirajPrazneTablice(skupne.string(), vdSkupne);
    UJednomPotezu(skupne.string(), [&] {
        UpisiSifrarnike(skupne.string());
        UpisiPodatkePlace(skupne.string());
        UpisiPrekidacePrograma(skupne.string());
        UpisiKorisnikeIPartnere(skupne.string(), postavke);
        UpisiKoordinateVirmana(skupne.string());
    });

    KreirajPrazneTablice(praznePar.string(), vdSkupnePar);
    UJednomPotezu(praznePar.string(), [&] {
        UpisiPrekidaceFirme(praznePar.string());
        UpisiOsnovniCjenik(praznePar.string());
    });
    KreirajPrazneTablice(prazneGod.string(), vdGodina);

    const fs::path firma = data / ("partner" + std::to_string(kDemoFirma));
    KopirajPredlozak(praznePar, firma / "skupnepar");
    KopirajPredlozak(prazneGod, firma / ("godina" + std::to_string(godina)));
}

}  // namespace

bool PripremiPodatke(const std::string& mapa, const PostavkeInstalacije& postavke)
{
    const fs::path korijen(mapa);
    if (!fs::is_directory(korijen)) throw EInOutError("Mapa za podatke ne postoji: " + mapa);
    const fs::path data = korijen / "data";
    if (fs::exists(data)) return false;

    int godina = postavke.godina;
    if (godina == 0) {
        int g = 0, m = 0, d = 0;
        DecodeDate(Date(), g, m, d);
        godina = g;
    }
    // The tree is made aside and put in place whole; on a server the
    // directories' paths name their tables, so it is made in place.
    // The aside folder has a fresh random name and, like the tree, is the
    // owner's alone (it holds the users and their password digests).
    const bool naPosluzitelju = DirectoryOnServer(korijen.string());
    fs::path privremeno = data;
    if (naPosluzitelju) {
        fs::create_directory(data);
    } else {
        std::string uzorak = (korijen / "data.priprema-XXXXXX").string();
        if (!::mkdtemp(uzorak.data())) throw EInOutError("Mapa za podatke se ne može pisati: " + mapa);
        privremeno = uzorak;
    }
    fs::permissions(privremeno, fs::perms::owner_all, fs::perm_options::replace);
    try {
        NapraviStablo(privremeno, postavke, godina);
        if (!naPosluzitelju) fs::rename(privremeno, data);
    } catch (...) {
        try {
            DeleteDataDirectory(privremeno.string());
        } catch (...) {}
        std::error_code ec;
        fs::remove_all(privremeno, ec);
        throw;
    }
    return true;
}

}  // namespace kontaro
