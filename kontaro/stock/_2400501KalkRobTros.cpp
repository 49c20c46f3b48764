// The dependent costs dialog of the calculation window.
#include "kontaro/stock/_2400501KalkRobTros.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/stock/UpisKalkulacije.h"
#include "kontaro/stock/_2400500KalkRob.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {

// Gathers up to four cost totals and a choice of who absorbs them, then spreads them over the
// items of one calculation or strips all costs from it. Pokreni has to come first, because both
// runs address the calculation by the stored year and number. A run goes from typed text through
// Trazeno, a confirmation and a wait window to the spreading or removing function, which works on
// the tables in d_. Afterwards Osvjezi makes the owning calculation window read its data again,
// and a message tells the outcome.
const char* const kUputa =
    "UPUTA za izračun zavisnih troškova za cijelu kalkulaciju.\n"
    "Upisani ukupni iznos troška raspoređuje se na stavke razmjerno fakturnoj vrijednosti umanjenoj za rabat, "
    "i to samo na stavke koje taj trošak još nemaju.\n"
    "Fiksna marža: marža ostaje, nabavna i prodajna cijena rastu za trošak.\n"
    "Fiksna cijena: prodajna cijena ostaje, marža se smanjuje za trošak. Kad su troškovi veći od marže: "
    "negativna marža - marža postaje negativna; smanjivanje troškova - upisuje se samo onoliko troška koliko "
    "ima marže, marža je 0; povećanje prodajne cijene - upisuje se cijeli trošak, marža je 0, a prodajna cijena "
    "raste za dio troška iznad marže.\n"
    "Brisanje svih troškova briše sve troškove svih stavki; uz fiksnu cijenu marža se za njih povećava.";

}  // namespace

