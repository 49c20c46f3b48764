// The payroll report request window: its ten tabs, their defaults from the
// last pay period, the code edits with their names and pickers, the checks,
// and the road of one request to its print.
#include "kontaro/payroll/_3101300OpRepUpit.h"

#include "kontaro/payroll/_3101301OpRepRazdoblja.h"
#include "kontaro/payroll/_3101302OpRepDoprinosi.h"
#include "kontaro/payroll/_3101303OpRepVrsterada.h"
#include "kontaro/payroll/_3101304OpRepPlalistici.h"
#include "kontaro/payroll/_3101309OpRepPlalista.h"
#include "kontaro/payroll/_3101310OpRepPotplista.h"
#include "kontaro/payroll/_3101305OpRepRekpod.h"
#include "kontaro/payroll/_3101306OpRepId.h"
#include "kontaro/payroll/_3101307OpRepPK.h"
#include "kontaro/payroll/_3101308OpRepKardj.h"
#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace kontaro {

namespace {
// Collects the criteria for ten payroll reports, one tab each, and starts the chosen one. The
// constructor opens the tables, builds the tabs and fills in the last pay period; a request then
// goes through `NapraviIzvjestaj`, which checks the tab's edits, gathers them into a criteria
// structure and hands that to the report's class. The tab's number, 0 to 9, ties the tabs, the
// checks and the criteria together, so a change in the order must be made in all of them. Name
// lookups and the defaults share the cursors of the tables in `podaci_`.
const bool registrirana = RegistrirajFormu(
    "Tfm3101300OpRepUpit", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm3101300OpRepUpit(vlasnik); });

constexpr int kSirina = 619, kVisina = 300;
constexpr int kPolje = 200;  // where the criteria edits begin
}  // namespace

// The order counts: setting a code edit looks up its name at once, so the tables must be open and
// the tabs built before `ZadnjeRazdoblje` fills the edits.
Tfm3101300OpRepUpit::Tfm3101300OpRepUpit(TComponent* AOwner)
    : TfmUpitPlace(AOwner, "Obračun plaća - izvještaji", kSirina, kVisina, 310130000)
{
    OtvoriTablicu(podaci_.taVri_sif, PutSkupne);
    OtvoriTablice({podaci_.taJedinice, podaci_.taRadnici, podaci_.taRazdoblja}, PutSkupnePar);
    NapraviStranice();
    IzaberiIzvjestaj(0);
    ZadnjeRazdoblje();
}

