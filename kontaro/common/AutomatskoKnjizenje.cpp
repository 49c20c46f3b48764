// The frame of the windows that write one posting by program.
#include "kontaro/common/AutomatskoKnjizenje.h"

#include "kontaro/common/Registar.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {
// Lays out the dialog and checks its document code, leaving the posting itself to the derived
// windows. The constructor opens the reading tables; the derived window then adds the rows from
// the top down, passing the row returned by one method to the next, and ends with the note and
// buttons, which fix the height. While the user types, the document's name is looked up without
// complaint, whereas ProvjeriDokument is the strict check that stops a run. No click handler is
// given to bbPokreni here.
constexpr int kSirina = 520;
constexpr const char* kNapomena =
    "Napomena: nakon završenog automatskog zatvaranja potrebno je u dnevniku glavne knjige pronaći zadnje "
    "kniženje i kroz izmjenu prebaciti saldo zatvaranja na željena konta.";
}  // namespace

TfmAutomatskoKnjizenje::TfmAutomatskoKnjizenje(TComponent* AOwner, const std::string& naslov, int helpContext)
    : TForm(AOwner)
{
    SetCaption(naslov);
    HelpContext = helpContext;
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    SetBounds(0, 0, kSirina, 300);
    // Tables of citanje_ are opened here, while pisanje_ is left untouched. The name lookup and
    // the document check both need taVri_sif open.
    OtvoriTablice({citanje_.taVri_sif, citanje_.taKonta}, PutSkupne);
    OnActivate = [this](TObject*) { PreuzmiIzabranuVrijednost(this); };
    // The form is freed once it closes, so it has to be created on the heap and pointers to it
    // must not be used after that.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

TfmAutomatskoKnjizenje::~TfmAutomatskoKnjizenje()
{
    ZaboraviIzborZa(this);
}

TEdit* TfmAutomatskoKnjizenje::NatpisIPolje(const std::string& ime, const std::string& natpis, int lijevo, int vrh,
                                            int sirina)
{
    // The label's name is the edit's with its first two characters replaced, so "edDatum" gets
    // "lbDatum". The name passed in therefore needs a two-character prefix.
    auto* l = MakeControl<TLabel>(this, this, "lb" + ime.substr(2), lijevo, vrh, sirina + 200, 16);
    l->SetCaption(natpis);
    auto* e = MakeControl<TEdit>(this, this, ime, lijevo, vrh + 18, sirina, 22);
    e->TabStop = true;
    l->FocusControl = e;
    return e;
}

int TfmAutomatskoKnjizenje::NapraviDokument(int vrh, bool sIzbornikom)
{
    edDokum = NatpisIPolje("edDokum", "Dokument glavne knjige (temeljnica) za knjiženje", 16, vrh, 70);
    // With the button the name field starts at 118 and is 378 wide; without it, it starts at 90
    // and is 406 wide. Both end at 496, in line with the description field.
    int x = 90;
    if (sIzbornikom) {
        btDokum = MakeControl<TButton>(this, this, "btDokum", x, vrh + 18, 24, 22);
        btDokum->SetCaption("...");
        btDokum->TabStop = false;
        x += 28;
    }
    edDokumNaziv = MakeControl<TEdit>(this, this, "edDokumNaziv", x, vrh + 18, kSirina - x - 24, 22);
    edDokumNaziv->ReadOnly = true;
    edDokumNaziv->TabStop = false;
    edDokumNaziv->Color = clBtnFace;
    // One of the two branches must connect the code to its name: the picker's helper receives the
    // lookup as a callback, and without a picker the edit's own change event does the work.
    if (sIzbornikom)
        PoveziPoljeSifre(
            edDokum,
            btDokum,
            edDokumNaziv,
            [](const std::string& nacin) { Pozovi0001700Vri_sif("dokum_gk", nacin); },
            [this](const std::string& sifra) { return NazivDokumenta(sifra); });
    else
        edDokum->OnChange = [this](TObject* s) { edDokumChange(s); };
    return vrh + 50;
}

int TfmAutomatskoKnjizenje::NapraviDatumIOpis(int vrh)
{
    edDatum = NatpisIPolje("edDatum", "Datum knjiženja", 16, vrh, 100);
    edOpis = NatpisIPolje("edOpis", "Opis knjiženja", 130, vrh, kSirina - 130 - 24);
    edOpis->MaxLength = 80;
    return vrh + 50;
}

void TfmAutomatskoKnjizenje::NapraviNapomenuITipke(int vrh, const std::string& natpisPokretanja)
{
    lbNapomena = MakeControl<TLabel>(this, this, "lbNapomena", 16, vrh, kSirina - 40, 44);
    lbNapomena->AutoSize = false;
    lbNapomena->WordWrap = true;
    lbNapomena->SetCaption(kNapomena);
    const int tipke = vrh + 54;
    bbPokreni = MakeControl<TBitBtn>(this, this, "bbPokreni", kSirina - 240, tipke, 100, 27);
    // The component's name depends on an exact match of the caption, so rewording "Prijenos" also
    // changes the name to "bbZatvaranje". The member stays bbPokreni in both cases.
    bbPokreni->SetName(natpisPokretanja == "Prijenos" ? "bbPoSaldo" : "bbZatvaranje");
    bbPokreni->SetCaption(natpisPokretanja);
    bbPokreni->Default = true;
    bbPokreni->TabStop = true;
    bbIzlaz = MakeControl<TBitBtn>(this, this, "bbIzlaz", kSirina - 130, tipke, 100, 27);
    bbIzlaz->SetCaption("I&zlaz");
    bbIzlaz->TabStop = true;
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    // Replaces the provisional height of 300. With vrh at 100 the buttons start at 154 and the
    // window is 226 high.
    SetHeight(tipke + 72);
}

void TfmAutomatskoKnjizenje::edDokumChange(TObject*)
{
    std::string naziv;
    // Runs on each change of the text, so a failed lookup just leaves the name empty instead of
    // interrupting the typing.
    try {
        naziv = NazivDokumenta(edDokum->Text());
    } catch (const std::exception&) {}
    edDokumNaziv->SetText(naziv);
}

std::string TfmAutomatskoKnjizenje::NazivDokumenta(const std::string& sifra)
{
    int broj = 0;
    // Surrounding blanks are ignored; an empty or half-typed code gives an empty name and no
    // message. A successful parse moves the taVri_sif cursor.
    if (!TryStrToInt(Trim(sifra), broj)) return {};
    TTable* v = citanje_.taVri_sif;
    if (!v->FindKey({Variant("dokum_gk"), Variant(broj)})) return {};
    return v->FieldByName("Naziv")->AsString();
}

int TfmAutomatskoKnjizenje::ProvjeriDokument()
{
    // Has to come before StrToInt, which would raise its own conversion error on text that is no
    // number.
    ProvjeriBroj(edDokum);
    const int sifra = StrToInt(Trim(edDokum->Text()));
    // Picks up codes added to the list since the table was opened.
    citanje_.taVri_sif->Refresh();
    if (!citanje_.taVri_sif->FindKey({Variant("dokum_gk"), Variant(sifra)})) {
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Navedeni dokument ne postoji u popisu!");
        if (edDokum->CanFocus()) edDokum->SetFocus();
        // EAbort ends the run without a second message, so callers should let it pass and call
        // this check before writing anything.
        throw EAbort();
    }
    return sifra;
}

void TfmAutomatskoKnjizenje::Obavijest(const std::string& poruka)
{
    PorukaDlg({"Obavijest", "upozorenje"}, {"OK"}, poruka);
}

}  // namespace kontaro
