#pragma once
// The stock documents of one kind ("Robno knjigovodstvo - ..."): a warehouse's
// heads in a grid with their items and totals, a numbered head on the screen
// page, its items moving the automatic stock as each is saved, a transfer's
// receiving side written when its items are left, a picker handing back a
// document's number. One window per kind.
//
// States: 0 browsing, 2 new head, 3 head changed, 21 items browsed, 22 new
// item, 23 item changed, 31 counter-lines browsed, 32 new counter-line, 33
// counter-line changed. The head stays in edit (its record lock held) from
// state 3 or its first save until state 0; the window closes in state 0 only,
// and leaves the counter-lines only while their debit equals their credit.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/stock/ProzorRobe.h"
#include "kontaro/stock/UpisDokumentaRobe.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Notebook.h"
#include "platform/vcl/StdCtrls.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kontaro {

struct VrstaDokumentaRobe;

class Tfm2400100DokumRob : public TForm, public IUlazRegistra, public IProzorVrste {
public:
    explicit Tfm2400100DokumRob(TComponent* AOwner);
    ~Tfm2400100DokumRob() override;

    Variant KljucVrste() const override { return Variant(vrsta_); }
    void PokreniVrstu(const Variant& kljuc, const UlazForme& ulaz) override;
    void Pokreni(const UlazForme& ulaz) override;
    void PostaviStanje(int stanje);
    int Stanje() const { return stanje_; }
    int Vrsta() const { return vrsta_; }
    int Skladiste() const { return skladiste_; }

    void cbSkladisteChange(TObject* Sender);
    void bbUnosClick(TObject* Sender);
    void bbIzmjenaClick(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);
    void bbSpremiGlavuClick(TObject* Sender);
    void bbOdustaniClick(TObject* Sender);
    void bbPrijenosClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void bbUnosStavkeClick(TObject* Sender);
    void bbIzmjenaStavkeClick(TObject* Sender);
    void bbSpremiStavkeClick(TObject* Sender);
    void bbSljedeciStavkeClick(TObject* Sender);
    void bbOdustaniStavkeClick(TObject* Sender);
    void bbBrisanjeStavkeClick(TObject* Sender);
    void bbRenumStavakaClick(TObject* Sender);
    void bbAutoStavkeClick(TObject* Sender);
    void bbIzlazStavkeClick(TObject* Sender);
    void bbUnosProtustavkeClick(TObject* Sender);
    void bbIzmjenaProtustavkeClick(TObject* Sender);
    void bbBrisanjeProtustavkeClick(TObject* Sender);
    void bbSpremiProtustavkeClick(TObject* Sender);
    void bbSljedeciProtustavkeClick(TObject* Sender);
    void bbOdustaniProtustavkeClick(TObject* Sender);
    void bbRenumProtustavakaClick(TObject* Sender);
    void bbIzlazProtustavkeClick(TObject* Sender);
    void bbStornirajClick(TObject* Sender);

    TTable* Glave() const { return pregled_.taDnerob; }
    TTable* Stavke() const { return pregled_.taStavrob; }
    TTable* GlavaUredjivanja() const { return uredjivanje_.taDnerob; }
    TTable* StavkaUredjivanja() const { return uredjivanje_.taStavrob; }
    TTable* Protustavke() const { return pregled_.taTemrob; }
    TTable* ProtustavkaUredjivanja() const { return uredjivanje_.taTemrob; }
    TCustomForm* Pozivatelj() const { return pozivatelj_; }
    // The edit of a stored field on the head or item panel ("Broj", "Sifra", ...).
    TDBEdit* Polje(const std::string& polje) const;

