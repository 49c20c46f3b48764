// The amounts of matching and the writing of one matching.
#include "kontaro/subledgers/Zatvaranja.h"

#include "platform/base/NumberFormat.h"

#include <algorithm>

namespace kontaro {

// Works out what is still open on an invoice and a payment, proposes and checks an amount, and
// writes the row that matches the two. IznosiRacuna and IznosiUplate supply the open amounts that
// the offer and the check work on. UpisiZatvaranje tests no bounds itself, so a caller has to run
// ProvjeraIznosaZatvaranja first.
IdentitetDokumenta IdentitetReda(TTable* d)
{
    IdentitetDokumenta id;
    id.knjizenje = d->FieldByName("Knjizenje")->AsInteger();
    id.dokument = int(d->FieldByName("Dokument")->AsInteger());
    id.godina = int(d->FieldByName("Godina")->AsInteger());
    id.broj = d->FieldByName("Broj")->AsInteger();
    return id;
}

IznosiDokumenta IznosiRacuna(Currency iznos, Currency zatvoreno, bool storniran)
{
    IznosiDokumenta r{iznos, zatvoreno, iznos - zatvoreno};
    // An amount of -100 with -120 matched leaves +20, which has crossed the sign and becomes 0;
    // with -30 matched, -70 stays open.
    if ((iznos > Currency() && r.slobodno < Currency()) || (iznos < Currency() && r.slobodno > Currency()))
        r.slobodno = Currency();
    if (storniran) r.slobodno = Currency();
    return r;
}

IznosiDokumenta IznosiUplate(Currency iznos, Currency zatvoreno, bool storniran)
{
    IznosiDokumenta r{iznos, zatvoreno, iznos - zatvoreno};
    if (r.slobodno < Currency() || storniran) r.slobodno = Currency();
    return r;
}

Currency PonudaZatvaranja(Currency slobodnoRn, Currency slobodnoPl)
{
    if (slobodnoRn == Currency() && slobodnoPl == Currency()) return Currency();
    // With a negative invoice the smaller value is the negative one: -50 against 30 offers -50.
    return std::min(slobodnoRn, slobodnoPl);
}

std::string ProvjeraIznosaZatvaranja(const IznosiDokumenta& racun, const IznosiDokumenta& uplata, Currency iznos)
{
    if (racun.iznos < Currency()) {
        // For -50 open against a payment with 30 open, anything from -50 to 30 passes.
        if (iznos < racun.slobodno || iznos > uplata.slobodno) return "Neispravan, iznos zatvaranja!";
        return "";
    }
    // A negative amount would raise both open amounts: refused.
    if (iznos < Currency()) return "Neispravan, iznos zatvaranja!";
    if (iznos > racun.slobodno || iznos > uplata.slobodno) return "Neispravan, preveliki iznos zatvaranja!";
    return "";
}

void UpisiZatvaranje(TTable* z, const IdentitetDokumenta& racun, const IdentitetDokumenta& uplata, Currency iznos)
{
    z->Append();
    try {
        z->FieldByName("KnjizenjePl")->SetAsInteger(uplata.knjizenje);
        z->FieldByName("DokumentPl")->SetAsInteger(uplata.dokument);
        z->FieldByName("GodinaPl")->SetAsInteger(uplata.godina);
        z->FieldByName("BrojPl")->SetAsInteger(uplata.broj);
        z->FieldByName("KnjizenjeRn")->SetAsInteger(racun.knjizenje);
        z->FieldByName("DokumentRn")->SetAsInteger(racun.dokument);
        z->FieldByName("GodinaRn")->SetAsInteger(racun.godina);
        z->FieldByName("BrojRn")->SetAsInteger(racun.broj);
        z->FieldByName("Iznos")->SetAsFloat(iznos.ToDouble());
        z->Post();
    } catch (...) {
        // A failed write must not leave the table in insert state; the error still reaches the
        // caller.
        if (z->State() == dsInsert) z->Cancel();
        throw;
    }
}

std::string FormatZbroja(Currency iznos)
{
    return FormatCurr(",0.00########;;", iznos);
}

}  // namespace kontaro
