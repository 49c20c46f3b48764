// The values of the code lists (`vri_sif`).
#include "kontaro/registers/_0001700Vri_sif.h"

#include "kontaro/common/IspisPopisa.h"
#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {

// Edits and prints the values of one code list, or of all lists when sifrarnik_ is empty.
// PokreniSifrarnik sets that mode, reads the list's Pop_sif row for title, protections and visible
// fields, narrows the browse table and then starts the base form. For a new record NoviKljuc must
// run before Zadano and PoljeNaziva, since it leaves them the chosen list and the focus flag.
// Next-code, duplicate and nearest-match searches use the Trazenje table, so the browse table
// moves only when Trazi locates the row found. The print class works on its own tables.
const bool registrirana = RegistrirajFormu(
    "Tfm0001700Vri_sif", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm0001700Vri_sif(vlasnik); });

OpisRegistra OpisVrijednosti()
{
    OpisRegistra o;
    o.tablica = "Vri_sif";
    o.put = PutSkupne;
    o.primarni = {"Sifrarnik", "Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "Naziv";
    o.indeks = "sifrarnik_naziv";
    o.trazenje = {{"naziv", "sifrarnik_naziv"}, {"šifru", ""}};
    o.redoslijed = {{"šifri", ""}, {"nazivu", "sifrarnik_naziv"}};
    o.imeRedoslijeda = "rgRedoslijed";
    o.brava = "_lockSkupne";
    o.naslovGreskeSpremanja = {"", "greska"};
    o.helpContext = 170000;
    return o;
}

}  // namespace

Tfm0001700Vri_sif::Tfm0001700Vri_sif(TComponent* AOwner) : TfmRegistar(AOwner, OpisVrijednosti())
{
    // The description names sifrarnik_naziv as the index; the table being edited goes on the
    // primary key instead.
    Uredjivanje()->SetIndexName("");
    gbRedoslijed->SetCaption("Redoslijed po");
    // PokreniSifrarnik searches this table, so it has to be open before the first entry.
    OtvoriTablicu(pregled_.taPop_sif, PutSkupne);
    // A Tip other than 1 reads as standard. The Refresh after this recalculates rows fetched
    // before the handler was set, which would otherwise lack cfTip.
    pregled_.taVri_sif->OnCalcFields = [this](TDataSet&) {
        pregled_.taVri_sifcfTip->SetAsString(pregled_.taVri_sifTip->AsInteger() == 1 ? "Izvod banke" : "Standardni");
    };
    pregled_.taVri_sif->Refresh();

    DodajStupac("Sifrarnik", "Šifrarnik");
    DodajStupac("Sifra", "Šifra");
    DodajStupac("Naziv", "Naziv");
    DodajStupac("Skr_naziv", "Skr. naziv");
    DodajStupac("Konto", "Konto");
    DodajStupac("cfTip", "Tip");
    DodajStupac("Zasticen", "Zaštićen");

    DodajPolje("Sifrarnik", "Šifrarnik", 140, 12, 160);
    lbSifrarnik = dynamic_cast<TLabel*>(FindComponent("lbSifrarnik"));
    DodajPolje("Sifra", "Šifra", 140, 40, 60);
    DodajPolje("Naziv", "Naziv", 140, 68, 300);
    DodajPolje("Skr_naziv", "Skraćeni naziv", 140, 96, 60);
    DodajPolje("Konto", "Konto", 140, 124, 100);
    rgTip = MakeControl<TDBRadioGroup>(this, sbEkran, "rgTip", 460, 8, 160, 60);
    rgTip->SetCaption("Tip dokumenta");
    rgTip->Items().Add("standardni ");
    rgTip->Items().Add("izvod banke");
    // Values pair with Items by position: the second choice stores 1, the number the cfTip
    // calculation tests for.
    rgTip->Values().Add("0");
    rgTip->Values().Add("1");
    rgTip->SetDataField("Tip");
    cbZasticen = MakeControl<TDBCheckBox>(this, sbEkran, "cbZasticen", 460, 76, 120, 17);
    cbZasticen->SetCaption("Zaštićen");
    cbZasticen->SetDataField("Zasticen");
    paTekst = MakeControl<TPanel>(this, sbEkran, "paTekst", 16, 156, 604, 150);
    reTekst = MakeControl<TDBRichEdit>(this, paTekst, "reTekst", 4, 4, 596, 142);
    reTekst->SetDataField("Tekst");
    reTekst->ReadOnly = true;
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}