// Adds the tabs in the order of the report numbers that `NapraviIzvjestaj` switches on:
// "pgRazdoblja" is 0 and "pgPotpLista" is 9. The controls are then made tab by tab, with `s`
// standing for the current one.
void Tfm3101300OpRepUpit::NapraviStranice()
{
    pgRazdoblja = DodajStranicu("pgRazdoblja", "Obračunska razdoblja");
    pgDoprinosi = DodajStranicu("pgDoprinosi", "Popis doprinosa iz i na plaće");
    pgVrsteRada = DodajStranicu("pgVrsteRada", "Popis vrsta rada");
    pgPlalistici = DodajStranicu("pgPlalistici", "Platni listići djelatnika");
    pgRekpod = DodajStranicu("pgRekpod", "Rekapitulacija poduzeća");
    pgId = DodajStranicu("pgId", "Obrazac ID");
    pgPK = DodajStranicu("pgPK", "Obrazac PK");
    pgKardj = DodajStranicu("pgKardj", "Kartica knjiženja djelatnika");
    pgPlalista = DodajStranicu("pgPlalista", "Platna lista djelatnika");
    pgPotpLista = DodajStranicu("pgPotpLista", "Potpisna (popisna) lista");

    // 0: the periods
    TTabSheet* s = pgRazdoblja;
    cbRazdobljaSvi = Kvacica(s, "cbRazdobljaSvi", 8, 8, 300, "Ispis svih razdoblja", true);
    Natpis(s, "lbRazdobljaSifra", 8, 36, 190, "Ispis od do šifre razdoblja");
    edRazdobljaSifraOd = Polje(s, "edRazdobljaSifraOd", kPolje, 36, 90);
    // The second edit of a range starts 96 pixels after the first, which is 90 wide, so a gap of 6
    // stays between them.
    edRazdobljaSifraDo = Polje(s, "edRazdobljaSifraDo", kPolje + 96, 36, 90);
    edRazdobljaNaslov = Naslov(s, "edRazdobljaNaslov", 72, "Popis obračunskih razdoblja");

    // 1: the contributions
    s = pgDoprinosi;
    cbDoprinosiSvi = Kvacica(s, "cbDoprinosiSvi", 8, 8, 300, "Ispis svih doprinosa", true);
    Natpis(s, "lbDoprinosiSifra", 8, 36, 190, "Ispis od do rednog broja doprinosa");
    edDoprinosiSifraOd = Polje(s, "edDoprinosiSifraOd", kPolje, 36, 90);
    edDoprinosiSifraDo = Polje(s, "edDoprinosiSifraDo", kPolje + 96, 36, 90);
    edDoprinosiNaslov = Naslov(s, "edDoprinosiNaslov", 72, "Popis doprinosa plaća");

    // 2: the work types
    s = pgVrsteRada;
    // Also decides which range below counts: the codes for choice 0, the names for choice 1.
    rgVrsteradaRedoslijed =
        Izbor(s, "rgVrsteradaRedoslijed", 8, 4, 300, 40, "Redoslijed ispisa po", {"šifri", "nazivu"}, 2);
    cbVrsteradaSvi = Kvacica(s, "cbVrsteradaSvi", 8, 52, 300, "Ispis svih vrsta rada", true);
    Natpis(s, "lbVrsteradaNaziv", 8, 78, 190, "Ispis od do naziva");
    edVrsteradaNazivOd = Polje(s, "edVrsteradaNazivOd", kPolje, 78, 180);
    edVrsteradaNazivDo = Polje(s, "edVrsteradaNazivDo", kPolje + 186, 78, 180);
    Natpis(s, "lbVrsteradaSifra", 8, 104, 190, "Ispis od do šifre");
    edVrsteradaSifraOd = Polje(s, "edVrsteradaSifraOd", kPolje, 104, 90);
    edVrsteradaSifraDo = Polje(s, "edVrsteradaSifraDo", kPolje + 96, 104, 90);
    edVrsteradaNaslov = Naslov(s, "edVrsteradaNaslov", 140, "Popis vrsta rada");

    // The position of each text is its meaning: 0 the firm, 1 a unit, 2 an employee. The checks
    // and the criteria compare these numbers, so the texts can't be reordered alone. The shorter
    // list keeps the same first two.
    const auto triKriterija = {"Cijelo poduzeće", "Organizacijsku jedinicu", "Jednog djelatnika"};
    const auto dvaKriterija = {"Cijelo poduzeće", "Organizacijsku jedinicu"};

    // 3: the pay slips
    s = pgPlalistici;
    rgPlalisticiKriterij = Izbor(s, "rgPlalisticiKriterij", 8, 4, 572, 40, "Ispis za: ", triKriterija, 3);
    edPlalisticiRazdoblje = PoljeSifre(
        s, "edPlalisticiRazdoblje", "Obračunsko razdoblje", 52, Vrsta::razdoblje, edPlalisticiRazdobljeNaziv);
    edPlalisticiJedinice = PoljeSifre(
        s, "edPlalisticiJedinice", "Organizacijska jedinica", 78, Vrsta::jedinica, edPlalisticiJediniceNaziv);
    edPlalisticiRadnik = PoljeSifre(s, "edPlalisticiRadnik", "Djelatnik", 104, Vrsta::radnik, edPlalisticiRadnikNaziv);
    edPlalisticiNaslov = Naslov(s, "edPlalisticiNaslov", 140, "Platni listić", "Naslov");

    // 4: the firm's recapitulation
    s = pgRekpod;
    edRekpodRazdoblje =
        PoljeSifre(s, "edRekpodRazdoblje", "Obračunsko razdoblje", 8, Vrsta::razdoblje, edRekpodRazdobljeNaziv);
    edRekpodNaslov = Naslov(s, "edRekpodNaslov", 44, "Rekapitulacija poduzeća");

    // 5 and 6: the official forms
    const auto brojevi = [](TEdit* e) { e->OnKeyPress = [e](TObject*, TChar& tipka) { FiltarIznosa(e, tipka, 0); }; };
    s = pgId;
    Natpis(s, "lbIdMjesec", 8, 8, 190, "Mjesec ");
    edIdMjesec = Polje(s, "edIdMjesec", kPolje, 8, 50);
    Natpis(s, "lbIdGodina", 8, 34, 190, "Godina");
    edIdGodina = Polje(s, "edIdGodina", kPolje, 34, 50);
    s = pgPK;
    Natpis(s, "lbPKGodina", 8, 8, 190, "Upišite godinu za izvještaj");
    edPKGodina = Polje(s, "edPKGodina", kPolje, 8, 50);
    cbPKSvi = Kvacica(s, "cbPKSvi", 8, 36, 300, "Ispis za sve djelatnike", true);
    edPKRadnik = PoljeSifre(s, "edPKRadnik", "Ispis samo za djelatnika...", 62, Vrsta::radnik, edPKRadnikNaziv);
    // The filter takes the edit's one key handler, so it is given to plain edits only; on an edit
    // made by `PoljeSifre` it would replace the handler that opens the register.
    for (TEdit* e : {edIdMjesec, edIdGodina, edPKGodina}) brojevi(e);

    // 7: the employee posting card
    s = pgKardj;
    rgKardjKriterij = Izbor(s, "rgKardjKriterij", 8, 4, 572, 40, "Ispis za: ", triKriterija, 3);
    Natpis(s, "lbKardjGodina", 8, 52, 190, "Godina");
    edKardjGodina = Polje(s, "edKardjGodina", kPolje, 52, 50);
    edKardjJedinica =
        PoljeSifre(s, "edKardjJedinica", "Organizacijska jedinica", 78, Vrsta::jedinica, edKardjJedinicaNaziv);
    edKardjRadnik = PoljeSifre(s, "edKardjRadnik", "Djelatnik", 104, Vrsta::radnik, edKardjRadnikNaziv);
    cbKardjSumarna =
        Kvacica(s, "cbKardjSumarna", 8, 132, 572, "Ispis samo sumarne kartice za sve djelatnike iz kriterija", false);
    edKardjNaslov = Naslov(s, "edKardjNaslov", 160, "Kartica knjiženja djelatnika");
    brojevi(edKardjGodina);

    // 8: the pay list
    s = pgPlalista;
    // This tab and the signature list offer no single employee, so `KriterijiZaIsplatu` gets a
    // null employee edit for them.
    rgPlalistaKriterij = Izbor(s, "rgPlalistaKriterij", 8, 4, 572, 40, "Ispis za: ", dvaKriterija, 2);
    edPlalistaRazdoblje =
        PoljeSifre(s, "edPlalistaRazdoblje", "Obračunsko razdoblje", 52, Vrsta::razdoblje, edPlalistaRazdobljeNaziv);
    edPlalistaJedinice =
        PoljeSifre(s, "edPlalistaJedinice", "Organizacijska jedinica", 78, Vrsta::jedinica, edPlalistaJediniceNaziv);
    edPlalistaNaslov = Naslov(s, "edPlalistaNaslov", 114, "Platna lista djelatnika");

    // 9: the signature list
    s = pgPotpLista;
    rgPotplistaKriterij = Izbor(s, "rgPotplistaKriterij", 8, 4, 572, 40, "Ispis za: ", dvaKriterija, 2);
    edPotpListaRazdoblje =
        PoljeSifre(s, "edPotpListaRazdoblje", "Obračunsko razdoblje", 52, Vrsta::razdoblje, edPotplistaRazdobljeNaziv);
    edPotplistaJedinice =
        PoljeSifre(s, "edPotplistaJedinice", "Organizacijska jedinica", 78, Vrsta::jedinica, edPotplistaJediniceNaziv);
    // The order of these four texts must follow the values of `VrstaIsplate`, because the chosen
    // position is cast straight to that type.
    rgPotplistaNacinisplate = Izbor(s,
                                    "rgPotplistaNacinisplate",
                                    8,
                                    104,
                                    572,
                                    40,
                                    "Način isplate:",
                                    {"gotovina", "tekući račun", "štedna knjižica", "bonovi"},
                                    4);
    cbPotplistaUkljuciIznos =
        Kvacica(s, "cbPotplistaUkljuciIznos", 8, 150, 280, "Prikaži iznos isplate na listi", true);
    cbPotplistaDvostrukiRazmak =
        Kvacica(s, "cbPotplistaDvostrukiRazmak", 300, 150, 280, "Dvostruki razmak redova", true);
    edPotplistaNaslov = Naslov(s, "edPotplistaNaslov", 178, "Potpisna lista djelatnika");
}

