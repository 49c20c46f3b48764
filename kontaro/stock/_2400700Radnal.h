#pragma once
// The work orders register ("Radni nalozi", `radnal` of the firm directory,
// shared by its years): numbered as the most recently created + 1, a number
// taken meanwhile replaced by the highest + 1 and the save refused once, saves
// and deletions under `_lockSkupnePar`, a rich-text description proposed from
// code list "tekst_radninalog" entry 1 or picked from it; stock documents and
// the stock reports take an order's number from it as a picker.

#include "kontaro/common/Registar.h"
#include "platform/vcl/DBRichEdit.h"

namespace kontaro {

class Tfm2400700Radnal : public TfmRegistar {
public:
    explicit Tfm2400700Radnal(TComponent* AOwner);

    void bbIzmjenaClick(TObject* Sender) override;
    void btDatumClick(TObject* Sender);
    void btOpisClick(TObject* Sender);

    PoljeSifre partner;
    TButton* btDatum;
    TButton* btOpis;
    TDBRichEdit* deOpis;         // the editing panel's description
    TDBRichEdit* deOpisPregled;  // read-only, under the grid

protected:
    void Zadano() override;
    void Provjere() override;
    void Trazi(const std::string& tekst) override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override;

private:
    // The text of entry `sifra` of "tekst_radninalog", or empty when there is none.
    std::optional<std::string> TekstNaloga(const Variant& sifra);
    Variant staraGodina_;
};

}  // namespace kontaro
