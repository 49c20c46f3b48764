// The openers of every form, by their kind.
#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// The openers of the forms, one line each.

void Pozovi0005000PromjenaPartnera()
{
    // Brings up the first open window of the class and makes one only if there is none. The text
    // must equal the registered class name exactly, letter case included; otherwise creating the
    // window raises an error.
    pozivi::JedanProzor("Tfm0005000PromjenaPartnera");
}

void Pozovi0001700Vri_sif(const std::string& Sifrarnik, const std::string& Nacin)
{
    // The code list's name is the window's key. A picker call returns to the window already open
    // for that list, while ordinary use opens a further one.
    pozivi::ProzorVrste("Tfm0001700Vri_sif", Variant(Sifrarnik), Nacin);
}

void Pozovi0001500Pop_sif()
{
    // Each call makes another window; while the first is open, the second is named
    // "fm0001500Pop_sif_1".
    pozivi::NoviProzor("Tfm0001500Pop_sif");
}

void Pozovi0000100Sistem()
{
    pozivi::NoviProzor("Tfm0000100Sistem");
}

void Pozovi0000500Sound()
{
    // This kind calls no entry routine, so the form class needs none of the entry interfaces.
    pozivi::NoviProzor("Tfm0000500Sound");
}

void Pozovi0005900KarticeProg()
{
    pozivi::NoviProzor("Tfm0005900KarticeProg");
}

void Pozovi0005800DnevnikProg()
{
    pozivi::NoviProzor("Tfm0005800DnevnikProg");
}

void Pozovi0005801DnevnikProgKor()
{
    pozivi::NoviProzor("Tfm0005801DnevnikProgKor");
}

void Pozovi0005901ProgramRepUpit(int Izvjestaj)
{
    // The number is a tab counted from 0: a call with 0 and then one with 2 leave a single window,
    // showing its third tab.
    pozivi::IzvjestajUpit("Tfm0005901ProgramRepUpit", Izvjestaj);
}

void Pozovi0004000vri_prekid()
{
    pozivi::NoviProzor("Tfm0004000vri_prekid");
}

void Pozovi0004200PrekidPopis()
{
    pozivi::NoviProzor("Tfm0004200PrekidPopis");
}

void Pozovi0004300Prekid(const std::string& Grupa, const std::string& Naslov)
{
    // Makes a new window on every call, even for a group that is already open. The class has to
    // implement IGrupaPrekidaca.
    pozivi::GrupaPrekidaca("Tfm0004300Prekid", Grupa, Naslov);
}

void Pozovi0004500vri_prekidPar()
{
    pozivi::NoviProzor("Tfm0004500vri_prekidPar");
}

void Pozovi0004700PrekidParPopis()
{
    pozivi::NoviProzor("Tfm0004700PrekidParPopis");
}

void Pozovi0004800PrekidPar(const std::string& Grupa, const std::string& Naslov)
{
    // Works like Pozovi0004300Prekid but with a class of its own, so the two kinds of window are
    // named and numbered separately.
    pozivi::GrupaPrekidaca("Tfm0004800PrekidPar", Grupa, Naslov);
}

void Pozovi1500100Partneri(const std::string& Nacin)
{
    // The empty list means that the form receives only the use and the caller. "meni" opens a
    // fresh window without a caller; a single typed letter reuses an open one and passes the
    // active window as the caller.
    pozivi::Registar("Tfm1500100Partneri", Nacin, {});
}

void Pozovi1500102PartneriRepUpit(int Izvjestaj)
{
    pozivi::IzvjestajUpit("Tfm1500102PartneriRepUpit", Izvjestaj);
}

void Pozovi1500200Suradnici(const std::string& Nacin, const std::string& Partner)
{
    // The partner reaches the form as text in the first place of the values; the form can tell it
    // only by that position.
    pozivi::Registar("Tfm1500200Suradnici", Nacin, {Variant(Partner)});
}

