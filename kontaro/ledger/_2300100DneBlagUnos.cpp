// The cash journal's rules: the new item's proposal, the checks inside every
// post with the journal's turnover written in the same transaction, change
// and deletion of journals the ledger holds, deletion and the reconcile.
#include "kontaro/ledger/_2300100DneBlag.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/ledger/Blagajna.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

const char* const kRenumeracija = "Broj dokumenta na nivou blagajne je već evidentiran, stavljam sljedeći veći!";
const char* const kNultiDnevnik =
    "Početno stanje (dnevnik 0) već ima taj dokument: u nultom dnevniku blagajna ima samo jednu uplatnicu i "
    "jednu isplatnicu, obje s brojem 0!";

int Cijeli(const TField* polje)
{
    return polje->IsNull() ? 0 : int(polje->AsInteger());
}

}  // namespace

int Tfm2300100DneBlag::TekuciBroj(TDBEdit* polje) const
{
    int broj = 0;
    if (!TryStrToInt(Trim(polje->Text()), broj)) throw Exception("Neispravan broj");
    return broj;
}

// --- new item ------------------------------------------------------------------------

void Tfm2300100DneBlag::Zadano()
{
    StariBroj = StariSifblag = StariBrdnev = Variant::Null();
    StariPrimitak = StariIzdatak = Currency();
    PageControl->SetActivePage(tsEkran);
    TTable* t = Trazenje();
    TTable* u = Uredjivanje();
    const auto polje = [u](const char* ime) { return u->FieldByName(ime); };
    t->CancelRange();
    t->SetIndexName("sifblag_brdnev_redbr");
    t->Refresh();
    if (t->IsEmpty()) {
        // The very first item of the year.
        polje("Sifblag")->SetAsInteger(3);
        polje("Brdnev")->SetAsInteger(1);
        polje("Redbr")->SetAsInteger(1);
        polje("Dokument")->SetAsInteger(1);
        polje("Broj")->SetAsInteger(1);
        fokusNovog_ = deSifblag;
        return;
    }
    t->Last();
    const int sifblag = int(t->FieldByName("Sifblag")->AsInteger());
    int brdnev = int(t->FieldByName("Brdnev")->AsInteger());
    if (DnevnikPrenesen(pregled_.taDneGk, sifblag, brdnev)) ++brdnev;
    // The date of the journal's last item (none for a new journal).
    t->SetRange({Variant(sifblag), Variant(brdnev)}, {Variant(sifblag), Variant(brdnev)});
    const Variant datum = t->IsEmpty() ? Variant::Null() : (t->Last(), t->FieldByName("Datum")->Value());
    t->CancelRange();
    polje("Sifblag")->SetAsInteger(sifblag);
    polje("Brdnev")->SetAsInteger(brdnev);
    polje("Dokument")->SetAsInteger(2);
    polje("Datum")->SetValue(datum);
    polje("Redbr")->SetAsInteger(ZadnjiRedbr(t, sifblag, brdnev) + 1);
    polje("Broj")->SetAsInteger(brdnev == 0 ? 0 : ZadnjiBrojDokumenta(t, sifblag, 2) + 1);
    polje("Opis")->SetAsString(ZadnjiOpis);
    if (NadjiPoIndeksu(ukupno_.taBlag, "sifblag_brdnev", {Variant(sifblag), Variant(brdnev)})) {
        edPocetak->SetText(ukupno_.taBlag->FieldByName("Pocetak")->AsString());
        edKraj->SetText(ukupno_.taBlag->FieldByName("Kraj")->AsString());
    } else {
        edPocetak->SetText("");
        edKraj->SetText("");
    }
    fokusNovog_ = deBroj;
}

// --- change and the ledger's guard --------------------------------------------------------

bool Tfm2300100DneBlag::SmijeMijenjati(const char* radnja)
{
    TTable* p = Pregled();
    if (!DnevnikPrenesen(pregled_.taDneGk, Cijeli(p->FieldByName("Sifblag")), Cijeli(p->FieldByName("Brdnev"))))
        return true;
    if (!CitajPrekidacPar("analitike_brisanje", "").AsBoolean()) {
        PorukaDlg({"Upozorenje", "upozorenje"},
                  {"Prekid"},
                  "Dokument je prenesen u glavnu knjigu, a brisanje/izmjena takvih dokumenata je isključeno u "
                  "prekidačima!");
        return false;
    }
    const std::string pitanje =
        std::string("Dokument je već prenesen u glavnu knjigu\n") + radnja + " tekućeg dokumenta?!";
    const std::string tipka = std::string(radnja) == "Izmjena" ? "&Izmjena" : "&Briši";
    return PorukaDlg({"Upozorenje", "upozorenje"}, {"&Odustani", tipka}, pitanje) == 2;
}

