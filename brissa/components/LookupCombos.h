#pragma once
// The lookup combos: a code written into a field of the edited table
// (DataSource, DataField), chosen from a lookup table (LookupSource,
// LookupField the code, LookupDisplay the field(s) shown). The user types
// the code, or the display value when there is one (a tariff number whose
// code is hidden), and presses Enter, or picks a row from the list.
//
// The lookup table has two modes: code mode, a detail of the edited table
// linked by the code (it holds the row of the current code), and list mode
// while the list is open or a typed text is searched (all rows, ordered by
// the display field; the LookupSource's Tag is 99 then).
//
// - TDBLookupField: a value not found is created in the lookup table after
//   "Kreiranje nove šifre ?", or replaces the current row's display value
//   after the rename question; Ctrl+Del deletes the lookup row after a
//   question; an emptied value clears the field unless Required.
// - TDBJustLookup: only values the lookup table holds; any other shows
//   "Šifra ne postoji !" and the old value comes back.
// - TDBLookup: TDBJustLookup, but without a display field a typed code is
//   taken even when the lookup table does not hold it.
// - TDBLookupKeyField: the field is the edited table's key: the value is
//   resolved as in TDBLookupField, then the edited table is searched by the
//   code and a missing record created or the current one's key changed;
//   Ctrl+Del deletes the edited record at once.

#include "brissa/components/FormBase.h"
#include "platform/vcl/DBLookup.h"

#include <string>

class TTable;

namespace brissa {

class TDBLookupKod : public TDBLookupCombo, public TPosDataControl {
public:
    enum Clan { Polje, SamoPostojeci, Trazenje, KljucnoPolje };

    bool Capitalize = true;
    bool Required = false;
    std::string DisplayName;
    TNotifyEvent OnExitChanged;
    TNotifyEvent OnF2Press;
    TDataSetNotifyEvent OnNew;
    TDataSetNotifyEvent OnRename;
    TDataSetNotifyEvent OnDelete;

    Clan Vrsta() const { return clan_; }
    void Loaded();
    void ObradiPrikaz() override;
    void DropDown() override;
    void CloseUp() override;
    void SelectItem(int index) override;
    // Commits the typed value: 1 accepted, 2 accepted after a failed creation
    // found it, 0 refused, -1 the old value restored.
    int PotvrdiSifru();

    bool Pripremljen() const { return pripremljen_; }
    bool UnosAktivan() const { return unosAktivan_; }
    bool Prihvacen() const { return prihvacen_; }
    bool NacinPopisa() const { return nacinPopisa_; }
    bool PopisOtvoren() const { return popisOtvoren_; }
    const std::string& TekucaSifra() const { return tekucaSifra_; }
    const std::string& TekuciKod() const { return tekuciKod_; }
    const std::string& IndeksSifre() const { return indeksSifre_; }
    const std::string& VezaSifre() const { return vezaSifre_; }
    const std::string& IndeksPopisa() const { return indeksPopisa_; }
    const std::string& VezaPopisa() const { return vezaPopisa_; }

protected:
    TDBLookupKod(TComponent* AOwner, Clan clan);
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(TChar& key) override;
    void DefaultKeyDown(WORD key, TShiftState shift) override;
    void Change() override;

private:
    TTable* Tablica() const;
    TTable* Popis() const;
    void PripremiKljuc();
    void PrebaciNaSifru();
    void PrebaciNaPopis();
    // The typed text searched in the lookup table's list order: 1 found,
    // 0 not, -1 no key-search state, -2 a text the field refuses.
    int TraziUPopisu(const std::string& text);
    int PotvrdiUPopisu(const std::string& s);
    int NovaSifraPopisa(const std::string& s);
    void PotvrdiKljuc(const std::string& s, int& result);
    void ZapisiKod(bool allowInsert);
    void ZavrsiPotvrdu(int result);
    void NapustiPolje();
    void ObrisiSifru();
    std::string KodReda() const;
    void Iskljuci();
    void Ukljuci();
    void Otipkaj(const std::string& text);

    Clan clan_;
    bool pripremljen_ = false;
    bool neaktivan_ = true;
    bool unosAktivan_ = false;
    bool promijenjen_ = false;
    bool prihvacen_ = false;
    bool nacinPopisa_ = false;
    bool popisOtvoren_ = false;
    bool iskljuceno_ = false;
    bool umetanjeNaPocetku_ = false;  // TDBLookupKeyField: the edited table was inserting when the commit began
    std::string tekucaSifra_, ulaznaSifra_, tekuciKod_, ulazniKod_, kodPrijePotvrde_;
    std::string prikazPolje_, poljeTrazenja_;
    std::string indeksSifre_, vezaSifre_, indeksPopisa_, vezaPopisa_;
};

class TDBLookupField : public TDBLookupKod {
public:
    explicit TDBLookupField(TComponent* AOwner) : TDBLookupKod(AOwner, Polje) {}
};
class TDBJustLookup : public TDBLookupKod {
public:
    explicit TDBJustLookup(TComponent* AOwner) : TDBLookupKod(AOwner, SamoPostojeci) {}
};
class TDBLookup : public TDBLookupKod {
public:
    explicit TDBLookup(TComponent* AOwner) : TDBLookupKod(AOwner, Trazenje) {}
};
class TDBLookupKeyField : public TDBLookupKod {
public:
    explicit TDBLookupKeyField(TComponent* AOwner) : TDBLookupKod(AOwner, KljucnoPolje) {}
};

}  // namespace brissa