// Builds one row: label, code edit, "..." button and a read-only name. It returns the code edit
// and hands the name edit back through `naziv`. The other names come from `ime` without its first
// two letters, so "edPKRadnik" gives "lbPKRadnik", "btPKRadnik" and "edPKRadnikNaziv"; `ime` must
// therefore begin with a two-letter prefix.
TEdit* Tfm3101300OpRepUpit::PoljeSifre(TTabSheet* s, const std::string& ime, const std::string& natpis, int y,
                                       Vrsta vrsta, TEdit*& naziv)
{
    TLabel* l = Natpis(s, "lb" + ime.substr(2), 8, y, 190, natpis);
    TEdit* sifra = Polje(s, ime, kPolje, y, 80);
    l->FocusControl = sifra;
    auto* gumb = MakeControl<TButton>(this, s, "bt" + ime.substr(2), kPolje + 82, y, 22, 21);
    gumb->SetCaption("...");
    gumb->TabStop = false;
    naziv = Polje(s, ime + "Naziv", kPolje + 108, y, 272);
    naziv->ReadOnly = true;
    naziv->TabStop = false;
    // The handlers keep copies of the pointers, since the parameters no longer exist when they
    // run.
    TEdit* n = naziv;
    // Shared by the key and the button. `nacin` is the text typed so far: the character of the
    // key, or empty from the button.
    const auto otvori = [vrsta](const std::string& nacin) {
        switch (vrsta) {
            case Vrsta::razdoblje: Pozovi3100100Razdoblja(nacin); break;
            case Vrsta::jedinica: Pozovi1500500Jedinice(nacin); break;
            case Vrsta::radnik: Pozovi3000100Radnici(nacin); break;
        }
    };
    // Runs on changes made by code too, so the defaults set by `ZadnjeRazdoblje` get their names
    // without a further call.
    sifra->OnChange = [this, sifra, n, vrsta](TObject*) { NazivSifre(sifra, n, vrsta); };
    sifra->OnKeyPress = [otvori](TObject*, TChar& tipka) {
        // The key is tested on a copy, so one that doesn't open the register reaches the edit
        // unchanged. If the copy comes back as 0, the register opens with no starting text.
        TChar t = tipka;
        if (!TipkaOtvaraIzbornik(t)) return;
        std::string nacin;
        if (t != 0) AppendUtf8(nacin, t);
        tipka = 0;  // the key opens the register and goes no further
        otvori(nacin);
    };
    gumb->OnClick = [sifra, otvori](TObject*) {
        // Moves the focus from the button to the code edit first, so that the edit is the active
        // control when the register opens.
        sifra->SetFocus();
        otvori("");
    };
    return sifra;
}

