// The article cards ("Kartice artikala").
#include "kontaro/stock/_2401002RobRepKartice.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Prints a card for each article: a heading, its item lines and a footer with turnover and
// balance. The detail handler has izbor_ narrow the items to the article and starts a fresh
// promet_; the sub-detail handler then walks those items, skips the ones izbor_ refuses and adds
// the rest to promet_, which the footer shows. The flag stavke_, set by the detail handler, keeps
// the other two quiet for an article without a card. Document texts come through LinijaDokumenta,
// which keeps them by posting number.
Tfm2401002RobRepKartice::Tfm2401002RobRepKartice(const KriterijiKarticaRobe& k) : TIzvjestajKarticaRobe(k)
{
    // The title block: on every page of a card a page, else once.
    VlastitiBrojStranica(stranica_);
    // The frame's own title band gives way to a child band of the page header, which can be
    // repeated on later pages.
    okvir.naslov->Enabled = false;
    naslovStranice_ = &qrReport.AddChildBand(*okvir.zaglavlje, "rbPageHeaderChild1", 36);
    auto& naslov = TekstTrake(*naslovStranice_, "qrlNaslovStranice", 0, 1, okvir.sirina, k.naslov);
    naslov.Font = TReportFont{"Arial CE", 12, true};
    naslov.Alignment = TAlignment::taCenter;
    naslov.Height = 7;
    const KriterijiIspisaKartica& kr = izbor_.Kriteriji();
    TekstTrake(*naslovStranice_, "qrlLegenda", 0, 10, okvir.sirina, "* = stornirani dokument");
    TekstTrake(*naslovStranice_, "lbKriterijRoba", 0, 15, okvir.sirina, kr.roba);
    TekstTrake(*naslovStranice_, "lbKriterijDokument", 0, 20, okvir.sirina, kr.dokument);
    TekstTrake(*naslovStranice_, "lbKriterijSkladiste", 0, 25, okvir.sirina, kr.skladiste);
    TekstTrake(*naslovStranice_, "lbKriterijStavke", 0, 30, okvir.sirina, kr.stavke);
    // The first page gets the title block in either case. After that the band stays enabled only
    // with a page per card, and the report's BeforePrint enables it again for the next run.
    naslovStranice_->AfterPrint = [this](TQRCustomBand& b, bool) { b.Enabled = k_.novaStrana; };

    // The two heading rows mirror the two text lines of an item, at heights 0 and 4.5 in the
    // sub-detail. The edges and widths must agree with the labels there. The price column is wide
    // because it may hold two prices.
    Stupci({{{"Knjiž.", 0, 12, false},
             {"Datum", 12, 18, false},
             {"Dokument", 30, 30, false},
             {"Tem", 60, 10, false},
             {"Daje", 70, 60, false},
             {"Prima", 130, 60, false}},
            {{"Veza/opis knjiženja", 12, 58, false},
             {"Ulaz", 70, 18, true},
             {"Izlaz", 88, 18, true},
             {"Cijena", 106, 34, true},
             {"Iznos ulaz", 140, 25, true},
             {"Iznos izlaz", 165, 25, true}}});

    // The article's heading.
    auto& detail = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "rbDetail", 11, 9, true);
    detail.ForceNewPage = k.novaStrana;
    artikl_ = &Prelomljen(TekstTrake(detail, "lbArtikl", 0, 1, okvir.sirina));
    artikl_->Font = TReportFont{"Arial CE", 10, true};
    generalije_ = &TekstTrake(detail, "generalije", 0, 6, okvir.sirina);
    generalije_->Font.Bold = false;
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };

    // A line per item.
    auto& sub = qrReport.AddSubDetail("rbSubDetail", 9);
    sub.Font = TReportFont{"Arial CE", 8};
    knjizenje_ = &TekstTrake(sub, "knjizenje", 0, 0, 12);
    datum_ = &TekstTrake(sub, "datum", 12, 0, 18);
    dokument_ = &TekstTrake(sub, "dokument", 30, 0, 30);
    temeljnica_ = &TekstTrake(sub, "temeljnica", 60, 0, 10);
    daje_ = &TekstTrake(sub, "daje", 70, 0, 60);
    prima_ = &TekstTrake(sub, "prima", 130, 0, 60);
    opisknj_ = &Prelomljen(TekstTrake(sub, "opisknj", 12, 4.5, 58));
    ulaz_ = &TekstTrake(sub, "ulaz", 70, 4.5, 18, "", true);
    izlaz_ = &TekstTrake(sub, "izlaz", 88, 4.5, 18, "", true);
    cijena_ = &TekstTrake(sub, "cijena", 106, 4.5, 34, "", true);
    iznosUlaz_ = &TekstTrake(sub, "iznosUlaz", 140, 4.5, 25, "", true);
    iznosIzlaz_ = &TekstTrake(sub, "iznosIzlaz", 165, 4.5, 25, "", true);
    sub.OnNeedData = [this](TQRSubDetail&, bool& vise) { rbSubDetailNeedData(vise); };

    // The card's end: after its last line.
    auto& kraj = TrakaIzvjestaja(qrReport, TQRBandType::rbGroupFooter, "rbGroupFooter", 12, 8, true);
    CrtaTrake(kraj, 0.3, okvir.sirina);
    TekstTrake(kraj, "qrlUkupnoKartica", 12, 1, 58, "Ukupno za karticu");
    karticaUlaz_ = &TekstTrake(kraj, "karticaUlaz", 70, 1, 18, "", true);
    karticaIzlaz_ = &TekstTrake(kraj, "karticaIzlaz", 88, 1, 18, "", true);
    karticaIznosUlaz_ = &TekstTrake(kraj, "KarticaIznosUlaz", 140, 1, 25, "", true);
    karticaIznosIzlaz_ = &TekstTrake(kraj, "karticaIznosIzlaz", 165, 1, 25, "", true);
    TekstTrake(kraj, "qrlStanjeSaldo", 12, 6, 58, "Stanje/saldo");
    karticaSaldo_ = &TekstTrake(kraj, "karticaSaldo", 70, 6, 36, "", true);
    karticaIznosSaldo_ = &TekstTrake(kraj, "karticaIznosSaldo", 140, 6, 50, "", true);
    kraj.KeepWithPrevious = true;
    // The labels go in a fixed order: in, out and balance of the quantities, then the same three
    // for the values. Swapping two would print figures under the wrong heading.
    kraj.BeforePrint = [this](TQRCustomBand&, bool& ispisi) {
        ispisi = stavke_;
        if (!stavke_) return;
        NatpisiPrometa{
            karticaUlaz_, karticaIzlaz_, karticaSaldo_, karticaIznosUlaz_, karticaIznosIzlaz_, karticaIznosSaldo_}
            .Prikazi(promet_);
    };
    // Zeroing the counter after the footer lets the next card count its pages from 1, while the
    // page holding this footer keeps its number. A footer that was not printed leaves the count
    // alone.
    kraj.AfterPrint = [this](TQRCustomBand&, bool ispisana) {
        if (ispisana && k_.novaStrana) stranica_ = 0;
    };
    sub.FooterBand = &kraj;
    sub.PrintIfEmpty = true;

    // Brings every running value back to its start, so the report can run more than once. The
    // texts in linije_ are kept, so a later run of the same object reuses them.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        stranica_ = kartica_ = 0;
        stavke_ = false;
        naslovStranice_->Enabled = true;
        izbor_.Pocni();
    };
}

