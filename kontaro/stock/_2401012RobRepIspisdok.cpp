// The stock documents printed as paper ("Ispis skladišnih dokumenata"): the
// selection, the blocks of a document's first page, the item lines, the
// totals and the recapitulation page.
#include "kontaro/stock/_2401012RobRepIspisdok.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {
// Prints stock documents as paper by walking two tables: document heads drive the detail band, and
// the items of the current head feed the sub-detail band. The constructor builds the bands first
// and then opens the tables, sets the selection and fills the captions that hold for the whole
// run. While printing, the page-start handler reads the head under the cursor and decides which
// blocks the page shows, the detail handler narrows the items to that head, and the item handler
// fills one line and moves on. Pages, items and footers share the current head, its layout kind,
// the page counter and two running sums, one per document and one for the report.
constexpr double kSirina = 190;
constexpr std::uint32_t kSiva = 0x00D8D8D8, kTamnoSiva = 0x00A0A0A0;
constexpr const char* kFormatUkupno = ",0.00;; ";  // a zero total prints blank

// What a failure while the report is made or a page is begun says; the report is not shown.
[[noreturn]] void GreskaKreiranja()
{
    // The message is shown first and then Abort raises EAbort, which the callers let through, so
    // the user sees one box and the report stops.
    PorukaDlg({"Obavijest"}, {"Izlaz"}, "Greška u kreiranju izvještaja!");
    Abort();
}

// Overrides the font that TekstTrake gave the label and fits the height to it: above 9 points the
// label is 6 high, otherwise 4.5. The 12-point names therefore get 6, and the 9-point street and
// town lines below them 4.5.
TQRLabel& Tekst(TQRCustomBand& traka, const std::string& ime, double lijevo, double vrh, double sirina,
                double velicina = 8, bool podebljano = false)
{
    auto& t = TekstTrake(traka, ime, lijevo, vrh, sirina);
    t.Font = TReportFont{"Arial CE", velicina, podebljano};
    t.Height = velicina > 9 ? 6 : 4.5;
    return t;
}

TQRRichText& BogatiTekst(TQRCustomBand& traka, const std::string& ime, double vrh)
{
    auto& t = traka.Add<TQRRichText>(ime, 0, vrh, kSirina, 4);
    t.Font = TReportFont{"Arial CE", 8};
    return t;
}
}  // namespace

// The table pointers lead into podaci_ and redovi_ wraps the head table, so the members must stay
// declared in the order podaci_, dnerob_, redovi_. The base class gets an empty title because the
// real one depends on the selection and is composed in FormCreate.
Tfm2401012RobRepIspisdok::Tfm2401012RobRepIspisdok(const KriterijiIspisaDokumenata& k)
    : TObrazacIzvjestaja("", k.kopije),
      k_(k),
      dnerob_(podaci_.taDnerob),
      stavrob_(podaci_.taStavrob),
      redovi_(dnerob_)
{
    // Must run before FormCreate, which writes captions into the labels and moves controls that
    // are created here.
    NapraviTrake();
    try {
        FormCreate();
    } catch (const EAbort&) {
        // An abort has already been reported or was meant to be silent, so it passes on without
        // reaching the handler below, which would open a message box for it.
        throw;
    } catch (const std::exception&) {
        GreskaKreiranja();
    }
}

Tfm2401012RobRepIspisdok::~Tfm2401012RobRepIspisdok()
{
    // The filter is a lambda that uses k_ and opis_ through this. opis_ is destroyed before the
    // table, so the filter is taken off while both still exist.
    dnerob_->OnFilterRecord = nullptr;
}

