#pragma once
// The windows of the calculation's results (pay rows per work type,
// contributions, totals per employee): one family with the same layout and
// handlers, differing in table, order, columns and calculated names. The
// grid edits the values in place; period, employee code and the names are
// read-only. Every post and delete holds the firm's `_lockOp`, and a row of a
// locked period is neither changed nor deleted. Activation re-reads the rows;
// the search takes "period;surname".

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/data/_1010000Data.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kontaro {

// How one results window differs from the others.
struct OpisRezultata {
    std::string tablica;  // component name without "ta": "OpVrsteRada"
    std::string naslov;
    int helpContext = 0;
    std::string indeks;                                       // browse order and the search's nearest row ("" primary)
    std::vector<std::pair<std::string, std::string>> stupci;  // field, title
    std::vector<std::string> samoCitanje;                     // columns not edited in place
    bool pitaBrisanje = false;                                // the grid asks before a keyboard delete
};

class TfmRezultatiObracuna : public TForm, public IUlazRegistra {
public:
    ~TfmRezultatiObracuna() override;

    void Pokreni(const UlazForme& ulaz) override;

    TPanel* paVrh;
    TDBNavigator* DBNavigator1;
    TLabel* lbTrazi;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TPanel* paTipke;
    TBitBtn* bbIzlaz;
    TStatusBar* sb;
    TPageControl* PageControl;
    TTabSheet* pgTabela;
    TDBGrid* DBGrid1;

    TTable* Rezultati() const;
    TCustomForm* Pozivatelj() const { return pozivatelj_; }
    void edTraziChange(TObject* Sender);

protected:
    TfmRezultatiObracuna(TComponent* AOwner, OpisRezultata opis);
    // The browse rows' calculated names.
    void Izracunaj(std::function<void(TDataSet&)> izracun);
    // "Prezime Ime" of an employee of the browse instance, empty when unknown.
    std::string ImeRadnika(std::int64_t sifra) const;

    TData pregled_, trazenje_;

private:
    void PostaviStanje();
    // A row of a locked period is refused with the message; otherwise the lock is taken.
    void PrijePromjene(TDataSet& d);
    void Otkljucaj();
    OpisRezultata opis_;
    TCustomForm* pozivatelj_ = nullptr;
    bool zakljucano_ = false;
};

}  // namespace kontaro