    TPanel *paVrh, *paTipke, *paSkladiste;
    TBitBtn *bbUnos, *bbIzmjena, *bbBrisanje, *bbIspis, *bbKartice, *bbStorniraj, *bbPrijenos, *bbIzlaz;
    TComboBox* cbSkladiste;
    TButton* btSkladiste;
    TEdit* edDokument;
    TDBNavigator* DBNavigator1;
    TLabel* lbTrazi;
    TEdit* edTrazi;
    TComboBox* cbTrazi;
    TPageControl* PageControl;
    TTabSheet *tsTabela, *tsEkran;
    TDBGrid *grdGlava, *grdStavke, *grdStavkeEkran;
    TLabel *lbUkupnoDugujePregled, *lbUkupnoPotrazujePregled, *lbUkupno;
    TScrollBox* sbEkran;
    TPanel *paGlava, *paStavke, *paTipkeStavke;
    TLabel *lbPartner, *lbOpis, *lbCijena, *lbTekStanje, *lbTekCijena, *lbIznos;
    TButton *btDatum, *btPartner, *btSifra, *btKalk, *btRadnal, *btRn;
    TEdit *edPartner, *edKalk, *edRadnal, *edSifra, *edJedmj;
    TPanel *paGlavaPaKalk, *paGlavaPaRadnal, *paGlavaPaRacun;
    TDBEdit* deKolicina;
    TBitBtn *bbSpremiGlavu, *bbOdustani;
    TBitBtn *bbUnosStavke, *bbIzmjenaStavke, *bbBrisanjeStavke, *bbSljedeciStavke, *bbSpremiStavke, *bbOdustaniStavke,
        *bbRenumStavaka, *bbAutoStavke, *bbIzlazStavke;
    // The counter-lines: account, amounts, business unit, their buttons, totals and grid.
    TPanel *paProtustavke, *paTipkeProtustavke;
    TDBEdit *deKonto, *deDuguje, *dePotrazuje, *deJedinica;
    TButton *btKonto, *btJedinica;
    TEdit *edKonto, *edJedinica;
    TLabel *lbJedinica, *lbUkupnoDuguje, *lbUkupnoPotrazuje, *lbUkupnoSaldoD, *lbUkupnoSaldoP;
    TBitBtn *bbUnosProtustavke, *bbIzmjenaProtustavke, *bbBrisanjeProtustavke, *bbSljedeciProtustavke,
        *bbSpremiProtustavke, *bbOdustaniProtustavke, *bbRenumProtustavaka, *bbIzlazProtustavke;
    TDBGrid* grdProtustavkeEkran;
    TStatusBar* sb;

private:
    void NapraviVrh();
    void NapraviGridove();
    void NapraviGlavu();
    void NapraviStavke();
    void NapraviProtustavke();
    void PostaviStanjeProtustavaka();
    void ProvjeriProtustavku();
    bool SpremiProtustavku();
    // The counter-line totals of head `knjizenje` with their balance; "I&zlaz" of the panel follows it.
    void PrikaziProtustavke(const Variant& knjizenje);
    void PostaviVrstu(int vrsta);
    TDBEdit* DodajPolje(TWinControl* roditelj, const std::string& polje, int lijevo, int vrh, int sirina);
    void IzracunajGlavu(TDataSet& d);
    void IzracunajStavku(TDataSet& d);
    void PrikaziUkupno();
    void PrikaziArtikl();
    void PrikaziIznos();
    void PrikaziGlavu();
    bool ProvjeriGlavu();
    void ProvjeriStavku();
    bool SpremiStavku();
    // A head of a posted voucher: false when it may not be touched (the message shown); `upit` gets the prefix.
    bool DopustenoMijenjati(std::string& upit);
    void Osvjezi();
    bool UredjujeStavku() const { return stanje_ == 22 || stanje_ == 23; }
    bool UStavkama() const { return stanje_ >= 21 && stanje_ <= 23; }
    bool UProtustavkama() const { return stanje_ >= 31 && stanje_ <= 33; }
    bool UredjujeProtustavku() const { return stanje_ == 32 || stanje_ == 33; }
    bool Ulazna() const;

    TData pregled_, uredjivanje_, provjera_, pomocni_;
    const VrstaDokumentaRobe* opis_ = nullptr;
    int vrsta_ = 0;
    int skladiste_ = 0;
    int stanje_ = -1;
    bool temeljnice_ = false;
    bool zatvoren_ = false;
    // The head as editing began (empty for a new head) and the number proposed for a new one.
    std::optional<int> staroKnjizenje_, staraGodina_, stariBroj_, predlozeniBroj_;
    Variant stariDatum_;
    std::optional<KretanjeRobe> staraStavka_;
    // The counter-line as its edit began (Redbr, Konto, Duguje, Potrazuje, Jedinica); empty for a new one.
    std::optional<std::vector<Variant>> staraProtustavka_;
    // The totals of the document whose items are worked on, kept while items are appended (each
    // product rounded, so a new last item adds to them) and read afresh after any other change.
    struct UkupnoStavaka {
        Variant knjizenje;
        Currency ulaz, izlaz;
    };
    std::optional<UkupnoStavaka> ukupno_;
    void DodajUkupnu(UkupnoStavaka& u, const KretanjeRobe& r) const;
    TCustomForm* pozivatelj_ = nullptr;
    PoljaProzora polja_;
};

}  // namespace kontaro
