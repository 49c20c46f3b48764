// The sale screen's work on receipts: heads numbered and written, lines
// added, counted, changed and deleted with the head's amounts following
// them, kinds switched, the last receipt taken back, the next cashier, and
// payment. Every change is written through at once (SaveAll), a line and
// the head's amounts after it in one transaction (PromjenaRacuna).

#include "brissa/pos/SaleScreen.h"

#include "brissa/components/Pitanje.h"
#include "brissa/components/ReceiptLink.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/pos/Granice.h"
#include "brissa/pos/InputDialogs.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/Naplata.h"
#include "brissa/pos/CurrentUser.h"
#include "brissa/pos/ReceiptPrint.h"
#include "brissa/pos/ReceiptChange.h"
#include "platform/base/DateTime.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/DbErrors.h"
#include "platform/win/WinWindows.h"

namespace brissa {

namespace {

double Iznos(TDataSet* d, const char* field)
{
    return d->FieldByName(field)->AsFloat();
}
void PostaviIznos(TDataSet* d, const char* field, double v)
{
    d->FieldByName(field)->SetAsFloat(v);
}

// An amount lowered by v: never below 0.
double Umanji(double x, double v)
{
    // 50 lowered by 20 gives 30, while 20 lowered by 50 gives 0.
    return x > v ? x - v : 0;
}

// The highest receipt number written by any copy of the program.
int NajveciBroj()
{
    TTable t;
    // A table object of its own is opened here, so the search does not move the screen's tGlava or
    // disturb a head still being inserted there.
    t.SetDatabaseName("lokal");
    t.SetTableName("RN");
    t.SetIndexFieldNames("Broj");
    t.Open();
    t.Last();
    // In the order of Broj the last record holds the highest number. An empty table gives 0, which
    // makes the first receipt number 1.
    return t.IsEmpty() ? 0 : static_cast<int>(t.FieldByName("Broj")->AsInteger());
}

bool BrojZauzet(int broj)
{
    TTable t;
    t.SetDatabaseName("lokal");
    t.SetTableName("RN");
    t.SetIndexFieldNames("Broj");
    t.Open();
    return t.FindKey({Variant(broj)});
}

}  // namespace

// ---- heads ----

bool TDudeForm::ImaGlavu()
{
    // A head still being inserted counts as present even when the table holds no record yet.
    return tGlava->Active() && (tGlava->State() == dsInsert || !tGlava->IsEmpty());
}

// The count is that of the range set by PoveziStavke, so it holds for the current head only after
// the lines were bound to it.
int TDudeForm::BrojStavki()
{
    if (!tStavke->Active() || !ImaGlavu()) return 0;
    return tStavke->RecordCount();
}

// Limits tStavke to the lines of the current head and stands on the last of them. The range does
// not follow tGlava by itself, so this must be called after a move to another head. Without a head
// the range is set to number -1, which leaves the screen without lines.
void TDudeForm::PoveziStavke()
{
    int broj = ImaGlavu() ? static_cast<int>(tGlava->FieldByName("Broj")->AsInteger()) : -1;
    tStavke->SetRange({Variant(broj)}, {Variant(broj)});
    tStavke->Last();
    ZadnjaStavka = tStavke->IsEmpty() ? 0 : static_cast<int>(tStavke->FieldByName("Stavka")->AsInteger());
    PrikaziPoziciju();
}

// Leaves tGlava in insert state: the head is stored when a later ZapisiGlavu posts it. The number
// ZadnjiBroj + 1 is provisional, since GlavaBeforePost replaces it when it is already taken.
void TDudeForm::NovaGlava()
{
    if (!DodajNoviZapis(tGlava.get())) return;
    tGlava->FieldByName("Broj")->SetAsInteger(ZadnjiBroj + 1);
    tGlava->FieldByName("Storno")->SetAsBoolean(false);
    tGlava->FieldByName("Vrsta")->SetAsString("I");
    ZadnjaStavka = 0;
    // With parallel printing the job is opened along with the receipt. If that fails, IspisOtvoren
    // stays false, and Ispisi1 or Ispis40 tries to open it again.
    if (ParaIspis && !IspisOtvoren) {
        IspisOtvoren = OtvoriIspis(DajPisac(), true, false);
        NaVrh();
    }
    PoveziStavke();
}

// Runs before each write of a head, so number, cashier and time are settled here whatever method
// started the post.
void TDudeForm::GlavaBeforePost(TDataSet*)
{
    if (tGlava->State() == dsInsert) {
        int broj = static_cast<int>(tGlava->FieldByName("Broj")->AsInteger());
        // With 8 proposed here while another till has written 8 and 9, the receipt gets 10.
        if (broj <= 0 || BrojZauzet(broj)) tGlava->FieldByName("Broj")->SetAsInteger(NajveciBroj() + 1);
    }
    int operater = static_cast<int>(tGlava->FieldByName("Operater")->AsInteger());
    // An authorised user correcting another cashier's receipt leaves its cashier, date and time.
    if (Ovlasten && operater != 0 && operater != TrenutniKorisnik) return;
    // Set again on each later write of the head as well, so date and time are those of the last
    // write and the cashier is the one signed in then.
    tGlava->FieldByName("Operater")->SetAsInteger(TrenutniKorisnik);
    if (ImaVrijeme) tGlava->FieldByName("Sys_Time")->SetAsDateTime(Time());
    if (ImaDatum) tGlava->FieldByName("Sys_Datum")->SetAsDateTime(Date());
}

void TDudeForm::GlavaAfterPost(TDataSet*)
{
    // The maximum is kept because writing an older receipt again must not lower the number from
    // which NovaGlava counts on.
    ZadnjiBroj = std::max(ZadnjiBroj, static_cast<int>(tGlava->FieldByName("Broj")->AsInteger()));
}

void TDudeForm::StavkeAfterPost(TDataSet*)
{
    ZadnjaStavka = std::max(ZadnjaStavka, static_cast<int>(tStavke->FieldByName("Stavka")->AsInteger()));
}

// True means that nothing is left pending, which includes a head in browse state with nothing to
// write. On false after a failed post the pending record has been dropped, so callers must stop
// before they write lines or amounts for it.
bool TDudeForm::ZapisiGlavu()
{
    TDataSetState s = tGlava->State();
    if (s != dsInsert && s != dsEdit) return s == dsBrowse;
    for (int pokusaj = 0;; ++pokusaj) {
        try {
            tGlava->Post();
            // The number may have changed during the post, so the lines are bound again to the one
            // really written.
            if (s == dsInsert) PoveziStavke();
            return true;
        } catch (const EKeyViolation&) {
            // Another till took the number between the check and the write.
            if (s == dsInsert && pokusaj < 20) {
                tGlava->FieldByName("Broj")->SetAsInteger(NajveciBroj() + 1);
                continue;
            }
            Poruka("Račun nije moguće zapisati:\r\nbroj računa je zauzet.");
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            PorukaGreske("Račun nije moguće zapisati:", e);
        }
        // A failed post leaves the record in insert or edit state, so it is cancelled to let the
        // screen move on.
        if (tGlava->State() != dsBrowse) tGlava->Cancel();
        return false;
    }
}

// Deletes the current head with its lines, and returns true also when there was nothing to delete.
// On false an error stopped the work, and callers must not treat the receipt as gone.
bool TDudeForm::ObrisiGlavu()
{
    // An insert that was not yet posted is simply cancelled; no lines are stored for it, because
    // DodajArtikl posts the head first.
    if (tGlava->State() == dsInsert) {
        tGlava->Cancel();
        return true;
    }
    if (!ImaGlavu()) return true;
    PostPending(tGlava.get());
    // The loop below deletes whatever lies in the range, so the range must be that of this head
    // before it starts.
    PoveziStavke();
    PromjenaRacuna promjena(*this);
    // The flag tells BrisiStavku to leave the head's amounts alone. It is taken back on both the
    // error paths and the normal one, as are the disabled controls.
    Prodaja.BrisanjeStavki = true;
    tStavke->DisableControls();
    try {
        tStavke->First();
        while (!tStavke->IsEmpty()) tStavke->Delete();
        tGlava->Delete();
    } catch (const EAbort&) {
        Prodaja.BrisanjeStavki = false;
        tStavke->EnableControls();
        return false;
    } catch (const std::exception& e) {
        Prodaja.BrisanjeStavki = false;
        tStavke->EnableControls();
        PorukaGreske("Račun nije moguće obrisati:", e);
        return false;
    }
    Prodaja.BrisanjeStavki = false;
    tStavke->EnableControls();
    if (!promjena.Potvrdi()) return false;
    ZadnjaStavka = 0;
    PoveziStavke();
    return true;
}

void TDudeForm::SaveAll()
{
    SpremiTablicu(tStavke.get());
    SpremiTablicu(tGlava.get());
}

// ---- lines and amounts ----

bool TDudeForm::PrimijeniRazliku(double d)
{
    // A line going from 10 to 15 adds 5 to the value and to both paid amounts. One going from 15
    // to 10 takes 5 off, and a paid amount of 3 then stops at 0.
    if (d == 0) return true;
    if (!UrediTablicu(tGlava.get())) return false;
    PostaviIznos(tGlava.get(), "Vrijednost", Iznos(tGlava.get(), "Vrijednost") + d);
    for (const char* f : {"Uplaceno", "Gotovina"})
        PostaviIznos(tGlava.get(), f, d > 0 ? Iznos(tGlava.get(), f) + d : Umanji(Iznos(tGlava.get(), f), -d));
    return ZapisiGlavu();
}

// Adds one piece of the article as a new last line. The head is posted first, because the line
// carries its number and the post may still change that number.
void TDudeForm::DodajArtikl(int code)
{
    if (tGlava->State() == dsInsert) {
        if (!ZapisiGlavu()) return;
    } else if (!ImaGlavu()) {
        NovaGlava();
        if (!ZapisiGlavu()) return;
    }
    if (ParaIspis && !tStavke->IsEmpty() && tStavke->FieldByName("Stavka")->AsInteger() >= IspisanoStavki + 2)
        Ispisi1();
    if (!tArtikl->FindKey({Variant(code)})) return;
    // Checked before the transaction starts, with quantity 1, the price and the receipt's total so
    // far, so a refused article leaves the amounts untouched.
    if (std::string poruka = ProvjeriStavku(1, Iznos(tArtikl.get(), "Cijena2"), Iznos(tGlava.get(), "Vrijednost"));
        !poruka.empty()) {
        Poruka(poruka);
        return;
    }
    // The lines are numbered 1 .. n without gaps, which BrisiStavku keeps up, so the count is also
    // the last number and count + 1 is free.
    ZadnjaStavka = BrojStavki();
    PromjenaRacuna promjena(*this);
    if (!DodajNoviZapis(tStavke.get())) return;
    TDataSet* s = tStavke.get();
    TDataSet* a = tArtikl.get();
    std::string naziv = a->FieldByName("Naziv")->AsString();
    std::string kratki = a->FieldByName("NazivK")->AsString();
    double cijena = Iznos(a, "Cijena2");
    s->FieldByName("Broj")->SetAsInteger(tGlava->FieldByName("Broj")->AsInteger());
    s->FieldByName("Stavka")->SetAsInteger(ZadnjaStavka + 1);
    s->FieldByName("Vrsta")->SetAsInteger(1);
    s->FieldByName("Artikl")->SetAsInteger(code);
    s->FieldByName("Opis")->SetAsString(Copy(naziv, 1, 40));
    // Without a short name the first 13 characters of the full name stand in for it.
    s->FieldByName("Naziv")->SetAsString(kratki.empty() ? Copy(naziv, 1, 13) : kratki);
    s->FieldByName("Kolicina")->SetAsFloat(1);
    PostaviIznos(s, "Cijena", cijena);
    PostaviIznos(s, "Cijena1", Iznos(a, "Cijena1"));
    s->FieldByName("Tarifa")->SetAsInteger(a->FieldByName("Tarifa")->AsInteger());
    PostaviIznos(s, "Porez", Iznos(a, "Porez"));
    PostaviIznos(s, "Vrijednost", cijena);
    PostPending(s);
    // A line that could not be posted is not in browse state. Leaving here keeps its value out of
    // the head's amounts.
    if (s->State() != dsBrowse) return;
    double v = Iznos(s, "Vrijednost");
    int stavka = static_cast<int>(s->FieldByName("Stavka")->AsInteger());
    if (!UrediTablicu(tGlava.get())) return;
    PostaviIznos(tGlava.get(), "Vrijednost", Iznos(tGlava.get(), "Vrijednost") + v);
    PostaviIznos(tGlava.get(), "Uplaceno", Iznos(tGlava.get(), "Uplaceno") + v);
    PostaviIznos(tGlava.get(), "Gotovina", Iznos(tGlava.get(), "Gotovina") + v);
    if (!ZapisiGlavu() || !promjena.Potvrdi()) return;
    SaveAll();
    // The cursor goes back to the new line by its number, so that the screen and the next key work
    // on it.
    tStavke->FindKey({tGlava->FieldByName("Broj")->Value(), Variant(stavka)});
    PrikaziPoziciju();
}

namespace {

// The line's quantity changed: its value and tax follow.
void PostaviKolicinu(TDataSet* s, TDataSet* artikl, double kolicina)
{
    s->FieldByName("Kolicina")->SetAsFloat(kolicina);
    PostaviIznos(s, "Vrijednost", Iznos(s, "Cijena") * kolicina);
    // The tax of one piece is read from the article table, which therefore must stand on the
    // line's article; otherwise the tax becomes 0. The callers look the article up just before. At
    // price 12, unit tax 2 and quantity 3 the value is 36 and the tax 6.
    double porez =
        artikl->FieldByName("Code")->AsInteger() == s->FieldByName("Artikl")->AsInteger() ? Iznos(artikl, "Porez") : 0;
    PostaviIznos(s, "Porez", porez * kolicina);
}

}  // namespace

void TDudeForm::PovecajArtikl()
{
    if (tGlava->State() == dsInsert && !ZapisiGlavu()) return;
    // Lines up to IspisanoStavki are already on paper and may no longer change.
    if (tStavke->IsEmpty() || tStavke->FieldByName("Stavka")->AsInteger() <= IspisanoStavki) return;
    tArtikl->FindKey({Variant(tStavke->FieldByName("Artikl")->AsInteger())});
    double prije = Iznos(tStavke.get(), "Vrijednost");
    // The line's old value is taken out of the total, as the new one will replace it. For a
    // receipt of 50 with a line of 2 x 10, the check gets 3 x 10 beside a remainder of 30.
    if (std::string poruka = ProvjeriStavku(tStavke->FieldByName("Kolicina")->AsFloat() + 1,
                                            Iznos(tStavke.get(), "Cijena"),
                                            Iznos(tGlava.get(), "Vrijednost") - prije);
        !poruka.empty()) {
        Poruka(poruka);
        return;
    }
    PromjenaRacuna promjena(*this);
    if (!UrediTablicu(tStavke.get())) return;
    PostaviKolicinu(tStavke.get(), tArtikl.get(), tStavke->FieldByName("Kolicina")->AsFloat() + 1);
    PostPending(tStavke.get());
    if (tStavke->State() != dsBrowse) return;
    int stavka = static_cast<int>(tStavke->FieldByName("Stavka")->AsInteger());
    if (!PrimijeniRazliku(Iznos(tStavke.get(), "Vrijednost") - prije) || !promjena.Potvrdi()) return;
    SaveAll();
    tStavke->FindKey({tGlava->FieldByName("Broj")->Value(), Variant(stavka)});
    PrikaziPoziciju();
}

// Changes the quantity of the current line through the keypad, which receives the key that opened
// it. The steps then follow PovecajArtikl: line first, the difference into the head, then the
// confirmation.
void TDudeForm::UnosKolicine(TChar key)
{
    if (!ImaGlavu() || BrojStavki() == 0) return;
    if (tGlava->State() == dsInsert && !ZapisiGlavu()) return;
    if (tStavke->FieldByName("Stavka")->AsInteger() <= IspisanoStavki) return;
    double staro = tStavke->FieldByName("Kolicina")->AsFloat();
    // The quantity is refused in the keypad when its line or the receipt could not be shown whole.
    const double cijena = Iznos(tStavke.get(), "Cijena");
    const double ostatak = Iznos(tGlava.get(), "Vrijednost") - Iznos(tStavke.get(), "Vrijednost");
    double kolicina = UpitajKolicinu(key, "kom", staro, [cijena, ostatak](double k) {
        // Zero passes the check, because below it means that the line is to be deleted.
        return k == 0 ? std::string() : ProvjeriStavku(k, cijena, ostatak);
    });
    if (kolicina == 0) {
        BrisiStavku();
        SaveAll();
        return;
    }
    // An unchanged quantity ends here, without a write or a new time stamp on the head.
    if (kolicina == staro) return;
    tArtikl->FindKey({Variant(tStavke->FieldByName("Artikl")->AsInteger())});
    double prije = Iznos(tStavke.get(), "Vrijednost");
    PromjenaRacuna promjena(*this);
    if (!UrediTablicu(tStavke.get())) return;
    PostaviKolicinu(tStavke.get(), tArtikl.get(), kolicina);
    PostPending(tStavke.get());
    if (tStavke->State() != dsBrowse) return;
    int stavka = static_cast<int>(tStavke->FieldByName("Stavka")->AsInteger());
    if (!PrimijeniRazliku(Iznos(tStavke.get(), "Vrijednost") - prije) || !promjena.Potvrdi()) return;
    SaveAll();
    tStavke->FindKey({tGlava->FieldByName("Broj")->Value(), Variant(stavka)});
    PrikaziPoziciju();
}

// Deletes the current line, lowers the head's amounts by its value and renumbers the lines after
// it, all before the change is confirmed. A printed line is left as it is.
void TDudeForm::BrisiStavku()
{
    if (!ImaGlavu() || BrojStavki() == 0) return;
    int stavka = static_cast<int>(tStavke->FieldByName("Stavka")->AsInteger());
    if (stavka <= IspisanoStavki) return;
    if (tGlava->State() == dsInsert && !ZapisiGlavu()) return;
    // The value has to be read before the delete, since afterwards the cursor stands on another
    // line or on none.
    double v = Iznos(tStavke.get(), "Vrijednost");
    PromjenaRacuna promjena(*this);
    try {
        tStavke->Delete();
    } catch (const EAbort&) {
        return;
    }
    if (!Prodaja.BrisanjeStavki) {
        if (!UrediTablicu(tGlava.get())) return;
        PostaviIznos(tGlava.get(), "Vrijednost", Iznos(tGlava.get(), "Vrijednost") - v);
        for (const char* f : {"Uplaceno", "Gotovina"}) PostaviIznos(tGlava.get(), f, Umanji(Iznos(tGlava.get(), f), v));
        if (!ZapisiGlavu()) return;
    }
    // The lines after it close the gap: 1 .. n again.
    std::vector<int> kasnije;
    // The numbers are collected first, because Stavka is part of the index and changing it during
    // the walk would move records under the cursor.
    for (tStavke->First(); !tStavke->Eof(); tStavke->Next())
        if (tStavke->FieldByName("Stavka")->AsInteger() > stavka)
            kasnije.push_back(static_cast<int>(tStavke->FieldByName("Stavka")->AsInteger()));
    Variant broj = tGlava->FieldByName("Broj")->Value();
    int novi = stavka;
    for (int staro : kasnije) {
        if (!tStavke->FindKey({broj, Variant(staro)}) || !UrediTablicu(tStavke.get())) return;
        tStavke->FieldByName("Stavka")->SetAsInteger(novi++);
        PostPending(tStavke.get());
        if (tStavke->State() != dsBrowse) return;
    }
    if (!promjena.Potvrdi()) return;
    tStavke->Last();
    ZadnjaStavka = tStavke->IsEmpty() ? 0 : static_cast<int>(tStavke->FieldByName("Stavka")->AsInteger());
    // The cursor lands on the line that took over the deleted number, or on the last one when the
    // deleted line was the last.
    if (!tStavke->FindKey({broj, Variant(stavka)})) tStavke->Last();
    PrikaziPoziciju();
}

// Adds the article whose code is in Prodaja.UnesenaSifra, and returns false when the code is empty
// or unknown. True says that the article was found, not that the line was written.
bool TDudeForm::DodajPoSifri()
{
    if (Prodaja.UnesenaSifra.empty()) return false;
    TDataSet* nadjen = nullptr;
    if (tArtiklS->FindKey({Variant(Prodaja.UnesenaSifra)}))
        nadjen = tArtiklS.get();
    else {
        std::size_t n = CharCount(Prodaja.UnesenaSifra);
        // The article's own code goes first. The bar code is tried only for lengths of 7, 8, 12 or
        // 13 characters.
        if ((n == 7 || n == 8 || n == 12 || n == 13) && tArtiklB->FindKey({Variant(Prodaja.UnesenaSifra)}))
            nadjen = tArtiklB.get();
    }
    if (!nadjen) return false;
    int code = static_cast<int>(nadjen->FieldByName("Code")->AsInteger());
    bool imaStavku = BrojStavki() > 0;
    if (imaStavku && tStavke->FieldByName("Artikl")->AsInteger() == code) {
        PovecajArtikl();
    } else if (!imaStavku || BrojStavki() <= tStavke->FieldByName("Stavka")->AsInteger()) {
        DodajArtikl(code);
    } else {
        tStavke->Last();
        if (tStavke->FieldByName("Artikl")->AsInteger() == code)
            PovecajArtikl();
        else
            DodajArtikl(code);
    }
    return true;
}

void TDudeForm::TraziArtikl(TObject* Sender)
{
    std::string sifra = OdaberiArtikl(Sender != nullptr, "");
    if (sifra.empty()) return;
    Prodaja.UnesenaSifra = sifra;
    DodajPoSifri();
}

// ---- kinds, correction, cashiers ----

void TDudeForm::Storniranje()
{
    if (!ImaGlavu() || !UrediTablicu(tGlava.get())) return;
    // The mark is toggled, so the same key takes a cancellation back.
    tGlava->FieldByName("Storno")->SetAsBoolean(!tGlava->FieldByName("Storno")->AsBoolean());
    ZapisiGlavu();
    SaveAll();
    PrikaziPoziciju();
}

void TDudeForm::Povratnica()
{
    if (!ImaGlavu() || !UrediTablicu(tGlava.get())) return;
    // Any kind other than "I" turns back into "I".
    tGlava->FieldByName("Vrsta")->SetAsString(tGlava->FieldByName("Vrsta")->AsString() == "I" ? "P" : "I");
    ZapisiGlavu();
    SaveAll();
    PrikaziPoziciju();
}

// Drops the empty receipt at the end and makes the one before it current again. It needs two
// heads, counting one still being inserted, and a current receipt without lines.
void TDudeForm::Ispravak()
{
    int glava = tGlava->RecordCount() + (tGlava->State() == dsInsert ? 1 : 0);
    if (glava < 2 || BrojStavki() > 0) return;
    if (!PitajDaNe("Želite li ispraviti\r\nposljednji uneseni račun ?")) return;
    if (tGlava->State() == dsInsert)
        tGlava->Cancel();
    else if (!ObrisiGlavu())
        return;
    ZadnjaGlava();
    PoveziStavke();
    int operater = static_cast<int>(tGlava->FieldByName("Operater")->AsInteger());
    // Another cashier's receipt asks for a sign-in. The same cashier goes on with it, a different
    // one gets a new receipt, and a negative answer also starts a new one under the present user.
    if (!Ovlasten && operater != TrenutniKorisnik) {
        int k = 0;
        while (k == 0) k = PrijaviKorisnika();
        if (k < 0) {
            NovaGlava();
            ZapisiGlavu();
        } else if (k != operater) {
            Poruka("Ne možete mijenjati tuđi račun.");
            TrenutniKorisnik = k;
            NovaGlava();
            ZapisiGlavu();
        } else {
            TrenutniKorisnik = k;
        }
    }
    SaveAll();
    PoveziStavke();
}

void TDudeForm::NoviUser()
{
    if (BrojStavki() > 0) {
        Poruka("Ne mogu dva korisnika\r\nunositi jedan račun.\r\nPrvo izvršite naplatu.");
        return;
    }
    // No user is signed in during the loop. A positive answer ends it and 0 asks again; a negative
    // one offers to close the register, and answering no asks again too.
    TrenutniKorisnik = 0;
    for (;;) {
        int k = PrijaviKorisnika();
        if (k > 0) {
            TrenutniKorisnik = k;
            break;
        }
        if (k < 0 && PitajDaNe("Želite li zatvoriti kasu ?")) {
            // The empty receipt is removed before closing, and the flag lets FormCloseQuery pass
            // without its question.
            ObrisiGlavu();
            Prodaja.ZatvaranjeBezPitanja = true;
            Close();
            return;
        }
    }
    // Putting the head in edit state makes ZapisiGlavu really post it, and GlavaBeforePost then
    // writes the new cashier into it.
    if (ImaGlavu() && tGlava->State() == dsBrowse) UrediTablicu(tGlava.get());
    ZapisiGlavu();
    SaveAll();
    PrikaziPoziciju();
}

// ---- payment ----

void TDudeForm::IzvrsiNaplatu(TObject*)
{
    if (BrojStavki() == 0) return;
    double uplata = Naplati();
    // A negative amount means that no payment was made, so the receipt stays open as it was.
    if (uplata < 0) return;
    Book->SetPageIndex(0);
    Platio->SetDigits(IznosZaZaslon(uplata));
    if (UrediTablicu(tGlava.get())) {
        PostaviIznos(tGlava.get(), "Uplaceno", uplata);
        ZapisiGlavu();
    }
    // Paid less value is the change: 100 against 87.5 leaves 12.5, sent to the display as the
    // digits 1250.
    Vrati->SetDigits(IznosZaZaslon(Iznos(tGlava.get(), "Uplaceno") - Iznos(tGlava.get(), "Vrijednost")));
    Invalidate();
    if (!AutoPotvrda && !PitajDaNe("Je li to cijeli račun ?")) {
        Book->SetPageIndex(1);
        return;
    }
    // The result is not tested here: a receipt whose print failed is remembered in
    // NeispisaniRacun, and the sale goes on with the next one.
    Ispis40();
    Book->SetPageIndex(1);
    ZapisiGlavu();
    tGlava->Last();
    NovaGlava();
    // NoviUser writes the new head itself once the next cashier has signed in.
    if (MultiUser) {
        NoviUser();
    } else {
        ZapisiGlavu();
        SaveAll();
    }
    PrikaziPoziciju();
}

// Prints the receipt remembered in NeispisaniRacun and returns to the one being worked on. A head
// still being inserted is cancelled for the search and made anew afterwards; a stored one is found
// again by its number.
bool TDudeForm::IspisiNeispisani()
{
    bool umetanje = tGlava->State() == dsInsert;
    int broj = static_cast<int>(tGlava->FieldByName("Broj")->AsInteger());
    if (umetanje)
        tGlava->Cancel();
    else
        ZapisiGlavu();
    bool ispisan = false;
    if (tGlava->FindKey({Variant(NeispisaniRacun)}) &&
        (Dozvoljeno() || tGlava->FieldByName("Operater")->AsInteger() == TrenutniKorisnik)) {
        PoveziStavke();
        // Records that the print was attempted. If it fails again, Ispis40 keeps the number in
        // NeispisaniRacun.
        ispisan = true;
        Ispis40();
    }
    if (umetanje) {
        tGlava->Last();
        NovaGlava();
    } else {
        tGlava->FindKey({Variant(broj)});
        PoveziStavke();
    }
    return ispisan;
}

}  // namespace brissa
