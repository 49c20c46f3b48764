// The account cards of the general ledger ("Kartice glavne knjige").
#include "kontaro/ledger/_2000103DnegkRepKartice.h"

#include "platform/base/DateFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Prints the items of the chosen accounts as cards grouped by account, with a debit and a credit
// total per card. The constructor opens the tables, narrows the items to the account range and
// builds the bands; the handlers it installs do the rest while the report runs. The group band
// clears the totals, rbDetailBeforePrint filters an item and adds it to them, and the group footer
// prints them. The counter stranica_ ties together the title bands, the footer and the start of
// the report.
Tfm2000103DnegkRepKartice::Tfm2000103DnegkRepKartice(const UvjetiKartica& u)
    : TIzvjestajGlavneKnjige(u),
      u_(u),
      glave_(podaci_.taDneGk),
      stavke_(podaci_.taStavGk),
      redovi_(stavke_)
{
    OtvoriTablice({glave_, stavke_}, PutGodine);
    const bool poDatumu = u.redoslijed == 1;
    stavke_->SetIndexName(poDatumu ? "konto_datum" : "konto_knjizenje");
    // The range narrows by account alone and in text order, so "1200" lies between "1" and "2".
    // Dates and posting numbers are left to rbDetailBeforePrint.
    stavke_->SetRange({Variant(u.konta.od)}, {Variant(u.konta.do_)});
    // The title built below reads the account of the current item, so the cursor has to stand on
    // the first one by then.
    stavke_->First();
    const std::string kriterij =
        poDatumu ? "Kriterij ispisa po datumu: od " + u.datumi.odTekst + " do " + u.datumi.doTekst
                 : "Kriterij ispisa po knjiženju: od " + u.knjizenja.odTekst + " do " + u.knjizenja.doTekst;

    // The title lines are children of the page header, printed on a card's first page only.
    okvir.naslov->Enabled = false;
    auto& naslov = qrReport.AddChildBand(*okvir.zaglavlje, "rbPageHeaderChild1", 9);
    lbNaslov_ = &TekstTrake(naslov, "lbNaslov", 0, 1, okvir.sirina);
    lbNaslov_->Font = TReportFont{"Arial CE", 12, true};
    lbNaslov_->Alignment = TAlignment::taCenter;
    lbNaslov_->Height = 7;
    auto& kriterijTraka = qrReport.AddChildBand(naslov, "rbPageHeaderChild2", 6);
    TekstTrake(kriterijTraka, "lbKriterijIspisa", 0, 0.5, okvir.sirina, kriterij);
    naslov.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { ispisi = stranica_ == 1; };
    kriterijTraka.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { ispisi = stranica_ == 1; };
    VlastitiBrojStranica(stranica_);
    if (u.novaStrana) {
        // The first card's title is set before any group band has run; later cards get theirs in
        // grupa.BeforePrint. An empty range gives an empty account instead of a read without a
        // record.
        const std::string prvi = stavke_->Eof() ? std::string() : stavke_->FieldByName("Konto")->AsString();
        lbNaslov_->Caption = u.naslov + " " + prvi + " " + NazivKonta(prvi).value_or("");
    } else {
        lbNaslov_->Caption = u.naslov;
    }

    Stupci({{{"Knjiž.", 0, 14, false},
             {"Dokument", 16, 50, false},
             {"Datum", 68, 18, false},
             {"Duguje", 88, 26, true},
             {"Potražuje", 116, 26, true},
             {"Opis stavke", 145, 45, false}}});

    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = true;
    qrReport.Zoom = 110;
    auto& grupa = qrReport.AddGroup("rbGroup", 0, "");
    grupa.KeyOf = [this] { return stavke_->FieldByName("Konto")->AsString(); };
    grupa.ForceNewPage = u.novaStrana;
    auto& dijete = qrReport.AddChildBand(grupa, "rbGroupChild1", 7);
    dijete.Font = TReportFont{"Arial CE", 10, true};
    lbNaslov2_ = &Prelomljen(TekstTrake(dijete, "lbNaslov2", 0, 1.5, okvir.sirina));
    // With a card per page the account already stands in the title, so its own line is dropped.
    dijete.Enabled = !u.novaStrana;
    grupa.BeforePrint = [this](TQRCustomBand&, bool&) {
        const std::string konto = stavke_->FieldByName("Konto")->AsString();
        const std::string naziv = NazivKonta(konto).value_or("");
        lbNaslov_->Caption = u_.novaStrana ? u_.naslov + " " + konto + " " + naziv : u_.naslov;
        lbNaslov2_->Caption = konto + " " + naziv;
        // Cleared at the start of a card; otherwise its footer would also include the cards before
        // it.
        karticaDuguje_ = karticaPotrazuje_ = Currency();
    };

    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 4.5);
    detail.Font = TReportFont{"Arial CE", 8};
    knjizenje_ = &TekstTrake(detail, "knjizenje", 0, 0, 14);
    dokument_ = &Prelomljen(TekstTrake(detail, "dokument", 16, 0, 50));
    datum_ = &TekstTrake(detail, "datum", 68, 0, 18);
    duguje_ = &TekstTrake(detail, "duguje", 88, 0, 26, "", true);
    potrazuje_ = &TekstTrake(detail, "potrazuje", 116, 0, 26, "", true);
    opis_ = &Prelomljen(TekstTrake(detail, "opis", 145, 0, 45));
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };

    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 7);
    podnozje.KeepWithPrevious = true;  // a total never heads a page alone
    grupa.FooterBand = &podnozje;
    podnozje.Font = TReportFont{"Arial CE", 8, true};
    CrtaTrake(podnozje, 0.3, okvir.sirina);
    TekstTrake(podnozje, "qrlUkupnoKartica", 16, 1, 50, "Ukupno kartica:");
    auto* dug = &TekstTrake(podnozje, "lbKarticaDuguje", 88, 1, 26, "", true);
    auto* pot = &TekstTrake(podnozje, "lbKarticaPotrazuje", 116, 1, 26, "", true);
    // The labels are captured as copied pointers, because the constructor's locals are gone by the
    // time the footer prints.
    podnozje.BeforePrint = [this, dug, pot](TQRCustomBand&, bool&) {
        dug->Caption = TekstIznosa(karticaDuguje_);
        pot->Caption = TekstIznosa(karticaPotrazuje_);
    };
    podnozje.AfterPrint = [this](TQRCustomBand&, bool) {
        // Back to 0 so that the next card's first page counts as 1 and passes the title bands'
        // test. Without a card per page the count runs on through the whole report.
        if (u_.novaStrana) stranica_ = 0;
    };

    qrReport.BeforePrint = [this](TQuickRep&, bool&) { stranica_ = 0; };
}

