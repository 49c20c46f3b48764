#pragma once
// The rows of one user-designed ledger statement (`zavrac`, "Kreiranje
// vlastitih izvještaja"): titles, sums of rows and sums of accounts with the
// rule by which an account's amount is taken, in the order of their row
// numbers; "Renumeracija" numbers them 1 to n again in that order.

#include "kontaro/common/Registar.h"

namespace kontaro {

class Tfm1500700Zavrac : public TfmRegistar {
public:
    explicit Tfm1500700Zavrac(TComponent* AOwner);

    // The first of `ulaz.vrijednosti` is the statement (a code of "tipzavrac").
    void Pokreni(const UlazForme& ulaz) override;

    TDBCheckBox* cbNegativan_nula;
    TDBRadioGroup* rgTipPoz;     // 1 "naslov", 2 "suma pozicija", 3 "suma konta"
    TDBRadioGroup* rgAlgoritam;  // 1 "saldo", 2 "dugovni promet", 3 "potražni promet"
    TBitBtn* bbRenumeracija;

    int TipZavrac() const { return tipZavrac_; }
    void bbRenumeracijaClick(TObject* Sender);

protected:
    void Zadano() override;
    void Provjere() override;
    void Trazi(const std::string& tekst) override;
    void NakonStanja(bool uredjuje) override;
    void Ispis() override;

private:
    // Every cursor of `zavrac` shows only the rows of the current statement.
    void Ogranici();

    int tipZavrac_ = -1;
    TData pozicije_;  // the labels of every statement, for the uniqueness of a label
};

// The names the rows' kinds, rules and flag print with ("suma konta", "saldo", "DA").
std::string NazivTipaPozicije(int tipPoz);
std::string NazivAlgoritma(int algoritam);

}  // namespace kontaro
