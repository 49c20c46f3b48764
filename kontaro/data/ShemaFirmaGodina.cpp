// Tables of the firm and firm-year directories, and the tables set by code.
#include "kontaro/data/ShemaDijelovi.h"

#include <array>

namespace kontaro {

namespace {
using namespace opis;

// A fresh table gets its stored fields in this order, once FizickaPolja has put the key first, so
// moving a line changes the layout of new tables. cfTip is calculated: it has a field object, but
// DefinicijePolja leaves it out and its value has to be filled in at run time.
constexpr OpisPolja kJedinicePolja[] = {
    Dugi("Sifra"),
    Kratki("Tip"),
    Alfa("Naziv", 40),
    Alfa("Adresa", 60),
    Alfa("Konto", 10),
    Izracunato(Alfa("cfTip", 20)),
};
// Key fields are matched without regard to letter case, so "sifra" finds Sifra. The names must be
// stored fields of the list above, never calculated ones. The naziv index is unique and ignores
// case, so "Servis" and "SERVIS" cannot both be stored.
constexpr OpisIndeksa kJediniceIndeksi[] = {
    Primarni("sifra"),
    Sekundarni("tip_sifra", "tip;sifra"),
    Jedinstveni("naziv", "naziv"),
};

// Natpis changes only the label on the screen; indexes and lookups go on using the name
// Opis_prekidaca.
constexpr OpisPolja kPrekidParPolja[] = {
    Alfa("Prekidac", 40),
    Kratki("Sifra"),
    Alfa("Opis_prekidaca", 80).Natpis("Opis prekidača"),
    Alfa("Grupa", 20),
    Alfa("Skupina", 10),
    Izracunato(Alfa("cfVri_prekidVrijednost", 20)),
};
// The key is Prekidac alone, so there is one row for each. The second index is not unique: many
// rows may share a Grupa and Skupina, and it brings them together.
constexpr OpisIndeksa kPrekidParIndeksi[] = {
    Primarni("prekidac"),
    Sekundarni("grupa_skupina", "grupa;skupina"),
};

// Prekidac and Sifra have the same types and width as in kPrekidParPolja. Change them in both
// lists together, or a value stored in one table may not fit the other.
constexpr OpisPolja kVri_prekidParPolja[] = {
    Alfa("Prekidac", 40),
    Kratki("Sifra"),
    Alfa("vrijednost", 30).Natpis("Opcije prekidača"),
};
// With two fields in the key, one Prekidac can have rows with Sifra 1, 2 and 3 but not two rows
// with Sifra 2. Rows of one Prekidac lie together because it comes first.
constexpr OpisIndeksa kVri_prekidParIndeksi[] = {
    Primarni("prekidac;sifra"),
};

// Sifra is text here, so the key sorts by characters: "10" comes before "2". Klas in kRobaPolja
// has the same width of 30.
constexpr OpisPolja kKlasPolja[] = {
    Alfa("Sifra", 30).Natpis("Šifra"),
    Alfa("Naziv", 60),
};
constexpr OpisIndeksa kKlasIndeksi[] = {
    Primarni("sifra"),
    Sekundarni("naziv", "naziv"),
};

// A display format has up to three parts, for positive, negative and zero values. With "0.000;;-"
// the value 2.5 shows as 2.500, the empty second part lets negatives use the first, and zero shows
// as a dash. A leading comma adds thousands separators, so ",0.00;;-" shows 1234.5 as 1,234.50,
// with the separators of the locale. The edit formats leave out both the separators and the dash,
// so the user edits a plain number.
constexpr OpisPolja kRobaPolja[] = {
    Dugi("Sifra"),
    Alfa("Naziv", 60),
    Memo("Opis"),
    Kratki("Tip"),
    Alfa("Klas", 30),
    Kratki("Jedmj"),
    Alfa("Katbroj", 30),
    Alfa("Ean13", 13),
    Kratki("Porez"),
    Kratki("Oznacen"),
    Dugi("Proizvodjac"),
    Broj("Minz").Prikaz("0.000;;-").Uredi("0.000"),
    Broj("Maxz").Prikaz("0.000;;-").Uredi("0.000"),
    Izracunato(Alfa("cfTip", 20)),
    Izracunato(Alfa("cfJedmj", 20)),
    Izracunato(Alfa("cfPorez", 20)),
    Izracunato(Broj("cfCijena").Prikaz(",0.00;;-")),
    Izracunato(Broj("cfNc").Prikaz(",0.00;;-")),
    Izracunato(Broj("cfMarza").Prikaz(",0.00;;-")),
    Izracunato(Broj("cfPorezIznos").Prikaz(",0.00;;-")),
    Izracunato(Broj("cfCijena2").Prikaz(",0.00;;-")),
    Izracunato(Broj("cfStanje").Prikaz(",0.000;;-")),
    Izracunato(Alfa("cfMarzaStopa", 20)),
    Izracunato(Alfa("cfCijena1", 20)),
};
// klas_naziv sorts by Naziv inside each Klas. It cannot stand in for the naziv index, because a
// search can use an index only from its leading fields.
constexpr OpisIndeksa kRobaIndeksi[] = {
    Primarni("sifra"),
    Sekundarni("naziv", "naziv"),
    Sekundarni("klas_naziv", "klas;naziv"),
    Sekundarni("katbroj", "katbroj"),
};

constexpr OpisPolja kCjeniciPopPolja[] = {
    Dugi("Sifra"),
    Alfa("Naziv", 150),
};
constexpr OpisIndeksa kCjeniciPopIndeksi[] = {
    Primarni("sifra"),
    Sekundarni("naziv", "naziv"),
};

// Sifra may repeat for different values of Artikl, so the key is Record, a counter that the store
// assigns itself. The format "0.00####" shows at least two and at most six decimals: 12.5 gives
// 12.50, and 0.123456 keeps all its digits. It has no part for zero, which therefore shows as
// 0.00.
constexpr OpisPolja kCjeniciPolja[] = {
    Brojac("Record"),
    Dugi("Sifra"),
    Dugi("Artikl"),
    Broj("MarzaStopa").Prikaz(",0.00####").Uredi("0.00####"),
    Broj("Cijena1").Prikaz(",0.00####").Uredi("0.00####"),
};
// Serves a search by Sifra and Artikl together, or by Sifra alone. It is not unique, so the index
// itself does not refuse a second row for the same pair.
constexpr OpisIndeksa kCjeniciIndeksi[] = {
    Primarni("record"),
    Sekundarni("sifra_artikl", "sifra;artikl"),
};

// The mask "00/00/0000" requires a digit in each of its eight places and supplies the separators.
// Memo is called without a second argument, so velicina is 0 and no part of Opis is kept in the
// record itself.
constexpr OpisPolja kRadnalPolja[] = {
    Brojac("Record"),
    Kratki("Godina"),
    Dugi("Broj"),
    Datum("Datum").Maska("00/00/0000"),
    Dugi("Partner"),
    Alfa("Veza", 50),
    Alfa("Predmet", 80),
    Memo("Opis"),
    Izracunato(Alfa("cfPartner", 60)),
};
// Godina leads, so Broj may start again from 1 in each year: number 12 of one year still sorts
// before number 1 of the next.
constexpr OpisIndeksa kRadnalIndeksi[] = {
    Primarni("record"),
    Sekundarni("god_broj", "godina;broj"),
    Sekundarni("datum", "datum"),
};

// Jmbg, Broj_osobne, Telefon_stan and the account numbers are text, which keeps leading zeros, and
// the declared width limits what can be stored. cfPrezime_ime exists only for display; sorting by
// name goes through an index on the two stored fields.
constexpr OpisPolja kRadniciPolja[] = {
    Dugi("Sifra"),
    Alfa("Prezime", 30),
    Alfa("Ime", 20),
    Alfa("Titula", 20),
    Alfa("Funkcija", 50),
    Alfa("Jmbg", 13),
    Alfa("Broj_osobne", 8),
    Alfa("Broj_radne", 7),
    Dugi("Opcina_radne"),
    Alfa("Broj_osig", 11),
    Dugi("Nacin_isplate"),
    Alfa("Broj_racuna_tek", 10),
    Alfa("Broj_racuna_knj", 10),
    Dugi("Spol"),
    Alfa("Ime_oca", 20),
    Alfa("Djev_prezime", 30),
    Alfa("Mjesto_rodjenja", 20),
    Dugi("Opcina_rodjenja"),
    Datum("Datum_rodjenja"),
    Dugi("Drzavljanstvo"),
    Dugi("Nacionalnost"),
    Dugi("Broj_djece"),
    Dugi("Obiteljsko_stanje"),
    Alfa("Mjesto_stan", 20),
    Dugi("Opcina_stan"),
    Alfa("Adresa_stan", 30),
    Alfa("Telefon_stan", 15),
    Alfa("Zanimanje", 40),
    Dugi("Kvalifikacija"),
    Alfa("Skola", 40),
    Dugi("Jedinica"),
    Dugi("Posao"),
    Dugi("Posao2"),
    Datum("Prvo_zaposlenje"),
    Dugi("Staz_prije_mjes"),
    Dugi("Staz_prije_dani"),
    Datum("Datum_zaposlenja"),
    Logicki("Vojska"),
    Dugi("Radni_odnos"),
    Logicki("Prestao"),
    Datum("Prestao_datum"),
    Dugi("Prestao_nacin"),
    Broj("Faktor_odbitaka"),
    Logicki("Sindikat"),
    Logicki("Cekanje"),
    Logicki("Invalid2"),
    Logicki("Invalid3"),
    Memo("Zabiljeska"),
    Izracunato(Alfa("cfPrezime_ime", 50)),
};
// The two longer indexes both group the rows by Jedinica and differ in the order inside the group,
// by Sifra or by name. prezime_ime gives the name order across all groups.
constexpr OpisIndeksa kRadniciIndeksi[] = {
    Primarni("sifra"),
    Sekundarni("prezime_ime", "prezime;ime"),
    Sekundarni("jedinica_sifra", "jedinica;sifra"),
    Sekundarni("jedinica_prez_ime", "jedinica;prezime;ime"),
};

// Sifra_radnika has the same integer type as Sifra in kRadniciPolja. cfOsiguran is text beside the
// logical field Osiguran, so whatever fills it chooses the wording.
constexpr OpisPolja kDjecaPolja[] = {
    Brojac("Record"),
    Dugi("Sifra_radnika"),
    Alfa("Ime", 15),
    Dugi("Spol"),
    Datum("Datum_rodjenja"),
    Logicki("Osiguran"),
    Izracunato(Alfa("cfSifra_radnika", 50)),
    Izracunato(Alfa("cfOsiguran", 20)),
};
// One Sifra_radnika may have several rows, so it cannot be the key; the second index lists those
// rows by Ime.
constexpr OpisIndeksa kDjecaIndeksi[] = {
    Primarni("record"),
    Sekundarni("sifra_radnika_ime", "sifra_radnika;ime"),
};

constexpr OpisPolja kPosloviPolja[] = {
    Dugi("Sifra"),
    Alfa("Naziv", 50),
    Broj("Bodovi"),
    Dugi("Broj_izvr"),
    Dugi("Kvalifikacija"),
    Izracunato(Alfa("cfKvalifikacija", 30)),
};
constexpr OpisIndeksa kPosloviIndeksi[] = {
    Primarni("sifra"),
    Sekundarni("naziv", "naziv"),
};

// Razdoblje in opVrsteRada, opDoprinosi and OpSuma has the same 8 characters as Sifra here, so the
// four widths should change together. ZajamcenaPlaca has no zero part in its display format and
// shows 0.00 for zero, where NajnizaPlaca shows a dash.
constexpr OpisPolja kRazdobljaPolja[] = {
    Alfa("Sifra", 8),
    Alfa("Naziv", 50),
    Datum("Pocetak"),
    Datum("Kraj"),
    Dugi("BrojSati"),
    Datum("DatumIsplate"),
    Broj("ZajamcenaPlaca").Prikaz(",0.00").Uredi("0.00"),
    Broj("NajnizaPlaca").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("OsobniOdbitak").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("VrijednostBoda").Prikaz(",0.0000;;-").Uredi("0.0000"),
    Dugi("Pmgfs"),
    Broj("BonoviStopa").Prikaz(",0.00##;;-").Uredi("0.000"),
    Broj("GotovinaStopa").Prikaz(",0.00##;;-").Uredi("0.000"),
    Broj("SindikatStopa").Prikaz(",0.00##;;-").Uredi("0.000"),
    Broj("InvalidiStopa").Prikaz(",0.00##;;-").Uredi("0.000"),
    Logicki("Krediti"),
    Logicki("Zakljucano"),
    Memo("Zabiljeska"),
    Izracunato(Alfa("cfZakljucano", 20)),
};
// The key is text, so rows follow one another in time only when the codes are written with the
// year first. Written with the month first, "012001" would sort before "122000".
constexpr OpisIndeksa kRazdobljaIndeksi[] = {
    Primarni("sifra"),
};

// SatiRada is a whole number with its own format: 160 shows as 160 and 0 as a dash. ProsjekPoSatu
// shows two decimals and a third only when it is needed, but is edited with three.
constexpr OpisPolja kOpVrsteRadaPolja[] = {
    Brojac("Record"),
    Alfa("Razdoblje", 8),
    Dugi("Radnik"),
    Dugi("VrstaRada"),
    Broj("ProsjekPoSatu").Prikaz(",0.00#;;-").Uredi("0.000"),
    Broj("StopaNaIznos").Prikaz(",0.00#%").Uredi("0.00"),
    Dugi("SatiRada").Prikaz("###;;-"),
    Broj("BodovaPoSatu").Prikaz(",0.00#;;-").Uredi("0.000"),
    Broj("BodovaZaRad").Prikaz(",0.00#;;-").Uredi("0.000"),
    Broj("Iznos").Prikaz(",0.00;;-").Uredi("0.00"),
    Izracunato(Alfa("cfRadnik", 50)),
    Izracunato(Alfa("cfVrstaRada", 50)),
};
// The last index is the one before it with VrstaRada added. Neither is unique, so one Radnik can
// have many rows in a Razdoblje.
constexpr OpisIndeksa kOpVrsteRadaIndeksi[] = {
    Primarni("record"),
    Sekundarni("razd_radnik", "razdoblje;radnik"),
    Sekundarni("razd_radnik_rad", "razdoblje;radnik;vrstarada"),
};

// A Radnik of 0 shows as a dash, while an Iznos of 0 shows as 0.00 because its format has no part
// for zero.
constexpr OpisPolja kOpDoprinosiPolja[] = {
    Brojac("Record"),
    Alfa("Razdoblje", 8),
    Dugi("Radnik").Prikaz("0;;-"),
    Dugi("SifraDoprinosa"),
    Dugi("Tip_doprinosa"),
    Broj("Iznos").Prikaz(",0.00").Uredi("0.00"),
    Dugi("Porezna_ispostava"),
    Izracunato(Alfa("cfRadnik", 50)),
    Izracunato(Alfa("cfSifraDoprinosa", 50)),
    Izracunato(Alfa("cfTip_doprinosa", 50)),
    Izracunato(Alfa("cfPorezna_ispostava", 50)),
};
// The second of these two is needed for reading one Tip_doprinosa across a whole Razdoblje: in the
// first, Radnik stands between the two fields, so the rows of one type are scattered among the
// values of Radnik.
constexpr OpisIndeksa kOpDoprinosiIndeksi[] = {
    Primarni("record"),
    Sekundarni("razd_radnik_tipdopr", "razdoblje;radnik;tip_doprinosa"),
    Sekundarni("razd_tipdopr", "razdoblje;tip_doprinosa"),
};

// There is no counter here; Razdoblje and Radnik together identify a row. All fields but cfRadnik
// are stored, so a row keeps its amounts until it is written again, even when the rows of
// opVrsteRada or opDoprinosi for the same pair change.
constexpr OpisPolja kOpSumaPolja[] = {
    Alfa("Razdoblje", 8),
    Dugi("Radnik"),
    Broj("Brutto1").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("DoprinosiIz").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Netto1").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("BolPod").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("BolFond").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Netto2").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("MaterTros").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Regres").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Dohodak").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Faktor_odbitaka").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Iznos_odbitaka").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("OsnovicaZaPorez").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Porez").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Prirez").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Krediti").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Sindikat").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Akontacije").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("IznosZaIsplatu").Prikaz(",0.00;;-").Uredi("0.00"),
    Izracunato(Alfa("cfRadnik", 50)),
};
// The key refuses a second row for the same pair and lists every Radnik of one Razdoblje. The
// other index turns the order round and lists every Razdoblje of one Radnik.
constexpr OpisIndeksa kOpSumaIndeksi[] = {
    Primarni("razdoblje;radnik"),
    Sekundarni("radnik_razdoblje", "radnik;razdoblje"),
};