// Shows the name that belongs to the code typed so far. It runs at every change, so an unfinished
// or unknown code is normal here and gives an empty name, not a message.
void Tfm3101300OpRepUpit::NazivSifre(TEdit* sifra, TEdit* naziv, Vrsta vrsta)
{
    const std::string tekst = sifra->Text();
    // Counts characters, not bytes. A text of nine is cut to eight, and setting it calls this
    // method again; that inner call fills in the name, so this one just returns. Eight characters
    // no longer meet the condition, which ends the repetition.
    if (vrsta == Vrsta::razdoblje && CharCount(tekst) > 8) {
        sifra->SetText(Copy(tekst, 1, 8));  // the width of a period code; changes again
        return;
    }
    std::string ime;
    try {
        // Periods are looked up by the text as it stands; units and employees have numeric keys
        // and go through a conversion first.
        if (vrsta == Vrsta::razdoblje) {
            TTable* t = podaci_.taRazdoblja;
            if (!tekst.empty() && t->FindKey({Variant(tekst)}))
                ime = TekstDatuma(t->FieldByName("Pocetak")) + " - " + TekstDatuma(t->FieldByName("Kraj")) + " " +
                      t->FieldByName("Naziv")->AsString();
        } else {
            int broj = 0;
            TTable* t = vrsta == Vrsta::jedinica ? podaci_.taJedinice : podaci_.taRadnici;
            // Spaces around the number are dropped, so " 12 " finds 12; a text that isn't a number
            // never reaches the table.
            if (TryStrToInt(Trim(tekst), broj) && t->FindKey({Variant(broj)}))
                ime = vrsta == Vrsta::jedinica
                          ? t->FieldByName("Naziv")->AsString()
                          : t->FieldByName("Prezime")->AsString() + " " + t->FieldByName("Ime")->AsString();
        }
    } catch (const std::exception&) {
        // a code that cannot be looked up shows no name
    }
    // Written on each path that gets here, so the name of the previous code can't stay beside a
    // new one.
    naziv->SetText(ime);
}

