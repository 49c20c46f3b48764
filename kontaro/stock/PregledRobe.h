#pragma once
// What the stock's browse windows share (the cards, the journal, the
// automatic stock view): the warehouse list, the article register's
// calculated columns, the documents' head and line columns looked up by key
// row by row, the value of a line, and the turnover of a warehouse's journal.

#include "kontaro/common/_0010000Func.h"
#include "platform/base/Currency.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kontaro {

// "&Skladište:" over its list at the panel's left, the "..." button to the
// business units beside it (the list 200 pixels wide, the button at x 212).
struct IzborSkladista {
    TComboBox* cbSkladiste;
    TBitBtn* btSkladiste;
};
IzborSkladista NapraviIzborSkladista(TForm* forma, TWinControl* panel);

// The bar under the window's top: "&Traži:" with its edit, the search's list
// (`nacini`) and the navigator over `izvor`.
struct TrakaTrazenja {
    TPanel* panel;
    TEdit* edTrazi;
    TComboBox* cbTrazi;
    TDBNavigator* navigator;
};
TrakaTrazenja NapraviTrakuTrazenja(TForm* forma, int vrh, std::initializer_list<const char*> nacini,
                                   TDataSource* izvor);

// The nearest article of `tekst` on the search cursor `trazi` (`nacin` 0 by
// name, 1 by code, 2 by catalogue number) and `roba` on it; a code that is
// no number, or an article `roba` hides, leaves `roba` where it was.
void TraziArtikl(TTable* trazi, TTable* roba, int nacin, const std::string& tekst);
// `posao` under the wait window "Filtriranje artikala...".
void FiltrirajArtikle(const std::function<void()>& posao);

// The business units of type 2 as "code name", in the register's order, the
// first one chosen; without one the message that there is none, and false.
bool NapuniSkladista(TComboBox* skladista, TTable* jedinice);
// The chosen warehouse's code: the text before the first blank (0 when none is chosen).
int OdabranoSkladiste(TComboBox* skladista);

// An article's cfTip ("Artikl", "Usluga"), cfJedmj (the unit's short name) and
// cfPorez (code, rate and "%"), each empty when there is none.
void IzracunajArtikl(TDataSet& roba, TTable* vri_sif, TTable* porPromet);

// A line's value: of an input voucher (55) Ulaz x (Cijena - StaraCijena),
// otherwise Izlaz x Cijena, to four decimals.
Currency IznosStavkeRobe(int dokumTem, double ulaz, double izlaz, double cijena, double staraCijena);

// The calculated columns of the stock heads and lines, each found by key on
// cursors of its own, so a grid costs a few seeks per row shown.
class TIzracunRobe {
public:
    TIzracunRobe();
    // Re-reads what other windows and workstations wrote meanwhile.
    void Osvjezi();

    // Some head's KnjStornirano names `knjizenje`.
    bool Storniran(const Variant& knjizenje);
    // The head of a posting (the cursor on it), or null.
    TTable* Glava(const Variant& knjizenje);
    // The kind's name of "dokum_rob" (kind 5 with " izlaza" at Mskl01 0, else
    // " ulaza"), the kind's number when the list has none.
    std::string Dokument(int vrsta, int mskl01);
    // Kinds 12, 14 and 5 name a business unit, the others a partner: code and
    // name, the bare code without a row; with `strana` kind 5 says "Prima "
    // (Mskl01 0) or "Daje ".
    std::string Partner(int vrsta, int mskl01, const Variant& partner, bool strana);
    // A document's value, its lines' values added each rounded.
    Currency IznosDokumenta(const Variant& knjizenje, int dokumTem);

    // A head's cfStorniran, cfDokument, cfPartner and cfIznos.
    void IzracunajGlavu(TDataSet& dnerob);
    // A card line's columns from its head: cfStorniran, cfGodina, cfDokument,
    // cfBroj, cfPartner, cfIznos, cfOpisknj.
    void IzracunajStavkuKartice(TDataSet& stavrob);
    // A document line's cfSifra (code and article), cfJedmj and cfIznos.
    void IzracunajStavkuDokumenta(TDataSet& stavrob, int dokumTem);

private:
    TData glave_;   // heads by posting, lines by posting, the registers
    TData storna_;  // heads by the posting they reverse
};

// The turnover of a warehouse's journal: every line of every document,
// reversed ones and reversals included.
struct PrometDnevnikaRobe {
    Currency duguje, potrazuje;
    std::int64_t dokumenata = 0;
};
// The documents of `skladiste` in posting order, each one's lines: debit
// Ulaz x (Cijena - StaraCijena), credit Izlaz x Cijena, each addition
// rounded; `napredak` hears the sums after each document.
PrometDnevnikaRobe ZbrojiDnevnikRobe(TTable& dnerob, TTable& stavrob, int skladiste,
                                     const std::function<void(const PrometDnevnikaRobe&)>& napredak = {});

}  // namespace kontaro
