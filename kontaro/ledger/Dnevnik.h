#pragma once
// The journal of the general ledger ("Dnevnik financijskog knjigovodstva -
// glavna knjiga"): postings of the current firm and business year, a head in
// dnegk with its items in stavgk, entered, changed and deleted here.
//
// What the window promises:
// - Four TData copies: browsing (grids, navigator, look-ups, the lock and
//   subledger tables the saves use), editing (every insert and edit of a
//   head or an item), lookup (never shown: numbering, uniqueness, sums,
//   searches, renumbering, the statement's scans) and counter-item (appends
//   the counter-items of a bank statement).
// - Three modes (NacinRada): 1 browsing, 2 editing the head, 3 editing the
//   items. The window closes only in mode 1; mode 3 is left only through
//   "I&zlaz" of the items, enabled while debit equals credit.
// - A new posting takes the last Knjizenje + 1 and the last Broj of its code
//   in the year + 1; the head check inside the post, under _lockFink, takes
//   the next free Knjizenje silently and refuses a (Dokument, Godina, Broj)
//   that exists with the next free Broj filled in.
// - Every write holds _lockFink: a head with the rewrite of its items' dates
//   (one transaction), every item post, every deletion (a posting with all
//   its items is one transaction).
// - While its items are edited the head stays in edit state, so the engine
//   keeps its row locked against other workstations.
// - A posting whose code is a bank statement (code list "dokum_gk", Tip 1)
//   shows the statement controls: the item's kind and partner, the counter-
//   items on the bank account ("Pro&met") and the copy of customer and
//   supplier items into the subledgers as payments ("Saldako&nti"); each
//   writes only what it has not written before.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Notebook.h"
#include "platform/vcl/StdCtrls.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kontaro {

enum NacinRadaDnevnika { nrPregled = 1, nrGlava = 2, nrStavke = 3 };

class Tfm2000100Dnegk : public TForm, public IUlazRegistra {
public:
    explicit Tfm2000100Dnegk(TComponent* AOwner);
    ~Tfm2000100Dnegk() override;
    void Pokreni(const UlazForme& ulaz) override;

    int NacinRada() const { return nacinRada_; }
    bool JeIzvod() const { return jeIzvod_; }
    TCustomForm* Pozivatelj() const { return pozivatelj_; }
    TTable* Glave() const { return pregled_.taDneGk; }    // browsing dnegk
    TTable* Stavke() const { return pregled_.taStavGk; }  // browsing stavgk
    TTable* GlavaUredjivanja() const { return uredjivanje_.taDneGk; }
    TTable* StavkaUredjivanja() const { return uredjivanje_.taStavGk; }

    // Top bar and buttons.
    TDBNavigator* DBNavigator1;
    TLabel* lbTrazi;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TPanel* paTipke;
    TBitBtn *bbUnos, *bbIzmjena, *bbBrisanje, *bbIspis, *bbKartice, *bbIzlaz, *bbPrijenos;
    TRadioGroup* rgRedoslijed;
    TStatusBar* sb;
    TPageControl* PageControl;
    TTabSheet *pageTabela, *pageEkran;
    // "T&abelarni prikaz".
    TDBGrid *grdGlava, *grdStavke;
    TLabel *lbUkupnoDugujePregled, *lbUkupnoPotrazujePregled, *lbDugujePrometZiro, *lbPotrazujePrometZiro;
    TBitBtn* bbPrometDnevnika;
    TLabel *lbDnevnikDuguje, *lbDnevnikPotrazuje;
    // "&Ekranski prikaz": the head.
    TScrollBox* sbEkran;
    TPanel *paGlava, *paTipkeGlava;
    TDBEdit *deKnjizenje, *deDokument, *deGodina, *deBroj, *deDatum;
    TButton *btDokument, *btDatum;
    TEdit* edDokument;
    TBitBtn *bbOdustani, *bbSpremiGlavu;
    // The items.
    TPanel *paStavke, *paTipkeStavke, *paUkupno;
    TDBEdit *deRedbr, *deKonto, *deOpis, *deJedinica, *deDuguje, *dePotrazuje, *deKd_partner, *deKd_zatvaranje;
    TButton *btKonto, *btJedinica, *btKd_partner;
    TEdit *edKonto, *edJedinica, *edKd_partner;
    TLabel *lbJedinica, *lbPartner, *lbZatvaranje;
    TDBRadioGroup* drgKd_tip;
    TBitBtn *bbUnosStavke, *bbIzmjenaStavke, *bbBrisanjeStavke, *bbIzlazStavke, *bbSpremiStavke, *bbSljedeciStavke,
        *bbOdustaniStavke, *bbRenumStavaka, *bbPrometStavke, *bbSaldakontiStavke;
    TLabel *lbUkupnoDuguje, *lbUkupnoPotrazuje, *lbUkupnoSaldoD, *lbUkupnoSaldoP;
    TDBGrid* grdStavkeEkran;
    TDBNavigator* DBNavigator2;

