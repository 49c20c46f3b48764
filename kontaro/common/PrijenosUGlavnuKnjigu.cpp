// The transfer of a book's voucher to the general-ledger journal, and its window.
#include "kontaro/common/PrijenosUGlavnuKnjigu.h"

#include "kontaro/common/UpisKnjizenja.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

#include <optional>
#include <vector>

namespace kontaro {

namespace {

constexpr const char* kNapomena =
    "Napomena: nakon završenog automatskog prijenosa provjerite u glavnoj knjizi da li je prijenos uspješno "
    "proveden.";

// Keeps an empty unit distinct from 0, so a group can carry the empty value on to its journal
// lines; only the comparison of groups treats the two as equal.
std::optional<int> Jedinica(const TField* f)
{
    if (f->IsNull()) return std::nullopt;
    return int(f->AsInteger());
}

}  // namespace

// Fixes only the voucher code in the range, so the index orders what remains by voucher number and
// the last row holds the highest. With vouchers 1, 2 and 7 under the code the answer is 7.
int ZadnjaTemeljnica(TTable* stavke, int dokument)
{
    stavke->Refresh();
    stavke->CancelRange();
    stavke->SetIndexName("dokumTem_brojT_konto_oj");
    stavke->SetRange({Variant(dokument)}, {Variant(dokument)});
    int broj = 0;
    if (!stavke->IsEmpty()) {
        stavke->Last();
        broj = int(stavke->FieldByName("BrojTemeljnice")->AsInteger());
    }
    // The range goes but the index stays selected, which PrenesiTemeljnicu finds on the same
    // cursor and then does not set again.
    stavke->CancelRange();
    return broj;
}

bool TemeljnicaUGlavnojKnjizi(TTable* glave, int dokument, int godina, int broj)
{
    // FindKey searches inside an active range, so a leftover one could hide an existing head and
    // let a voucher be posted twice.
    glave->CancelRange();
    if (glave->IndexName() != "dokument_godina_broj") glave->SetIndexName("dokument_godina_broj");
    glave->Refresh();
    // The values follow the index's field order: code, year, number.
    return glave->FindKey({Variant(dokument), Variant(godina), Variant(broj)});
}

// Reads and checks everything first and writes only in UpisiKnjizenje near the end, so each
// refusal returns with the journal untouched. The order of the checks decides which outcome is
// reported when several apply.
IshodPrijenosa PrenesiTemeljnicu(TTable* stavke, TTable* glave, TTable* pisiGlave, TTable* pisiStavke,
                                 const PrijenosTemeljnice& p, int* stavakaUpisano)
{
    // Cleared before the first return, so a refusal or an exception leaves the caller with 0 and
    // not an old count.
    if (stavakaUpisano) *stavakaUpisano = 0;
    stavke->CancelRange();
    if (stavke->IndexName() != "dokumTem_brojT_konto_oj") stavke->SetIndexName("dokumTem_brojT_konto_oj");
    stavke->Refresh();
    stavke->SetRange({Variant(p.dokument), Variant(p.broj)}, {Variant(p.dokument), Variant(p.broj)});
    stavke->First();
    // Returning here leaves the range on the cursor; both functions that walk these lines cancel
    // it before they set their own.
    if (stavke->Eof()) return IshodPrijenosa::NemaTemeljnice;
    if (TemeljnicaUGlavnojKnjizi(glave, p.dokument, p.godina, p.broj)) return IshodPrijenosa::VecPrenesena;

    TField* konto = stavke->FieldByName("Konto");
    TField* jedinica = stavke->FieldByName("Jedinica");
    TField* duguje = stavke->FieldByName("Duguje");
    TField* potrazuje = stavke->FieldByName("Potrazuje");
    // One walk in account and unit order gives the totals and the groups.
    Currency ukupnoDuguje, ukupnoPotrazuje;
    // Tells lines without amounts from amounts that cancel out: debits of 100 and -100 end as
    // SaldoNula, while lines holding only zeros end as BezIznosa.
    bool imaIznosa = false;
    std::vector<StavkaKnjizenja> grupe;
    // Each line is compared only with the last group, so the index order must keep equal accounts
    // and units adjacent. Debits of 100 and 25 on one account and unit, then a credit of 125 on
    // another account, give two groups: 125 debit and 125 credit.
    for (; !stavke->Eof(); stavke->Next()) {
        const Currency d = IznosPolja(duguje), pot = IznosPolja(potrazuje);
        imaIznosa = imaIznosa || !d.IsZero() || !pot.IsZero();
        ukupnoDuguje = ukupnoDuguje + d;
        ukupnoPotrazuje = ukupnoPotrazuje + pot;
        const std::string k = konto->AsString();
        const std::optional<int> j = Jedinica(jedinica);
        // An empty unit and 0 both mean none: a document's lines and its storno's stay one group.
        if (grupe.empty() || grupe.back().konto != k || grupe.back().jedinica.value_or(0) != j.value_or(0))
            grupe.push_back({k, {}, {}, j, false});
        grupe.back().duguje = grupe.back().duguje + d;
        grupe.back().potrazuje = grupe.back().potrazuje + pot;
    }
    stavke->CancelRange();
    if (!imaIznosa) return IshodPrijenosa::BezIznosa;
    // Currency compares exactly, so a difference of 0.0001 is enough to refuse the voucher.
    if (ukupnoDuguje != ukupnoPotrazuje) return IshodPrijenosa::NijeUravnotezena;

    // Debits and credits of a group are never netted: a line for each side that has an amount.
    std::vector<StavkaKnjizenja> linije;
    // A group with 100 debit and 40 credit gives two lines, 100 and 40, not one of 60. A side that
    // sums to zero gives none, so a group can vanish altogether.
    for (const StavkaKnjizenja& g : grupe) {
        if (!g.duguje.IsZero()) linije.push_back({g.konto, g.duguje, {}, g.jedinica, false});
        if (!g.potrazuje.IsZero()) linije.push_back({g.konto, {}, g.potrazuje, g.jedinica, false});
    }
    if (linije.empty()) return IshodPrijenosa::SaldoNula;
    // The head is put together only once there are lines to write. The caller's locks must span
    // this read of the journal's heads and the write that follows.
    const GlavaKnjizenja glava{SljedeceKnjizenje(glave), p.dokument, p.godina, p.broj, p.datum};
    UpisiKnjizenje(pisiGlave, pisiStavke, glava, p.opis, linije);
    // Set after the write, so a count above 0 means that UpisiKnjizenje returned normally.
    if (stavakaUpisano) *stavakaUpisano = int(linije.size());
    return IshodPrijenosa::Prenesena;
}

// `opis` is read by name throughout and moved only in the last statement; moving it earlier would
// leave the later reads with emptied strings.
TfmPrijenosTemeljnice::TfmPrijenosTemeljnice(TComponent* AOwner, OpisPrijenosa opis)
    : TfmAutomatskoKnjizenje(AOwner, opis.naslov, opis.helpContext)
{
    // Table names are built as "ta" plus the kind's name, so "TemKup" opens taTemKup. The journal
    // is opened in both sets, so ranges and indexes set on the reading cursors do not disturb the
    // ones that append.
    OtvoriTablice({citanje_.Tablica("ta" + opis.stavke),
                   citanje_.taDneGk,
                   citanje_.taStavGk,
                   citanje_.Tablica("ta" + opis.brava),
                   citanje_.taLockFink,
                   pisanje_.taDneGk,
                   pisanje_.taStavGk},
                  PutGodine);
    lbObavijest = MakeControl<TLabel>(this, this, "lbObavijest", 16, 8, 480, 32);
    lbObavijest->AutoSize = false;
    lbObavijest->WordWrap = true;
    lbObavijest->Font().Style |= fsBold;
    lbObavijest->Font().Color = clRed;
    lbObavijest->SetCaption("");
    edBrojTemeljnice = NatpisIPolje("edBrojTemeljnice", "Broj temeljnice za prijenos u glavnu knjigu", 16, 44, 70);
    // `vrh` hands the vertical position from one building call to the next, so these calls must
    // keep their order.
    int vrh = NapraviDokument(94, false);
    // Read-only rather than disabled: a disabled edit would hide the code.
    edDokum->ReadOnly = true;
    edDokum->TabStop = false;
    edDokum->Color = clBtnFace;
    vrh = NapraviDatumIOpis(vrh);
    NapraviNapomenuITipke(vrh, "Prijenos");
    lbNapomena->SetCaption(kNapomena);
    bbPrijenos = bbPokreni;
    bbPrijenos->SetName("bbPrijenos");
    bbPrijenos->SetHint("Prijenos temeljnice u glavnu knjigu");
    bbPrijenos->ShowHint = true;
    bbPrijenos->OnClick = [this](TObject* s) { bbPrijenosClick(s); };
    bbIspis = MakeControl<TBitBtn>(this, this, "bbIspis", 16, bbPrijenos->Top(), 100, 27);
    bbIspis->SetCaption("Iz&vještaji");
    bbIspis->SetHint("Poziv prozora sa popisom izvještaja");
    bbIspis->ShowHint = true;
    // Looks at `opis_` when clicked, so a later Pripremi takes effect. The test matters because
    // calling an empty std::function throws.
    bbIspis->OnClick = [this](TObject*) {
        if (opis_.izvjestaji) opis_.izvjestaji();
    };
    // Ties closing to the exit button: while bbIzlaz is disabled, the title bar and Close() cannot
    // shut the window either.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = bbIzlaz->Enabled(); };
    Pripremi(std::move(opis));
}

// `opis_` must be replaced first, because the lines below and Obavijesti read the new kind from
// it.
void TfmPrijenosTemeljnice::Pripremi(OpisPrijenosa opis)
{
    opis_ = std::move(opis);
    SetName(opis_.ime);
    SetCaption(opis_.naslov);
    HelpContext = opis_.helpContext;
    edDokum->SetText(std::to_string(opis_.dokument));
    edDatum->SetText(DateToStr(Date()));
    edOpis->SetText("");
    Obavijesti();
}

// Only advice for the user: PrenesiTemeljnicu repeats the journal check under the locks. The
// number is put in the edit before the journal is searched, so a failure in that search still
// leaves the proposal standing.
void TfmPrijenosTemeljnice::Obavijesti()
{
    lbObavijest->SetCaption("");
    int broj = 0;
    try {
        broj = ZadnjaTemeljnica(citanje_.Tablica("ta" + opis_.stavke), opis_.dokument);
        edBrojTemeljnice->SetText(std::to_string(broj));
        if (broj == 0)
            lbObavijest->SetCaption("Upozorenje!\r\nNema temeljnica za prijenos!");
        else if (TemeljnicaUGlavnojKnjizi(citanje_.taDneGk, opis_.dokument, StrToInt(TekucaGodina), broj))
            lbObavijest->SetCaption("Upozorenje!\r\nTekuća (zadnja) tem. je već knjižena u glavnoj knjizi!");
    } catch (const std::exception&) {
        // the form stays usable; the run reads everything again
    }
}

void TfmPrijenosTemeljnice::bbPrijenosClick(TObject*)
{
    ProvjeriBroj(edBrojTemeljnice);
    ProvjeriDatum(edDatum);
    // The answer is the button's position counted from 1, so 2 is "Prijenos"; reordering the
    // captions would change what is confirmed.
    if (PorukaDlg({opis_.naslovPitanja, ""}, {"Prekid", "Prijenos"}, opis_.pitanje) != 2) return;
    CekajProzor("otvori", {"", "Prijenos temeljnice u glavnu knjigu u toku..."});
    // One list serves locking and unlocking, with the book's lock ahead of the shared one.
    const std::vector<TTable*> brave{citanje_.Tablica("ta" + opis_.brava), citanje_.taLockFink};
    if (!ZakljucajTablice(brave)) return;
    const PrijenosTemeljnice p{opis_.dokument,
                               StrToInt(TekucaGodina),
                               StrToInt(Trim(edBrojTemeljnice->Text())),
                               StrToDate(edDatum->Text()),
                               edOpis->Text()};
    IshodPrijenosa ishod;
    try {
        ishod = PrenesiTemeljnicu(
            citanje_.Tablica("ta" + opis_.stavke), citanje_.taDneGk, pisanje_.taDneGk, pisanje_.taStavGk, p);
    } catch (...) {
        // The locks and the waiting window are released before the exception goes on, since
        // nothing after this block runs in that case.
        OtkljucajTablice(brave);
        CekajProzor("zatvori", {});
        throw;
    }
    // Unlocked before any message is shown; otherwise a dialog left open would keep other
    // workstations waiting for the tables.
    OtkljucajTablice(brave);
    const auto odbij = [](const std::string& tekst) { PorukaDlg({"Upozorenje", "upozorenje"}, {"Prekid"}, tekst); };
    switch (ishod) {
        case IshodPrijenosa::NemaTemeljnice:
            odbij("Temeljnica " + std::to_string(p.broj) + " nije knjižena u " + opis_.uKnjigovodstvu + "!");
            break;
        case IshodPrijenosa::VecPrenesena: odbij("Tekuća temeljnica je već knjižena u glavnoj knjizi!"); break;
        case IshodPrijenosa::BezIznosa: odbij("Stavke temeljnice nemaju iznosa???"); break;
        case IshodPrijenosa::NijeUravnotezena: odbij("Dugovna i potražna strana temeljnice nisu jednake???"); break;
        case IshodPrijenosa::SaldoNula:
            PorukaDlg({"Obavijest", "kraj"},
                      {"OK"},
                      "Tekuća temeljnica ima stavaka, ali je saldo konta nula vjerovatno zbog prebijanja sa stornima, "
                      "tekuća temeljnica NIJE PRENESENA u glavnu gknjigu!");
            break;
        case IshodPrijenosa::Prenesena:
            PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Prijenos je uspješno završen, provjerite glavnu knjigu!");
            // Only this outcome closes the window; after the others it stays open for another
            // number.
            Close();
            break;
    }
}

}  // namespace kontaro
