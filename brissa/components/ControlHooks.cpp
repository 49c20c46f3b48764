// The point-of-sale program's choices in the form layer (installed at start-up).
#include "brissa/components/ControlHooks.h"

#include "brissa/components/DatabaseCheck.h"
#include "brissa/components/FormBase.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/ResourceGuard.h"
#include "brissa/components/TableList.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ProgramHooks.h"

namespace brissa {

void SkalirajFont(TFont& font, int M, int D)
{
    int size = font.Size * M / D;
    if (UpperCase(font.Name) == "MS SANS SERIF") {
        if (font.Size == 8 || font.Size == 9) size = 8 * M / D;
        if (size != 8 && size != 10 && size != 12) font.Name = "Arial CE";
    }
    if (size < 8) font.Name = "Small fonts";
    font.Size = size;
}

void NadjiVrijednostListe(TDataSet& list, const std::string& polje, const std::string& vrijednost)
{
    static bool trazi = false;  // moving the table tells the control again
    auto* table = dynamic_cast<TTable*>(&list);
    if (trazi || !table || !table->Active() || table->State() == dsSetKey || !IspravnoIme(polje)) return;
    TField* field = table->FindField(polje);
    if (!field) return;
    trazi = true;
    try {
        auto here = [&] { return !table->IsEmpty() && field->AsString() == vrijednost; };
        if (!table->MasterFields().empty()) {
            // Several records of the master's range count as found.
            if (table->RecordCount() <= 1 && !here()) {
                TDataSource* master = table->MasterSource();
                table->DisableControls();
                try {
                    table->SetMasterSource(nullptr);
                    table->SetMasterSource(master);
                } catch (...) {
                    table->EnableControls();
                    throw;
                }
                table->EnableControls();
                table->Refresh();
            }
        } else if (!here()) {
            // The index is the lookup field, or another single field searched for the value.
            const std::string index = table->IndexFieldNames();
            if (IspravnoIme(index) && table->FindField(index)) table->FindKey({Variant(vrijednost)});
        }
    } catch (...) {
        trazi = false;
        throw;
    }
    trazi = false;
}

void InstalirajPonasanjeKontrola()
{
    TProgramHooks& h = ProgramHooks();
    h.ModifiedKeysToControl = true;
    h.NameInFocusError = true;
    h.CloseActionFirst = true;
    h.ConfirmGridDelete = [] { return PitajDaNe("Želite li obrisati slog ?"); };
    h.EmptyTextAgainOnTag55 = true;
    h.DataControlsNeedActiveDataSet = true;
    h.DataEditKeepsMaxLength = true;
    h.CheckBoxGreyOnlyWithoutData = true;
    h.HiddenFormsReleaseWindows = true;
    h.ScaleFont = SkalirajFont;
    h.BeforeCreateWindow = [](TCustomForm& owner) { ProvjeriResurseProzora(&owner); };
    h.FindLookupValue = NadjiVrijednostListe;
    // The display field only when it is one valid name, else the lookup field.
    h.LookupDisplayFields = [](const std::string& polje, const std::string& prikaz) {
        return IspravnoIme(prikaz) ? prikaz : polje;
    };
    h.LookupMissingFieldRaises = true;
    h.ShowingChanged = [](TWinControl& control, bool showing) { DostaviPrikaz(&control, showing); };
    // A table opened from an enter or exit handler shows no database-check window.
    h.AroundEnterExit = [](const std::function<void()>& handler) {
        ++PrigusenjeProvjere;
        try {
            handler();
        } catch (...) {
            --PrigusenjeProvjere;
            throw;
        }
        --PrigusenjeProvjere;
    };
}

}  // namespace brissa
