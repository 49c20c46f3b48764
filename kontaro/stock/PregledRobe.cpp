// The warehouse list, the article and document columns and the journal's
// turnover of the stock's browse windows.
#include "kontaro/stock/PregledRobe.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/NavigatorPregleda.h"
#include "kontaro/common/OkvirPregleda.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/data/VrsteDokumenataRobe.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/TablePass.h"

namespace kontaro {

// Builds the selection and search controls of the stock windows and works out the texts and sums
// their grids show. The free functions act on the controls and tables handed to them. TIzracunRobe
// looks things up on its own cursors, so filling a row does not move the caller's dataset; its
// Izracunaj methods read a row's keys, call the smaller look-ups and write the cf columns back.
// Heads are held on two cursors because they are searched by two different keys. A look-up leaves
// its cursor on the row found, so a table it returns holds good only until the next search on it.
IzborSkladista NapraviIzborSkladista(TForm* forma, TWinControl* panel)
{
    IzborSkladista s{};
    auto* lbSkladiste = MakeControl<TLabel>(forma, panel, "lbSkladiste", 8, 6, 70, 13);
    lbSkladiste->SetCaption("&Skladište:");
    s.cbSkladiste = MakeControl<TComboBox>(forma, panel, "cbSkladiste", 8, 22, 200, 21);
    // The user can pick but not type, so the chosen text is one that was added to the list.
    // OdabranoSkladiste relies on that when it cuts the code out of the text.
    s.cbSkladiste->Style = csDropDownList;
    lbSkladiste->FocusControl = s.cbSkladiste;
    s.btSkladiste = TipkaPregleda(forma, panel, "btSkladiste", "...", 212, 20, "Poslovne jedinice", 24);
    s.btSkladiste->OnClick = [](TObject*) { Pozovi1500500Jedinice("meni"); };
    return s;
}

TrakaTrazenja NapraviTrakuTrazenja(TForm* forma, int vrh, std::initializer_list<const char*> nacini, TDataSource* izvor)
{
    TrakaTrazenja t{};
    t.panel = MakeControl<TPanel>(forma, forma, "paTrazi", 0, vrh, forma->Width(), 34);
    // Aligned to the top, the panel follows the form's width; the width given at creation is only
    // a starting value.
    t.panel->Align = alTop;
    t.panel->SetCaption("");
    auto* lbTrazi = MakeControl<TLabel>(forma, t.panel, "lbTrazi", 8, 10, 40, 13);
    lbTrazi->SetCaption("&Traži:");
    t.edTrazi = MakeControl<TEdit>(forma, t.panel, "edTrazi", 50, 6, 200, 21);
    t.edTrazi->SetHint("Upisivanjem pojedinih znakova će se pretraživati podaci");
    t.edTrazi->ShowHint = true;
    lbTrazi->FocusControl = t.edTrazi;
    t.cbTrazi = MakeControl<TComboBox>(forma, t.panel, "cbTrazi", 256, 6, 130, 21);
    t.cbTrazi->Style = csDropDownList;
    // The items keep the order of `nacini`. A window that passes the chosen index on to
    // TraziArtikl must list name, code and catalogue number in that order.
    for (const char* n : nacini) t.cbTrazi->Items().Add(n);
    t.navigator = NavigatorPregleda(forma, t.panel, "DBNavigator1", 400, 4);
    t.navigator->SetDataSource(izvor);
    return t;
}

// Works in two steps: the nearest match is sought on `trazi`, which may change its index freely,
// and `roba` is then moved by the exact code found. The order and filter of the visible list
// therefore stay as they are while the user types.
void TraziArtikl(TTable* trazi, TTable* roba, int nacin, const std::string& tekst)
{
    try {
        if (trazi->IsEmpty()) return;
        switch (nacin) {
            case 0: NadjiNajblizi(trazi, "naziv", {Variant(tekst)}); break;
            // StrToInt throws on text such as "12a" or an empty edit; the catch below ends the
            // search before `roba` is touched.
            case 1: NadjiNajblizi(trazi, "", {Variant(StrToInt(Trim(tekst)))}); break;
            case 2: NadjiNajblizi(trazi, "katbroj", {Variant(tekst)}); break;
            default: return;
        }
        // At the end of the table there is no row whose code could be taken over, so `roba` is
        // left alone.
        if (!trazi->Eof()) roba->Locate("Sifra", {trazi->FieldByName("Sifra")->Value()});
    } catch (const std::exception&) {
        // a code that is no number, or an article the filter hides: the list stays
    }
}

void FiltrirajArtikle(const std::function<void()>& posao)
{
    CekajProzor("otvori", {"Filtriranje artikala..."});
    try {
        posao();
    } catch (...) {
        // The window has to be closed on this path too, or it would stay open over the failed
        // filter; the rethrow hands the same exception to the caller.
        CekajProzor("zatvori", {});
        throw;
    }
    CekajProzor("zatvori", {});
}

bool NapuniSkladista(TComboBox* skladista, TTable* jedinice)
{
    // Items are added to whatever the list already holds. The count check and the choice of the
    // first item below speak of this register only if the list comes in empty.
    for (jedinice->First(); !jedinice->Eof(); jedinice->Next())
        if (jedinice->FieldByName("Tip")->AsInteger() == 2)
            skladista->Items().Add(jedinice->FieldByName("Sifra")->AsString() + " " +
                                   jedinice->FieldByName("Naziv")->AsString());
    if (skladista->Items().Count() == 0) {
        PorukaDlg({"Obavijest", ""},
                  {"OK"},
                  "Nema otvorenih poslovnih jedinica tipa skladište.\r\nOtvorite nova skladišta u šifrarnicima -> "
                  "poslovne jedinice.");
        return false;
    }
    skladista->SetItemIndex(0);
    return true;
}

int OdabranoSkladiste(TComboBox* skladista)
{
    if (skladista->ItemIndex() < 0) return 0;
    const std::string stavka = skladista->Items()[skladista->ItemIndex()];
    // For "12 Centrala" the blank is at position 2, so "12" is cut out and 12 returned. In a text
    // without a blank, find gives npos and the whole text is taken as the code.
    return TekstUBroj(stavka.substr(0, stavka.find(' ')));
}

void IzracunajArtikl(TDataSet& roba, TTable* vri_sif, TTable* porPromet)
{
    const std::int64_t tip = roba.FieldByName("Tip")->AsInteger();
    // Types other than 1 and 6 get an empty text, which also clears what the column held before.
    roba.FieldByName("cfTip")->SetAsString(tip == 1 ? "Artikl" : tip == 6 ? "Usluga" : "");
    std::string jedmj;
    // The null test comes first so that an article without a unit never starts a search; `jedmj`
    // then stays empty and is still written.
    if (!roba.FieldByName("Jedmj")->IsNull() &&
        vri_sif->FindKey({Variant("jedinice_mjera"), roba.FieldByName("Jedmj")->Value()}))
        jedmj = vri_sif->FieldByName("Skr_naziv")->AsString();
    roba.FieldByName("cfJedmj")->SetAsString(jedmj);
    std::string porez;
    // Code 3 with a rate of 25 becomes "3 25%"; the format shows decimals only where the rate has
    // them, two at the most.
    if (!roba.FieldByName("Porez")->IsNull() && porPromet->FindKey({roba.FieldByName("Porez")->Value()}))
        porez = porPromet->FieldByName("Sifra")->AsString() + " " +
                FormatFloat("0.##", porPromet->FieldByName("Stopa")->AsFloat()) + "%";
    roba.FieldByName("cfPorez")->SetAsString(porez);
}

Currency IznosStavkeRobe(int dokumTem, double ulaz, double izlaz, double cijena, double staraCijena)
{
    // With Ulaz 10, Cijena 12.5 and StaraCijena 10, voucher 55 gives 10 x 2.5 = 25 and ignores
    // Izlaz. With another voucher, Izlaz 4 at the same price gives 50 and Ulaz is ignored. The
    // product is formed in double and rounded once, on conversion.
    return Currency::FromDouble(dokumTem == 55 ? ulaz * (cijena - staraCijena) : izlaz * cijena);
}

// --- the heads' and lines' columns -------------------------------------------

TIzracunRobe::TIzracunRobe()
{
    OtvoriTablice({glave_.taDnerob, glave_.taStavrob, storna_.taDnerob}, PutGodine);
    OtvoriTablice({glave_.taJedinice, glave_.taRoba}, PutSkupnePar);
    OtvoriTablice({glave_.taVri_sif, glave_.taPartneri}, PutSkupne);
    glave_.taStavrob->SetIndexName("knjizenje_redbr");
    // This index makes FindKey in Storniran compare with the posting a head reverses. On the index
    // of glave_.taDnerob the same search would only tell that the posting itself exists.
    storna_.taDnerob->SetIndexName("knjstornirano");
}

void TIzracunRobe::Osvjezi()
{
    for (TTable* t : {glave_.taDnerob,
                      glave_.taStavrob,
                      storna_.taDnerob,
                      glave_.taJedinice,
                      glave_.taRoba,
                      glave_.taVri_sif,
                      glave_.taPartneri})
        t->Refresh();
}

bool TIzracunRobe::Storniran(const Variant& knjizenje)
{
    // The null test matters: a row without a posting number must not be searched for among the
    // heads.
    return !knjizenje.IsNull() && storna_.taDnerob->FindKey({knjizenje});
}

TTable* TIzracunRobe::Glava(const Variant& knjizenje)
{
    return !knjizenje.IsNull() && glave_.taDnerob->FindKey({knjizenje}) ? glave_.taDnerob : nullptr;
}

std::string TIzracunRobe::Dokument(int vrsta, int mskl01)
{
    TTable* v = glave_.taVri_sif;
    std::string naziv = std::to_string(vrsta);
    if (v->FindKey({Variant("dokum_rob"), Variant(vrsta)})) naziv = v->FieldByName("Naziv")->AsString();
    // The suffix is added after the look-up, so it also follows the bare number: without an entry
    // in the list the text is "5 izlaza" or "5 ulaza".
    if (vrsta == kMedjuskladisnica) naziv += mskl01 == 0 ? " izlaza" : " ulaza";
    return naziv;
}

std::string TIzracunRobe::Partner(int vrsta, int mskl01, const Variant& partner, bool strana)
{
    if (partner.IsNull()) return "";
    // The kind decides which register the number belongs to. The same number may exist in both, so
    // a wrong choice here would show an unrelated name without any error.
    const bool jedinica = vrsta == 12 || vrsta == 14 || vrsta == kMedjuskladisnica;
    TTable* t = jedinica ? glave_.taJedinice : glave_.taPartneri;
    std::string tekst = partner.AsString();
    if (t->FindKey({partner})) tekst += " " + t->FieldByName("Naziv")->AsString();
    // The word describes the other side: when the goods leave (Mskl01 0) the named unit receives
    // them. Unit 7 "Centar" gives "Prima 7 Centar", or "Prima 7" when it has no row.
    if (strana && vrsta == kMedjuskladisnica) tekst = (mskl01 == 0 ? "Prima " : "Daje ") + tekst;
    return tekst;
}

Currency TIzracunRobe::IznosDokumenta(const Variant& knjizenje, int dokumTem)
{
    Currency iznos;
    if (knjizenje.IsNull()) return iznos;
    TTablePass p(*glave_.taStavrob, "knjizenje_redbr");
    p.SetRange({knjizenje});
    // Column positions are fetched once before the loop, so that the rows are read without a
    // search by name.
    const int ulaz = p.Field("Ulaz"), izlaz = p.Field("Izlaz"), cijena = p.Field("Cijena"),
              stara = p.Field("StaraCijena");
    while (p.Next())
        iznos = iznos + IznosStavkeRobe(dokumTem, p.Float(ulaz), p.Float(izlaz), p.Float(cijena), p.Float(stara));
    return iznos;
}

void TIzracunRobe::IzracunajGlavu(TDataSet& d)
{
    try {
        const Variant knjizenje = d.FieldByName("Knjizenje")->Value();
        const int vrsta = int(d.FieldByName("Dokument")->AsInteger());
        const int mskl01 = int(d.FieldByName("Mskl01")->AsInteger());
        // The columns are filled one after another; if a look-up throws, those already set keep
        // their text and only the rest stay unset.
        d.FieldByName("cfStorniran")->SetAsString(Storniran(knjizenje) ? "DA" : "");
        d.FieldByName("cfDokument")->SetAsString(Dokument(vrsta, mskl01));
        d.FieldByName("cfPartner")->SetAsString(Partner(vrsta, mskl01, d.FieldByName("Partner")->Value(), false));
        d.FieldByName("cfIznos")->SetAsString(
            FormatIznosa(IznosDokumenta(knjizenje, int(d.FieldByName("DokumTem")->AsInteger()))));
    } catch (const std::exception&) {
        // a register that cannot be read leaves the column empty
    }
}

void TIzracunRobe::IzracunajStavkuKartice(TDataSet& d)
{
    try {
        const Variant knjizenje = d.FieldByName("Knjizenje")->Value();
        // Set before the head is sought, so a line without a head still shows its mark. Storniran
        // searches on storna_ and does not disturb the cursor Glava returns.
        d.FieldByName("cfStorniran")->SetAsString(Storniran(knjizenje) ? "DA" : "");
        TTable* g = Glava(knjizenje);
        if (!g) return;
        const int vrsta = int(g->FieldByName("Dokument")->AsInteger());
        const int mskl01 = int(g->FieldByName("Mskl01")->AsInteger());
        const int dokumTem = int(g->FieldByName("DokumTem")->AsInteger());
        const Variant partner = g->FieldByName("Partner")->Value();
        d.FieldByName("cfGodina")->SetAsString(g->FieldByName("Godina")->AsString());
        d.FieldByName("cfBroj")->SetAsString(g->FieldByName("Broj")->AsString());
        d.FieldByName("cfOpisknj")->SetAsString(g->FieldByName("Opisknj")->AsString());
        d.FieldByName("cfIznos")->SetAsString(FormatIznosa(IznosStavkeRobe(dokumTem,
                                                                           d.FieldByName("Ulaz")->AsFloat(),
                                                                           d.FieldByName("Izlaz")->AsFloat(),
                                                                           d.FieldByName("Cijena")->AsFloat(),
                                                                           d.FieldByName("StaraCijena")->AsFloat())));
        d.FieldByName("cfDokument")->SetAsString(Dokument(vrsta, mskl01));
        // Copy counts from 1, so the text is cut after 60, the direction word included.
        d.FieldByName("cfPartner")->SetAsString(Copy(Partner(vrsta, mskl01, partner, true), 1, 60));
    } catch (const std::exception&) {
        // a register that cannot be read leaves the column empty
    }
}

void TIzracunRobe::IzracunajStavkuDokumenta(TDataSet& d, int dokumTem)
{
    try {
        const Variant sifra = d.FieldByName("Sifra")->Value();
        // The bare code is the fallback when the article has no row; a null code leaves both texts
        // empty, while the value below is still worked out.
        std::string artikl = sifra.IsNull() ? std::string() : sifra.AsString();
        std::string jedmj;
        TTable* r = glave_.taRoba;
        if (!sifra.IsNull() && r->FindKey({sifra})) {
            artikl += " " + r->FieldByName("Naziv")->AsString();
            if (!r->FieldByName("Jedmj")->IsNull() &&
                glave_.taVri_sif->FindKey({Variant("jedinice_mjera"), r->FieldByName("Jedmj")->Value()}))
                jedmj = glave_.taVri_sif->FieldByName("Skr_naziv")->AsString();
        }
        d.FieldByName("cfSifra")->SetAsString(Copy(artikl, 1, 60));
        d.FieldByName("cfJedmj")->SetAsString(jedmj);
        // `dokumTem` comes from the caller because the lines of one document share one head; no
        // head is sought per line here.
        d.FieldByName("cfIznos")->SetAsString(FormatIznosa(IznosStavkeRobe(dokumTem,
                                                                           d.FieldByName("Ulaz")->AsFloat(),
                                                                           d.FieldByName("Izlaz")->AsFloat(),
                                                                           d.FieldByName("Cijena")->AsFloat(),
                                                                           d.FieldByName("StaraCijena")->AsFloat())));
    } catch (const std::exception&) {
        // a register that cannot be read leaves the column empty
    }
}

// --- the journal's turnover ------------------------------------------------------

PrometDnevnikaRobe ZbrojiDnevnikRobe(TTable& dnerob, TTable& stavrob, int skladiste,
                                     const std::function<void(const PrometDnevnikaRobe&)>& napredak)
{
    PrometDnevnikaRobe promet;
    // The outer pass walks the heads and the inner one is given a new range for each, so the two
    // tables must be separate cursors. Both are moved by the run.
    TTablePass glave(dnerob, "skladiste_knjizenje");
    glave.SetRange({Variant(skladiste)});
    TTablePass stavke(stavrob, "knjizenje_redbr");
    const int knjizenje = glave.Field("Knjizenje");
    const int ulaz = stavke.Field("Ulaz"), izlaz = stavke.Field("Izlaz"), cijena = stavke.Field("Cijena"),
              stara = stavke.Field("StaraCijena");
    while (glave.Next()) {
        stavke.SetRange({glave.Value(knjizenje)});
        while (stavke.Next()) {
            const double c = stavke.Float(cijena);
            // Debit and credit are both added for each line, whatever the voucher kind, unlike in
            // IznosStavkeRobe. Ulaz 10 at 12.5 with an old price of 10 adds 25 to the debit, and
            // Izlaz 0 adds nothing to the credit.
            promet.duguje = Dodano(promet.duguje, stavke.Float(ulaz) * (c - stavke.Float(stara)));
            promet.potrazuje = Dodano(promet.potrazuje, stavke.Float(izlaz) * c);
        }
        // Counted after the inner loop, so `napredak` sees only whole documents; a document
        // without lines counts as well.
        ++promet.dokumenata;
        if (napredak) napredak(promet);
    }
    return promet;
}

}  // namespace kontaro
