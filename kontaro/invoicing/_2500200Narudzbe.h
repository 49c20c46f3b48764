#pragma once
// The orders window ("Narudžbe"): the list of orders to suppliers, the head
// and the numbered items of one order, and the picker of order numbers.
//
// What the window promises:
// - Three TData copies: browse (the list, its items, the registers), edit (the
//   head and item being entered or changed) and lookup (numbering, checks,
//   searches, totals). Six modes (PostaviStanje); the window closes only in
//   "Pregled".
// - A new order proposes the last number of the whole table + 1 (1 for the
//   first); the head check, inside the save's hold of `_lockRob`, moves a
//   taken year and number to that year's highest + 1 and says so, and the
//   next "&Spremi" stores it. The partner is checked before any item moves; a
//   changed year or number carries the items in the same transaction as the
//   head's post, so a refused or failed save leaves them where they were.
// - The head stays held (in edit) from its save until the items are left.
//   Head and item saves, deleting an order and renumbering its items hold
//   `_lockRob`; the deletion and the renumbering are each one transaction.
// - Orders write nothing but `naru` and `naruSt`.
// - Picker use (a Nacin of no or one character): "Izbornik - " once, and
//   "Prijenos" or a double click hand the order's Broj back.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/invoicing/ProzorDokumenta.h"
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

#include <string>

namespace kontaro {

// The total of an order's items: each Cijena x Kolicina added at four decimals.
Currency ZbrojNarudzbe(TTable* stavke, const Variant& godina, const Variant& broj);

class Tfm2500200Narudzbe : public TForm, public IUlazRegistra {
public:
    enum Stanje {
        kPregled = 0,
        kUnosGlave = 2,
        kIzmjenaGlave = 3,
        kPregledStavaka = 21,
        kUnosStavke = 22,
        kIzmjenaStavke = 23
    };

    explicit Tfm2500200Narudzbe(TComponent* AOwner);
    ~Tfm2500200Narudzbe() override;
    void Pokreni(const UlazForme& ulaz) override;

    int Mod() const { return stanje_; }
    TTable* Glave() const { return pregled_.taNaru; }
    TTable* Glava() const { return uredjivanje_.taNaru; }
    TTable* Stavke() const { return pregled_.taNaruSt; }
    TTable* Stavka() const { return uredjivanje_.taNaruSt; }

    // Top, search, status.
    TBitBtn *bbUnos, *bbIzmjena, *bbBrisanje, *bbIspis, *bbIzlaz, *bbPrijenos;
    TDBNavigator *NavigatorGlava, *NavigatorStavke, *NavigatorStavkeEkran;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TStatusBar* sb;
    TPageControl* PageControl;
    TTabSheet *pgTabela, *pgEkran;
    TDBGrid *grdGlava, *grdStavke, *grdStavkeEkran;
    TDBMemo *deTekstPrijePre, *deTekstIzaPre;
    TLabel *lbIznosGlavePre, *lbIznosGlaveEkr;
    TScrollBox* sbEkran;
    // Head.
    TPanel *paGlava, *paTipkeGlava;
    TDBEdit *deGodina, *deBroj, *deDatum, *deVeza, *dePartner;
    TButton *btDatum, *btPartner, *btTekstPrije, *btTekstIza;
    TEdit* edPartner;
    TDBMemo *deTekstPrije, *deTekstIza;
    TBitBtn *bbSpremiGlavu, *bbOdustani;
    // Items.
    TPanel *paStavke, *paTipkeStavke;
    TBevel* bevTopStavke;
    TDBEdit *deRedbr, *deSifra, *deKolicina, *deCijena;
    TButton* btSifra;
    TEdit *edSifra, *edJedmj;
    TLabel* lbIznosStavke;
    TBitBtn *bbUnosStavke, *bbIzmjenaStavke, *bbBrisanjeStavke, *bbSljedeciStavke, *bbSpremiStavke, *bbOdustaniStavke,
        *bbRenumStavaka, *bbIzlazStavke;

    void PostaviStanje(int stanje);
    void bbUnosClick(TObject* Sender);
    void bbIzmjenaClick(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);
    void bbOdustaniClick(TObject* Sender);
    void bbSpremiGlavuClick(TObject* Sender);
    void bbUnosStavkeClick(TObject* Sender);
    void bbIzmjenaStavkeClick(TObject* Sender);
    void bbBrisanjeStavkeClick(TObject* Sender);
    void bbIzlazStavkeClick(TObject* Sender);
    void bbSljedeciStavkeClick(TObject* Sender);
    void bbRenumStavakaClick(TObject* Sender);
    void bbOdustaniStavkeClick(TObject* Sender);
    void bbSpremiStavkeClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void bbPrijenosClick(TObject* Sender);

private:
    // Building and display (_2500200Narudzbe.cpp).
    void NapraviProzor();
    void NapraviGlavu();
    void NapraviStavke();
    TDBEdit* Polje(TWinControl* roditelj, const std::string& polje, const std::string& natpis, int x, int y,
                   int sirina);
    void OtvoriTabliceProzora();
    void IzracunajGlavu(TDataSet& glava);
    void IzracunajStavku(TDataSet& stavka);
    void ZbrojPregleda();
    void ZbrojUredjivanja();
    void PrikaziIznosStavke();
    void Aktiviran();

    // Head (NarudzbeGlava.cpp).
    void ProvjeriGlavu();

    // Items (NarudzbeStavke.cpp).
    void ProvjeriStavku();
    bool SpremiStavku();

    TData pregled_, uredjivanje_, trazenje_;
    KontroleStanja kontrole_;
    int stanje_ = -1;
    Variant staraGodina_, stariBroj_;  // the head's key when its editing began
    TCustomForm* pozivatelj_ = nullptr;
};

}  // namespace kontaro
