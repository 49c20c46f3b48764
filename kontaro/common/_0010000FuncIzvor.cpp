// Binding the data-aware controls of a container to one data source; the columns of a browse grid.
#include "kontaro/common/_0010000Func.h"

#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBLookup.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/DBRichEdit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Notebook.h"

namespace kontaro {

namespace {
// Gives one data source to the data-aware controls of a container and sets up the columns of
// browse grids. PostaviIzvorPodataka walks the children, calls itself for panels and scroll boxes
// and offers the rest to Povezi. Povezi tries the listed types in order and stops at the first
// that fits; the comma with true turns the call into a hit.
template <class... T>
bool Povezi(TControl* k, TDataSource* izvor)
{
    return ((dynamic_cast<T*>(k) ? (dynamic_cast<T*>(k)->SetDataSource(izvor), true) : false) || ...);
}
}  // namespace

void PostaviIzvorPodataka(TDataSource* izvor, TWinControl* spremnik)
{
    for (int i = 0; i < spremnik->ControlCount(); ++i) {
        TControl* k = spremnik->Controls(i);
        if (dynamic_cast<TPanel*>(k) || dynamic_cast<TScrollBox*>(k)) {
            PostaviIzvorPodataka(izvor, static_cast<TWinControl*>(k));
            continue;
        }
        Povezi<TDBEdit,
               TDBMemo,
               TDBText,
               TDBCheckBox,
               TDBRadioGroup,
               TDBGrid,
               TDBNavigator,
               TDBLookupComboBox,
               TDBLookupListBox,
               TDBRichEdit>(k, izvor);
    }
}

void StupciPregleda(TDBGrid* grid, std::initializer_list<StupacPregleda> stupci)
{
    for (const StupacPregleda& s : stupci) {
        // Columns are appended, so a second call on the same grid would add to those already
        // there.
        TColumn* c = grid->Columns().Add();
        c->FieldName = s.polje;
        c->Title.SetCaption(s.naslov);
        c->SetWidth(s.sirina);
        c->ReadOnly = true;
    }
    // Adds row selection and clears the editing bit; the other options keep their values.
    grid->Options = (grid->Options | dgRowSelect) & ~unsigned(dgEditing);
}

}  // namespace kontaro
