// The printed wholesale invoice and pro-forma invoice: selection, bands, the
// item arithmetic, the totals and tax lines, and the run's summary.
#include "kontaro/invoicing/_2500501FakRepRacun.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/RacunStavke.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010200FuncSpec.h"
#include "kontaro/invoicing/RacunVP.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

// A zero in a numeric or date field counts as blank just like a null, while a string field is
// blank only when it is null, because its text is not read as a number.
bool Prazno(TField* f)
{
    return f->IsNull() || (f->DataType() != ftString && f->AsFloat() == 0);
}

// The cells of one item line.
constexpr StupacIspisa kStupci[] = {
    {"redbr", "R.br.", 0, 8, true},
    {"sifra", "Šifra", 9, 12, true},
    {"artikl", "Naziv artikla-usluge", 23, 45, false},
    {"jedmj", "J.mj.", 69, 9, false},
    {"kolicina", "Količina", 78, 15, true},
    {"cijena", "Cijena", 93, 16, true},
    {"popustStopa", "Popust%", 109, 15, true},
    {"cijenaSpopustom", "Cijena-popust", 124, 21, true},
    {"porezStopa", "Porez%", 145, 12, true},
    {"porez", "Porez", 157, 13, true},
    {"iznosStavke", "Iznos stavke", 170, 19.8, true},
};

}  // namespace

// Everything is set up here once. The switches and naziv_ are read before the bands are built,
// because the Napravi methods use them to choose columns, captions and bands. The work for a
// single document is left to the callbacks those methods install: PripremiDokument at its head,
// SljedecaStavka for each item and ZbrojiDokument at the footer.
TIspisDokumenta::TIspisDokumenta(const KriterijiDokumenta& k, bool predracun)
    : TIspisPisma(k.kopije),
      k_(k),
      predracun_(predracun),
      glave_(predracun ? podaci_.taPred : podaci_.taIrnv),
      stavke_(predracun ? podaci_.taPredSt : podaci_.taIrnvSt),
      dokumenti_(glave_)
{
    CekajProzor("otvori", {"Pričekajte", "Priprema izvještaja..."});
    // The destructor closes the waiting window on every way out of the constructor, including an
    // exception while a table is being opened.
    struct Zatvori {
        ~Zatvori() { CekajProzor("zatvori", {}); }
    } zatvori;

    OtvoriTablice({glave_, stavke_, podaci_.taDnerob}, PutGodine);
    // This second taDnerob, held by storno_, is opened beside the one of podaci_ because
    // OtpremniceRacuna takes both of them in PripremiDokument.
    OtvoriTablicu(storno_.taDnerob, PutGodine);
    OtvoriTablice({podaci_.taRoba, podaci_.taJedinice}, PutSkupnePar);
    OtvoriTablice({podaci_.taVri_sif, podaci_.taPartneri, podaci_.taKorisnici, podaci_.taPorPromet}, PutSkupne);
    // The report steps through dokumenti_, which is built on glave_, so PripremiDokument and
    // ZbrojiDokument can read the current document straight from the fields of glave_.
    qrReport.DataSet = &dokumenti_;
    qrReport.PrintIfEmpty = false;
    qrReport.Font = TReportFont{"Arial CE", 8};

    katBroj_ = CitajPrekidacPar("katbroj_uz_naziv_na_racunu", "").AsBoolean();
    if (predracun_) {
        // The title comes from entry 1 of "naziv_predracuna". Later captions are composed from it
        // too, such as the totals and the validity date, so an empty entry falls back to a fixed
        // word instead of leaving gaps in them.
        naziv_ = PoljeSifrarnika(podaci_.taVri_sif, "naziv_predracuna", 1, "Naziv");
        if (naziv_.empty()) naziv_ = "Predračun";
        elementiPoreza_ = CitajPrekidac("predracun_elementi_poreza", "broj").AsInteger() == 1;
    } else {
        otpremnica_ = CitajPrekidacPar("racun-otpremnica", "").AsBoolean();
        naziv_ = otpremnica_ ? "Račun-otpremnica" : "Račun";
    }
    OdaberiDokumente(glave_, k_.raspon, naziv_, predracun_ ? "Svi predračuni" : "Svi izlazni računi");
    NapraviZaglavljeStranice();
    NapraviGlavu();
    NapraviStavke();
    NapraviZbrojeve();
    NapraviRekapitulaciju(k_.raspon.kriterij != 0);

    PocinjeIspis([this] { stavke_->SetIndexName("god_broj_redbr"); });
}

