// The build the code-list forms share (users, articles, payment kinds).
#include "brissa/pos/CodeListForm.h"

#include "brissa/components/KeyEdits.h"
#include "brissa/components/LookupCombos.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/components/ValueEdits.h"
#include "platform/base/Text.h"
#include "platform/vcl/DBCtrls.h"

namespace brissa {

// Prepares a table, its data source and the numbering of new records for forms that edit a code
// list. A derived form calls the Napravi methods to add the controls, then ZavrsiFormu to bind
// them, and PrikaziSifarnik when it shows. NajveciCode is the shared state: new records take their
// number from it, posting raises it, and the calculated Code2 displays it. Forms that are not
// numbered get none of these handlers.
TSifarnikForma::TSifarnikForma(TComponent* owner, const std::string& tableName, const std::string& database,
                               const std::string& order, bool numbered)
    : TMyFormX(owner),
      numbered_(numbered),
      order_(order)
{
    Position = poScreenCenter;
    KeyPreview = true;
    Tablica = std::make_unique<TMyTable>();
    Tablica->SetDatabaseName(database);
    Tablica->SetTableName(tableName);
    Tablica->SetIndexFieldNames(order);
    Tablica->FreeToModify = true;
    DodajTablicu(Tablica.get());
    Izvor = std::make_unique<TDataSource>(Tablica.get());
    if (!numbered_) return;
    Tablica->OnNewRecord = [this](TDataSet& d) { NovZapis(d); };
    Tablica->AfterPost = [this](TDataSet& d) {
        int code = static_cast<int>(d.FieldByName("Code")->AsInteger());
        // Posting a change to an older record cannot raise the highest code, so the refresh is
        // skipped.
        if (code <= NajveciCode) return;
        NajveciCode = code;
        d.Refresh();  // Code2 shows the new highest code
    };
    Tablica->OnNewLastRecord = [this](TDataSet& d) {
        NajveciCode = static_cast<int>(d.FieldByName("Code")->AsInteger());
    };
    Tablica->OnCalcFields = [this](TDataSet& d) {
        d.FieldByName("Code2")->SetAsString(std::to_string(d.FieldByName("Code")->AsInteger()) + "/" +
                                            std::to_string(NajveciCode));
    };
}

// The grid belongs to the form and is destroyed by the base class, after the members Izvor and
// Tablica are gone. Detaching it here keeps it from reaching a destroyed source.
TSifarnikForma::~TSifarnikForma()
{
    if (Mreza) Mreza->SetDataSource(nullptr);
}

// NajveciCode itself is left alone, so a cancelled record uses up no number. With 41 as the
// highest, the new record shows "42/41"; once posted, AfterPost raises the count and it reads
// "42/42".
void TSifarnikForma::NovZapis(TDataSet& d)
{
    // An automatic Code is given by the table as the record is posted.
    TField* code = d.FieldByName("Code");
    if (code->DataType() != ftAutoInc) code->SetAsInteger(NajveciCode + 1);
    // The calculation does not follow field changes of a new record: Code2 is set here.
    d.FieldByName("Code2")->SetAsString(std::to_string(NajveciCode + 1) + "/" + std::to_string(NajveciCode));
}

void TSifarnikForma::NapraviMrezu(const std::string& name, int left, int top, int width, int height)
{
    Mreza = MakeControl<TMyDBGrid>(this, this, name, left, top, width, height);
    Mreza->FindByName = true;
    Mreza->Options = dgTitles | dgIndicator | dgColLines | dgRowLines | dgRowSelect | dgConfirmDelete;
    Mreza->SetDataSource(Izvor.get());
}

void TSifarnikForma::NapraviGumb(const std::string& caption, int left, int top, int width)
{
    bNovi = MakeControl<TMyBitBtn>(this, this, "bNovi", left, top, width, 28);
    bNovi->SetCaption(caption);
}

void TSifarnikForma::NapraviCode2(int left, int top)
{
    auto* l = MakeControl<TLabel>(this, this, "lCode", left, top, 40, 16);
    l->SetCaption("Code:");
    lCode2 = MakeControl<TDBText>(this, this, "lCode2", left + 42, top, 90, 16);
    lCode2->SetDataSource(Izvor.get());
    lCode2->SetDataField("Code2");
}

// Call this last: the loop binds only edits that already exist, and the grid must have been made
// to become the active control.
void TSifarnikForma::ZavrsiFormu()
{
    OnKeyDown = [this](TObject*, WORD& k, TShiftState s) { ObradiTipke(this, k, s, Mreza, bNovi, false); };
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* k = dynamic_cast<TDBKodEdit*>(Components(i))) k->Loaded();
        if (auto* v = dynamic_cast<TDBVrijednost*>(Components(i))) v->Loaded();
        if (auto* l = dynamic_cast<TDBLookupKod*>(Components(i))) l->Loaded();
    }
    SetActiveControl(Mreza);
    ZavrsiKreiranje();
}

void TSifarnikForma::PrikaziSifarnik()
{
    // The display order need not end with the highest code, so the table is switched to Code order
    // for the reading and then back. An empty table leaves 0, which makes the first code 1.
    if (numbered_) {
        NajveciCode = 0;
        if (!Tablica->IsEmpty()) {
            Tablica->SetIndexFieldNames("Code");
            Tablica->Last();
            NajveciCode = static_cast<int>(Tablica->FieldByName("Code")->AsInteger());
            Tablica->SetIndexFieldNames(order_);
        }
    }
    if (Mreza->CanFocus()) Mreza->SetFocus();
}

void TSifarnikForma::NoviZapis(TWinControl* entry)
{
    DodajNoviZapis(Tablica.get());
    if (entry->CanFocus()) entry->SetFocus();
}

}  // namespace brissa
