// The journal of the general ledger ("Dnevnik glavne knjige").
#include "kontaro/ledger/_2000101DnegkRepDnevnik.h"

#include "platform/base/DateFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Lays out the journal as bands driven by the head table: the detail band prints a head, the
// subdetail band pulls its items one by one, the group footer prints the posting's sums and the
// summary those of the report. The constructor opens the tables, sets range and order, and ties
// the bands to the handlers. The handlers share the cursor of the items, the running sums and
// ispisanaGlava_, which tells the subdetail and the footer whether the current head was printed.
// The head handler must run first for each posting, since it places the item cursor and clears the
// posting's sums.
Tfm2000101DnegkRepDnevnik::Tfm2000101DnegkRepDnevnik(const UvjetiDnevnika& u)
    : TIzvjestajGlavneKnjige(u),
      u_(u),
      glave_(podaci_.taDneGk),
      stavke_(podaci_.taStavGk),
      redovi_(glave_)
{
    OtvoriTablice({glave_, stavke_}, PutGodine);
    OtvoriTablicu(podaci_.taPartneri, PutSkupne);
    if (u.redoslijed == 1) {
        glave_->SetIndexName("datum");
        glave_->SetRange({Variant::FromDateTime(u.datumi.od)}, {Variant::FromDateTime(u.datumi.do_)});
        okvir.kriterij->Caption = "Kriterij ispisa prema datumu: od " + u.datumi.odTekst + " do " + u.datumi.doTekst;
    } else {
        // No index is named here, so the range applies to the primary index, which runs by posting
        // number.
        glave_->SetRange({Variant(u.knjizenja.od)}, {Variant(u.knjizenja.do_)});
        okvir.kriterij->Caption =
            "Kriterij ispisa prema knjiženju: od " + u.knjizenja.odTekst + " do " + u.knjizenja.doTekst;
    }
    okvir.kriterij->Name = "lbKriterijIspisa";
    RedKriterija("lbKriterijDokument", 16, u.samoDokument ? "Dokument: " + u.nazivDokumenta : "");
    // This index keeps a posting's items together and in line order; the subdetail depends on it,
    // because it stops at the first row of another posting.
    stavke_->SetIndexName("knjizenje_redbr");

    Stupci({{{"Knjiž.", 0, 14, false}, {"Dokument", 16, 80, false}, {"Datum", 98, 20, false}},
            {{"Rb.", 0, 8, true},
             {"Konto", 10, 50, false},
             {"Opis stavke", 62, 66, false},
             {"Duguje", 128, 30, true},
             {"Potražuje", 160, 30, true}}});

    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    qrReport.Zoom = 120;
    auto& grupa = qrReport.AddGroup("rbGroup", 0, "");
    // The key is the posting number, so each head forms its own group and gets its own footer.
    grupa.KeyOf = [this] { return glave_->FieldByName("Knjizenje")->AsString(); };

    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 6);
    detail.Font = TReportFont{"Arial CE", 9, true};
    knjizenje_ = &TekstTrake(detail, "knjizenje", 0, 1, 14);
    dokument_ = &Prelomljen(TekstTrake(detail, "dokument", 16, 1, 80));
    datum_ = &TekstTrake(detail, "datum", 98, 1, 20);
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };

    auto& sub = qrReport.AddSubDetail("rbSubDetail", 4.5, &detail);
    sub.Font = TReportFont{"Arial CE", 8};
    redbr_ = &TekstTrake(sub, "redbr", 0, 0, 8, "", true);
    konto_ = &Prelomljen(TekstTrake(sub, "konto", 10, 0, 50));
    opis_ = &Prelomljen(TekstTrake(sub, "opis", 62, 0, 65));
    duguje_ = &TekstTrake(sub, "duguje", 128, 0, 30, "", true);
    potrazuje_ = &TekstTrake(sub, "potrazuje", 160, 0, 30, "", true);
    sub.OnNeedData = [this](TQRSubDetail&, bool& jos) { rbSubDetailNeedData(jos); };

    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 6);
    podnozje.KeepWithPrevious = true;  // a total never heads a page alone
    grupa.FooterBand = &podnozje;
    podnozje.Font = TReportFont{"Arial CE", 8, true};
    CrtaTrake(podnozje, 0.3, okvir.sirina);
    TekstTrake(podnozje, "qrlUkupnoKnjizenje", 62, 1, 60, "Ukupno knjiženje");
    auto* dug = &TekstTrake(podnozje, "lbKnjizenjeDuguje", 128, 1, 30, "", true);
    auto* pot = &TekstTrake(podnozje, "lbKnjizenjePotrazuje", 160, 1, 30, "", true);
    podnozje.BeforePrint = [this, dug, pot](TQRCustomBand&, bool& ispisi) {
        // A head left out by the document filter must not leave a total behind, so its footer is
        // suppressed too.
        ispisi = ispisanaGlava_;
        dug->Caption = TekstIznosa(knjizenjeDuguje_);
        pot->Caption = TekstIznosa(knjizenjePotrazuje_);
    };

    auto& summary = qrReport.AddBand(TQRBandType::rbSummary, "rbSummary", 8);
    summary.KeepWithPrevious = true;  // a total never heads a page alone
    summary.Font = TReportFont{"Arial CE", 9, true};
    CrtaTrake(summary, 0.5, okvir.sirina);
    TekstTrake(summary, "qrlUkupnoIzvjestaj", 62, 2, 60, "Ukupno za izvještaj");
    auto* idug = &TekstTrake(summary, "lbIzvjestajDuguje", 128, 2, 30, "", true);
    auto* ipot = &TekstTrake(summary, "lbIzvjestajPotrazuje", 160, 2, 30, "", true);
    summary.BeforePrint = [this, idug, ipot](TQRCustomBand&, bool&) {
        idug->Caption = TekstIznosa(izvjestajDuguje_);
        ipot->Caption = TekstIznosa(izvjestajPotrazuje_);
    };

    // The report sums are cleared at the start of each run, so laying the report out again does
    // not add to the sums of the run before.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        izvjestajDuguje_ = izvjestajPotrazuje_ = Currency();
        ispisanaGlava_ = false;
    };
}