void Tfm2401012RobRepIspisdok::NapraviTrake()
{
    // The report steps through the heads that pass the range and the filter set in FormCreate,
    // giving one detail band per document.
    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    // The shared frame's page header keeps only the document's own page number.
    for (const char* ime : {"qrlFirma", "qrsStranica", "qrsIspisano"})
        if (auto* c = okvir.zaglavlje->FindControl(ime)) c->Enabled = false;
    okvir.naslov->Enabled = false;
    rbPageheader_ = okvir.zaglavlje;
    rbPageheader_->Name = "rbPageheader";
    rbPageheader_->Height = 6;
    rbPageheader_->Font = TReportFont{"Arial CE", 8};
    lbStranica_ = &Tekst(*rbPageheader_, "lbStranica", 0, 0.5, kSirina);
    lbStranica_->Alignment = report::TAlignment::taCenter;
    // Works together with the Enabled flag set in qrReportStartPage: the line with the page number
    // is wanted from a document's second page on, as the first page has the address blocks and the
    // title instead.
    rbPageheader_->BeforePrint = [this](TQRCustomBand&, bool& ispisi) { ispisi = stranica_ > 1; };

    // The sender block.
    rbAdresa1_ = &qrReport.AddChildBand(*rbPageheader_, "rbAdresa1", 34);
    shapeAdresa1_ = &rbAdresa1_->Add<TQRShape>("shapeAdresa1", 0, 0, 118, 27);
    shapeAdresa1_->BrushColor = kSiva;
    shapeAdresa1_->PenColor = kSiva;
    lbNaziv1_ = &Tekst(*rbAdresa1_, "lbNaziv1", 2, 1, 114, 12, true);
    lbNaziv1_->Font.Italic = true;
    lbUlica1_ = &Tekst(*rbAdresa1_, "lbUlica1", 2, 8, 114, 9);
    lbMjesto1_ = &Tekst(*rbAdresa1_, "lbMjesto1", 2, 12.5, 114, 9);
    lbZemlja1_ = &Tekst(*rbAdresa1_, "lbZemlja1", 2, 17, 114, 9);
    lbMaticniBroj1_ = &Tekst(*rbAdresa1_, "lbMaticniBroj1", 2, 21.5, 114);
    lbZiroRacun1_ = &Tekst(*rbAdresa1_, "lbZiroRacun1", 122, 8, 68, 9, true);
    lbTelefon1_ = &Tekst(*rbAdresa1_, "lbTelefon1", 122, 13, 68, 9);
    crtaAdresa1_ = &rbAdresa1_->Add<TQRShape>("QRShape1", 0, 28.5, kSirina, 0.6);
    crtaAdresa1_->Shape = report::TShapeType::qrsHorLine;
    crtaAdresa1_->PenColor = kTamnoSiva;
    // Stands in for the sender labels above. AdresaPosiljaoca shows either those labels or this
    // free text, never both.
    tekstAdresa1_ = &BogatiTekst(*rbAdresa1_, "tekstAdresa1", 30);

    // The partner's block, in the left half.
    rbAdresa2_ = &qrReport.AddChildBand(*rbAdresa1_, "rbAdresa2", 31);
    shapeAdresa2_ = &rbAdresa2_->Add<TQRShape>("shapeAdresa2", 0, 2, 95, 27);
    lbNaziv2_ = &Tekst(*rbAdresa2_, "lbNaziv2", 2, 3, 91, 12, true);
    lbUlica2_ = &Tekst(*rbAdresa2_, "lbUlica2", 2, 10, 91, 9);
    lbMjesto2_ = &Tekst(*rbAdresa2_, "lbMjesto2", 2, 14.5, 91, 9);
    lbZemlja2_ = &Tekst(*rbAdresa2_, "lbZemlja2", 2, 19, 91, 9);
    lbMaticniBroj2_ = &Tekst(*rbAdresa2_, "lbMaticniBroj2", 2, 23.5, 91);

    // Place and date, the title, the warehouse and the reference.
    rbNaslov_ = &qrReport.AddChildBand(*rbAdresa2_, "rbNaslov", 25);
    lbMjestoDatum_ = &Tekst(*rbNaslov_, "lbMjestoDatum", 100, 1, 90, 8, true);
    lbMjestoDatum_->Alignment = report::TAlignment::taRightJustify;
    naslov_ = &Tekst(*rbNaslov_, "qrlNaslov", 0, 7, kSirina, 12, true);
    naslov_->Alignment = report::TAlignment::taCenter;
    lbSkladiste_ = &Tekst(*rbNaslov_, "lbSkladiste", 0, 15, kSirina, 8, true);
    opisknj_ = &Prelomljen(Tekst(*rbNaslov_, "opisknj", 0, 20, kSirina));

    // The blocks form a chain of child bands, each added to the one before: page header, sender,
    // partner, title, unit, text before. The order on paper follows from these parents. Each link
    // has its own Enabled flag, so on page one the header is off while blocks further down the
    // chain are on.
    rbJedinica_ = &qrReport.AddChildBand(*rbNaslov_, "rbJedinica", 5.5);
    lbJedinicaTekst_ = &Tekst(*rbJedinica_, "lbJedinica", 0, 0.5, kSirina, 8, true);
    rbTekstPrije_ = &qrReport.AddChildBand(*rbJedinica_, "rbTekstPrije", 5);
    tekstPrije_ = &BogatiTekst(*rbTekstPrije_, "tekstPrije", 0.5);

    // Each column starts where the previous one ends, and the last one ends at 166 + 24 = 190, the
    // full width. The item labels below repeat these edges as plain numbers, so a column has to be
    // moved in both places.
    rbColumnHeader_ = &Stupci({{{"R.br.", 0, 10, false},
                                {"Šifra", 10, 16, false},
                                {"Artikl", 26, 84, false},
                                {"Jed.mj.", 110, 14, false},
                                {"Količina", 124, 22, true},
                                {"Cijena", 146, 20, true},
                                {"Iznos", 166, 24, true}}});
    rbColumnHeader_->Name = "rbColumnHeader";
    // The column header may hold controls other than labels, hence the cast; the labels get their
    // font here, after Stupci has made them.
    for (const auto& c : rbColumnHeader_->Controls())
        if (auto* l = dynamic_cast<TQRLabel*>(c.get())) l->Font = TReportFont{"Arial CE", 9, true};

    // One per head: a new page for each document.
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 0);
    detail.ForceNewPage = true;
    // The detail band has height 0 and no controls. It serves to break the page and, through this
    // handler, to select the items of the new head before the sub-detail asks for its first row.
    detail.BeforePrint = [this](TQRCustomBand&, bool&) { rbDetailBeforePrint(); };

    auto& sub = qrReport.AddSubDetail("rbSubDetail", 5);
    sub.Font = TReportFont{"Arial CE", 8};
    redbr_ = &TekstTrake(sub, "redbr", 0, 0.3, 10);
    sifra_ = &TekstTrake(sub, "sifra", 10, 0.3, 16);
    artikl_ = &Prelomljen(TekstTrake(sub, "artikl", 26, 0.3, 84));
    jedmj_ = &TekstTrake(sub, "jedmj", 110, 0.3, 14);
    kolicina_ = &TekstTrake(sub, "kolicina", 124, 0.3, 22, "", true);
    cijena_ = &TekstTrake(sub, "cijena", 146, 0.3, 20, "", true);
    iznos_ = &TekstTrake(sub, "iznos", 166, 0.3, 24, "", true);
    auto& crta = sub.Add<TQRShape>("qrsCrtaStavke", 0, 4.8, kSirina, 0.2);
    crta.Shape = report::TShapeType::qrsHorLine;
    crta.PenColor = kTamnoSiva;
    // The sub-detail has no data set of its own. It asks this handler for rows until the handler
    // answers false.
    sub.OnNeedData = [this](TQRSubDetail&, bool& vise) { rbSubDetailNeedData(vise); };

    auto& podnozje = TrakaIzvjestaja(qrReport, TQRBandType::rbGroupFooter, "rbFooterDokument", 6, 8, true);
    iznosDokumenta_ = &TekstTrake(podnozje, "iznosDokumenta", 146, 1, 44, "", true);
    podnozje.KeepWithPrevious = true;
    podnozje.BeforePrint = [this](TQRCustomBand&, bool&) {
        // Read when the footer is about to print, after the item handler has added the last line.
        // With prices switched off nothing was added, so the sum is 0 and the format leaves the
        // place blank.
        iznosDokumenta_->Caption = TekstIznosa(dokument_, kFormatUkupno);
    };
    sub.FooterBand = &podnozje;
    // A document without items still gets its footer, and with it the text after and the
    // signatures, which hang on the footer as child bands.
    sub.PrintIfEmpty = true;
    rbTekstIza_ = &qrReport.AddChildBand(podnozje, "rbTekstIza", 5);
    tekstIza_ = &BogatiTekst(*rbTekstIza_, "TekstIza", 0.5);
    rbPotpisi_ = &qrReport.AddChildBand(*rbTekstIza_, "rbPotpisi", 5);
    potpisi_ = &BogatiTekst(*rbPotpisi_, "potpisi", 0.5);

    auto& summary = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 22, 8, true);
    rbSummary_ = &summary;
    summary.ForceNewPage = true;
    CrtaTrake(summary, 0.5, kSirina);
    auto& rekap = TekstTrake(summary, "qrlRekapitulacija", 0, 2, 120, "Rekapitulacija ispisanih dokumenata");
    rekap.Font.Underline = true;
    TekstTrake(summary, "qrlSveukupno", 0, 8, 100, "Sveukupno za izvještaj");
    iznosIzvjestaja_ = &TekstTrake(summary, "iznosIzvjestaja", 146, 8, 44, "", true);
    lbKriterijIspisa_ = &TekstTrake(summary, "lbKriterijIspisa", 0, 14, kSirina);
    lbKriterijIspisa_->Font.Bold = false;
    summary.BeforePrint = [this](TQRCustomBand&, bool&) {
        PrebaciTrake(false);
        iznosIzvjestaja_->Caption = TekstIznosa(ukupno_, kFormatUkupno);
    };
    // Turns the bands on again for a further run of the same report, such as printing after a
    // preview. The column header, the text after and the signatures are switched nowhere else, so
    // without this they would stay off from the second run on.
    summary.AfterPrint = [this](TQRCustomBand&, bool) { PrebaciTrake(true); };

    if (auto* c = okvir.podnozje->FindControl("qrlCright"))
        if (auto* l = dynamic_cast<TQRLabel*>(c)) l->Font.Size = 4;

    qrReport.OnStartPage = [this](TQuickRep&) {
        try {
            qrReportStartPage();
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception&) {
            GreskaKreiranja();
        }
    };
    // Puts the counters and sums back at the start of each run, so that printing after a preview
    // does not add the amounts twice. With the page counter at 0 the first page becomes 1 on
    // either branch of qrReportStartPage. The price and amount captions are emptied because the
    // item handler leaves them untouched when prices are not asked for.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        knjizenjeStranice_ = 9999999;
        stranica_ = 0;
        ukupno_ = dokument_ = Currency();
        cijena_->Caption.clear();
        iznos_->Caption.clear();
    };
}