// Presets the edits from the period with the highest code, which need not be the one with the
// latest dates. With no periods at all the edits stay as they are.
void Tfm3101300OpRepUpit::ZadnjeRazdoblje()
{
    TTable* t = podaci_.taRazdoblja;
    // The primary index puts the records in code order, which is what makes the last record the
    // wanted one.
    t->SetIndexName("");
    t->Last();
    if (t->IsEmpty()) return;
    // Code and payment date are both read before any edit is set: setting a period edit starts a
    // lookup on this same table and may move its cursor.
    const std::string sifra = t->FieldByName("Sifra")->AsString();
    const TField* isplata = t->FieldByName("DatumIsplate");
    std::string godina, mjesec;
    // Month and year come from the payment date, not from the period: pay for December paid on 5
    // January 2024 gives "1" and "2024". Without a payment date both stay empty, while the period
    // is still filled in.
    if (!isplata->IsNull()) {
        int g = 0, m = 0, d = 0;
        DecodeDate(isplata->AsDateTime(), g, m, d);
        godina = std::to_string(g);
        mjesec = std::to_string(m);
    }
    for (TEdit* e : {edPlalisticiRazdoblje, edRekpodRazdoblje, edPlalistaRazdoblje, edPotpListaRazdoblje})
        e->SetText(sifra);
    edIdMjesec->SetText(mjesec);
    for (TEdit* e : {edIdGodina, edPKGodina, edKardjGodina}) e->SetText(godina);
}

// Passes the "all" box together with the range. The range has been checked beforehand only if the
// box is off, so with the box on it may hold any text.
KriterijiIspisa Tfm3101300OpRepUpit::KriterijiRazdoblja() const
{
    return Kriteriji(edRazdobljaNaslov, cbRazdobljaSvi, 0, edRazdobljaSifraOd, edRazdobljaSifraDo);
}

// Works as for the periods, with the ordinal numbers of contributions as the range.
KriterijiIspisa Tfm3101300OpRepUpit::KriterijiDoprinosa() const
{
    return Kriteriji(edDoprinosiNaslov, cbDoprinosiSvi, 0, edDoprinosiSifraOd, edDoprinosiSifraDo);
}

// Sends the one range that suits the chosen order, codes or names, and ignores the other. No
// choice in the group counts as order by code.
KriterijiIspisa Tfm3101300OpRepUpit::KriterijiVrstaRada() const
{
    const int redoslijed = rgVrsteradaRedoslijed->ItemIndex() == 1 ? 1 : 0;
    return redoslijed == 0 ? Kriteriji(edVrsteradaNaslov, cbVrsteradaSvi, 0, edVrsteradaSifraOd, edVrsteradaSifraDo)
                           : Kriteriji(edVrsteradaNaslov, cbVrsteradaSvi, 1, edVrsteradaNazivOd, edVrsteradaNazivDo);
}