// Nateret, Svrha and Ukorist are each split into three fields of different widths, such as 24, 50
// and 50 for Svrha, so a longer text must be divided before it is stored. The two-character codes
// are text, so "05" keeps its zero.
constexpr OpisPolja kVirmaniPolja[] = {
    Brojac("Record"),
    Alfa("Sifra", 30),
    Kratki("Oznacen"),
    Alfa("Jedinica", 25),
    Alfa("Nateret1", 16),
    Alfa("Nateret2", 50),
    Alfa("Nateret3", 50),
    Alfa("Zironateret", 30),
    Alfa("Nacinizvr", 2),
    Alfa("Pozbrojzad1", 2),
    Alfa("Pozbrojzad2", 30),
    Alfa("Sif1", 2),
    Alfa("Sif2", 2),
    Alfa("Sif3", 2),
    Alfa("Svrha1", 24),
    Alfa("Svrha2", 50),
    Alfa("Svrha3", 50),
    Broj("Iznos").Prikaz(",0.00").Uredi("0.00"),
    Alfa("Ukorist1", 23),
    Alfa("Ukorist2", 50),
    Alfa("Ukorist3", 50),
    Alfa("Ziroukorist", 30),
    Alfa("Pozbrojodo1", 2),
    Alfa("Pozbrojodo2", 30),
    Alfa("Mjesto", 25),
    Datum("Datum"),
    Izracunato(Alfa("cfUkorist", 85)),
    Izracunato(Alfa("cfSvrha", 85)),
    Izracunato(Alfa("cfPozbrojodo", 27)),
};
// Neither secondary index is unique: several rows may carry the same Sifra, and oznacen gathers
// the rows with one value of Oznacen without a pass over the whole table.
constexpr OpisIndeksa kVirmaniIndeksi[] = {
    Primarni("record"),
    Sekundarni("sifra", "sifra"),
    Sekundarni("oznacen", "oznacen"),
};

