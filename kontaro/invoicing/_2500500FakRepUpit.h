#pragma once
// "Fakturiranje u veleprodaji - izvještaji": the one request window of the
// invoicing prints, nine tabs on rows over the shared output panel.
//
// What the window promises:
// - The tabs, in order: "Ispis računa", "Ispis predračuna", "Ispis
//   narudžbi", "Popis računa-kalkulacija", "Popis predračuna-kalkulacija",
//   "Rekapitulacija prodaje po artiklima", "Popis cjenika", "Popis
//   narudžbi", "Cjenici artikala-usluga". IzaberiIzvjestaj(n) shows tab n
//   (another number keeps the tab) and the help context is 2500500 followed
//   by the tab in two digits.
// - Defaults: the business year, the last number of irnv (tabs 0 and 3),
//   pred (1 and 4) and naru (2) under "god_broj" (empty for an empty
//   table), the titles with the year, the first price list, today's date on
//   the external price list, the texts 1 and 2 of "tekst_cjenici".
// - Linked boxes: a code typed unticks its include-all box, an empty code
//   ticks it, ticking it empties the code (a code that is no number changes
//   neither name nor box); the items of tabs 3 and 4 never without their
//   heads; the price list's kind sets its columns; a customer on the price
//   list ticks "Adresu kupca", unticking that empties the customer.
// - "Is&pis" checks the tab's criteria in order ("Neispravan broj!",
//   "Neispravan datum!", "Neispravan unos!", the focus back, no print), then
//   hands them as one record to the tab's print. While a preview is open
//   "I&zlaz" is disabled and closing only minimises the window.

#include "kontaro/common/ZahtjevIzvjestaja.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/invoicing/KriterijiFakturiranja.h"
#include "platform/vcl/RichEdit.h"

#include <array>

namespace kontaro {

// A code edit with its name, picker and include-all box.
struct KontroleFiltra {
    TEdit* sifra = nullptr;
    TEdit* naziv = nullptr;
    TButton* gumb = nullptr;
    TCheckBox* svi = nullptr;
};

// The controls of a document tab (0 to 4); `rijec` is the word in their names.
struct KontroleDokumenta {
    std::string rijec;
    TTabSheet* stranica = nullptr;
    TEdit *edGodina = nullptr, *edBroj = nullptr;
    TButton* btBroj = nullptr;
    TRadioGroup* rgKriterij = nullptr;
    TCheckBox* cbSvi = nullptr;
    TEdit *edBrojOd = nullptr, *edBrojDo = nullptr, *edDatumOd = nullptr, *edDatumDo = nullptr;
    TCheckBox* cbOpis = nullptr;  // tabs 0 to 2
    // the calculation tabs 3 and 4
    TEdit* edNaslov = nullptr;
    TCheckBox *cbGlave = nullptr, *cbStavke = nullptr;
};

class Tfm2500500FakRepUpit : public TfmZahtjevIzvjestaja {
public:
    explicit Tfm2500500FakRepUpit(TComponent* AOwner);

    void IzaberiIzvjestaj(int izvjestaj) override;

    TTabSheet *pgRacun, *pgPredracun, *pgNarudzba, *pgRacunkalk, *pgPredkalk, *pgRekapart, *pgCjenicipop, *pgNarupop,
        *pgCjenici;
    KontroleDokumenta racun, predracun, narudzba, racunkalk, predkalk;
    // warehouse, customer, salesperson, revenue unit
    std::array<KontroleFiltra, 4> filtriRacunkalk, filtriRekapart;

    TEdit* edRekapartNaslov;
    TCheckBox* cbRekapartSviDatumi;
    TEdit *edRekapartDatumOd, *edRekapartDatumDo;
    TRadioGroup* rgRekapartKriterijArtikl;
    TCheckBox* cbRekapartSviArtikli;
    TEdit *edRekapartNazivOd, *edRekapartNazivDo, *edRekapartSifraOd, *edRekapartSifraDo, *edRekapartKlasOd,
        *edRekapartKlasDo;

    TEdit* edCjenicipopNaslov;
    TCheckBox* cbCjenicipopSvi;
    TEdit *edCjenicipopSifraOd, *edCjenicipopSifraDo;

    TEdit* edNarupopNaslov;
    TRadioGroup* rgNarupopKriterij;
    TCheckBox* cbNarupopSvi;
    TEdit *edNarupopBrojOd, *edNarupopBrojDo, *edNarupopDatumOd, *edNarupopDatumDo;
    KontroleFiltra narupopDobavljac;

    TEdit* edCjeniciNaslov;
    TEdit *edCjeniciCjenik, *edCjeniciCjenikNaziv;
    TRadioGroup* rgCjeniciTipCjenika;
    KontroleFiltra cjeniciSkladiste;
    TEdit *edCjeniciKupac, *edCjeniciKupacNaziv;
    TRadioGroup* rgCjeniciArtKriterij;
    TCheckBox* cbCjeniciArtSvi;
    TEdit *edCjeniciArtNazivOd, *edCjeniciArtNazivDo, *edCjeniciArtSifraOd, *edCjeniciArtSifraDo, *edCjeniciArtKlasOd,
        *edCjeniciArtKlasDo;
    TCheckBox *cbCjeniciStanje, *cbCjeniciNC, *cbCjeniciMarza, *cbCjeniciAdresaKupca, *cbCjeniciOpisArtikla,
        *cbCjeniciPC, *cbCjeniciStanjeNula, *cbCjeniciPCNula, *cbCjeniciTekstPrije, *cbCjeniciTekstIza;
    TRichEdit *edCjeniciTekstPrije, *edCjeniciTekstIza;
    TEdit* edCjeniciDatum;

    // The criteria as the checked tab gives them to its print.
    KriterijiDokumenta KriterijiIspisa(const KontroleDokumenta& k) const;
    KriterijiKalkulacije KriterijiKalk(const KontroleDokumenta& k, bool filtri) const;
    KriterijiPopisaCjenika KriterijiCjenicipop() const;
    KriterijiPopisaNarudzbi KriterijiNarupop() const;
    KriterijiRekapitulacije KriterijiRekap() const;
    KriterijiCjenika KriterijiCjen() const;

protected:
    void NapraviIzvjestaj(int izvjestaj) override;

private:
    void NapraviDokument(KontroleDokumenta& k, const std::string& natpis, const char* jednina, const char* mnozina,
                         bool kalkulacija);
    void NapraviFiltre(TTabSheet* s, const std::string& rijec, std::array<KontroleFiltra, 4>& f, int vrh);
    void NapraviRekapart();
    void NapraviCjenicipop();
    void NapraviNarupop();
    void NapraviCjenici();
    void PostaviPomoc();
    void ZadnjiBroj(KontroleDokumenta& k, TTable* t);
    void ProvjeriDokument(const KontroleDokumenta& k);
    void ProvjeriFiltre(const std::array<KontroleFiltra, 4>& f);
    void ProvjeriArtikle(TRadioGroup* redoslijed, TCheckBox* svi, TEdit* nazivOd, TEdit* nazivDo, TEdit* sifraOd,
                         TEdit* sifraDo, TEdit* klasOd, TEdit* klasDo);
    // The printed document or calculation list, to the screen or the printer.
    template <class Izvjestaj, class Kriteriji>
    void Ispisi(const Kriteriji& k);

    TData podaci_;
};

}  // namespace kontaro