TIspisDokumenta::~TIspisDokumenta() = default;

// Builds the head as a chain in which each band hangs on the one before it: the detail band, the
// address bands, the title, then the opening text. DodajAdrese has to run before the title band is
// added, since that band is a child of its rbAdresa2.
void TIspisDokumenta::NapraviGlavu()
{
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 0);
    detail.ForceNewPage = true;
    // PripremiDokument runs before the head is printed, so the captions, the item range and the
    // zeroed sums are ready by the time the item band asks for its first row.
    detail.BeforePrint = [this](TQRCustomBand&, bool&) { Javi([this] { PripremiDokument(); }); };

    adrese_ = DodajAdrese(qrReport, detail, podaci_.taPartneri, podaci_.taVri_sif, true);
    if (predracun_ && !elementiPoreza_) adrese_.lbPorezni_obveznik->Enabled = false;

    auto& naslov = qrReport.AddChildBand(*adrese_.rbAdresa2, "rbNaslov", 12);
    lbNaslov = &Natpis(naslov, "QRSysData1", 0, 3, kSirina);
    lbNaslov->Font = TReportFont{"Arial CE", 14, true};
    lbNaslov->Height = 7;
    lbNaslov->Alignment = report::TAlignment::taCenter;
    auto& prije = qrReport.AddChildBand(naslov, "rbTekstPrije", 4.5);
    tekstPrije = &BogatiTekst(prije, "tekstPrije", 0, kSirina);
}

// Lays out the item columns from kStupci and keeps pointers to the cells that SljedecaStavka
// fills. The cells are looked up by the names in kStupci, so a name changed there must be changed
// here too.
void TIspisDokumenta::NapraviStavke()
{
    NapraviTrakuStavaka(kStupci, [this] { return SljedecaStavka(); });
    if (!elementiPoreza_) {
        for (const char* ime : {"porezStopa", "porez"}) NaslovStupca(ime)->Enabled = Celija(ime)->Enabled = false;
        // The amount takes the place of the two tax columns.
        for (report::TQRLabel* l : {NaslovStupca("iznosStavke"), Celija("iznosStavke")}) {
            // Index 8 is the porezStopa column, so the amount now starts at 145 instead of 170 and
            // runs to the right edge. Inserting or reordering entries in kStupci shifts this
            // index.
            l->Left = kStupci[8].lijevo;
            l->Width = kSirina - kStupci[8].lijevo;
        }
    }
    kolicina = Celija("kolicina");
    cijena = Celija("cijena");
    popustStopa = Celija("popustStopa");
    cijenaSpopustom = Celija("cijenaSpopustom");
    porezStopa = Celija("porezStopa");
    porez = Celija("porez");
    iznosStavke = Celija("iznosStavke");
}

