// The request of the partner and contact-person lists ("Poslovni partneri i suradnici -
// izvještaji"), on the request base.
#include "kontaro/registers/_1500102PartneriRepUpit.h"

#include "kontaro/common/Registar.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Collects the criteria for two printed lists, partners and contact persons, each on its own tab,
// and makes the report from them. The constructor opens the code table first, since the activity
// lookup searches it, and then builds the tabs one after the other. When a report is asked for,
// NapraviIzvjestaj checks the inputs that matter for the chosen options, and only then do
// UpitPartnera or UpitSuradnika copy the controls into a plain struct. The report object gets that
// struct and does not read the controls itself. The controls hold all the state, so each new
// request is read afresh from the screen.
const bool registrirana = RegistrirajFormu("Tfm1500102PartneriRepUpit", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm1500102PartneriRepUpit(vlasnik);
});

// Makes one control and gives it the settings shared by the whole form. An empty natpis leaves the
// caption alone, which suits edits and the range labels that get their text later.
template <class T>
T* Kontrola(TComponent* vlasnik, TWinControl* roditelj, const std::string& ime, int x, int y, int w, int h,
            const std::string& natpis = "")
{
    T* k = MakeControl<T>(vlasnik, roditelj, ime, x, y, w, h);
    if (!natpis.empty()) k->SetCaption(natpis);
    // The test is made at compile time, so the assignment is compiled only for types derived from
    // TWinControl. A plain if would demand a TabStop member from label types as well.
    if constexpr (std::is_base_of_v<TWinControl, T>) k->TabStop = true;
    return k;
}

// Makes a radio group whose height follows the number of choices: 20 for the frame and 18 for each
// item. Two items give 20 + 18 * 2 = 56, so the filter group placed at 194 ends at 250, just above
// the check box at 256. A third choice would add 18 and run into that box.
TRadioGroup* Izbor(TComponent* vlasnik, TWinControl* roditelj, const std::string& ime, int x, int y, int w,
                   const std::string& natpis, std::initializer_list<const char*> stavke)
{
    auto* r = Kontrola<TRadioGroup>(vlasnik, roditelj, ime, x, y, w, 20 + 18 * int(stavke.size()), natpis);
    for (const char* s : stavke) r->Items().Add(s);
    // A choice is selected from the start. The query methods test only for index 1, so index 0
    // means the first choice and the order of the strings passed in must not change.
    r->SetItemIndex(0);
    return r;
}

// The range label follows the order: letters by name, codes by code.
void PoveziRaspon(TRadioGroup* redoslijed, TLabel* natpis, const std::string& cega)
{
    // Captures by value, because the handler stored below outlives this call: the two pointers and
    // the text are copied into it. Capturing cega by reference would leave the handler with a dead
    // string.
    const auto postavi = [redoslijed, natpis, cega] {
        // For "partnera" the label reads "Ispis partnera od do slova" with the first choice and
        // "Ispis partnera od do šifre" with the second.
        natpis->SetCaption("Ispis " + cega + " od do " + (redoslijed->ItemIndex() == 1 ? "šifre" : "slova"));
    };
    redoslijed->OnClick = [postavi](TObject*) { postavi(); };
    // Izbor selected its item before the handler was attached, so the first caption has to be set
    // by hand.
    postavi();
}
}  // namespace

Tfm1500102PartneriRepUpit::Tfm1500102PartneriRepUpit(TComponent* AOwner)
    : TfmZahtjevIzvjestaja(AOwner, "Poslovni partneri i suradnici - izvještaji", 560, 400)
{
    // Must stay open as long as the form does: the activity lookup made in NapraviPartnere
    // searches this table whenever it has to turn a code into a name.
    OtvoriTablicu(podaci_.taVri_sif, PutSkupne);
    NapraviPartnere();
    NapraviSuradnike();
    // Comes after both tabs are built, since the page pointer is set in NapraviPartnere and has no
    // value before that.
    PageControl->SetActivePage(tsPartneriPopis);
}

