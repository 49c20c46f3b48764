#pragma once
// The four small modal dialogs of the sale screen and the payment form: the
// article search, the code entry, the quantity keypad and the card number.
// Each is made on its first use (owned by the application), kept, and
// driven by one routine that prepares it, shows it modally and returns what
// was typed or chosen.

#include "brissa/components/FormBase.h"
#include "brissa/components/MyDBGrid.h"
#include "brissa/components/MyTable.h"
#include "platform/db/DataSource.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/HeaderControl.h"
#include "platform/vcl/Notebook.h"

#include <memory>
#include <functional>
#include <string>

namespace brissa {

// The operator character that ended the last code entry ('*', ',' or '.'), 0 for none.
extern TChar ZnakKolicine;

class TTraziArtikl : public TForm {
public:
    explicit TTraziArtikl(TComponent* AOwner);
    ~TTraziArtikl() override;
    std::unique_ptr<TMyTable> tArtikl;
    std::unique_ptr<TDataSource> sArtikl;
    TMyDBGrid* gArtikl;
    THeaderControl* Header;
    TButton* ZaboraviBtn;

    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void gArtiklDblClick(TObject* Sender);
    void gArtiklReturn(TObject* Sender);
    void ZaboraviClick(TObject* Sender);
    void HeaderSectionClick(THeaderControl* HeaderControl, THeaderSection* Section);
    // Switches to the order of the code ("SIFRA") or the name ("NAZIV") when another is in force.
    void Redoslijed(const std::string& field);

private:
    std::string trazi_;
};

class TSifraUnos : public TForm {
public:
    explicit TSifraUnos(TComponent* AOwner);
    TPanel* Panel;
    TLabel* lUnos;
    TShape* Cursor;
    void FormKeyPress(TObject* Sender, TChar& Key);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void Pokazi(const std::string& text);
    const std::string& Tekst() const { return tekst_; }

private:
    std::string tekst_;
};

class TKolicinaUnos : public TForm {
public:
    explicit TKolicinaUnos(TComponent* AOwner);
    TLabel* Unos;
    TLabel* JedMj;
    TNotebook* Book;
    TSpeedButton *MinusBtn, *PlusBtn, *EqualBtn, *SpeedButton1;
    TSpeedButton* Btn[10];
    TSpeedButton *BtnComma, *SpeedButton13, *OKBtn, *CancelBtn;
    void FormKeyPress(TObject* Sender, TChar& Key);
    void ButonClick(TObject* Sender);
    void EqualBtnClick(TObject* Sender);
    void OKBtnClick(TObject* Sender);
    void CancelBtnClick(TObject* Sender);
    void Pripremi(TChar op, const std::string& unit);
    const std::string& Tekst() const { return tekst_; }
    // What OK gives for the quantity the keypad started from.
    double Rezultat(double quantity) const;
    // Run on OK: a message refuses the result and keeps the keypad open.
    std::function<std::string(double)> Provjera;
    double Pocetna = 0;

private:
    void Key(TChar c);
    void Count(bool up);
    void Show();
    std::string tekst_;
};

class TBrojKartice : public TMyFormX {
public:
    explicit TBrojKartice(TComponent* AOwner);
    TPanel* Panel;
    TLabel* lBroj;
    TEdit* eBroj;
    void eBrojKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
};

extern TTraziArtikl* TraziArtikl;
extern TSifraUnos* SifraUnos;
extern TKolicinaUnos* KolicinaUnos;
extern TBrojKartice* BrojKartice;

std::string OdaberiArtikl(bool byName, const std::string& text);
std::string UnesiSifru(TChar first);
// `provjera` (optional) refuses a result with its message; the keypad then stays open.
double UpitajKolicinu(TChar op, const std::string& unit, double quantity,
                      std::function<std::string(double)> provjera = {});
std::string UnesiBrojKartice(const std::string& title, const std::string& initial);

}  // namespace brissa