void Tfm2401012RobRepIspisdok::FormCreate()
{
    OtvoriTablice({dnerob_, stavrob_}, PutGodine);
    OtvoriTablice({podaci_.taRoba, podaci_.taJedinice}, PutSkupnePar);
    OtvoriTablice({podaci_.taVri_sif, podaci_.taPartneri}, PutSkupne);
    // The index comes before the ranges because SetRange matches its values against the fields of
    // the current index, here warehouse, kind, year and number. A shorter list of values, as used
    // further down, matches on the leading fields alone.
    dnerob_->SetIndexName("skl_dok_god_broj");
    stavrob_->SetIndexName("knjizenje_redbr");

    qrReport.ReportTitle = opis_.NazivVrste(k_.vrsta).value_or(std::string());
    const Variant skladiste(k_.skladiste), vrsta(k_.vrsta), godina(k_.godina);
    switch (k_.kriterij) {
        case 0:
            // A single document needs no recapitulation. Equal lower and upper bounds narrow the
            // heads to that one number.
            rbSummary_->Enabled = false;
            dnerob_->SetRange({skladiste, vrsta, godina, Variant(k_.broj)},
                              {skladiste, vrsta, godina, Variant(k_.broj)});
            qrReport.ReportTitle += "  " + std::to_string(k_.broj) + "/" + std::to_string(k_.godina);
            break;
        case 1:
            // Leaves the switch without a range; the block after the switch then selects the whole
            // warehouse, kind and year, both for numbers and for dates.
            if (k_.svi) break;
            dnerob_->SetRange({skladiste, vrsta, godina, Variant(k_.odBroja)},
                              {skladiste, vrsta, godina, Variant(k_.doBroja)});
            lbKriterijIspisa_->Caption = "Kriterij ispisa: brojevi dokumenata od " + k_.odTekst + " do " + k_.doTekst;
            break;
        default:
            if (k_.svi) break;
            // The index has no date in it, so the range can go no further than the year. The
            // limits on the date are applied by the filter below.
            dnerob_->SetRange({skladiste, vrsta, godina}, {skladiste, vrsta, godina});
            lbKriterijIspisa_->Caption = "Kriterij ispisa: datumi dokumenata od " + k_.odTekst + " do " + k_.doTekst;
            break;
    }
    if (k_.kriterij != 0 && k_.svi) {
        dnerob_->SetRange({skladiste, vrsta, godina}, {skladiste, vrsta, godina});
        lbKriterijIspisa_->Caption = "Kriterij ispisa: Svi dokumenti";
    }
    naslov_->Caption = qrReport.ReportTitle;

    CekajProzor("otvori", {"Pričekajte...", "Filtriranje dokumenata!"});
    // Tightens what the range lets through. Both limits are inclusive: for numbers 5 to 9,
    // documents 5 and 9 stay while 4 and 10 drop out. The check for a reversed document comes last
    // and is made just for heads that passed the others. It holds for a single document too, so
    // choosing a reversed one leaves the report empty.
    dnerob_->OnFilterRecord = [this](TDataSet& d, bool& prihvati) {
        const int broj = int(d.FieldByName("Broj")->AsInteger());
        const TDateTime datum = d.FieldByName("Datum")->AsDateTime();
        if (!k_.svi && k_.kriterij == 1 && (broj < k_.odBroja || broj > k_.doBroja)) prihvati = false;
        if (!k_.svi && k_.kriterij == 2 && (datum < k_.odDatuma || datum > k_.doDatuma)) prihvati = false;
        if (prihvati) prihvati = !opis_.Storniran(int(d.FieldByName("Knjizenje")->AsInteger()));
    };
    dnerob_->SetFiltered(true);
    CekajProzor("zatvori", {});

    int firma = 0;
    TryStrToInt(TekuciPartner, firma);
    // Read once here and reused in the place-and-date line of every page. If the company's number
    // finds no partner, the place stays empty.
    if (TTable* p = opis_.Partner(firma)) mjestoFirme_ = p->FieldByName("Mjesto")->AsString();
    AdresaPosiljaoca();

    // The partner's block on the right, the place and date on the left.
    if (CitajPrekidac("prog_polozaj_adrese_primaoca", "broj").AsInteger() == 1) {
        // Half of 190 is 95, so the partner's frame moves from 0–95 to 95–190 and its labels from
        // 2 to 97. The place and date, which began at 100, go to the left edge.
        const double pomak = double(int(kSirina) / 2);
        for (TQRPrintable* c : std::initializer_list<TQRPrintable*>{
                 lbNaziv2_, lbUlica2_, lbMjesto2_, lbZemlja2_, lbMaticniBroj2_, shapeAdresa2_})
            c->Left += pomak;
        lbMjestoDatum_->Left = 0;
        lbMjestoDatum_->Alignment = report::TAlignment::taLeftJustify;
    }
}

