#pragma once
// What the three turnover reviews (X, by closing, by day) share: the
// notebook whose pages the radio buttons of the group box choose, one
// read-only grid per page with its "<F5> - Štampanje" button, F5, the
// calculated fields (document kind, payment kind, user, article, price,
// tariff) looked up in the code lists, and the print frame on the receipt
// printer.

#include "brissa/components/FormBase.h"
#include "brissa/components/MyDBGrid.h"
#include "brissa/components/MyTable.h"
#include "brissa/pos/ReviewPrint.h"
#include "platform/db/DataSource.h"
#include "platform/vcl/Notebook.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace brissa {

struct StupacPregleda {
    const char* polje;
    const char* naslov;
    int sirina = 0;
    bool sredina = false;
};

// The columns the reviews' pages share (a page of six of them fills its grid).
inline const StupacPregleda StupacKorisnika{"Korisnik", nullptr, 86}, StupacRacuna{"Racun", "Vrsta dok.", 90},
    StupacPlacanja{"Platio", "Način plaćanja", 84}, StupacBroja{"RN", nullptr, 24},
    StupacVrijednosti{"Vrijednost", nullptr, 64}, StupacDatuma{"Sys_Datum", "Datum", 72},
    StupacZakljucka{"Prijenos", "Zaključak", 60, true};

class TPregledBaza : public TMyForm {
public:
    TPregledBaza(TComponent* owner, const char* name, const char* caption, const char* grupa, int vrh);

    TGroupBox* Grupa;
    TNotebook* Book;
    std::vector<TRadioButton*> Radio;   // r1.. : page i
    std::vector<TMyDBGrid*> Mreze;      // the grid of each page
    std::vector<TMyBitBtn*> Stampanje;  // the print button of each page (null on a page without one)
    std::unique_ptr<TMyTable> tPlati, tUsers, tArt, tPorez;

    void GrupaClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    // Prints the current page (the pages that print, PageIndex 0, 3 or 4).
    void IspisClick(TObject* Sender);
    // The lines of a page's print; none for a page that does not print.
    virtual std::vector<std::string> SadrzajIspisa(int page) = 0;

    // The calculated fields of a summary table (Racun, Platio and, with the user, Korisnik).
    void PoljaPrometa(TMyTable* t, bool korisnik, bool stornoLogicki = false);
    // Sifra, Opis (or Naziv) and Cijena of an article row.
    void PoljaArtikla(TMyTable* t, const char* naziv = "Opis");
    void PoljeTarife(TMyTable* t);
    // Every grid of the form shares its spare width out over its columns.
    void RasporediMreze();

    // The rows of a page's print, read from its table in index order.
    std::vector<RedKorisnika> RedoviKorisnika(TMyTable* t);
    std::vector<RedArtikla> RedoviArtikala(TMyTable* t);
    std::vector<RedPoreza> RedoviPoreza(TMyTable* t);

protected:
    // A read-only table of the form.
    std::unique_ptr<TMyTable> Tablica(const char* name, const char* db, const char* table, const char* index);
    // The next page with its radio button, grid and (when it prints) its button.
    TPage* Stranica(const char* naslovStranice, const char* radio, TMyTable* t, std::vector<StupacPregleda> stupci,
                    int stampa, int visinaMreze = 0);
    TMyDBGrid* Mreza(TWinControl* parent, const char* name, TMyTable* t, const std::vector<StupacPregleda>& stupci,
                     int left, int top, int width, int height);
    // After a print that reached the printer (the day review switches the new roll off).
    virtual void NakonIspisa() {}
    std::vector<std::unique_ptr<TDataSource>> izvori_;
    // The grids' titles, given to the fields as their labels when a table opens
    // (the grid's search shows the field's label back in its title).
    std::vector<std::tuple<TMyTable*, std::string, std::string>> naslovi_;

private:
    std::string Platio(int code);
    std::string Korisnik(int code);
    bool Artikl(int code);
    int vrh_;
};

// The document kind's text: "RAČUN", "POVRAT", "Storno RAČUN", "Storno POVRAT".
std::string VrstaDokumenta(const std::string& vrsta, bool storno);

}  // namespace brissa
