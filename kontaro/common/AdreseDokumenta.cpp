// The address blocks of a printed letter or document: the issuer's block and the recipient's box.
#include "kontaro/common/AdreseDokumenta.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/db/Table.h"
#include "platform/report/RichText.h"

namespace kontaro {

using namespace report;

namespace {

// Builds the issuer's and recipient's blocks as two child bands, the second chained to the first.
// DodajAdrese finds the firm in the partner register, creates all the issuer's controls, and then
// lets a program switch decide whether they are filled from the register or turned off in favour
// of a code list text. The recipient's labels are created without text and handed back in
// AdreseDokumenta, to be filled or cleared through AdresaPartnera. Code list lookups all go
// through PoljeSifrarnika, which moves the shared code list cursor.
constexpr std::uint32_t kSrebrna = 0xC0C0C0;
constexpr double kSirina = 189.8;           // the page body
constexpr double kPolaTrake = kSirina / 2;  // the recipient's move to the right

TQRLabel& Natpis(TQRCustomBand& traka, const std::string& ime, double lijevo, double vrh, double sirina,
                 const TReportFont& font = {"Arial CE", 8})
{
    auto& l = TekstTrake(traka, ime, lijevo, vrh, sirina);
    l.Font = font;
    return l;
}

TQRShape& Pravokutnik(TQRCustomBand& traka, const std::string& ime, double lijevo, double vrh, double sirina,
                      double visina, bool ispunjen)
{
    auto& p = traka.Add<TQRShape>(ime, lijevo, vrh, sirina, visina);
    p.Shape = TShapeType::qrsRectangle;
    p.PenColor = kSrebrna;
    if (ispunjen) p.BrushColor = kSrebrna;
    return p;
}

}  // namespace

std::string PoljeSifrarnika(TTable* sifre, const std::string& popis, int sifra, const char* polje)
{
    // The lookup moves the cursor of sifre, so a caller must not count on its earlier row
    // afterwards. The key is the list's name and then the code, so the cursor's active index has
    // to start with these two fields.
    return sifre->FindKey({Variant(popis), Variant(sifra)}) ? sifre->FieldByName(polje)->AsString() : std::string();
}

// Reads the row p stands on without moving it, so the caller positions the register first. All
// five labels must already exist, since the pointers start as null.
void AdresaPartnera::Popuni(TTable* p, TTable* sifre)
{
    naziv->Caption = p->FieldByName("Naziv")->AsString();
    ulica->Caption = p->FieldByName("Ulica")->AsString();
    mjesto->Caption = p->FieldByName("Ptt")->AsString() + " " + p->FieldByName("Mjesto")->AsString();
    zemlja->Caption = PoljeSifrarnika(sifre, "zemlja", int(p->FieldByName("Zemlja")->AsInteger()), "Naziv");
    maticniBroj->Caption = "Matični broj: " + p->FieldByName("Maticni_broj")->AsString();
}

void AdresaPartnera::Isprazni()
{
    for (TQRLabel* l : {naziv, ulica, mjesto, zemlja, maticniBroj}) l->Caption.clear();
}

AdreseDokumenta DodajAdrese(TQuickRep& izvjestaj, TQRCustomBand& roditelj, TTable* partneri, TTable* sifre,
                            bool oznakaObveznika)
{
    AdreseDokumenta a;
    // A range left on the cursor could hide the firm's row, and the key below is a single partner
    // number, so range and index are reset before the search. The register then stays on the
    // firm's row, which the code below reads.
    partneri->CancelRange();
    partneri->SetIndexName("");
    const bool firma = partneri->FindKey({Variant(TekstUBroj(TekuciPartner))});
    if (firma) a.mjestoFirme = partneri->FieldByName("Mjesto")->AsString();

    a.rbAdresa1 = &izvjestaj.AddChildBand(roditelj, "rbAdresa1", 46.5);
    auto& b = *a.rbAdresa1;
    Pravokutnik(b, "shAdresa1", 0, 4.6, 95.2, 27.8, true);
    // The labels are matched to the fields of AdresaPartnera by position. All are of one type, so
    // a changed order would still compile and print, say, the street in place of the town.
    AdresaPartnera posiljalac{&Natpis(b, "lbNaziv1", 0.9, 5.7, 92.2, {"Arial CE", 12, true, true}),
                              &Natpis(b, "lbUlica1", 0.9, 10.8, 92.2),
                              &Natpis(b, "lbMjesto1", 0.9, 17.2, 92.2),
                              &Natpis(b, "lbZemlja1", 0.9, 20.9, 92.2),
                              &Natpis(b, "lbMaticniBroj1", 0.9, 26.9, 92.2)};
    posiljalac.naziv->Height = 5.5;
    auto& ziro = Natpis(b, "lbZiroRacun1", 96.6, 22.9, 92.2, {"Arial CE", 8, true});
    auto& telefon = Natpis(b, "lbTelefon1", 96.6, 27.3, 92.2);
    // Without the mark the pointer in the result stays null, so users of it must test it. The
    // label is made before the switch is read, so the loop that disables the band's controls
    // covers it too.
    if (oznakaObveznika) {
        a.lbPorezni_obveznik = &Natpis(b, "lbPorezni_obveznik", 96.6, 0.5, 93.2, {"Arial CE", 8, true});
        a.lbPorezni_obveznik->Alignment = TAlignment::taRightJustify;
        if (firma)
            a.lbPorezni_obveznik->Caption = PoljeSifrarnika(
                sifre, "porezni_obveznik", int(partneri->FieldByName("Porezni_obveznik")->AsInteger()), "Skr_naziv");
    }
    auto& crta = b.Add<TQRShape>("QRShape1", 0, 32.2, 189.6, 0.3);
    crta.Shape = TShapeType::qrsHorLine;
    crta.PenColor = kSrebrna;
    auto& tekst = b.Add<TQRRichText>("tekstAdresa1", 0, 34.0, kSirina, 11.5);
    tekst.Font = TReportFont{"Arial CE", 8};
    tekst.Enabled = false;

    const int tip = int(CitajPrekidac("prog_tip_adrese_posiljaoca", "broj").AsInteger());
    if (tip == 0) {
        if (firma) {
            posiljalac.Popuni(partneri, sifre);
            ziro.Caption = "Žiro-račun: " + partneri->FieldByName("Ziro_racun1")->AsString();
            telefon.Caption = "Tel. " + partneri->FieldByName("Telefon")->AsString();
        }
    } else {
        // A text of the code list in place of the register's record, or an empty block.
        for (const auto& c : b.Controls()) c->Enabled = false;
        // The loop above also disabled the rich text, hence it is enabled again here. It moves
        // from 34.0 to the top because nothing above it prints any more, and the band takes its
        // height after the text is set. For other values the band keeps its 46.5.
        if (tip == 1 || tip == 2) {
            tekst.Enabled = true;
            tekst.Top = 0;
            tekst.Lines = PoljeSifrarnika(sifre, "tekst_adresa_posiljaoca", tip, "Tekst");
            b.Height = tekst.Height;
        }
    }

    // The parent is the issuer's band, not roditelj, which keeps the recipient below the issuer.
    a.rbAdresa2 = &izvjestaj.AddChildBand(b, "rbAdresa2", 34.6);
    auto& p = *a.rbAdresa2;
    const bool desno = int(CitajPrekidac("prog_polozaj_adrese_primaoca", "broj").AsInteger()) == 1;
    // On the right the box runs from 94.9 to 189.5, inside the 189.8 body, and the place and date
    // take 0 to 76.9. Otherwise the box ends at 94.6 and the place and date run from 112.9 to
    // 189.8. Moving one without the other would make them overlap.
    const double x = desno ? kPolaTrake : 0;
    Pravokutnik(p, "shapeAdresa2", x, 0.9, 94.6, 27.6, false);
    a.primalac = {&Natpis(p, "lbNaziv2", x + 0.7, 1.5, 92.6, {"Arial CE", 12, true}),
                  &Natpis(p, "lbUlica2", x + 0.9, 6.6, 92.6),
                  &Natpis(p, "lbMjesto2", x + 0.9, 12.8, 92.6),
                  &Natpis(p, "lbZemlja2", x + 0.9, 17.0, 92.6),
                  &Natpis(p, "lbMaticniBroj2", x + 0.9, 23.4, 92.6)};
    a.primalac.naziv->Height = 5.5;
    a.lbMjestoDatum = &Natpis(p, "lbMjestoDatum", desno ? 0 : 112.9, 25.4, 76.9, {"Arial CE", 8, true});
    return a;
}

}  // namespace kontaro
