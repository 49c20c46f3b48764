#pragma once
// Pay entry ("Unos podataka za obračun plaća", `opVrsteRada` of the firm
// directory): per period and employee one row per work type with only the
// values its calculation type asks for, the employee's running sums in the
// period beneath the entry page, and no change at all in a locked period.
// Saves hold `_lockOp`.

#include "kontaro/common/Registar.h"

namespace kontaro {

// The value fields a calculation type lets the user type.
struct PoljaUnosa {
    bool stopa = false;         // StopaNaIznos
    bool sati = false;          // SatiRada
    bool bodovaPoSatu = false;  // BodovaPoSatu
    bool bodovaZaRad = false;   // BodovaZaRad
    bool iznos = false;         // Iznos
    bool operator==(const PoljaUnosa&) const = default;
};
// By the work type's `Tip_obracuna`; any other value (and no work type) types nothing.
PoljaUnosa PoljaPoTipuObracuna(int tipObracuna);

class Tfm3100700UnosZaObracun : public TfmRegistar {
public:
    explicit Tfm3100700UnosZaObracun(TComponent* AOwner);
    ~Tfm3100700UnosZaObracun() override;

    PoljeSifre razdoblje{}, radnik{}, vrstaRada{};
    TBitBtn* bbObracun;
    TLabel *sumVrstaRada = nullptr, *sumStopaNaIznos = nullptr, *sumSatiRada = nullptr, *sumBodovaPoSatu = nullptr,
           *sumBodovaZaRad = nullptr, *sumIznos = nullptr;

    void bbIzmjenaClick(TObject* Sender) override;
    // The sum labels over the rows of the period and employee in the two edits.
    void PrikaziZbrojeve();
    // The value fields the work type in its edit lets the user type (none when unknown).
    PoljaUnosa Omoguceno() const;

protected:
    void Zadano() override;
    void Provjere() override;
    void Trazi(const std::string& tekst) override;
    void NakonStanja(bool uredjuje) override;
    bool MozeBrisati() override;
    TWinControl* PoljeNaziva() const override;
    Variant IzabraniKljuc() override { return Variant(std::string()); }

private:
    void NapraviEkran();
    void OmoguciVrijednosti();
    // The period of the browsed row is locked: says so and answers true.
    bool ZakljucanoRazdoblje();
};

}  // namespace kontaro