void Tfm2300100DneBlag::PreuzmiStaro()
{
    TTable* u = Uredjivanje();
    StariBroj = u->FieldByName("Broj")->Value();
    StariSifblag = u->FieldByName("Sifblag")->Value();
    StariBrdnev = u->FieldByName("Brdnev")->Value();
    StariPrimitak = IznosPolja(u->FieldByName("Primitak"));
    StariIzdatak = IznosPolja(u->FieldByName("Izdatak"));
}

void Tfm2300100DneBlag::bbIzmjenaClick(TObject* Sender)
{
    if (Pregled()->IsEmpty() || !SmijeMijenjati("Izmjena")) return;
    TfmRegistar::bbIzmjenaClick(Sender);
    if (Stanje() == dsEdit) PreuzmiStaro();
}

// --- checks and the journal's turnover ---------------------------------------------------

void Tfm2300100DneBlag::ProvjeriDatumPolja(TCustomEdit* polje)
{
    TDateTime datum = 0;
    if (!TryStrToDate(Trim(polje->Text()), datum)) Odbij("Neispravan datum!", polje);
    polje->SetText(DateToStr(datum));
}

void Tfm2300100DneBlag::PrijeUpisa()
{
    // A date the field cannot hold never reaches the record: it is told here.
    if (Stanje() == dsInsert || Stanje() == dsEdit) ProvjeriDatumPolja(deDatum);
}

void Tfm2300100DneBlag::Provjere()
{
    TTable* u = Uredjivanje();
    const auto polje = [u](const char* ime) { return u->FieldByName(ime); };

    const int sifblag = polje("Sifblag")->IsNull() ? -1 : int(polje("Sifblag")->AsInteger());
    const SifraBlagajne blagajna = CitajBlagajnu(uredjivanje_.taVri_sif, sifblag);
    if (!blagajna.postoji) Odbij("Neispravna šifra blagajne, to je šifra dokumenta iz glavne knjige!", deSifblag);
    if (Trim(blagajna.konto).empty())
        Odbij("Nije upisan konto blagajne u šifrarniku dokumenata glavne knjige!\nPozovite šifrarnik dokumenata "
              "glavne knjige i upišite konto blagajne!",
              deSifblag);
    if (polje("Brdnev")->IsNull() || polje("Brdnev")->AsInteger() < 0)
        Odbij("Broj dnevnika je pozitivan broj, osim u slučaju početnog stanja nulti dnevnik!", deBrdnev);
    const int brdnev = int(polje("Brdnev")->AsInteger());
    ProvjeriDatumPolja(edPocetak);
    ProvjeriDatumPolja(edKraj);
    if (polje("Broj")->IsNull() || polje("Broj")->AsInteger() < 0) Odbij("Neispravan redni broj dokumenta!", deBroj);
    if (brdnev == 0) polje("Broj")->SetAsInteger(0);

    // Another item with this desk, kind and number (the edited item itself does not count).
    const int dokument = Cijeli(polje("Dokument"));
    TTable* t = Trazenje();
    if (NadjiPoIndeksu(t, "sifblag_dokument_broj", {Variant(sifblag), Variant(dokument), polje("Broj")->Value()}) &&
        (u->State() == dsInsert || t->FieldByName("Record")->Value().AsInteger() != polje("Record")->AsInteger())) {
        if (brdnev == 0) Odbij(kNultiDnevnik, deBroj);
        polje("Broj")->SetAsInteger(ZadnjiBrojDokumenta(t, sifblag, dokument) + 1);
        Odbij(kRenumeracija, deBroj);
    }

    if (polje("Datum")->IsNull()) Odbij("Neispravan datum!", deDatum);
    const std::string konto = Trim(polje("Konto")->AsString());
    TTable* konta = pregled_.taKonta;
    if (konto.empty() || !NadjiPoIndeksu(konta, "", {Variant(konto)}))
        Odbij("Konto ne postoji u kontnom planu!", deKonto);
    if (SameText(konta->FieldByName("Sintetika_analitika")->AsString(), "S"))
        Odbij("Ne možete knjižiti na sintetički konto!", deKonto);
    if (dokument == 1) {
        polje("Izdatak")->SetAsFloat(0);
        if (IznosPolja(polje("Primitak")) <= Currency()) Odbij("Neispravan iznos primitka!", dePrimitak);
    } else {
        polje("Primitak")->SetAsFloat(0);
        if (IznosPolja(polje("Izdatak")) <= Currency()) Odbij("Neispravan iznos izdatka!", deIzdatak);
    }
    const int jedinica = Cijeli(polje("Jedinica"));
    if (jedinica != 0 && !NadjiPoIndeksu(pregled_.taJedinice, "", {Variant(jedinica)}))
        Odbij("Šifra poslovne jedinice ne postoji!", deJedinica);

    // The journal's turnover, in the transaction of this post: an edited item takes its old
    // amounts off the journal it came from.
    const Currency primitak = IznosPolja(polje("Primitak"));
    const Currency izdatak = IznosPolja(polje("Izdatak"));
    const RazdobljeDnevnika razdoblje{edPocetak->Text(), edKraj->Text()};
    TTable* blag = uredjivanje_.taBlag;
    if (!StariSifblag.IsNull()) {
        const int staraBlagajna = int(StariSifblag.AsInteger());
        const int stariDnevnik = int(StariBrdnev.AsInteger());
        if (staraBlagajna == sifblag && stariDnevnik == brdnev) {
            DodajPrometDnevnika(blag, sifblag, brdnev, primitak - StariPrimitak, izdatak - StariIzdatak, razdoblje);
        } else {
            DodajPrometDnevnika(blag, staraBlagajna, stariDnevnik, -StariPrimitak, -StariIzdatak);
            DodajPrometDnevnika(blag, sifblag, brdnev, primitak, izdatak, razdoblje);
        }
    } else {
        DodajPrometDnevnika(blag, sifblag, brdnev, primitak, izdatak, razdoblje);
    }
    ZadnjiOpis = polje("Opis")->AsString();
}

