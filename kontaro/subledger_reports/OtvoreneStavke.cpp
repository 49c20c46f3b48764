#include "kontaro/subledger_reports/OtvoreneStavke.h"

#include "kontaro/subledger_reports/Konvencije.h"
#include "kontaro/subledger_reports/RadneTablice.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace {

TTable* Otvori(TTable* t, const std::string& indeks)
{
    OtvoriTablicu(t, PutGodine);
    t->SetIndexName(indeks);
    return t;
}

Currency Fiksno(double iznos) { return Dodano(Currency(), iznos); }

int Cijeli(TTable* t, const char* polje) { return int(t->FieldByName(polje)->AsInteger()); }

struct Dokument {
    int knjizenje, godina, broj;
    TDateTime datum;
    double iznos;
};
Dokument ProcitajDokument(TTable* t)
{
    return Dokument{Cijeli(t, "Knjizenje"), Cijeli(t, "Godina"), Cijeli(t, "Broj"),
                    t->FieldByName("Datum")->AsDateTime(), t->FieldByName("Iznos")->AsFloat()};
}

}  // namespace

TOtvoreneStavke::TOtvoreneStavke(const StranaIzvjestaja& strana, bool naDan, TDateTime datum, bool zatvorene,
                                 RadneTabliceZatvaranja& radne)
    : strana_(strana), naDan_(naDan), zatvorene_(zatvorene), datum_(datum), radne_(radne),
      tRacuni_(Otvori(racuni_.Tablica(strana.dokumenti), "par_dokument_godina_broj")),
      tOstali_(Otvori(ostali_.Tablica(strana.dokumenti), "par_dokument_godina_broj")),
      tStorna_(Otvori(storna_.Tablica(strana.dokumenti), "brojstorknj")),
      tPoKnjizenju_(Otvori(poKnjizenju_.Tablica(strana.dokumenti), "")),
      tZatvaranja_(Otvori(zatvaranja_.Tablica(strana.zatvaranja), "knjizenjeRn"))
{
}

bool TOtvoreneStavke::Storniran(int knjizenje) { return tStorna_->FindKey({Variant(knjizenje)}); }

Currency TOtvoreneStavke::Placeno(int knjizenje, std::vector<Uplata>& uplate)
{
    Currency s;
    tZatvaranja_->SetIndexName("knjizenjeRn");
    tZatvaranja_->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
    for (tZatvaranja_->First(); !tZatvaranja_->Eof(); tZatvaranja_->Next()) {
        const int pl = Cijeli(tZatvaranja_, "KnjizenjePl");
        if (!tPoKnjizenju_->FindKey({Variant(pl)})) continue;  // the payment is gone: it paid nothing
        if (Kasni(tPoKnjizenju_->FieldByName("Datum")->AsDateTime())) continue;
        const double iznos = tZatvaranja_->FieldByName("Iznos")->AsFloat();
        s = Dodano(s, iznos);
        uplate.push_back({pl, iznos});
    }
    return s;
}

void TOtvoreneStavke::Red(int godina, int broj, int knjizenje, double iznosRn, double iznosPl)
{
    TTable* t = radne_.stavke.Tablica();
    t->Append();
    t->FieldByName("partner")->SetAsInteger(partner_);
    t->FieldByName("godinaRn")->SetAsInteger(godina);
    t->FieldByName("brojRn")->SetAsInteger(broj);
    t->FieldByName("knjizenje")->SetAsInteger(knjizenje);
    t->FieldByName("iznosRn")->SetAsFloat(iznosRn);
    t->FieldByName("iznosPl")->SetAsFloat(iznosPl);
    t->Post();
    if (upisan_) return;
    upisan_ = true;
    TTable* p = radne_.partneri.Tablica();
    p->Append();
    p->FieldByName("sifra")->SetAsInteger(partner_);
    p->FieldByName("naziv")->SetAsString(naziv_);
    p->Post();
}

void TOtvoreneStavke::Pocni(int sifra, const std::string& naziv)
{
    partner_ = sifra;
    naziv_ = naziv;
    upisan_ = false;
}

void TOtvoreneStavke::Racuni(int sifra)
{
    tRacuni_->SetRange({Variant(sifra), Variant(1)}, {Variant(sifra), Variant(1)});
}

void TOtvoreneStavke::Obavijesti(int godina, int broj)
{
    // By the invoice's year and number only, as the ledger ties a notice to its invoice.
    tOstali_->SetIndexName("dokument_godinarn_brojrn");
    tOstali_->SetRange({Variant(2), Variant(godina), Variant(broj)}, {Variant(2), Variant(godina), Variant(broj)});
}

