#pragma once
// The wholesale invoice window ("Veleprodajni računi"): the list of the year's
// invoices, the head and the items of one invoice, and on leaving the items
// its delivery note and its output VAT-book row.
//
// What the window promises:
// - Three TData copies: browse (the list, its items, the registers), edit (the
//   head and item being entered or changed) and lookup (numbering, searches,
//   checks, totals, the delivery note). Six modes (PostaviStanje); the window
//   closes only in "Pregled".
// - A new invoice proposes the last number of the whole table + 1 and the last
//   invoice's defaults; the head check inside the save's lock moves a taken
//   year and number to that year's highest + 1, so two workstations proposing
//   one number end with two. A changed year or number carries the items in
//   the same transaction as the head's post.
// - The head stays held (in edit) from its save until the items are left;
//   deleting an invoice removes head and items as one transaction.
// - Items and their deletion and renumbering write under `_lockFakt`; the
//   delivery note under `_lockRob`, the VAT-book row under `_lockPorev`, one
//   after the other.
// - Picker use (a Nacin of no or one character): "Izbornik - " once, and
//   "Prijenos" or a double click hand the invoice's Broj back.
// - The pro-forma window (_2500400Predracuni.h) is this window over `pred` and
//   `PredSt`: its differences are asked of Predracun().

#include "kontaro/common/PoljaDokumenta.h"
#include "kontaro/common/RacunStavke.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/invoicing/ProzorDokumenta.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Notebook.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <string>

namespace kontaro {

class Tfm2500300RacuniVP : public TForm, public IUlazRegistra {
public:
    enum Stanje {
        kPregled = 0,
        kUnosGlave = 2,
        kIzmjenaGlave = 3,
        kPregledStavaka = 21,
        kUnosStavke = 22,
        kIzmjenaStavke = 23
    };

    explicit Tfm2500300RacuniVP(TComponent* AOwner);
    ~Tfm2500300RacuniVP() override;
    bool Predracun() const { return predracun_; }
    void Pokreni(const UlazForme& ulaz) override;

    int Mod() const { return stanje_; }
    TTable* Glave() const { return GlaveU(pregled_); }
    TTable* Glava() const { return GlaveU(uredjivanje_); }
    TTable* Stavke() const { return StavkeU(pregled_); }
    TTable* Stavka() const { return StavkeU(uredjivanje_); }

    // Top, search, status.
    TBitBtn *bbUnos, *bbIzmjena, *bbBrisanje, *bbIspis, *bbIzlaz, *bbPrijenos;
    TCheckBox* cbVidljivaMarza;
    TDBNavigator *NavigatorGlava, *NavigatorStavke, *NavigatorStavkeEkran;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TStatusBar* sb;
    TPageControl* PageControl;
    TTabSheet *pgTabela, *pgEkran;
    TDBGrid *grdGlava, *grdStavke, *grdStavkeEkran;
    TLabel *lbIznosGlavePre1, *lbIznosGlavePre2, *lbIznosGlaveEkr1, *lbIznosGlaveEkr2;
    TDBMemo *deTekstPrijePre, *deTekstIzaPre;
    TScrollBox* sbEkran;
    // Head.
    TPanel *paGlava, *paTipkeGlava, *paDatumOtpr, *paJedinica;
    TLabel* lbGlava;
    TBitBtn *bbOdustani, *bbSpremiGlavu;
    TDBEdit *deGodina, *deBroj, *deDatum, *dePartner, *deSkladiste, *deCjenik, *deTip_ira, *deTip_ira_unos, *dePredGod,
        *dePredBroj, *dePredDat, *dePredIznos, *deModelPlac, *deNacinPlac, *deDospjece, *deFakturirao, *deOdobrio,
        *deJedinica;
    TDBRadioGroup* deTipirnv;
    TDBMemo *deTekstPrije, *deTekstIza;
    TButton *btDatum, *btPartner, *btSkladiste, *btCjenik, *btTip_ira, *btTip_ira_unos, *btPredDat, *btDatumOtpr,
        *btNacinPlac, *btDospjece, *btFakturirao, *btOdobrio, *btJedinica, *btTekstPrije, *btTekstIza;
    TEdit *edPartner, *edRabatStopaKupac, *edSkladiste, *edCjenik, *edTip_ira, *edTip_ira_unos, *edOtpremnica,
        *edDatumOtpr, *edNacinPlac, *edFakturirao, *edOdobrio, *edJedinica;
    // Items.
    TPanel *paStavke, *paNcMarza, *paCijene, *paTipkeStavke;
    TLabel *lbStavke, *lbArtiklUsluga, *lbStanjeZalihe, *lbPorez, *lbIznosStavke;
    TDBEdit *deRedbr, *deSifra, *deKolicina, *deNc, *deMarza, *deRabat, *dePorezTb, *dePorezStopa;
    TButton *btSifra, *btPorezTb;
    TEdit *edSifra, *edJedmj, *edMarzaStopa, *edPc1, *edRabatStopa, *edPc2;
    TCheckBox* cbFiksnaStopaRabata;
    TBitBtn *bbIzlazStavke, *bbUnosStavke, *bbIzmjenaStavke, *bbBrisanjeStavke, *bbSljedeciStavke, *bbSpremiStavke,
        *bbOdustaniStavke, *bbRenumStavaka, *bbRabat;

