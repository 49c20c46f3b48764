// The start-up sequence.
#include "kontaro/shell/Pokretanje.h"

#include "kontaro/data/Lozinke.h"
#include "kontaro/data/ZastitaTablica.h"
#include "kontaro/common/GreskePodataka.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/shell/_0003500OProgramu.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/shell/_1110100GlavnaForma.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/db/Session.h"
#include "platform/vcl/Application.h"

namespace {
void Korak(const char* ime)
{
    if (KorakPokretanja) KorakPokretanja(ime);
}

bool Prijava()
{
    if (FormaPostoji("Tfm1500803KorisniciUpit")) {
        Pozovi1500803KorisniciUpit();
        return true;
    }
    return PrijavaIzNaredbenogRetka();
}
}  // namespace

bool PrijavaIzNaredbenogRetka()
{
    const std::string sifra = Trim(ParamStr(1));
    const std::string lozinka = ParamStr(2);
    int broj = 0;
    if (sifra.empty() || lozinka.empty() || !TryStrToInt(sifra, broj)) {
        PorukaDlg({"Prijava korisnika", "upozorenje"}, {"Kraj"},
                  "Za prijavu u program upišite šifru korisnika i lozinku u naredbeni redak:\r\n"
                  "kontaro ŠIFRA LOZINKA\r\n\r\n"
                  "(prozor za prijavu korisnika još nije ugrađen)");
        return false;
    }
    TData d;
    OtvoriTablicu(d.taKorisnici, PutSkupne);
    const bool ispravno =
        d.taKorisnici->FindKey({broj}) && LozinkaOdgovara(d.taKorisniciLozinka->AsString(), lozinka);
    d.taKorisnici->Close();
    if (!ispravno) {
        PorukaDlg({"Prijava korisnika", "greska"}, {"Kraj"}, "Neispravna šifra korisnika ili lozinka!");
        return false;
    }
    TekuciKorisnik = broj;
    if (fm1110100GlavnaForma) fm1110100GlavnaForma->PrikaziProjektanta(broj == 0);
    return true;
}

int PokreniKontaro()
{
    int izlaz = 0;
    Application->OnException = PrikaziGresku;
    try {
        Screen->SetCursor(crHourGlass);
        PostaviPutanje();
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
                const bool prijavljen = Prijava();
                Korak("prijava");
                if (prijavljen) {
                    Korak("petlja");
                    Application->Run();
                } else {
                    izlaz = 1;
                }
            }
            Application->SetMainForm(nullptr);
            delete glavna;
        }
    } catch (const std::exception&) {
        Application->HandleException(nullptr);
        izlaz = 1;
    }
    Session().RemoveAllPasswords();
    Korak("lozinke_uklonjene");
    Screen->SetCursor(crDefault);
    return izlaz;
}
