#pragma once
// The table component of every form of the point-of-sale program: a
// TMyTableX whose events do the library's work first (BeforePost: after the
// designer's handler) and then call the handlers the form assigned in the
// data set's event members (BeforeOpen, AfterPost, ...).
//
// The library's work: registering opens, closes and changes in OPEN.DB
// (OpenRegistry.h), crash recovery when this copy is the first to open the
// registry, the guards for inserting, posting and deleting, the refusal to
// delete codes that other data use ("Items"), the account-code rule of
// GLOBAL's KONTA.DB, writing changes through at a close, emptying LINK
// tables, and the schema's per-table routines.
//
// The constructor sets AutoOpen, FreeToDelete and FreeToInsert; FreeToModify
// stays false (new records are posted only with it, or with a lookup
// control's temporary permission).

#include "brissa/components/MyTableX.h"
#include "brissa/components/SchemaHooks.h"

#include <functional>

namespace brissa {

class TMyTable : public TMyTableX {
public:
    TMyTable();
    ~TMyTable() override;

    TField* PoljeStavki = nullptr;
    TField* PoljeAktivan = nullptr;
    TField* PoljeSifreKonta = nullptr;
    TField* PoljeKonta = nullptr;
    bool PrviKorisnik = false;
    TRutinaTablice NoviZapisSheme;
    TRutinaTablice NakonOtvaranjaSheme;
    bool PromjenaZapisana = false;
    // The last record reported on opening: whenever the table comes into use
    // (opened, or taken back into use) and holds records, the handler runs
    // with the table standing on its last record in the current order (within
    // its master's range); the table is back on its first record afterwards.
    // Forms number new records from it.
    TDataSetNotifyEvent OnNewLastRecord;

protected:
    // The engine's check of the table's files: an index file missing makes the open fail.
    void InternalOpen() override;
    void DoBeforeOpenStep() override;
    void DoAfterOpen() override;
    void DoBeforeInsert() override;
    void DoBeforeEdit() override;
    void DoOnNewRecord() override;
    void DoBeforePost() override;
    void DoAfterPost() override;
    void DoBeforeDelete() override;
    void DoAfterDelete() override;
    void DoBeforeClose() override;
    void DoAfterClose() override;
    void DoInUse() override;

private:
    void OpenRegistryFirst();
    void RecoverAfterCrash();
    void FindSpecialFields();
    void LookUpSchemaRoutines();
};

// Takes an active table out of use (its cursor stays open for the next open).
void OdloziTablicu(TDataSet* table);
// One step of the progress window's counted job while a form's tables open
// (installed by the form layer; none by default).
extern std::function<void()> KorakNapretkaTablice;
// The new-record and field set-up routines of a table from its group's schema.
TRutinaTablice RutinaNovogZapisa(TTable& table);
TRutinaTablice RutinaPolja(TTable& table);

}  // namespace brissa
