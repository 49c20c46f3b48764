#pragma once
// The temporary copy of the chart of accounts a report computes on: `konta`
// copied into the temporary directory under "TMPKonta" + a number nobody
// uses, held in memory while the figures are added up, written back in one
// transaction, and deleted with the object. The shared chart is never written.
//
// The copy's amounts start from what the chart's rows hold (normally 0).
// Accounts are kept in the copy's order (its primary index on `Konto`).

#include "kontaro/common/RadnaTablica.h"

#include <string>
#include <deque>
#include <unordered_map>
#include <vector>

class TTable;

namespace kontaro {

struct RacunKopije {
    std::string konto;
    bool sinteticki = false;
    int prihodTrosak = 0;
    double psDuguje = 0, psPotrazuje = 0, prDuguje = 0, prPotrazuje = 0, saDuguje = 0, saPotrazuje = 0;
    bool promijenjen = false;
};

class TKopijaKontnogPlana {
public:
    // `najveciBroj`: the name's numbers run from 0 to it.
    explicit TKopijaKontnogPlana(int najveciBroj);

    TTable* Tablica() const { return tablica_.Tablica(); }
    const std::string& Ime() const { return tablica_.Ime(); }

    RacunKopije* Nadji(const std::string& konto);
    // An account the chart lacks: added to the copy as analytic, named
    // "Konto ne postoji u kontnom planu", neither income nor cost.
    RacunKopije& DodajNepostojeci(const std::string& konto);
    // The accounts in the copy's order.
    const std::vector<RacunKopije*>& PoRedu();
    // Every account changed in memory written into the copy, in one transaction.
    void Spremi();

private:
    void Ucitaj();

    TRadnaTablica tablica_;
    std::deque<RacunKopije> racuni_;  // addresses stay while accounts are added
    std::unordered_map<std::string, std::size_t> indeks_;
    std::vector<RacunKopije*> red_;
    bool redZastario_ = true;
};

}  // namespace kontaro