// Fills the cells from the current item, adds the item to the sums and moves to the next row,
// returning true while there was an item to print. At the end of the range the answer is left to
// KrajStavaka. Since printing and summing happen in the same pass, the sums are complete only
// after the last item.
bool TIspisDokumenta::SljedecaStavka()
{
    TTable* t = stavke_;
    if (t->Eof()) return KrajStavaka();
    const auto broj = [t](const char* polje) { return t->FieldByName(polje)->AsFloat(); };
    StavkaRacuna s;
    s.kolicina = broj("Kolicina");
    s.nc = broj("Nc");
    s.marza = broj("Marza");
    s.rabat = broj("Rabat");
    s.porezStopa = broj("PorezStopa");
    TTable* roba = podaci_.taRoba;
    // An item whose article is missing from taRoba is still printed. The nadjen flag goes to
    // PrikaziArtikl and also keeps Katbroj from being read from a row that does not belong to the
    // item.
    const bool nadjen = roba->FindKey({Variant(int(t->FieldByName("Sifra")->AsInteger()))});
    PrikaziArtikl(t,
                  roba,
                  nadjen,
                  nadjen && katBroj_ ? roba->FieldByName("Katbroj")->AsString() + " " : std::string(),
                  podaci_.taVri_sif,
                  k_.opis);

    // Rabat is an amount per unit, not a rate, and the printed percentage is derived from it: with
    // a price of 200 and a rabat of 30 it is 30 * 100 / 200 = 15.
    const long double p1 = CijenaPrijeRabata(s);
    const Currency c = ZaokruzenaNetoCijena(s);
    const Currency porezJedinice = PorezIspisa(s);
    kolicina->Caption = FormatFloat(",0.###;;-", s.kolicina);
    cijena->Caption = FormatFloat(",0.00", double(p1));
    // A zero price has no discount rate to show.
    popustStopa->Caption = p1 == 0 ? "-" : FormatFloat(",0.00#%;;-", double(s.rabat * 100 / p1));
    cijenaSpopustom->Caption = FormatCurr(",0.00", c);
    porezStopa->Caption = FormatFloat(",0.##", s.porezStopa) + "%";
    porez->Caption = Iznos(",0.00", porezJedinice, "-");
    // Without the tax columns the amount is the quantity times NetoCijena, not times the value c
    // printed in the column beside it, so the two printed figures need not multiply out exactly.
    const long double iznos = elementiPoreza_ ? IznosIspisa(s) : s.kolicina * NetoCijena(s);
    iznosStavke->Caption = FormatFloat(",0.00", double(iznos));

    // The sums grow by quantity times the unit values. For 3 pieces at 200 with a rabat of 30 and
    // a unit tax of 42.50, s1_ grows by 600, s2_ by 90 and s3_ by 127.50. The products are
    // multiplied by Currency::Scale because they are added to the raw scaled value.
    const long double porezStavke = s.kolicina * porezJedinice.ToLongDouble();
    s1_ = Currency::FromScaled(s1_.Raw() + s.kolicina * p1 * Currency::Scale);
    s2_ = Currency::FromScaled(s2_.Raw() + s.kolicina * static_cast<long double>(s.rabat) * Currency::Scale);
    s3_ = Currency::FromScaled(s3_.Raw() + porezStavke * Currency::Scale);
    // Each tax group its line, of the same rounded unit tax as S3.
    Porez& grupa = porezi_[int(t->FieldByName("PorezTb")->AsInteger())];
    grupa.iznos = Currency::FromScaled(grupa.iznos.Raw() + porezStavke * Currency::Scale);
    // Each item overwrites the rate, so a tax line shows the rate of the last item read in its
    // group.
    grupa.stopa = s.porezStopa;
    // The step forward comes last because everything above reads the fields of the current row.
    t->Next();
    return true;
}

