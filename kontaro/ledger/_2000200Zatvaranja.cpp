// The closing of GL accounts into one posting.
#include "kontaro/ledger/_2000200Zatvaranja.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/common/UpisKnjizenja.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

namespace kontaro {

// Closes ledger accounts by posting the balance of each one under the typed prefix to its opposite
// side. The constructor opens the year's tables, stacks the controls by passing the running height
// from one builder to the next, connects the handlers and proposes 31 December of the current
// year. Typing an account only refreshes the name shown beside it. The start button checks the
// input, asks, takes the lock, reads the balances through citanje_ and writes one posting through
// pisanje_.
Tfm2000200Zatvaranja::Tfm2000200Zatvaranja(TComponent* AOwner)
    : TfmAutomatskoKnjizenje(AOwner, "Automatska zatvaranja konta glavne knjige", 200020000)
{
    OtvoriTablice({citanje_.taDneGk, citanje_.taStavGk, citanje_.taLockFink, pisanje_.taDneGk, pisanje_.taStavGk},
                  PutGodine);
    int vrh = NapraviDokument(12, true);
    edKonto = NatpisIPolje("edKonto", "Upišite konto za zatvaranje", 16, vrh, 70);
    edKonto->MaxLength = 10;
    btKonto = MakeControl<TButton>(this, this, "btKonto", 90, vrh + 18, 24, 22);
    btKonto->SetCaption("...");
    btKonto->TabStop = false;
    edKontoNaziv = MakeControl<TEdit>(this, this, "edKontoNaziv", 118, vrh + 18, 378, 22);
    edKontoNaziv->ReadOnly = true;
    edKontoNaziv->TabStop = false;
    edKontoNaziv->Color = clBtnFace;
    vrh = NapraviDatumIOpis(vrh + 50);
    NapraviNapomenuITipke(vrh + 4, "Zatvaranje");

    edKonto->OnChange = [this](TObject* s) { edKontoChange(s); };
    // A picker key opens the chart of accounts; of the rest only digits and Backspace pass.
    edKonto->OnKeyPress = [](TObject*, TChar& tipka) {
        // The test works on a copy, so tipka still holds the typed key for the digit check below.
        // Setting tipka to 0 swallows the key.
        TChar t = tipka;
        if (TipkaOtvaraIzbornik(t)) {
            tipka = 0;
            Pozovi1500300Konta("");
            return;
        }
        if (!JeZnamenka(tipka) && tipka != 8) tipka = 0;
    };
    btKonto->OnClick = [this](TObject*) {
        if (edKonto->CanFocus()) edKonto->SetFocus();
        Pozovi1500300Konta("");
    };
    bbPokreni->OnClick = [this](TObject* s) { bbZatvaranjeClick(s); };

    edDatum->SetText(DateToStr(EncodeDate(StrToInt(TekucaGodina), 12, 31)));
}

// Runs on every change, so half-typed numbers are normal: no match, or a failed lookup, leaves
// naziv empty and clears the name instead of interrupting the typing.
void Tfm2000200Zatvaranja::edKontoChange(TObject*)
{
    std::string naziv;
    try {
        TTable* k = citanje_.taKonta;
        const std::string konto = Trim(edKonto->Text());
        if (!konto.empty() && k->FindKey({Variant(konto)}))
            naziv = k->FieldByName("Sintetika_analitika")->AsString() + " " + k->FieldByName("Naziv")->AsString();
    } catch (const std::exception&) {}
    edKontoNaziv->SetText(naziv);
}

// The checks and the question come before the lock, so others are not held up while the user
// decides.
void Tfm2000200Zatvaranja::bbZatvaranjeClick(TObject*)
{
    ProvjeriBroj(edKonto);
    ProvjeriBroj(edDokum);
    const int dokument = ProvjeriDokument();
    ProvjeriDatum(edDatum);
    const std::string prefiks = Trim(edKonto->Text());
    if (PorukaDlg({"Zatvaranje"}, {"Zatvaranje", "Prekid"}, "Zatvaranje konta " + prefiks + "!") != 1) return;

    CekajProzor("otvori", {"Zatvaranje konta glavne knjige u toku..."});
    if (!ZakljucajTablice({citanje_.taLockFink})) return;
    std::size_t zatvoreno = 0;
    // Balances, numbers and posting all fall under one lock, so another window that takes it
    // cannot change the ledger or use the same number in between.
    try {
        std::vector<StavkaKnjizenja> stavke;
        for (const SaldoKonta& s : SaldaKonta(citanje_.taStavGk, prefiks)) {
            // A balance of 250 fills the last amount of the item, while -80 goes into the first
            // one as 80, so item amounts are never negative.
            const Currency saldo = s.Saldo();
            if (saldo.IsZero()) continue;
            // the balance goes to the other side
            stavke.push_back(saldo.IsNegative() ? StavkaKnjizenja{s.konto, -saldo, {}}
                                                : StavkaKnjizenja{s.konto, {}, saldo});
        }
        // Numbers are requested only when there is something to write.
        if (!stavke.empty()) {
            const int godina = StrToInt(TekucaGodina);
            const GlavaKnjizenja glava{SljedeceKnjizenje(citanje_.taDneGk),
                                       dokument,
                                       godina,
                                       SljedeciBroj(citanje_.taDneGk, dokument, godina),
                                       StrToDate(edDatum->Text())};
            UpisiKnjizenje(pisanje_.taDneGk, pisanje_.taStavGk, glava, edOpis->Text(), stavke);
        }
        zatvoreno = stavke.size();
    } catch (...) {
        // The lock must be released before the error travels on, or it would stay held after the
        // failed closing.
        OtkljucajTablice({citanje_.taLockFink});
        CekajProzor("zatvori", {});
        throw;
    }
    // Released before any message, so the lock is not held while the user reads.
    OtkljucajTablice({citanje_.taLockFink});
    if (zatvoreno == 0) {
        Obavijest("Nije bilo konta sa saldom prema kriteriju koji ste zadali!");
        // Leaves before Close, so another account can be tried at once.
        return;
    }
    Obavijest("Program je u dnevnik glavne knjige upisao knjiženje sa saldima konta koje je zatvorio.To knjiženje je "
              "nedovršeno u smislu duguje=potražuje te ga morate dovršiti tako što ćete kroz izmenu knjiženja "
              "dnevnika prebaciti saldo na želena konta!");
    Close();
}

namespace {
// Initialising this constant registers the factory under the class name, so no explicit call is
// needed.
const bool registrirana = RegistrirajFormu(
    "Tfm2000200Zatvaranja", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm2000200Zatvaranja(vlasnik); });
}  // namespace

}  // namespace kontaro
