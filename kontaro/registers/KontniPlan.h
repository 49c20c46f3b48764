#pragma once
// The rules of the chart of accounts, apart from any window: where an account
// may stand in the hierarchy, how it is shown indented in the register and in
// the chart report, the account proposed after another, and the account
// fields of other registers (tax groups, business units).
//
// Accounts form a hierarchy by prefix: a one-character account is a class
// ("razred"), every longer code lies below each of its shorter prefixes.
// Synthetic accounts ("S") group those below them; analytic ones ("A") are
// what postings use.

#include <functional>
#include <optional>
#include <string>

class TCustomEdit;
class TTable;

namespace kontaro {

// The type ('S' or 'A') of an existing account, nothing when there is none.
using TipKonta = std::function<std::optional<char>(const std::string& konto)>;

// Why a new (or renamed) account `konto` of type `tip` cannot stand in the
// chart `postojeci` describes; empty when it can. The account itself is not
// looked for (its uniqueness is checked apart).
std::string GreskaHijerarhije(const std::string& konto, char tip, const TipKonta& postojeci);

// The register's grid text: ordered by account, synthetic accounts indented
// by level with the name in capitals, analytic ones after 11 blanks with the
// name as stored; ordered by name, no indentation.
std::string PrikazKonta(const std::string& konto, const std::string& naziv, char tip, bool poKontu);

// The chart report's text of an account: a level prefix, then "konto - naziv".
std::string IspisKonta(const std::string& konto, const std::string& naziv, char tip);

// The account proposed by "Unos" after `konto`: its number + 1 ("1209" gives
// "1210"; leading zeros are lost); empty when `konto` is no number.
std::string SljedeciKonto(const std::string& konto);

// What the name edit of an account field shows: the type letter, a blank and
// the name ("A Kupci u zemlji"), or empty for an unknown account. `konta` is
// an open cursor of the chart.
std::string OpisKonta(TTable* konta, const std::string& konto);
// The account field's key filter after its picker keys: digits and Backspace
// are typed, every other key is dropped.
void SamoZnamenkeKonta(TCustomEdit* konto);

}  // namespace kontaro
