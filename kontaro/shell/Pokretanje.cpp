// The start-up sequence.
#include "kontaro/shell/Pokretanje.h"

#include "kontaro/data/ZastitaTablica.h"
#include "kontaro/common/GreskePodataka.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/shell/_0003500OProgramu.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/shell/_1110100GlavnaForma.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/db/Session.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Printers.h"

namespace kontaro {

namespace {
void Korak(const char* ime)
{
    if (KorakPokretanja) KorakPokretanja(ime);
}

// The login form over the main window, which shows disabled behind it;
// `prijavljen` turns true once the user is known (at once when the command
// line names him, else from the message loop).
void Prijava(Tfm1110100GlavnaForma* glavna, bool& prijavljen)
{
    NakonPrijave = [glavna, &prijavljen](int korisnik) {
        prijavljen = true;
        glavna->PrikaziProjektanta(korisnik == 0);
    };
    glavna->Show();
    Pozovi1500803KorisniciUpit();
}
}  // namespace

int PokreniKontaro()
{
    int izlaz = 0;
    bool prijavljen = false;
    Application->OnException = PrikaziGresku;
    ConcealParamStr(2);  // the password given on the command line stays out of other users' sight
    try {
        Screen->SetCursor(crHourGlass);
        PostaviPutanje();
        // The printer or PDF file chosen in an earlier run; a machine without
        // a printer prints into one PDF file of the user's documents.
        Printer()->KeepChoiceUnder(std::string("Software\\") + kNazivProizvoda + "\\Ispis",
                                   std::string(kNazivProizvoda) + " - ispis.pdf");
        Korak("putanje");
        Session().AddPassword(CitajLozinkuTablica(PutSistem));
        Korak("lozinka_sesije");
        if (AnsiUpperCase(ParamStr(1)) == "POPRAVAK") {
            Korak("popravak");
            Pozovi0002500Indeksi(true);
        } else {
            Session().NetFileDir = PutPrograma;
            Session().PrivateDir = ParamStr(3).empty() ? std::string("c:\\temp") : ParamStr(3);
            Korak("sesija");
            PustiZvuk("ulazak_u_program");
            Korak("zvuk");
            auto* ucitavanje = new Tfm0003500oprogramu(Application);
            ucitavanje->ucitavanje("Učitavanje programa, pričekajte ...");
            ucitavanje->Show();
            ucitavanje->Invalidate();
            Korak("ucitavanje");
            if (CitajSistem("mrezni_rad") == "0") {
                Session().NetFileDir.clear();
                Session().PrivateDir.clear();
                Korak("jednokorisnicki");
            }
            Application->Title = kNazivProizvoda;
            Korak("aplikacija");
            Tfm1110100GlavnaForma* glavna = nullptr;
            Application->CreateForm(glavna);
            Application->SetMainForm(glavna);
            Korak("glavna_forma");
            ProzorDatuma();
            Korak("datum");
            Screen->SetCursor(crDefault);
            if (!PrijaviStanicu()) {
                delete ucitavanje;
                izlaz = 1;
            } else {
                Korak("prijava_stanice");
                delete ucitavanje;
                Korak("ucitavanje_skriveno");
                Prijava(glavna, prijavljen);
                Korak("prijava");
                Korak("petlja");
                Application->Run();
                if (!prijavljen) izlaz = 1;
            }
            Application->SetMainForm(nullptr);
            delete glavna;
        }
    } catch (const std::exception&) {
        Application->HandleException(nullptr);
        izlaz = 1;
    }
    NakonPrijave = nullptr;
    Session().RemoveAllPasswords();
    Korak("lozinke_uklonjene");
    Screen->SetCursor(crDefault);
    return izlaz;
}

}  // namespace kontaro