void Pozovi1500300Konta(const std::string& Nacin)
{
    // In picker use the form can hand its choice back to the window held in the entry data's
    // caller; in ordinary use that pointer is null.
    pozivi::Registar("Tfm1500300Konta", Nacin, {});
}

void Pozovi1500400PorPromet(const std::string& Nacin)
{
    pozivi::Registar("Tfm1500400PorPromet", Nacin, {});
}

void Pozovi1500500Jedinice(const std::string& Nacin)
{
    pozivi::Registar("Tfm1500500Jedinice", Nacin, {});
}

void Pozovi1500900Klas(const std::string& Nacin)
{
    pozivi::Registar("Tfm1500900Klas", Nacin, {});
}

void Pozovi1500901KlasRepUpit()
{
    // Takes no report number, so unlike the openers that use IzvjestajUpit it selects no tab and
    // needs no IIzborIzvjestaja.
    pozivi::JedanProzor("Tfm1500901KlasRepUpit");
}

void Pozovi1500703ZavracUnosUpit()
{
    pozivi::JedanProzor("Tfm1500703ZavracUnosUpit");
}

void Pozovi1500600Tecaj(const std::string& Nacin)
{
    pozivi::Registar("Tfm1500600Tecaj", Nacin, {});
}

void Pozovi1500800Korisnici(const std::string& Nacin)
{
    pozivi::Registar("Tfm1500800Korisnici", Nacin, {});
}

void Pozovi1500803KorisniciUpit()
{
    // Always a new window, where Pozovi1500703ZavracUnosUpit goes back to the open one.
    pozivi::NoviProzor("Tfm1500803KorisniciUpit");
}

void Pozovi1501100Opcine(const std::string& Nacin)
{
    pozivi::Registar("Tfm1501100Opcine", Nacin, {});
}

void Pozovi1501101OpcineRepUpit()
{
    pozivi::JedanProzor("Tfm1501101OpcineRepUpit");
}

void Pozovi5000100Virmani(const std::string& Nacin)
{
    // A reused window gets its entry routine called again with vecOtvoren set, so the form has to
    // cope with being started more than once.
    pozivi::Registar("Tfm5000100Virmani", Nacin, {});
}

void Pozovi5000101VirmaniRepUpit()
{
    pozivi::JedanProzor("Tfm5000101VirmaniRepUpit");
}

void Pozovi5000200VirmaniKoord()
{
    // Repeated calls come back to the same window, and no entry routine runs on it.
    pozivi::JedanProzor("Tfm5000200VirmaniKoord");
}

void Pozovi2000100Dnegk(const std::string& Nacin)
{
    pozivi::Registar("Tfm2000100Dnegk", Nacin, {});
}

void Pozovi2000102DnegkRepUpit(int Izvjestaj)
{
    // Needs IIzborIzvjestaja in the form class; without it the call ends in an exception.
    pozivi::IzvjestajUpit("Tfm2000102DnegkRepUpit", Izvjestaj);
}

void Pozovi2000200Zatvaranja()
{
    pozivi::JedanProzor("Tfm2000200Zatvaranja");
}

void Pozovi2000300PoSaldo()
{
    pozivi::JedanProzor("Tfm2000300PoSaldo");
}

void Pozovi2000400Kartice()
{
    // Several of these windows can be open side by side, unlike those of Pozovi2000300PoSaldo.
    pozivi::NoviProzor("Tfm2000400Kartice");
}

void Pozovi2000501GrafZiro()
{
    pozivi::NoviProzor("Tfm2000501GrafZiro");
}

void Pozovi2100100RacunKup(const std::string& Nacin)
{
    // Ordinary use never takes over an open window, so a document being worked on there is left
    // alone.
    pozivi::Registar("Tfm2100100RacunKup", Nacin, {});
}

void Pozovi2100200ObavijestKup(const std::string& Nacin)
{
    pozivi::Registar("Tfm2100200ObavijestKup", Nacin, {});
}

