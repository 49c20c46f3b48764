// The pairs of work tables of the open-item reports.
#include "kontaro/subledger_reports/RadneTablice.h"

#include "platform/db/Table.h"

namespace kontaro {

namespace {

// Describes and pairs the two work tables behind an open-item report: one for item rows, one for
// partners. Each description function clears its table's field and index definitions before adding
// its own, so running it again does not pile up duplicates. The constructor passes them as
// callbacks to the table objects.
void OpisStavaka(TTable& t)
{
    t.FieldDefs().Clear();
    t.FieldDefs().Add("record", ftAutoInc);
    t.FieldDefs().Add("partner", ftInteger);
    t.FieldDefs().Add("godinaRn", ftSmallint);
    t.FieldDefs().Add("brojRn", ftInteger);
    t.FieldDefs().Add("knjizenje", ftInteger);
    t.FieldDefs().Add("iznosRn", ftFloat);
    t.FieldDefs().Add("iznosPl", ftFloat);
    t.IndexDefs().Clear();
    t.IndexDefs().Add("", "record", ixPrimary);
    t.IndexDefs().Add("sifra_god_broj", "partner;godinaRn;brojRn", ixCaseInsensitive);
}

void OpisPartnera(TTable& t)
{
    t.FieldDefs().Clear();
    t.FieldDefs().Add("record", ftAutoInc);
    t.FieldDefs().Add("sifra", ftInteger);
    t.FieldDefs().Add("naziv", ftString, 100);
    t.IndexDefs().Clear();
    t.IndexDefs().Add("", "record", ixPrimary);
    t.IndexDefs().Add("sifra", "sifra", ixCaseInsensitive);
    t.IndexDefs().Add("naziv", "naziv", ixCaseInsensitive);
}

}  // namespace

// With prefix "TMPZatotv" the items use it unchanged and the partners get "TMPZatotv2".
RadneTabliceZatvaranja::RadneTabliceZatvaranja(const std::string& direktorij, const std::string& prefiks)
    : stavke(direktorij, prefiks, OpisStavaka),
      partneri(direktorij, prefiks + "2", OpisPartnera)
{}

}  // namespace kontaro
