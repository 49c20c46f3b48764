// The twin table of the two ledgers.
#include "kontaro/subledgers/Saldakonti.h"

#include "platform/base/Text.h"

namespace kontaro {

// The result is the field name in lower case, so "Tip_ira" gives "tip_ira"; a table looked up this
// way must follow that spelling.
std::string StranaSaldakonti::Sifrarnik(const std::string& polje)
{
    return LowerCase(polje);
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Initializers must follow the order in which the struct declares its fields, and one
// left out silently takes its default, so a new field needs a value in both tables.
const StranaSaldakonti& StranaKupci()
{
    static const StranaSaldakonti s{
        .dobavljaci = false,
        .dokumenti = "DneKup",
        .stavke = "TemKup",
        .zatvaranja = "ZatKup",
        .brava = "LockKup",
        .knjiga = "Ira",
        .vrsteDokumenata = "dokum_kup",
        .prekidacTemeljnica = "temeljnice_kup",
        .prekidacPdv = "auto_porev_kup",
        .tipPdv = "Tip_ira",
        .tipUnosaPdv = "Tip_ira_unos",
        .temeljnicaRacuna = 51,
        .temeljnicaUplata = 52,
        .partner = "Kupac",
        .naslov = "Saldakonti kupaca",
        .oznakaKnjige = "IRA",
        .oznakaKnjigeCrtica = "I-RA",
        .bezPartneraObavijesti = "Neispravan unos kupca za računi o obavijest",
        .racuni = "izlazni računi",
        .uplate = "uplate kupaca",
        .partnera = "kupaca",
        .uplata = "Uplata",
        .uplateMn = "Uplate",
        .uplatu = "uplatu",
        .uplatama = "uplatama",
        .uplatePartnera = "Uplate kupaca",
        .racunaTemeljnice = "izlaznih računa",
        .uPartnerima = "kupcima",
        .natpisDuguje = "Računi (duguje)",
        .natpisPotrazuje = "Uplate (potražuje)",
    };
    return s;
}

// Debit and credit swap sides here: natpisDuguje names the payments and natpisPotrazuje the
// invoices, the reverse of StranaKupci. Code using these captions must not take debit to mean
// invoices.
const StranaSaldakonti& StranaDobavljaci()
{
    static const StranaSaldakonti s{
        .dobavljaci = true,
        .dokumenti = "DneDob",
        .stavke = "TemDob",
        .zatvaranja = "ZatDob",
        .brava = "LockDob",
        .knjiga = "Ura",
        .vrsteDokumenata = "dokum_dob",
        .prekidacTemeljnica = "temeljnice_dob",
        .prekidacPdv = "auto_porev_dob",
        .tipPdv = "Tip_ura",
        .tipUnosaPdv = "Tip_ura_unos",
        .temeljnicaRacuna = 53,
        .temeljnicaUplata = 54,
        .partner = "Dobavljač",
        .naslov = "Saldakonti dobavljača",
        .oznakaKnjige = "URA",
        .oznakaKnjigeCrtica = "U-RA",
        .bezPartneraObavijesti = "Neispravan unos dobavljača za račun i obavijest",
        .racuni = "ulazni računi",
        .uplate = "isplate dobavljačima",
        .partnera = "dobavljača",
        .uplata = "Isplata",
        .uplateMn = "Isplate",
        .uplatu = "isplatu",
        .uplatama = "isplatama",
        .uplatePartnera = "Isplate dobavljačima",
        .racunaTemeljnice = "ulaznih računa",
        .uPartnerima = "dobavljačima",
        .natpisDuguje = "Isplate (duguje)",
        .natpisPotrazuje = "Računi (potražuje)",
    };
    return s;
}

// Builds a form class name from the side and the document kind. A supplier's vdRacun gives
// Tfm2200N00RacunDob, with N the number of that kind; the customer side has 1 in place of the
// second 2 and ends in Kup.
std::string KlasaDokumenta(const StranaSaldakonti& strana, int vrsta)
{
    // Any kind other than these two is named Uplata but keeps its own number, so a new kind needs
    // its own branch here.
    const char* ime = vrsta == vdRacun ? "Racun" : vrsta == vdObavijest ? "Obavijest" : "Uplata";
    // Starting from a std::string makes each + join text; two plain literals cannot be added.
    return std::string("Tfm2") + (strana.dobavljaci ? "2" : "1") + "00" + std::to_string(vrsta) + "00" + ime +
           (strana.dobavljaci ? "Dob" : "Kup");
}

}  // namespace kontaro
