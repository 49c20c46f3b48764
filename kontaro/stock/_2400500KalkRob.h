#pragma once
// The purchase-price calculations ("Ulazne kalkulacije"): heads of the business
// year in a grid and on a screen page, each saved head leading into its items
// with the price chain live on the panel; every saved item can write its margin
// rate or price into a price list; costs spread by the cost dialog; a picker
// that hands a calculation's number back to a stock receipt or a report.
//
// States: 0 browsing, 2 new head, 3 head changed, 21 items browsed, 22 new
// item, 23 item changed. The head stays in edit (its record lock held) from
// state 3 or its first save until state 0; the window closes in state 0 only.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/stock/Kalkulacija.h"
#include "kontaro/stock/ProzorRobe.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Notebook.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <map>
#include <optional>
#include <string>

namespace kontaro {

class Tfm2400500KalkRob : public TForm, public IUlazRegistra {
public:
    explicit Tfm2400500KalkRob(TComponent* AOwner);
    ~Tfm2400500KalkRob() override;

    // Arguments: the supplier a new head proposes.
    void Pokreni(const UlazForme& ulaz) override;
    void PostaviStanje(int stanje);
    int Stanje() const { return stanje_; }
    // The grids, the item shown and the totals again (the cost dialog calls it).
    void OsvjeziKalkulaciju();
    void PrikaziStavku();
    void IzracunajStavku();

    void bbUnosClick(TObject* Sender);
    void bbIzmjenaClick(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);
    void bbSpremiGlavuClick(TObject* Sender);
    void bbOdustaniGlavuClick(TObject* Sender);
    void bbPrijenosClick(TObject* Sender);
    void bbUnosStavkeClick(TObject* Sender);
    void bbIzmjenaStavkeClick(TObject* Sender);
    void bbSpremiStavkeClick(TObject* Sender);
    void bbSljedeciStavkeClick(TObject* Sender);
    void bbOdustaniStavkeClick(TObject* Sender);
    void bbBrisanjeStavkeClick(TObject* Sender);
    void bbRenumStavakaClick(TObject* Sender);
    void bbTroskoviStavakaClick(TObject* Sender);
    void bbIzlazStavkeClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void cbCjeniciChange(TObject* Sender);

    TTable* Glave() const { return pregled_.taKalk; }
    TTable* Stavke() const { return pregled_.taKalkSt; }
    TTable* GlavaUredjivanja() const { return uredjivanje_.taKalk; }
    TTable* StavkaUredjivanja() const { return uredjivanje_.taKalkSt; }
    Currency JedinicniTecaj() const { return jedinicniTecaj_; }
    int TekuciCjenik() const { return tekuciCjenik_; }
    TCustomForm* Pozivatelj() const { return pozivatelj_; }
    // The edit of a stored field on the head or item panel ("Broj", "FC", ...).
    TDBEdit* Polje(const std::string& polje) const;

    TPanel *paVrh, *paTipke;
    TBitBtn *bbUnos, *bbIzmjena, *bbBrisanje, *bbIspis, *bbIzlaz, *bbKartice, *bbPrijenos;
    TDBNavigator* DBNavigator1;
    TLabel* lbTrazi;
    TEdit* edTrazi;
    TComboBox* cbTrazi;
    TPageControl* PageControl;
    TTabSheet *tsTabela, *tsEkran;
    TDBGrid *DBGrid1, *DBGrid2, *DBGrid3;
    TEdit* edUkupnoNabava;
    TScrollBox* sbEkran;
    TPanel *paGlava, *paStavka, *paTipkeStavke;
    TButton *btDatum, *btPartner, *btTecaj, *btValuta, *btSifra;
    TEdit *edPartnerNaziv, *edTecajNaziv, *edValutaNaziv, *edSifraNaziv, *edJedmj;
    TLabel* lbJedinicniTecaj;
    TBitBtn *bbTecajevi, *bbSpremiGlavu, *bbOdustaniGlavu;
    TLabel* lbDevFc;
    // The item panel's rates, amounts for the quantity and derived prices.
    TEdit *edRabatStopa, *edMarzaStopa;
    TEdit* edTrosStopa[4];
    TEdit *edDevFcIznos, *edFcIznos, *edRabatIznos, *edMarzaIznos;
    TEdit* edTrosIznos[4];
    TEdit *edNc, *edNcIznos, *edBezPoreza, *edBezPorezaIznos, *edPorez, *edPorezIznos, *edPorezTB, *edProdajna,
        *edProdajnaIznos;
    // The calculation's totals.
    TEdit *edUkNabava, *edUkMarza, *edUkBezPoreza, *edUkPorez, *edUkProdaja;
    TEdit* edUkTros[4];
    TComboBox* cbCjenici;
    TCheckBox* cbAzurirajCjenik;
    TRadioGroup* rgCjenik;
    TLabel* lbCjenik;
    TBitBtn *bbUnosStavke, *bbIzmjenaStavke, *bbBrisanjeStavke, *bbSljedeciStavke, *bbSpremiStavke, *bbOdustaniStavke,
        *bbRenumStavaka, *bbTroskoviStavaka, *bbIzlazStavke;
    TStatusBar* sb;

private:
    void NapraviVrh();
    void NapraviGridove();
    void NapraviGlavu();
    void NapraviStavku();
    TDBEdit* DodajPolje(TWinControl* roditelj, const std::string& polje, int lijevo, int vrh, int sirina);
    TEdit* DodajPrikaz(TWinControl* roditelj, const std::string& ime, int lijevo, int vrh, bool unos);
    void PoveziIzlaz(TWinControl* kontrola, std::function<void()> izlaz);
    void Izracunaj(TDataSet& stavka);
    void IzracunajGlavu(TDataSet& glava);
    bool ProvjeriGlavu();
    bool ProvjeriStavku();
    void PrikaziGlavu();
    void PrikaziUkupno(TTable* glava, TEdit* polje);
    void PrikaziArtikl();
    void PrikaziCjenik();
    void PrikaziTecaj();
    bool SpremiStavku();
    void UpisiCjenik();
    // The stored item being edited as the arithmetic sees it, and back.
    StavkaKalkulacije Stavka() const;
    void Upisi(const StavkaKalkulacije& s);
    void Izlaz(TWinControl* kontrola);
    bool UredjujeStavku() const { return stanje_ == 22 || stanje_ == 23; }

    TData pregled_, uredjivanje_, provjera_;
    int stanje_ = -1;
    Variant staraGodina_, stariBroj_;
    Currency jedinicniTecaj_;
    int tekuciCjenik_ = 0;
    int zadaniPartner_ = 0;
    TCustomForm* pozivatelj_ = nullptr;
    PrikazStavke prikaz_;
    // The totals of the edited head, kept while items are appended (each addition rounded in
    // item order, so a new last item adds to them); anything else reads them afresh.
    struct ZbrojGlave {
        int godina = 0;
        std::int64_t broj = 0;
        ZbrojKalkulacije zbroj;
    };
    std::optional<ZbrojGlave> zbroj_;
    PoljaProzora polja_;
    std::map<TWinControl*, std::function<void()>> izlazi_;
    bool zatvoren_ = false;
};

}  // namespace kontaro