// Shows as well as hides, depending on vidljivo. Parts that don't exist are skipped, so the call
// also works for cfTip, which has a grid column but no edit field.
void Tfm0001700Vri_sif::Sakrij(const std::string& polje, bool vidljivo)
{
    if (TComponent* l = FindComponent("lb" + polje)) static_cast<TControl*>(l)->SetVisible(vidljivo);
    if (TDBEdit* e = Polje(polje)) e->SetVisible(vidljivo);
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (SameText(DBGrid1->Columns()[i]->FieldName, polje)) DBGrid1->Columns()[i]->Visible = vidljivo;
}

// One value is enough for the range because both indexes in use begin with Sifrarnik. With no list
// the cancelled range leaves all rows in view.
void Tfm0001700Vri_sif::OgraniciNaPopis(TTable* t)
{
    t->CancelRange();
    if (!sifrarnik_.empty()) t->SetRange({Variant(sifrarnik_)}, {Variant(sifrarnik_)});
}

void Tfm0001700Vri_sif::PokreniVrstu(const Variant& kljuc, const UlazForme& ulaz)
{
    PokreniSifrarnik(kljuc.IsNull() ? std::string() : kljuc.AsString(), ulaz.nacin, ulaz.pozivatelj);
}

void Tfm0001700Vri_sif::PokreniSifrarnik(const std::string& Sifrarnik, const std::string& Nacin,
                                         TCustomForm* Pozivatelj)
{
    sifrarnik_ = Sifrarnik;
    std::string naslov = "Svi šifrarnici";
    // Cleared first because a list without a catalogue row sets none of them below. With
    // korisnikPrvi_ at 0 the lowest-code check then refuses only negative codes.
    zasticenUnos_ = zasticenIzmjena_ = zasticenBrisanje_ = false;
    korisnikPrvi_ = 0;
    if (!sifrarnik_.empty()) {
        TData& d = pregled_;
        if (NadjiPoIndeksu(d.taPop_sif, "", {Variant(sifrarnik_)})) {
            naslov = d.taPop_sifNaziv->AsString();
            if (d.taPop_sifHelpContext->AsInteger() != 0) HelpContext = int(d.taPop_sifHelpContext->AsInteger());
            zasticenUnos_ = d.taPop_sifZasticen_unos->AsBoolean();
            zasticenIzmjena_ = d.taPop_sifZasticen_izmjena->AsBoolean();
            zasticenBrisanje_ = d.taPop_sifZasticen_brisanje->AsBoolean();
            korisnikPrvi_ = int(d.taPop_sifKorisnik_prvi->AsInteger());
            Sakrij("Skr_naziv", d.taPop_sifLskr_naziv->AsBoolean());
            Sakrij("Konto", d.taPop_sifLkonto->AsBoolean());
            paTekst->SetVisible(d.taPop_sifLtekst->AsBoolean());
            rgTip->SetVisible(d.taPop_sifLTip->AsBoolean());
            Sakrij("cfTip", d.taPop_sifLTip->AsBoolean());
        } else {
            // Without a catalogue row the key serves as the title, and the optional fields keep
            // their current visibility.
            naslov = sifrarnik_;
        }
        OgraniciNaPopis(Pregled());
        Sakrij("Sifrarnik", false);
        Sakrij("Zasticen", false);
        cbZasticen->SetVisible(false);
    } else {
        Pregled()->CancelRange();
        Pregled()->First();
    }
    SetCaption(naslov);
    // The caller is passed on only when the window is not in ordinary use. Pokreni comes last, so
    // the range, visibility and protections are in place when the base class takes over.
    UlazForme ulaz{Nacin, {}, ObicnaUporaba(Nacin) ? nullptr : Pozivatelj, false};
    TfmRegistar::Pokreni(ulaz);
}

void Tfm0001700Vri_sif::NakonStanja(bool uredjuje)
{
    if (gbRedoslijed) gbRedoslijed->SetEnabled(true);
    // The text is kept enabled and only switched to read-only, so a long one can still be scrolled
    // while browsing.
    reTekst->SetEnabled(true);
    reTekst->ReadOnly = !uredjuje;
    if (!uredjuje) {
        // The list's protections matter only while browsing, when these buttons start an
        // operation.
        bbUnos->SetEnabled(!zasticenUnos_);
        bbIzmjena->SetEnabled(!zasticenIzmjena_);
        bbBrisanje->SetEnabled(!zasticenBrisanje_);
        return;
    }
    // A protected record keeps its code when the window is open for one list; in the window of all
    // lists the code stays editable.
    const bool zasticen = !sifrarnik_.empty() && Uredjivanje()->FieldByName("Zasticen")->AsBoolean();
    if (TDBEdit* sifra = Polje("Sifra")) sifra->SetEnabled(!zasticen);
}

// With all lists shown the user can type the list's name, so it must come from the record and not
// from the window.
std::string Tfm0001700Vri_sif::PopisZapisa() const
{
    return sifrarnik_.empty() ? Uredjivanje()->FieldByName("Sifrarnik")->AsString() : sifrarnik_;
}