void Tfm2401012RobRepIspisdok::AdresaPosiljaoca()
{
    // The setting picks the source of the sender block: 0 takes the company's own partner record,
    // 1 and 2 take a stored text, and other values leave the labels without captions.
    const int nacin = int(CitajPrekidac("prog_tip_adrese_posiljaoca", "broj").AsInteger());
    if (nacin == 0) {
        tekstAdresa1_->Enabled = false;
        int firma = 0;
        TryStrToInt(TekuciPartner, firma);
        TTable* p = opis_.Partner(firma);
        // Gives empty strings when there is no partner record, so the fixed words such as "Matični
        // broj: " then print with nothing after them.
        const auto polje = [p](const char* ime) { return p ? p->FieldByName(ime)->AsString() : std::string(); };
        lbNaziv1_->Caption = polje("Naziv");
        lbUlica1_->Caption = polje("Ulica");
        lbMjesto1_->Caption = polje("Ptt") + " " + polje("Mjesto");
        const std::string maticni = polje("Maticni_broj"), telefon = polje("Telefon"), ziro = polje("Ziro_racun1");
        const int zemlja = p ? int(p->FieldByName("Zemlja")->AsInteger()) : 0;
        lbZemlja1_->Caption = opis_.Sifrarnik("zemlja", zemlja);
        lbMaticniBroj1_->Caption = "Matični broj: " + maticni;
        lbTelefon1_->Caption = "Tel. " + telefon;
        lbZiroRacun1_->Caption = "Žiro-račun: " + ziro;
        return;
    }
    if (nacin != 1 && nacin != 2) {
        tekstAdresa1_->Enabled = false;
        return;
    }
    // This loop also switches off the free text, so enabling that has to come after it. The text
    // then moves to the top, and the band shrinks from 34 to the text's own height because the
    // labels no longer need the room.
    for (const auto& c : rbAdresa1_->Controls()) c->Enabled = false;
    tekstAdresa1_->Enabled = true;
    tekstAdresa1_->Top = 0;
    rbAdresa1_->Height = tekstAdresa1_->Height;
    tekstAdresa1_->Lines = opis_.TekstSifrarnika("tekst_adresa_posiljaoca", nacin);
}