    // Journal buttons (DnevnikGlava.cpp).
    void bbUnosClick(TObject* Sender);
    void bbIzmjenaClick(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);
    void bbOdustaniClick(TObject* Sender);
    void bbSpremiGlavuClick(TObject* Sender);
    // Window (DnevnikProzor.cpp).
    void bbPrijenosClick(TObject* Sender);
    void bbIspisClick(TObject* Sender);
    void bbKarticeClick(TObject* Sender);
    void rgRedoslijedClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    // Items (DnevnikStavke.cpp).
    void bbUnosStavkeClick(TObject* Sender);
    void bbIzmjenaStavkeClick(TObject* Sender);
    void bbSpremiStavkeClick(TObject* Sender);
    void bbSljedeciStavkeClick(TObject* Sender);
    void bbOdustaniStavkeClick(TObject* Sender);
    void bbBrisanjeStavkeClick(TObject* Sender);
    void bbRenumStavakaClick(TObject* Sender);
    void bbIzlazStavkeClick(TObject* Sender);
    void bbPrometDnevnikaClick(TObject* Sender);
    // Bank statements (DnevnikIzvod.cpp).
    void drgKd_tipChange(TObject* Sender);
    void bbPrometStavkeClick(TObject* Sender);
    void bbSaldakontiStavkeClick(TObject* Sender);

private:
    // Building (DnevnikProzor.cpp, DnevnikIzgled.cpp).
    void NapraviProzor();
    void NapraviTabelu();
    void NapraviGlavu();
    void NapraviStavke();
    TDBEdit* Polje(TWinControl* roditelj, const std::string& polje, const std::string& natpis, int x, int y, int sirina,
                   int lijevoNatpisa = 8);
    struct Sifra {
        TDBEdit* polje;
        TButton* gumb;
        TEdit* naziv;
        TLabel* natpis;
    };
    Sifra PoljeSifre(TWinControl* roditelj, const std::string& polje, const std::string& natpis, int x, int y,
                     int lijevoNatpisa, std::function<void(const std::string&)> izbornik,
                     std::function<std::string(const std::string&)> naziv, int sirinaNaziva);
    void OtvoriTabliceProzora();
    void PostaviNacin(int nacin);
    void PostaviStanjeGlave();
    void PostaviStanjeStavke();
    void FokusNa(TWinControl* kontrola);
    std::string NazivDokumenta(const std::string& sifra) const;

    // Heads (DnevnikGlava.cpp).
    void ProvjeriGlavu();
    // Whether the typed document code is a GL document (a code the field cannot hold is none).
    bool DokumentPostoji(const std::string& tekst);
    [[noreturn]] void Odbij(const std::string& tekst, TWinControl* kontrola);
    void deDokumentChange();
    // The last Broj of a code in a year on the lookup dnegk; 0 when none.
    std::int64_t ZadnjiBroj(const Variant& dokument, const Variant& godina);
    std::int64_t ZadnjeKnjizenje();

    // Items (DnevnikStavke.cpp).
    void ProvjeriStavku();
    // The edit of a field of the head or the item, where a refused check puts the focus.
    TWinControl* UredjivacPolja(const std::string& polje);
    enum class Spremanje { spremljeno, bezBrave, neuspjelo };
    Spremanje SpremiStavku(bool porukom);
    void IzracunajStavku(TDataSet& stavka);
    void IzracunajDokument(TDataSet& glava);
    void IzracunajPromet();
    void PrikaziPromet();
    // The lookup stavgk limited to a posting.
    TTable* StavkeKnjizenja(std::int64_t knjizenje);
    std::int64_t TekuceKnjizenje() const;

    // Bank statements (DnevnikIzvod.cpp).
    // The "dokum_gk" entry of a code on the lookup vri_sif: whether it is a
    // statement, and its bank account.
    bool Izvod(const Variant& dokument, std::string* konto) const;
    void PrikaziPrometZiro(const Variant& dokument, std::int64_t knjizenje);

    TData pregled_, uredjivanje_, trazenje_, protustavke_;
    int nacinRada_ = 0;
    bool jeIzvod_ = false;
    bool jedinice_ = true;
    TCustomForm* pozivatelj_ = nullptr;
    // The head as it was when its editing began (Knjizenje, Dokument, Godina,
    // Broj, Datum); all Null for a new posting.
    std::array<Variant, 5> StaraGlava;
};

}  // namespace kontaro