Tfm2401002RobRepKartice::~Tfm2401002RobRepKartice() = default;

// Looks the posting up in linije_ first and reads the table only on a miss, because one document
// may have items on many cards. The returned reference stays valid as the map grows, since
// unordered_map does not move its elements when it rehashes.
const Tfm2401002RobRepKartice::Linija& Tfm2401002RobRepKartice::LinijaDokumenta(int knjizenje)
{
    auto it = linije_.find(knjizenje);
    if (it == linije_.end()) {
        Linija l;
        TTable* dnerob = izbor_.Dnerob();
        // The table is obtained from izbor_, so the index is chosen before each search instead of
        // relying on the one last used.
        dnerob->SetIndexName("");
        // A posting without a header leaves the line empty. It is stored all the same, so its
        // items print with blank document texts and the search is not repeated.
        if (dnerob->FindKey({Variant(knjizenje)})) {
            const GlavaRobe g = GlavaRobe::Procitaj(dnerob);
            l.red = opis_.Red(g);
            l.datum = DateToStr(g.datum);
        }
        it = linije_.emplace(knjizenje, std::move(l)).first;
    }
    return it->second;
}

void Tfm2401002RobRepKartice::rbDetailBeforePrint(bool& ispisi)
{
    const int sifra = int(roba_->FieldByName("Sifra")->AsInteger());
    // The one result decides both the heading and, through stavke_, the item lines and footer that
    // follow. The card count below rises only for articles that pass.
    stavke_ = ispisi = izbor_.OgraniciStavke(sifra);
    if (!ispisi) return;
    ++kartica_;
    artikl_->Caption = std::to_string(sifra) + " " + roba_->FieldByName("Naziv")->AsString();
    const int jedmj = int(roba_->FieldByName("Jedmj")->AsInteger());
    const std::string jedinica = opis_.Sifrarnik("jedinice_mjera", jedmj);
    // The unit is always mentioned, with a fixed text when none is found; classification,
    // catalogue number and tax are added only when present.
    std::string g = jedinica.empty() ? std::string("Jed.mj.:NEMA JE") : "Jed.mj. " + jedinica;
    const std::string klas = roba_->FieldByName("Klas")->AsString(),
                      katbroj = roba_->FieldByName("Katbroj")->AsString();
    if (!klas.empty()) g += "  Klasifikacija:" + klas;
    if (!katbroj.empty()) g += "  Kataloški broj:" + katbroj;
    if (const auto porez = opis_.Porez(int(roba_->FieldByName("Porez")->AsInteger()))) g += "   Porez: " + *porez;
    generalije_->Caption = g;
    // The turnover begins anew for each card, or the previous article's quantities and values
    // would run on into this one.
    promet_ = PrometArtikla();
}