Tfm2400501KalkRobTros::Tfm2400501KalkRobTros(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Zavisni troškovi kalkulacije");
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    Font().Name = "Arial CE";
    Font().Size = 8;
    SetBounds(0, 0, 560, 470);
    meUputa = MakeControl<TMemo>(this, this, "meUputa", 8, 8, 536, 130);
    meUputa->ReadOnly = true;
    meUputa->TabStop = false;
    meUputa->SetText(kUputa);
    auto* lb = MakeControl<TLabel>(this, this, "lbUpisite", 8, 146, 400, 13);
    lb->SetCaption("Upišite ukupni iznos zavisnih troškova:");
    for (int n = 0; n < 4; ++n) {
        auto* l = MakeControl<TLabel>(this, this, "lbTros" + std::to_string(n + 1), 8, 171 + n * 26, 90, 13);
        l->SetCaption("Troškovi " + std::to_string(n + 1));
        edTros[n] = MakeControl<TEdit>(this, this, "edTros" + std::to_string(n + 1), 100, 168 + n * 26, 120, 21);
        l->FocusControl = edTros[n];
        TEdit* e = edTros[n];
        // The handler keeps its own copy of the edit's pointer, since it runs long after the loop
        // and its counter are gone.
        e->OnKeyPress = [e](TObject*, TChar& k) { FiltarIznosa(e, k, 2); };
    }
    rgMetoda = MakeControl<TRadioGroup>(this, this, "rgMetoda", 240, 160, 300, 60);
    rgMetoda->SetCaption("Metoda utjecaja na postojeće podatke");
    rgMetoda->Items().Add("fiksna cijena");
    rgMetoda->Items().Add("fiksna marža");
    // The order of the entries is fixed by the code that reads them: index 0 is fixed price, 1
    // fixed margin. Starting on 1 is why rgSlucaj starts disabled; the click handler below enables
    // it for index 0 alone.
    rgMetoda->SetItemIndex(1);
    rgSlucaj = MakeControl<TRadioGroup>(this, this, "rgSlucaj", 240, 226, 300, 80);
    rgSlucaj->SetCaption("Slučaj: fiksna cijena, troškovi veći od marže");
    rgSlucaj->Items().Add("negativna marža");
    rgSlucaj->Items().Add("smanjivanje troškova");
    rgSlucaj->Items().Add("povećanje prodajne cijene");
    rgSlucaj->SetItemIndex(2);
    rgSlucaj->SetEnabled(false);
    rgMetoda->OnClick = [this](TObject*) { rgSlucaj->SetEnabled(rgMetoda->ItemIndex() == 0); };
    bbIzracun = MakeControl<TBitBtn>(this, this, "bbIzracun", 8, 400, 140, 27);
    bbIzracun->SetCaption("Izračun &troškova");
    bbIzracun->Default = true;
    bbBrisanje = MakeControl<TBitBtn>(this, this, "bbBrisanje", 156, 400, 160, 27);
    bbBrisanje->SetCaption("Brisanje svih troškova");
    bbIzlaz = MakeControl<TBitBtn>(this, this, "bbIzlaz", 444, 400, 100, 27);
    bbIzlaz->SetCaption("I&zlaz");
    bbIzracun->OnClick = [this](TObject* s) { bbIzracunClick(s); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { SetModalResult(mrCancel); };

    d_.taKalk->SetIndexName("god_broj");
    d_.taKalkSt->SetIndexName("god_broj_redbr");
    OtvoriTablice({d_.taKalk, d_.taKalkSt, d_.taLockRob}, PutGodine);
}

// Call before either button can do useful work. The key values follow the field order of god_broj,
// year and then number; the runs themselves take godina_ and broj_, not the head found here.
void Tfm2400501KalkRobTros::Pokreni(int godina, std::int64_t broj)
{
    godina_ = godina;
    broj_ = broj;
    d_.taKalk->FindKey({Variant(godina), Variant(broj)});
}

// Three outcomes: a blank edit counts as zero, a readable text gives its amount, and nullopt marks
// a text that can't be parsed, so the caller can tell it from zero.
std::optional<Currency> Tfm2400501KalkRobTros::Trazeno(int n) const
{
    const std::string tekst = Trim(edTros[n]->Text());
    if (tekst.empty()) return Currency();
    // Dots are dropped as thousands separators before parsing: "1.234,50" becomes "1234,50" and
    // reads as 1234.50.
    std::string bez;
    for (char c : tekst)
        if (c != '.') bez += c;
    // A local copy of the settings, so that the decimal comma applies to this parse and the
    // program-wide FormatSettings stays as it was.
    TFormatSettings hr = FormatSettings;
    hr.DecimalSeparator = ',';
    Currency iznos;
    if (!TryStrToCurr(bez, iznos, hr)) return std::nullopt;
    return iznos;
}

MetodaTroskova Tfm2400501KalkRobTros::Metoda() const
{
    // Anything but index 0 means fixed margin, including a group with nothing selected.
    return rgMetoda->ItemIndex() == 0 ? MetodaTroskova::FiksnaCijena : MetodaTroskova::FiksnaMarza;
}

void Tfm2400501KalkRobTros::Osvjezi()
{
    // With an owner of another class the cast gives null and nothing is refreshed.
    if (auto* forma = dynamic_cast<Tfm2400500KalkRob*>(Owner())) forma->OsvjeziKalkulaciju();
}

void Tfm2400501KalkRobTros::bbIzracunClick(TObject*)
{
    std::array<Currency, 4> t{};
    bool ima = false;
    // All four texts are read before the question is asked, so a bad fourth amount stops the run
    // before any item is touched.
    for (int n = 0; n < 4; ++n) {
        const std::optional<Currency> iznos = Trazeno(n);
        if (!iznos) {
            // A text that is no amount is said, not taken as 0.
            PorukaDlg({"Obavijest"}, {"OK"}, "Neispravan iznos troška " + std::to_string(n + 1) + "!");
            edTros[n]->SetFocus();
            return;
        }
        t[n] = *iznos;
        ima = ima || *iznos > Currency();
    }
    // Without at least one total above zero there is nothing to spread, and the click ends
    // silently.
    if (!ima) return;
    // The answer is the button's position counted from 1, so 1 is the spreading button here.
    if (PorukaDlg({"Raspoređivanje troškova!"},
                  {"&Raspoređivanje", "&Prekid"},
                  "Početak raspoređivanja zavisnih troškova za cijelu kalkulaciju!") != 1)
        return;
    CekajProzor("otvori", {"", "Raspoređivanje troškova u toku..."});
    // Read whatever the method is, even while the group is disabled. Indexes 0 and 1 are matched
    // and the rest falls to raising the selling price.
    const SlucajTroskova slucaj = rgSlucaj->ItemIndex() == 0   ? SlucajTroskova::NegativnaMarza
                                  : rgSlucaj->ItemIndex() == 1 ? SlucajTroskova::SmanjivanjeTroskova
                                                               : SlucajTroskova::PovecanjeProdajne;
    const std::optional<RasporedTroskova> r =
        RasporediTroskoveKalkulacije(d_.taKalkSt, d_.taLockRob, godina_, broj_, t, Metoda(), slucaj);
    CekajProzor("zatvori", {});
    // The refresh follows a failed run as well, so the owner window shows what the tables hold
    // either way.
    Osvjezi();
    PorukaDlg({"Obavijest", "kraj"}, {"OK"}, r ? PorukaRasporeda(*r) : "Raspoređivanje NIJE USPJEŠNO završeno!");
}

void Tfm2400501KalkRobTros::bbBrisanjeClick(TObject*)
{
    // The cancel button comes first in this question, so going ahead is answer 2, unlike in
    // bbIzracunClick. Keep the number in step with the button order.
    if (PorukaDlg({"Brisanje troškova!"},
                  {"&Prekid", "&Brisanje"},
                  "Početak brisanja svih zavisnih troškova za cijelu kalkulaciju!") != 2)
        return;
    CekajProzor("otvori", {"", "Brisanje troškova u toku..."});
    // The typed totals play no part, but the chosen method does: it decides whether margin or
    // selling price takes up the removed costs.
    const bool uspjelo = ObrisiTroskoveKalkulacije(d_.taKalkSt, d_.taLockRob, godina_, broj_, Metoda());
    CekajProzor("zatvori", {});
    Osvjezi();
    PorukaDlg(
        {"Obavijest", "kraj"}, {"OK"}, uspjelo ? "Brisanje je uspješno završeno!" : "Brisanje NIJE USPJEŠNO završeno!");
}

}  // namespace kontaro
