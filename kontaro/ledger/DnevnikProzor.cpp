// The journal window: its tables, modes and state texts, entry, search,
// order, the calculated columns and the picker hand-back.
#include "kontaro/ledger/Dnevnik.h"

#include "kontaro/common/Registar.h"
#include "kontaro/common/StanjeGlave.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// The initialiser runs when the program's statics are built and hands over a factory under the
// class name. The window it makes belongs to the owner passed in.
const bool registrirana = RegistrirajFormu(
    "Tfm2000100Dnegk", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm2000100Dnegk(vlasnik); });

}  // namespace

// Handlers are attached before the tables open, because opening already fires them. The mode is
// set after opening, since it refreshes the controls from table data.
Tfm2000100Dnegk::Tfm2000100Dnegk(TComponent* AOwner) : TForm(AOwner)
{
    (void)registrirana;
    NapraviProzor();
    // In both sets the lines follow their header through Knjizenje, so moving the header alone
    // changes which lines are seen. Both sets also share one calculation for the line columns.
    for (TData* d : {&pregled_, &uredjivanje_}) {
        d->taStavGk->SetIndexName("knjizenje_redbr");
        d->taStavGk->SetMasterSource(d->dsDneGk);
        d->taStavGk->SetMasterFields("Knjizenje");
        d->taDneGk->SetIndexName("");
        d->taStavGk->OnCalcFields = [this](TDataSet& s) { IzracunajStavku(s); };
    }
    pregled_.taDneGk->OnCalcFields = [this](TDataSet& g) { IzracunajDokument(g); };
    // A null field means the record as a whole changed, such as a move to another row; a change to
    // a single field does not recalculate the turnover.
    pregled_.dsDneGk->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje) PrikaziPromet();
    };
    uredjivanje_.dsDneGk->OnStateChange = [this](TDataSource&) { PostaviStanjeGlave(); };
    // BeforePost runs ahead of the write, so an exception thrown by the check keeps the record
    // from being posted. The line table below works the same way.
    uredjivanje_.taDneGk->BeforePost = [this](TDataSet&) { ProvjeriGlavu(); };
    uredjivanje_.dsStavGk->OnStateChange = [this](TDataSource&) { PostaviStanjeStavke(); };
    uredjivanje_.taStavGk->BeforePost = [this](TDataSet&) { ProvjeriStavku(); };
    for (TData* d : {&pregled_, &uredjivanje_})
        d->dsStavGk->OnDataChange = [this](TDataSource&, TField* polje) {
            if (!polje || polje->FieldName() == "Kd_tip") drgKd_tipChange(nullptr);
        };

    jedinice_ = CitajPrekidac("gk_jedinice", "").AsBoolean();
    // Without units their four controls are hidden and the closing label and field move into the
    // freed place; the field keeps its own size, the label takes the unit label's width.
    if (!jedinice_) {
        for (TControl* c : std::initializer_list<TControl*>{lbJedinica, deJedinica, btJedinica, edJedinica})
            c->SetVisible(false);
        lbZatvaranje->SetBounds(lbJedinica->Left(), lbJedinica->Top(), lbJedinica->Width(), lbZatvaranje->Height());
        deKd_zatvaranje->SetBounds(
            deJedinica->Left(), deJedinica->Top(), deKd_zatvaranje->Width(), deKd_zatvaranje->Height());
    }
    OtvoriTabliceProzora();

    PostaviNacin(nrPregled);
    SetCaption("Dnevnik financijskog knjigovodstva - glavna knjiga");
    PageControl->SetActivePage(pageTabela);
    cbTrazi->SetItemIndex(0);
    rgRedoslijed->SetItemIndex(0);
    rgRedoslijedClick(rgRedoslijed);
    // Has to follow the choice of order, so that the window opens on the last document in that
    // order.
    pregled_.taDneGk->Last();
    if (Screen->Width() < 810) {
        try {
            // The abort is caught here because an exception leaving a constructor would destroy
            // the window being built.
            VelicinaForme(this, 3);
        } catch (const EAbort&) {
            // maximised: the creation ends here
        }
    }
}