void Pozovi2100300UplataKup(const std::string& Nacin)
{
    pozivi::Registar("Tfm2100300UplataKup", Nacin, {});
}

void Pozovi2100400StornoKup(const std::string& Nacin)
{
    pozivi::Registar("Tfm2100400StornoKup", Nacin, {});
}

void Pozovi2100500KarticeKup()
{
    pozivi::NoviProzor("Tfm2100500KarticeKup");
}

void Pozovi2100600DnevnikKup()
{
    pozivi::NoviProzor("Tfm2100600DnevnikKup");
}

void Pozovi2100700TemKup()
{
    // Takes no voucher kind and always makes a new window; Pozovi2400800TemRob also makes a new
    // one but passes a kind.
    pozivi::NoviProzor("Tfm2100700TemKup");
}

void Pozovi2100900PrijenosTemKup()
{
    // At most one such window comes from here, because an open one is brought forward instead.
    pozivi::JedanProzor("Tfm2100900PrijenosTemKup");
}

void Pozovi2101000ZatvaranjeKup()
{
    // Makes a new window each time, while Pozovi2000200Zatvaranja keeps to one.
    pozivi::NoviProzor("Tfm2101000ZatvaranjeKup");
}

void Pozovi2101100PoSaldoKup()
{
    pozivi::JedanProzor("Tfm2101100PoSaldoKup");
}

void Pozovi2100800KupciRepUpit(int Izvjestaj)
{
    pozivi::IzvjestajUpit("Tfm2100800KupciRepUpit", Izvjestaj);
}

void Pozovi2101001AutoZatKup()
{
    pozivi::JedanProzor("Tfm2101001AutoZatKup");
}

void Pozovi2200100RacunDob(const std::string& Nacin)
{
    // Follows the same rule as Pozovi2100100RacunKup; reuse looks only at windows of its own
    // class, so the two never take each other's place.
    pozivi::Registar("Tfm2200100RacunDob", Nacin, {});
}

void Pozovi2200200ObavijestDob(const std::string& Nacin)
{
    pozivi::Registar("Tfm2200200ObavijestDob", Nacin, {});
}

void Pozovi2200300UplataDob(const std::string& Nacin)
{
    pozivi::Registar("Tfm2200300UplataDob", Nacin, {});
}

void Pozovi2200400StornoDob(const std::string& Nacin)
{
    pozivi::Registar("Tfm2200400StornoDob", Nacin, {});
}

void Pozovi2200500KarticeDob()
{
    pozivi::NoviProzor("Tfm2200500KarticeDob");
}

void Pozovi2200600DnevnikDob()
{
    pozivi::NoviProzor("Tfm2200600DnevnikDob");
}

void Pozovi2200700TemDob()
{
    pozivi::NoviProzor("Tfm2200700TemDob");
}

void Pozovi2200900PrijenosTemDob()
{
    // Uses the same single-window rule as Pozovi2100900PrijenosTemKup.
    pozivi::JedanProzor("Tfm2200900PrijenosTemDob");
}

void Pozovi2201000ZatvaranjeDob()
{
    pozivi::NoviProzor("Tfm2201000ZatvaranjeDob");
}

void Pozovi2201100PoSaldoDob()
{
    pozivi::JedanProzor("Tfm2201100PoSaldoDob");
}

void Pozovi2200800DobavRepUpit(int Izvjestaj)
{
    pozivi::IzvjestajUpit("Tfm2200800DobavRepUpit", Izvjestaj);
}

void Pozovi2201001AutoZatDob()
{
    pozivi::JedanProzor("Tfm2201001AutoZatDob");
}

void Pozovi2300100DneBlag(const std::string& Nacin)
{
    pozivi::Registar("Tfm2300100DneBlag", Nacin, {});
}

void Pozovi2300200PrijenosTemBlag()
{
    // A minimised window is restored to the state of the active window when it is called up again.
    pozivi::JedanProzor("Tfm2300200PrijenosTemBlag");
}