    virtual void PostaviStanje(int stanje);
    void bbUnosClick(TObject* Sender);
    void bbIzmjenaClick(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);
    void bbOdustaniClick(TObject* Sender);
    void bbSpremiGlavuClick(TObject* Sender);
    void bbPrijenosClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void bbUnosStavkeClick(TObject* Sender);
    void bbIzmjenaStavkeClick(TObject* Sender);
    void bbBrisanjeStavkeClick(TObject* Sender);
    void bbSpremiStavkeClick(TObject* Sender);
    void bbSljedeciStavkeClick(TObject* Sender);
    void bbOdustaniStavkeClick(TObject* Sender);
    void bbRenumStavakaClick(TObject* Sender);
    void bbIzlazStavkeClick(TObject* Sender);
    // The discount dialog over the document being edited.
    void bbRabatClick(TObject* Sender);
    // Rereads the invoice on screen (the discount dialog calls it).
    void OsvjeziDokument();
    // The price fields recomputed from the item being edited.
    void PreracunajCijene();

protected:
    // The pro-forma window's own constructor: the same window over `pred` and `PredSt`.
    Tfm2500300RacuniVP(TComponent* AOwner, bool predracun);
    TTable* GlaveU(const TData& d) const { return predracun_ ? d.taPred : d.taIrnv; }
    TTable* StavkeU(const TData& d) const { return predracun_ ? d.taPredSt : d.taIrnvSt; }
    const char* IzvorGlava() const { return predracun_ ? "dsPred" : "dsIrnv"; }
    const char* IzvorStavaka() const { return predracun_ ? "dsPredSt" : "dsIrnvSt"; }
    // "računa" or "predračuna", as the captions and messages name the document.
    const char* Dokumenta() const { return predracun_ ? "predračuna" : "računa"; }

    // Building (_2500300RacuniVP.cpp).
    void NapraviProzor();
    void NapraviGlavu();
    void NapraviStavke();
    TDBEdit* Polje(TWinControl* roditelj, const std::string& polje, const std::string& natpis, int x, int y, int sirina,
                   int lijevoNatpisa = 8);
    using Sifra = PoljeSifreDokumenta;
    Sifra PoljeSifre(TWinControl* roditelj, const std::string& polje, const std::string& natpis, int x, int y,
                     std::function<void(const std::string&)> izbornik,
                     std::function<std::string(const std::string&)> naziv, int sirinaNaziva = 200);
    TButton* GumbDatuma(TWinControl* roditelj, const std::string& ime, int x, int y, TDBEdit* polje);
    std::string NazivSifre(const std::string& sifrarnik, const std::string& sifra) const;
    void OtvoriTabliceProzora();
    void IzracunajGlavu(TDataSet& glava);
    void IzracunajStavku(TDataSet& stavka);
    void PrikaziZbrojeve(TLabel* neto, TLabel* bruto, TTable* glave);
    void ZbrojeviPregleda();
    void ZbrojeviUredjivanja();
    void BrojPromijenjen();
    void PartnerPromijenjen();

    // Head (RacuniVPGlava.cpp).
    void ProvjeriGlavu();
    void PrenesiStavke(int godina, int broj);
    bool DatumOtpremnicePotreban() const;

    // Items (RacuniVPStavke.cpp).
    void ProvjeriStavku();
    void ArtiklPromijenjen();
    void PorezPromijenjen();
    void IzlazIzPolja(TWinControl* polje);
    void PrikaziCijenePregleda();
    void PrikaziIznosStavke();
    bool SpremiStavku();
    bool UkljuciMarzu(bool vidljiva);

    // Leaving the items (RacuniVPIzlaz.cpp).
    bool IzradiOtpremnicu();
    void UpisiUKnjigu(bool nakonOtpremnice);
    // "Pregled" on the document just left, the screen page at its top.
    void NatragNaPopis(const Variant& godina, const Variant& broj);

    const bool predracun_;
    TData pregled_, uredjivanje_, trazenje_;
    KontroleStanja kontrole_;
    int stanje_ = -1;
    bool autoPorev_ = false;
    bool automatskaOtpremnica_ = false;
    bool glavaUnesena_ = false;  // the head was inserted (not changed) at its last save
    Variant staraGodina_, stariBroj_;
    ZbrojeviKnjige zbrojPrije_;  // G and T of a changed invoice when its change began
    TCustomForm* pozivatelj_ = nullptr;
};

}  // namespace kontaro