// Builds the partner tab from top to bottom with fixed coordinates. Each optional criterion is a
// check box with its input indented below it, and the box alone decides whether the input is
// checked and used.
void Tfm1500102PartneriRepUpit::NapraviPartnere()
{
    TTabSheet* s = tsPartneriPopis = DodajStranicu("tsPartneriPopis", "Popis poslovnih partnera");
    Kontrola<TLabel>(this, s, "lbPartneriPopisNaslov", 8, 11, 100, 13, "Naslov izvještaja");
    edPartneriPopisNaslov = Kontrola<TEdit>(this, s, "edPartneriPopisNaslov", 120, 8, 410, 21);
    edPartneriPopisNaslov->SetText("Popis poslovnih partnera - firmi");
    rgRedoslijedPartneriPopis =
        Izbor(this, s, "rgRedoslijedPartneriPopis", 8, 34, 150, "Redoslijed po", {"abecedi", "šifri partnera"});
    cbPartneriPopisSvi = Kontrola<TCheckBox>(this, s, "cbPartneriPopisSvi", 170, 38, 200, 17, "Ispis svih partnera");
    cbPartneriPopisSvi->SetChecked(true);
    lbPartneriPopisOdDo = Kontrola<TLabel>(this, s, "lbPartneriPopisOdDo", 170, 62, 160, 13);
    edPartneriPopisOd = Kontrola<TEdit>(this, s, "edPartneriPopisOd", 340, 58, 90, 21);
    edPartneriPopisDo = Kontrola<TEdit>(this, s, "edPartneriPopisDo", 440, 58, 90, 21);
    // Needs both the radio group and the label to exist, so it stands after their creation.
    PoveziRaspon(rgRedoslijedPartneriPopis, lbPartneriPopisOdDo, "partnera");

    cbPartneriPopisDjelatnost = Kontrola<TCheckBox>(this,
                                                    s,
                                                    "cbPartneriPopisDjelatnost",
                                                    8,
                                                    100,
                                                    400,
                                                    17,
                                                    "U izvještaj uključi samo partnere sljedeće djelatnosti");
    edPartneriPopisDjelatnost = Kontrola<TEdit>(this, s, "edPartneriPopisDjelatnost", 26, 120, 60, 21);
    btPartneriPopisDjelatnost = Kontrola<TButton>(this, s, "btPartneriPopisDjelatnost", 88, 120, 21, 21, "...");
    // The button and the name box are taken out of the tab order, so the Tab key goes from the
    // activity code straight to the next criterion.
    btPartneriPopisDjelatnost->TabStop = false;
    edPartneriPopisDjelatnostNaziv = Kontrola<TEdit>(this, s, "edPartneriPopisDjelatnostNaziv", 112, 120, 300, 21);
    edPartneriPopisDjelatnostNaziv->ReadOnly = true;
    edPartneriPopisDjelatnostNaziv->TabStop = false;
    // A local copy of the pointer lets the lookup below capture just the table. It belongs to
    // podaci_, a member of the form, and so lives as long as the form.
    TTable* vri = podaci_.taVri_sif;
    PoveziPoljeSifre(
        edPartneriPopisDjelatnost,
        btPartneriPopisDjelatnost,
        edPartneriPopisDjelatnostNaziv,
        [](const std::string& nacin) { Pozovi0001700Vri_sif("djelatnost", nacin); },
        [vri](const std::string& sifra) -> std::string {
            // Text that is no number becomes -1 and is turned away by the next line without a
            // search: " 12 " is looked up as 12, while "abc" and a blank field give an empty name.
            const int broj = StrToIntDef(Trim(sifra), -1);
            // The key has two parts, the kind of code and its number, because the table holds
            // codes of more than one kind. With the number alone the search could not tell an
            // activity from another code.
            if (broj < 0 || !NadjiPoIndeksu(vri, "", {Variant("djelatnost"), Variant(broj)})) return "";
            return vri->FieldByName("Naziv")->AsString();
        });

    cbPartneriPopisFilter = Kontrola<TCheckBox>(
        this, s, "cbPartneriPopisFilter", 8, 150, 400, 17, "Uključi samo partnere koji zadovoljavaju filter");
    edPartneriPopisFilter = Kontrola<TEdit>(this, s, "edPartneriPopisFilter", 26, 170, 504, 21);
    edPartneriPopisFilter->SetCharCase(ecLowerCase);
    rgPartneriPopisTipFiltera = Izbor(this,
                                      s,
                                      "rgPartneriPopisTipFiltera",
                                      26,
                                      194,
                                      504,
                                      "",
                                      {"uključi partnera ako je zadovoljen bilo koji uvjet iz filtera",
                                       "uključi partnera samo ako su svi uvjeti iz filtera zadovoljeni"});

    cbPartneriPopisSadrzi = Kontrola<TCheckBox>(this,
                                                s,
                                                "cbPartneriPopisSadrzi",
                                                8,
                                                256,
                                                440,
                                                17,
                                                "Uključi samo partnere koji bilo gdje u nazivu sadrže tekst");
    edPartneriPopisSadrzi = Kontrola<TEdit>(this, s, "edPartneriPopisSadrzi", 26, 276, 504, 21);
    edPartneriPopisSadrzi->SetCharCase(ecLowerCase);

    cbPartneriPopisZaposleni =
        Kontrola<TCheckBox>(this, s, "cbPartneriPopisZaposleni", 8, 310, 180, 17, "Uključi popis zaposlenih");
    cbPartneriPopisZaposleni->SetChecked(true);
    cbPartneriPopisSifra =
        Kontrola<TCheckBox>(this, s, "cbPartneriPopisSifra", 8, 330, 180, 17, "Uključi šifru partnera");
    cbPartneriPopisZabiljeske =
        Kontrola<TCheckBox>(this, s, "cbPartneriPopisZabiljeske", 200, 310, 200, 17, "Uključi zabilješke partnera");
    cbPartneriPopisZabiljeske->SetChecked(true);
    rgPartneriFormatIspisa =
        Izbor(this, s, "rgPartneriFormatIspisa", 410, 304, 120, "Format", {"A4", "A5 za rokovnik"});
}