void Tfm2000103DnegkRepKartice::rbDetailBeforePrint(bool& ispisi)
{
    const auto knjizenje = stavke_->FieldByName("Knjizenje")->AsInteger();
    // The lookup also positions glave_ for the date and document fields read below. An item whose
    // posting has no head is left out of both the rows and the totals.
    if (!glave_->FindKey({Variant(knjizenje)})) {
        ispisi = false;
        return;
    }
    const TDateTime datum = glave_->FieldByName("Datum")->AsDateTime();
    // The criterion of the chosen order is the one applied: printed by posting with postings 1 to
    // 50, an item of posting 51 is dropped whatever its date.
    if (u_.redoslijed == 1 ? !u_.datumi.Sadrzi(stavke_->FieldByName("Datum")->AsDateTime())
                           : !u_.knjizenja.Sadrzi(int(knjizenje))) {
        ispisi = false;
        return;
    }
    const auto broj = [this](const char* polje) { return glave_->FieldByName(polje)->AsInteger(); };
    knjizenje_->Caption = std::to_string(knjizenje);
    dokument_->Caption = NazivDokumenta(int(broj("Dokument"))) + " " + std::to_string(broj("Broj")) + "/" +
                         std::to_string(broj("Godina"));
    datum_->Caption = DateToStr(datum);
    opis_->Caption = stavke_->FieldByName("Opis")->AsString();
    const double dug = stavke_->FieldByName("Duguje")->AsFloat();
    const double pot = stavke_->FieldByName("Potrazuje")->AsFloat();
    duguje_->Caption = TekstIznosa(Currency::FromDouble(dug));
    potrazuje_->Caption = TekstIznosa(Currency::FromDouble(pot));
    // Added after both filters, so the card's total matches its printed rows. The sum is a side
    // effect of this handler: running it twice for one item would count the item twice.
    karticaDuguje_ = Dodano(karticaDuguje_, dug);
    karticaPotrazuje_ = Dodano(karticaPotrazuje_, pot);
}

}  // namespace kontaro