// Builds what follows the items, in printing order: the sums before tax, a line per tax group, the
// grand total with the payment details, the advance on invoices, the closing text and the
// signatures.
void TIspisDokumenta::NapraviZbrojeve()
{
    const double x = kSirina - kIznos;
    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbFooterDokument", 15);
    // The item band is looked up by name and used at once, so NapraviStavke must have run before
    // this method.
    auto* stavke = dynamic_cast<TQRSubDetail*>(qrReport.FindBand("rbSubDetail"));
    stavke->FooterBand = &podnozje;
    CrtaTrake(podnozje, 0.3, kSirina);
    Natpis(podnozje,
           "lbUkPredBezporpop",
           80,
           1.5,
           x - 82,
           predracun_ ? "UKUPNO " + naziv_ + " BEZ POPUSTA" : "UKUPNO RAČUN BEZ POPUSTA I POREZA",
           true);
    Natpis(podnozje, "QRLabel15", 80, 6, x - 82, "UKUPNO POPUST", true);
    Natpis(podnozje,
           "lbUkPredBezPor",
           80,
           10.5,
           x - 82,
           predracun_ ? "UKUPNO " + naziv_ + " S POPUSTOM" : "UKUPNO RAČUN BEZ POREZA",
           true,
           true);
    iznosRn1 = &Natpis(podnozje, "iznosRn1", x, 1.5, kIznos, "", true);
    iznosPopust = &Natpis(podnozje, "iznosPopust", x, 6, kIznos, "", true);
    iznosRn2 = &Natpis(podnozje, "iznosRn2", x, 10.5, kIznos, "", true, true);
    podnozje.BeforePrint = [this](TQRCustomBand&, bool&) { ZbrojiDokument(); };

    // The tax lines, a line per group of the document.
    auto& porezi = qrReport.AddSubDetail("rbFooterDokumentPorez", 4.5);
    // A document can have no tax line at all, when elementiPoreza_ is off or it has no items, and
    // the footer with the grand total is attached to this band.
    porezi.PrintIfEmpty = true;
    lbPorez = &Natpis(porezi, "lbPorez", 80, 0.2, x - 82, "", true);
    iznosPorez = &Natpis(porezi, "iznosPorez", x, 0.2, kIznos, "", true);
    // Each call prints one group and advances sljedeciPorez_. The iterator is set to the first
    // group by ZbrojiDokument, which runs with the footer above this band.
    porezi.OnNeedData = [this](TQRSubDetail&, bool& jos) {
        jos = elementiPoreza_ && sljedeciPorez_ != porezi_.end();
        if (!jos) return;
        const auto& [grupa, p] = *sljedeciPorez_++;
        // A group that is not in taPorPromet still gets its line, named by its number, for example
        // "POREZNA GRUPA 3" followed by the rate.
        TTable* pp = podaci_.taPorPromet;
        const std::string ime = pp->FindKey({Variant(grupa)}) ? pp->FieldByName("Naziv")->AsString()
                                                              : "Porezna grupa " + std::to_string(grupa);
        lbPorez->Caption = AnsiUpperCase(ime + " " + FormatCurr(",0.00", Currency::FromDouble(p.stopa)) + "%");
        iznosPorez->Caption = FormatCurr(",0.00", p.iznos);
    };

    // The pro-forma needs the greater height for the note placed at 25, which is the full height
    // of the invoice's band.
    auto& slovima = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbFooterDokumentSlovima", predracun_ ? 30 : 25);
    porezi.FooterBand = &slovima;
    CrtaTrake(slovima, 0.3, kSirina);
    Natpis(
        slovima, "lbUkPred", 80, 1.5, x - 82, "SVEUKUPNO " + (predracun_ ? naziv_ : std::string("RAČUN")), true, true);
    iznosRn3 = &Natpis(slovima, "iznosRn3", x, 1.5, kIznos, "", true, true);
    lbSlovima = &Prelomljen(Natpis(slovima, "lbSlovima", 0, 6.5, kSirina));
    lbDospjece = &Natpis(slovima, "lbDospjece", 0, 11, kSirina, "", false, true);
    lbDospjece->Font.Underline = true;
    lbModel = &Natpis(slovima, "lbModel", 0, 15.5, kSirina);
    lbSkladiste = &Prelomljen(Natpis(slovima, "lbSkladiste", 0, 20, kSirina));
    if (predracun_)
        Natpis(slovima,
               "QRLabel14",
               0,
               25,
               kSirina,
               "Napomena: ovaj dokument ne može zamijeniti račun, te se po njemu ne može odbiti pretporez");

    // Tracks the band on which the closing text will hang, so that the text follows the advance on
    // an invoice and the totals directly on a pro-forma.
    TQRCustomBand* zadnja = &slovima;
    if (!predracun_) {
        rbFooterDokumentAvans = &qrReport.AddChildBand(slovima, "rbFooterDokumentAvans", 10);
        nazivAvans = &Natpis(*rbFooterDokumentAvans, "nazivAvans", 0, 1, 110);
        iznosAvans = &Natpis(*rbFooterDokumentAvans, "iznosAvans", 112, 1, kIznos);
        nazivAvans2 = &Natpis(*rbFooterDokumentAvans, "nazivAvans2", 0, 5.5, 110, "", false, true);
        iznosOstaje = &Natpis(*rbFooterDokumentAvans, "iznosOstaje", 112, 5.5, kIznos, "", false, true);
        nazivAvans2->Font.Underline = iznosOstaje->Font.Underline = true;
        zadnja = rbFooterDokumentAvans;
    }
    auto& iza = qrReport.AddChildBand(*zadnja, "rbTekstIza", 4.5);
    TekstIza = &BogatiTekst(iza, "TekstIza", 0, kSirina);
    auto& potpis = qrReport.AddChildBand(iza, "rbPotpisi", 14);
    lbFakturirao = &Natpis(potpis, "lbFakturirao", 0, 8, 90);
    lbOdgovornaOsoba = &Natpis(potpis, "lbOdgovornaOsoba", 100, 8, 89.8, "", true);
    if (otpremnica_) {
        auto& otp = qrReport.AddChildBand(potpis, "rbPotpisiOtpremnica", 10);
        potpisi = &BogatiTekst(otp, "potpisi", 0, kSirina);
        potpisi->Top = 4;
        std::string tekst = PoljeSifrarnika(podaci_.taVri_sif, "tekst_skladdok", 11, "Tekst");
        if (tekst.empty()) tekst = "Robu izdao:                                                  Robu preuzeo:";
        potpisi->Lines = tekst;
    }
}

