#pragma once
// The document entry window of the two ledgers: invoices, credit/debit
// notices and payments, customer and supplier side, one design.
//
// What a window promises:
// - Four TData copies: browse (the grid, its kind only, the look-up tables),
//   edit (the head being entered or changed and its voucher lines), work (free
//   cursors: searches, numbering, line totals) and fourth (the head check's).
// - Three working states: 1 browse, 2 head, 3 lines (PostaviStanje). The window
//   closes only in the browse state; the lines state is left only through the
//   line panel's exit, enabled while the lines balance at the document amount.
// - New documents take the ledger's last posting number + 1, the kind's last
//   number of the year + 1 and the next voucher number; the head check inside
//   the save's lock repeats the uniqueness tests against the stored rows, so
//   two workstations proposing the same numbers end with different ones.
// - Saving a new invoice writes its VAT-book row when the firm works so; a
//   changed year or number goes into the document's matchings in the same
//   save; deleting removes head, lines and matchings as one transaction.
// - Picker use (Nacin of no or one character): caption "Izbornik - " once,
//   "Prijenos" and a double click hand the document's Broj back.

#include "kontaro/common/PoljaDokumenta.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/subledgers/IzracunDokumenta.h"
#include "kontaro/subledgers/Saldakonti.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Notebook.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <string>

namespace kontaro {

enum RadnoStanje { rsPregled = 1, rsGlava = 2, rsStavke = 3 };

class TfmDokumentSaldakonti : public TForm, public IUlazRegistra {
public:
    ~TfmDokumentSaldakonti() override;
    void Pokreni(const UlazForme& ulaz) override;

    const StranaSaldakonti& Strana() const { return strana_; }
    int Vrsta() const { return vrsta_; }
    int Stanje() const { return stanje_; }
    bool Temeljnice() const { return temeljnice_; }
    bool Pdv() const { return pdv_; }
    TCustomForm* Pozivatelj() const { return pozivatelj_; }
    TTable* Pregled() const { return Dokumenti(pregled_); }
    TTable* Uredjivanje() const { return Dokumenti(uredjivanje_); }
    TTable* StavkePregleda() const { return Stavke(pregled_); }
    TTable* StavkeUredjivanja() const { return Stavke(uredjivanje_); }

    // Search line and buttons.
    TDBNavigator* DBNavigator1;
    TLabel* lbTrazi;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TPanel* paTipke;
    TBitBtn *bbUnos, *bbIzlaz, *bbKartice, *bbPrijenos, *bbIzmjena, *bbBrisanje, *bbIspis, *bbStorniraj;
    TCheckBox* cbPocetnoStanje;
    TRadioGroup* rgRedoslijed;
    TPageControl* PageControl;
    TTabSheet *pageTabela, *pageEkran;
    TDBGrid* grdGlava;
    TScrollBox* sbEkran;
    TStatusBar* sb;
    // Head panel.
    TPanel *paGlava, *paTipkeGlava;
    TBitBtn *bbOdustani, *bbSpremiGlavu;
    TDBEdit *deKnjizenje, *deGodina, *deBroj, *deDatum, *dePartner, *deZatvaranje, *deOpisknj, *deIznos;
    TDBEdit* deBrojTemeljniceGlave;  // hidden; named deBrojTemeljniceDnekup / ...Dnedob
    TDBEdit *deBrojOdDob = nullptr, *deDatumDosp = nullptr, *deTip = nullptr, *deTipUnosa = nullptr, *dePorez = nullptr,
            *deGodinaRacuna = nullptr, *deBrojRacuna = nullptr, *deNacinPlacanja = nullptr, *deBrojIzvoda = nullptr;
    TButton *btDatum, *btPartner = nullptr, *btDatumDosp = nullptr, *btTip = nullptr, *btTipUnosa = nullptr,
                      *btBrojRacuna = nullptr, *btNacinPlacanja = nullptr;
    TEdit *edpartner, *edTip = nullptr, *edTipUnosa = nullptr, *edIznosRacuna = nullptr, *edDatumRacuna = nullptr,
                      *edNacinPlacanja = nullptr;
    TLabel *lbPs, *lbStorniran;
    // Lower entry panel: voucher lines.
    TPanel *paDonji, *paStavke, *paTipkeStavke;
    TDBEdit *deBrojTemeljnice, *deRedbr, *deKonto, *deDuguje, *dePotrazuje, *deJedinica;
    TButton *btKonto, *btJedinica;
    TEdit *edKonto, *edJedinica;
    TLabel* lbJedinica;
    TBitBtn *bbUnosStavke, *bbIzmjenaStavke, *bbBrisanjeStavke, *bbIzlazStavke, *bbSpremiStavke, *bbSljedeciStavke,
        *bbOdustaniStavke, *bbRenumStavaka;
    TLabel *lbUkupnoDuguje, *lbUkupnoPotrazuje, *lbUkupnoSaldoD, *lbUkupnoSaldoP;
    TDBGrid* grdStavkeEkran;
    TDBNavigator* DBNavigator2;

