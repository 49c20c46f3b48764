#pragma once
// The browse grid of the point-of-sale forms: a search as the user types in
// the column by which the table is ordered (the column's title shows what
// was typed followed by "_"), F2 switching that order between the code field
// and "Naziv" (or "Opis"), the code order restored when the grid is left,
// Enter, Space and Ctrl+Space events, and its table opened when it shows.
//
// The order is analysed from the table's IndexFieldNames: the leading fields
// (kept at the current record's values while searching) and the code field,
// the last one. An index of more than 11 fields (10 leading and the code
// field) is refused with a notice. A row whose "Active" field (of a
// TMyTable) is not "D" is painted in the inactive-caption colours; the grid
// draws its cells itself (OnDrawColumnCell is its own).

#include "brissa/components/FormBase.h"
#include "platform/vcl/DBGrids.h"

#include <string>
#include <vector>

class TTable;

namespace brissa {

class TMyDBGrid : public TDBGrid, public TPosDataControl {
public:
    explicit TMyDBGrid(TComponent* AOwner);

    bool FindByName = true;
    TNotifyEvent OnReturn;
    TNotifyEvent OnSpace;
    TNotifyEvent OnCtrlSpace;

    void PromijeniRedoslijed();
    // The show hook: opens the grid's table when the grid starts showing.
    void ObradiPrikaz() override;
    // Shares the spare width out over the columns in proportion to their widths.
    void RasporediStupce();

    // For tests and the dialogs.
    const std::string& Pretraga() const { return PretragaTekst; }
    const std::string& Redoslijed() const { return PoljeRedoslijeda; }
    const std::string& Sifra() const { return PoljeSifre; }

protected:
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(TChar& key) override;
    bool WantsKey(WORD key, TShiftState shift) const override;
    bool WantsCharacter(TChar) const override { return true; }
    void DoEnter() override;
    void DoExit() override;
    void BoundsChanged() override;

private:
    TTable* Table() const;
    bool PripremiRedoslijed();
    bool Pripremljen();
    void ChangeOrder(const std::string& field);
    void SetTitle(const std::string& field, const std::string& title);
    std::string RealTitle(const std::string& field) const;
    std::string CurrentPrefix() const;
    void DrawCell(const TRect& rect, int column, TColumn* col, TGridDrawState state);
    void Search(TChar key);

    std::string PretragaTekst;
    std::string NaslovStupca;
    std::string GlavnaPolja;
    std::string PrefiksIndeksa;
    std::string PoljeRedoslijeda;
    std::string PoljeSifre;
    std::vector<std::string> KljucnaPolja;
    bool RedoslijedPripremljen = false;
};

}  // namespace brissa
