#pragma once
// The build the code-list forms share (users, articles, payment kinds): a
// searchable grid of the table's records above a few data-aware edits and a
// button for a new record, with the library's key handling (the grid first,
// the button last). Records are numbered with a Code one above the highest
// in use (NajveciCode): worked out when the form shows (through the "CODE"
// order), taken from the last record the table reports when it comes into
// use, raised after every post; the calculated Code2 shows "Code/NajveciCode".

#include "brissa/components/FormBase.h"
#include "brissa/components/MyDBGrid.h"
#include "brissa/components/MyTable.h"
#include "platform/db/DataSource.h"

#include <memory>
#include <string>

class TDBText;

namespace brissa {

class TSifarnikForma : public TMyFormX {
public:
    // tableName in database, ordered by the fields of order; numbered
    // forms get the calculated Code2 and the new records' Code.
    TSifarnikForma(TComponent* owner, const std::string& tableName, const std::string& database,
                   const std::string& order, bool numbered);
    ~TSifarnikForma() override;

    std::unique_ptr<TMyTable> Tablica;
    std::unique_ptr<TDataSource> Izvor;
    TMyDBGrid* Mreza = nullptr;
    TMyBitBtn* bNovi = nullptr;
    TDBText* lCode2 = nullptr;
    int NajveciCode = 0;

protected:
    // The grid (one column per visible field, as the derived form declared
    // them), the button and the Code2 display.
    void NapraviMrezu(const std::string& name, int left, int top, int width, int height);
    void NapraviGumb(const std::string& caption, int left, int top, int width);
    void NapraviCode2(int left, int top);
    // What reading the form file ends with: the edits bound, the sizes taken.
    void ZavrsiFormu();
    // The show step of the record editor: NajveciCode, the focus to the grid.
    void PrikaziSifarnik();
    // Appends a record (a pending edit posted first) and puts the focus on entry.
    void NoviZapis(TWinControl* entry);

private:
    void NovZapis(TDataSet& d);
    bool numbered_;
    std::string order_;
};

}  // namespace brissa