// The data sets are members and are destroyed after this body but before the TForm base. Controls
// and handlers still tied to them would reach freed objects, so each link is cut here first.
Tfm2000100Dnegk::~Tfm2000100Dnegk()
{
    ZaboraviIzborZa(this);
    // The copies go before the controls: nothing may answer their last events.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* e = dynamic_cast<TCustomEdit*>(Components(i))) e->OnChange = nullptr;
    drgKd_tip->OnClick = nullptr;
    PostaviIzvorPodataka(nullptr, paGlava);
    PostaviIzvorPodataka(nullptr, paStavke);
    for (TDBGrid* g : {grdGlava, grdStavke, grdStavkeEkran}) g->SetDataSource(nullptr);
    for (TDBNavigator* n : {DBNavigator1, DBNavigator2}) n->SetDataSource(nullptr);
    for (TData* d : {&pregled_, &uredjivanje_}) {
        d->dsStavGk->OnDataChange = nullptr;
        d->dsStavGk->OnStateChange = nullptr;
        d->dsDneGk->OnStateChange = nullptr;
        d->dsDneGk->OnDataChange = nullptr;
        // Unties the lines from their header, so closing the header cannot make them look for a
        // new master row.
        d->taStavGk->SetMasterSource(nullptr);
    }
}

void Tfm2000100Dnegk::OtvoriTabliceProzora()
{
    // The registers first: opening the journal already calculates its rows.
    OtvoriTablice(
        {pregled_.taVri_sif, uredjivanje_.taVri_sif, trazenje_.taVri_sif, pregled_.taKonta, pregled_.taPartneri},
        PutSkupne);
    // Opened even when units are switched off, because IzracunajStavku looks up each line that has
    // a unit filled in.
    OtvoriTablice({pregled_.taJedinice}, PutSkupnePar);
    // The same journal tables open once per set, each with its own cursor. That lets a search or a
    // write run without moving the row shown in the grid.
    OtvoriTablice({pregled_.taDneGk,
                   pregled_.taStavGk,
                   pregled_.taDneKup,
                   pregled_.taDneDob,
                   pregled_.taLockFink,
                   pregled_.taLockKup,
                   pregled_.taLockDob,
                   uredjivanje_.taDneGk,
                   uredjivanje_.taStavGk,
                   trazenje_.taDneGk,
                   trazenje_.taStavGk,
                   trazenje_.taDneKup,
                   trazenje_.taDneDob,
                   protustavke_.taStavGk},
                  PutGodine);
}

// --- modes and state texts ---------------------------------------------------------

void Tfm2000100Dnegk::PostaviNacin(int nacin)
{
    // Stored first, because PostaviStanjeStavke and drgKd_tipChange read it below.
    nacinRada_ = nacin;
    // Browsing binds the controls to pregled_, the header mode to uredjivanje_. The line mode
    // rebinds nothing and keeps the set bound by the call before it, so it belongs after the
    // header mode.
    if (nacin != nrStavke) {
        const TData& d = nacin == nrPregled ? pregled_ : uredjivanje_;
        PostaviIzvorPodataka(d.dsDneGk, paGlava);
        PostaviIzvorPodataka(d.dsStavGk, paStavke);
        grdStavkeEkran->SetDataSource(d.dsStavGk);
        DBNavigator2->SetDataSource(d.dsStavGk);
        if (nacin == nrGlava) uredjivanje_.taStavGk->Refresh();
    }
    paGlava->SetEnabled(nacin == nrGlava);
    paTipkeGlava->SetVisible(nacin == nrGlava);
    paStavke->SetEnabled(nacin == nrStavke);
    paTipkeStavke->SetVisible(nacin == nrStavke);
    // Outside browsing these are off, so a new entry, a deletion, the exit button or a hand-back
    // cannot cut into work in progress.
    for (TControl* c : std::initializer_list<TControl*>{bbUnos, bbIzmjena, bbBrisanje, bbIzlaz, bbPrijenos})
        c->SetEnabled(nacin == nrPregled);
    // State changes that came before the line mode were ignored by PostaviStanjeStavke, so the
    // buttons are brought up to date here.
    if (nacin == nrStavke) PostaviStanjeStavke();
    drgKd_tipChange(nullptr);
}

void Tfm2000100Dnegk::PostaviStanjeGlave()
{
    const char* naziv = NazivStanjaGlave(uredjivanje_.taDneGk->State());
    // A state without a text of its own leaves the last one standing in the status bar.
    if (!naziv) return;
    sb->Panels()[0].Text = naziv;
    sb->Invalidate();
}