void Tfm2401012RobRepIspisdok::PrebaciTrake(bool ukljuci)
{
    for (TQRCustomBand* t : {rbPageheader_,
                             rbAdresa1_,
                             rbAdresa2_,
                             rbNaslov_,
                             rbJedinica_,
                             rbTekstPrije_,
                             rbTekstIza_,
                             rbPotpisi_,
                             rbColumnHeader_})
        t->Enabled = ukljuci;
}

void Tfm2401012RobRepIspisdok::qrReportStartPage()
{
    // The head of this page: the cursor's, or, past the last one (the recapitulation), the last.
    if (!dnerob_->Eof()) glava_ = GlavaRobe::Procitaj(dnerob_);
    const GlavaRobe& g = glava_;
    // Pages are counted per document by comparing the head's Knjizenje with that of the previous
    // page. A two-page document followed by another gives 1, 2 and then 1 again.
    if (g.knjizenje == knjizenjeStranice_)
        ++stranica_;
    else {
        stranica_ = 1;
        knjizenjeStranice_ = g.knjizenje;
    }
    lbStranica_->Caption = "Stranica " + std::to_string(stranica_);

    TTable* p = opis_.Partner(g.partner);
    const auto polje = [p](const char* ime) { return p ? p->FieldByName(ime)->AsString() : std::string(); };
    lbNaziv2_->Caption = polje("Naziv");
    lbUlica2_->Caption = polje("Ulica");
    // Unlike the sender block, a missing partner leaves these lines wholly blank, without the
    // fixed words.
    lbMjesto2_->Caption = p ? polje("Ptt") + " " + polje("Mjesto") : std::string();
    lbZemlja2_->Caption = p ? opis_.Sifrarnik("zemlja", int(p->FieldByName("Zemlja")->AsInteger())) : std::string();
    lbMaticniBroj2_->Caption = p ? "Matični broj: " + polje("Maticni_broj") : std::string();
    lbMjestoDatum_->Caption = mjestoFirme_ + ", " + DateToStr(g.datum);
    qrReport.ReportTitle = opis_.NazivVrste(g.dokument).value_or(std::string()) + "  " + std::to_string(g.broj) + "/" +
                           std::to_string(g.godina);
    naslov_->Caption = qrReport.ReportTitle;
    // Kept in a member because the item handler needs it as well, to decide whether the old price
    // is shown.
    vrstaIzgleda_ = opis_.StvarnaVrsta(g);

    // Returns nothing for an unknown warehouse, so the callers can fall back to its bare number.
    const auto skladiste = [this](int sifra) -> std::optional<std::string> {
        if (const JedinicaRobe* j = opis_.Jedinica(sifra)) return j->sifra + " " + j->naziv + "  " + j->adresa;
        return std::nullopt;
    };
    const auto s = skladiste(g.skladiste);
    lbSkladiste_->Caption = s ? "Skladište: " + *s : "Skladište " + std::to_string(g.skladiste);

    std::string opis;
    bool partner = false, jedinica = false;
    // A linked number of 0 means there is no link and gives an empty text. The year goes first
    // here: number 12 of 2005 gives "Račun 2005/12", whereas the title writes 12/2005.
    const auto veza = [](const char* tekst, int godina, int broj) {
        return broj != 0 ? tekst + std::to_string(godina) + "/" + std::to_string(broj) : std::string();
    };
    // The kind decides the link text and which block accompanies it: the partner's for 2, 3, 11
    // and 13, the unit line for 5, 12 and 14, and neither for the rest. The two flags take effect
    // at the end of the method.
    switch (vrstaIzgleda_) {
        case 1:
        case 4:
        case 6:
        case 15: opis = veza("Kalk. ", g.godkalk, g.brojKalk); break;
        case 2:
        case 3:
            partner = true;
            opis = veza("Kalkulacija ", g.godkalk, g.brojKalk);
            break;
        case 11:
        case 13:
            partner = true;
            opis = veza("Račun ", g.godRn, g.brojRn);
            break;
        case 5: {
            // Here the head's partner field holds the number of the other warehouse. The partner
            // labels filled above from that same number stay hidden, since the partner flag
            // remains false. When mskl01 is 0 this warehouse gives and the other receives;
            // otherwise the roles are swapped.
            jedinica = true;
            const auto druga = skladiste(g.partner);
            const char* ovdje = g.mskl01 == 0 ? "Daje skladište" : "Prima skladište";
            const char* tamo = g.mskl01 == 0 ? "Prima skladište" : "Daje skladište";
            lbSkladiste_->Caption = s ? std::string(ovdje) + ": " + *s
                                      : std::string(ovdje) + (g.mskl01 == 0 ? " " : ": ") + std::to_string(g.skladiste);
            lbJedinicaTekst_->Caption = std::string(tamo) + ": " + (druga ? *druga : std::to_string(g.partner));
            break;
        }
        case 12:
        case 14: {
            jedinica = true;
            const auto j = skladiste(g.partner);
            lbJedinicaTekst_->Caption = "Poslovna jedinica: " + (j ? *j : std::to_string(g.partner));
            opis = veza("Nalog ", g.godNal, g.brojNal);
            break;
        }
        default: break;
    }
    opisknj_->Caption = opis + " " + g.opisknj;

    // The two texts come straight from the cursor, not from the saved head. Past the last head
    // there is no record to read, so they keep their previous content.
    if (!dnerob_->Eof()) {
        tekstPrije_->Lines = dnerob_->FieldByName("TekstPrije")->AsString();
        tekstIza_->Lines = dnerob_->FieldByName("TekstIza")->AsString();
    }
    potpisi_->Lines = opis_.TekstSifrarnika("tekst_skladdok", k_.vrsta);

    // Page 1 of a document: its blocks; later pages: only the page number over the column header.
    const bool prva = stranica_ == 1;
    rbPageheader_->Enabled = !prva;
    rbAdresa1_->Enabled = prva;
    rbNaslov_->Enabled = prva;
    rbTekstPrije_->Enabled = prva;
    rbAdresa2_->Enabled = prva && partner;
    rbJedinica_->Enabled = prva && jedinica;
}

