#pragma once
// What every data-aware edit of the library shares: the program-wide flags
// of the entry cycle, the show-time checks of a control's data source, the
// field-help keys, the upper-casing of typed letters, the index texts the
// key edits work out, and the undo after a form's exit handler refused a
// value.
//
// The cycle itself: a control is entered (DoEnter), typed into while its
// entry is active, committed by Enter, and left (by the commit, by the
// focus moving away, or by the form stopping to show). The edits of
// KeyEdits.h, ValueEdits.h and LookupCombos.h each run it with their own
// differences.

#include "platform/db/DataSource.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <string>

class TDataSet;
class TDataSource;
class TField;
class TTable;

namespace brissa {

// Set while the commit started by leaving a control runs: it asks nothing and moves no focus.
extern bool IzlazUTijeku;
// After an accepted commit the focus moves on; cleared when an exit handler raised.
extern bool FokusDalje;
// The field help was opened with F1 alone (closes at the next F1 or on leaving).
extern bool PomocPrikazana;
// The field help follows the focus (opened with F1 and a modifier).
extern bool PomocPratiFokus;

namespace unos {

// The checks made when a control starts showing: "<Name>:\r\n<label> ?" and
// "<label>.DataSet ?" through Poruka; a closed table is opened. True when
// the table was opened now (the control then calls its OnChange).
bool ProvjeriIzvor(TControl* control, TDataSource* source, const std::string& label);

// F1 on a data control: closes the help when it is open, else shows it (and
// with a modifier lets it follow the focus).
void TipkaPomoci(TControl* control, TDataSet* table, const std::string& field, TShiftState shift);
// The field help shown at entry (`always`, or while it follows the focus).
void PomocNaUlazu(TControl* control, TDataSet* table, const std::string& field, bool always = false);
// The help closed on leaving: when opened by F1 alone, or when it follows
// the focus and an ordinary control takes it.
void PomocNaIzlazu(TControl* control);

// A typed letter in capitals (č -> Č).
TChar VelikoSlovo(TChar c);
// A text kept in one of the controls' 100-character fields.
std::string Do100(const std::string& text);
// The field list without the field: the first "FIELD;", else ";FIELD", else FIELD.
std::string BezPolja(const std::string& list, const std::string& field);
// The field list without its last field (and the trailing ';').
std::string BezZadnjegPolja(const std::string& list);
// "Komponenta "NAME" nije potpuno definirana" through JaviIPrekini.
[[noreturn]] void NijeDefinirana(TControl* control);

// The table's current order as the key edits read it: its field list
// upper-cased (an order given by index name stands for that index's
// fields), and whether the field is part of it (anywhere, as a substring of
// the list or of the index name).
struct Redoslijed {
    std::string tekst;
    bool imaPolje = false;
};
Redoslijed TekuciRedoslijed(TTable* table, const std::string& field);
// Puts the table into that order unless it has it already: master link
// cleared, the order set, the master link set again.
void PostaviRedoslijed(TTable* table, const std::string& order, const std::string& masterFields);

// Cancels the table and its master table (an exit handler raised).
void PonistiSMasterom(TDataSet* table);
// The form holding the control gets Tag 2, then the F2 handler with it.
void PozoviF2(TControl* control, const TNotifyEvent& handler);

// The look of a name or code edit outside an entry, from the record shown:
// editable (a tab stop, white) while its text is empty, read-only (grey, no
// tab stop) once it holds one. On an empty table or a new record: editable
// when `praznaUredjiva` and the master link is filled. A table in key-search
// state leaves the look alone unless a lookup list is open on the source
// (its Tag 99). No table: read-only.
void IzaberiIzgledImena(TCustomEdit* edit, TDataSource* source, bool praznaUredjiva);
void PrimijeniIzgled(TWinControl* control, bool editable);
// The mark of the name and code edits (their text is set again on every record).
constexpr int TagImena = 55;
// A lookup list is open on the data source.
constexpr int TagPopisa = 99;

// Runs a step whose failures end it silently (the guarded steps of the cycle).
template <class F>
void Tiho(F&& step)
{
    try {
        step();
    } catch (...) {}
}

// The commit a control runs when it is left without one: no question, no
// focus move (IzlazUTijeku around it, cleared whatever happens).
template <class F>
void PotvrdiNaIzlazu(F&& commit)
{
    IzlazUTijeku = true;
    Tiho(commit);
    IzlazUTijeku = false;
}

// Leaving a control: nothing while it holds no prepared entry (`uUnosu`
// false); an entry not committed yet is committed as on leaving, then the
// entry ends (`napusti`).
template <class Commit, class Leave>
void IzlazIzKontrole(bool uUnosu, bool prihvacen, Commit&& commit, Leave&& napusti)
{
    if (!uUnosu) return;
    if (!prihvacen) PotvrdiNaIzlazu(commit);
    napusti();
}

// The form's exit handler after a changed, accepted entry (`javiti`), with
// the table in edit state. When it refuses the value by raising, the table
// and its master are cancelled; where `promijenjen` then says the control
// no longer shows the entry's start, that value is written back (`vrati`)
// and posted; the focus stays.
void JaviIzlaz(TControl* control, const TNotifyEvent& handler, TDataSet* table, bool javiti,
               const std::function<bool()>& promijenjen, const std::function<void()>& vrati);

// A new record whose post failed goes again, and the table is read anew.
void OdbaciNovi(TDataSet* table);
// What became of a record made for a code that did not exist.
enum class NoviZapis {
    Odbijen,    // the append was refused: nothing written, changes closed again
    NeSprema,   // the post failed: the new record went again (OdbaciNovi)
    Spremljen,  // stored; changes stay allowed until the caller closes them
};
// The record for a new code: an unsaved entry of the table dropped, changes
// allowed, a record appended quietly, `upisi` writing the code into it, posted.
NoviZapis DodajSKodom(TTable* table, const std::function<void()>& upisi);
// OnNew with the record created from the typed value, in edit state, then posted.
void JaviNovi(const TDataSetNotifyEvent& handler, TDataSet* table);

// Hears every change of the record shown (the name and code edits choose their look by it).
class TPracenjeZapisa : public TDataLink {
public:
    explicit TPracenjeZapisa(std::function<void()> changed) : changed_(std::move(changed)) {}
    void ActiveChanged() override { changed_(); }
    void DataSetChanged() override { changed_(); }
    void DataSetScrolled(int) override { changed_(); }
    void RecordChanged(TField*) override { changed_(); }
    void EditingChanged() override { changed_(); }

private:
    std::function<void()> changed_;
};

}  // namespace unos

}  // namespace brissa
