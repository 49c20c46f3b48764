#pragma once
// The request window of the general-ledger reports ("Glavna knjiga -
// izvještaji"): six tabs of criteria (journal, account cards, extract, trial
// balance, income and costs, user statements) over the shared output panel.
//
// What the window promises, beyond every request window's:
// - Fresh criteria: from-dates 1 January of the business year, to-dates
//   today, postings 1 to 999999, accounts 0 to 99999999, the lists and
//   currencies "1", layout 1, and a title per tab naming the year.
// - The help context follows the tab: "2000101" and the tab's index in two digits.
// - A code field shows its name from its list (emptied when unknown; a text
//   that is no number leaves it as it was); its "..." button and picker keys
//   open the list's picker.
// - "Is&pis" checks the criteria of the shown tab in the documented order;
//   a report that is not built in yet is said so, never passed over silently.

#include "kontaro/common/ZahtjevIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/ledger/UvjetiIzvjestaja.h"

#include <string>
#include <vector>

namespace kontaro {

class Tfm2000102DnegkRepUpit : public TfmZahtjevIzvjestaja {
public:
    explicit Tfm2000102DnegkRepUpit(TComponent* AOwner);

    void IzaberiIzvjestaj(int izvjestaj) override;
    void PageControlChange(TObject* Sender);

    // What the report forms read once the report is requested.
    int Izvjestaj = 0;   // the tab of the last "Is&pis"
    int Lokacija = 0;    // 0 the screen, 1 the printer
    int Redoslijed = 0;  // journal and cards: 0 by posting, 1 by date

    TTabSheet *pgDnevnik, *pgKartice, *pgIzvodizKnjigovodstva, *pgBilanca, *pgPrihtros, *pgKorisnik;

    TRadioGroup* rgRedoslijedDnevnik;
    TCheckBox* cbDnevnikDokument;
    TEdit *edDnevnikDokument, *edDnevnikNazivDokumenta;
    TButton* btDnevnikDokument;
    TEdit *edOdDnevnikKnjizenje, *edDoDnevnikKnjizenje, *edOdDnevnikDatum, *edDoDnevnikDatum, *edNaslovDnevnik;

    TRadioGroup* rgRedoslijedKartice;
    TEdit *edOdKarticeKonto, *edDoKarticeKonto, *edOdKarticeKnjizenje, *edDoKarticeKnjizenje;
    TEdit *edOdKarticeDatum, *edDoKarticeDatum, *edNaslovKartice;
    TCheckBox* cbKarticeNovaStrana;

    TEdit *edOdIzvodKonto, *edDoIzvodKonto, *edOdIzvodDatum, *edDoIzvodDatum, *edNaslovIzvod;

    TEdit *edOdBilancaKonto, *edDoBilancaKonto, *edOdBilancaDatum, *edDoBilancaDatum, *edNaslovBilanca;
    TCheckBox *cbBilancaSintetika, *cbBilancaAnalitika, *cbBilancaRekapitulacija, *cbBilancaDevizna;
    TEdit *edBilancaTecaj, *edBilancaTecajNaziv, *edBilancaValuta, *edBilancaValutaNaziv;
    TButton *btBilancaTecaj, *btBilancaValuta;

    TEdit *edOdPrihtrosDatum, *edDoPrihtrosDatum, *edNaslovPrihtros;
    TCheckBox *cbPrihtrosDevizni, *cbPrihtrosPrazan, *cbPrihtrosKonto, *cbPrihtrosJedinice, *cbPrihtrosGraf;
    TEdit *edPrihtrosTecaj, *edPrihtrosTecajNaziv, *edPrihtrosValuta, *edPrihtrosValutaNaziv;
    TEdit *edPrihtrosJedinice, *edPrihtrosJediniceNaziv;
    TButton *btPrihtrosTecaj, *btPrihtrosValuta, *btJedinice;

    TEdit *edOdKorisnikDatum, *edDoKorisnikDatum, *edKorisnikTipzavrac, *edKorisnikTipzavracNaziv, *edNaslovKorisnik;
    TButton* btKorisnikTipzavrac;
    TBitBtn* bbZavracUnosUpit;

protected:
    void NapraviIzvjestaj(int izvjestaj) override;

private:
    void NapraviDnevnik();
    void NapraviKartice();
    void NapraviIzvod();
    void NapraviBilancu();
    void NapraviPrihtros();
    void NapraviKorisnik();
    void PostaviPocetno();
    // The criteria of a tab, each checked first (a message, the focus back, a silent stop).
    static RasponDatuma Datumi(TEdit* od, TEdit* do_);
    static RasponKnjizenja Knjizenja(TEdit* od, TEdit* do_);
    static RasponKonta Konta(TEdit* od, TEdit* do_);
    Devize Devizno(TCheckBox* da, TEdit* tecaj, TEdit* valuta, TEdit* nazivTecaja, TEdit* nazivValute);
    template <class Uvjeti>
    Uvjeti Opci(TEdit* naslov) const;
    // Journal and cards: the dates when printed by date, else the postings.
    template <class Uvjeti>
    void DatumiIliKnjizenja(Uvjeti& u, TEdit* odKnjizenja, TEdit* doKnjizenja, TEdit* odDatuma, TEdit* doDatuma);
    // The report made from `u` to the screen or the printer.
    template <class Izvjestaj, class Uvjeti>
    void Ispisi(const Uvjeti& u);
    // A whole number typed in `polje`, checked.
    static int Broj(TEdit* polje);
    // The code in `polje` must be a key of `t`, else `poruka` (a warning, the focus back, a silent stop).
    static void Postoji(TTable* t, const std::vector<Variant>& kljuc, TEdit* polje, const std::string& poruka);

    // Builders of the tabs' rows on sheet `s` at row `y`.
    TEdit* Polje(TTabSheet* s, const std::string& ime, int x, int y, int sirina);
    TLabel* Natpis(TTabSheet* s, const std::string& ime, const std::string& tekst, int x, int y, int sirina = 160);
    void Raspon(TTabSheet* s, const std::string& natpis, const std::string& od, const std::string& do_, int y,
                TEdit*& edOd, TEdit*& edDo);
    TCheckBox* Kvacica(TTabSheet* s, const std::string& ime, const std::string& natpis, int x, int y, int sirina = 330);
    // "Redoslijed ispisa po" "knjiženju" / "datumu" at the top of a tab.
    TRadioGroup* RedoslijedIspisa(TTabSheet* s, const std::string& ime);
    // "Naslov izvještaja" and its edit "edNaslov" + `sufiks` at the foot of a tab.
    TEdit* NaslovIzvjestaja(TTabSheet* s, const std::string& sufiks);
    // A code field of a code list with its "..." button and name; `uzNaziv` runs after the name changed.
    void SifraPopisa(TTabSheet* s, const std::string& popis, const std::string& sufiks, const std::string& natpis,
                     int x, int y, TEdit*& sifra, TButton*& gumb, TEdit*& naziv, const std::string& imeGumba = {});
    // The name of `sifra` in list `popis`; false when the text is no number (the name stays as it is).
    bool NazivSifre(const std::string& popis, const std::string& sifra, std::string& naziv);
    // A list and currency pair that has at least one rate.
    void ProvjeriTecaj(TEdit* tecaj, TEdit* valuta);
    static void Upozori(TEdit* polje, const std::string& poruka);

    std::string godina_;
    TData podaci_;  // vri_sif and tecaj on the shared directory, jedinice on the firm's
};

}  // namespace kontaro