// Runs before the item footer prints, when the sums are complete. The total is s1_ less s2_ plus
// s3_, so 600 - 90 + 127.50 gives 637.50. It also fills captions of bands that print later, and
// hands the total on to the sum of the whole run.
void TIspisDokumenta::ZbrojiDokument()
{
    const Currency ukupno = s1_ - s2_ + s3_;
    iznosRn1->Caption = Iznos(",0.00", s1_, "");
    iznosPopust->Caption = s2_.IsZero() ? "-" : "-" + FormatCurr(",0.00", s2_);
    iznosRn2->Caption = Iznos(",0.00", s1_ - s2_, " ");
    iznosRn3->Caption = ukupno.IsZero() ? " " : "=" + FormatCurr(",0.00", ukupno);
    lbSlovima->Caption = "Slovima: " + IznosSlovima(ukupno);
    DodajUIzvjestaj(ukupno);
    sljedeciPorez_ = porezi_.begin();
    // The advance band is created only for invoices, so for a pro-forma the pointer is null and
    // the work ends here.
    if (!rbFooterDokumentAvans) return;

    // The advance paid by a pro-forma.
    TField *broj = glave_->FieldByName("PredBroj"), *datum = glave_->FieldByName("PredDat"),
           *placeno = glave_->FieldByName("PredIznos");
    // Enabled is set anew for every document, since the band is shared and would otherwise keep
    // the state left by the previous one. Any one of the three fields is enough to show it.
    rbFooterDokumentAvans->Enabled = !Prazno(broj) || !Prazno(datum) || !Prazno(placeno);
    if (!rbFooterDokumentAvans->Enabled) return;
    std::string naziv = "PLAĆENO PREDRAČUNOM";
    if (!Prazno(broj)) naziv += " broj " + broj->AsString();
    if (!Prazno(datum)) naziv += " od " + datum->AsString();
    nazivAvans->Caption = naziv;
    const Currency avans = Currency::FromDouble(placeno->IsNull() ? 0.0 : placeno->AsFloat());
    iznosAvans->Caption = avans.IsZero() ? " " : "=" + FormatCurr(",0.00", avans);
    nazivAvans2->Caption = avans.IsZero() ? "" : "OSTAJE ZA PLATITI";
    // The remainder never goes below zero: a total of 637.50 with 200 paid leaves 437.50, while
    // 700 paid leaves zero, which prints as an empty amount.
    const Currency ostaje = std::max(Currency(), ukupno - avans);
    iznosOstaje->Caption = ostaje.IsZero() ? "" : "=" + FormatCurr(",0.00", ostaje);
}