void Pozovi2300300BlagRepUpit(int Izvjestaj)
{
    // Repeated requests change the tab of the open window instead of adding windows.
    pozivi::IzvjestajUpit("Tfm2300300BlagRepUpit", Izvjestaj);
}

void Pozovi2300400Blag(const std::string& Nacin)
{
    pozivi::Registar("Tfm2300400Blag", Nacin, {});
}

void Pozovi1501000Roba(const std::string& Nacin)
{
    pozivi::Registar("Tfm1501000Roba", Nacin, {});
}

void Pozovi1501001RobaRepUpit()
{
    pozivi::JedanProzor("Tfm1501001RobaRepUpit");
}

void Pozovi2400100DokumRob(const std::string& Nacin, int Vrsta)
{
    // The final true extends reuse to ordinary use: a second "meni" call with the same Vrsta
    // returns to the open window, while another Vrsta gets its own. A new window starts through
    // IProzorVrste and a reused one through IUlazRegistra, so the class must implement both.
    pozivi::ProzorVrste("Tfm2400100DokumRob", Variant(Vrsta), Nacin, true);
}

void Pozovi2400200KarticeRob()
{
    pozivi::NoviProzor("Tfm2400200KarticeRob");
}

void Pozovi2400300DnevnikRob()
{
    pozivi::NoviProzor("Tfm2400300DnevnikRob");
}

void Pozovi2400400ZaliheRob()
{
    pozivi::NoviProzor("Tfm2400400ZaliheRob");
}

void Pozovi2400401UskladRob()
{
    pozivi::JedanProzor("Tfm2400401UskladRob");
}

void Pozovi2400500KalkRob(const std::string& Nacin, int Partner)
{
    // Partner travels as a whole number here, but as text in Pozovi1500200Suradnici.
    pozivi::Registar("Tfm2400500KalkRob", Nacin, {Variant(Partner)});
}

void Pozovi2400600PoSaldoRob()
{
    pozivi::JedanProzor("Tfm2400600PoSaldoRob");
}

void Pozovi2400700Radnal(const std::string& Nacin)
{
    pozivi::Registar("Tfm2400700Radnal", Nacin, {});
}

void Pozovi2400800TemRob(int DokumTem)
{
    // The final true skips the search for open windows, so each call makes a new one and gives it
    // DokumTem before it is shown.
    pozivi::Temeljnica("Tfm2400800TemRob", DokumTem, true);
}

void Pozovi2400900PrijenosTemRob(int DokumTem)
{
    // The final false lets an open window of the class be brought forward instead of making
    // another.
    pozivi::Temeljnica("Tfm2400900PrijenosTemRob", DokumTem, false);
}

void Pozovi2401000RobRepUpit(int Izvjestaj)
{
    pozivi::IzvjestajUpit("Tfm2401000RobRepUpit", Izvjestaj);
}

void Pozovi2500101Cjenici(const std::string& Nacin, int Skladiste, int Cjenik)
{
    // The order of the values is fixed: for Skladiste 3 and Cjenik 7 the form finds 3 in the first
    // place and 7 in the second. Swapping them would still compile, as both are whole numbers.
    pozivi::Registar("Tfm2500101Cjenici", Nacin, {Variant(Skladiste), Variant(Cjenik)});
}

void Pozovi2500100CjeniciPop(const std::string& Nacin)
{
    pozivi::Registar("Tfm2500100CjeniciPop", Nacin, {});
}

void Pozovi2500200Narudzbe(const std::string& Nacin)
{
    pozivi::Registar("Tfm2500200Narudzbe", Nacin, {});
}

void Pozovi2500300RacuniVP(const std::string& Nacin)
{
    pozivi::Registar("Tfm2500300RacuniVP", Nacin, {});
}

void Pozovi2500400Predracuni(const std::string& Nacin)
{
    pozivi::Registar("Tfm2500400Predracuni", Nacin, {});
}