void Tfm2000101DnegkRepDnevnik::rbDetailBeforePrint(bool& ispisi)
{
    // The range knows nothing of the document code, so heads of other codes are dropped here.
    // Clearing the flag also silences their items and footer.
    if (u_.samoDokument && glave_->FieldByName("Dokument")->AsInteger() != u_.dokument) {
        ispisi = false;
        ispisanaGlava_ = false;
        return;
    }
    const auto broj = [this](const char* polje) { return glave_->FieldByName(polje)->AsInteger(); };
    const auto knjizenje = broj("Knjizenje");
    knjizenje_->Caption = std::to_string(knjizenje);
    dokument_->Caption = NazivDokumenta(int(broj("Dokument"))) + " " + std::to_string(broj("Broj")) + "/" +
                         std::to_string(broj("Godina"));
    datum_->Caption = DateToStr(glave_->FieldByName("Datum")->AsDateTime());
    // The key has only the first field of the index, so the cursor lands on the posting's first
    // item. If it has none, the cursor stands on a later posting or at the end, and the subdetail
    // prints nothing.
    stavke_->FindNearest({Variant(knjizenje)});
    knjizenjeDuguje_ = knjizenjePotrazuje_ = Currency();
    ispisanaGlava_ = true;
}

void Tfm2000101DnegkRepDnevnik::rbSubDetailNeedData(bool& jos)
{
    // The flag and the end of the table are tested before the item's number is read.
    jos = ispisanaGlava_ && !stavke_->Eof() &&
          stavke_->FieldByName("Knjizenje")->AsInteger() == glave_->FieldByName("Knjizenje")->AsInteger();
    if (!jos) return;
    redbr_->Caption = stavke_->FieldByName("Redbr")->AsString();
    const std::string opis = stavke_->FieldByName("Opis")->AsString();
    const auto tip = stavke_->FieldByName("Kd_tip")->AsInteger();
    // Items of kind 1 or 2 carry their partner before the description. Partner 15 gives "K 15
    // Name, text" when found and "K 15 text" when not, so the code is still printed.
    if (tip == 1 || tip == 2) {
        const std::string prefiks = tip == 1 ? "K " : "D ";
        const auto partner = stavke_->FieldByName("Kd_partner")->AsInteger();
        TTable* p = podaci_.taPartneri;
        opis_->Caption = p->FindKey({Variant(partner)}) ? prefiks + p->FieldByName("Sifra")->AsString() + " " +
                                                              p->FieldByName("Naziv")->AsString() + ", " + opis
                                                        : prefiks + std::to_string(partner) + " " + opis;
    } else {
        opis_->Caption = opis;
    }
    const double dug = stavke_->FieldByName("Duguje")->AsFloat();
    const double pot = stavke_->FieldByName("Potrazuje")->AsFloat();
    duguje_->Caption = TekstIznosa(Currency::FromDouble(dug));
    potrazuje_->Caption = TekstIznosa(Currency::FromDouble(pot));
    konto_->Caption = KontoINaziv(stavke_->FieldByName("Konto")->AsString());
    // Posting and report sums grow only with items that are printed, so under a document filter
    // the report total covers that document alone.
    knjizenjeDuguje_ = Dodano(knjizenjeDuguje_, dug);
    knjizenjePotrazuje_ = Dodano(knjizenjePotrazuje_, pot);
    izvjestajDuguje_ = Dodano(izvjestajDuguje_, dug);
    izvjestajPotrazuje_ = Dodano(izvjestajPotrazuje_, pot);
    // The step to the next item comes last, after its fields are read. Without it the band would
    // be offered the same row without end.
    stavke_->Next();
}

}  // namespace kontaro
