// The transfer window of cash journals into the general ledger.
#include "kontaro/ledger/_2300200PrijenosTemBlag.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/ledger/Blagajna.h"
#include "kontaro/ledger/PrijenosBlagajne.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

// Lets the user pick a cash desk and one of its journals not yet in the ledger, and transfers that
// journal. The choices form a chain: the desk fills the journal list, and the chosen journal fills
// the date and the description. The transfer then runs under two locks and its outcome selects the
// message. The citanje_ tables serve the desk list and the transfer, the dnevnici_ tables the
// journal list and the period. The initializer below registers the window's factory under its
// class name at program start.
const bool registrirana = RegistrirajFormu("Tfm2300200PrijenosTemBlag", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm2300200PrijenosTemBlag(vlasnik);
});

}  // namespace

Tfm2300200PrijenosTemBlag::Tfm2300200PrijenosTemBlag(TComponent* AOwner)
    : TfmAutomatskoKnjizenje(AOwner, "Automatski prijenos blagajničkih dnevnika", 230020000)
{
    (void)registrirana;
    // taBlag and taDneGk are opened in both sets, so the range cbSifblagChange puts on
    // dnevnici_.taBlag does not narrow the table handed to the transfer.
    OtvoriTablice({citanje_.taDneblag,
                   citanje_.taBlag,
                   citanje_.taDneGk,
                   citanje_.taStavGk,
                   citanje_.taLockBlag,
                   citanje_.taLockFink,
                   dnevnici_.taBlag,
                   dnevnici_.taDneGk},
                  PutGodine);
    cbSifblag = Popis("cbSifblag", "Blagajna tj. dokument glavne knjige (temeljnica) za knjiženje", 12);
    cbBrdnev = Popis("cbBrdnev", "Broj dnevnika (temeljnice)  za prijenos u glavnu knjigu", 62);
    int vrh = NapraviDatumIOpis(112);
    NapraviNapomenuITipke(vrh, "Prijenos");
    lbNapomena->SetCaption(
        "Napomena: nakon završenog automatskog prijenosa provjerite u glavnoj knjizi da li je prijenos uspješno "
        "proveden.");
    lbNapomena->SetHeight(30);
    lbUpozorenje = MakeControl<TLabel>(this, this, "lbUpozorenje", 16, vrh + 30, lbNapomena->Width(), 30);
    lbUpozorenje->AutoSize = false;
    lbUpozorenje->WordWrap = true;
    lbUpozorenje->SetCaption("Upozorenje: u izboru su samo blagajne koje su imale knjiženja i blagajnički dnevnici "
                             "koji nisu preneseni u glavnu knjigu!");
    const int tipke = bbPokreni->Top() + 10;
    bbPokreni->SetName("bbPrijenos");
    bbPokreni->SetTop(tipke);
    bbIzlaz->SetTop(tipke);
    bbIspis = MakeControl<TBitBtn>(this, this, "bbIspis", bbPokreni->Left() - 110, tipke, 100, 27);
    bbIspis->SetCaption("Iz&vještaji");
    bbIspis->TabStop = true;
    SetHeight(Height() + 10);
    // The start button gets this window's own transfer handler.
    bbPokreni->OnClick = [this](TObject* s) { bbPrijenosClick(s); };
    bbIspis->OnClick = [](TObject*) { Pozovi2300300BlagRepUpit(2); };

    // The desks that have a journal, in code order.
    TTable* blag = citanje_.taBlag;
    // This order keeps the journals of one desk together, so comparing with the previous code is
    // enough to list each desk once: desks 1, 1, 3 give two entries.
    blag->SetIndexName("sifblag_brdnev");
    int zadnja = -1;
    for (blag->First(); !blag->Eof(); blag->Next()) {
        const int sifblag = int(blag->FieldByName("Sifblag")->AsInteger());
        if (sifblag == zadnja) continue;
        zadnja = sifblag;
        // The code must stay first and be followed by a space, because OdabranaBlagajna reads it
        // back from this text.
        cbSifblag->Items().Add(std::to_string(sifblag) + " " + CitajBlagajnu(citanje_.taVri_sif, sifblag).naziv);
    }
    if (cbSifblag->Items().Count() > 0) cbSifblag->SetItemIndex(0);
    cbSifblag->OnChange = [this](TObject* s) { cbSifblagChange(s); };
    cbBrdnev->OnChange = [this](TObject* s) { cbBrdnevChange(s); };
    // Today's date and the empty description are set before the first filling below, which
    // replaces them when a journal is found. With no journal to transfer they remain.
    edDatum->SetText(DateToStr(Date()));
    edOpis->SetText("");
    // Called directly so the journal list is filled for the desk selected at opening, without
    // waiting for the user to change it.
    cbSifblagChange(cbSifblag);
}