void Tfm2401012RobRepIspisdok::rbDetailBeforePrint()
{
    const int knjizenje = int(dnerob_->FieldByName("Knjizenje")->AsInteger());
    // Knjizenje is the first field of the item index and Redbr the second, so the range yields
    // this document's items in line order.
    stavrob_->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
    stavrob_->First();
    // Starts the document's sum afresh; the report's sum runs on across documents.
    dokument_ = Currency();
}

void Tfm2401012RobRepIspisdok::rbSubDetailNeedData(bool& vise)
{
    // Answers whether the cursor stands on an item, and on the last call returns before touching a
    // field. A row is filled from the current record, and the step to the next one is the last
    // line of the method.
    vise = !stavrob_->Eof();
    if (!vise) return;
    const int sifra = int(stavrob_->FieldByName("Sifra")->AsInteger());
    redbr_->Caption = stavrob_->FieldByName("Redbr")->AsString();
    sifra_->Caption = std::to_string(sifra);
    if (const ArtiklRobe* a = opis_.Artikl(sifra)) {
        artikl_->Caption = a->naziv;
        jedmj_->Caption = a->jedmj;
    } else {
        // An item whose article is not on file is still printed, and its quantity and amount are
        // worked out as usual.
        artikl_->Caption = "Šifre nema u evidenciji artikala";
        jedmj_->Caption.clear();
    }
    const double ulaz = stavrob_->FieldByName("Ulaz")->AsFloat(), izlaz = stavrob_->FieldByName("Izlaz")->AsFloat();
    const double cijena = stavrob_->FieldByName("Cijena")->AsFloat();
    const double stara = stavrob_->FieldByName("StaraCijena")->AsFloat();
    // This test on the head picks the side of the item that counts: Ulaz when it holds, Izlaz
    // otherwise.
    const bool ulazni = int(dnerob_->FieldByName("DokumTem")->AsInteger()) == 55;
    kolicina_->Caption = FormatFloat(kFormatKolicine, ulazni ? ulaz : izlaz);
    if (k_.vidljivaCijena) {
        // Incoming goods are valued by the change in price, outgoing goods by the full price. With
        // price 12, old price 10 and quantity 5, the first gives (12 - 10) * 5 = 10 and the second
        // 5 * 12 = 60.
        const double iznos = ulazni ? (cijena - stara) * ulaz : izlaz * cijena;
        cijena_->Caption = FormatFloat(kFormatCijene, cijena);
        if (ulazni && vrstaIzgleda_ == 6) cijena_->Caption += "-" + FormatFloat(kFormatCijene, stara);
        iznos_->Caption = FormatFloat(kFormatCijene, iznos);
        // The sums grow only when prices are shown. Without them the totals print blank and
        // UkupnoIzvjestaja returns 0.
        dokument_ = Dodano(dokument_, iznos);
        ukupno_ = Dodano(ukupno_, iznos);
    }
    stavrob_->Next();
}

}  // namespace kontaro
