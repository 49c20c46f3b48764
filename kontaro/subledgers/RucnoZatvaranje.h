#pragma once
// The manual-matching window of the two ledgers ("Pregled zatvaranja"), one
// design for both sides.
//
// What the window promises:
// - Six TData copies: invoices and notices of the chosen partner (PodaciRn),
//   its payments (PodaciPl), every matching of the year (PodaciZat), the
//   partner list with the sums and the lock (PodaciPar), the appends
//   (PodaciUpis) and the look-ups and searches (PodaciPom).
// - Choosing a partner ranges both document lists and ends on their last
//   rows; the amount panel follows every row change (amount, matched sum,
//   open amount of each side, and the offer).
// - "Zatvori" writes one matching under the ledger's lock after reading both
//   open amounts again under it; opening a document deletes its matchings,
//   and one or every matching of the year can be deleted. Every write takes
//   the lock once and releases it on every path.
// - The window closes while "I&zlaz" is enabled.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledgers/IzracunDokumenta.h"
#include "kontaro/subledgers/Saldakonti.h"
#include "kontaro/subledgers/Zatvaranja.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace kontaro {

class TfmRucnoZatvaranje : public TForm {
public:
    ~TfmRucnoZatvaranje() override;

    const StranaSaldakonti& Strana() const { return strana_; }
    TTable* Partneri() const { return PodaciPar.taPartneri; }
    TTable* Racuni() const { return Dokumenti(PodaciRn); }
    TTable* Uplate() const { return Dokumenti(PodaciPl); }
    TTable* SvaZatvaranja() const { return Zatvaranja(PodaciZat); }
    const IznosiDokumenta& IznosRacuna() const { return rn_; }
    const IznosiDokumenta& IznosUplate() const { return pl_; }
    Currency ZatvoriIznos() const { return zatvoriIznos_; }

    TPanel* paTipke;
    TBitBtn *bbIspis, *bbAutoZatvaranje, *bbIzlaz;
    TStatusBar* sb;
    TPageControl* PageControl;
    TTabSheet *pgZatvaranjePregled, *pgZatvaranjeRucno;
    // All matchings.
    TPanel* Panel5;
    TDBNavigator* DBNavigator4;
    TComboBox* cbTraziZat;
    TEdit* edTraziZat;
    TBitBtn *bbBrisanjeZatvaranja, *bbObrisiSvaZatvaranja;
    TRadioGroup* rgRedoslijed;
    TDBGrid* grdZat;
    // Manual matching.
    TPanel *Panel2, *Panel4, *paIznosi;
    TDBNavigator* DBNavigator1;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TCheckBox* cbSamoKarticePromet;
    TDBGrid* grdPar;
    TLabel *lbIznosRn, *lbZatvorenoRn, *lbSlobodnoRn, *lbIznosPl, *lbZatvorenoPl, *lbSlobodnoPl;
    TBitBtn *bbOtvoriRn, *bbOtvoriPl, *bbZatvori;
    TEdit* edZatvoriIznos;
    TSplitter* Splitter1 = nullptr;  // the customer window only
    TPanel *paRn, *paPl, *Panel6, *Panel7;
    TDBNavigator *DBNavigator3, *DBNavigator2;
    TComboBox *cbTraziRn, *cbTraziPl;
    TEdit *edTraziRn, *edTraziPl;
    TDBGrid *grdRn, *grdPl;

    // Row changes.
    void PartneriDataChange();
    void RacuniDataChange();
    void UplateDataChange();
    // Writing (RucnoZatvaranjeUpis.cpp).
    void bbZatvoriClick(TObject* Sender);
    void bbOtvoriRnClick(TObject* Sender);
    void bbOtvoriPlClick(TObject* Sender);
    void bbBrisanjeZatvaranjaClick(TObject* Sender);
    void bbObrisiSvaZatvaranjaClick(TObject* Sender);
    // Lists and searches.
    void cbSamoKarticePrometClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void edTraziRnChange(TObject* Sender);
    void edTraziPlChange(TObject* Sender);
    void edTraziZatChange(TObject* Sender);
    void rgRedoslijedClick(TObject* Sender);

protected:
    TfmRucnoZatvaranje(TComponent* AOwner, const StranaSaldakonti& strana);

private:
    void NapraviProzor();
    void NapraviPregled();
    void NapraviRucno();
    void NapraviIznose();
    void NapraviStupce();
    void OtvoriTabliceProzora();
    void ZatvaranjaCalcFields(TDataSet& z);
    void PartneriFilterRecord(TDataSet& p, bool& prihvati);
    void StranaDataChange(bool uplata);
    void PrikaziIznose();
    void Ponuda();
    // Both sides of the panel read again from the stored rows (under the lock).
    void ProcitajIznose();
    IznosiDokumenta IznosiReda(TTable* dokumenti, bool uplata);
    void OsvjeziPopise();
    void Otvori(bool uplata);
    // A document search of one list: kind, year (or the business year) and number.
    void TraziDokument(TTable* popis, int vrsta, bool sGodinom, const std::string& tekst);
    static void Upozori(const std::string& tekst);
    static void Neuspjeh(const std::string& tekst);
    bool PodBravom(const std::string& neuspjeh, const std::function<void()>& posao);

    TTable* Dokumenti(const TData& d) const { return d.Tablica("ta" + strana_.dokumenti); }
    TTable* Zatvaranja(const TData& d) const { return d.Tablica("ta" + strana_.zatvaranja); }
    TTable* Brava() const { return PodaciPar.Tablica("ta" + strana_.brava); }
    TDataSource* IzvorDokumenata(const TData& d) const { return d.Izvor("ds" + strana_.dokumenti); }

    const StranaSaldakonti& strana_;
    TData PodaciRn, PodaciPl, PodaciZat, PodaciPar, PodaciUpis, PodaciPom;
    std::unique_ptr<TIzracunDokumenta> izracunRn_, izracunPl_;
    IznosiDokumenta rn_, pl_;
    Currency zatvoriIznos_;
};

}  // namespace kontaro
