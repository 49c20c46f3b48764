// The opening balance carried from another business year.
#include "kontaro/ledger/_2000300PoSaldo.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/common/UpisKnjizenja.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

#include <algorithm>

namespace kontaro {

namespace {
// Carries the balances of a chosen earlier or other year into the current year as one opening
// posting. The button handler locks twice: briefly, to learn whether an opening posting already
// exists and word the question accordingly, and again for the transfer itself. During the transfer
// citanje_.taStavGk and pisanje_.taLockFink are opened on the source year, while the other tables
// stay on the current one. Knowing which table belongs to which year is essential when changing
// this code.
constexpr const char* kPocetnoStanje = "1";
}  // namespace

Tfm2000300PoSaldo::Tfm2000300PoSaldo(TComponent* AOwner)
    : TfmAutomatskoKnjizenje(AOwner, "Automatski početni saldo glavne knjige", 200030000)
{
    // citanje_.taStavGk and pisanje_.taLockFink are left out because their folder is known only
    // once a year is chosen.
    OtvoriTablice({citanje_.taDneGk, citanje_.taLockFink, pisanje_.taDneGk, pisanje_.taStavGk}, PutGodine);
    auto* l = MakeControl<TLabel>(this, this, "lbGodina", 16, 12, 400, 16);
    l->SetCaption("&Odaberite godinu iz koje prenosite početni saldo");
    cbGodina = MakeControl<TComboBox>(this, this, "cbGodina", 16, 30, 100, 22);
    cbGodina->Style = csDropDownList;
    cbGodina->Sorted = true;
    cbGodina->DropDownCount = 4;
    cbGodina->TabStop = true;
    l->FocusControl = cbGodina;
    int vrh = NapraviDokument(62, false);
    // The document number is fixed to kPocetnoStanje, so the user may see it but not change it.
    edDokum->ReadOnly = true;
    edDokum->Color = clBtnFace;
    vrh = NapraviDatumIOpis(vrh);
    lbObavijest = MakeControl<TLabel>(this, this, "lbObavijest", 16, vrh, 480, 16);
    lbObavijest->Font().Color = clRed;
    lbObavijest->SetCaption("");
    NapraviNapomenuITipke(vrh + 24, "Prijenos");
    bbPokreni->OnClick = [this](TObject* s) { bbPoSaldoClick(s); };

    UcitajGodine();
    edDokum->SetText(kPocetnoStanje);
    edDatum->SetText(DateToStr(EncodeDate(StrToInt(TekucaGodina), 1, 1)));
    edOpis->SetText("Početno stanje");
}

// Fills the list from folder names, so a year is offered because its folder exists, whether or not
// it holds any balances.
void Tfm2000300PoSaldo::UcitajGodine()
{
    std::vector<std::string> godine;
    for (const std::string& ime : PopisMapa(PutPrograma + "data\\partner" + TekuciPartner + "\\godina*")) {
        // Cuts off the six letters of "godina": "godina2023" gives "2023". A folder with nothing
        // or with text after them fails the number test below and is skipped.
        const std::string godina = ime.substr(6);
        int broj = 0;
        if (godina != TekucaGodina && TryStrToInt(godina, broj)) godine.push_back(godina);
    }
    std::sort(godine.begin(), godine.end());
    for (const std::string& g : godine) cbGodina->Items().Add(g);
    // With no years nothing gets selected, and the check of ItemIndex in bbPoSaldoClick then stops
    // a transfer.
    if (godine.empty()) {
        lbObavijest->SetCaption(
            "Upozorenje: za tekućeg partnera nema godina iz kojih bi se moglo prenijeti početno stanje!");
        return;
    }
    cbGodina->SetItemIndex(0);
}

void Tfm2000300PoSaldo::bbPoSaldoClick(TObject*)
{
    const int dokument = ProvjeriDokument();
    ProvjeriDatum(edDatum);
    if (cbGodina->ItemIndex() < 0) {
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Niste odabrali nijednu godinu!");
        return;
    }
    const std::string izvor = cbGodina->Items()[cbGodina->ItemIndex()];
    const int godina = StrToInt(TekucaGodina);
    TTable* tekucaBrava = citanje_.taLockFink;

    // The number the question speaks of; the transfer reads it again under its own lock.
    if (!ZakljucajTablice({tekucaBrava})) return;
    int broj = 0;
    try {
        // Only a look at the next number, nothing is written; it serves to choose between the two
        // questions.
        broj = SljedeciBroj(citanje_.taDneGk, dokument, godina);
    } catch (...) {
        OtkljucajTablice({tekucaBrava});
        throw;
    }
    // Released before the question, so the ledger is not blocked while the user thinks.
    OtkljucajTablice({tekucaBrava});
    const std::string pitanje =
        "Početak operacije prijenosa početnog stanja iz " + izvor + " god. tekuću godinu " + TekucaGodina + "!";
    // A next number of 1 means the document has no posting yet this year. Any other number adds a
    // warning and puts "Prekid" first, so consent is answer 1 in one case and 2 in the other.
    if (broj == 1) {
        if (PorukaDlg({"Prijenos početnog stanja"}, {"Prijenos", "Prekid"}, pitanje) != 1) return;
    } else if (PorukaDlg({"Prijenos početnog stanja"},
                         {"Prekid", "Prijenos"},
                         pitanje + "\n\nUpozorenje u tekućoj godini je već bilo knjiženja na dokumentu početnog "
                                   "stanja!!!") != 2) {
        return;
    }

    if (!ZakljucajTablice({tekucaBrava})) return;
    CekajProzor("otvori", {"Prijenos početnog stanja u toku..."});
    TTable* izvorStavke = citanje_.taStavGk;
    TTable* izvorBrava = pisanje_.taLockFink;
    std::size_t preneseno = 0;
    try {
        const std::string put = PutFirme + "\\godina" + izvor;
        // Both tables may still be open on a year from an earlier attempt in this window, so they
        // are closed before being opened in the chosen folder.
        izvorStavke->Close();
        izvorBrava->Close();
        OtvoriTablice({izvorStavke, izvorBrava}, put);
        if (!ZakljucajTablice({izvorBrava})) {
            // The lock of the current year is already held here and must be given back when the
            // source year cannot be locked.
            OtkljucajTablice({tekucaBrava});
            return;
        }
        std::vector<StavkaKnjizenja> stavke;
        // No prefix is passed, unlike in the closing of accounts. A balance of 250 goes into the
        // first amount and -80 into the second as 80, the reverse of what a closing does.
        for (const SaldoKonta& s : SaldaKonta(izvorStavke)) {
            const Currency saldo = s.Saldo();
            if (saldo.IsZero()) continue;
            // the balance stays on its own side
            stavke.push_back(saldo.IsNegative() ? StavkaKnjizenja{s.konto, {}, -saldo}
                                                : StavkaKnjizenja{s.konto, saldo, {}});
        }
        if (!stavke.empty()) {
            // The numbers come from the current year's journal; the source year supplies only the
            // balances.
            const GlavaKnjizenja glava{SljedeceKnjizenje(citanje_.taDneGk),
                                       dokument,
                                       godina,
                                       SljedeciBroj(citanje_.taDneGk, dokument, godina),
                                       StrToDate(edDatum->Text())};
            UpisiKnjizenje(pisanje_.taDneGk, pisanje_.taStavGk, glava, edOpis->Text(), stavke);
        }
        preneseno = stavke.size();
    } catch (...) {
        // Both years are released before the error is passed on, so a failed transfer blocks
        // neither.
        OtkljucajTablice({izvorBrava, tekucaBrava});
        CekajProzor("zatvori", {});
        throw;
    }
    OtkljucajTablice({izvorBrava, tekucaBrava});
    // Nothing was written, so the window stays for the choice of another year.
    if (preneseno == 0) {
        Obavijest("U " + izvor + " godini nije bilo konta sa saldom!");
        return;
    }
    Obavijest("Prijenos početnog stanja je uspješno završen!");
    Close();
}

namespace {
// Registers the factory during static initialisation; the text must match the name under which the
// form is requested.
const bool registrirana = RegistrirajFormu(
    "Tfm2000300PoSaldo", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm2000300PoSaldo(vlasnik); });
}  // namespace

}  // namespace kontaro
