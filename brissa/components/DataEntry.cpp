// What every data-aware edit of the library shares.
#include "brissa/components/DataEntry.h"

#include "brissa/components/FieldHelp.h"
#include "brissa/components/FormBase.h"
#include "brissa/components/MyTableX.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/TableList.h"
#include "brissa/components/TableRoutines.h"
#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/vcl/Forms.h"

namespace brissa {

// Holds the steps that the data-aware edits share: opening their table, field help, reading and
// setting the table's order, the editable or grey look, and storing or undoing an entry. Callers
// pass the control, its table and callbacks for what differs between edits. What lasts between
// calls is kept in four program-wide flags: TipkaPomoci sets the two for the help and
// PomocNaIzlazu goes by them, while JaviIzlaz clears FokusDalje when a handler raises. Steps that
// may fail without stopping the rest run inside Tiho.
bool IzlazUTijeku = false;
bool FokusDalje = true;
bool PomocPrikazana = false;
bool PomocPratiFokus = false;

namespace unos {

bool ProvjeriIzvor(TControl* control, TDataSource* source, const std::string& label)
{
    if (!source) {
        Poruka(control->Name() + ":\r\n" + label + " ?");
        return false;
    }
    if (!source->DataSet()) {
        Poruka(control->Name() + ":\r\n" + label + ".DataSet ?");
        return false;
    }
    // A table that is already open gives false like the two failed checks, so false alone does not
    // mean that something is wrong.
    if (source->DataSet()->Active()) return false;
    AktivirajTablicuX(source->DataSet());
    return true;
}

namespace {
// The database name or the table name for the help lookup; empty when the data set is null or not
// a TTable.
std::string TableText(TDataSet* table, bool database)
{
    auto* t = dynamic_cast<TTable*>(table);
    if (!t) return {};
    return database ? t->DatabaseName() : t->TableName();
}
}  // namespace

void TipkaPomoci(TControl* control, TDataSet* table, const std::string& field, TShiftState shift)
{
    if (PomocPrikazana || PomocPratiFokus) {
        SakrijPomoc();
        PomocPrikazana = false;
        PomocPratiFokus = false;
        return;
    }
    // The flags are set only once the help really was shown; otherwise the next F1 would merely
    // close a help that is not there.
    if (!PrikaziPomoc(control, TableText(table, true), TableText(table, false), field)) return;
    if (shift.Empty())
        PomocPrikazana = true;
    else
        PomocPratiFokus = true;
}

void PomocNaUlazu(TControl* control, TDataSet* table, const std::string& field, bool always)
{
    if (always || PomocPratiFokus) PrikaziPomoc(control, TableText(table, true), TableText(table, false), field);
}

void PomocNaIzlazu(TControl* control)
{
    // Only PomocPrikazana is cleared. PomocPratiFokus stays set, so PomocNaUlazu can show the help
    // again at the next data control.
    if (PomocPrikazana || (PomocPratiFokus && ObicnaKontrola(GetParentForm(control)))) {
        SakrijPomoc();
        PomocPrikazana = false;
    }
}

TChar VelikoSlovo(TChar c)
{
    std::string one;
    AppendUtf8(one, c);
    std::u32string up = Utf8ToUtf32(AnsiUpperCase(one));
    // Where the capital form is not exactly one character, the typed letter is kept, as one TChar
    // cannot hold it.
    return up.size() == 1 ? up[0] : c;
}

std::string Do100(const std::string& text)
{
    return text.substr(0, 100);
}

std::string BezPolja(const std::string& list, const std::string& field)
{
    std::string s = list;
    // The order of the attempts keeps the separators right. Without "B", "A;B;C" becomes "A;C"
    // here, "A;B" becomes "A" in the second attempt, and "B" alone becomes empty in the third.
    if (std::size_t at = s.find(field + ";"); at != std::string::npos) return s.erase(at, field.size() + 1);
    if (std::size_t at = s.find(";" + field); at != std::string::npos) return s.erase(at, field.size() + 1);
    if (std::size_t at = s.find(field); at != std::string::npos) return s.erase(at, field.size());
    return s;
}

std::string BezZadnjegPolja(const std::string& list)
{
    // The first loop drops the last name, the second the separator before it: "A;B;C" becomes
    // "A;B", and a single field leaves an empty text.
    std::string s = list;
    while (!s.empty() && s.back() != ';') s.pop_back();
    while (!s.empty() && s.back() == ';') s.pop_back();
    return s;
}

void NijeDefinirana(TControl* control)
{
    JaviIPrekini("Komponenta \"" + control->Name() + "\" nije potpuno definirana");
}

namespace {
std::string IndexFields(TTable* table)
{
    // An index name that IndexDefs does not know falls through to the plain field list.
    if (!table->IndexName().empty())
        if (const TIndexDef* def = table->IndexDefs().Find(table->IndexName())) return def->Fields;
    return table->IndexFieldNames();
}
}  // namespace

Redoslijed TekuciRedoslijed(TTable* table, const std::string& field)
{
    Redoslijed r;
    r.tekst = UpperCase(IndexFields(table));
    // Both searched texts are upper-cased but `field` is not, so the caller has to pass it in
    // capitals.
    r.imaPolje =
        r.tekst.find(field) != std::string::npos || UpperCase(table->IndexName()).find(field) != std::string::npos;
    return r;
}

void PostaviRedoslijed(TTable* table, const std::string& order, const std::string& masterFields)
{
    // An order set by index name is always replaced, even if its fields are the same. On this
    // early return `masterFields` is not applied.
    if (table->IndexName().empty() && SameText(table->IndexFieldNames(), order)) return;
    table->SetMasterFields("");
    table->SetIndexFieldNames(order);
    table->SetMasterFields(masterFields);
}

void PonistiSMasterom(TDataSet* table)
{
    // Each Cancel has its own guard, so a failure in the table does not keep the master from being
    // cancelled.
    Tiho([&] { table->Cancel(); });
    auto* t = dynamic_cast<TTable*>(table);
    if (t && t->MasterSource() && t->MasterSource()->DataSet()) Tiho([&] { t->MasterSource()->DataSet()->Cancel(); });
}

void IzaberiIzgledImena(TCustomEdit* edit, TDataSource* source, bool praznaUredjiva)
{
    auto* t = source ? dynamic_cast<TTable*>(source->DataSet()) : nullptr;
    if (!t || !t->Active()) {
        PrimijeniIzgled(edit, false);
        return;
    }
    if (t->State() == dsInsert || t->RecordCount() == 0) {
        PrimijeniIzgled(edit, praznaUredjiva && (t->MasterFields().empty() || ImaMasterVrijednosti(t)));
        return;
    }
    if (t->State() == dsSetKey && source->Tag != TagPopisa) return;
    PrimijeniIzgled(edit, edit->Text().empty());
}

void PrimijeniIzgled(TWinControl* control, bool editable)
{
    // TabStop stands for the current look, so the repaint happens only on a change and not at
    // every record the edits hear of.
    if (control->TabStop == editable) return;
    control->TabStop = editable;
    control->Color = editable ? clWindow : clBtnFace;
    control->Invalidate();
}

void JaviIzlaz(TControl* control, const TNotifyEvent& handler, TDataSet* table, bool javiti,
               const std::function<bool()>& promijenjen, const std::function<void()>& vrati)
{
    if (!javiti || !handler || !UrediTablicu(table)) return;
    try {
        handler(control);
    } catch (...) {
        PonistiSMasterom(table);
        // Asked after the cancel, which may already have brought the old value back; only
        // otherwise is it written again. The three steps share one guard, so a failed Edit skips
        // the writing and the Post.
        if (promijenjen())
            Tiho([&] {
                table->Edit();
                vrati();
                table->Post();
            });
        FokusDalje = false;
    }
}

void OdbaciNovi(TDataSet* table)
{
    Tiho([&] {
        table->Delete();
        table->Refresh();
    });
}

NoviZapis DodajSKodom(TTable* table, const std::function<void()>& upisi)
{
    if (table->Modified()) PonistiUnos(table);
    DozvoliPromjene(table);
    bool appended = false;
    // `appended` stays false when the append raises, so an exception and a plain refusal both end
    // as Odbijen.
    Tiho([&] { appended = DodajNoviZapis(table); });
    if (!appended) {
        // Refused: nothing is written into the record that is current now.
        ZabraniPromjene(table);
        return NoviZapis::Odbijen;
    }
    upisi();
    try {
        table->Post();
    } catch (...) {
        OdbaciNovi(table);
        return NoviZapis::NeSprema;
    }
    return NoviZapis::Spremljen;
}

void JaviNovi(const TDataSetNotifyEvent& handler, TDataSet* table)
{
    if (!handler || !UrediTablicu(table)) return;
    // An exception from the handler goes on to the caller, and the record is then not posted here.
    handler(*table);
    PostIt(table);
}

void PozoviF2(TControl* control, const TNotifyEvent& handler)
{
    TCustomForm* form = GetParentForm(control);
    // A control without a form still gets its handler called, with null as the sender.
    if (form) form->Tag = 2;
    handler(form);
}

}  // namespace unos

}  // namespace brissa
