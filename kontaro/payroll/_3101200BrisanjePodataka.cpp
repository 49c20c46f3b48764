// Deletion of old payroll data by year, month or period, with progress, stop and notes.
#include "kontaro/payroll/_3101200BrisanjePodataka.h"

#include "kontaro/common/Registar.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/payroll/BrisanjeRazdoblja.h"
#include "platform/base/DateFormat.h"
#include "platform/base/DateTime.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

#include <cstdio>

namespace kontaro {

namespace {
// Deletes whole payroll periods chosen by the start of their code (a year, or a year and month) or
// by one exact code. The radio group decides which edits are open, `ProvjeriKriterij` checks them,
// and `bbBrisanjeClick` turns them into a code or prefix and walks the periods under the firm's
// lock. The name lookup, the checks and the deletion share the cursor of `taRazdoblja`, so a step
// that reads a field must first find its own record. The registration below runs at program start
// and ties the class to its name.
const bool registrirana = RegistrirajKlasu<Tfm3101200BrisanjePodataka>("Tfm3101200BrisanjePodataka");

constexpr int kSirina = 480;
constexpr int kKriteriji = 330;
constexpr int kTipke = 44;

// Accepts the digits 0 to 9 alone: an empty text, a sign or a space fails, so "-199" is refused
// although it has four characters.
bool SamoZnamenke(const std::string& s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

void Obavijest(const std::string& tekst)
{
    PorukaDlg({"Obavijest", ""}, {"Izlaz"}, tekst);
}

}  // namespace

Tfm3101200BrisanjePodataka::Tfm3101200BrisanjePodataka(TComponent* AOwner)
    : TfmOkvirObracuna(AOwner, kSirina, kKriteriji, kTipke)
{
    HelpContext = 310000029;
    rgKriterij1 = MakeControl<TRadioGroup>(this, ScrollBox1, "rgKriterij1", 12, 8, 200, 84);
    rgKriterij1->SetCaption("Brisanje podataka");
    for (const char* s : {"Poslovne godine", "Mjeseca", "Obračunskog razdoblja"}) rgKriterij1->Items().Add(s);
    rgKriterij1->SetItemIndex(0);

    // Labels sit 3 pixels below the top of their edit, so that the two texts stand on one line.
    const auto natpis = [this](const char* ime, const char* tekst, int y) {
        auto* l = MakeControl<TLabel>(this, ScrollBox1, ime, 226, y + 3, 130, 13);
        l->SetCaption(tekst);
        return l;
    };
    lbGodina = natpis("lbGodina", "&Godina", 14);
    edGodina = MakeControl<TEdit>(this, ScrollBox1, "edGodina", 360, 14, 50, 21);
    edGodina->MaxLength = 4;
    lbMjesec = natpis("lbMjesec", "&Mjesec", 42);
    edMjesec = MakeControl<TEdit>(this, ScrollBox1, "edMjesec", 360, 42, 30, 21);
    edMjesec->MaxLength = 2;
    for (TEdit* e : {edGodina, edMjesec}) {
        lbGodina->FocusControl = edGodina;
        lbMjesec->FocusControl = edMjesec;
        // `e` is captured by value, because the loop variable is gone by the time a key is
        // pressed.
        e->OnKeyPress = [e](TObject*, TChar& tipka) { FiltarIznosa(e, tipka, 0); };
    }
    lbRazdoblje = natpis("lbRazdoblje", "Obračunsko &razdoblje", 70);
    edRazdoblje = MakeControl<TEdit>(this, ScrollBox1, "edRazdoblje", 360, 70, 70, 21);
    edRazdoblje->MaxLength = 8;
    lbRazdoblje->FocusControl = edRazdoblje;
    btRazdoblje = MakeControl<TButton>(this, ScrollBox1, "btRazdoblje", 432, 70, 21, 21);
    btRazdoblje->SetCaption("...");
    btRazdoblje->TabStop = false;
    edRazdobljeNaziv = MakeControl<TEdit>(this, ScrollBox1, "edRazdobljeNaziv", 226, 98, 227, 21);
    edRazdobljeNaziv->ReadOnly = true;
    edRazdobljeNaziv->TabStop = false;

    lbZabiljeske = MakeControl<TLabel>(this, ScrollBox1, "lbZabiljeske", 12, 128, 300, 13);
    lbZabiljeske->SetCaption("Zabilješke brisanja");
    edZabiljeske = MakeControl<TMemo>(this, ScrollBox1, "edZabiljeske", 12, 146, kSirina - 32, kKriteriji - 154);
    edZabiljeske->ReadOnly = true;

    bbBrisanje = MakeControl<TBitBtn>(this, paTipke, "bbBrisanje", kSirina - 260, 8, 130, 27);
    bbBrisanje->SetCaption("&Brisanje podataka");
    bbBrisanje->SetHint("Pokretanje procedure usklađivanja");
    bbBrisanje->ShowHint = true;
    bbIzlaz = MakeControl<TBitBtn>(this, paTipke, "bbIzlaz", kSirina - 120, 8, 100, 27);
    bbIzlaz->SetCaption("I&zlaz");

    // The tables are opened before the period edit is wired, since its name lookup searches
    // `taRazdoblja`.
    OtvoriTablice(
        {podaci_.taRazdoblja, podaci_.taOpVrsteRada, podaci_.taOpDoprinosi, podaci_.taOpSuma, podaci_.taLockOp},
        PutSkupnePar);
    TTable* razdoblja = podaci_.taRazdoblja;
    // The last function gives the text beside the code: "start - end" of the found period, or an
    // empty text for an empty or unknown code. It moves the cursor of `taRazdoblja` to that
    // period.
    PoveziPoljeSifre(
        edRazdoblje,
        btRazdoblje,
        edRazdobljeNaziv,
        [](const std::string& nacin) { Pozovi3100100Razdoblja(nacin); },
        [razdoblja](const std::string& s) -> std::string {
            const std::string sifra = Trim(s);
            if (sifra.empty() || !NadjiPoIndeksu(razdoblja, "", {Variant(sifra)})) return "";
            const auto datum = [razdoblja](const char* ime) {
                TField* f = razdoblja->FieldByName(ime);
                // A date that is null shows as an empty text and is not converted.
                return f->IsNull() ? std::string() : DateToStr(f->AsDateTime());
            };
            return datum("Pocetak") + " - " + datum("Kraj");
        });

    rgKriterij1->OnClick = [this](TObject* s) { rgKriterij1Click(s); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    OnActivate = [this](TObject*) { PreuzmiIzabranuVrijednost(this); };
    SetCaption("Brisanje starih podataka obračuna");
    // The first choice was set before the handler was attached, so the handler is called once by
    // hand to open the year edit and close the others.
    rgKriterij1Click(rgKriterij1);
}

// Clears all three inputs on each change of criterion, so that no value typed for an earlier
// choice is left in a disabled edit. A month needs its year as well, so choice 1 opens both.
void Tfm3101200BrisanjePodataka::rgKriterij1Click(TObject*)
{
    for (TEdit* e : {edGodina, edMjesec, edRazdoblje}) e->SetText("");
    const int k = rgKriterij1->ItemIndex();
    const bool godina = k == 0 || k == 1, mjesec = k == 1, razdoblje = k == 2;
    lbGodina->SetEnabled(godina);
    edGodina->SetEnabled(godina);
    lbMjesec->SetEnabled(mjesec);
    edMjesec->SetEnabled(mjesec);
    for (TControl* c : std::initializer_list<TControl*>{lbRazdoblje, edRazdoblje, btRazdoblje, edRazdobljeNaziv})
        c->SetEnabled(razdoblje);
}

// Also leaves `taRazdoblja` on the chosen period when the criterion is a single one; the lock test
// below reads that record.
bool Tfm3101200BrisanjePodataka::ProvjeriKriterij()
{
    const int k = rgKriterij1->ItemIndex();
    if (k == 0 || k == 1) {
        // The year becomes the start of a code prefix, so it must have exactly four digits: "20"
        // would match the periods of a whole century.
        if (!SamoZnamenke(edGodina->Text()) || edGodina->Text().size() != 4) {
            Obavijest("Neispravna godina!");
            return false;
        }
    }
    if (k == 1) {
        int mjesec = 0;
        if (!TryStrToInt(Trim(edMjesec->Text()), mjesec) || mjesec < 1 || mjesec > 12) {
            Obavijest("Neispravan mjesec!");
            return false;
        }
        char dvije[8];
        // The padding matters for the prefix: month "1" of 2024 becomes "202401", while an
        // unpadded "20241" would also match codes that start with "202410", "202411" and "202412".
        std::snprintf(dvije, sizeof dvije, "%02d", mjesec);
        edMjesec->SetText(dvije);
    }
    if (k == 2) {
        TTable* r = podaci_.taRazdoblja;
        const std::string sifra = Trim(edRazdoblje->Text());
        if (sifra.empty() || !NadjiPoIndeksu(r, "", {Variant(sifra)})) {
            Obavijest("Obračunsko razdoblje nije evidentirano!");
            return false;
        }
        // An early refusal for a single period; the run reads the flag again just before deleting,
        // as it may change in between.
        if (r->FieldByName("Zakljucano")->AsBoolean()) {
            PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Razdoblje je zaključano za izmjene!");
            return false;
        }
    }
    return true;
}

// Leaves at once if a run is in progress or the criterion fails. After the run, the order is:
// release the lock, refresh the shown name, write the note, show the result, and last pass on an
// error.
void Tfm3101200BrisanjePodataka::bbBrisanjeClick(TObject*)
{
    if (UToku() || !ProvjeriKriterij()) return;
    // Answer 1 is the first button, "Brisanje"; any other answer ends here with nothing deleted.
    if (PorukaDlg(
            {"Upozorenje", ""}, {"Brisanje", "Prekid"}, "Početak brisanja podataka prema zadanim kriterijima!?") != 1)
        return;
    const int k = rgKriterij1->ItemIndex();
    // Copied after the check, which has rewritten the month with two digits, and before the run,
    // so that later changes in the edits don't affect it.
    const std::string godina = edGodina->Text(), mjesec = edMjesec->Text(), razdoblje = Trim(edRazdoblje->Text());
    const std::string pocetak = k == 0 ? godina : k == 1 ? godina + mjesec : razdoblje;
    TTable* r = podaci_.taRazdoblja;
    std::vector<std::string> zakljucana;
    // Kept outside the run so that the lock is released after a stop or an error too, but not when
    // it was never taken.
    bool zakljucano = false;
    const Ishod ishod = Izvedi([&]() -> bool {
        if (!ZakljucajTablice({podaci_.taLockOp})) return false;
        zakljucano = true;
        lbPoruka->SetCaption("");
        lbPoruka2->SetCaption("");
        edZabiljeske->Lines().Clear();
        if (edZabiljeske->CanFocus()) edZabiljeske->SetFocus();
        lbPoruka->SetCaption("Brisanje starih podataka obračuna u toku...");
        DodajZabiljesku("Brisanje starih podataka obračuna: " + DateTimeToStr(Now()));
        // Drops any range and goes back to the primary index, so that the walk sees the whole
        // table in code order, with fresh rows.
        r->CancelRange();
        r->SetIndexName("");
        r->Refresh();
        // The upper end is at least 1, so an empty table doesn't give the progress bar a range of
        // zero length.
        progres->SetRange(0, std::max(1, r->RecordCount()));
        progres->SetPosition(0);
        DodajZabiljesku(k == 0   ? "*** Brisanje godine: " + godina + " ***"
                        : k == 1 ? "*** Brisanje mjeseca: " + mjesec + " u godini " + godina + " ***"
                                 : "*** Brisanje razdoblja: " + razdoblje + " ***");
        // Each period is visited once, in code order; the one after a deleted period comes next.
        std::vector<std::string> sifre;
        // The codes are copied first because the lookups and deletions below move this same
        // cursor.
        for (r->First(); !r->Eof(); r->Next()) sifre.push_back(r->FieldByName("Sifra")->AsString());
        for (const std::string& sifra : sifre) {
            // The stop is tested before a period is touched, so the periods deleted earlier stay
            // deleted and this one stays whole.
            ProvjeriPrekid("Prekid brisanja???");
            progres->StepIt();
            // With "2023" the code "202305" matches; with "202304" it does not. A code shorter
            // than the prefix never matches.
            const bool odgovara = k == 2 ? sifra == pocetak : sifra.compare(0, pocetak.size(), pocetak) == 0;
            // Finds the record again, which puts the cursor on it for the lock flag and skips a
            // code that has gone since the list was made.
            if (!odgovara || !NadjiPoIndeksu(r, "", {Variant(sifra)})) continue;
            if (r->FieldByName("Zakljucano")->AsBoolean()) {
                zakljucana.push_back(sifra);
                DodajZabiljesku("Razdoblje " + sifra + " je zaključano, nije obrisano");
                continue;
            }
            lbPoruka2->SetCaption("Brišem razdoblje " + sifra);
            DodajZabiljesku("Brišem razdoblje " + sifra);
            ObrisiRazdobljeSaRedovima(r, podaci_.taOpVrsteRada, podaci_.taOpDoprinosi, podaci_.taOpSuma, sifra);
        }
        return true;
    });
    // Released before the closing message, so that others don't wait while the user reads it.
    if (zakljucano) OtkljucajTablice({podaci_.taLockOp});
    // A deleted period's dates are not shown beside its code any more.
    if (edRazdoblje->OnChange) edRazdoblje->OnChange(edRazdoblje);
    const bool zavrseno = ishod.kraj == Kraj::Zavrseno;
    DodajZabiljesku(zavrseno ? "Kraj brisanja podataka u " + TimeToStr(Now()) : "GREŠKA: prekid brisanja!!!");
    std::string poruka = zavrseno                        ? "Brisanje je uspješno završeno!"
                         : ishod.kraj == Kraj::Prekinuto ? "Brisanje prekinuto od strane korisnika!"
                                                         : "Brisanje je završeno NEUSPJEŠNO!";
    // Locked periods are named whatever the outcome, as a list such as "202301, 202302".
    if (!zakljucana.empty()) {
        std::string popis;
        for (const std::string& s : zakljucana) popis += (popis.empty() ? "" : ", ") + s;
        poruka += "\nZaključana razdoblja nisu obrisana: " + popis;
    }
    PorukaDlg({"Obavijest", "kraj"}, {"OK"}, poruka);
    // Thrown again only now, when the lock is released and the user has seen the result.
    if (ishod.greska) std::rethrow_exception(ishod.greska);
}

}  // namespace kontaro