// Acts only in line mode, so the line table's events do not overwrite the header's text. An
// inactive table changes just the text; states other than browse, edit and insert change nothing.
void Tfm2000100Dnegk::PostaviStanjeStavke()
{
    if (nacinRada_ != nrStavke) return;
    const TDataSetState s = uredjivanje_.taStavGk->State();
    if (s == dsInactive) {
        sb->Panels()[0].Text = "Neaktivno";
        sb->Invalidate();
        return;
    }
    if (s != dsBrowse && s != dsEdit && s != dsInsert) return;
    // One flag drives two opposite groups. In dsEdit it is true: the fields and the save, next and
    // cancel buttons are on, while the grid, navigator and entry buttons are off, so the user
    // cannot leave the row halfway.
    const bool unos = s != dsBrowse;
    sb->Panels()[0].Text = s == dsBrowse ? "Pregled stavaka" : s == dsEdit ? "Izmjena stavke" : "Unos stavke";
    sb->Invalidate();
    for (int i = 0; i < paStavke->ControlCount(); ++i) {
        TControl* c = paStavke->Controls(i);
        // Labels and these three fields keep whatever enabled state they had. The loop covers
        // direct children of the panel only.
        if (dynamic_cast<TLabel*>(c) || c == edKonto || c == edJedinica || c == edKd_partner) continue;
        c->SetEnabled(unos);
    }
    grdStavkeEkran->SetEnabled(!unos);
    DBNavigator2->SetEnabled(!unos);
    for (TControl* c :
         std::initializer_list<TControl*>{bbUnosStavke, bbIzmjenaStavke, bbBrisanjeStavke, bbRenumStavaka})
        c->SetEnabled(!unos);
    for (TControl* c : std::initializer_list<TControl*>{bbSpremiStavke, bbSljedeciStavke, bbOdustaniStavke})
        c->SetEnabled(unos);
}

void Tfm2000100Dnegk::FokusNa(TWinControl* kontrola)
{
    // SetFocus on a hidden or disabled control raises an error, so such a control, or a null one,
    // is passed over quietly.
    if (kontrola && kontrola->CanFocus()) kontrola->SetFocus();
}

// --- calculated columns ------------------------------------------------------------

std::string Tfm2000100Dnegk::NazivDokumenta(const std::string& sifra) const
{
    // A blank or unknown code gives an empty text. The lookup moves the browsing set's register
    // cursor, as IzracunajDokument also does, so neither may rely on its position between calls.
    const std::string s = Trim(sifra);
    if (s.empty()) return "";
    TTable* vri = pregled_.taVri_sif;
    if (!vri->FindKey({Variant("dokum_gk"), Variant(std::int64_t(TekstUBroj(s)))})) return "";
    return vri->FieldByName("Naziv")->AsString();
}

// Fills the document name for one journal row. A code missing from the register still shows: 99
// becomes "Šifra dokumenta 99".
void Tfm2000100Dnegk::IzracunajDokument(TDataSet& glava)
{
    const TField* dokument = glava.FieldByName("Dokument");
    std::string naziv;
    if (!dokument->IsNull() && pregled_.taVri_sif->FindKey({Variant("dokum_gk"), dokument->Value()}))
        naziv = pregled_.taVri_sif->FieldByName("Naziv")->AsString();
    else
        naziv = "Šifra dokumenta " + (dokument->IsNull() ? std::string() : dokument->AsString());
    glava.FieldByName("cfdokument")->SetAsString(Copy(naziv, 1, 50));
}

// Serves both sets but looks names up in the registers of pregled_, so those must be open before
// either line table. A code that is not found is shown alone, without a name.
void Tfm2000100Dnegk::IzracunajStavku(TDataSet& st)
{
    const std::string konto = st.FieldByName("Konto")->AsString();
    std::string kontoNaziv = konto;
    if (!konto.empty() && pregled_.taKonta->FindKey({Variant(konto)}))
        kontoNaziv += " " + pregled_.taKonta->FieldByName("Naziv")->AsString();
    st.FieldByName("cfKontaNaziv")->SetAsString(Copy(kontoNaziv, 1, 120));

    const TField* j = st.FieldByName("Jedinica");
    std::string jedinica = j->IsNull() ? std::string() : j->AsString();
    if (!j->IsNull() && pregled_.taJedinice->FindKey({j->Value()}))
        jedinica += " " + pregled_.taJedinice->FieldByName("Naziv")->AsString();
    st.FieldByName("cfJediniceNaziv")->SetAsString(Copy(jedinica, 1, 40));

    // A missing type counts as 0 and shows the description as it is. Any type other than 0, 1 or 2
    // leaves the column empty.
    const std::int64_t tip = st.FieldByName("Kd_tip")->IsNull() ? 0 : st.FieldByName("Kd_tip")->AsInteger();
    const std::string opis = st.FieldByName("Opis")->AsString();
    std::string cfOpis;
    if (tip == 0) {
        cfOpis = opis;
    } else if (tip == 1 || tip == 2) {
        const TField* p = st.FieldByName("Kd_partner");
        // Example: type 2, partner 15 and the description "uplata" give "D 15 uplata" if the
        // partner is unknown; if found, the name and a comma come between the number and the
        // description.
        cfOpis = (tip == 1 ? "K " : "D ") + (p->IsNull() ? std::string() : p->AsString()) + " ";
        if (!p->IsNull() && pregled_.taPartneri->FindKey({p->Value()}))
            cfOpis += pregled_.taPartneri->FieldByName("Naziv")->AsString() + ", ";
        cfOpis += opis;
    }
    // The cut takes from the end, so the type letter and partner number survive and a long
    // description loses its tail.
    st.FieldByName("cfOpis")->SetAsString(Copy(cfOpis, 1, 80));
}

