// The form the six general-ledger reports stand on.
#include "kontaro/ledger/IzvjestajGlavneKnjige.h"

#include "kontaro/common/_0005500Cekaj.h"
#include "platform/db/Table.h"

namespace kontaro {

TCekanjePripreme::TCekanjePripreme()
{
    CekajProzor("otvori", {"", "Priprema izvještaja..."});
}

TCekanjePripreme::~TCekanjePripreme()
{
    Zatvori();
}

// May be called before the destructor, which calls it again; the flag keeps a closed window from
// being closed twice. Exceptions stop here because one leaving a destructor would end the program.
void TCekanjePripreme::Zatvori()
{
    try {
        if (CekajOtvoren) CekajProzor("zatvori", {});
    } catch (...) {}
}

TIzvjestajGlavneKnjige::TIzvjestajGlavneKnjige(const UvjetiIzvjestaja& u) : TObrazacIzvjestaja(u.naslov, u.kopije)
{
    // Only the name registers are opened here; this constructor leaves podaci_ unopened.
    OtvoriTablice({oznake_.taVri_sif, oznake_.taKonta}, PutSkupne);
}

TIzvjestajGlavneKnjige::~TIzvjestajGlavneKnjige() = default;

std::string TIzvjestajGlavneKnjige::NazivDokumenta(int dokument)
{
    // The substitute text for an unlisted code is remembered too, so a code costs one search per
    // form however many rows carry it.
    auto it = dokumenti_.find(dokument);
    if (it != dokumenti_.end()) return it->second;
    TTable* v = oznake_.taVri_sif;
    std::string naziv = v->FindKey({Variant("dokum_gk"), Variant(dokument)})
                            ? v->FieldByName("Naziv")->AsString()
                            : "Šifra dokumenta " + std::to_string(dokument);
    return dokumenti_.emplace(dokument, std::move(naziv)).first->second;
}

std::optional<std::string> TIzvjestajGlavneKnjige::NazivKonta(const std::string& konto)
{
    TTable* k = oznake_.taKonta;
    if (!k->FindKey({Variant(konto)})) return std::nullopt;
    return k->FieldByName("Naziv")->AsString();
}

std::string TIzvjestajGlavneKnjige::KontoINaziv(const std::string& konto)
{
    const auto naziv = NazivKonta(konto);
    // An account with an empty name still gets the space after its code; only an account missing
    // from the chart prints bare.
    return naziv ? konto + " " + *naziv : konto;
}

std::string TIzvjestajGlavneKnjige::KriterijDatuma(const RasponDatuma& d)
{
    return "Datum: od " + d.odTekst + " do " + d.doTekst;
}

}  // namespace kontaro