// --- deletion and the reconcile --------------------------------------------------------------

void Tfm2300100DneBlag::bbBrisanjeClick(TObject*)
{
    TTable* p = Pregled();
    p->Refresh();
    if (p->IsEmpty()) return;
    const int sifblag = Cijeli(p->FieldByName("Sifblag"));
    const int brdnev = Cijeli(p->FieldByName("Brdnev"));
    if (DnevnikPrenesen(pregled_.taDneGk, sifblag, brdnev)) {
        if (!SmijeMijenjati("Brisanje")) return;
    } else if (PorukaDlg({"Upozorenje", "upozorenje"}, {"&Odustani", "&Briši"}, "Brisanje tekućeg dokumenta?!") != 2) {
        return;
    }
    if (!ZakljucajTablice({Brava()})) return;
    try {
        Transakcija transakcija(p);
        p->Edit();  // the record lock: an item another workstation edits is not deleted
        DodajPrometDnevnika(uredjivanje_.taBlag,
                            sifblag,
                            brdnev,
                            -IznosPolja(p->FieldByName("Primitak")),
                            -IznosPolja(p->FieldByName("Izdatak")));
        p->Delete();
        transakcija.Potvrdi();
    } catch (const std::exception&) {
        if (p->State() != dsBrowse) p->Cancel();
        OtkljucajTablice({Brava()});
        p->Refresh();
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
        return;
    }
    OtkljucajTablice({Brava()});
    PustiZvuk("brisanje_jednog_zapisa");
    PrikaziPrometPregleda();
}

void Tfm2300100DneBlag::bbUskladClick(TObject*)
{
    if (PorukaDlg({"Obavijest"},
                  {"Usklađivanje", "Prekid"},
                  "Usklađivanje podataka o prometu dnevnika i blagajni sa stvarnim stanjem ako podaci nisu ispravni, "
                  "istovremeno slaganje rednih brojeva dnevnika!") != 1)
        return;
    if (!ZakljucajTablice({Brava()})) return;
    CekajProzor("otvori", {"Pričekajte...", "Usklađivanje u toku!"});
    try {
        UskladiPromet(uredjivanje_.taBlag, Trazenje());
    } catch (const std::exception&) {
        CekajProzor("zatvori", {});
        OtkljucajTablice({Brava()});
        PorukaDlg({"Obavijest"}, {"OK"}, "Usklađivanje nije provedeno, podaci su ostali kakvi su bili!");
        return;
    }
    CekajProzor("zatvori", {});
    OtkljucajTablice({Brava()});
    Pregled()->Refresh();
    PrikaziPrometPregleda();
    PorukaDlg({"Obavijest"}, {"OK"}, "Usklađivanje je uspješno završeno!");
}

}  // namespace kontaro
