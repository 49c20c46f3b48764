// The program switches (shared directory) and the firm switches (firm template)
// with their allowed values and groups.
#include "kontaro/data/PocetniPodaci.h"

namespace kontaro {

// Returns a new vector at each call, so every yes/no switch owns its options. A switch that uses
// it must have 0 or 1 as its chosen sifra.
std::vector<OpcijaPrekidaca> DaNe()
{
    return {{0, "Ne"}, {1, "Da"}};
}

// Spreads each switch over two tables: one row with the chosen value goes to prekid and one row
// per allowed value to vriPrekid, joined by the Prekidac field. For metoda_zaliha that is one row
// with Sifra 1 and two option rows, 0 and 1. The chosen value is not checked against the options,
// so the lists passed in have to keep them in step.
void UpisiPrekidace(const std::string& direktorij, const char* prekid, const char* vriPrekid,
                    const std::vector<PocetniPrekidac>& prekidaci)
{
    // Both tables stay open through the loop, since each switch writes to both.
    TablicaZaUpis p(direktorij, prekid), v(direktorij, vriPrekid);
    for (const PocetniPrekidac& s : prekidaci) {
        // Sifra means the chosen value in this table but the option's own number in the other one.
        // For idle_done this row holds 1, while its option rows hold 0, 1 and 2.
        p.Red({{"Prekidac", s.prekidac},
               {"Sifra", s.sifra},
               {"Opis_prekidaca", s.opis},
               {"Grupa", s.grupa},
               {"Skupina", s.skupina}});
        // A switch with an empty opcije would still get its main row but no allowed values.
        for (const OpcijaPrekidaca& o : s.opcije)
            v.Red({{"Prekidac", s.prekidac}, {"Sifra", o.sifra}, {"vrijednost", o.vrijednost}});
    }
}

// The switches that belong to the whole program. Like the other writers it only appends, so the
// tables should not hold these switches yet.
void UpisiPrekidacePrograma(const std::string& direktorij)
{
    // Within a grupa the skupina runs upwards from 01. It is text, and the leading zero makes text
    // order agree with number order: "09" comes before "10" in the op group, while a bare "9"
    // would come after it. Options need not start at 0: nacin_izlaza_iz_sifrarnika allows 1 to 3
    // and starts at 3. A new switch needs an unused key, because the key alone ties it to its
    // options.
    const std::vector<PocetniPrekidac> prekidaci = {
        {"gk_jedinice", "Poslovne jedinice na stavkama dokumenata", "gk", "01", 0, DaNe()},
        {"prog_tip_adrese_posiljaoca",
         "Adresa pošiljaoca na dokumentima",
         "prog",
         "01",
         0,
         {{0, "Iz popisa partnera"}, {1, "Tekst adrese 1"}, {2, "Tekst adrese 2"}}},
        {"prog_polozaj_adrese_primaoca",
         "Položaj adrese primaoca na dokumentima",
         "prog",
         "02",
         0,
         {{0, "Lijevo"}, {1, "Desno"}}},
        {"velicina_prozora_izvjestaja",
         "Veličina prozora pregleda izvještaja",
         "sist",
         "01",
         0,
         {{0, "Normalni prozor"}, {1, "Povećani prozor"}}},
        {"idle_done",
         "Obrada u mirovanju programa",
         "sist",
         "02",
         1,
         {{0, "Bez obrade"}, {1, "Čekaj sljedeću poruku"}, {2, "Ponavljaj obradu"}}},
        {"nacin_izlaza_iz_sifrarnika",
         "Izbornik nakon odabira šifre",
         "sist",
         "03",
         3,
         {{1, "Ostaje otvoren"}, {2, "Smanji prozor"}, {3, "Zatvori prozor"}}},
        {"sist_sljedece_polje_kod_izbornika",
         "Nakon odabira iz izbornika prijeđi na sljedeće polje",
         "sist",
         "04",
         1,
         DaNe()},
        {"sist_prikaz_hinta_u_prozoru", "Prikaz pomoćnih napomena u prozorima", "sist", "05", 1, DaNe()},
        {"zvuk_u_programu",
         "Zvuk u programu",
         "sist",
         "06",
         2,
         {{0, "Bez zvuka"}, {1, "Zvukovi događaja"}, {2, "Zvučni signal sustava"}}},
        {"virmani_koordinate",
         "Aktivne koordinate virmana",
         "virm",
         "01",
         1,
         {{0, "Bez koordinata"}, {1, "Tip 1, pojedinačni obrasci"}, {2, "Tip 2, obrasci u traci"}}},
        {"artikli_kontrola_katbroj", "Artikli: kontrola kataloškog broja", "fakt", "01", 0, DaNe()},
        {"artikli_kontrola_katbroj_unos", "Artikli: obavezan unos kataloškog broja", "fakt", "02", 0, DaNe()},
        {"artikli_kontrola_naziv", "Artikli: kontrola naziva", "fakt", "03", 1, DaNe()},
        {"inicijalno_trazenje_artikala",
         "Početno traženje artikala",
         "fakt",
         "04",
         0,
         {{0, "Po nazivu"}, {1, "Po kataloškom broju"}}},
        {"predracun_elementi_poreza", "Predračun: ispis elemenata poreza", "fakt", "05", 1, DaNe()},
        {"obracun_5%_na_godine", "Obračun 5% na godine staža", "op", "01", 0, DaNe()},
        {"obracun_clanarine_sindikata", "Obračun članarine sindikata", "op", "02", 0, DaNe()},
        {"obracun_doprinosa_iz", "Obračun doprinosa iz plaće", "op", "03", 1, DaNe()},
        {"obracun_minulog_rada", "Obračun minulog rada", "op", "04", 0, DaNe()},
        {"obracun_po_ucinku", "Obračun po učinku", "op", "05", 0, DaNe()},
        {"obracun_poreza_na_dohodak", "Obračun poreza na dohodak i prireza", "op", "06", 1, DaNe()},
        {"obracun_prethodni_prosjek", "Obračun po prethodnom prosjeku", "op", "07", 0, DaNe()},
        {"obracun_rezijski1", "Obračun režijskog dodatka 1", "op", "08", 0, DaNe()},
        {"obracun_rezijski2", "Obračun režijskog dodatka 2", "op", "09", 0, DaNe()},
        {"obracun_sadasnji_prosjek", "Obračun po sadašnjem prosjeku", "op", "10", 0, DaNe()},
        {"obracun_stimulacija_%", "Obračun stimulacije u postotku", "op", "11", 0, DaNe()},
        {"obracun_zajamceni", "Obračun zajamčene plaće", "op", "12", 0, DaNe()},
        {"obracun_odbitaka",
         "Obračun odbitaka",
         "op",
         "13",
         0,
         {{0, "Bez ranijih isplata u mjesecu"}, {1, "S ranijim isplatama u mjesecu"}}},
    };
    // The table names go in a fixed order, switches first and allowed values second; both are
    // plain strings, so exchanging them would still compile.
    UpisiPrekidace(direktorij, "prekid.db", "vri_prekid.db", prekidaci);
}

// The switches that each firm keeps for itself, written to a separate pair of tables through the
// same helper as the program's.
void UpisiPrekidaceFirme(const std::string& direktorij)
{
    // The fakt group also occurs among the program switches, with the same 01 to 03. The two do
    // not meet, because the rows go to different tables.
    const std::vector<PocetniPrekidac> prekidaci = {
        {"temeljnice_kup", "Temeljnice za kupce", "tem", "01", 1, DaNe()},
        {"temeljnice_dob", "Temeljnice za dobavljače", "tem", "02", 1, DaNe()},
        {"temeljnice_rob", "Temeljnice za robno knjigovodstvo", "tem", "03", 1, DaNe()},
        {"analitike_brisanje", "Izmjena i brisanje dokumenata prenesenih u glavnu knjigu", "tem", "04", 0, DaNe()},
        {"auto_porev_kup", "Automatski upis izlaznih računa u knjigu I-RA", "porev", "01", 1, DaNe()},
        {"auto_porev_dob", "Automatski upis ulaznih računa u knjigu U-RA", "porev", "02", 1, DaNe()},
        {"auto_porev_fakt", "Automatski upis računa iz fakturiranja u knjigu I-RA", "porev", "03", 1, DaNe()},
        {"metoda_zaliha",
         "Metoda vođenja zaliha",
         "robno",
         "01",
         1,
         {{0, "Ručno vođenje zaliha"}, {1, "Prosječna nabavna cijena"}}},
        {"automatska_otpremnica", "Automatska otpremnica uz račun", "fakt", "01", 1, DaNe()},
        {"katbroj_uz_naziv_na_racunu", "Kataloški broj uz naziv na računu", "fakt", "02", 0, DaNe()},
        {"racun-otpremnica", "Račun je ujedno otpremnica", "fakt", "03", 0, DaNe()},
    };
    // The field names are the same as in the program's pair of tables, which is what lets
    // UpisiPrekidace serve both.
    UpisiPrekidace(direktorij, "prekidPar.db", "vri_prekidPar.db", prekidaci);
}

}  // namespace kontaro
