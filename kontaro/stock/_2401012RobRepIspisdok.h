#pragma once
// The stock documents printed as the paper that goes with the goods: each
// document of one kind, warehouse and year on pages of its own (the sender
// and partner blocks, place and date, the title with number and year, the
// warehouse and unit lines, the text before), its items with quantity and,
// when asked, price and amount, the document's total, the text after and the
// signature; later pages of a document carry only "Stranica N" over the
// column header. A range ends with "Rekapitulacija ispisanih dokumenata".
// Reversed documents are not printed.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/KriterijiRobe.h"
#include "kontaro/stock/OpisDokumentaRobe.h"
#include "platform/base/Currency.h"
#include "platform/report/QuickRep.h"
#include "platform/report/RichText.h"

namespace kontaro {

class Tfm2401012RobRepIspisdok : public TObrazacIzvjestaja {
public:
    explicit Tfm2401012RobRepIspisdok(const KriterijiIspisaDokumenata& k);
    ~Tfm2401012RobRepIspisdok() override;

    Currency UkupnoIzvjestaja() const { return ukupno_; }

private:
    void FormCreate();
    void NapraviTrake();
    void AdresaPosiljaoca();
    void qrReportStartPage();
    void rbDetailBeforePrint();
    void rbSubDetailNeedData(bool& vise);
    void PrebaciTrake(bool ukljuci);  // the nine bands the recapitulation page leaves out

    KriterijiIspisaDokumenata k_;
    TData podaci_;
    TTable *dnerob_, *stavrob_;
    report::TDataSetReportData redovi_;
    TOpisDokumentaRobe opis_;
    GlavaRobe glava_;  // the head of the current page
    int vrstaIzgleda_ = 0;
    int stranica_ = 0, knjizenjeStranice_ = 9999999;
    std::string mjestoFirme_;
    Currency dokument_, ukupno_;

    report::TQRCustomBand *rbPageheader_, *rbAdresa1_, *rbAdresa2_, *rbNaslov_, *rbJedinica_, *rbTekstPrije_,
        *rbColumnHeader_, *rbTekstIza_, *rbPotpisi_, *rbSummary_;
    report::TQRLabel *lbStranica_, *lbNaziv1_, *lbUlica1_, *lbMjesto1_, *lbZemlja1_, *lbMaticniBroj1_, *lbZiroRacun1_,
        *lbTelefon1_;
    report::TQRShape *shapeAdresa1_, *crtaAdresa1_, *shapeAdresa2_;
    report::TQRRichText *tekstAdresa1_, *tekstPrije_, *tekstIza_, *potpisi_;
    report::TQRLabel *lbNaziv2_, *lbUlica2_, *lbMjesto2_, *lbZemlja2_, *lbMaticniBroj2_;
    report::TQRLabel *lbMjestoDatum_, *naslov_, *lbSkladiste_, *opisknj_, *lbJedinicaTekst_;
    report::TQRLabel *redbr_, *sifra_, *artikl_, *jedmj_, *kolicina_, *cijena_, *iznos_;
    report::TQRLabel *iznosDokumenta_, *iznosIzvjestaja_, *lbKriterijIspisa_;
};

}  // namespace kontaro