// Knjizenje is the key but a plain integer, not a counter, so the store does not number it: the
// code that adds a row has to supply an unused value. Sirina sets only the width on the screen;
// Godina is still stored as a short integer.
constexpr OpisPolja kDneGkPolja[] = {
    Dugi("Knjizenje"),
    Kratki("Dokument"),
    Kratki("Godina").Sirina(4),
    Dugi("Broj"),
    Datum("Datum").Maska("00/00/0000"),
    Izracunato(Alfa("cfdokument", 50).Sirina(50)),
    Izracunato(Alfa("cfBroj", 20)),
    Izracunato(Alfa("cfdok", 5)),
};
// Within one Dokument and Godina the entries of the last index rise by Broj, so the final one
// holds the highest number in use.
constexpr OpisIndeksa kDneGkIndeksi[] = {
    Primarni("knjizenje"),
    Sekundarni("datum", "datum"),
    Sekundarni("dokument_godina_broj", "dokument;godina;broj"),
};

// Record is stored and is the primary key, but it has no field object, so code cannot reach it
// through one. It must stay in the list all the same: DefinicijePolja counts hidden fields as
// stored, and without it the primary index below would name a field that the table lacks.
constexpr OpisPolja kStavGkPolja[] = {
    Skriveno(Brojac("Record")),
    Dugi("Knjizenje"),
    Kratki("Redbr"),
    Datum("Datum"),
    Alfa("Konto", 10),
    Alfa("Opis", 80),
    Broj("Duguje").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Potrazuje").Prikaz(",0.00;;-").Uredi("0.00"),
    Dugi("Jedinica"),
    Kratki("Kd_tip"),
    Dugi("Kd_partner"),
    Alfa("Kd_zatvaranje", 30),
    Izracunato(Alfa("cfKontaNaziv", 120).Sirina(120)),
    Izracunato(Alfa("cfDokument", 60).Sirina(60)),
    Izracunato(Alfa("cfJediniceNaziv", 40)),
    Izracunato(Alfa("cfOpis", 80)),
};
// An index can cover only fields of its own table. The line's own Datum is what lets konto_datum
// sort by date without reading dnegk. The two dates are separate values, so a change has to be
// written to both tables if they are to agree.
constexpr OpisIndeksa kStavGkIndeksi[] = {
    Primarni("record"),
    Sekundarni("knjizenje_redbr", "knjizenje;redbr"),
    Sekundarni("konto_knjizenje", "konto;knjizenje"),
    Sekundarni("konto_datum", "konto;datum"),
    Sekundarni("jedinica_konto_datum", "jedinica;konto;datum"),
};

// The customers' and the suppliers' subledgers keep the same three tables: the journal, its
// vouchers' lines and the matchings. The suppliers' journal adds the supplier's own invoice
// number, each side's journal names the fields of its own VAT book (ira issued, ura received),
// and the suppliers' matching amounts take an edit format.
template <std::size_t N>
struct PopisPolja {
    std::array<OpisPolja, N> polja{};
    // Fields taken so far, which is also the index of the next free place.
    std::size_t n = 0;
    // Returns the list itself, so that calls can be chained; the fields keep the order in which
    // they are written.
    constexpr PopisPolja& operator<<(OpisPolja p)
    {
        // A write past the end is not allowed in a constant expression, so one field too many
        // stops the build: with N = 28 the 29th field would go to index 28.
        polja[n++] = p;
        return *this;
    }
    // Returns a copy of the array, so the constants below do not depend on the temporary list.
    constexpr std::array<OpisPolja, N> Gotovo() const
    {
        // Both callers are evaluated at compile time, because their results initialize constexpr
        // constants, so reaching this throw is a build error and not an exception at run time.
        // Without it, 27 fields in a list declared for 28 would leave a last field with an empty
        // name and the type ftUnknown.
        if (n != N) throw "the list holds fewer fields than declared";
        return polja;
    }
};