// Builds the tab for contact persons on the pattern of the partner tab, with the same order and
// range controls but without the activity, filter and text criteria.
void Tfm1500102PartneriRepUpit::NapraviSuradnike()
{
    TTabSheet* s = tsSuradniciPopis = DodajStranicu("tsSuradniciPopis", "Popis poslovnih suradnika");
    Kontrola<TLabel>(this, s, "lbSuradniciPopisNaslov", 8, 11, 100, 13, "Naslov izvještaja");
    edSuradniciPopisNaslov = Kontrola<TEdit>(this, s, "edSuradniciPopisNaslov", 120, 8, 410, 21);
    edSuradniciPopisNaslov->SetText("Popis poslovnih suradnika");
    rgRedoslijedSuradniciPopis =
        Izbor(this, s, "rgRedoslijedSuradniciPopis", 8, 34, 150, "Redoslijed po", {"abecedi", "šifri suradnika"});
    cbSuradniciPopisSvi = Kontrola<TCheckBox>(this, s, "cbSuradniciPopisSvi", 170, 38, 200, 17, "Ispis svih suradnika");
    cbSuradniciPopisSvi->SetChecked(true);
    lbSuradniciPopisOdDo = Kontrola<TLabel>(this, s, "lbSuradniciPopisOdDo", 170, 62, 160, 13);
    edSuradniciPopisOd = Kontrola<TEdit>(this, s, "edSuradniciPopisOd", 340, 58, 90, 21);
    edSuradniciPopisDo = Kontrola<TEdit>(this, s, "edSuradniciPopisDo", 440, 58, 90, 21);
    PoveziRaspon(rgRedoslijedSuradniciPopis, lbSuradniciPopisOdDo, "suradnika");
    rgSuradniciFormatIspisa =
        Izbor(this, s, "rgSuradniciFormatIspisa", 8, 100, 150, "Format", {"A4", "A5 za rokovnik"});
    cbSuradniciPopisZabiljeske =
        Kontrola<TCheckBox>(this, s, "cbSuradniciPopisZabiljeske", 170, 106, 220, 17, "Uključi zabilješke suradnika");
    cbSuradniciPopisZabiljeske->SetChecked(true);
}

