// Which documents of a partner are open on a date, written into the pair of work tables an
// open-item report prints from.
#include "kontaro/subledger_reports/OtvoreneStavke.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/subledger_reports/Konvencije.h"
#include "kontaro/subledger_reports/RadneTablice.h"
#include "platform/db/Table.h"
#include "platform/db/TablePass.h"

#include <algorithm>
#include <tuple>

namespace kontaro {

namespace {

// Works out what each partner still has open and queues the rows for the work tables. The first
// call of Partner or PartnerDospijeca loads documents and matchings into memory, and later
// questions are answered from there. Each of the two runs between Pocni and Zavrsi, with Upisi
// queuing rows under the partner in hand. The caller must finish with Dovrsi, or the last queued
// rows are not written. Amounts are compared in fixed point, so "paid in full" is an exact
// equality.
Currency Fiksno(double iznos)
{
    return Dodano(Currency(), iznos);
}

// Compares the pairs of a sorted array by their keys alone.
struct PoKljucu {
    template <class T>
    bool operator()(const std::pair<int, T>& a, const std::pair<int, T>& b) const
    {
        return a.first < b.first;
    }
    // equal_range compares element with key and key with element, so it needs both mixed forms
    // besides the one used for sorting.
    template <class T>
    bool operator()(const std::pair<int, T>& a, int b) const
    {
        return a.first < b;
    }
    template <class T>
    bool operator()(int a, const std::pair<int, T>& b) const
    {
        return a < b.first;
    }
};

template <class T>
void Poredaj(std::vector<std::pair<int, T>>& v)
{
    // Stable, so entries under one key keep the order they were read in, which is the order a
    // document's payments are written in.
    std::stable_sort(v.begin(), v.end(), PoKljucu());
}

// The elements of a sorted array under a key, in the order they were read.
template <class T>
auto Pod(const std::vector<std::pair<int, T>>& v, int kljuc)
{
    // The array must have been through Poredaj; an unknown key gives two equal iterators.
    return std::equal_range(v.begin(), v.end(), kljuc, PoKljucu());
}

// A partner's document with its place in "par_dokument_godina_broj" under
// the partner and kind: year and number (a null first), then the row.
struct UIndeksu {
    bool imaGodinu;
    int godina;
    bool imaBroj;
    int broj;
    std::int64_t red;
    bool operator<(const UIndeksu& o) const
    {
        // A null number reads as 0, and the flag before it keeps it ahead of a real 0. The row
        // settles documents with the same year and number.
        return std::tie(imaGodinu, godina, imaBroj, broj, red) <
               std::tie(o.imaGodinu, o.godina, o.imaBroj, o.broj, o.red);
    }
};

}  // namespace

// Reads nothing yet; the side and the work tables are held by reference and must outlive the
// object.
TOtvoreneStavke::TOtvoreneStavke(const StranaIzvjestaja& strana, bool naDan, TDateTime datum, bool zatvorene,
                                 RadneTabliceZatvaranja& radne)
    : strana_(strana),
      naDan_(naDan),
      zatvorene_(zatvorene),
      datum_(datum),
      radne_(radne)
{}

// Takes a snapshot: documents posted afterwards are not seen by this object.
void TOtvoreneStavke::Procitaj()
{
    TData podaci;
    TTable* dokumenti = podaci.Tablica(strana_.dokumenti);
    OtvoriTablicu(dokumenti, PutGodine);
    {
        // In the stored order (no seek into the table per row), each partner's invoices and
        // payments then sorted into the index's order.
        std::unordered_map<int, std::vector<std::pair<UIndeksu, Dokument>>> racuni, uplate;
        TTablePass p(*dokumenti);
        const int knjizenje = p.Field("Knjizenje"), vrsta = p.Field("Dokument"), godina = p.Field("Godina"),
                  broj = p.Field("Broj"), datum = p.Field("Datum"), partner = p.Field("Partner"),
                  iznos = p.Field("Iznos"), godinaRn = p.Field("GodinaRacuna"), brojRn = p.Field("BrojRacuna"),
                  storno = p.Field("BrojStorniranogKnjizenja");
        while (p.Next()) {
            const Dokument d{
                int(p.Int(knjizenje)), int(p.Int(godina)), int(p.Int(broj)), p.Float(datum), p.Float(iznos)};
            // Taken from every row, before the kind is looked at, because matchings and stornos
            // refer to documents by posting number alone.
            datumi_.emplace_back(d.knjizenje, d.datum);
            // The null test matters: a null reads as 0 and would otherwise mark posting 0 as
            // cancelled.
            if (!p.IsNull(storno)) stornirani_.push_back(int(p.Int(storno)));
            if (p.IsNull(vrsta)) continue;
            const std::int64_t v = p.Int(vrsta);
            if ((v == 1 || v == 3) && !p.IsNull(partner))
                (v == 1 ? racuni : uplate)[int(p.Int(partner))].push_back(
                    {{!p.IsNull(godina), d.godina, !p.IsNull(broj), d.broj, p.RowId()}, d});
            // A notice lacking the invoice's year or number cannot be tied to an invoice and is
            // left out.
            if (v == 2 && !p.IsNull(godinaRn) && !p.IsNull(brojRn))
                obavijesti_[{int(p.Int(godinaRn)), int(p.Int(brojRn))}].push_back(d);
        }
        for (auto* po : {&racuni, &uplate})
            for (auto& [sifra, redom] : *po) {
                std::sort(redom.begin(), redom.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                std::vector<Dokument>& u = (po == &racuni ? racuni_ : uplate_)[sifra];
                u.reserve(redom.size());
                for (const auto& r : redom) u.push_back(r.second);
            }
        // Placeno and Storniran search these two arrays by halves, so they must be sorted before
        // the first partner is built.
        Poredaj(datumi_);
        std::sort(stornirani_.begin(), stornirani_.end());
    }
    TTable* zatvaranja = podaci.Tablica(strana_.zatvaranja);
    OtvoriTablicu(zatvaranja, PutGodine);
    TTablePass p(*zatvaranja, "");
    const int rn = p.Field("KnjizenjeRn"), pl = p.Field("KnjizenjePl"), iznos = p.Field("Iznos");
    while (p.Next()) {
        // Each matching is filed twice. Payment 25 matched with 300 to invoice 10 goes under 10 to
        // tell what paid the invoice, and under 25 to tell what the payment has used up.
        if (!p.IsNull(rn)) poRacunu_.push_back({int(p.Int(rn)), {int(p.Int(pl)), p.Float(iznos)}});
        if (!p.IsNull(pl)) poUplati_.push_back({int(p.Int(pl)), {int(p.Int(pl)), p.Float(iznos)}});
    }
    Poredaj(poRacunu_);
    Poredaj(poUplati_);
}

bool TOtvoreneStavke::Storniran(int knjizenje) const
{
    // The storno's own date plays no part: a document reversed after the chosen date is left out
    // as well.
    return std::binary_search(stornirani_.begin(), stornirani_.end(), knjizenje);
}

const std::vector<TOtvoreneStavke::Dokument>& TOtvoreneStavke::Dokumenti(int sifra, int vrsta) const
{
    const auto& po = vrsta == 1 ? racuni_ : uplate_;
    const auto d = po.find(sifra);
    return d == po.end() ? nista_ : d->second;
}

const std::vector<TOtvoreneStavke::Dokument>& TOtvoreneStavke::Obavijesti(int godina, int broj) const
{
    // By the invoice's year and number only, as the ledger ties a notice to its invoice.
    const auto o = obavijesti_.find({godina, broj});
    return o == obavijesti_.end() ? nista_ : o->second;
}

// Appends to `uplate`, so callers pass an empty vector. An invoice of 500 with payments of 300
// before the date and 200 after it gives 300 and one entry; with no date limit it gives 500 and
// both.
Currency TOtvoreneStavke::Placeno(int knjizenje, std::vector<Uplata>& uplate) const
{
    Currency s;
    const auto [od, doo] = Pod(poRacunu_, knjizenje);
    for (auto z = od; z != doo; ++z) {
        const Uplata& u = z->second;
        const auto datum = Pod(datumi_, u.knjizenje);
        if (datum.first == datum.second) continue;  // the payment is gone: it paid nothing
        if (Kasni(datum.first->second)) continue;
        s = Dodano(s, u.iznos);
        uplate.push_back(u);
    }
    return s;
}

void TOtvoreneStavke::Upisi(int godina, int broj, int knjizenje, double iznosRn, double iznosPl)
{
    // The partner comes from the last Pocni, so that must be called first.
    redovi_.push_back({partner_, {godina, broj, knjizenje, iznosRn, iznosPl}});
    ++redovaPartnera_;
}

void TOtvoreneStavke::Pocni(int sifra, const std::string& naziv)
{
    // The ledger is read when the walk reaches its first partner (under the wait window).
    if (!procitano_) Procitaj();
    procitano_ = true;
    partner_ = sifra;
    naziv_ = naziv;
    redovaPartnera_ = 0;
}

void TOtvoreneStavke::Zavrsi()
{
    constexpr std::size_t kRedovaPoUpisu = 1024;
    // A partner without rows does not reach the partner table.
    if (redovaPartnera_ > 0) partneri_.push_back({partner_, naziv_});
    redovaPartnera_ = 0;
    // Tested only between partners, so one partner's rows are never split over two writes: with
    // 1000 rows waiting, a partner adding 50 sends all 1050 together.
    if (redovi_.size() >= kRedovaPoUpisu) Dovrsi();
}

void TOtvoreneStavke::Dovrsi()
{
    // No partners also means no rows, since Zavrsi records every partner that queued some.
    if (partneri_.empty()) return;
    TTable* t = radne_.stavke.Tablica();
    TTable* p = radne_.partneri.Tablica();
    Transakcija upis(t);
    for (const PartnerRedova& pr : partneri_) {
        p->Append();
        p->FieldByName("sifra")->SetAsInteger(pr.sifra);
        p->FieldByName("naziv")->SetAsString(pr.naziv);
        p->Post();
    }
    TField *partner = t->FieldByName("partner"), *godina = t->FieldByName("godinaRn"), *broj = t->FieldByName("brojRn"),
           *knjizenje = t->FieldByName("knjizenje"), *iznosRn = t->FieldByName("iznosRn"),
           *iznosPl = t->FieldByName("iznosPl");
    for (const auto& [sifra, r] : redovi_) {
        t->Append();
        partner->SetAsInteger(sifra);
        godina->SetAsInteger(r.godina);
        broj->SetAsInteger(r.broj);
        knjizenje->SetAsInteger(r.knjizenje);
        iznosRn->SetAsFloat(r.iznosRn);
        iznosPl->SetAsFloat(r.iznosPl);
        t->Post();
    }
    upis.Potvrdi();
    // Emptied only after the write is confirmed, so a further call does not write the same rows
    // again.
    partneri_.clear();
    redovi_.clear();
}

// Unlike Partner, it writes one row per document with the paid sum beside the amount, and the date
// limits only which payments count. The setting for settled invoices is not consulted.
void TOtvoreneStavke::PartnerDospijeca(int sifra, const std::string& naziv)
{
    Pocni(sifra, naziv);
    for (const Dokument& rn : Dokumenti(sifra, 1)) {
        if (Storniran(rn.knjizenje)) continue;
        std::vector<Uplata> uplate;
        const Currency placeno = Placeno(rn.knjizenje, uplate);
        // Only exact equality settles: an invoice of 100 with 120 matched to it stays open.
        bool zatvoren = placeno == Fiksno(rn.iznos);
        struct Obavijest {
            Dokument d;
            Currency placeno;
        };
        std::vector<Obavijest> obavijesti;
        for (const Dokument& o : Obavijesti(rn.godina, rn.broj)) {
            if (Storniran(o.knjizenje)) continue;
            std::vector<Uplata> uplateObavijesti;
            const Currency p = Placeno(o.knjizenje, uplateObavijesti);
            // One open notice keeps the whole group, the paid invoice and its settled notices
            // included.
            if (p != Fiksno(o.iznos)) zatvoren = false;
            obavijesti.push_back({o, p});
        }
        if (zatvoren) continue;
        std::sort(obavijesti.begin(), obavijesti.end(), [](const Obavijest& a, const Obavijest& b) {
            return a.d.knjizenje < b.d.knjizenje;
        });
        // An invoice of 500 with 300 paid gives a single row holding 500 and 300.
        Upisi(rn.godina, rn.broj, rn.knjizenje, rn.iznos, placeno.ToDouble());
        for (const Obavijest& o : obavijesti) Upisi(rn.godina, rn.broj, o.d.knjizenje, o.d.iznos, o.placeno.ToDouble());
    }
    Zavrsi();
}

void TOtvoreneStavke::Partner(int sifra, const std::string& naziv)
{
    Pocni(sifra, naziv);

    // The invoices, by year and number.
    for (const Dokument& rn : Dokumenti(sifra, 1)) {
        if (Storniran(rn.knjizenje)) continue;
        std::vector<Uplata> uplate;
        bool racunZatvoren = Placeno(rn.knjizenje, uplate) == Fiksno(rn.iznos);
        if (zatvorene_) racunZatvoren = false;
        // Comes after the setting for settled invoices and overrides it: an invoice dated later
        // never calls for printing by itself, though an open notice dated in time still brings it
        // in.
        if (Kasni(rn.datum)) racunZatvoren = true;

        // Its notices, in posting order, with their counted matchings.
        struct Obavijest {
            Dokument d;
            std::vector<Uplata> uplate;
        };
        std::vector<Obavijest> obavijesti;
        bool obavijestiZatvorene = true;
        for (const Dokument& d : Obavijesti(rn.godina, rn.broj)) {
            Obavijest o{d, {}};
            if (Storniran(o.d.knjizenje) || Kasni(o.d.datum)) continue;
            // Also fills the notice's payments, which are written below if the group is kept.
            if (Placeno(o.d.knjizenje, o.uplate) != Fiksno(o.d.iznos)) obavijestiZatvorene = false;
            obavijesti.push_back(std::move(o));
        }
        std::sort(obavijesti.begin(), obavijesti.end(), [](const Obavijest& a, const Obavijest& b) {
            return a.d.knjizenje < b.d.knjizenje;
        });
        // Without notices the second flag is still true, so the invoice alone decides.
        if (racunZatvoren && obavijestiZatvorene) continue;

        // Amounts and payments go into separate rows here: 500 with 300 paid gives one row of 500
        // and 0, then one of 0 and 300 under the payment's posting.
        Upisi(rn.godina, rn.broj, rn.knjizenje, rn.iznos, 0);
        for (const Uplata& u : uplate) Upisi(rn.godina, rn.broj, u.knjizenje, 0, u.iznos);
        for (const Obavijest& o : obavijesti) {
            Upisi(rn.godina, rn.broj, o.d.knjizenje, o.d.iznos, 0);
            for (const Uplata& u : o.uplate) Upisi(rn.godina, rn.broj, u.knjizenje, 0, u.iznos);
        }
    }

    // What the partner's payments dated up to the date keep unmatched.
    for (const Dokument& pl : Dokumenti(sifra, 3)) {
        if (Storniran(pl.knjizenje) || Kasni(pl.datum)) continue;
        Currency s;
        const auto [od, doo] = Pod(poUplati_, pl.knjizenje);
        // No date test is needed per matching, because all of them belong to this payment, whose
        // date has just passed.
        for (auto z = od; z != doo; ++z) s = Dodano(s, z->second.iznos);
        const Currency ostatak = Fiksno(pl.iznos) - s;
        // A payment of 400 with 300 matched leaves 100, written under year 9999 and number 0
        // instead of an invoice's. If 450 is matched, the row carries -50.
        if (ostatak != Currency()) Upisi(9999, 0, pl.knjizenje, 0, ostatak.ToDouble());
    }
    Zavrsi();
}

}  // namespace kontaro