// Both journals use one index list, so a field named there must exist in both variants. BrojOdDob
// and the Tip fields differ between them, and no index uses them. BrojOdDob stands fifth, right
// after Broj, which puts each later field one place further on in the suppliers' table; code that
// serves both should go by name, not by position.
template <bool Dobavljaci>
constexpr auto DnevnikSaldakontaPolja()
{
    // The customers' list has 21 stored and 7 calculated fields, 28 in all, and the suppliers' has
    // one stored field more. The number must change with every field added or removed, or the
    // build stops.
    PopisPolja<Dobavljaci ? 29 : 28> p;
    p << Dugi("Knjizenje") << Kratki("Dokument") << Kratki("Godina") << Dugi("Broj");
    if constexpr (Dobavljaci) p << Alfa("BrojOdDob", 15);
    p << Datum("Datum").Maska("00/00/0000") << Dugi("Partner") << Alfa("OpisKnj", 80)
      << Broj("Iznos").Prikaz(",0.00;;-").Uredi("0.00") << Datum("DatumDosp").Maska("00/00/0000")
      << Alfa("Zatvaranje", 30) << Kratki("RasknjizenRacun") << Kratki("GodinaRacuna") << Dugi("BrojRacuna")
      << Kratki("NacinPlacanja") << Dugi("BrojIzvoda") << Dugi("BrojStorniranogKnjizenja") << Kratki("DokumTem")
      << Kratki("BrojTemeljnice") << Broj("Porez").Prikaz(",0.00;;-").Uredi("0.00")
      << Dugi(Dobavljaci ? "Tip_ura" : "Tip_ira") << Dugi(Dobavljaci ? "Tip_ura_unos" : "Tip_ira_unos")
      << Izracunato(Alfa("cfPartneriNaziv", 60)) << Izracunato(Alfa("cfStorniraniDokument", 60))
      << Izracunato(Alfa("cfStorniran", 60)) << Izracunato(Alfa("cfBrojIzvoda", 60).Sirina(10))
      << Izracunato(Alfa("cfBrojTemeljnice", 4)) << Izracunato(Alfa("cfDokument", 20))
      << Izracunato(Alfa("cfZatvoren", 20).Desno());
    return p.Gotovo();
}
// Kept at namespace scope because kTablice holds only a span over the array, which must live as
// long as the program.
constexpr auto kDneKupPolja = DnevnikSaldakontaPolja<false>();
constexpr auto kDneDobPolja = DnevnikSaldakontaPolja<true>();
// dokument_godina_broj finds an entry by its own number, while dokument_godinarn_brojrn finds
// entries by GodinaRacuna and BrojRacuna, the invoice they refer to. par_dokument_godina_broj puts
// Partner in front, so the entries of one partner can be read by document and number without
// touching the others.
constexpr OpisIndeksa kDnevnikSaldakontaIndeksi[] = {
    Primarni("knjizenje"),
    Sekundarni("datum", "datum"),
    Sekundarni("dokument_godina_broj", "dokument;godina;broj"),
    Sekundarni("dokument_datum_g_b", "dokument;datum;godina;broj"),
    Sekundarni("brojstorknj", "brojstorniranogknjizenja"),
    Sekundarni("partner_knjizenje", "partner;knjizenje"),
    Sekundarni("partner_datum", "partner;datum"),
    Sekundarni("dokument_godinarn_brojrn", "dokument;godinaracuna;brojracuna"),
    Sekundarni("par_dokument_godina_broj", "partner;dokument;godina;broj"),
    Sekundarni("brojTemeljnice", "brojtemeljnice"),
};

// One list for temkup and temdob, so a change here reaches both tables. Duguje and Potrazuje show
// zero as a dash, so a line with only one side filled shows a single number.
constexpr OpisPolja kTemeljnicaSaldakontaPolja[] = {
    Brojac("Record"),
    Kratki("DokumTem"),
    Kratki("BrojTemeljnice"),
    Dugi("Knjizenje"),
    Kratki("Redbr"),
    Alfa("Konto", 10),
    Broj("Duguje").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Potrazuje").Prikaz(",0.00;;-").Uredi("0.00"),
    Dugi("Jedinica"),
    Izracunato(Alfa("cfKontaNaziv", 100)),
    Izracunato(Alfa("cfJediniceNaziv", 60)),
};
// The order of the fields decides how a voucher is read. Take two lines of one voucher, the first
// with Knjizenje 1 and Konto "4000", the second with Knjizenje 2 and Konto "1200".
// dokumTem_brojT_knj_rb gives them as entered, first and then second; dok_broj_kto_knj_rb sorts by
// Konto first and gives the second before the first.
constexpr OpisIndeksa kTemeljnicaSaldakontaIndeksi[] = {
    Primarni("record"),
    Sekundarni("knjizenje_redbr", "knjizenje;redbr"),
    Sekundarni("dokumTem_brojT_knj_rb", "dokumTem;brojTemeljnice;knjizenje;redbr"),
    Sekundarni("dokumTem_knj_rb", "dokumTem;knjizenje;redbr"),
    Sekundarni("dokumTem_brojT_konto_oj", "dokumTem;brojTemeljnice;konto;jedinica"),
    Sekundarni("dok_broj_kto_knj_rb", "dokumTem;brojTemeljnice;konto;knjizenje;redbr"),
    Sekundarni("kto_knj", "konto;knjizenje"),
};

// A row joins two journal entries, and the fields ending in Pl and in Rn hold the same four values
// for each of them: Knjizenje, Dokument, Godina and Broj. Only Iznos is a stored amount; cfIznosRn
// and cfIznosPl are calculated.
template <bool Dobavljaci>
constexpr auto ZatvaranjaSaldakontaPolja()
{
    // Dobavljaci is a template parameter, so the lambda needs no capture. Uredi returns a changed
    // copy and leaves p as it was, so both branches give a complete field for Izracunato to mark
    // as not stored.
    const auto iznos = [](std::string_view ime) {
        const OpisPolja p = Broj(ime).Prikaz(",0.00;;-");
        return Izracunato(Dobavljaci ? p.Uredi("0.00") : p);
    };
    // The number is the same for both variants, 10 stored and 5 calculated fields, because they
    // differ in a format and not in their fields.
    PopisPolja<15> p;
    p << Brojac("Record") << Dugi("KnjizenjePl") << Kratki("DokumentPl") << Kratki("GodinaPl") << Dugi("BrojPl")
      << Dugi("KnjizenjeRn") << Kratki("DokumentRn") << Kratki("GodinaRn") << Dugi("BrojRn")
      << Broj("Iznos").Prikaz(",0.00;;-").Uredi("0.00") << Izracunato(Alfa("cfDokumentRn", 30))
      << Izracunato(Alfa("cfDokumentPl", 30)) << Izracunato(Alfa("cfPartneriNaziv", 50)) << iznos("cfIznosRn")
      << iznos("cfIznosPl");
    return p.Gotovo();
}
constexpr auto kZatKupPolja = ZatvaranjaSaldakontaPolja<false>();
constexpr auto kZatDobPolja = ZatvaranjaSaldakontaPolja<true>();
// The indexes come in pairs so that a matching can be found from either side. If entries 7 and 9
// are both matched with entry 3, knjizenjeRn finds the two rows under 3, and knjizenjePl finds one
// row under 7 and one under 9.
constexpr OpisIndeksa kZatvaranjaSaldakontaIndeksi[] = {
    Primarni("record"),
    Sekundarni("rndok_god_broj", "dokumentrn;godinarn;brojrn"),
    Sekundarni("pldok_god_broj", "dokumentpl;godinapl;brojpl"),
    Sekundarni("knjizenjeRn", "knjizenjern"),
    Sekundarni("knjizenjePl", "knjizenjepl"),
};