    void PostaviStanje(int stanje);
    void PrikaziStanjeGlave();  // the head's state in the first status panel
    // Document buttons.
    void bbUnosClick(TObject* Sender);
    void bbOdustaniClick(TObject* Sender);
    void bbSpremiGlavuClick(TObject* Sender);
    void bbIzmjenaClick(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);
    void bbPrijenosClick(TObject* Sender);
    void bbIspisClick(TObject* Sender);
    void bbKarticeClick(TObject* Sender);
    void bbStornirajClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void rgRedoslijedClick(TObject* Sender);
    // Line buttons.
    void bbUnosStavkeClick(TObject* Sender);
    void bbIzmjenaStavkeClick(TObject* Sender);
    void bbSpremiStavkeClick(TObject* Sender);
    void bbSljedeciStavkeClick(TObject* Sender);
    void bbOdustaniStavkeClick(TObject* Sender);
    void bbBrisanjeStavkeClick(TObject* Sender);
    void bbRenumStavakaClick(TObject* Sender);
    void bbIzlazStavkeClick(TObject* Sender);
    void PrikaziSaldoStavaka();
    void PrikaziSaldoPregleda();

protected:
    TfmDokumentSaldakonti(TComponent* AOwner, const StranaSaldakonti& strana, int vrsta);

private:
    // Building (DokumentSaldakontiProzor.cpp).
    void NapraviProzor();
    void NapraviGlavu();
    void NapraviStavke();
    void NapraviStupce();
    TDBEdit* Polje(TWinControl* roditelj, const std::string& polje, const std::string& natpis, int x, int y, int sirina,
                   int lijevoNatpisa = 8);
    using Sifra = PoljeSifreDokumenta;
    // A look-up field: its picker (a Nacin) and the name of a code.
    Sifra PoljeSifre(TWinControl* roditelj, const std::string& polje, const std::string& natpis, int x, int y,
                     std::function<void(const std::string&)> izbornik,
                     std::function<std::string(const std::string&)> naziv, int sirinaNaziva = 240);
    std::string NazivSifre(const std::string& sifrarnik, const std::string& sifra) const;
    void OtvoriTabliceProzora();
    void BrojTemeljniceGlavePromijenjen();
    void BrojRacunaPromijenjen();

    // Heads (DokumentSaldakontiGlava.cpp).
    void ProvjeriGlavu();
    [[noreturn]] void Odbij(const std::string& tekst, TWinControl* kontrola);
    // The head's edit of a field, where a refused head check puts the focus.
    TWinControl* UredjivacGlave(const std::string& polje);
    void PrenesiIdentitetZatvaranjima();
    bool ImaRedUKnjiziPdv(int tip, const Variant& partner, const std::string& broj);
    void UpozoriNaKnjiguPdv();
    void NaSpremljeni(std::int64_t knjizenje);

    // Storno (DokumentSaldakontiStorno.cpp): the counter-document written
    // under the lock; the closing message.
    std::string Storniraj();

    // Lines (DokumentSaldakontiStavke.cpp).
    void ProvjeriStavku();
    [[noreturn]] void OdbijStavku(const std::string& tekst, TWinControl* kontrola);
    void IzracunajPoljaStavke(TDataSet& stavka);
    void PrikaziStanjeStavaka();
    bool SpremiStavku();
    // The work copy's lines, limited to a posting.
    TTable* StavkeKnjizenja(std::int64_t knjizenje);
    void Saldo(std::int64_t knjizenje, bool izlaz);

    TTable* Dokumenti(const TData& d) const;
    TTable* Stavke(const TData& d) const;
    TTable* Zatvaranja(const TData& d) const;
    TTable* Brava(const TData& d) const;
    TTable* KnjigaPdv() const;
    TDataSource* IzvorDokumenata(const TData& d) const;
    TDataSource* IzvorStavaka(const TData& d) const;
    void FokusNa(TWinControl* kontrola);

    const StranaSaldakonti& strana_;
    const int vrsta_;
    TData pregled_, uredjivanje_, rad_, cetvrti_;
    std::unique_ptr<TIzracunDokumenta> izracun_;
    int stanje_ = 0;
    bool temeljnice_ = false;
    bool pdv_ = false;
    TCustomForm* pozivatelj_ = nullptr;
    Variant StaroKnjizenje, StaraGodina, StariBroj;
    Variant stariTip_;  // VAT-book type of the document being changed
};

}  // namespace kontaro
