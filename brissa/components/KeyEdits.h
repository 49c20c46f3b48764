#pragma once
// The code edits: single-line data-aware edits that turn an edit box into
// the keyboard entry of a code list, all on one entry cycle (DataEntry.h).
//
// - TDBKeyField: the code of a code list. A typed code and Enter find its
//   record (left in edit state); a code that does not exist is created after
//   "Kreiranje nove šifre ?" or given to the current record after the rename
//   question; Up/Down and PgUp/PgDn browse, past the last record a new one;
//   Ctrl+Del deletes after "Brisanje postojeće šifre ?".
// - TDBKey: the same without questions; an existing code positions the
//   table (browse state), a missing one is created at once; never renames.
// - TDBField: a value unique among the detail records of the current master
//   record; a taken value is refused with a beep; a new value creates the
//   record (on a new record) or replaces the old one, without question.
// - TDBCodeField: TDBField as a name field editable only while empty (Tag
//   55, grey and no tab stop once it holds a code), Required by default.
// - TDBJustKey: a navigation key: an existing code positions the table, a
//   missing one changes nothing; past the last record a beep.
//
// The members differ only in the traits listed in KeyEdits.cpp; the cycle
// (PripremiKljuc, DoEnter, typing, PotvrdiSifru, NapustiPolje, ObrisiSifru,
// ObradiPrikaz) is one.

#include "brissa/components/FormBase.h"
#include "platform/vcl/DBCtrls.h"

#include <memory>
#include <string>

class TTable;

namespace brissa {

class TDBKodEdit : public TDBEdit, public TPosDataControl {
public:
    enum Clan { KljucnoPolje, Kljuc, JedinstvenoPolje, PoljeKoda, SamoKljuc };

    bool Capitalize = true;
    std::string DisplayName;
    // TDBField and TDBCodeField: an empty value is refused when the text was not changed.
    bool Required = false;
    TNotifyEvent OnExitChanged;
    TNotifyEvent OnF2Press;
    TDataSetNotifyEvent OnNew;
    TDataSetNotifyEvent OnRename;
    TDataSetNotifyEvent OnDelete;

    Clan Vrsta() const { return clan_; }
    // What the form file's reading ends with (the form calls it once its controls are bound).
    void Loaded();
    void ObradiPrikaz() override;

    void SetDataSource(TDataSource* source);
    void SetDataField(const std::string& field);

    // The state of the cycle (for tests and the form's handlers).
    bool Pripremljen() const { return pripremljen_; }
    bool Neaktivan() const { return neaktivan_; }
    bool UnosAktivan() const { return unosAktivan_; }
    bool Promijenjen() const { return promijenjen_; }
    bool Prihvacen() const { return prihvacen_; }
    const std::string& TekucaSifra() const { return tekucaSifra_; }
    const std::string& KljucniIndeks() const { return kljucniIndeks_; }
    const std::string& IndeksTrazenja() const { return indeksTrazenja_; }
    // Commits the typed value: 1 accepted, 2 accepted after a failed creation
    // found it, 0 refused, -1 the old value restored.
    int PotvrdiSifru();

protected:
    TDBKodEdit(TComponent* AOwner, Clan clan);
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(TChar& key) override;
    void Change() override;

private:
    TTable* Table() const;
    void PripremiKljuc();
    void NapustiPolje();
    void ObrisiSifru();
    void NaPrethodni();
    void NaSljedeci();
    void OdustaniIliZapisi();
    // Key search of `code` in the key order (steps of the commit); -1 when
    // the key-search state could not be had, -2 when the code was refused.
    int TraziKljuc(const std::string& code);
    int TraziJedinstveno(const std::string& code);
    int PotvrdiKljuc(const std::string& s);
    int PotvrdiJedinstveno(const std::string& s);
    void NovaSifraKljuca(const std::string& s, int& result);
    void Preimenuj(const std::string& s);
    void ZavrsiPotvrdu(int result);
    void IzaberiIzgled();
    void PonoviUlaz();
    std::string UlazniTekst() const;
    void Odbij();
    // The table's controls off for a commit or a delete, and on again once.
    void Iskljuci();
    void Ukljuci();

    Clan clan_;
    std::unique_ptr<TDataLink> look_;  // follows the record shown (the name look)
    bool pripremljen_ = false;
    bool neaktivan_ = true;
    bool unosAktivan_ = false;
    bool promijenjen_ = false;
    bool prihvacen_ = false;
    bool iskljuceno_ = false;
    bool tiho_ = false;  // the text is set by the cycle itself, not typed
    std::string tekucaSifra_, ulaznaSifra_;
    std::string masterPolja_;
    std::string kljucniIndeks_;  // also the table's own order (TekuciIndeks) of the unique members
    std::string indeksTrazenja_, masterDioIndeksa_, masterDioVeze_;
};

class TDBKeyField : public TDBKodEdit {
public:
    explicit TDBKeyField(TComponent* AOwner) : TDBKodEdit(AOwner, KljucnoPolje) {}
};
class TDBKey : public TDBKodEdit {
public:
    explicit TDBKey(TComponent* AOwner) : TDBKodEdit(AOwner, Kljuc) {}
};
class TDBField : public TDBKodEdit {
public:
    explicit TDBField(TComponent* AOwner) : TDBKodEdit(AOwner, JedinstvenoPolje) {}
};
class TDBCodeField : public TDBKodEdit {
public:
    explicit TDBCodeField(TComponent* AOwner) : TDBKodEdit(AOwner, PoljeKoda) {}
};
class TDBJustKey : public TDBKodEdit {
public:
    explicit TDBJustKey(TComponent* AOwner) : TDBKodEdit(AOwner, SamoKljuc) {}
};

}  // namespace brissa