// PrometUlaza and PrometIzlaza are stored totals with no edit format, unlike the amounts of the
// single lines in kDneblagPolja.
constexpr OpisPolja kBlagPolja[] = {
    Brojac("Record"),
    Kratki("Sifblag"),
    Kratki("Brdnev"),
    Datum("Pocetak"),
    Datum("Kraj"),
    Broj("PrometUlaza").Prikaz(",0.00;;-"),
    Broj("PrometIzlaza").Prikaz(",0.00;;-"),
    Izracunato(Alfa("cfsifblagnaziv", 20)),
    Izracunato(Alfa("cfPrenesen", 20)),
};
// Brdnev is sorted within each Sifblag, so the numbering of one does not depend on that of
// another.
constexpr OpisIndeksa kBlagIndeksi[] = {
    Primarni("record"),
    Sekundarni("sifblag_brdnev", "sifblag;brdnev"),
};

// Sifblag and Brdnev have the same types as in kBlagPolja, and the pair ties a line to its row in
// blag. Redbr gives the order of the lines under that pair.
constexpr OpisPolja kDneblagPolja[] = {
    Brojac("Record"),
    Kratki("Sifblag"),
    Kratki("Brdnev"),
    Dugi("Redbr"),
    Kratki("Dokument"),
    Dugi("Broj"),
    Datum("Datum"),
    Alfa("Konto", 10),
    Alfa("Opis", 80),
    Broj("Primitak").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Izdatak").Prikaz(",0.00;;-").Uredi("0.00"),
    Alfa("Blagajnik", 30),
    Alfa("Upla_prim", 30),
    Dugi("Jedinica"),
    Izracunato(Alfa("cfDokumentNaziv", 20)),
    Izracunato(Alfa("cfSifblagNaziv", 20)),
    Izracunato(Alfa("cfKontoNaziv", 70)),
};
// sifblag_dokument_broj is unique: under Sifblag 1, Dokument 2 can have Broj 15 only once, and
// storing a second such row fails. The same Broj is still free under another Sifblag or Dokument.
constexpr OpisIndeksa kDneblagIndeksi[] = {
    Primarni("record"),
    Sekundarni("sifblag_brdnev_redbr", "sifblag;brdnev;redbr"),
    Jedinstveni("sifblag_dokument_broj", "sifblag;dokument;broj"),
    Sekundarni("sifblag_brdnev_konto_jed", "sifblag;brdnev;konto;jedinica"),
    Sekundarni("konto_sifblag_brdnev", "konto;sifblag;brdnev"),
};

// Godkalk with BrojKalk, GodNal with BrojNal and GodRn with BrojRn refer to other documents by
// year and number, in the types that Godina and Broj have throughout this file. Knjizenje is not a
// counter, so a new row must bring its own unused value.
constexpr OpisPolja kDnerobPolja[] = {
    Dugi("Knjizenje"),
    Kratki("Dokument"),
    Kratki("Godina"),
    Dugi("Broj"),
    Datum("Datum").Maska("00/00/0000"),
    Dugi("Skladiste"),
    Dugi("Partner"),
    Alfa("Opisknj", 80),
    Kratki("Mskl01"),
    Dugi("KnjStornirano"),
    Kratki("Godkalk"),
    Dugi("BrojKalk"),
    Kratki("GodNal"),
    Dugi("BrojNal"),
    Kratki("GodRn"),
    Dugi("BrojRn"),
    Memo("TekstPrije"),
    Memo("TekstIza"),
    Kratki("DokumTem"),
    Kratki("BrojTemeljnice"),
    Izracunato(Alfa("cfPartner", 60).Sirina(60)),
    Izracunato(Alfa("cfSifra", 20)),
    Izracunato(Alfa("cfJedmj", 20)),
    Izracunato(Alfa("cfIznos", 20)),
    Izracunato(Alfa("cfDokument", 60)),
    Izracunato(Alfa("cfStorniran", 20)),
    Izracunato(Alfa("cfNalog", 60)),
    Izracunato(Alfa("cfKalkulacija", 60)),
    Izracunato(Alfa("cfRacun", 60)),
};
// Index names are shortened, but their field lists need the full names. dok_god_broj is needed
// beside skl_dok_god_broj, since a search that does not know Skladiste cannot use an index that
// begins with it.
constexpr OpisIndeksa kDnerobIndeksi[] = {
    Primarni("knjizenje"),
    Sekundarni("datum", "datum"),
    Sekundarni("skl_dok_god_broj", "skladiste;dokument;godina;broj"),
    Sekundarni("skladiste_knjizenje", "skladiste;knjizenje"),
    Sekundarni("skladiste_datum", "skladiste;datum"),
    Sekundarni("dok_god_broj", "dokument;godina;broj"),
    Sekundarni("knjstornirano", "knjstornirano"),
    Sekundarni("godnal_brojnal", "godnal;brojnal"),
    Sekundarni("godrn_brojrn", "godrn;brojrn"),
};

// cfIznos is text, so a number format set here would not apply to it and whatever fills it must
// format the amount. cfKolicina is a number and takes its three decimals from Prikaz. Skladiste
// and Datum are stored in the line as well as in dnerob, because the indexes below sort by them.
constexpr OpisPolja kStavrobPolja[] = {
    Brojac("Record"),
    Dugi("Knjizenje"),
    Kratki("Redbr"),
    Dugi("Sifra"),
    Broj("Ulaz").Prikaz(",0.000;;-").Uredi("0.000"),
    Broj("Izlaz").Prikaz(",0.000;;-").Uredi("0.000"),
    Broj("Cijena").Prikaz(",0.00####;;-").Uredi("0.00####"),
    Broj("StaraCijena").Prikaz(",0.00;;-").Uredi("0.00"),
    Dugi("Skladiste"),
    Datum("Datum"),
    Izracunato(Alfa("cfSifra", 60).Sirina(60)),
    Izracunato(Alfa("cfJedmj", 20)),
    Izracunato(Alfa("cfIznos", 20)),
    Izracunato(Broj("cfKolicina").Prikaz(",0.000;;-")),
    Izracunato(Alfa("cfGodina", 20)),
    Izracunato(Alfa("cfDokument", 60)),
    Izracunato(Alfa("cfBroj", 20)),
    Izracunato(Alfa("cfOpisknj", 80)),
    Izracunato(Alfa("cfPartner", 60)),
    Izracunato(Alfa("cfStorniran", 20)),
};
// The order by Knjizenje and the order by Datum differ when a document is entered late. If
// Knjizenje 6 is dated 5 March and Knjizenje 7 is dated 1 March, sifra_knjizenje gives 6 and then
// 7, while sifra_datum gives 7 and then 6. The skl_ indexes do the same within one Skladiste.
constexpr OpisIndeksa kStavrobIndeksi[] = {
    Primarni("record"),
    Sekundarni("knjizenje_redbr", "knjizenje;redbr"),
    Sekundarni("sifra_knjizenje", "sifra;knjizenje"),
    Sekundarni("sifra_datum", "sifra;datum"),
    Sekundarni("skl_sifra_knjizenje", "skladiste;sifra;knjizenje"),
    Sekundarni("skl_sifra_datum", "skladiste;sifra;datum"),
    Sekundarni("skladiste", "skladiste"),
};