// The label's name comes from the list's own: "cbSifblag" gives "lbSifblag". The drop-down style
// allows no typing, so the text is one of the items or empty, and the handlers can parse it.
TComboBox* Tfm2300200PrijenosTemBlag::Popis(const std::string& ime, const std::string& natpis, int vrh)
{
    auto* l = MakeControl<TLabel>(this, this, "lb" + ime.substr(2), 16, vrh, 480, 16);
    l->SetCaption(natpis);
    auto* c = MakeControl<TComboBox>(this, this, ime, 16, vrh + 18, 300, 22);
    c->Style = csDropDownList;
    c->TabStop = true;
    l->FocusControl = c;
    return c;
}

// Takes the text up to the first space, so an entry beginning "3 " gives 3. It needs a selected
// desk: empty text is no number and StrToInt raises, so callers test ItemIndex first.
int Tfm2300200PrijenosTemBlag::OdabranaBlagajna() const
{
    const std::string stavka = cbSifblag->Text();
    return StrToInt(stavka.substr(0, stavka.find(' ')));
}

void Tfm2300200PrijenosTemBlag::cbSifblagChange(TObject*)
{
    // Cleared before the test, so that without a desk no journals of an earlier choice stay on
    // offer.
    cbBrdnev->Items().Clear();
    cbBrdnev->SetText("");
    if (cbSifblag->ItemIndex() < 0) return;
    const int sifblag = OdabranaBlagajna();
    TTable* blag = dnevnici_.taBlag;
    blag->CancelRange();
    blag->SetIndexName("sifblag_brdnev");
    blag->Refresh();
    blag->SetRange({Variant(sifblag)}, {Variant(sifblag)});
    for (blag->First(); !blag->Eof(); blag->Next()) {
        const int brdnev = int(blag->FieldByName("Brdnev")->AsInteger());
        // Journal 0 holds the opening balance and is not offered for transfer.
        if (brdnev != 0 && !DnevnikPrenesen(dnevnici_.taDneGk, sifblag, brdnev))
            cbBrdnev->Items().Add(std::to_string(brdnev));
    }
    // cbBrdnevChange searches this same table, so the range is removed before it is called.
    blag->CancelRange();
    // The list is in ascending order, so the last entry is the highest number: with journals 4, 5
    // and 6 and 4 already transferred, it offers 5 and 6 and selects 6.
    if (cbBrdnev->Items().Count() > 0) cbBrdnev->SetItemIndex(cbBrdnev->Items().Count() - 1);
    cbBrdnevChange(cbBrdnev);
}

// Proposes the end of the journal's period as the posting date and describes the period in words;
// the user may change both before the transfer. With nothing selected or no turnover record for
// the journal, both edits stay as they are.
void Tfm2300200PrijenosTemBlag::cbBrdnevChange(TObject*)
{
    try {
        if (cbSifblag->ItemIndex() < 0 || cbBrdnev->ItemIndex() < 0) return;
        TTable* blag = dnevnici_.taBlag;
        if (!NadjiPoIndeksu(blag, "sifblag_brdnev", {Variant(OdabranaBlagajna()), Variant(StrToInt(cbBrdnev->Text()))}))
            return;
        const std::string pocetak = blag->FieldByName("Pocetak")->AsString();
        const std::string kraj = blag->FieldByName("Kraj")->AsString();
        edDatum->SetText(kraj);
        edOpis->SetText("Za razdoblje od " + pocetak + " do " + kraj);
    } catch (const std::exception&) {
        // both fields keep their text
    }
}

