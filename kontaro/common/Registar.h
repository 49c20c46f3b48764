#pragma once
// The register window: one master-data table edited in a grid and an entry
// panel, and the chooser ("Izbornik") other windows take a code from.
//
// What a register promises:
// - Three TData instances: browsing (grid, navigator, the entry panel while
//   nothing is edited, deletion, display fields), editing (every insert and
//   edit; the entry panel is bound to it while editing; its state drives the
//   state display) and lookup (numbering, uniqueness, search; never shown).
// - States "Pregled", "Izmjena", "Unos" with the buttons of each; closing is
//   refused while editing unless the register drops the edit on closing.
// - Checks run inside every post of the editing cursor. A failed check
//   reports (lock-taking style: the text goes to PorukaGreske and the save
//   shows it; direct style: a message at once), puts the focus on the field
//   and aborts the post silently: the record stays in edit or insert on
//   "&Ekranski prikaz".
// - Lock-taking saves hold the register's lock table while they post.
// - Picker use (Nacin of no or one character): caption "Izbornik - " once,
//   "Prijenos" shown, the grid's double-click hands the code back; the key
//   typed in the calling field starts the search (or, in the select-all
//   variant, the search text is selected whole). The code goes back only to
//   the window that asked.
// - Of the two default buttons Enter presses the enabled one; Escape does nothing.
//
// A register derives from TfmRegistar, describes itself in OpisRegistra,
// builds its grid columns and entry panel in its constructor and overrides
// the hooks where it differs (defaults, checks, numbering, search, printing).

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

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kontaro {

// What a numbered register does when the key typed belongs to another record.
enum class ZauzetKljuc {
    Odbij,          // the check fails with the register's text; the key stays as typed
    SljedeciOdbij,  // the key becomes the last + 1 and the check fails with the text: the next save stores it
    SljedeciTiho,   // the key becomes the last + 1 and the save goes on
};

// How a register differs from the others.
struct OpisRegistra {
    std::string tablica;                // component name without "ta": "Vri_sif" (taVri_sif, dsVri_sif)
    std::string put;                    // the table's directory (PutSkupne, ...)
    std::string naslov;                 // caption
    std::vector<std::string> primarni;  // fields of the primary key
    std::string kljuc;                  // the key the user sees and StaraSifra holds; numbered when `numerira`
    bool numerira = true;               // a new record takes the last key + 1 (1 in an empty table)
    std::string naziv;                  // the name field: focus on new and edit, StariNaziv
    std::string indeks;                 // order of the browsing and editing cursors ("" primary)
    std::vector<std::pair<std::string, std::string>> trazenje;    // cbTrazi: caption, index searched
    std::vector<std::pair<std::string, std::string>> redoslijed;  // order choice: caption, index
    std::string brava;              // lock table of the lock-taking style ("_lockSkupne"); empty: direct style
    std::string putBrave;           // the lock table's directory when not the table's own (PutGodine)
    int velicina = 2;               // VelicinaForme kind
    bool odabirSve = false;         // picker variant: the search text is selected, not replaced
    bool zatvaranjeUvijek = false;  // closing works in any state and drops the edit
    bool trazenjePolje = true;      // cbTrazi shown (else one search field)
    std::string imeTrazenja = "edTrazi";
    std::string imeRedoslijeda = "gbRedoslijed";
    int instanci = 3;                                     // 2: no lookup cursor (the browsing one serves)
    bool transakcija = false;                             // a save and what its checks write are one store transaction
    ZauzetKljuc zauzetKljuc = ZauzetKljuc::SljedeciTiho;  // a key taken meanwhile (ProvjeriKljuc)
    std::string porukaZauzetKljuc;                        // its text, where it fails
    // Messages where registers differ.
    std::vector<std::string> naslovGreskeSpremanja = {"Obavijest"};  // lock-taking save failure
    std::string porukaSpremanja;  // direct style: a post failure's text; empty: the program's error display
    std::vector<std::string> naslovPorukeSpremanja = {"", "greska"};
    bool porukaSpremanjaNakonProvjere = false;             // the failure's text also follows a failed check's own
    std::string porukaZakljucan = "Zapis je zaključan !";  // empty: the program's error display
    std::string vrstaZakljucan = "greska";
    std::string vrstaBrisanja = "obavijest";
    std::string pitanjeBrisanja = "Brisanje tekućeg zapisa?!";
    bool odbijanjeNakonPitanja = false;  // MozeBrisati runs after the question, not before it
    bool brisanjePraznogPita = true;     // on an empty table the question still comes (else nothing happens)
    bool brisanjeZakljucava = true;      // the browsing cursor edits (takes the record lock) before deleting
    bool brisanjePodBravom = false;      // lock-taking style: the deletion holds the lock table too
    bool zvukBrisanja = true;            // "brisanje_jednog_zapisa"
    int helpContext = 0;

    // A plain register without lock table or numbering: closing drops an edit, an
    // engine error on editing reaches the program's error display, deletion asks
    // with "upozorenje" and takes the row without a record lock or a sound.
    void Jednostavan()
    {
        numerira = false;
        zatvaranjeUvijek = true;
        porukaZakljucan.clear();
        vrstaBrisanja = "upozorenje";
        brisanjeZakljucava = false;
        zvukBrisanja = false;
    }
};

// Wires a code field's picker: a picker key (a letter, Ctrl+Enter) opens the
// picker with that key and is dropped; the button focuses the field and opens
// the picker without a key.
void PoveziIzbornikSifre(TCustomEdit* sifra, TButton* gumb, std::function<void(const std::string&)> otvori);

// Wires a code field: its picker as above, and a change shows the code's name
// in `naziv` (empty when unknown or on any error).
void PoveziPoljeSifre(TCustomEdit* sifra, TButton* gumb, TEdit* naziv, std::function<void(const std::string&)> otvori,
                      std::function<std::string(const std::string&)> nazivSifre);

// The entry rule, select-all variant, of a document window with a search field
// and a "Prijenos" button: ordinary use (a Nacin of two or more characters)
// forgets the caller, hides the button and focuses the search; picker use keeps
// the caller (a window calling itself keeps the one it had), puts "Izbornik - "
// in front of the caption once, shows the button, focuses the search and
// selects its text.
void UlazDokumenta(TCustomForm& forma, const UlazForme& ulaz, TCustomForm*& pozivatelj, TControl* prijenos,
                   TCustomEdit* trazi);

class TfmRegistar : public TForm, public IUlazRegistra {
public:
    ~TfmRegistar() override;

    void Pokreni(const UlazForme& ulaz) override;

    TPanel* paVrh;  // navigator, search and order; a register may make it taller for its own controls
    TDBNavigator* DBNavigator1;
    TLabel* lbTrazi;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TRadioGroup* gbRedoslijed = nullptr;
    TPanel* paTipke;
    TBitBtn *bbUnos, *bbIzmjena, *bbBrisanje, *bbIspis, *bbSpremi, *bbSpremisljedeci, *bbOdustani, *bbIzlaz,
        *bbPrijenos;
    TStatusBar* sb;
    TPageControl* PageControl;
    TTabSheet* tsTabela;
    TTabSheet* tsEkran;
    TDBGrid* DBGrid1;
    TScrollBox* sbEkran;

    TCustomForm* Pozivatelj() const { return pozivatelj_; }
    TDataSetState Stanje() const;
    TTable* Pregled() const { return Tablica(pregled_); }
    TTable* Uredjivanje() const { return Tablica(uredjivanje_); }
    // The entry panel's data edit of a field ("Naziv"), or null.
    TDBEdit* Polje(const std::string& polje) const;

    void bbUnosClick(TObject* Sender);
    // A register that refuses some records or remembers more than the key and name overrides it.
    virtual void bbIzmjenaClick(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);
    void bbSpremiClick(TObject* Sender);
    void bbSpremisljedeciClick(TObject* Sender);
    void bbOdustaniClick(TObject* Sender);
    void bbIspisClick(TObject* Sender);
    void bbPrijenosClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void gbRedoslijedClick(TObject* Sender);

protected:
    TfmRegistar(TComponent* AOwner, OpisRegistra opis);

    // Hooks.
    // Fills a new record (the editing cursor in insert state) with the register's defaults.
    virtual void Zadano() {}
    // The checks before saving; a failing one calls Odbij.
    virtual void Provjere() {}
    // Checks of typed texts before the post takes them into the record (a date the
    // field could not hold); a failing one calls Odbij. Lock-taking style only.
    virtual void PrijeUpisa() {}
    // The key proposed for a new record (the lookup cursor's last key + 1, 1 when empty).
    virtual Variant NoviKljuc();
    // Moves the browsing cursor near the search text (failures are ignored by the caller).
    virtual void Trazi(const std::string& tekst);
    // The order choice: the index of item `izbor` on the browsing and editing cursors.
    virtual void Redoslijed(int izbor);
    // Extra enabling after the state display ("uredjuje": edit or insert).
    virtual void NakonStanja(bool uredjuje) { (void)uredjuje; }
    // After a code was received on activation (register-specific refreshes).
    virtual void NakonAktiviranja() {}
    // Whether the browsing record may be deleted (before or after the question, as the
    // register says; may say why not).
    virtual bool MozeBrisati() { return true; }
    virtual void Ispis() {}
    // The code handed back in picker use.
    virtual Variant IzabraniKljuc();

    // The numbered key's check: empty, it fails with `poruka`; changed and taken
    // meanwhile (at another workstation), it is answered as `zauzetKljuc` says.
    void ProvjeriKljuc(const std::string& poruka);
    // A failed check: report `tekst`, focus `kontrola`, abort the post silently.
    // The direct style shows it with `naslov` (title; kind) and "OK".
    [[noreturn]] void Odbij(const std::string& tekst, TWinControl* kontrola,
                            std::vector<std::string> naslov = {"", "upozorenje"});

    // Building the window.
    TDBEdit* DodajPolje(const std::string& polje, const std::string& natpis, int lijevo, int vrh, int sirina);
    TColumn* DodajStupac(const std::string& polje, const std::string& naslov);
    // A code field: the edit `de<polje>`, the "..." button `bt<polje>` (no tab stop) and the
    // read-only name `ed<polje>Naziv`. `otvori` opens the picker with a Nacin; `naziv`
    // gives the name of a code ("" when unknown).
    struct PoljeSifre {
        TDBEdit* sifra;
        TButton* gumb;
        TEdit* naziv;
    };
    PoljeSifre DodajPoljeSifre(const std::string& polje, const std::string& natpis, int lijevo, int vrh,
                               std::function<void(const std::string& nacin)> otvori,
                               std::function<std::string(const std::string& sifra)> naziv);
    // A code field of a code list (`vri_sif`), looked up on the editing instance.
    PoljeSifre DodajSifruPopisa(const std::string& polje, const std::string& natpis, int lijevo, int vrh,
                                const std::string& sifrarnik);

    TTable* Tablica(const TData& d) const;
    TDataSource* Izvor(const TData& d) const;
    TTable* Trazenje() const { return Tablica(*trazenje_); }
    TTable* Brava() const;
    bool Zakljucava() const { return !opis_.brava.empty(); }
    const OpisRegistra& Opis() const { return opis_; }
    // Runs a save (step of "Spremi"); true when the record was posted.
    bool Spremi();
    // The browsing cursor moved to the editing cursor's record and re-read.
    virtual void PregledNaSpremljeni();
    void PostaviStanje();
    void FokusNa(TWinControl* kontrola);
    // The control that takes the focus on new and edit (the name field).
    virtual TWinControl* PoljeNaziva() const;
    std::vector<Variant> KljucZapisa(const TTable* t) const;

    TData pregled_, uredjivanje_;
    TData* trazenje_;
    Variant StaraSifra;
    Variant StariNaziv;

private:
    void NapraviProzor();
    void RasporediStranice();
    OpisRegistra opis_;
    std::unique_ptr<TData> treci_;
    TCustomForm* pozivatelj_ = nullptr;
    std::vector<std::pair<std::string, TDBEdit*>> polja_;
};

}  // namespace kontaro