// The fields match those of kTemeljnicaSaldakontaPolja one for one, but this is a list of its own:
// a change to either does not reach the other.
constexpr OpisPolja kTemrobPolja[] = {
    Brojac("Record"),
    Kratki("DokumTem"),
    Kratki("BrojTemeljnice"),
    Dugi("Knjizenje"),
    Kratki("Redbr"),
    Alfa("Konto", 10),
    Broj("Duguje").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Potrazuje").Prikaz(",0.00;;-").Uredi("0.00"),
    Dugi("Jedinica"),
    Izracunato(Alfa("cfKontaNaziv", 100)),
    Izracunato(Alfa("cfJediniceNaziv", 60)),
};
// dokumTem_brojT_konto_oj brings the lines of a voucher with the same Konto and Jedinica next to
// each other, so they can be added up in a single pass.
constexpr OpisIndeksa kTemrobIndeksi[] = {
    Primarni("record"),
    Sekundarni("knjizenje_redbr", "knjizenje;redbr"),
    Sekundarni("dokumTem_brojT_knj_rb", "dokumTem;brojTemeljnice;knjizenje;redbr"),
    Sekundarni("dokumTem_knj_rb", "dokumTem;knjizenje;redbr"),
    Sekundarni("dokumTem_brojT_konto_oj", "dokumTem;brojTemeljnice;konto;jedinica"),
    Sekundarni("dok_broj_kto_knj_rb", "dokumTem;brojTemeljnice;konto;knjizenje;redbr"),
    Sekundarni("kto_knj", "konto;knjizenje"),
};

constexpr OpisPolja kZalrobPolja[] = {
    Brojac("Record"),
    Dugi("Skladiste"),
    Dugi("Sifra"),
    Datum("Datum"),
    Broj("Cijena").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Stanje").Prikaz(",0.000;;-").Uredi("0.00"),
};
// skladiste_sifra finds a Sifra in one Skladiste, and sifra finds it in all of them. Neither is
// unique, so several rows, for example with different values of Datum or Cijena, may share the
// pair.
constexpr OpisIndeksa kZalrobIndeksi[] = {
    Primarni("record"),
    Sekundarni("skladiste_sifra", "skladiste;sifra"),
    Sekundarni("sifra", "sifra"),
};

// Broj is a plain integer, so the code that adds a row must choose the number; only Record is
// assigned by the store.
constexpr OpisPolja kKalkPolja[] = {
    Brojac("Record"),
    Kratki("Godina"),
    Dugi("Broj"),
    Datum("Datum").Maska("00/00/0000"),
    Alfa("Opis", 150),
    Dugi("Partner"),
    Kratki("Tecaj"),
    Kratki("Valuta"),
    Izracunato(Alfa("cfPartner", 80)),
};
constexpr OpisIndeksa kKalkIndeksi[] = {
    Primarni("record"),
    Sekundarni("god_broj", "godina;broj"),
    Sekundarni("datum", "datum"),
};

// PorezTarifa is a number aligned to the left, like a code. cfNc and cfPc are money fields while
// cfPorez is a plain number, and as BezValute is not called they keep valuta set. PorezStopa has
// no format, so it shows with whatever decimals the stored value has.
constexpr OpisPolja kKalkStPolja[] = {
    Brojac("Record"),
    Kratki("Godina"),
    Dugi("Broj"),
    Kratki("Redbr"),
    Broj("Kolicina").Prikaz(",0.000;;-").Uredi("0.000"),
    Dugi("Sifra"),
    Broj("DevFc").Prikaz(",0.00####").Uredi("0.00####"),
    Broj("FC").Prikaz(",0.00####").Uredi("0.00####"),
    Broj("Rabat").Prikaz(",0.00####").Uredi("0.00####"),
    Broj("Tros1").Prikaz(",0.00####").Uredi("0.00####"),
    Broj("Tros2").Prikaz(",0.00####").Uredi("0.00####"),
    Broj("Tros3").Prikaz(",0.00####").Uredi("0.00####"),
    Broj("Tros4").Prikaz(",0.00####").Uredi("0.00####"),
    Broj("Marza").Prikaz(",0.00####").Uredi("0.00####"),
    Kratki("PorezTarifa").Lijevo(),
    Broj("PorezStopa"),
    Izracunato(Alfa("cfSifra", 80)),
    Izracunato(Alfa("cfJedmj", 20)),
    Izracunato(Novac("cfNc").Prikaz(",0.00####").Uredi("0.00####")),
    Izracunato(Broj("cfPorez").Prikaz(",0.00####").Uredi("0.00####")),
    Izracunato(Novac("cfPc").Prikaz(",0.00####")),
};
// Lines belong to their document through Godina and Broj, not through its Record. Changing either
// value in kalk therefore parts the document from its lines unless they are changed too.
constexpr OpisIndeksa kKalkStIndeksi[] = {
    Primarni("record"),
    Sekundarni("god_broj_redbr", "godina;broj;redbr"),
};

constexpr OpisPolja kNaruPolja[] = {
    Brojac("Record"),
    Kratki("Godina"),
    Dugi("Broj"),
    Datum("Datum").Maska("00/00/0000"),
    Dugi("Partner"),
    Alfa("Veza", 50),
    Memo("TekstPrije"),
    Memo("TekstIza"),
    Izracunato(Alfa("cfPartner", 70)),
};
// Broj repeats from year to year, so a search needs Godina as well; the index does not itself
// refuse two rows with the same pair.
constexpr OpisIndeksa kNaruIndeksi[] = {
    Primarni("record"),
    Sekundarni("god_broj", "godina;broj"),
    Sekundarni("datum", "datum"),
};

// Kolicina shows at least three decimals and up to seven, but is edited with three; Cijena shows
// up to six and is edited with two.
constexpr OpisPolja kNaruStPolja[] = {
    Brojac("Record"),
    Kratki("Godina"),
    Dugi("Broj"),
    Kratki("Redbr"),
    Dugi("Sifra"),
    Broj("Kolicina").Prikaz(",0.000####").Uredi("0.000"),
    Broj("Cijena").Prikaz(",0.00####").Uredi("0.00"),
    Izracunato(Alfa("cfSifra", 60)),
    Izracunato(Alfa("cfJedmj", 20)),
};
constexpr OpisIndeksa kNaruStIndeksi[] = {
    Primarni("record"),
    Sekundarni("god_broj_redbr", "godina;broj;redbr"),
};

