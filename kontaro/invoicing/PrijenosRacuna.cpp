// The posting of wholesale invoices into the customer subledger: the run over
// the selected invoices, the voucher lines of one invoice, the closing message
// and the account checks of the dialog.
#include "kontaro/invoicing/PrijenosRacuna.h"

#include "kontaro/common/KnjigaPdv.h"
#include "kontaro/common/RacunStavke.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/UpisKnjizenja.h"
#include "kontaro/common/VratiIndeks.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/data/_1010000Data.h"
#include "kontaro/invoicing/RacunVP.h"
#include "platform/db/Table.h"

#include <chrono>
#include <map>
#include <set>
#include <tuple>

namespace kontaro {

namespace {

// Posts a selection of wholesale invoices into the customer subledger. `PrenesiRacune` takes the
// locks, reads the accounts and the invoices already posted, then walks the selection: an invoice
// is skipped, refused with a note, or written in a transaction of its own. `CitacStavaka` supplies
// its items and `StavkeTemeljnice` turns their amounts into balanced voucher lines. The global
// `PorukaGreske` holds the text for the step in progress, and `PorukaPrijenosa` reads it
// afterwards for the closing message.
void Indeks(TTable* t, const char* indeks)
{
    t->CancelRange();
    if (t->IndexName() != indeks) t->SetIndexName(indeks);
}

// Keeps a null field apart from a stored 0, so a missing partner, unit or due type stays missing
// in the posting.
std::optional<std::int64_t> Cijeli(TField* f)
{
    if (f->IsNull()) return std::nullopt;
    return f->AsInteger();
}

// The account of a code-list entry; empty when the entry is missing or names none.
std::string KontoSifrarnika(TTable* vri, const char* popis, int sifra)
{
    if (!vri->FindKey({Variant(popis), Variant(sifra)})) return {};
    return vri->FieldByName("Konto")->AsString();
}

// What a run reads once under its locks: accounts of the code lists and the tax groups,
// articles' kinds and partners as they are met.
class KontaRun {
public:
    // Built after the locks are taken; the refreshes make the run see the accounts as they stand
    // then. The tax groups are read whole, while articles, partners and income accounts are looked
    // up on first use.
    explicit KontaRun(TData& d) : d_(d)
    {
        Indeks(d.taVri_sif, "");
        d.taVri_sif->Refresh();
        kupci_ = KontoSifrarnika(d.taVri_sif, "auto_konta", 1);
        Indeks(d.taPorPromet, "");
        d.taPorPromet->Refresh();
        for (d.taPorPromet->First(); !d.taPorPromet->Eof(); d.taPorPromet->Next()) {
            const int sifra = int(d.taPorPromet->FieldByName("Sifra")->AsInteger());
            const std::string konto = d.taPorPromet->FieldByName("Konto")->AsString();
            // Tests whether a first group was met, not whether it names an account, so an empty
            // account of the first group is kept and not replaced by the second's.
            if (!prviPorez_) prviPorez_ = konto;
            porezi_[sifra] = konto;
        }
        Indeks(d.taRoba, "");
        Indeks(d.taPartneri, "");
    }
    const std::string& Kupci() const { return kupci_; }
    // An account that is missing is remembered as empty text. The reference stays valid while
    // later codes are added, because a `std::map` does not move its elements.
    const std::string& Prihod(int sifra)
    {
        auto it = prihodi_.find(sifra);
        if (it == prihodi_.end()) it = prihodi_.emplace(sifra, KontoSifrarnika(d_.taVri_sif, "tipirnv", sifra)).first;
        return it->second;
    }
    // Asks only whether the entry exists. An entry that names no account still counts, and the
    // invoice is then refused for it instead of being booked under another code.
    bool ImaPrihod(int sifra) { return d_.taVri_sif->FindKey({Variant("tipirnv"), Variant(sifra)}); }
    // The tax group's account, else the register's first group's; empty when there is no group.
    std::optional<std::string> Porez(int skupina) const
    {
        const auto it = porezi_.find(skupina);
        return it != porezi_.end() ? std::optional(it->second) : prviPorez_;
    }
    // An article counts as a service when its `Tip` is above 5. A null code or an article not
    // found counts as goods.
    bool Usluga(const Variant& sifra)
    {
        if (sifra.IsNull()) return false;
        const std::int64_t s = sifra.AsInteger();
        auto it = usluge_.find(s);
        if (it == usluge_.end())
            it =
                usluge_.emplace(s, d_.taRoba->FindKey({sifra}) && d_.taRoba->FieldByName("Tip")->AsInteger() > 5).first;
        return it->second;
    }
    // Only partners that were found are remembered; an unknown one is looked up again for its next
    // invoice.
    bool Partner(std::int64_t sifra)
    {
        if (partneri_.contains(sifra)) return true;
        if (!d_.taPartneri->FindKey({Variant(sifra)})) return false;
        partneri_.insert(sifra);
        return true;
    }

private:
    // Borrowed: the lookups go on using its cursors for the whole run, so it has to outlive this
    // object.
    TData& d_;
    std::string kupci_;
    std::map<int, std::string> porezi_;
    std::optional<std::string> prviPorez_;
    std::map<int, std::string> prihodi_;
    std::map<std::int64_t, bool> usluge_;
    std::set<std::int64_t> partneri_;
};

// One invoice item as the run needs it: the amounts for the sums, the article that decides goods
// or service, and the tax group that decides the tax account.
struct Stavka {
    StavkaRacuna iznosi;
    Variant sifra;
    int porezTb = 0;
};

// The values are placed by position, so their order has to follow the fields of `StavkaRacuna` and
// `Stavka`.
Stavka ProcitajStavku(TTable* t)
{
    return {{t->FieldByName("Kolicina")->AsFloat(),
             t->FieldByName("Nc")->AsFloat(),
             t->FieldByName("Marza")->AsFloat(),
             t->FieldByName("Rabat")->AsFloat(),
             t->FieldByName("PorezStopa")->AsFloat()},
            t->FieldByName("Sifra")->Value(),
            int(t->FieldByName("PorezTb")->AsInteger())};
}

// The items of the invoices in turn. When the invoices come in (Godina, Broj) order, the items
// are read in one forward pass over the selection beside them; otherwise each invoice's range.
class CitacStavaka {
public:
    // Leaves the cursor on the first item for the forward pass. A selection by number is narrowed
    // to its own numbers; by date nothing is set here, since `Racuna` sets a range for each
    // invoice.
    CitacStavaka(TTable* t, const OdabirRacuna& odabir) : t_(t), uzastopno_(odabir.kriterij != KriterijRacuna::Datum)
    {
        Indeks(t, "god_broj_redbr");
        t->Refresh();
        if (!uzastopno_) return;
        if (odabir.kriterij == KriterijRacuna::Broj)
            t->SetRange({Variant(odabir.godina), Variant(odabir.brojOd)},
                        {Variant(odabir.godina), Variant(odabir.brojDo)});
        t->First();
    }
    ~CitacStavaka()
    {
        try {
            t_->CancelRange();
        } catch (...) {}
    }
    // In the forward pass the cursor does not go back, so invoices have to be asked for in rising
    // (year, number) order, and a second request for the same one gives an empty list.
    std::vector<Stavka> Racuna(int godina, std::int64_t broj)
    {
        std::vector<Stavka> popis;
        if (!uzastopno_) {
            t_->SetRange({Variant(godina), Variant(broj)}, {Variant(godina), Variant(broj)});
            for (t_->First(); !t_->Eof(); t_->Next()) popis.push_back(ProcitajStavku(t_));
            return popis;
        }
        const auto kljuc = [this] {
            return std::pair{t_->FieldByName("Godina")->AsInteger(), t_->FieldByName("Broj")->AsInteger()};
        };
        // Pairs compare the year first, then the number. If invoice 5 was skipped and 6 is asked
        // for, the rows of 5 are passed over and those of 6 gathered. An invoice without items
        // leaves the cursor on the next one's rows.
        const std::pair<std::int64_t, std::int64_t> trazeni{godina, broj};
        while (!t_->Eof() && kljuc() < trazeni) t_->Next();
        for (; !t_->Eof() && kljuc() == trazeni; t_->Next()) popis.push_back(ProcitajStavku(t_));
        return popis;
    }

private:
    TTable* t_;
    bool uzastopno_;
};

std::string OznakaRacuna(int godina, std::int64_t broj)
{
    return std::to_string(godina) + "/" + std::to_string(broj);
}

void Dodaj(std::vector<StavkaDokumenta>& popis, const std::string& konto, Currency iznos)
{
    if (iznos.IsZero()) return;
    for (std::size_t i = 1; i < popis.size(); ++i)
        if (popis[i].konto == konto) {
            popis[i].potrazuje = (Currency::FromDouble(*popis[i].potrazuje) + iznos).ToDouble();
            return;
        }
    popis.push_back({std::int64_t(popis.size() + 1), konto, std::nullopt, iznos.ToDouble(), std::nullopt});
}

}  // namespace

// Customer debit of `s` against net and tax credits that are made to add up to it exactly. With
// `s` 37,51 and one part of 30,00 net and 7,50 tax the credits come to 37,50, so the missing 0,01
// goes onto the largest and makes it 30,01.
std::vector<StavkaDokumenta> StavkeTemeljnice(const std::string& kontoKupca, Currency s,
                                              const std::vector<DioTemeljnice>& dijelovi,
                                              std::optional<std::int64_t> jedinica)
{
    std::vector<StavkaDokumenta> popis{{1, kontoKupca, s.ToDouble(), std::nullopt, std::nullopt}};
    for (const DioTemeljnice& d : dijelovi) {
        Dodaj(popis, d.kontoPrihoda, d.neto);
        Dodaj(popis, d.kontoPoreza, d.porez);
    }
    // The debit and each credit were rounded apart: the difference goes onto the largest credit.
    Currency potrazuje;
    std::size_t najveca = 0;
    for (std::size_t i = 1; i < popis.size(); ++i) {
        const Currency c = Currency::FromDouble(*popis[i].potrazuje);
        potrazuje = potrazuje + c;
        const auto velicina = [](Currency x) { return x.IsNegative() ? -x : x; };
        // Compared without the sign, so negative credits are weighed by size too; of equal ones
        // the first stays. Index 0 is the debit line and so can stand for "none yet".
        if (najveca == 0 || velicina(c) > velicina(Currency::FromDouble(*popis[najveca].potrazuje))) najveca = i;
    }
    const Currency razlika = s - potrazuje;
    if (!razlika.IsZero()) {
        // No credit line came out, as when there are no parts or all their amounts are zero: the
        // whole sum becomes a single second line.
        if (najveca == 0)
            popis.push_back({2,
                             dijelovi.empty() ? kontoKupca : dijelovi.front().kontoPrihoda,
                             std::nullopt,
                             razlika.ToDouble(),
                             std::nullopt});
        else
            popis[najveca].potrazuje = (Currency::FromDouble(*popis[najveca].potrazuje) + razlika).ToDouble();
    }
    // Set at the end so that the debit, the merged credits and a line added for the difference all
    // carry the invoice's unit.
    for (StavkaDokumenta& st : popis) st.jedinica = jedinica;
    return popis;
}

// Gives (year, number) of the invoices with a posting that has not been reversed. Reversals and
// invoices are first gathered apart, since a reversal need not stand before or after its posting
// in the reading order. If posting 10 holds invoice 2024/7 and another record names 10 as
// reversed, 2024/7 is left out and can be posted again; a later posting 13 of it brings it back.
std::set<std::pair<std::int64_t, std::int64_t>> RacuniUSaldakonti(TTable* dokumenti)
{
    VratiIndeks vrati(dokumenti);
    Indeks(dokumenti, "");
    dokumenti->Refresh();
    std::set<std::int64_t> stornirani;
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> racuni;  // posting, year, number
    for (dokumenti->First(); !dokumenti->Eof(); dokumenti->Next()) {
        if (TField* s = dokumenti->FieldByName("BrojStorniranogKnjizenja"); !s->IsNull())
            stornirani.insert(s->AsInteger());
        if (dokumenti->FieldByName("Dokument")->AsInteger() == kDokumentRacun)
            racuni.emplace_back(dokumenti->FieldByName("Knjizenje")->AsInteger(),
                                dokumenti->FieldByName("Godina")->AsInteger(),
                                dokumenti->FieldByName("Broj")->AsInteger());
    }
    std::set<std::pair<std::int64_t, std::int64_t>> zivi;
    for (const auto& [knjizenje, godina, broj] : racuni)
        if (!stornirani.contains(knjizenje)) zivi.emplace(godina, broj);
    return zivi;
}

// `drugi` supplies a second cursor on the subledger's heads: the run reads existing postings and
// the next number through it, and writes through the one in `rad`.
void OtvoriTablicePrijenosa(TData& rad, TData& drugi)
{
    OtvoriTablice({rad.taIrnv,
                   rad.taIrnvSt,
                   rad.taDneKup,
                   rad.taTemKup,
                   rad.taDneGk,
                   rad.taIra,
                   rad.taLockFakt,
                   rad.taLockKup,
                   rad.taLockPorev,
                   drugi.taDneKup},
                  PutGodine);
    OtvoriTablice({rad.taRoba, rad.taPrekidPar}, PutSkupnePar);
    OtvoriTablice({rad.taPartneri, rad.taVri_sif, rad.taKonta, rad.taPorPromet}, PutSkupne);
}

// True only when `auto_porev_fakt` is off and `auto_porev_kup` is on; with the first one on, the
// second is not read.
bool KnjigaPdvPrijenosa(TTable* prekidPar)
{
    return !CitajPrekidacParIzTablice("auto_porev_fakt", "", prekidPar).AsBoolean() &&
           CitajPrekidacParIzTablice("auto_porev_kup", "", prekidPar).AsBoolean();
}

IshodPrijenosaRacuna PrenesiRacune(TData& rad, TData& drugi, const OdabirRacuna& odabir, const PostavkePrijenosa& p)
{
    IshodPrijenosaRacuna ishod;
    ishod.knjigaPdv = p.knjigaPdv;
    PorukaGreske.clear();
    const std::vector<TTable*> brave{rad.taLockKup, rad.taLockFakt, rad.taLockPorev};
    // Nothing has been read or written yet. The caller sees this outcome as `zakljucano` false.
    if (!ZakljucajTablice(brave)) return ishod;
    ishod.zakljucano = true;
    const auto pocetak = std::chrono::steady_clock::now();
    try {
        // Runs with the locks held and inside the `try`, so an exception from it ends in `greska`
        // and the locks are still released.
        if (p.poZakljucavanju) p.poZakljucavanju();
        KontaRun konta(rad);
        TTable* irnv = rad.taIrnv;
        VratiIndeks vratiRacune(irnv);
        irnv->Refresh();
        rad.taDneKup->Refresh();
        // The index chosen here has to agree with `CitacStavaka`: by date the invoices come in no
        // number order, otherwise by year and number, as its forward pass requires. A criterion
        // other than date or number sets no range.
        if (odabir.kriterij == KriterijRacuna::Datum) {
            Indeks(irnv, "datum");
            irnv->SetRange({Variant::FromDateTime(odabir.datumOd)}, {Variant::FromDateTime(odabir.datumDo)});
        } else {
            Indeks(irnv, "god_broj");
            if (odabir.kriterij == KriterijRacuna::Broj)
                irnv->SetRange({Variant(odabir.godina), Variant(odabir.brojOd)},
                               {Variant(odabir.godina), Variant(odabir.brojDo)});
        }
        // Voucher numbers are counted in the year of the selection, even where an invoice's own
        // year differs.
        const int godinaTemeljnice = odabir.godina;
        CitacStavaka citac(rad.taIrnvSt, odabir);
        // Nobody else writes the subledger while its lock is held: what is there is read once.
        auto uSaldakonti = RacuniUSaldakonti(drugi.taDneKup);
        for (irnv->First(); !irnv->Eof(); irnv->Next()) {
            const int godina = int(irnv->FieldByName("Godina")->AsInteger());
            const std::int64_t broj = irnv->FieldByName("Broj")->AsInteger();
            // Makes a repeated run harmless for invoices already posted. Their items are not read
            // here; the reader passes over them at the next invoice.
            if (uSaldakonti.contains({godina, broj})) continue;
            const std::string oznaka = OznakaRacuna(godina, broj);
            const std::optional<std::int64_t> partner = Cijeli(irnv->FieldByName("Partner"));
            if (!partner || !konta.Partner(*partner)) {
                ishod.napomene.push_back("Račun " + oznaka + " nije prenesen, njegov partner ne postoji u šifrarniku!");
                continue;
            }
            const std::vector<Stavka> stavke = citac.Racuna(godina, broj);
            std::vector<StavkaRacuna> iznosi;
            iznosi.reserve(stavke.size());
            for (const Stavka& s : stavke) iznosi.push_back(s.iznosi);
            const ZbrojeviKnjige zbroj = ZbrojiZaSaldakonti(iznosi);
            const std::optional<std::int64_t> jedinica = Cijeli(irnv->FieldByName("Jedinica"));

            std::vector<StavkaDokumenta> linije;
            // An invoice with a zero total gets no voucher lines, but its head is still written to
            // the subledger.
            if (p.temeljnice && !zbroj.iznos.IsZero()) {
                std::string nedostaje;
                if (konta.Kupci().empty()) nedostaje = "u šifrarniku automatskih konta nema konta kupaca (1)";
                const int tip = int(irnv->FieldByName("TipIrnv")->AsInteger());
                std::vector<DioTemeljnice> dijelovi;
                for (const Stavka& s : stavke) {
                    if (!nedostaje.empty()) break;
                    // A service goes under code 3, other items under the invoice's own type if the
                    // code list has it, else under 2. With type 1 in the list, goods are booked
                    // under 1 and a service on the same invoice under 3.
                    const int unos = konta.Usluga(s.sifra) ? 3 : konta.ImaPrihod(tip) ? tip : 2;
                    const std::string& prihod = konta.Prihod(unos);
                    const std::optional<std::string> porez = konta.Porez(s.porezTb);
                    const Currency neto = NetoIznosStavke(s.iznosi), pdv = PorezStavke(s.iznosi);
                    // An account is demanded only for an amount that is not zero, so an untaxed
                    // item passes without any tax group.
                    if (prihod.empty() && !neto.IsZero())
                        nedostaje = "u šifrarniku \"Tip izlaznog računa\" nema konta prihoda " + std::to_string(unos);
                    else if (!porez && !pdv.IsZero())
                        nedostaje = "nema poreznih skupina";
                    else
                        dijelovi.push_back({prihod, porez.value_or(std::string()), neto, pdv});
                }
                // Refused before any number is asked for or anything written; the run goes on with
                // the next invoice.
                if (!nedostaje.empty()) {
                    ishod.napomene.push_back("Račun " + oznaka + " nije prenesen, " + nedostaje + "!");
                    continue;
                }
                linije = StavkeTemeljnice(konta.Kupci(), zbroj.iznos, dijelovi, jedinica);
            }

            GlavaDokumenta g;
            // Asked for anew for each invoice, since every confirmed posting moves the next number
            // on.
            g.knjizenje = SljedeceKnjizenje(drugi.taDneKup);
            g.dokument = kDokumentRacun;
            g.godina = godina;
            g.broj = broj;
            g.datum = irnv->FieldByName("Datum")->AsDateTime();
            g.partner = partner;
            g.opis = std::string();
            g.iznos = zbroj.iznos.ToDouble();
            if (!irnv->FieldByName("Dospjece")->IsNull())
                g.datumDospijeca = irnv->FieldByName("Dospjece")->AsDateTime();
            g.tipPdv = Cijeli(irnv->FieldByName("Tip_ira"));
            g.tipUnosaPdv = Cijeli(irnv->FieldByName("Tip_ira_unos"));
            g.porez = zbroj.porez.ToDouble();
            g.dokumTem = kTemeljnicaRacunaKupaca;
            g.brojTemeljnice = SljedeciBroj(rad.taDneGk, kTemeljnicaRacunaKupaca, godinaTemeljnice);

            // Set before the writing starts, so that if it throws, the closing message names this
            // invoice.
            PorukaGreske = "Neuspjeli prijenos računa " + oznaka + " u saldakonti kupaca!";
            // One transaction for each invoice: a later failure stops the run but leaves the
            // invoices confirmed before it posted and counted.
            Transakcija t(rad.taDneKup);
            UpisiDokument(rad.taDneKup, rad.taTemKup, g, linije);
            bool upisanRed = false;
            if (p.knjigaPdv && !zbroj.iznos.IsZero()) {
                const std::string biljeska =
                    "Neuspjeli upis u knjigu IRA, ažurirajte knjigu IRA za račun " + std::to_string(broj) + " ručno!";
                PorukaGreske = biljeska;
                RedKnjigePdv red;
                red.tip = g.tipPdv.value_or(0);
                red.unos = g.tipUnosaPdv.value_or(0);
                red.brojrn = std::to_string(broj);
                red.datum = irnv->FieldByName("Datum")->Value();
                red.partner = Variant(*partner);
                red.iznos = zbroj.iznos.ToDouble();
                red.porez = zbroj.porez.ToDouble();
                try {
                    UpisiRedKnjigePdv(rad.taIra, rad.taPartneri, red);
                    upisanRed = true;
                } catch (const std::exception&) {
                    // A VAT-book row that could not be written becomes a note, and the posting
                    // itself is still confirmed.
                    ishod.napomene.push_back(biljeska);
                }
            }
            t.Potvrdi();
            // The set and the counters change only after the confirmation, so they hold nothing
            // that was not stored. The entry also keeps the same year and number from being posted
            // twice in one run.
            uSaldakonti.emplace(godina, broj);
            PorukaGreske.clear();  // the note names only what failed; a row not written is among the notes
            ++ishod.proknjizeno;
            if (upisanRed) ++ishod.upisanoUKnjigu;
        }
        ishod.dovrseno = true;
    } catch (const std::exception&) {
        // Kept and not rethrown, so control reaches the release of the locks and the caller still
        // gets the counts and notes gathered so far.
        ishod.greska = std::current_exception();
    }
    // Measured from just after the locks were taken. The range and index guards ended with the
    // `try` block, so the cursors are restored before the locks are released.
    ishod.sekundeBrava = std::chrono::duration<double>(std::chrono::steady_clock::now() - pocetak).count();
    OtkljucajTablice({rad.taLockFakt, rad.taLockKup, rad.taLockPorev});
    return ishod;
}

// Reads the global `PorukaGreske` for a run that did not finish, so it has to be called before
// another operation changes that text. The unfinished case is tested first, because such a run may
// have posted nothing and would otherwise read as having had no invoices.
std::string PorukaPrijenosa(const IshodPrijenosaRacuna& ishod)
{
    constexpr std::size_t kNajviseNapomena = 20;
    std::string napomene;
    for (std::size_t i = 0; i < ishod.napomene.size() && i < kNajviseNapomena; ++i)
        napomene += "\n" + ishod.napomene[i];
    // Keeps the message box to a readable height: of 23 notes the first 20 are shown, followed by
    // "... i još 3".
    if (ishod.napomene.size() > kNajviseNapomena)
        napomene += "\n... i još " + std::to_string(ishod.napomene.size() - kNajviseNapomena);
    const std::string racuni = "- prijenosa računa   : " + std::to_string(ishod.proknjizeno);
    const std::string knjiga = "- upisa u knjige IRA : " + std::to_string(ishod.upisanoUKnjigu);
    if (!ishod.dovrseno) return "NEUSPJEŠAN PRIJENOS:\n" + racuni + "\n" + knjiga + "\n" + PorukaGreske + napomene;
    if (ishod.proknjizeno == 0) return "Nije bilo računa za prijenos!" + napomene;
    // The VAT-book count is shown only when the run was asked to write that book.
    return "Prijenos je uspješno završen:\n" + racuni + (ishod.knjigaPdv ? "\n" + knjiga : std::string()) + napomene;
}

// Gathers every problem instead of stopping at the first, so the user can put all the accounts
// right at once; an empty list means each one was found.
std::vector<std::string> ProvjeriKontaPrijenosa(TData& d)
{
    std::vector<std::string> poruke;
    // An entry with no account fails here without a look-up, so a missing code-list row and an
    // account absent from the chart give the same message.
    const auto postoji = [&d](const std::string& konto) {
        return !konto.empty() && d.taKonta->FindKey({Variant(konto)});
    };
    Indeks(d.taKonta, "");
    Indeks(d.taVri_sif, "");
    if (!postoji(KontoSifrarnika(d.taVri_sif, "auto_konta", 1)))
        poruke.push_back("Konto kupaca ne postoji u kontnom planu!!!");
    // The three codes are those the run can choose by itself or by invoice type: 3 for services
    // and 2 as the fallback are used even when no invoice has that type.
    for (const auto& [sifra, vrsta] :
         {std::pair{1, "proizvoda"}, std::pair{2, "trgovačke robe"}, std::pair{3, "usluga"}})
        if (!postoji(KontoSifrarnika(d.taVri_sif, "tipirnv", sifra)))
            poruke.push_back(std::string("Konto prihoda za prodaju ") + vrsta +
                             ", u šifrarniku \"Tip izlaznog računa\", ne postoji u kontnom planu!!!");
    Indeks(d.taPorPromet, "");
    // Every tax group is checked, used or not. The look-ups move only the chart's cursor, so the
    // place in this loop is kept.
    for (d.taPorPromet->First(); !d.taPorPromet->Eof(); d.taPorPromet->Next())
        if (!postoji(d.taPorPromet->FieldByName("Konto")->AsString()))
            poruke.push_back("Konto poreza " + d.taPorPromet->FieldByName("Naziv")->AsString() +
                             " ne postoji u kontnom planu!!!");
    return poruke;
}

}  // namespace kontaro
