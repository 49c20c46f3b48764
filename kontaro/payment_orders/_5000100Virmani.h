#pragma once
// Payment orders of the current firm: the window that keeps them, and its
// rules —
// the proposed code of a new order, its defaults from the firm's partner
// record, the checks before saving, marking for printing and the count and
// total of the marked orders.

#include <map>
#include <string>

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/Registar.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/Currency.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Notebook.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

// The code proposed for a new order: "V1" in an empty table, else "V" + the
// last order's Record + 1 (`pregled` is the lookup cursor; its index is
// switched to the primary one).
std::string PredloziSifruVirmana(TTable* pregled);

// Fills a new order (the editing cursor in insert state) from the firm's
// record in `partneri`: the payer's account, bank unit (the account before
// its first "-"), name and place, the place of issue, and tomorrow's date.
void PostaviZadaneVirmana(TData& uredjivanje, TTable* partneri, const std::string& firma);

// The display fields of a browsed order: payee, purpose and credit reference
// joined with blanks, each cut to its field size.
void IzracunajVirman(TData& pregled);

// The text of a failed check before saving, or "" when the order may be
// saved (the code is filled and not used by another order). `staraSifra` is
// the code when editing began ("" for a new order).
std::string ProvjeriVirman(const std::string& sifra, const std::string& staraSifra, TTable* pregled);

struct OznaceniVirmani {
    int broj = 0;
    Currency iznos;
};
// The marked orders, counted and summed on the lookup cursor (re-read from
// disk, index "oznacen").
OznaceniVirmani PrebrojiOznacene(TTable* pregled);
// As the window shows them: "3 / 1.250,00".
std::string TekstOznacenih(const OznaceniVirmani& oznaceni);

// Marks the current order of `virmani` for printing, or unmarks it, under the
// firm's lock `_lockSkupnePar`, then moves to the next order. False (with the
// window's message shown) when the lock or the change failed.
bool PromijeniOznakuVirmana(TTable* virmani, TTable* lockSkupnePar);

// ---------------------------------------------------------------------------
// The payment orders window: browse, enter, edit, delete, mark, search, and
// hand a code back in picker use.


class Tfm5000100Virmani : public TfmRegistar {
public:
    explicit Tfm5000100Virmani(TComponent* AOwner);
    ~Tfm5000100Virmani() override;

    TLabel* lbOznacenoNatpis;
    TLabel* lbOznaceno;
    TRadioGroup* rgRedoslijed;
    TBitBtn *bbOznaci, *bbKoordinate;
    TLabel* lbSifrapartnera;
    TEdit* edSifraPartnera;
    TButton* btSifraPartnera;
    TButton* btDatum;

    void bbOznaciClick(TObject* Sender);
    void bbIzmjenaClick(TObject* Sender) override;
    void edSifraPartneraChange(TObject* Sender);
    void btDatumClick(TObject* Sender);
    // Refreshes "Označeno:"; false when the sum could not be made.
    bool PrikaziOznacene();

protected:
    Variant NoviKljuc() override;
    void Zadano() override;
    void Provjere() override;
    void NakonStanja(bool uredjuje) override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override { return Polje("svrha1"); }
};

}  // namespace kontaro