// In a mask 0 stands for a required digit and 9 for an optional one, so Datum has to be filled in
// completely while PredDat and Dospjece may be left blank. PredGod and PredBroj have the types of
// Godina and Broj in kPredPolja.
constexpr OpisPolja kIrnvPolja[] = {
    Brojac("Record"),
    Kratki("Godina"),
    Dugi("Broj"),
    Datum("Datum").Maska("00/00/0000"),
    Dugi("Partner"),
    Kratki("TipIrnv"),
    Dugi("Skladiste"),
    Dugi("Cjenik"),
    Kratki("PredGod"),
    Dugi("PredBroj"),
    Datum("PredDat").Maska("99/99/9999"),
    Broj("PredIznos").Prikaz(",0.00####").Uredi("0.00####"),
    Alfa("ModelPlac", 30),
    Kratki("NacinPlac"),
    Datum("Dospjece").Maska("99/99/9999"),
    Memo("TekstPrije"),
    Memo("TekstIza"),
    Kratki("Fakturirao"),
    Kratki("Odobrio"),
    Dugi("Jedinica"),
    Dugi("Tip_ira"),
    Dugi("Tip_ira_unos"),
    Izracunato(Alfa("cfPartner", 60)),
    Izracunato(Alfa("cfSkladiste", 60)),
    Izracunato(Alfa("cfOtpremnica", 60)),
};
constexpr OpisIndeksa kIrnvIndeksi[] = {
    Primarni("record"),
    Sekundarni("god_broj", "godina;broj"),
    Sekundarni("datum", "datum"),
};

// Nc, Marza, Rabat and PorezStopa are stored in each line, so a saved line keeps its values when
// roba or the price lists change later. cfPc1, cfPc2 and cfIznos are calculated texts and cannot
// be searched or indexed.
constexpr OpisPolja kIrnvStPolja[] = {
    Brojac("Record"),
    Kratki("Godina"),
    Dugi("Broj"),
    Kratki("Redbr"),
    Dugi("Sifra"),
    Broj("Kolicina").Prikaz(",0.000").Uredi("0.000"),
    Broj("Nc").Prikaz(",0.00####").Uredi("0.00####"),
    Broj("Marza").Prikaz(",0.00####").Uredi("0.00####"),
    Broj("Rabat").Prikaz(",0.00####").Uredi("0.00####"),
    Kratki("PorezTb"),
    Broj("PorezStopa").Prikaz(",0.00####").Uredi("0.00####"),
    Izracunato(Alfa("cfSifra", 60)),
    Izracunato(Alfa("cfJedmj", 20)),
    Izracunato(Alfa("cfPc1", 20)),
    Izracunato(Alfa("cfPc2", 20)),
    Izracunato(Alfa("cfIznos", 20)),
};
constexpr OpisIndeksa kIrnvStIndeksi[] = {
    Primarni("record"),
    Sekundarni("god_broj_redbr", "godina;broj;redbr"),
    Sekundarni("god_broj_poreztb", "godina;broj;poreztb"),
};

// Close to kIrnvPolja, but without the four Pred fields and cfOtpremnica, and with Status_pred
// added. Code that copies a row from one table to the other should go by field names, since the
// positions differ after Cjenik. Dospjece has required digits here.
constexpr OpisPolja kPredPolja[] = {
    Brojac("Record"),
    Kratki("Godina"),
    Dugi("Broj"),
    Datum("Datum").Maska("00/00/0000"),
    Dugi("Partner"),
    Kratki("TipIrnv"),
    Dugi("Skladiste"),
    Dugi("Cjenik"),
    Alfa("ModelPlac", 30),
    Kratki("NacinPlac"),
    Datum("Dospjece").Maska("00/00/0000"),
    Memo("TekstPrije"),
    Memo("TekstIza"),
    Kratki("Fakturirao"),
    Kratki("Odobrio"),
    Dugi("Jedinica"),
    Dugi("Tip_ira"),
    Dugi("Tip_ira_unos"),
    Kratki("Status_pred"),
    Izracunato(Alfa("cfPartner", 60)),
    Izracunato(Alfa("cfSkladiste", 60)),
};
constexpr OpisIndeksa kPredIndeksi[] = {
    Primarni("record"),
    Sekundarni("god_broj", "godina;broj"),
    Sekundarni("datum", "datum"),
};

// Field for field the same as kIrnvStPolja, so lines can be copied between the two tables; a field
// added to one should be added to the other if that is to go on working.
constexpr OpisPolja kPredStPolja[] = {
    Brojac("Record"),
    Kratki("Godina"),
    Dugi("Broj"),
    Kratki("Redbr"),
    Dugi("Sifra"),
    Broj("Kolicina").Prikaz(",0.000").Uredi("0.000"),
    Broj("Nc").Prikaz(",0.00####").Uredi("0.00####"),
    Broj("Marza").Prikaz(",0.00####").Uredi("0.00####"),
    Broj("Rabat").Prikaz(",0.00####").Uredi("0.00####"),
    Kratki("PorezTb"),
    Broj("PorezStopa").Prikaz(",0.00####").Uredi("0.00####"),
    Izracunato(Alfa("cfSifra", 60)),
    Izracunato(Alfa("cfJedmj", 20)),
    Izracunato(Alfa("cfPc1", 20)),
    Izracunato(Alfa("cfPc2", 20)),
    Izracunato(Alfa("cfIznos", 20)),
};
constexpr OpisIndeksa kPredStIndeksi[] = {
    Primarni("record"),
    Sekundarni("god_broj_redbr", "godina;broj;redbr"),
    Sekundarni("god_broj_poreztb", "godina;broj;poreztb"),
};

// Naziv and Matbroj are stored beside Partner, so the row keeps them as they were when it was
// written, even if the partner's data change later. cfPartner is calculated and follows the
// current data that its code reads.
constexpr OpisPolja kIraPolja[] = {
    Brojac("Record"),
    Dugi("Tip"),
    Dugi("Redbr"),
    Alfa("Brojrn", 30),
    Datum("Datum"),
    Dugi("Partner"),
    Alfa("Naziv", 60),
    Alfa("Matbroj", 15),
    Alfa("Napomena", 60),
    Broj("IznosRn").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Nepodl").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("OslIzvoz").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("OslOstalo").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("OsnObvez").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("PorObvez").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("OsnPotr").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("PorPotr").Prikaz(",0.00;;-").Uredi("0.00"),
    Izracunato(Alfa("cfPartner", 66)),
};
// Tip leads two of the indexes, so each Tip has its own run of Redbr and its own order by date;
// datum covers all the types at once.
constexpr OpisIndeksa kIraIndeksi[] = {
    Primarni("record"),
    Sekundarni("tip_redbr", "tip;redbr"),
    Sekundarni("tip_datum", "tip;datum"),
    Sekundarni("datum", "datum"),
};

// The fields up to IznosRn are the same as in kIraPolja; the split of the amount after that is
// different, so code for both books can share only the first part.
constexpr OpisPolja kUraPolja[] = {
    Brojac("Record"),
    Dugi("Tip"),
    Dugi("Redbr"),
    Alfa("Brojrn", 30),
    Datum("Datum"),
    Dugi("Partner"),
    Alfa("Naziv", 60),
    Alfa("Matbroj", 15),
    Alfa("Napomena", 60),
    Broj("IznosRn").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("Osnovica").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("PorUku").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("PorOdbi").Prikaz(",0.00;;-").Uredi("0.00"),
    Broj("PorNeodbi").Prikaz(",0.00;;-").Uredi("0.00"),
    Izracunato(Alfa("cfPartner", 66)),
};
constexpr OpisIndeksa kUraIndeksi[] = {
    Primarni("record"),
    Sekundarni("tip_redbr", "tip;redbr"),
    Sekundarni("tip_datum", "tip;datum"),
    Sekundarni("datum", "datum"),
};


