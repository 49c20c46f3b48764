// Tables of the system and shared directories, and the lock tables.
#include "kontaro/data/ShemaDijelovi.h"

namespace kontaro {

namespace {
using namespace opis;

// Describes 22 data tables and ten lock tables as constant data, with a single accessor as the
// only function. A data table has a field array and an index array, and a row of kTablice joins
// the two to the table's names and directories. TabliceSistemaISkupnih hands out kTablice, so an
// array that no row there names has no effect. Calculated fields (Izracunato) stand last in their
// arrays and no index uses them. Index strings separate fields with semicolons and write them in
// lower case even where the field is declared as "Record" or "Sifra", so matching the two has to
// ignore case.
constexpr OpisPolja kSistemPolja[] = {
    Skriveno(Alfa("naziv", 40)),
    Skriveno(Alfa("vrijednost", 100)),
    Skriveno(Alfa("opis", 100)),
    Skriveno(Alfa("grupa", 20)),
    Skriveno(Alfa("skupina", 20)),
};
// The primary key takes only a field list, while a secondary index takes its own name first and
// then the fields. Here naziv alone identifies a row, and the second index orders the same rows by
// grupa, then skupina, then naziv.
constexpr OpisIndeksa kSistemIndeksi[] = {
    Primarni("naziv"),
    Sekundarni("grupa_skupina_naziv", "grupa;skupina;naziv"),
};

constexpr OpisPolja kSoundPolja[] = {
    Skriveno(Alfa("naziv", 40)),
    Skriveno(Alfa("sadrzaj", 80)),
    Skriveno(Kratki("brojBeepova")),
    Skriveno(Alfa("opis", 80)),
};
constexpr OpisIndeksa kSoundIndeksi[] = {
    Primarni("naziv"),
};

// Datum and Partner can repeat freely, so the Brojac field Record serves as the key.
constexpr OpisPolja kDneprogPolja[] = {
    Brojac("Record"),
    Datum("Datum"),
    Dugi("Partner"),
    Alfa("Predmet", 200),
    Memo("Opis", 200),
    Izracunato(Alfa("cfPartner", 606)),
};
// With partner first and datum second, the last index gives one partner's rows in date order. It
// does not help a search by date alone, which is what the datum index is for.
constexpr OpisIndeksa kDneprogIndeksi[] = {
    Primarni("record"),
    Sekundarni("datum", "datum"),
    Sekundarni("partner_datum", "partner;datum"),
};

// One row per code list; the items are in kVri_sifPolja under the same Sifrarnik, so its length of
// 30 has to stay equal in both. The flags Lskr_naziv, Lkonto, Ltekst and LTip have their
// counterparts in the item fields Skr_naziv, Konto, Tekst and Tip.
constexpr OpisPolja kPop_sifPolja[] = {
    Alfa("Sifrarnik", 30).Natpis("Šifrarnik"),
    Alfa("Naziv", 50).Natpis("Naziv šifrarnika"),
    Logicki("Lskr_naziv"),
    Logicki("Lkonto"),
    Logicki("Ltekst"),
    Logicki("LTip"),
    Kratki("Korisnik_prvi"),
    Logicki("Zasticen_unos"),
    Logicki("Zasticen_izmjena"),
    Logicki("Zasticen_brisanje"),
    Dugi("HelpContext"),
};
constexpr OpisIndeksa kPop_sifIndeksi[] = {
    Primarni("sifrarnik"),
};

constexpr OpisPolja kVri_sifPolja[] = {
    Alfa("Sifrarnik", 30).Natpis("Šifrarnik"),
    Kratki("Sifra").Natpis("Šifra"),
    Alfa("Naziv", 50),
    Alfa("Skr_naziv", 4).Natpis("Skraćeni naziv"),
    Kratki("Tip"),
    Alfa("Konto", 10),
    Memo("Tekst"),
    Logicki("Zasticen"),
    Izracunato(Alfa("cfTip", 20).Natpis("Tip dokumenta")),
};
// Sifra is unique only within its Sifrarnik: item 1 may exist in two lists, but not twice in one.
// The second index applies the same rule to names, so two items of one list cannot share a Naziv,
// while items of different lists can.
constexpr OpisIndeksa kVri_sifIndeksi[] = {
    Primarni("sifrarnik;sifra"),
    Jedinstveni("sifrarnik_naziv", "sifrarnik;naziv"),
};

// Prekidac and Sifra together match the key of kVri_prekidPolja, so a row with Sifra 2 corresponds
// to option 2 of the same Prekidac. The calculated field is 30 long, like vrijednost there;
// lengthen both together.
constexpr OpisPolja kPrekidPolja[] = {
    Alfa("Prekidac", 40),
    Kratki("Sifra"),
    Alfa("Opis_prekidaca", 80).Natpis("Opis prekidača"),
    Alfa("Grupa", 20),
    Alfa("Skupina", 10),
    Izracunato(Alfa("cfVri_prekidVrijednost", 30)),
};
constexpr OpisIndeksa kPrekidIndeksi[] = {
    Primarni("prekidac"),
    Sekundarni("grupa_skupina", "grupa;skupina"),
};

constexpr OpisPolja kVri_prekidPolja[] = {
    Alfa("Prekidac", 40),
    Kratki("Sifra"),
    Alfa("vrijednost", 30).Natpis("Opcije prekidača"),
};
// Both fields are needed in the key because one Prekidac has several options, numbered by Sifra.
constexpr OpisIndeksa kVri_prekidIndeksi[] = {
    Primarni("prekidac;sifra"),
};

constexpr OpisPolja kRaznoPolja[] = {
    Alfa("Naziv", 40),
    Alfa("Opis", 80),
    Alfa("Vrijednost", 100),
};
constexpr OpisIndeksa kRaznoIndeksi[] = {
    Primarni("naziv"),
};

// Rabat has separate display and edit formats: the percent sign is appended only for display, so
// it is not part of the text being edited.
constexpr OpisPolja kPartneriPolja[] = {
    Dugi("Sifra").Natpis("Šifra partnera"),
    Alfa("Naziv", 60),
    Alfa("Ptt", 5).Natpis("Poštanski broj"),
    Alfa("Mjesto", 40),
    Alfa("Ulica", 60),
    Kratki("Zemlja"),
    Kratki("Djelatnost"),
    Dugi("Banka"),
    Alfa("Telefon", 50).Natpis("Telefoni i faxovi"),
    Kratki("Opcina").Natpis("Općina"),
    Alfa("Maticni_broj", 15).Natpis("Matični broj ili JMBG"),
    Alfa("Ziro_racun1", 50).Natpis("Žiro-račun 1"),
    Alfa("Ziro_racun2", 50).Natpis("Žiro-račun 2"),
    Broj("Rabat").Natpis("Rabat u veleprodaji").Prikaz(".0000' %'").Uredi(".0000"),
    Kratki("Porezni_obveznik").Natpis("Porezni obveznik prema PDV-u"),
    Memo("Memo"),
    Alfa("Filter", 60),
    Alfa("Sifra_djelat", 10),
    Alfa("Naziv_djelat", 100),
    Izracunato(Alfa("cfPorezni_obveznik", 20)),
};
// Partners are identified by sifra, but naziv must be unique too, so a second partner with an
// existing name is refused even under a new code.
constexpr OpisIndeksa kPartneriIndeksi[] = {
    Primarni("sifra"),
    Jedinstveni("naziv", "naziv"),
};

constexpr OpisPolja kSuradniciPolja[] = {
    Dugi("Sifra").Natpis("Šifra"),
    Alfa("Prezime", 30),
    Alfa("Ime", 20),
    Dugi("Partner"),
    Alfa("Titula", 20),
    Alfa("Funkcija", 20),
    Alfa("Ptelefon", 30).Natpis("Telefon posao"),
    Alfa("Email", 30),
    Alfa("Ulica", 60),
    Alfa("Ptt", 5),
    Alfa("Mjesto", 40),
    Kratki("Zemlja"),
    Alfa("Stelefon", 30).Natpis("Telefon stan"),
    Kratki("Spol"),
    Datum("Rodjen").Natpis("Datum rođenja"),
    Memo("Memo", 240),
    Izracunato(Alfa("cfPartner", 60).Natpis("Firma").Sirina(60)),
    Izracunato(Alfa("cfSuradnik", 40)),
};
// The pair prezime and ime is unique over the whole table, whatever the Partner. The last index
// starts with partner, so it lists the people of one partner in name order.
constexpr OpisIndeksa kSuradniciIndeksi[] = {
    Primarni("sifra"),
    Jedinstveni("prezime_ime", "prezime;ime"),
    Sekundarni("partner_prezime_ime", "partner;prezime;ime"),
};

// Konto is 10 long here and also in kVri_sifPolja and kPorPrometPolja, so a change of length
// concerns all three. The 120 characters of cfKonto have room for a full Konto (10) and Naziv
// (100), with 10 left over.
constexpr OpisPolja kKontaPolja[] = {
    Alfa("Sintetika_analitika", 1),
    Alfa("Konto", 10),
    Alfa("Naziv", 100).Sirina(100),
    Kratki("Prihod_trosak"),
    Broj("PsDuguje"),
    Broj("PsPotrazuje"),
    Broj("PrDuguje"),
    Broj("PrPotrazuje"),
    Broj("SaDuguje"),
    Broj("SaPotrazuje"),
    Izracunato(Alfa("cfKonto", 120).Sirina(120)),
    Izracunato(Alfa("cfsintetika_analitika", 20)),
    Izracunato(Alfa("cfprihod_trosak", 20)),
};
constexpr OpisIndeksa kKontaIndeksi[] = {
    Primarni("konto"),
    Jedinstveni("naziv", "naziv"),
    Sekundarni("prihod_trosak_konto", "prihod_trosak;konto"),
};

// The percent sign is in both the display and the edit format of Stopa, unlike Rabat in
// kPartneriPolja, where only the display has it.
constexpr OpisPolja kPorPrometPolja[] = {
    Kratki("Sifra"),
    Alfa("Naziv", 80),
    Broj("Stopa").Prikaz(",0.0000'%'").Uredi(",0.0000'%'"),
    Alfa("Konto", 10),
};
constexpr OpisIndeksa kPorPrometIndeksi[] = {
    Primarni("sifra"),
    Jedinstveni("naziv", "naziv"),
};

// Iznos_tecaja is a Novac field, but BezValute and the explicit four-decimal formats set it apart
// from an ordinary money amount.
constexpr OpisPolja kTecajPolja[] = {
    Kratki("Tecaj"),
    Kratki("Valuta"),
    Datum("Datum"),
    Kratki("Iznos_valute"),
    Novac("Iznos_tecaja").Prikaz(",0.0000").Uredi(",0.0000").BezValute(),
    Izracunato(Alfa("cfTecaj", 50).Sirina(50)),
    Izracunato(Alfa("cfValuta", 20)),
};
// One rate per tecaj, valuta and datum: a new day adds a row, while a second entry for the same
// day has to change the existing one. Because datum comes last, the rows of one tecaj and valuta
// lie together in date order.
constexpr OpisIndeksa kTecajIndeksi[] = {
    Primarni("tecaj;valuta;datum"),
};

// cfLozinka is 20 long and so cannot hold the 64 characters of Lozinka; it is a display field, not
// another copy of the stored value.
constexpr OpisPolja kKorisniciPolja[] = {
    Kratki("Sifra"),
    Kratki("Tip_korisnika"),
    Alfa("Naziv", 50),
    Alfa("Lozinka", 64),  // kDuljinaZapisaLozinke: a digest
    Izracunato(Alfa("cfTip_korisnika", 40)),
    Izracunato(Alfa("cfLozinka", 20)),
};
// The naziv index is not unique, so a search by name can find more than one user; only sifra
// identifies one.
constexpr OpisIndeksa kKorisniciIndeksi[] = {
    Primarni("sifra"),
    Sekundarni("naziv", "naziv"),
};

constexpr OpisPolja kOpcinePolja[] = {
    Dugi("Sifra"),
    Alfa("Naziv", 50),
    Dugi("Porezna_ispostava"),
    Dugi("Zupanija"),
    Izracunato(Alfa("cfPorezna_ispostava", 50)),
    Izracunato(Alfa("cfZupanija", 50)),
};
constexpr OpisIndeksa kOpcineIndeksi[] = {
    Primarni("sifra"),
    Sekundarni("naziv", "naziv"),
};

// TipZavrac comes before the counter here, yet Record alone is the key, so the position of a field
// in the array does not tell whether it belongs to the key.
constexpr OpisPolja kZavracPolja[] = {
    Kratki("TipZavrac"),
    Brojac("Record"),
    Kratki("Redbr"),
    Alfa("Pozicija", 10),
    Kratki("TipPoz"),
    Alfa("PopisKtaPoz", 150),
    Kratki("Algoritam"),
    Alfa("Opis", 100),
    Broj("Iznos"),
    Logicki("Negativan_nula"),
    Izracunato(Alfa("cfTipPoz", 20)),
    Izracunato(Alfa("cfalgoritam", 20)),
    Izracunato(Alfa("cfNegativan_nula", 20)),
};
// Both secondary indexes start with tipzavrac, which keeps the rows of one type together, ordered
// by redbr or found by pozicija. Neither is unique, so a repeated redbr or pozicija within a type
// is accepted.
constexpr OpisIndeksa kZavracIndeksi[] = {
    Primarni("record"),
    Sekundarni("tipzavrac_redbr", "tipzavrac;redbr"),
    Sekundarni("tipzavrac_pozicija", "tipzavrac;pozicija"),
};

constexpr OpisPolja kObrasciPolja[] = {
    Alfa("Sifra", 30),
    Alfa("Polje", 30),
    Dugi("Top"),
    Dugi("Left"),
};
// A Polje has one Top and Left per Sifra; the same Polje name may appear again under another
// Sifra.
constexpr OpisIndeksa kObrasciIndeksi[] = {
    Primarni("sifra;polje"),
};

// A row is a band from PrekoIznosa to DoIznosa with its Pausal and Stopa. The key is RedBr alone,
// so neither the key nor these descriptions tie the end of one band to the start of the next.
constexpr OpisPolja kPorDohodakPolja[] = {
    Dugi("RedBr"),
    Broj("PrekoIznosa"),
    Broj("DoIznosa"),
    Broj("Pausal"),
    Broj("Stopa"),
    Logicki("StopaNaSve"),
    Izracunato(Alfa("cfStopaNasve", 20)),
};
constexpr OpisIndeksa kPorDohodakIndeksi[] = {
    Primarni("redbr"),
};

// Opcina has the same type as Sifra in kOpcinePolja, and cfOpcina the same length of 50 as Naziv
// there.
constexpr OpisPolja kPrirezPolja[] = {
    Dugi("Sifra"),
    Alfa("Naziv", 50),
    Dugi("Opcina"),
    Broj("Stopa").Prikaz(",0.00%"),
    Izracunato(Alfa("cfOpcina", 50)),
};
constexpr OpisIndeksa kPrirezIndeksi[] = {
    Primarni("sifra"),
    Sekundarni("naziv", "naziv"),
};

constexpr OpisPolja kDoprinosiPolja[] = {
    Dugi("Sifra"),
    Dugi("Tip_doprinosa"),
    Dugi("RedBr"),
    Alfa("Naziv", 50),
    Dugi("Skupina_rada"),
    Broj("Stopa").Prikaz(",0.000%").Uredi("0.000"),
    Izracunato(Alfa("cftip_doprinosa", 50)),
    Izracunato(Alfa("cfSkupina_rada", 50)),
};
// Since redbr is a plain secondary index, rows can be reordered by changing RedBr without touching
// the key, and two rows may share a number.
constexpr OpisIndeksa kDoprinosiIndeksi[] = {
    Primarni("sifra"),
    Sekundarni("naziv", "naziv"),
    Sekundarni("redbr", "redbr"),
};

// Skupina_rada is also a field of kDoprinosiPolja, with the same type and the same calculated
// counterpart of 50 characters, so keep the two alike.
constexpr OpisPolja kVrsteRadaPolja[] = {
    Dugi("Sifra"),
    Alfa("Naziv", 50),
    Dugi("Tip_rada"),
    Dugi("Skupina_rada"),
    Broj("Koeficijent").Prikaz(",0.00"),
    Dugi("Tip_obracuna"),
    Dugi("BrojRazdobljaUnazad"),
    Logicki("OsnovicaZaDohodak"),
    Izracunato(Alfa("cfTip_rada", 50)),
    Izracunato(Alfa("cfSkupina_rada", 50)),
    Izracunato(Alfa("cfTip_obracuna", 50)),
    Izracunato(Alfa("cfOsnovicazaDohodak", 20)),
};
constexpr OpisIndeksa kVrsteRadaIndeksi[] = {
    Primarni("sifra"),
    Sekundarni("naziv", "naziv"),
};

// The calculated fields do not follow the order of the codes they belong to: cfprosjSada precedes
// cfProsjPrije. Pair them by name, not by position.
constexpr OpisPolja kZavisnostiPolja[] = {
    Brojac("Record"),
    Dugi("ProsjPrije"),
    Dugi("ProsjSada"),
    Dugi("Stimulacija"),
    Dugi("Godine"),
    Dugi("Minuli"),
    Izracunato(Alfa("cfprosjSada", 55)),
    Izracunato(Alfa("cfProsjPrije", 55)),
    Izracunato(Alfa("cfStimulacija", 55)),
    Izracunato(Alfa("cfGodine", 55)),
    Izracunato(Alfa("cfMinuli", 55)),
};
constexpr OpisIndeksa kZavisnostiIndeksi[] = {
    Primarni("record"),
};

// Data tables give the same directory in both columns. Lock tables have vdNijedan in the first and
// their real directory only in the second, and they leave the data source name, fields and indexes
// empty. The closing number runs from 0 to 21 once over the data tables, but not in row order:
// taKorisnici has 14 and taZavrac, two rows later, 13. Lock tables all carry 0, as taSistem does,
// so the number alone does not identify a row. Some file names include an extension and others do
// not.
const OpisTablice kTablice[] = {
    {"taSistem", "sistem.DB", "dsSistem", vdSistem, vdSistem, kSistemPolja, kSistemIndeksi, 0},
    {"taSound", "sound", "dsSound", vdSistem, vdSistem, kSoundPolja, kSoundIndeksi, 1},
    {"taDneprog", "dneprog", "dsDneprog", vdSistem, vdSistem, kDneprogPolja, kDneprogIndeksi, 2},
    {"taPop_sif", "pop_sif.db", "dsPop_sif", vdSkupne, vdSkupne, kPop_sifPolja, kPop_sifIndeksi, 3},
    {"taVri_sif", "vri_sif.db", "dsVri_sif", vdSkupne, vdSkupne, kVri_sifPolja, kVri_sifIndeksi, 4},
    {"taPrekid", "prekid.db", "dsPrekid", vdSkupne, vdSkupne, kPrekidPolja, kPrekidIndeksi, 5},
    {"taVri_prekid", "vri_prekid.db", "dsVri_prekid", vdSkupne, vdSkupne, kVri_prekidPolja, kVri_prekidIndeksi, 6},
    {"taRazno", "razno.db", "dsRazno", vdSkupne, vdSkupne, kRaznoPolja, kRaznoIndeksi, 7},
    {"taPartneri", "partneri", "dsPartneri", vdSkupne, vdSkupne, kPartneriPolja, kPartneriIndeksi, 8},
    {"taSuradnici", "suradnici", "dsSuradnici", vdSkupne, vdSkupne, kSuradniciPolja, kSuradniciIndeksi, 9},
    {"taKonta", "konta.db", "dsKonta", vdSkupne, vdSkupne, kKontaPolja, kKontaIndeksi, 10},
    {"taPorPromet", "porPromet", "dsPorPromet", vdSkupne, vdSkupne, kPorPrometPolja, kPorPrometIndeksi, 11},
    {"taTecaj", "tecaj", "dsTecaj", vdSkupne, vdSkupne, kTecajPolja, kTecajIndeksi, 12},
    {"taKorisnici", "korisnici", "dsKorisnici", vdSkupne, vdSkupne, kKorisniciPolja, kKorisniciIndeksi, 14},
    {"taOpcine", "opcine", "dsOpcine", vdSkupne, vdSkupne, kOpcinePolja, kOpcineIndeksi, 20},
    {"taZavrac", "zavrac", "dsZavrac", vdSkupne, vdSkupne, kZavracPolja, kZavracIndeksi, 13},
    {"taObrasci", "obrasci.db", "dsObrasci", vdSkupne, vdSkupne, kObrasciPolja, kObrasciIndeksi, 21},
    {"taPorDohodak", "PorDohodak", "dsPorDohodak", vdSkupne, vdSkupne, kPorDohodakPolja, kPorDohodakIndeksi, 15},
    {"taPrirez", "Prirez", "dsPrirez", vdSkupne, vdSkupne, kPrirezPolja, kPrirezIndeksi, 16},
    {"taDoprinosi", "Doprinosi", "dsDoprinosi", vdSkupne, vdSkupne, kDoprinosiPolja, kDoprinosiIndeksi, 17},
    {"taVrsteRada", "VrsteRada", "dsVrsteRada", vdSkupne, vdSkupne, kVrsteRadaPolja, kVrsteRadaIndeksi, 18},
    {"taZavisnosti", "zavisnosti", "dsZavisnosti", vdSkupne, vdSkupne, kZavisnostiPolja, kZavisnostiIndeksi, 19},
    {"taLockSkupne", "_lockSkupne", "", vdNijedan, vdSkupne, {}, {}, 0},
    {"taLockSkupnePar", "_lockSkupnePar", "", vdNijedan, vdSkupnePar, {}, {}, 0},
    {"taLockFink", "_lockFink", "", vdNijedan, vdGodina, {}, {}, 0},
    {"taLockKup", "_lockKup", "", vdNijedan, vdGodina, {}, {}, 0},
    {"taLockDob", "_lockDob", "", vdNijedan, vdGodina, {}, {}, 0},
    {"taLockBlag", "_lockBlag", "", vdNijedan, vdGodina, {}, {}, 0},
    {"taLockRob", "_lockRob", "", vdNijedan, vdGodina, {}, {}, 0},
    {"taLockFakt", "_lockFakt", "", vdNijedan, vdGodina, {}, {}, 0},
    {"taLockOp", "_lockOp", "", vdNijedan, vdSkupnePar, {}, {}, 0},
    {"taLockPorev", "_lockPorev", "", vdNijedan, vdGodina, {}, {}, 0},
};
}  // namespace

// The span views the static array and owns nothing, so it stays valid while the program runs. It
// includes the lock tables, so a caller that needs fields or a data source must expect rows
// without them.
std::span<const OpisTablice> TabliceSistemaISkupnih()
{
    return kTablice;
}

}  // namespace kontaro