int Tfm0001700Vri_sif::SljedecaSifra(const std::string& sifrarnik)
{
    TTable* t = Trazenje();
    t->SetIndexName("");
    t->CancelRange();
    // Brings in rows added since the last read, so that the next code is not worked out from old
    // data.
    t->Refresh();
    t->SetRange({Variant(sifrarnik)}, {Variant(sifrarnik)});
    int sifra = 1;
    if (!t->IsEmpty()) {
        // In primary key order the last row of the range holds the list's highest code: codes 1, 2
        // and 7 give 8, and gaps are not filled.
        t->Last();
        sifra = int(t->FieldByName("Sifra")->AsInteger()) + 1;
    }
    // Trazenje is shared with the searches and duplicate checks, which need to see every list
    // again.
    t->CancelRange();
    return sifra;
}

Variant Tfm0001700Vri_sif::NoviKljuc()
{
    // Cleared for each new record, as the flag may still be set from an earlier insert.
    fokusNaPopis_ = false;
    std::string popis = sifrarnik_;
    if (popis.empty()) {
        if (Pregled()->IsEmpty()) {
            fokusNaPopis_ = true;  // no row at all: the user types the list
            return Variant(1);
        }
        // In the window of all lists a new record joins the list of the current row.
        popis = Pregled()->FieldByName("Sifrarnik")->AsString();
    }
    noviPopis_ = popis;
    return Variant(SljedecaSifra(popis));
}

void Tfm0001700Vri_sif::Zadano()
{
    TTable* u = Uredjivanje();
    // When the user is to type the list, noviPopis_ was not set for this record and may hold the
    // list of an earlier one.
    if (!fokusNaPopis_) u->FieldByName("Sifrarnik")->SetAsString(noviPopis_);
    u->FieldByName("Zasticen")->SetAsBoolean(false);
    u->FieldByName("Tip")->SetAsInteger(0);
}

TWinControl* Tfm0001700Vri_sif::PoljeNaziva() const
{
    // The flag outlives the insert, so the state is tested too; a later edit then starts in Naziv.
    if (fokusNaPopis_ && Stanje() == dsInsert) return Polje("Sifrarnik");
    return Polje("Naziv");
}

void Tfm0001700Vri_sif::Provjere()
{
    TTable* u = Uredjivanje();
    const std::string popis = PopisZapisa();
    TField* sifra = u->FieldByName("Sifra");
    if (sifra->IsNull() || sifra->AsString().empty())
        Odbij("Neispravan unos u polje šifra, niste upisali podatak", Polje("Sifra"));
    if (!(sifra->Value() == StaraSifra)) {
        // With korisnikPrvi_ at 100, code 99 is refused and 100 is accepted. The window of all
        // lists has no such limit.
        if (!sifrarnik_.empty() && sifra->AsInteger() < korisnikPrvi_)
            Odbij("Kao korisnik koristite šifre od " + std::to_string(korisnikPrvi_) + " na dalje!", Polje("Sifra"));
        // A code already taken is replaced rather than refused: in a list with codes 1 to 5,
        // typing 3 gives 6. The checks on the name still follow.
        if (PostojiKljuc(Trazenje(), "", {Variant(popis), sifra->Value()})) {
            sifra->SetAsInteger(SljedecaSifra(popis));
            FokusNa(Polje("Naziv"));
        }
    }
    const std::string naziv = u->FieldByName("Naziv")->AsString();
    if (naziv.empty()) Odbij("Neispravan unos, niste upisali podatak", Polje("Naziv"));
    // A name must be unique only within its list, and an unchanged one is skipped because it would
    // find its own record.
    if (!(Variant(naziv) == StariNaziv) &&
        PostojiKljuc(Trazenje(), "sifrarnik_naziv", {Variant(popis), Variant(naziv)}))
        Odbij("Naziv već postoji", Polje("Naziv"));
}

bool Tfm0001700Vri_sif::MozeBrisati()
{
    // Protection stops deletion only in a window opened for one list.
    if (!sifrarnik_.empty() && Pregled()->FieldByName("Zasticen")->AsBoolean()) {
        PorukaDlg({"", "upozorenje"}, {"OK"}, "Podatak je zaštićen od promjena!");
        return false;
    }
    return true;
}