// Delivers the next accepted item, or leaves vise false when there is none. Refused rows are
// passed over within the same call, so they cannot end the card early.
void Tfm2401002RobRepKartice::rbSubDetailNeedData(bool& vise)
{
    vise = false;
    if (!stavke_) return;
    for (; !stavrob_->Eof(); stavrob_->Next()) {
        const int knjizenje = int(stavrob_->FieldByName("Knjizenje")->AsInteger());
        const auto vrsta = izbor_.VrstaStavke(knjizenje);
        // This tests whether a kind was returned at all, not its value: a kind of 0 would still be
        // accepted.
        if (!vrsta) continue;
        const Linija& l = LinijaDokumenta(knjizenje);
        const int stvarna = *vrsta;
        const double ulaz = stavrob_->FieldByName("Ulaz")->AsFloat(), izlaz = stavrob_->FieldByName("Izlaz")->AsFloat();
        const double cijena = stavrob_->FieldByName("Cijena")->AsFloat();
        const double stara = stavrob_->FieldByName("StaraCijena")->AsFloat();
        knjizenje_->Caption = std::to_string(knjizenje);
        datum_->Caption = l.datum;
        dokument_->Caption = l.red.dokument;
        temeljnica_->Caption = l.red.temeljnica;
        daje_->Caption = l.red.daje;
        prima_->Caption = l.red.prima;
        opisknj_->Caption = l.red.veza;
        ulaz_->Caption = FormatFloat(kFormatKolicine, ulaz);
        izlaz_->Caption = FormatFloat(kFormatKolicine, izlaz);
        // For kind 6 the column shows price and old price joined by a hyphen, such as 12 and 10,
        // each in the price format. Such an item with 5 in has a value in of 5 * (12 - 10) = 10.
        cijena_->Caption = stvarna == 6 ? FormatFloat(kFormatCijene, cijena) + "-" + FormatFloat(kFormatCijene, stara)
                                        : FormatFloat(kFormatCijene, cijena);
        iznosUlaz_->Caption = FormatFloat(kFormatIznosa, ulaz * (cijena - stara));
        iznosIzlaz_->Caption = FormatFloat(kFormatIznosa, izlaz * cijena);
        // The turnover takes the figures as read, not the formatted texts.
        promet_.Dodaj(stvarna, ulaz, izlaz, cijena, stara);
        // The return skips the loop's own step, so the cursor has to be moved here, or the next
        // call would deliver the same item again.
        stavrob_->Next();
        vise = true;
        return;
    }
}

}  // namespace kontaro