// The columns are read by position: tag and smjestaj stand side by side and are equal except in
// the last four rows. Those rows have no name, fields or place, so OpisPoKomponenti finds them but
// TabliceDirektorija leaves them out. A name may carry ".db" or capitals, since lookups go through
// KanonskoIme and SameName. The last number sets the rebuild order and need not follow the order
// of the rows: taDneblag is 46 and comes before taBlag, 47. The spans point into the arrays above,
// which must remain at namespace scope.
const OpisTablice kTablice[] = {
    {"taJedinice", "jedinice", "dsJedinice", vdSkupnePar, vdSkupnePar, kJedinicePolja, kJediniceIndeksi, 22},
    {"taPrekidPar", "prekidPar.db", "dsPrekidPar", vdSkupnePar, vdSkupnePar, kPrekidParPolja, kPrekidParIndeksi, 23},
    {"taVri_prekidPar",
     "vri_prekidPar.db",
     "dsVri_prekidPar",
     vdSkupnePar,
     vdSkupnePar,
     kVri_prekidParPolja,
     kVri_prekidParIndeksi,
     24},
    {"taKlas", "klas", "dsKlas", vdSkupnePar, vdSkupnePar, kKlasPolja, kKlasIndeksi, 25},
    {"taRoba", "roba", "dsRoba", vdSkupnePar, vdSkupnePar, kRobaPolja, kRobaIndeksi, 26},
    {"taCjeniciPop", "cjeniciPop", "dsCjeniciPop", vdSkupnePar, vdSkupnePar, kCjeniciPopPolja, kCjeniciPopIndeksi, 27},
    {"taCjenici", "Cjenici", "dsCjenici", vdSkupnePar, vdSkupnePar, kCjeniciPolja, kCjeniciIndeksi, 28},
    {"taRadnal", "radnal", "dsRadnal", vdSkupnePar, vdSkupnePar, kRadnalPolja, kRadnalIndeksi, 29},
    {"taRadnici", "radnici", "dsRadnici", vdSkupnePar, vdSkupnePar, kRadniciPolja, kRadniciIndeksi, 30},
    {"taDjeca", "djeca", "dsDjeca", vdSkupnePar, vdSkupnePar, kDjecaPolja, kDjecaIndeksi, 31},
    {"taPoslovi", "poslovi", "dsPoslovi", vdSkupnePar, vdSkupnePar, kPosloviPolja, kPosloviIndeksi, 32},
    {"taRazdoblja", "razdoblja", "dsRazdoblja", vdSkupnePar, vdSkupnePar, kRazdobljaPolja, kRazdobljaIndeksi, 33},
    {"taOpVrsteRada",
     "opVrsteRada",
     "dsOpVrsteRada",
     vdSkupnePar,
     vdSkupnePar,
     kOpVrsteRadaPolja,
     kOpVrsteRadaIndeksi,
     34},
    {"taOpDoprinosi",
     "opDoprinosi",
     "dsOpDoprinosi",
     vdSkupnePar,
     vdSkupnePar,
     kOpDoprinosiPolja,
     kOpDoprinosiIndeksi,
     35},
    {"taOpSuma", "OpSuma", "dsOpSuma", vdSkupnePar, vdSkupnePar, kOpSumaPolja, kOpSumaIndeksi, 36},
    {"taVirmani", "virmani", "dsVirmani", vdSkupnePar, vdSkupnePar, kVirmaniPolja, kVirmaniIndeksi, 37},
    {"taDneGk", "dnegk", "dsDneGk", vdGodina, vdGodina, kDneGkPolja, kDneGkIndeksi, 38},
    {"taStavGk", "stavgk", "dsStavGk", vdGodina, vdGodina, kStavGkPolja, kStavGkIndeksi, 39},
    {"taDneKup", "dnekup", "dsDneKup", vdGodina, vdGodina, kDneKupPolja, kDnevnikSaldakontaIndeksi, 40},
    {"taTemKup",
     "temkup",
     "dsTemKup",
     vdGodina,
     vdGodina,
     kTemeljnicaSaldakontaPolja,
     kTemeljnicaSaldakontaIndeksi,
     41},
    {"taZatKup", "zatkup", "dsZatKup", vdGodina, vdGodina, kZatKupPolja, kZatvaranjaSaldakontaIndeksi, 42},
    {"taDneDob", "dnedob", "dsDneDob", vdGodina, vdGodina, kDneDobPolja, kDnevnikSaldakontaIndeksi, 43},
    {"taTemDob",
     "temdob",
     "dsTemDob",
     vdGodina,
     vdGodina,
     kTemeljnicaSaldakontaPolja,
     kTemeljnicaSaldakontaIndeksi,
     44},
    {"taZatDob", "zatdob", "dsZatDob", vdGodina, vdGodina, kZatDobPolja, kZatvaranjaSaldakontaIndeksi, 45},
    {"taBlag", "blag", "dsBlag", vdGodina, vdGodina, kBlagPolja, kBlagIndeksi, 47},
    {"taDneblag", "dneblag", "dsDneblag", vdGodina, vdGodina, kDneblagPolja, kDneblagIndeksi, 46},
    {"taDnerob", "dnerob", "dsDnerob", vdGodina, vdGodina, kDnerobPolja, kDnerobIndeksi, 48},
    {"taStavrob", "stavrob", "dsStavrob", vdGodina, vdGodina, kStavrobPolja, kStavrobIndeksi, 49},
    {"taTemrob", "temrob", "dsTemrob", vdGodina, vdGodina, kTemrobPolja, kTemrobIndeksi, 50},
    {"taZalrob", "zalRob", "dsZalrob", vdGodina, vdGodina, kZalrobPolja, kZalrobIndeksi, 51},
    {"taKalk", "kalk", "dsKalk", vdGodina, vdGodina, kKalkPolja, kKalkIndeksi, 52},
    {"taKalkSt", "kalkst", "dsKalkSt", vdGodina, vdGodina, kKalkStPolja, kKalkStIndeksi, 53},
    {"taNaru", "naru", "dsNaru", vdGodina, vdGodina, kNaruPolja, kNaruIndeksi, 54},
    {"taNaruSt", "naruSt", "dsNaruSt", vdGodina, vdGodina, kNaruStPolja, kNaruStIndeksi, 55},
    {"taIrnv", "irnv", "dsIrnv", vdGodina, vdGodina, kIrnvPolja, kIrnvIndeksi, 56},
    {"taIrnvSt", "IrnvSt", "dsIrnvSt", vdGodina, vdGodina, kIrnvStPolja, kIrnvStIndeksi, 57},
    {"taPred", "pred", "dsPred", vdGodina, vdGodina, kPredPolja, kPredIndeksi, 58},
    {"taPredSt", "PredSt", "dsPredSt", vdGodina, vdGodina, kPredStPolja, kPredStIndeksi, 59},
    {"taIra", "ira", "dsIra", vdGodina, vdGodina, kIraPolja, kIraIndeksi, 60},
    {"taUra", "ura", "dsUra", vdGodina, vdGodina, kUraPolja, kUraIndeksi, 61},
    {"taMaticneFirme", "", "dsMaticneFirme", vdKod, vdNijedan, {}, {}, 0},
    {"taMaticneGodine", "", "dsMaticneGodine", vdKod, vdNijedan, {}, {}, 0},
    {"taRadna", "", "dsRadna", vdKod, vdNijedan, {}, {}, 0},
    {"taRadna2", "", "dsRadna2", vdKod, vdNijedan, {}, {}, 0},
};
}  // namespace

// Only a view of the array is returned. SveTabliceModula copies the rows, but the copies still
// point to the field and index lists in this file.
std::span<const OpisTablice> TabliceFirmeIGodine()
{
    return kTablice;
}

}  // namespace kontaro
