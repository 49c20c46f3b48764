// The journal of a ledger.
#include "kontaro/subledgers/DnevnikSaldakonti.h"

#include "kontaro/common/_0010100Pozivi.h"

#include "kontaro/subledgers/OkvirPregleda.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Shows the journal of one ledger side in a grid, with search, ordering and turnover, and
// registers a form class for each side. strana_ selects the document table, which is opened
// through three cursors: pregled_ feeds the grid, trazi_ searches and promet_ serves the turnover.
// A search therefore changes index and position on its own cursor, and the grid is moved
// afterwards by the Knjizenje value found. The calculated columns come from izracun_, which has to
// exist before the grid's table opens.
const bool registrirane = RegistrirajKlasu<Tfm2100600DnevnikKup>("Tfm2100600DnevnikKup") &&
                          RegistrirajKlasu<Tfm2200600DnevnikDob>("Tfm2200600DnevnikDob");

}  // namespace

TTable* TfmDnevnikSaldakonti::Pregled() const
{
    return pregled_.Tablica("ta" + strana_.dokumenti);
}

TfmDnevnikSaldakonti::TfmDnevnikSaldakonti(TComponent* AOwner, const StranaSaldakonti& strana)
    : TForm(AOwner),
      strana_(strana)
{
    PostaviFormuPregleda(
        this, strana, "fm2100600DnevnikKup", "fm2200600DnevnikDob", "pregled dnevnika", 210060000, 900, 560);

    const OkvirPregleda okvir = NapraviOkvirPregleda(this,
                                                     {"knjiženje", "datum knjiženja", "naziv dokumenta ; broj"},
                                                     "grdStavke",
                                                     pregled_.Izvor("ds" + strana.dokumenti),
                                                     62);
    DBNavigator1 = okvir.navigator;
    cbTrazi = okvir.cbTrazi;
    edTrazi = okvir.edTrazi;
    grdStavke = okvir.grid;
    promet = NapraviPanelPrometa(this, okvir.pageTabela, strana, false);
    bbIspis = TipkaPregleda(this, okvir.paTipke, "bbIspis", "Iz&vještaji", 8, 4, "Poziv prozora sa popisom izvještaja");
    bbIzlaz = TipkaPregleda(this, okvir.paTipke, "bbIzlaz", "I&zlaz", 8, 32, "Prekid rada i izlaz iz prozora");
    rgRedoslijed = RedoslijedPregleda(this, okvir.paTipke, "Redoslijed po", {"knjiženju", "datumu"}, 100, 4);
    StupciDokumenata(grdStavke, strana.partner);

    TTable* p = Pregled();
    p->ReadOnly = true;
    izracun_ = std::make_unique<TIzracunDokumenta>(strana, 0, true);
    // Attached before OtvoriTablice, because the event can fire as soon as records are read.
    p->OnCalcFields = [this](TDataSet& d) { izracun_->Izracunaj(d); };
    OtvoriTablice({trazi_.taVri_sif}, PutSkupne);
    OtvoriTablice({p, promet_.Tablica("ta" + strana.dokumenti), trazi_.Tablica("ta" + strana.dokumenti)}, PutGodine);
    // edTraziChange looks up document types by the pair of Sifrarnik and name, which needs this
    // index.
    trazi_.taVri_sif->SetIndexName("sifrarnik_naziv");
    // Starts at the end of the journal instead of its first entry.
    p->Last();

    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    rgRedoslijed->OnClick = [this](TObject* s) { rgRedoslijedClick(s); };
    promet.bbPrometDnevnika->OnClick = [this](TObject* s) { bbPrometDnevnikaClick(s); };
    bbIspis->OnClick = [this](TObject*) { IzvjestajiSaldakonti(strana_, 0); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    PonasanjePregleda(this, edTrazi, [this] { Pregled()->Refresh(); });
    if (Screen->Width() < 810) VelicinaForme(this, 3);
}

TfmDnevnikSaldakonti::~TfmDnevnikSaldakonti()
{
    // Members are destroyed before the TForm base and the controls it owns, so the grid and
    // navigator must let go of the data source first.
    grdStavke->SetDataSource(nullptr);
    DBNavigator1->SetDataSource(nullptr);
    // The handler calls izracun_, so it is detached before that object goes.
    Pregled()->OnCalcFields = nullptr;
}

void TfmDnevnikSaldakonti::rgRedoslijedClick(TObject*)
{
    // Without a selection the index is -1, which falls into the same order as the first item.
    Pregled()->SetIndexName(rgRedoslijed->ItemIndex() == 1 ? "datum" : "");
}

void TfmDnevnikSaldakonti::edTraziChange(TObject*)
{
    try {
        TTable* t = trazi_.Tablica("ta" + strana_.dokumenti);
        // Brings in entries posted since the last search.
        t->Refresh();
        if (t->IsEmpty()) return;
        const std::string tekst = edTrazi->Text();
        switch (cbTrazi->ItemIndex()) {
            case 0:
                t->SetIndexName("");
                t->FindNearest({Variant(CijeliBroj(tekst))});
                break;
            case 1:
                t->SetIndexName("datum");
                t->FindNearest({Variant(StrToDate(tekst))});
                break;
            case 2: {
                const NazivIBroj nb = RastaviNazivIBroj(tekst);
                TTable* v = trazi_.taVri_sif;
                v->FindNearest({Variant(strana_.vrsteDokumenata), Variant(nb.naziv)});
                // FindNearest moves on to the next key when the name has no match, which may
                // already belong to another Sifrarnik; its code would be no document type of this
                // ledger.
                if (v->Eof() || v->FieldByName("Sifrarnik")->AsString() != strana_.vrsteDokumenata) return;
                t->SetIndexName("dokument_godina_broj");
                // The values follow the index order of type, year and number, and the search stays
                // within the current year.
                t->FindNearest({v->FieldByName("Sifra")->Value(), Variant(StrToInt(TekucaGodina)), Variant(nb.broj)});
                break;
            }
            default: return;
        }
        // Knjizenje identifies the row whichever order the grid is in, so the chosen order is
        // kept.
        if (!t->Eof()) Pregled()->Locate("Knjizenje", {t->FieldByName("Knjizenje")->Value()});
    } catch (const std::exception&) {
        // a text that forms no number or date: the grid stays where it was
    }
}

void TfmDnevnikSaldakonti::bbPrometDnevnikaClick(TObject*)
{
    // Works on its own cursor, so the grid keeps its row while the turnover is worked out.
    IzracunajPrometDnevnika(strana_, promet_.Tablica("ta" + strana_.dokumenti), promet);
}

}  // namespace kontaro