void TOtvoreneStavke::PartnerDospijeca(int sifra, const std::string& naziv)
{
    Pocni(sifra, naziv);
    Racuni(sifra);
    for (tRacuni_->First(); !tRacuni_->Eof(); tRacuni_->Next()) {
        const Dokument rn = ProcitajDokument(tRacuni_);
        if (Storniran(rn.knjizenje)) continue;
        std::vector<Uplata> uplate;
        const Currency placeno = Placeno(rn.knjizenje, uplate);
        bool zatvoren = placeno == Fiksno(rn.iznos);
        struct Obavijest {
            Dokument d;
            Currency placeno;
        };
        std::vector<Obavijest> obavijesti;
        Obavijesti(rn.godina, rn.broj);
        for (tOstali_->First(); !tOstali_->Eof(); tOstali_->Next()) {
            const Dokument o = ProcitajDokument(tOstali_);
            if (Storniran(o.knjizenje)) continue;
            std::vector<Uplata> uplateObavijesti;
            const Currency p = Placeno(o.knjizenje, uplateObavijesti);
            if (p != Fiksno(o.iznos)) zatvoren = false;
            obavijesti.push_back({o, p});
        }
        if (zatvoren) continue;
        std::sort(obavijesti.begin(), obavijesti.end(),
                  [](const Obavijest& a, const Obavijest& b) { return a.d.knjizenje < b.d.knjizenje; });
        Red(rn.godina, rn.broj, rn.knjizenje, rn.iznos, placeno.ToDouble());
        for (const Obavijest& o : obavijesti) Red(rn.godina, rn.broj, o.d.knjizenje, o.d.iznos, o.placeno.ToDouble());
    }
}

void TOtvoreneStavke::Partner(int sifra, const std::string& naziv)
{
    Pocni(sifra, naziv);

    // The invoices, by year and number.
    Racuni(sifra);
    for (tRacuni_->First(); !tRacuni_->Eof(); tRacuni_->Next()) {
        const Dokument rn = ProcitajDokument(tRacuni_);
        if (Storniran(rn.knjizenje)) continue;
        std::vector<Uplata> uplate;
        bool racunZatvoren = Placeno(rn.knjizenje, uplate) == Fiksno(rn.iznos);
        if (zatvorene_) racunZatvoren = false;
        if (Kasni(rn.datum)) racunZatvoren = true;

        // Its notices, in posting order, with their counted matchings.
        struct Obavijest {
            Dokument d;
            std::vector<Uplata> uplate;
        };
        std::vector<Obavijest> obavijesti;
        bool obavijestiZatvorene = true;
        Obavijesti(rn.godina, rn.broj);
        for (tOstali_->First(); !tOstali_->Eof(); tOstali_->Next()) {
            Obavijest o{ProcitajDokument(tOstali_), {}};
            if (Storniran(o.d.knjizenje) || Kasni(o.d.datum)) continue;
            if (Placeno(o.d.knjizenje, o.uplate) != Fiksno(o.d.iznos)) obavijestiZatvorene = false;
            obavijesti.push_back(std::move(o));
        }
        std::sort(obavijesti.begin(), obavijesti.end(),
                  [](const Obavijest& a, const Obavijest& b) { return a.d.knjizenje < b.d.knjizenje; });
        if (racunZatvoren && obavijestiZatvorene) continue;

        Red(rn.godina, rn.broj, rn.knjizenje, rn.iznos, 0);
        for (const Uplata& u : uplate) Red(rn.godina, rn.broj, u.knjizenje, 0, u.iznos);
        for (const Obavijest& o : obavijesti) {
            Red(rn.godina, rn.broj, o.d.knjizenje, o.d.iznos, 0);
            for (const Uplata& u : o.uplate) Red(rn.godina, rn.broj, u.knjizenje, 0, u.iznos);
        }
    }

    // What the partner's payments dated up to the date keep unmatched.
    tOstali_->SetIndexName("par_dokument_godina_broj");
    tOstali_->SetRange({Variant(sifra), Variant(3)}, {Variant(sifra), Variant(3)});
    tZatvaranja_->SetIndexName("knjizenjePl");
    for (tOstali_->First(); !tOstali_->Eof(); tOstali_->Next()) {
        const Dokument pl = ProcitajDokument(tOstali_);
        if (Storniran(pl.knjizenje) || Kasni(pl.datum)) continue;
        Currency s;
        tZatvaranja_->SetRange({Variant(pl.knjizenje)}, {Variant(pl.knjizenje)});
        for (tZatvaranja_->First(); !tZatvaranja_->Eof(); tZatvaranja_->Next())
            s = Dodano(s, tZatvaranja_->FieldByName("Iznos")->AsFloat());
        const Currency ostatak = Fiksno(pl.iznos) - s;
        if (ostatak != Currency()) Red(9999, 0, pl.knjizenje, 0, ostatak.ToDouble());
    }
}
