#pragma once
// The payroll report request window ("Obračun plaća - izvještaji"): ten tabs,
// one per payroll print, over the shared bottom panel.
//
// What the window promises:
// - IzaberiIzvjestaj(n) shows tab n (0 to 9; other numbers change nothing).
// - Opened, it shows the last pay period (by code) in the four period edits
//   with its dates and name beside each, the month and year of its pay date
//   on the ID tab and its year on the PK and posting-card tabs.
// - A period, unit or employee edit shows the name of what it holds; a
//   letter (or Ctrl+Enter) typed into it, or its "..." button, opens the
//   register to pick from, and the code picked arrives in the edit.
// - "Is&pis" checks the tab's criteria (a message, the focus on the faulty
//   edit, nothing made), copies them, and sends the tab's print to the
//   preview or the printer with the copies asked for. The form ID warns first of
//   employees whose municipality of residence is not in the register.
// - While a preview started here is open "I&zlaz" is disabled and closing
//   only minimises the window.

#include "kontaro/payroll/KriterijiIsplate.h"
#include "kontaro/payroll/_3101308OpRepKardj.h"
#include "kontaro/payroll/UpitPlace.h"

namespace kontaro {

class Tfm3101300OpRepUpit : public TfmUpitPlace {
public:
    explicit Tfm3101300OpRepUpit(TComponent* AOwner);

    TTabSheet *pgRazdoblja, *pgDoprinosi, *pgVrsteRada, *pgPlalistici, *pgRekpod, *pgId, *pgPK, *pgKardj, *pgPlalista,
        *pgPotpLista;
    // 0
    TCheckBox* cbRazdobljaSvi;
    TEdit *edRazdobljaSifraOd, *edRazdobljaSifraDo, *edRazdobljaNaslov;
    // 1
    TCheckBox* cbDoprinosiSvi;
    TEdit *edDoprinosiSifraOd, *edDoprinosiSifraDo, *edDoprinosiNaslov;
    // 2
    TRadioGroup* rgVrsteradaRedoslijed;
    TCheckBox* cbVrsteradaSvi;
    TEdit *edVrsteradaNazivOd, *edVrsteradaNazivDo, *edVrsteradaSifraOd, *edVrsteradaSifraDo, *edVrsteradaNaslov;
    // 3
    TRadioGroup* rgPlalisticiKriterij;
    TEdit *edPlalisticiRazdoblje, *edPlalisticiRazdobljeNaziv, *edPlalisticiJedinice, *edPlalisticiJediniceNaziv,
        *edPlalisticiRadnik, *edPlalisticiRadnikNaziv, *edPlalisticiNaslov;
    // 4
    TEdit *edRekpodRazdoblje, *edRekpodRazdobljeNaziv, *edRekpodNaslov;
    // 5
    TEdit *edIdMjesec, *edIdGodina;
    // 6
    TEdit *edPKGodina, *edPKRadnik, *edPKRadnikNaziv;
    TCheckBox* cbPKSvi;
    // 7
    TRadioGroup* rgKardjKriterij;
    TEdit *edKardjGodina, *edKardjJedinica, *edKardjJedinicaNaziv, *edKardjRadnik, *edKardjRadnikNaziv, *edKardjNaslov;
    TCheckBox* cbKardjSumarna;
    // 8
    TRadioGroup* rgPlalistaKriterij;
    TEdit *edPlalistaRazdoblje, *edPlalistaRazdobljeNaziv, *edPlalistaJedinice, *edPlalistaJediniceNaziv,
        *edPlalistaNaslov;
    // 9
    TRadioGroup *rgPotplistaKriterij, *rgPotplistaNacinisplate;
    TEdit *edPotpListaRazdoblje, *edPotplistaRazdobljeNaziv, *edPotplistaJedinice, *edPotplistaJediniceNaziv,
        *edPotplistaNaslov;
    TCheckBox *cbPotplistaUkljuciIznos, *cbPotplistaDvostrukiRazmak;

    // The criteria of the list tabs (0 to 2) as their prints take them.
    KriterijiIspisa KriterijiRazdoblja() const;
    KriterijiIspisa KriterijiDoprinosa() const;
    KriterijiIspisa KriterijiVrstaRada() const;
    // The criteria of the pay-out tabs: the pay slips (3), the pay list (8), the signature list (9).
    KriterijiIsplate KriterijiZaIsplatu(int izvjestaj) const;
    // The recapitulation's: the title and the period code (in `od`).
    KriterijiIspisa KriterijiRekapitulacije() const;
    // The form ID's: the month (in `od`) and the year (in `doo`) as typed.
    KriterijiIspisa KriterijiObrascaId() const;
    // The form PK's: the year (in `od`), all employees or the one whose code `doo` holds.
    KriterijiIspisa KriterijiObrascaPK() const;
    // The posting card's.
    KriterijiKartice KriterijiKartica() const;

protected:
    void NapraviIzvjestaj(int izvjestaj) override;

private:
    enum class Vrsta { razdoblje, jedinica, radnik };
    // A code edit with its "..." button and its read-only name edit.
    TEdit* PoljeSifre(TTabSheet* s, const std::string& ime, const std::string& natpis, int y, Vrsta vrsta,
                      TEdit*& naziv);
    void NazivSifre(TEdit* sifra, TEdit* naziv, Vrsta vrsta);
    void ZadnjeRazdoblje();
    void NapraviStranice();

    TData podaci_;
};

}  // namespace kontaro