// Copies the partner tab into the criteria struct without checking it; NapraviIzvjestaj does the
// checks beforehand. Another caller has to make sure itself that the activity code is a number.
UpitPopisaPartnera Tfm1500102PartneriRepUpit::UpitPartnera() const
{
    UpitPopisaPartnera u;
    u.naslov = edPartneriPopisNaslov->Text();
    u.poSifri = rgRedoslijedPartneriPopis->ItemIndex() == 1;
    u.svi = cbPartneriPopisSvi->Checked();
    // The bounds are copied even when all partners are asked for, so whoever reads the struct must
    // look at svi before using them.
    u.od = edPartneriPopisOd->Text();
    u.doo = edPartneriPopisDo->Text();
    // An unticked criterion leaves its fields at the struct's defaults, so text left behind in a
    // switched-off input has no effect. The name is taken from the box beside the code and not
    // looked up again.
    if (cbPartneriPopisDjelatnost->Checked()) {
        u.djelatnost = TekstUBroj(edPartneriPopisDjelatnost->Text());
        u.nazivDjelatnosti = edPartneriPopisDjelatnostNaziv->Text();
    }
    if (cbPartneriPopisFilter->Checked()) u.filter = edPartneriPopisFilter->Text();
    // Copied whether or not the filter is ticked; it has a meaning only together with a filter
    // text.
    u.sviUvjeti = rgPartneriPopisTipFiltera->ItemIndex() == 1;
    if (cbPartneriPopisSadrzi->Checked()) u.sadrzi = edPartneriPopisSadrzi->Text();
    u.zaposleni = cbPartneriPopisZaposleni->Checked();
    u.sifra = cbPartneriPopisSifra->Checked();
    u.zabiljeske = cbPartneriPopisZabiljeske->Checked();
    u.a5 = rgPartneriFormatIspisa->ItemIndex() == 1;
    u.kopije = BrojKopija();
    return u;
}

// The counterpart of UpitPartnera for the second tab. It has no optional inputs, so each control
// is copied as it stands.
UpitPopisaSuradnika Tfm1500102PartneriRepUpit::UpitSuradnika() const
{
    UpitPopisaSuradnika u;
    u.naslov = edSuradniciPopisNaslov->Text();
    u.poSifri = rgRedoslijedSuradniciPopis->ItemIndex() == 1;
    u.svi = cbSuradniciPopisSvi->Checked();
    u.od = edSuradniciPopisOd->Text();
    u.doo = edSuradniciPopisDo->Text();
    u.a5 = rgSuradniciFormatIspisa->ItemIndex() == 1;
    u.zabiljeske = cbSuradniciPopisZabiljeske->Checked();
    u.kopije = BrojKopija();
    return u;
}

// Makes list 0, the partners, or list 1, the contact persons; any other number does nothing. In
// both branches the checks come before the criteria are copied.
void Tfm1500102PartneriRepUpit::NapraviIzvjestaj(int izvjestaj)
{
    // A range asks for both bounds: letters by name, whole numbers by code.
    const auto raspon = [](bool svi, bool poSifri, TEdit* od, TEdit* doo) {
        // With all records chosen the bounds are not used and may stay blank.
        if (svi) return;
        if (poSifri) {
            ProvjeriBroj(od);
            ProvjeriBroj(doo);
        } else {
            ProvjeriUnos(od);
            ProvjeriUnos(doo);
        }
    };
    if (izvjestaj == 0) {
        raspon(cbPartneriPopisSvi->Checked(),
               rgRedoslijedPartneriPopis->ItemIndex() == 1,
               edPartneriPopisOd,
               edPartneriPopisDo);
        // Only ticked criteria are checked, matching UpitPartnera, which ignores the others.
        if (cbPartneriPopisDjelatnost->Checked()) ProvjeriBroj(edPartneriPopisDjelatnost);
        if (cbPartneriPopisFilter->Checked()) ProvjeriUnos(edPartneriPopisFilter);
        if (cbPartneriPopisSadrzi->Checked()) ProvjeriUnos(edPartneriPopisSadrzi);
        Tfm1500101PartneriRep r(UpitPartnera());
        Izvjesti(r.qrReport);
    } else if (izvjestaj == 1) {
        raspon(cbSuradniciPopisSvi->Checked(),
               rgRedoslijedSuradniciPopis->ItemIndex() == 1,
               edSuradniciPopisOd,
               edSuradniciPopisDo);
        // The report lives only to the end of this branch, and its handlers read tables it owns.
        // Izvjesti must therefore be finished with qrReport when it returns; a preview that kept
        // the reference longer would use a destroyed object.
        Tfm1500201SuradniciRep r(UpitSuradnika());
        Izvjesti(r.qrReport);
    }
}

}  // namespace kontaro