// --- entry, hand-back, other windows -----------------------------------------------

void Tfm2000100Dnegk::Pokreni(const UlazForme& ulaz)
{
    UlazDokumenta(*this, ulaz, pozivatelj_, bbPrijenos, edTrazi);
}

void Tfm2000100Dnegk::bbPrijenosClick(TObject*)
{
    TTable* p = pregled_.taDneGk;
    // What goes back is the key Knjizenje, not the document number, and null if the journal is
    // empty. It has to be set before the window returns to its caller.
    IzabranaVrijednost = p->IsEmpty() ? Variant::Null() : p->FieldByName("Knjizenje")->Value();
    VratiIzIzbornika(this, pozivatelj_);
}

void Tfm2000100Dnegk::bbIspisClick(TObject*)
{
    Pozovi2000102DnegkRepUpit(0);
}

void Tfm2000100Dnegk::bbKarticeClick(TObject*)
{
    Pozovi2000400Kartice();
}

// --- search and order --------------------------------------------------------------

void Tfm2000100Dnegk::edTraziChange(TObject*)
{
    try {
        TTable* p = pregled_.taDneGk;
        if (p->IsEmpty()) return;
        const std::string tekst = edTrazi->Text();
        TTable* t = trazenje_.taDneGk;
        t->CancelRange();
        switch (cbTrazi->ItemIndex()) {
            case 0: NadjiNajblizi(t, "", {Variant(std::int64_t(TekstUBroj(Trim(tekst))))}); break;
            case 1: NadjiNajblizi(t, "datum", {Variant(StrToDate(Trim(tekst)))}); break;
            case 2: {
                // Example: "Izvod; 12" splits into the name "Izvod" and the number 12. Without a
                // semicolon both parts hold the whole text.
                const std::size_t tocka = tekst.find(';');
                const std::string naziv = Trim(tocka == std::string::npos ? tekst : tekst.substr(0, tocka));
                const std::string brojDio = Trim(tocka == std::string::npos ? tekst : tekst.substr(tocka + 1));
                TTable* vri = trazenje_.taVri_sif;
                NadjiNajblizi(vri, "sifrarnik_naziv", {Variant("dokum_gk"), Variant(naziv)});
                // The code comes from the nearest name, not an exact one, so the beginning of a
                // name can be enough.
                const Variant sifra = vri->FieldByName("Sifra")->Value();
                std::int64_t broj = TekstUBroj(brojDio);
                // A missing number part counts as 1, which puts the search at the start of that
                // document type in the current year.
                if (broj == 0) broj = 1;
                NadjiNajblizi(
                    t, "dokument_godina_broj", {sifra, Variant(std::int64_t(TekstUBroj(TekucaGodina))), Variant(broj)});
                break;
            }
            default: return;
        }
        // A search that ran past the last row has nothing to show, and the grid keeps its place.
        // Locating by Knjizenje works in whichever order the grid is sorted.
        if (!t->IsEmpty() && !t->Eof()) p->Locate("Knjizenje", {t->FieldByName("Knjizenje")->Value()});
    } catch (const std::exception&) {
        // a text that is no number or date: the grid stays where it was
    }
}

// Changes the order of the browsing table only; the search table gets its index with each search.
// An index other than 1 or 2, including -1 for no choice, takes the last branch.
void Tfm2000100Dnegk::rgRedoslijedClick(TObject*)
{
    const int i = rgRedoslijed->ItemIndex();
    pregled_.taDneGk->SetIndexName(i == 1 ? "datum" : i == 2 ? "dokument_godina_broj" : "");
}

}  // namespace kontaro