void Pozovi2500500FakRepUpit(int Izvjestaj)
{
    pozivi::IzvjestajUpit("Tfm2500500FakRepUpit", Izvjestaj);
}

void Pozovi2500302RacuniPrijenos()
{
    pozivi::JedanProzor("Tfm2500302RacuniPrijenos");
}

void Pozovi3000100Radnici(const std::string& Nacin)
{
    pozivi::Registar("Tfm3000100Radnici", Nacin, {});
}

void Pozovi3000200Poslovi(const std::string& Nacin)
{
    pozivi::Registar("Tfm3000200Poslovi", Nacin, {});
}

void Pozovi3000300Djeca(const std::string& Nacin, int Radnik)
{
    // Radnik is passed in picker use as well, so a reused window receives the new number through
    // its entry routine.
    pozivi::Registar("Tfm3000300Djeca", Nacin, {Variant(Radnik)});
}

void Pozovi3000400KadRepUpit(int Izvjestaj)
{
    pozivi::IzvjestajUpit("Tfm3000400KadRepUpit", Izvjestaj);
}

void Pozovi3100100Razdoblja(const std::string& Nacin)
{
    pozivi::Registar("Tfm3100100Razdoblja", Nacin, {});
}

void Pozovi3100200PorDohodak(const std::string& Nacin)
{
    pozivi::Registar("Tfm3100200PorDohodak", Nacin, {});
}

void Pozovi3100300Prirez(const std::string& Nacin)
{
    pozivi::Registar("Tfm3100300Prirez", Nacin, {});
}

void Pozovi3100400Doprinosi(const std::string& Nacin)
{
    pozivi::Registar("Tfm3100400Doprinosi", Nacin, {});
}

void Pozovi3100500VrsteRada(const std::string& Nacin)
{
    pozivi::Registar("Tfm3100500VrsteRada", Nacin, {});
}

void Pozovi3100600Zavisnosti(const std::string& Nacin)
{
    pozivi::Registar("Tfm3100600Zavisnosti", Nacin, {});
}

void Pozovi3100700UnosZaObracun(const std::string& Nacin)
{
    pozivi::Registar("Tfm3100700UnosZaObracun", Nacin, {});
}

void Pozovi3100800OpVrsteRada(const std::string& Nacin)
{
    pozivi::Registar("Tfm3100800OpVrsteRada", Nacin, {});
}

void Pozovi3100900OpDoprinosi(const std::string& Nacin)
{
    pozivi::Registar("Tfm3100900OpDoprinosi", Nacin, {});
}

void Pozovi3101000OpSuma(const std::string& Nacin)
{
    pozivi::Registar("Tfm3101000OpSuma", Nacin, {});
}

void Pozovi3101100ObracunPlace()
{
    // Calling it again brings the open window forward; a second one is not created.
    pozivi::JedanProzor("Tfm3101100ObracunPlace");
}

void Pozovi3101200BrisanjePodataka()
{
    pozivi::JedanProzor("Tfm3101200BrisanjePodataka");
}

void Pozovi3101300OpRepUpit(int Izvjestaj)
{
    pozivi::IzvjestajUpit("Tfm3101300OpRepUpit", Izvjestaj);
}

void Pozovi3200100Ira(int Tip, const std::string& Nacin)
{
    // Tip is the key, but without the final true of Pozovi2400100DokumRob: only picker use returns
    // to the window with the same Tip, and ordinary use opens another.
    pozivi::ProzorVrste("Tfm3200100Ira", Variant(Tip), Nacin);
}

void Pozovi3200200Ura(int Tip, const std::string& Nacin)
{
    // Keys are compared only among windows of this class, so a window of Pozovi3200100Ira with an
    // equal Tip is never picked up here.
    pozivi::ProzorVrste("Tfm3200200Ura", Variant(Tip), Nacin);
}

void Pozovi3200300PorevRepUpit(int Izvjestaj)
{
    pozivi::IzvjestajUpit("Tfm3200300PorevRepUpit", Izvjestaj);
}

}  // namespace kontaro
