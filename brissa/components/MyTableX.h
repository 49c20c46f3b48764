#pragma once
// The program's own table class: a TTable that keeps the open-table list
// (TableList.h) informed at each change of state, and whose opening and
// closing mean more than the platform's:
//
// - a close with OstaviOtvorenu set only takes the table out of use: its
//   cursor stays open, its controls are disabled, Active() answers false;
//   the next open takes it back into use (controls enabled, refreshed, on its
//   first record) without opening a new cursor;
// - a close with ZadrziKursor set keeps the table object ready for a later
//   open (the "kept cursor"): the table is counted closed and is listed among
//   the kept tables until it opens again or is closed for good (Tag bit 10);
// - an open opens the master table first; an open that fails with anything
//   but "CORRUPT" asks the release hook to free idle tables and tries again,
//   then sets PopraviPriOtvaranju and runs BeforeOpen again (the table
//   component repairs the table) and tries once more, then raises the
//   library's stored error text (PrekiniPorukom);
// - an operation that needs an open table opens it instead of failing;
// - the table name is stored in upper case.
//
// The states (Otvorena, Omogucena, Zadrzana, kept list): closed (F,F,F,no),
// in use (T,T,T,no), out of use (T,F,T,no), closed with cursor kept (F,F,T,yes).

#include "platform/db/Table.h"

#include <cstdint>
#include <list>

namespace brissa {

class TMyTableX;

// Tag bits of the data-set layer.
inline constexpr int TagTihiRaspon = 0x40;          // quiet master range
inline constexpr int TagPrekinutaVeza = 0x80;       // broken master link
inline constexpr int TagObnoviRaspon = 0x200;       // renew the range on a reused cursor
inline constexpr int TagKonacnoZatvaranje = 0x400;  // final close of a kept cursor

class TMyTableX : public TTable {
public:
    TMyTableX();
    ~TMyTableX() override;

    bool AutoOpen = false;
    // The session the table works in, by name (DataFolders.h).
    std::string SessionName = "Default";
    bool FreeToModify = false;
    bool FreeToDelete = false;
    bool FreeToInsert = false;

    // False also while the table is out of use.
    bool Active() const override;
    void SetActive(bool active) override;
    void SetTableName(const std::string& name) override;
    // A field destroyed closes its table for good first.
    void RemoveField(TField* field) override;

    // Private state of the table layer, open to its routines.
    std::list<TMyTableX*>::iterator CvorZadrzane{};
    bool UZadrzanima = false;
    bool Zadrzana = false;
    bool OstaviOtvorenu = false;
    bool Otvorena = false;
    bool Omogucena = false;
    bool PopraviPriOtvaranju = false;
    bool Promijenjena = false;
    bool Obrisano = false;
    bool PrivremenoSlobodna = false;
    bool OtvaraSe = false;
    bool RegistarZauzet = false;
    bool ZadrziKursor = false;
    std::int16_t Slot = -1;
    bool Unistava = false;  // set by destructors: a close is a real close

    // The state the data set layer is in when out of use (browse).
    bool KursorOtvoren() const { return TDataSet::Active(); }

protected:
    void CheckActive() const override;
    void StateChanged(TDataSetState oldState) override;
    // While an edit routine puts a table into edit state, a master's data
    // event moves no detail: only the data set whose own event is delivered
    // follows it.
    bool FollowsMaster() const override;
    // A master or index field missing or badly named sets Tag bit 7 (the
    // link is broken, no range applies) instead of raising; a whole link
    // clears it.
    bool MasterValues(TDataSet& master, std::vector<Variant>& values) override;
    // Tag bit 6: no browse-mode check, no move to the first record.
    bool QuietMasterRange() const override { return (Tag & TagTihiRaspon) != 0; }
    // An unchanged range is skipped unless Tag bit 9 asks to renew it (the
    // bit is cleared here).
    bool SkipUnchangedMasterRange() override;
    // BeforeOpen runs once per open, not at every attempt; the table
    // component wraps DoBeforeOpenStep.
    void DoBeforeOpen() final;
    virtual void DoBeforeOpenStep();
    // Called once the table is in use after an open (a new cursor, a kept
    // cursor or a table taken back into use), standing on its first record.
    virtual void DoInUse() {}

private:
    void OpenTable();
    void CloseTable();
    void ReEnable();
    void RefreshToFirst();
    void ReleaseCheck(bool withRegistry);
    bool inAttempt_ = false;
};

// Opens the table (its master first) behind the database-check window and
// brings it up to date; true when it was closed before. Any data set.
bool AktivirajTablicuX(TDataSet* dataSet);
// Opens with RegistarZauzet set for the duration.
void OtvoriTablicuX(TDataSet* table);
// Closes for good (the cursor really closed).
void ZatvoriTablicuX(TDataSet* table);
// The release routine's close: counted closed, the cursor kept for a later open.
void ZatvoriTablicuXZadrzi(TDataSet* table);
// Enables a data set's controls until none are disabled.
void OmoguciSveKontrole(TDataSet& dataSet);

}  // namespace brissa