// Moves the shared labels, the item table and the sums over to the current row of glave_. Labels
// keep their text from one document to the next, so each one has to be set here even when its
// field is empty.
void TIspisDokumenta::PripremiDokument()
{
    TTable* g = glave_;
    const auto polje = [g](const char* ime) { return g->FieldByName(ime); };
    const int godina = int(polje("Godina")->AsInteger());
    const int broj = int(polje("Broj")->AsInteger());

    TTable* partneri = podaci_.taPartneri;
    const int kupac = int(polje("Partner")->AsInteger());
    if (partneri->FindKey({Variant(kupac)})) {
        adrese_.primalac.Popuni(partneri, podaci_.taVri_sif);
    } else {
        // The address of the previous customer is cleared first, then the name line reports the
        // missing code, for example "Kupac 57 nije u evidenciji partnera".
        adrese_.primalac.Isprazni();
        adrese_.primalac.naziv->Caption = "Kupac " + std::to_string(kupac) + " nije u evidenciji partnera";
    }
    adrese_.lbMjestoDatum->Caption = adrese_.mjestoFirme + ", " + polje("Datum")->AsString();
    lbNaslov->Caption = naziv_ + " br. " + std::to_string(broj) + "/" + std::to_string(godina);

    TTable* jedinice = podaci_.taJedinice;
    const int skladiste = int(polje("Skladiste")->AsInteger());
    std::string tekst = jedinice->FindKey({Variant(skladiste)}) ? "Skladište: " + std::to_string(skladiste) + " " +
                                                                      jedinice->FieldByName("Naziv")->AsString()
                                                                : "Skladište " + std::to_string(skladiste);
    // Delivery notes are listed only on a plain invoice, as one that is itself the delivery note
    // has no need to refer to others. The word is added once, followed by the number, year and
    // date of each note.
    if (!predracun_ && !otpremnica_) {
        const auto otpremnice = OtpremniceRacuna(podaci_.taDnerob, storno_.taDnerob, Variant(godina), Variant(broj));
        if (!otpremnice.empty()) tekst += ", otpremnica";
        for (const OtpremnicaUPrimjeni& o : otpremnice)
            tekst += " " + std::to_string(o.broj) + "/" + std::to_string(o.godina) + " od " + DateToStr(o.datum);
    }
    lbSkladiste->Caption = tekst;

    tekstPrije->Lines = polje("TekstPrije")->AsString();
    TekstIza->Lines = polje("TekstIza")->AsString();
    lbModel->Caption = "Prilikom plaćanja pozovite se na broj odobrenja: " + polje("ModelPlac")->AsString();
    lbDospjece->Caption =
        (predracun_ ? naziv_ + " vrijedi do: " : std::string("Dospjeće plaćanja: ")) + polje("Dospjece")->AsString();

    TTable* korisnici = podaci_.taKorisnici;
    const auto korisnik = [korisnici](TField* f, const std::string& natpis) {
        // With no user entered, or one not found in taKorisnici, the label is printed alone and
        // the name is left out.
        if (f->IsNull() || !korisnici->FindKey({Variant(int(f->AsInteger()))})) return natpis;
        return natpis + " " + korisnici->FieldByName("Naziv")->AsString();
    };
    lbFakturirao->Caption = korisnik(polje("Fakturirao"), predracun_ ? "Izradio:" : "Fakturirao:");
    lbOdgovornaOsoba->Caption = korisnik(polje("Odobrio"), "Odgovorna osoba:");

    // The range of the previous document is dropped before the index is set and the new range
    // applied. The range values are the year and the number, matching the leading fields of
    // "god_broj_redbr", so the items come in the order of that index.
    stavke_->CancelRange();
    stavke_->SetIndexName("god_broj_redbr");
    stavke_->SetRange({Variant(godina), Variant(broj)}, {Variant(godina), Variant(broj)});
    stavke_->First();
    // The sums and tax groups belong to one document, so they must be emptied before its first
    // item is read, or the amounts of the previous document would carry over.
    s1_ = s2_ = s3_ = Currency();
    porezi_.clear();
    // Clearing the groups invalidates an iterator that points at one of them, so it is parked at
    // the end until ZbrojiDokument sets it to the first group.
    sljedeciPorez_ = porezi_.end();
    Ispisan();
}

}  // namespace kontaro
