#pragma once
// The value edits: single-line data-aware edits for the plain values of a
// record (names, prices, bar codes, passwords), on the entry cycle of
// DataEntry.h. Nothing is typed outside an entry; Enter and the arrows leave
// it and move the focus; leaving with a changed text writes it and fires
// OnExitChanged, whose handler refuses the value by raising (the value from
// the start of the entry is written back and posted, and after Enter the
// control is entered again).
//
// - TDBVar: any value.
// - TDBName: a name belonging to a code: outside an entry a tab stop with a
//   white background only while empty, grey and skipped by Tab once a name
//   is there (Tag 55).
// - TDBName2: TDBName for a detail table: on a new record or an empty table
//   editable only while the master record's link fields are filled.
// - TDBVarP, TDBVarP2..4: the field holds a percentage; leaving with a
//   changed value sets Field_Res to that percentage of Field_Base.
// - TDBVarN, TDBVarN2..4: the field holds an amount; Field_Res gets the
//   percentage of Field_Base it makes. The digit names the rounding setting.

#include "brissa/components/FormBase.h"
#include "platform/vcl/DBCtrls.h"

#include <memory>
#include <string>

namespace brissa {

class TDBVrijednost : public TDBEdit, public TPosDataControl {
public:
    enum Clan { Var, Name, Name2, VarP, VarP2, VarP3, VarP4, VarN, VarN2, VarN3, VarN4 };

    // The result written when the entry is left with a changed value, and
    // the base it is computed from (both set, or nothing is computed).
    TField* Field_Res = nullptr;
    TField* Field_Base = nullptr;
    TNotifyEvent OnExitChanged;

    Clan Vrsta() const { return clan_; }
    void Loaded();
    void ObradiPrikaz() override;
    void SetDataSource(TDataSource* source);

    bool Neaktivan() const { return neaktivan_; }
    bool UnosAktivan() const { return unosAktivan_; }
    bool Promijenjen() const { return promijenjen_; }
    const std::string& UlaznaVrijednost() const { return ulaznaVrijednost_; }

protected:
    TDBVrijednost(TComponent* AOwner, Clan clan);
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(TChar& key) override;
    void Change() override;

private:
    TDataSet* Table() const;
    // Leaves the entry (Enter, the arrows, the focus moving away, hiding).
    void Izlaz();
    void Izracunaj();
    void IzaberiIzgled();
    bool Ime() const { return clan_ == Name || clan_ == Name2; }
    bool Racuna() const { return clan_ >= VarP; }

    Clan clan_;
    std::unique_ptr<TDataLink> look_;  // follows the record shown (the name look)
    bool neaktivan_ = true;
    bool unosAktivan_ = false;
    bool promijenjen_ = false;
    bool tiho_ = false;
    std::string ulaznaVrijednost_;
};

#define BRISSA_VALUE_EDIT(Class, Member)                                                                               \
    class Class : public TDBVrijednost {                                                                               \
    public:                                                                                                            \
        explicit Class(TComponent* AOwner) : TDBVrijednost(AOwner, Member) {}                                          \
    };
BRISSA_VALUE_EDIT(TDBVar, Var)
BRISSA_VALUE_EDIT(TDBName, Name)
BRISSA_VALUE_EDIT(TDBName2, Name2)
BRISSA_VALUE_EDIT(TDBVarP, VarP)
BRISSA_VALUE_EDIT(TDBVarP2, VarP2)
BRISSA_VALUE_EDIT(TDBVarP3, VarP3)
BRISSA_VALUE_EDIT(TDBVarP4, VarP4)
BRISSA_VALUE_EDIT(TDBVarN, VarN)
BRISSA_VALUE_EDIT(TDBVarN2, VarN2)
BRISSA_VALUE_EDIT(TDBVarN3, VarN3)
BRISSA_VALUE_EDIT(TDBVarN4, VarN4)
#undef BRISSA_VALUE_EDIT

}  // namespace brissa