void Tfm0001700Vri_sif::Trazi(const std::string& tekst)
{
    TTable* t = Trazenje();
    // Item 1 is the search by code, the second entry in OpisVrijednosti; any other index counts as
    // a search by name.
    const bool poNazivu = cbTrazi->ItemIndex() != 1;
    if (sifrarnik_.empty()) {
        // With a single value only the index's first field is compared, so here the text is
        // matched against the list's key.
        NadjiNajblizi(t, "sifrarnik_naziv", {Variant(tekst)});
    } else if (poNazivu) {
        NadjiNajblizi(t, "sifrarnik_naziv", {Variant(sifrarnik_), Variant(tekst)});
    } else {
        NadjiNajblizi(t, "", {Variant(sifrarnik_), Variant(std::stoi(tekst))});
    }
    // Carries the row found over to the browse table by its full key, leaving that table's own
    // order and range as they are.
    Pregled()->Locate("Sifrarnik;Sifra", {t->FieldByName("Sifrarnik")->Value(), t->FieldByName("Sifra")->Value()});
}

void Tfm0001700Vri_sif::Redoslijed(int izbor)
{
    Pregled()->SetIndexName(izbor == 0 ? "" : "sifrarnik_naziv");
    // A range is expressed in the fields of the active index, so it is set anew after the index
    // changes.
    OgraniciNaPopis(Pregled());
}

void Tfm0001700Vri_sif::Ispis()
{
    Tfm0001701Vri_sifIspis ispis;
    ispis.PostaviSifrarnik(sifrarnik_);
    ispis.Prikazi();
}

// ---------------------------------------------------------------------------

Tfm0001701Vri_sifIspis::Tfm0001701Vri_sifIspis()
{
    OtvoriTablice({podaci_.taVri_sif, podaci_.taPop_sif}, PutSkupne);
    // Grouping needs the rows of a list next to each other, which primary key order gives.
    podaci_.taVri_sif->SetIndexName("");
    ispis_ = std::make_unique<TIspisPopisa>("Popis vrijednosti šifrarnika", podaci_.taVri_sif);
    ispis_->DodajGrupu("Sifrarnik");
    ispis_->DodajStupac("Sifra", "Šifra", 15);
    ispis_->DodajStupac("Naziv", "Naziv", 80);
    ispis_->DodajStupac("Skr_naziv", "Skr. naziv", 20);
    ispis_->DodajStupac("Konto", "Konto", 25);
    ispis_->DodajStupac("Zasticen", "Zaštićen", 20);
    ispis_->DodajTekst("Tekst");
    // Starts with all lists, so Prikazi can be called without choosing one.
    PostaviSifrarnik("");
}

// Defined here because the header only forward-declares TIspisPopisa, and unique_ptr needs the
// complete type to delete it.
Tfm0001701Vri_sifIspis::~Tfm0001701Vri_sifIspis() = default;

// May be called repeatedly: both branches set the title, the group, the text band and the same
// three columns, so nothing carries over from the previous choice.
void Tfm0001701Vri_sifIspis::PostaviSifrarnik(const std::string& Sifrarnik)
{
    TTable* v = podaci_.taVri_sif;
    v->CancelRange();
    TIspisPopisa& i = *ispis_;
    // Finds the heading and detail controls by prefix plus field name, for example qrdbKonto, and
    // skips those that don't exist.
    const auto prikazi = [&i](const char* polje, bool vidljivo) {
        for (const char* ime : {"qrl", "qrdb"})
            if (auto* k = i.qrbStupci->FindControl(std::string(ime) + polje)) k->Enabled = vidljivo;
        if (auto* k = i.qrbDetalj->FindControl(std::string("qrdb") + polje)) k->Enabled = vidljivo;
    };
    if (Sifrarnik.empty()) {
        i.PostaviNaslov("Svi šifrarnici");
        i.qrgGrupa->Enabled = true;
        i.qrbTekst->Enabled = false;
        for (const char* polje : {"Skr_naziv", "Konto", "Zasticen"}) prikazi(polje, true);
        return;
    }
    v->SetRange({Variant(Sifrarnik)}, {Variant(Sifrarnik)});
    i.qrgGrupa->Enabled = false;
    prikazi("Zasticen", false);
    TData& d = podaci_;
    // The nadjen tests below keep the row's flags from being read after a failed search. A list
    // without a catalogue row prints under its key, without text, short name or account.
    const bool nadjen = NadjiPoIndeksu(d.taPop_sif, "", {Variant(Sifrarnik)});
    i.PostaviNaslov(nadjen ? d.taPop_sifNaziv->AsString() : Sifrarnik);
    i.qrbTekst->Enabled = nadjen && d.taPop_sifLtekst->AsBoolean();
    prikazi("Skr_naziv", nadjen && d.taPop_sifLskr_naziv->AsBoolean());
    prikazi("Konto", nadjen && d.taPop_sifLkonto->AsBoolean());
}

void Tfm0001701Vri_sifIspis::Prikazi()
{
    ispis_->Prikazi();
}

}  // namespace kontaro
