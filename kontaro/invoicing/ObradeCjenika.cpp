// The copy and coefficient runs over a price list, and the price-list boxes of their dialogs.
#include "kontaro/invoicing/ObradeCjenika.h"

#include "kontaro/common/Cjenici.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

namespace {
// The cursor limited to one list, in article order, for as long as it lives.
class RasponCjenika {
public:
    // Sets the index before the range, since the single bound value is matched against the leading
    // field of the active index. The cursor is borrowed, so it has to outlive this object.
    RasponCjenika(TTable* t, int cjenik) : t_(t)
    {
        t_->SetIndexName("sifra_artikl");
        t_->SetRange({Variant(cjenik)}, {Variant(cjenik)});
    }
    // A destructor that throws ends the program, and this one also runs while another exception
    // unwinds, so an error from dropping the range is swallowed.
    ~RasponCjenika()
    {
        try {
            t_->CancelRange();
        } catch (...) {}
    }
    // Not copyable: the end of one copy would drop the range while the other still walks it.
    RasponCjenika(const RasponCjenika&) = delete;
    RasponCjenika& operator=(const RasponCjenika&) = delete;

private:
    TTable* t_;
};

// Reads null as 0, so in `PromijeniCijene` a row with no margin falls through to its price.
double Vrijednost(TTable* t, const char* polje)
{
    TField* f = t->FieldByName(polje);
    return f->IsNull() ? 0.0 : f->AsFloat();
}
}  // namespace

// Two cursors are needed: `izvor` keeps the range and the place in the loop while the writes go
// through `cilj`. `Potvrdi` is reached only after the last row, so an exception on the way leaves
// the transaction unconfirmed.
int KopirajCijene(TTable* izvor, TTable* cilj, int iz, int u)
{
    cilj->SetIndexName("sifra_artikl");
    Transakcija kopiranje(cilj);
    int broj = 0;
    {
        RasponCjenika raspon(izvor, iz);
        for (izvor->First(); !izvor->Eof(); izvor->Next()) {
            ++broj;
            UpisiVrijednostiCijene(cilj,
                                   u,
                                   int(izvor->FieldByName("Artikl")->AsInteger()),
                                   izvor->FieldByName("MarzaStopa")->Value(),
                                   izvor->FieldByName("Cijena1")->Value());
        }
    }
    kopiranje.Potvrdi();
    return broj;
}

int PromijeniCijene(TTable* cjenici, int cjenik, Currency k)
{
    Transakcija promjena(cjenici);
    int broj = 0;
    {
        RasponCjenika raspon(cjenici, cjenik);
        cjenici->First();
        while (!cjenici->Eof()) {
            // Counted before the row's fate is known, so rows deleted below are in the result too.
            ++broj;
            cjenici->Edit();
            try {
                const double marza = Vrijednost(cjenici, "MarzaStopa");
                const double cijena = Vrijednost(cjenici, "Cijena1");
                // `Raw()` is the coefficient in 1/10000, so the products below are already scaled
                // for `FromScaled`: 1,1 gives 11000.
                const long double faktor = static_cast<long double>(k.Raw());
                if (marza != 0) {
                    // A margin is a percentage on top of 100, so the whole 100 + m is multiplied.
                    // Margin 25 with 1,1 gives 125 x 11000 - 1000000 = 375000, which is 37,5.
                    const Currency nova = Currency::FromScaled((static_cast<long double>(marza) + 100) * faktor -
                                                               100.0L * Currency::Scale);
                    cjenici->FieldByName("MarzaStopa")->SetAsFloat(nova.ToDouble());
                } else if (cijena != 0) {
                    // Price 20 with 0,98 gives 20 x 9800 = 196000, which is 19,6.
                    const Currency nova = Currency::FromScaled(static_cast<long double>(cijena) * faktor);
                    cjenici->FieldByName("Cijena1")->SetAsFloat(nova.ToDouble());
                }
                // Tested on the fields after the change. Margin 25 with 0,8 comes to 125 x 8000 -
                // 1000000 = 0, so the row goes if its price is 0 as well and stays otherwise. A
                // row that had neither value from the start is deleted too.
                if (IznosPolja(cjenici->FieldByName("MarzaStopa")) == Currency() &&
                    IznosPolja(cjenici->FieldByName("Cijena1")) == Currency()) {
                    cjenici->Cancel();
                    cjenici->Delete();  // the cursor stands on the row that followed
                    continue;
                }
                cjenici->Post();
            } catch (...) {
                // The open edit is dropped before the exception travels on through the range and
                // the unconfirmed transaction.
                if (cjenici->State() != dsBrowse) cjenici->Cancel();
                throw;
            }
            cjenici->Next();
        }
    }
    promjena.Potvrdi();
    return broj;
}

// Works on a copy of the global settings with the separators fixed, so "0,98" reads the same
// whatever the machine's regional settings are. Both bounds are accepted: 0 and 100 pass, 100,0001
// does not.
std::optional<Currency> KoeficijentIzTeksta(const std::string& tekst)
{
    TFormatSettings postavke = FormatSettings;
    postavke.DecimalSeparator = ',';
    postavke.ThousandSeparator = '.';
    Currency k;
    if (!TryStrToCurr(Trim(tekst), k, postavke)) return std::nullopt;
    if (k < Currency() || k > Currency(100)) return std::nullopt;
    return k;
}

bool PopuniCjenike(TComboBox* box, TTable* cjeniciPop)
{
    box->Items().Clear();
    cjeniciPop->SetIndexName("");
    cjeniciPop->Refresh();
    for (cjeniciPop->First(); !cjeniciPop->Eof(); cjeniciPop->Next())
        box->Items().Add(cjeniciPop->FieldByName("Sifra")->AsString() + " " +
                         cjeniciPop->FieldByName("Naziv")->AsString());
    if (box->Items().Count() == 0) return false;
    box->SetItemIndex(0);
    return true;
}

// "12 Veleprodaja" gives 12. With no blank `find` returns `npos` and the whole text is taken; text
// that is no number gives 0.
int SifraStavke(const std::string& stavka)
{
    const std::size_t razmak = stavka.find(' ');
    return StrToIntDef(stavka.substr(0, razmak), 0);
}

// An empty result differs from 0, which means the run went through and met no rows. The
// exception's text is not kept, so the caller can't tell a failed run from a lock not taken.
std::optional<int> ObradaPodBravom(TTable* brava, const std::string& poruka, const std::function<int()>& obrada)
{
    CekajProzor("otvori", {"", poruka});
    std::optional<int> broj;
    if (ZakljucajTablice({brava})) {
        try {
            broj = obrada();
        } catch (const std::exception&) {
            broj.reset();
        }
        OtkljucajTablice({brava});
    }
    CekajProzor("zatvori", {});
    return broj;
}

}  // namespace kontaro
