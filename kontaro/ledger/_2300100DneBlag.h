#pragma once
// The cash journals ("Blagajnički dnevnici"): receipts and payments of the
// firm's cash desks in the current business year, each one numbered item of a
// journal of one cash desk, with the journal's turnover and the balances.
//
// What the window promises:
// - It is a register (TfmRegistar) on dneblag with a fourth TData, the totals
//   cursor of the bottom panel. Saves, deletions and the reconcile hold
//   _lockBlag; a save writes the item and its journal's turnover in one store
//   transaction (an item moved to another journal by editing takes its
//   amounts from the old journal to the new one), a deletion takes the item
//   and its amounts off the journal in one transaction.
// - Numbers: a new item proposes its cash desk and journal from the last item
//   (the next journal when that one is in the ledger), the next item number of
//   the journal and the next document number of the desk and kind over all
//   journals; a number taken meanwhile is replaced by the highest + 1 with a
//   message, and saving again succeeds. Journal 0 (the opening balance) numbers
//   its documents 0 and holds one receipt and one payment per desk: a second
//   one is refused with its own message.
// - A journal the ledger holds is changed or deleted only with the firm
//   switch "analitike_brisanje" on, after a question.

#include "kontaro/common/Registar.h"
#include "platform/base/Currency.h"

#include <string>

namespace kontaro {

class Tfm2300100DneBlag : public TfmRegistar {
public:
    explicit Tfm2300100DneBlag(TComponent* AOwner);
    ~Tfm2300100DneBlag() override;

    TBitBtn* bbPS;
    // The entry panel.
    TDBEdit *deSifblag, *deBrdnev, *deRedbr, *deBroj, *deDatum, *deKonto, *deOpis, *dePrimitak, *deIzdatak,
        *deBlagajnik, *deUpla_prim, *deJedinica;
    TButton *btSifblag, *btPocetak, *btKraj, *btDatum, *btKonto, *btJedinica;
    TEdit *edSifblag, *edPocetak, *edKraj, *edKonto, *edJedinica;
    TLabel *lbKtoBlag, *lbJedinica;
    TDBRadioGroup* rgDokument;
    // The bottom panel: the journal's and the cash desk's turnover.
    TPanel* paPromet;
    TLabel *lbDnevnik, *lbPrometDnevPrim, *lbPrometDnevIzda, *lbSaldoDnev;
    TLabel *lbBlagajna, *lbPrometBlagPrim, *lbPrometBlagIzda, *lbSaldoBlag;
    TBitBtn* bbUsklad;

    void bbIzmjenaClick(TObject* Sender) override;
    void bbBrisanjeClick(TObject* Sender);
    void bbUskladClick(TObject* Sender);
    void bbPSClick(TObject* Sender);

protected:
    void Zadano() override;
    void PrijeUpisa() override;
    void Provjere() override;
    // The edit of a field, where a refused check puts the focus.
    TWinControl* UredjivacPolja(const std::string& polje);
    void Trazi(const std::string& tekst) override;
    void Ispis() override;
    Variant IzabraniKljuc() override;
    TWinControl* PoljeNaziva() const override;
    void NakonStanja(bool uredjuje) override;

private:
    // Building (_2300100DneBlag.cpp).
    void NapraviUnos();
    void NapraviPromet();
    void IzracunajStavku();
    void PrikaziPromet(int sifblag, int brdnev);
    void PrikaziPrometPregleda();
    void rgDokumentChange();
    void deBrdnevChange();
    void IzaberiDatumPolja(TCustomEdit* polje, TWinControl* sljedece);

    // Rules (_2300100DneBlagUnos.cpp).
    int TekuciBroj(TDBEdit* polje) const;
    // Whether the browsing item may be changed (kind "Izmjena") or deleted ("Brisanje").
    bool SmijeMijenjati(const char* radnja);
    void ProvjeriDatumPolja(TCustomEdit* polje);
    void PreuzmiStaro();

    TData ukupno_;
    bool jedinice_ = true;
    TWinControl* fokusNovog_ = nullptr;
    // The item as its editing began; Null for a new item.
    Variant StariBroj, StariSifblag, StariBrdnev;
    Currency StariPrimitak, StariIzdatak;
    std::string ZadnjiOpis;
};

}  // namespace kontaro
