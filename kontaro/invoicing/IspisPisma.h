#pragma once
// What the printed documents sent as letters (invoices, pro-formas, orders)
// share: the run's selection of one document, a range of numbers or dates, or
// every document; each document on pages of its own numbered from its second
// page ("Stranica n" heading the page); the recapitulation page of a run of
// several (the criteria line, "Ispisano dokumenata: n", the report total);
// and a run that starts from zero each time, so a print made again from the
// preview gives the same figures.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/invoicing/KriterijiFakturiranja.h"
#include "platform/base/Currency.h"
#include "platform/report/RichText.h"

#include <functional>
#include <map>
#include <span>
#include <string>

class TTable;

namespace kontaro {

// One column of a document's item lines: the cell's name (its header's is
// "lb" + name), the header's text, left and width in millimetres, alignment.
struct StupacIspisa {
    const char *ime, *natpis;
    double lijevo, sirina;
    bool desno;
};

class TIspisPisma : public TObrazacIzvjestaja {
public:
    // The run's figures as the summary prints them.
    int Ispisano() const { return ispisano_; }
    Currency UkupnoIzvjestaja() const { return ukupnoIzvjestaja_; }

protected:
    static constexpr double kSirina = 189.8;
    static constexpr double kIznos = 24;  // an amount column

    explicit TIspisPisma(int kopije);

    // The heads of the run on `glave`: the report title (`naziv` + " br. " and
    // the number or range; `svi` for every document) and the criteria line.
    void OdaberiDokumente(TTable* glave, const RasponDokumenata& r, const std::string& naziv, const std::string& svi);
    // The page header of "Stranica n", the footer's "cright_report" small at the left.
    void NapraviZaglavljeStranice();
    // The summary band of a run by numbers or dates, on a page of its own.
    void NapraviRekapitulaciju(bool ukljucena);
    // Every run from zero; `dalje` for the form's own part of the reset.
    void PocinjeIspis(std::function<void()> dalje);
    // A new document counted, and its amount added to the report total.
    void Ispisan() { ++ispisano_; }
    void DodajUIzvjestaj(Currency iznos) { ukupnoIzvjestaja_ += iznos; }
    // An amount added to the report total as the reports add them (to the nearest 1/10000).
    void DodajIznosUIzvjestaj(double iznos);

    // The item lines: the column header (bold, ruled under) and a cell per
    // column on the items' band, the article's cell wrapping; under an item
    // its description after "Opis:" where one is shown. `sljedeca` fills the
    // next item's cells, false after the last.
    void NapraviTrakuStavaka(std::span<const StupacIspisa> stupci, std::function<bool()> sljedeca);
    report::TQRLabel* Celija(const std::string& ime) const { return celije_.at(ime); }
    report::TQRLabel* NaslovStupca(const std::string& ime) const { return naslovi_.at(ime); }
    // An item's first cells: its number and code and, with its article found
    // on `roba`, the name (after `ispred`), the unit of `vriSif` and the
    // description (its line printed where `opis` asks and there is one);
    // else "Šifre nema u evidenciji artikala".
    void PrikaziArtikl(TTable* stavka, TTable* roba, bool nadjen, const std::string& ispred, TTable* vriSif, bool opis);
    // Past the last item: the description line off, no more items.
    bool KrajStavaka();

    // A text of a band in Arial CE 8 pt, a formatted text growing to its length.
    static report::TQRLabel& Natpis(report::TQRCustomBand& traka, const std::string& ime, double lijevo, double vrh,
                                    double sirina, const std::string& tekst = "", bool desno = false,
                                    bool podebljano = false);
    static report::TQRRichText& BogatiTekst(report::TQRCustomBand& traka, const std::string& ime, double lijevo,
                                            double sirina);
    // A step that fails says "Greška u kreiranju izvještaja!" and the run goes on with what it had.
    static void Javi(const std::function<void()>& korak);
    // A pattern's text, and `nula` in place of a zero.
    static std::string Iznos(const char* uzorak, Currency iznos, const char* nula);

private:
    void PocetakStranice(TTable* glave);

    std::map<std::string, report::TQRLabel*> celije_, naslovi_;
    report::TQRLabel *redbr = nullptr, *sifra = nullptr, *artikl = nullptr, *jedmj = nullptr;
    report::TQRRichText* tekstOpis = nullptr;
    report::TQRChildBand* rbSubDetailOpis = nullptr;

    TTable* glave_ = nullptr;
    report::TQRLabel *lbStranica = nullptr, *lbKriterijIspisa = nullptr, *lbBrojDokumenata = nullptr,
                     *iznosIzvjestaja = nullptr;
    int stranica_ = 0;
    int zapamceni_ = 99999999;  // the Record the page count belongs to
    int ispisano_ = 0;
    Currency ukupnoIzvjestaja_;
};

}  // namespace kontaro