// Serves reports 3, 8 and 9, whose tabs hold the same kinds of edits: the row for the tab is
// picked first and then read in one way. Any number other than 3 or 8 reads the signature list, so
// a further report of this kind needs its own row.
KriterijiIsplate Tfm3101300OpRepUpit::KriterijiZaIsplatu(int izvjestaj) const
{
    // Holds borrowed pointers to the window's controls; `radnik` is null where the tab has no
    // employee edit.
    struct Tab {
        TRadioGroup* kriterij;
        TEdit *razdoblje, *razdobljeNaziv, *jedinica, *jedinicaNaziv, *radnik, *naslov;
    };
    const Tab t = izvjestaj == 3   ? Tab{rgPlalisticiKriterij,
                                       edPlalisticiRazdoblje,
                                       edPlalisticiRazdobljeNaziv,
                                       edPlalisticiJedinice,
                                       edPlalisticiJediniceNaziv,
                                       edPlalisticiRadnik,
                                       edPlalisticiNaslov}
                  : izvjestaj == 8 ? Tab{rgPlalistaKriterij,
                                         edPlalistaRazdoblje,
                                         edPlalistaRazdobljeNaziv,
                                         edPlalistaJedinice,
                                         edPlalistaJediniceNaziv,
                                         nullptr,
                                         edPlalistaNaslov}
                                   : Tab{rgPotplistaKriterij,
                                         edPotpListaRazdoblje,
                                         edPotplistaRazdobljeNaziv,
                                         edPotplistaJedinice,
                                         edPotplistaJediniceNaziv,
                                         nullptr,
                                         edPotplistaNaslov};
    KriterijiIsplate k;
    k.naslov = t.naslov->Text();
    k.kopije = BrojKopija();
    k.razdoblje = Trim(t.razdoblje->Text());
    k.razdobljeNaziv = t.razdobljeNaziv->Text();
    // A group with nothing chosen gives -1, which is raised to 0, the whole firm.
    k.kriterij = std::max(0, t.kriterij->ItemIndex());
    // The unit is read whatever the criterion is, so its presence doesn't mean that it was chosen;
    // `kriterij` tells that.
    k.jedinica = TekstUBroj(Trim(t.jedinica->Text()));
    k.jedinicaNaziv = t.jedinicaNaziv->Text();
    // Without an employee edit the field keeps the default of `KriterijiIsplate`.
    if (t.radnik) k.radnik = TekstUBroj(Trim(t.radnik->Text()));
    if (izvjestaj == 9) {
        // The clamp keeps the cast within the four known values: no choice, -1, becomes 0,
        // "gotovina". For the other two reports these three fields keep their defaults.
        k.vrsta = static_cast<VrstaIsplate>(std::clamp(rgPotplistaNacinisplate->ItemIndex(), 0, 3));
        k.iznos = cbPotplistaUkljuciIznos->Checked();
        k.dvostruko = cbPotplistaDvostrukiRazmak->Checked();
    }
    return k;
}

// There is no range here: the single period code travels in `od`, and `doo` is left at its
// default.
KriterijiIspisa Tfm3101300OpRepUpit::KriterijiRekapitulacije() const
{
    KriterijiIspisa k;
    k.naslov = edRekpodNaslov->Text();
    k.kopije = BrojKopija();
    k.od = Trim(edRekpodRazdoblje->Text());
    return k;
}

// The two ends of a range are reused for other values: `od` carries the month and `doo` the year.
// The tab has no title edit, so the title isn't set.
KriterijiIspisa Tfm3101300OpRepUpit::KriterijiObrascaId() const
{
    KriterijiIspisa k;
    k.kopije = BrojKopija();
    k.od = Trim(edIdMjesec->Text());
    k.doo = Trim(edIdGodina->Text());
    return k;
}

// Here `od` is the year and `doo` the employee. The employee's text is copied even when `svi` is
// on, so `svi` has to be looked at first.
KriterijiIspisa Tfm3101300OpRepUpit::KriterijiObrascaPK() const
{
    KriterijiIspisa k;
    k.kopije = BrojKopija();
    k.od = Trim(edPKGodina->Text());
    k.svi = cbPKSvi->Checked();
    k.doo = Trim(edPKRadnik->Text());
    return k;
}

// An empty or non-numeric unit or employee becomes 0. The one that the criterion needs has been
// checked by then, so a 0 there stands for an edit that the criterion doesn't use.
KriterijiKartice Tfm3101300OpRepUpit::KriterijiKartica() const
{
    KriterijiKartice k;
    k.naslov = edKardjNaslov->Text();
    k.godina = Trim(edKardjGodina->Text());
    k.kriterij = std::clamp(rgKardjKriterij->ItemIndex(), 0, 2);
    k.jedinica = StrToIntDef(Trim(edKardjJedinica->Text()), 0);
    k.radnik = StrToIntDef(Trim(edKardjRadnik->Text()), 0);
    k.sumarna = cbKardjSumarna->Checked();
    k.kopije = BrojKopija();
    return k;
}