void Tfm2300200PrijenosTemBlag::bbPrijenosClick(TObject*)
{
    if (cbSifblag->ItemIndex() < 0 || cbBrdnev->ItemIndex() < 0) return;
    // The date is checked before the question and the locks, since StrToDate below is given the
    // same text.
    ProvjeriDatum(edDatum);
    if (PorukaDlg({"Prijenos blagajničkog dnevnika"},
                  {"Prekid", "Prijenos"},
                  "Početak prijenosa blagajničkog dnevnika u glavnu knjigu!") != 2)
        return;
    // The transfer touches both the cash journals and the ledger, so both locks are needed. The
    // same list is used for releasing them on either path.
    const std::vector<TTable*> brave = {citanje_.taLockBlag, citanje_.taLockFink};
    if (!ZakljucajTablice(brave)) return;
    CekajProzor("otvori", {"", "Prijenos blagajničkog dnevnika u glavnu knjigu u toku..."});
    const int sifblag = OdabranaBlagajna();
    const int brdnev = StrToInt(cbBrdnev->Text());
    IshodPrijenosa ishod;
    try {
        // Refusals such as an empty or already transferred journal come back as a value; an
        // exception means the transfer broke off, and is reported separately.
        ishod = PrenesiDnevnik(citanje_, sifblag, brdnev, StrToDate(edDatum->Text()), edOpis->Text());
    } catch (const std::exception&) {
        CekajProzor("zatvori", {});
        OtkljucajTablice(brave);
        PorukaDlg(
            {"Upozorenje", "upozorenje"}, {"Prekid"}, "Prijenos nije proveden, u glavnu knjigu nije ništa upisano!");
        return;
    }
    // The waiting window is closed and the locks are released before the message, so other
    // workstations do not wait until the user answers it.
    CekajProzor("zatvori", {});
    OtkljucajTablice(brave);
    switch (ishod) {
        case IshodPrijenosa::prenesen:
            PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Prijenos je uspješno završen, provjerite glavnu knjigu!");
            // Filling the list again removes the journal just transferred and selects the next one
            // on offer. The other outcomes leave the selection as it was.
            cbSifblagChange(cbSifblag);
            break;
        case IshodPrijenosa::saldoNula:
            PorukaDlg({"Obavijest", "kraj"},
                      {"OK"},
                      "Tekuća temeljnica ima stavaka, ali je saldo konta nula vjerovatno zbog prebijanja sa stornima, "
                      "tekuća temeljnica NIJE PRENESENA u glavnu gknjigu!");
            break;
        case IshodPrijenosa::losaBlagajna:
            PorukaDlg(
                {"Upozorenje", "upozorenje"},
                {"Prekid"},
                "Provjerite:\n- da li dokument blagajne postoji u šifrarniku dokumenata glavne knjige...\n- da li "
                "je za dokument evidentiran konto koji postoji u kontnom planu...\n- da li je upisani konto "
                "analitički...");
            break;
        case IshodPrijenosa::bezStavaka:
            PorukaDlg({"Upozorenje", "upozorenje"},
                      {"Prekid"},
                      "Blagajnički dnevnik " + std::to_string(brdnev) + " nije knjižen u blagajni " +
                          std::to_string(sifblag) + "!");
            break;
        case IshodPrijenosa::vecPrenesen:
            PorukaDlg({"Upozorenje", "upozorenje"}, {"Prekid"}, "Blagajnički dnevnik je već knjižen u glavnoj knjizi!");
            break;
    }
}

}  // namespace kontaro
