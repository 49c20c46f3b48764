// A subledger document, head and voucher lines, written by program.
#include "kontaro/common/UpisDokumenta.h"

#include "kontaro/common/Transakcija.h"

#include <memory>

namespace kontaro {

namespace {

// Stores a document head and its voucher lines through two table cursors, each row going through
// Append, field writes and Post. The head is posted first, then the lines, which repeat its
// posting number and voucher. Optional values pass through one helper that does not touch the
// field when there is no value. On failure the row still open is cancelled before the exception
// goes on, and the transaction, if it was opened here, is rolled back after that.
template <typename T, typename Postavi>
void Upisi(TDataSet* t, const char* ime, const std::optional<T>& vrijednost, Postavi postavi)
{
    if (vrijednost) postavi(t->FieldByName(ime), *vrijednost);
}

void UpisiGlavu(TTable* d, const GlavaDokumenta& g)
{
    const auto cijeli = [](TField* f, std::int64_t v) { f->SetAsInteger(v); };
    const auto tekst = [](TField* f, const std::string& v) { f->SetAsString(v); };
    const auto realni = [](TField* f, double v) { f->SetAsFloat(v); };
    const auto datum = [](TField* f, TDateTime v) { f->SetAsDateTime(v); };
    // The supplier table names its VAT fields after the input book.
    const bool ulazna = d->FindField("Tip_ura") != nullptr;
    // The plain fields are written even when they hold 0; only the optional ones can stay null.
    d->FieldByName("Knjizenje")->SetAsInteger(g.knjizenje);
    d->FieldByName("Dokument")->SetAsInteger(g.dokument);
    d->FieldByName("Godina")->SetAsInteger(g.godina);
    d->FieldByName("Broj")->SetAsInteger(g.broj);
    d->FieldByName("Datum")->SetAsDateTime(g.datum);
    Upisi(d, "Partner", g.partner, cijeli);
    Upisi(d, "OpisKnj", g.opis, tekst);
    d->FieldByName("Iznos")->SetAsFloat(g.iznos);
    Upisi(d, "DatumDosp", g.datumDospijeca, datum);
    // The choice of field name follows the table, so one head structure serves both: `tipPdv` goes
    // to Tip_ura where that field exists, otherwise to Tip_ira.
    Upisi(d, ulazna ? "Tip_ura" : "Tip_ira", g.tipPdv, cijeli);
    Upisi(d, ulazna ? "Tip_ura_unos" : "Tip_ira_unos", g.tipUnosaPdv, cijeli);
    Upisi(d, "Porez", g.porez, realni);
    Upisi(d, "Zatvaranje", g.zatvaranje, tekst);
    Upisi(d, "NacinPlacanja", g.nacinPlacanja, cijeli);
    Upisi(d, "BrojIzvoda", g.brojIzvoda, cijeli);
    Upisi(d, "BrojStorniranogKnjizenja", g.brojStorniranog, cijeli);
    Upisi(d, "DokumTem", g.dokumTem, cijeli);
    d->FieldByName("BrojTemeljnice")->SetAsInteger(g.brojTemeljnice);
}

void UpisiStavku(TTable* t, const GlavaDokumenta& g, const StavkaDokumenta& s)
{
    const auto cijeli = [](TField* f, std::int64_t v) { f->SetAsInteger(v); };
    const auto realni = [](TField* f, double v) { f->SetAsFloat(v); };
    Upisi(t, "DokumTem", g.dokumTem, cijeli);
    t->FieldByName("BrojTemeljnice")->SetAsInteger(g.brojTemeljnice);
    t->FieldByName("Knjizenje")->SetAsInteger(g.knjizenje);
    t->FieldByName("Redbr")->SetAsInteger(s.redbr);
    t->FieldByName("Konto")->SetAsString(s.konto);
    Upisi(t, "Duguje", s.duguje, realni);
    Upisi(t, "Potrazuje", s.potrazuje, realni);
    Upisi(t, "Jedinica", s.jedinica, cijeli);
}

}  // namespace

void UpisiStavkeDokumenta(TTable* stavke, const GlavaDokumenta& glava,
                          const std::vector<StavkaDokumenta>& stavkeDokumenta)
{
    try {
        for (const StavkaDokumenta& s : stavkeDokumenta) {
            stavke->Append();
            UpisiStavku(stavke, glava, s);
            stavke->Post();
        }
    } catch (...) {
        // Post may have failed with the line still open, or Append before one was opened; the
        // state tells which. Lines posted earlier in the loop are not undone here, that is left to
        // the transaction around the call.
        if (stavke->State() != dsBrowse) stavke->Cancel();
        throw;
    }
}

void UpisiDokument(TTable* dokumenti, TTable* stavke, const GlavaDokumenta& glava,
                   const std::vector<StavkaDokumenta>& stavkeDokumenta)
{
    // Declared outside the try block, so the catch below cancels the open row first and the
    // rollback in its destructor runs only afterwards.
    std::unique_ptr<Transakcija> vlastita;
    // Inside a caller's transaction this stays null: nothing is committed here, and after an
    // exception the caller has to roll back.
    if (!dokumenti->GetStore()->InTransaction()) vlastita = std::make_unique<Transakcija>(dokumenti);
    TTable* otvorena = nullptr;
    try {
        otvorena = dokumenti;
        dokumenti->Append();
        UpisiGlavu(dokumenti, glava);
        dokumenti->Post();
        // From here the head is stored, so a failing line must not lead to a Cancel on the head's
        // cursor; UpisiStavkeDokumenta cancels its own row.
        otvorena = nullptr;
        UpisiStavkeDokumenta(stavke, glava, stavkeDokumenta);
    } catch (...) {
        if (otvorena && otvorena->State() != dsBrowse) otvorena->Cancel();
        throw;
    }
    if (vlastita) vlastita->Potvrdi();
}

}  // namespace kontaro