// Runs one request for the tab with the given number: the checks come first, then the criteria are
// read and handed over. The criteria methods don't check anything themselves, so a new report
// needs its checks here.
void Tfm3101300OpRepUpit::NapraviIzvjestaj(int izvjestaj)
{
    // A check that fails says so, puts the focus on its edit and ends the request.
    const auto brojevi = [](std::initializer_list<TEdit*> polja) {
        // Goes through the edits in the order given, so the first wrong one gets the message and
        // the focus.
        for (TEdit* e : polja) ProvjeriBroj(e);
    };
    switch (izvjestaj) {
        case 0:
            // The range is looked at only when "all" is off; otherwise its empty edits would stop
            // the request.
            if (!cbRazdobljaSvi->Checked()) brojevi({edRazdobljaSifraOd, edRazdobljaSifraDo});
            Posalji<Tfm3101301OpRepRazdoblja>(KriterijiRazdoblja());
            return;
        case 1:
            if (!cbDoprinosiSvi->Checked()) brojevi({edDoprinosiSifraOd, edDoprinosiSifraDo});
            Posalji<Tfm3101302OpRepDoprinosi>(KriterijiDoprinosa());
            return;
        case 2:
            if (!cbVrsteradaSvi->Checked()) {
                // The same test as in `KriterijiVrstaRada`, so the edits checked are the ones that
                // are sent. Names are text and get the check for input, not the one for numbers.
                if (rgVrsteradaRedoslijed->ItemIndex() == 1) {
                    ProvjeriUnos(edVrsteradaNazivOd);
                    ProvjeriUnos(edVrsteradaNazivDo);
                } else
                    brojevi({edVrsteradaSifraOd, edVrsteradaSifraDo});
            }
            Posalji<Tfm3101303OpRepVrsterada>(KriterijiVrstaRada());
            return;
        case 3:
            brojevi({rgPlalisticiKriterij->ItemIndex() == 1   ? edPlalisticiJedinice
                     : rgPlalisticiKriterij->ItemIndex() == 2 ? edPlalisticiRadnik
                                                              : edPlalisticiRazdoblje});
            Posalji<Tfm3101304OpRepPlalistici>(KriterijiZaIsplatu(3));
            return;
        case 4:
            // The recapitulation covers the whole firm, so the period is its one condition.
            brojevi({edRekpodRazdoblje});
            Posalji<Tfm3101305OpRepRekpod>(KriterijiRekapitulacije());
            return;
        case 5: {
            brojevi({edIdMjesec, edIdGodina});
            // Made here and not through `Posalji`, because the form has to exist before it can be
            // asked for its warning. The warning only informs: printing goes on after "OK".
            Tfm3101306OpRepId id(KriterijiObrascaId());
            if (const std::string upozorenje = id.Upozorenje(); !upozorenje.empty())
                PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, upozorenje);
            // The cast makes the call take the form as its base class, by reference and without a
            // copy. `id` lives to the end of this block, so it outlasts the call.
            Izvjesti(static_cast<TObrazacIzvjestaja&>(id));
            return;
        }
        case 6:
            brojevi({edPKGodina});
            // An employee is required only when the form isn't printed for all of them.
            if (!cbPKSvi->Checked()) brojevi({edPKRadnik});
            Posalji<Tfm3101307OpRepPK>(KriterijiObrascaPK());
            return;
        case 7:
            // The year is needed for each criterion; the unit or the employee is checked in
            // addition when it is the one chosen.
            brojevi({edKardjGodina});
            if (rgKardjKriterij->ItemIndex() == 1) brojevi({edKardjJedinica});
            if (rgKardjKriterij->ItemIndex() == 2) brojevi({edKardjRadnik});
            Posalji<Tfm3101308OpRepKardj>(KriterijiKartica());
            return;
        case 8:
            brojevi({rgPlalistaKriterij->ItemIndex() == 1 ? edPlalistaJedinice : edPlalistaRazdoblje});
            Posalji<Tfm3101309OpRepPlalista>(KriterijiZaIsplatu(8));
            return;
        case 9:
            brojevi({rgPotplistaKriterij->ItemIndex() == 1 ? edPotplistaJedinice : edPotpListaRazdoblje});
            Posalji<Tfm3101310OpRepPotplista>(KriterijiZaIsplatu(9));
            return;
        // A number without a tab does nothing and gives no message.
        default: return;
    }
}

}  // namespace kontaro
