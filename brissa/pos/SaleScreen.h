#pragma once
// The cash-register screen: a logged-in cashier enters receipts by keyboard
// and bar-code reader alone. A code or bar code adds a line or counts the
// current one, "*", "+", "-", "=", "," and Enter change the quantity through
// the keypad, F4/F5 turn the receipt into a return or a storno, F9 takes
// payment and prints, F12 hands over to the next cashier. Every change is
// written to the receipt tables at once (RN.DB heads, RNS.DB lines).
//
// The lines shown are those of the current head (a range on "Broj"); the
// article, the cashier and the payment kind of what is shown are looked up
// when the position changes.

#include "brissa/components/DigitalControl.h"
#include "brissa/components/FormBase.h"
#include "brissa/components/MyTable.h"
#include "brissa/components/RotateLabelControl.h"
#include "platform/db/DataSource.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/HeaderControl.h"
#include "platform/vcl/Notebook.h"

#include <array>
#include <memory>
#include <string>

namespace brissa {

// What the sale screen carries from one key press to the next.
struct TStanjeProdaje {
    // The article code typed or scanned last, as the lookup reads it.
    std::string UnesenaSifra;
    // "/" was pressed: the next key stands for a function key.
    bool ZamjenskaTipka = false;
    // A whole receipt's lines are being deleted: the head's amounts stay as they are.
    bool BrisanjeStavki = false;
    // The screen closes without its question (after a refused hand-over; reset when it shows).
    bool ZatvaranjeBezPitanja = false;
};

class TDudeForm : public TMyFormX {
public:
    explicit TDudeForm(TComponent* AOwner);
    ~TDudeForm() override;

    // ---- tables ----
    std::unique_ptr<TMyTable> tGlava, tStavke, tArtikl, tArtiklS, tArtiklB, tUsers, tPlacanje;
    std::unique_ptr<TDataSource> sGlava, sStavke;

    // ---- the screen ----
    std::array<TDigital*, 8> Ukupno{};              // Plati (hundredths) .. Platix6
    std::array<TDigital*, 8> Uplaceno{}, Povrat{};  // the Platio and Vrati chains, rightmost first
    TDigital* Plati = nullptr;
    TDigital* Platio = nullptr;
    TDigital* Vrati = nullptr;
    TNotebook* Book;
    TLabel* lUplata;
    TLabel *lKolicina, *lVrijednost, *lNaziv, *lJedMjere;
    TLabel *lBroj, *lStavka, *lUserName;
    TButton* bVrsta;
    TDBGrid* Grid;
    THeaderControl* Footer;
    TSpeedButton *CloseBtn, *MinimizeBtn, *bNoviUser, *bNoviracun, *NaplataBtn, *bNaziv, *bKolicina;
    TPanel* pArtikl;

    // ---- state of the screen (reset when it shows) ----
    int ZadnjiBroj = 0;
    int ZadnjaStavka = 0;
    int IspisanoStavki = 0;
    bool IspisOtvoren = false;
    // A paid receipt whose print failed: its cashier may print it at once with F10.
    int NeispisaniRacun = 0;
    // The entry between key presses.
    TStanjeProdaje Prodaja;

    // ---- what the keys and buttons do ----
    void DodajArtikl(int code);
    void PovecajArtikl();
    void UnosKolicine(TChar key);
    void TraziArtikl(TObject* Sender);
    void Storniranje();
    void Povratnica();
    void Ispravak();
    void NoviUser();
    void IzvrsiNaplatu(TObject* Sender);
    // Prints the receipt (false when it was not printed).
    bool Ispis40();
    void Ispisi1();
    void SaveAll();
    void bVrstaClick(TObject* Sender);
    void KolicinaBtnClick(TObject* Sender);
    void FooterSectionClick(THeaderSection* Section);
    bool DodajPoSifri();
    // Deletes the current line (refused silently when it is printed).
    void BrisiStavku();

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void FormKeyPress(TObject* Sender, TChar& Key);

    // The head's amounts and kind as the screen shows them.
    void VrijednostChange();
    void VrstaGlaveChange();
    // The line, article and cashier of the current position.
    void PrikaziPoziciju();

    // A new head for the next receipt: Broj = ZadnjiBroj + 1, an outgoing receipt.
    void NovaGlava();
    // Writes the head; a number another till took meanwhile gives way to the next free one.
    bool ZapisiGlavu();
    // Shows the lines of the current head.
    void PoveziStavke();
    int BrojStavki();
    bool ImaGlavu();

private:
    void GlavaBeforePost(TDataSet*);
    void GlavaAfterPost(TDataSet*);
    void StavkeAfterPost(TDataSet*);
    bool PrimijeniRazliku(double d);
    bool ObrisiGlavu();
    bool IspisiNeispisani();
    void Pregledaj(int korak);
    bool Dozvoljeno() const;
    void Funkcija(WORD key, bool tiho);
    void ZadnjaGlava();
    // The screen comes to the front again (after the print link's windows).
    void NaVrh();
    bool PokretanjeUtijeku_ = false;
};

extern TDudeForm* DudeForm;

// Logs a cashier in and opens the sale screen (the main window's "Otvaranje KASE").
void OtvoriKasu();
// The digits the displays show for an amount: the integer part and exactly two decimals.
std::string ZnamenkeIznosa(const std::string& text);
std::string IznosZaZaslon(double amount);

}  // namespace brissa
