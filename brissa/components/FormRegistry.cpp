// The form registry of the point-of-sale program.
#include "brissa/components/FormRegistry.h"

#include "brissa/components/ControlHooks.h"
#include "brissa/components/DataFolders.h"
#include "brissa/components/FormBase.h"
#include "brissa/components/MyTable.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/Splash.h"
#include "brissa/components/TableList.h"
#include "brissa/components/TableRoutines.h"
#include "platform/base/Text.h"
#include "platform/db/Session.h"
#include "platform/vcl/Application.h"
#include "platform/win/WinWindows.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace brissa {

// Opens and closes the program's forms together with their tables, around two shared lists: the
// open forms, and the closed ones kept for reuse. PrikaziFormu opens the tables through
// Open_FormFiles, shows the form by NacinOtvaranja and records it; ZatvoriFormu undoes this by
// closing the tables, showing hidden forms again and moving the entry to the second list. Other
// routines save or close tables for one form, for the sessions, or to stay under the cap on open
// tables. PripremiSesiju has to run first, because it creates the registers and fills the hooks
// through which other code reaches these routines.
unsigned char NacinOtvaranja = 2;
std::function<void()> RutinaNajaveForme;
std::function<void(const TFormVariable&, TCustomForm*)> RutinaPrikazaForme;

namespace {

constexpr std::size_t NajviseFormi = 255;
// Number of Open_FormFiles runs in progress. While it is above zero a nested call is turned away,
// so a run must bring it down again before it returns.
int openFilesRuns = 0;

// An open error the engine clears by itself is tried again at once: its text
// holds the word HANDLE or CLOSE (CLOSED). The table, folder and index it
// names, and anything written as a path, are not its words.
bool PonovitiOtvaranje(const std::exception& e)
{
    std::istringstream lines{std::string(e.what())};
    for (std::string line; std::getline(lines, line);) {
        // A text like "Table is closed." matches on its last word, since "CLOSED." begins with
        // CLOSE, while a line "Table: CLOSE.DB" is passed over whole and cannot cause a retry.
        if (line.rfind("Table: ", 0) == 0 || line.rfind("Directory: ", 0) == 0 || line.rfind("Index: ", 0) == 0)
            continue;
        std::istringstream tokens(line);
        for (std::string token; tokens >> token;) {
            if (token.find_first_of("/\\:") != std::string::npos) continue;
            const std::string word = UpperCase(token);
            if (word.rfind("HANDLE", 0) == 0 || word.rfind("CLOSE", 0) == 0) return true;
        }
    }
    return false;
}

bool IsWorkingForm(TCustomForm* f)
{
    return dynamic_cast<TMyFormX*>(f) != nullptr;
}

void Beep()
{
    MessageBeep(0);
}

// Pushes an entry for the form: the caller's entry gets it as its child.
void Push(const TFormVariable& variable, TCustomForm* caller, std::vector<TFormVariable> hidden)
{
    auto& open = OtvoreneForme();
    // The walk starts from the newest entry and stops at the first match, so only the caller's
    // latest entry gets the child. With a null caller no entry is touched.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (caller && it->Forma.Get() == caller) {
            it->Dijete = variable;
            break;
        }
    open.push_back({variable, {}, std::move(hidden)});
}

void RemoveCached(const TFormVariable& variable)
{
    auto& cached = SpremljeneForme();
    // Entries are matched by the address of the form variable, not by the form it points to, so
    // one whose variable has been emptied is still found.
    cached.erase(std::remove_if(cached.begin(), cached.end(), [&](const TFormVariable& v) { return v.Same(variable); }),
                 cached.end());
}

// Shows the form by the current mode and tells whether that worked. In mode 2 it returns while the
// form is on screen; in the other modes only after the modal form has closed. A failure is
// reported and the form hidden again, so that PrikaziFormu can hide another form and try once
// more.
bool ShowByMode(TCustomForm* form)
{
    try {
        if (NacinOtvaranja == 2) {
            form->Show();
        } else {
            form->ShowModal();
        }
        return true;
    } catch (const std::exception& e) {
        PorukaGreske("", e);
        if (form->Visible()) form->Hide();
        return false;
    }
}

// A null pointer is the only thing refused here; it ends the collecting of tables in
// Open_FormFiles.
bool IsTableKind(TMyTable* t)
{
    return t != nullptr;
}

}  // namespace

// The list lives inside the function, so it is built on first use and does not depend on the order
// in which static objects are initialised.
std::vector<TOtvorenaForma>& OtvoreneForme()
{
    static std::vector<TOtvorenaForma> open;
    return open;
}

std::vector<TFormVariable>& SpremljeneForme()
{
    static std::vector<TFormVariable> cached;
    return cached;
}

// Only the references are dropped: no form is closed or deleted, and the form variables keep their
// values.
void OcistiRegistarFormi()
{
    OtvoreneForme().clear();
    SpremljeneForme().clear();
    NacinOtvaranja = 2;
}

int StanjeForme(const TCustomForm* form)
{
    // Only the low ten bits count: a Tag of 0x1402 gives state 2. A null form reads as 0.
    return form ? form->Tag & 0x3FF : 0;
}
void PostaviStanjeForme(TCustomForm* form, int state)
{
    // The higher bits of Tag belong to others and are kept: 0x1402 with state 3 becomes 0x1403. A
    // state above 1023 loses its upper bits.
    if (form) form->Tag = (form->Tag & ~0x3FF) | (state & 0x3FF);
}

void PrikaziFormu(const TFormVariable& variable, TCustomForm* caller)
{
    try {
        TCustomForm* form = variable.Get();
        // Nothing can be shown when the variable is missing or its form was not created, but the
        // splash and a running announcement still have to end.
        if (variable.Empty() || !form) {
            SakrijSplash();
            if (NajavaTraje()) ZavrsiNajavu();
            return;
        }
        if (!IsWorkingForm(form)) {
            // Such forms have no tables opened here, so nothing else would end
            // the announcement of their creation: the window would stay.
            if (NajavaTraje()) ZavrsiNajavu();
            SakrijSplash();
        }
        // Remembered before the caller is hidden, so that the focus can return to the same control
        // after a modal form closes.
        TWinControl* callerActive = caller ? caller->ActiveControl() : nullptr;
        int callerState = StanjeForme(caller);
        auto& open = OtvoreneForme();
        TFormVariable callerChild;
        // One walk does two jobs: it looks for the form among the open ones and picks up the
        // caller's current child. If the caller has several entries, the newest one decides,
        // because later matches overwrite earlier ones.
        for (const TOtvorenaForma& e : open) {
            // The size test stands inside the walk, so with 255 entries the first one already ends
            // the call. This return comes before the caller's child is closed and before any table
            // is opened, so a refused or repeated opening leaves both as they were.
            if (e.Forma.Same(variable) || open.size() >= NajviseFormi) {
                if (form->Visible())
                    form->Show();
                else
                    Beep();
                SakrijSplash();
                return;
            }
            if (caller && e.Forma.Get() == caller) callerChild = e.Dijete;
        }
        // The variable is asked again at this point, so a child that has been freed and its
        // variable emptied is simply skipped.
        if (TCustomForm* child = callerChild.Get()) child->Close();
        bool modal = NacinOtvaranja == 0 || NacinOtvaranja == 1;
        if (modal && caller) {
            PostaviStanjeForme(caller, 2);
            caller->Hide();
        }
        // A form kept from an earlier showing may still carry state 2, 3 or 4; it starts again as
        // a normal one.
        if (StanjeForme(form) > 1) PostaviStanjeForme(form, 1);
        // Tables are opened before the form is shown, and only for a form that is both a TMyForm
        // and a working form. An exception counts the same as a false result: the form stays
        // unshown.
        if (auto* working = dynamic_cast<TMyForm*>(form); working && IsWorkingForm(form)) {
            bool ok = false;
            try {
                ok = OtvoriTabliceForme(working);
            } catch (...) {
                ok = false;
            }
            SakrijSplash();
            if (!ok) {
                Beep();
                SakrijSplash();
                ZatvoriSplash();
                return;
            }
        }
        std::vector<TFormVariable> hidden;
        bool shown = ShowByMode(form);
        // Each failed attempt hides one more visible form, oldest first, and tries again. With A,
        // B and C visible, the second attempt runs without A and the third without A and B. Hidden
        // forms no longer pass the Visible test, so the loop ends at the latest when none is left
        // to hide.
        while (!shown) {
            bool hidOne = false;
            for (TOtvorenaForma& e : open) {
                TCustomForm* f = e.Forma.Get();
                if (f && f != form && f->Visible()) {
                    // The forms are noted in the order they were hidden; ZatvoriFormu reads this
                    // list backwards to bring them back.
                    hidden.push_back(e.Forma);
                    PostaviStanjeForme(f, 2);
                    f->Hide();
                    hidOne = true;
                    // The walk stops right after Hide and starts afresh next time, so it does not
                    // go on over a list that hiding a form might have changed.
                    break;
                }
            }
            if (!hidOne) break;
            shown = ShowByMode(form);
        }
        if (!shown) {
            Beep();
            ZatvoriSplash();
            return;
        }
        // A non-modal form is still on screen here. Its entry stays in the list until ZatvoriFormu
        // removes it, and the form leaves the cached list because it is in use again.
        if (form->Visible() && !form->Modal() && NacinOtvaranja == 2) {
            Push(variable, caller, hidden);
            RemoveCached(variable);
            return;
        }
        // ShowModal has returned, so the form is already closed. The variable is checked again
        // because the form may have been freed meanwhile. The entry is made only so that
        // ZatvoriFormu can find the hidden forms in it, and is removed by that same call.
        if (variable.Get()) {
            Push(variable, caller, hidden);
            ZatvoriFormu(form);
        }
        if (caller && !caller->Visible()) {
            if (callerState == 2) PostaviStanjeForme(caller, 3);
            caller->Show();
            // The control may have been disabled or hidden while the modal form ran, and focus is
            // given only where it can be taken.
            if (callerActive && callerActive->CanFocus()) callerActive->SetFocus();
        }
        // In mode 1 the form simply stays in the cached list; only mode 0 frees it.
        if (NacinOtvaranja == 0 && variable.Get()) {
            // This must come before the variable is cleared: the cached entry is found by
            // comparing its form with this pointer, and an emptied variable would no longer match.
            MakniIzSpremista(form);
            delete form;
            variable.Clear();
        }
    } catch (const std::exception& e) {
        // A quiet abort ends the opening without a message.
        if (!JeTihiPrekid(e)) PorukaGreske("", e);
    }
}

void ZatvoriFormu(TCustomForm* form)
{
    // The tables are closed even for a form that has no entry in the list, since the search comes
    // afterwards.
    if (auto* working = dynamic_cast<TMyForm*>(form)) ZatvoriTabliceForme(working);
    auto& open = OtvoreneForme();
    // Finds the newest entry of the form, or -1. It is a function because the position is needed
    // twice: closing the child and showing forms in between can change the list.
    auto find = [&]() -> long {
        for (long i = static_cast<long>(open.size()) - 1; i >= 0; --i)
            if (open[static_cast<std::size_t>(i)].Forma.Get() == form) return i;
        return -1;
    };
    long i = find();
    if (i < 0) return;
    // A copy, not a reference: closing the child below may add or erase entries and would leave a
    // reference into the list dangling.
    TOtvorenaForma entry = open[static_cast<std::size_t>(i)];
    SpremljeneForme().push_back(entry.Forma);
    if (TCustomForm* child = entry.Dijete.Get()) child->Close();
    // The form hidden last comes back first. A form freed in the meantime gives null and is passed
    // over.
    for (auto it = entry.Skrivene.rbegin(); it != entry.Skrivene.rend(); ++it)
        if (TCustomForm* f = it->Get()) {
            PostaviStanjeForme(f, 3);
            f->Show();
        }
    i = find();
    if (i >= 0) open.erase(open.begin() + i);
    // The caller forgets its child, so its next opening does not try to close this form again.
    // Show on a caller that is already visible brings it to the front.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (it->Dijete.Get() == form) {
            it->Dijete = {};
            if (TCustomForm* f = it->Forma.Get(); f && f->Visible()) f->Show();
            break;
        }
}

// Drops the first entry that refers to the form and leaves the form itself alone; freeing it is up
// to the caller.
void MakniIzSpremista(TCustomForm* form)
{
    auto& cached = SpremljeneForme();
    for (auto it = cached.begin(); it != cached.end(); ++it)
        if (it->Get() == form) {
            cached.erase(it);
            return;
        }
}

bool Open_FormFiles(TMyForm* form, bool refresh)
{
    // A nested call returns false, which OtvoriTabliceForme passes on as a failed opening.
    if (!form || openFilesRuns > 0) return false;
    ++openFilesRuns;
    int errors = 0;
    std::string lastMessage;
    std::vector<TMyTable*> tables;
    try {
        {
            // The lock covers only the marking of the tables. It is released at the end of this
            // block, before the slow opening starts.
            TBravaDrzi lock(7, 32);
            const auto& all = form->Tablice();
            // Tables are taken from the last to the first, and the later steps keep that order.
            for (auto it = all.rbegin(); it != all.rend(); ++it) {
                TMyTable* t = *it;
                if (!IsTableKind(t)) break;
                tables.push_back(t);
                t->OtvaraSe = true;
                t->DisableControls();
            }
        }
        for (TMyTable* t : tables)
            if (t->AutoOpen && t->Otvorena && !t->Omogucena) OtvoriTablicuX(t);
        // Counted after the step above, so tables it has made active are not announced. With five
        // AutoOpen tables of which two are active, three are announced.
        int closed = 0;
        for (TMyTable* t : tables)
            if (t->AutoOpen && !t->Active()) ++closed;
        if (closed > 0) NajaviOtvaranje(closed);
        ZavrsiNajavu();
        for (TMyTable* t : tables) {
            if (!t->AutoOpen || t->Active()) continue;
            // One round per attempt on the same table. A success or a final error leaves the loop,
            // and the next table is tried even after an error.
            for (int tries = 0;; ++tries) {
                try {
                    t->Open();
                    break;
                } catch (const std::exception& e) {
                    if (PonovitiOtvaranje(e) && tries < 500) continue;
                    // Attempts count from 0, so 500 repeats are allowed; a failure of the 501st
                    // attempt throws to the outer handler and abandons the tables not yet opened.
                    if (tries >= 500) throw Exception("ESC");
                    if (!JeTihiPrekid(e)) {
                        ZapisiGreskuBaze(e);
                        // Each failing table overwrites the text, so the user gets one message at
                        // the end, about the last failure, while the error output has them one by
                        // one.
                        lastMessage = OpisGreske(e);
                    }
                    ++errors;
                    KorakNapretka();
                    break;
                }
            }
        }
        if (errors == 0 && !refresh) {
            // Runs a step over the tables and repeats the whole sweep while something fails, up to
            // the sixth failure. One table that keeps failing gets six sweeps and a message in the
            // last; two such tables reach six failures in the third sweep. These failures do not
            // count as errors, so the opening still succeeds.
            auto pass = [&](const char* what, auto&& step) {
                int failures = 0;
                for (bool again = true; again && failures <= 5;) {
                    again = false;
                    for (TMyTable* t : tables) {
                        try {
                            step(t);
                        } catch (const std::exception& e) {
                            ++failures;
                            again = true;
                            if (failures >= 6) PorukaGreske(t->Name + what, e);
                        }
                    }
                }
            };
            pass(": Greška kod uključivanja.", [](TMyTable* t) { OmoguciSveKontrole(*t); });
            pass(": Greška kod osvježavanja.", [](TMyTable* t) {
                if (t->Active()) t->Refresh();
            });
        }
        if (errors > 0) Poruka(lastMessage);
    } catch (const std::exception& e) {
        if (!JeTihiPrekid(e)) PorukaGreskeRutine("Open_FormFiles", e);
        ++errors;
        PrekiniNapredak();
    }
    if (refresh)
        for (TMyTable* t : tables)
            if (t->AutoOpen && t->Active()) {
                // The earlier value is put back instead of false, so a table marked by an outer
                // caller stays marked.
                bool had = t->RegistarZauzet;
                t->RegistarZauzet = true;
                OdloziTablicu(t);
                t->RegistarZauzet = had;
            }
    // Cleared after a failure too, as this stands outside the try block.
    for (TMyTable* t : tables) t->OtvaraSe = false;
    if (tables.empty()) ZavrsiNajavu();
    --openFilesRuns;
    return errors == 0;
}

bool OtvoriTabliceForme(TMyForm* form)
{
    return Open_FormFiles(form, false);
}

void ZatvoriTabliceForme(TMyForm* form)
{
    if (!form) return;
    const auto& all = form->Tablice();
    // Closes the active AutoOpen tables, last to first. The mark on the table is restored before
    // an exception is passed on, so a failed closing does not leave it set.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        TMyTable* t = *it;
        if (!t->AutoOpen || !t->Active()) continue;
        bool had = t->RegistarZauzet;
        t->RegistarZauzet = true;
        try {
            OdloziTablicu(t);
        } catch (...) {
            t->RegistarZauzet = had;
            throw;
        }
        t->RegistarZauzet = had;
    }
}

void ZatvoriSveTabliceForme(TMyForm* form)
{
    if (!form) return;
    // The tables are gathered under the lock and closed after it is released. Unlike
    // ZatvoriTabliceForme, this takes tables whatever their AutoOpen says, including held ones
    // without an open cursor.
    std::vector<TMyTable*> open;
    {
        TBravaDrzi lock(7, 34);
        for (TMyTable* t : form->Tablice())
            if (t->KursorOtvoren() || t->Zadrzana) {
                open.push_back(t);
                t->DisableControls();
            }
    }
    for (TMyTable* t : open) {
        try {
            ZatvoriTablicuX(t);
            // The first closing may leave the table held; the second, with the final-closing bit
            // in Tag, is meant for just that case.
            if (t->Zadrzana) {
                t->Tag |= TagKonacnoZatvaranje;
                ZatvoriTablicuX(t);
                t->Tag &= ~TagKonacnoZatvaranje;
            }
        } catch (...) {}
        // Reached after a failed closing as well: the exception is swallowed above so that one
        // table cannot keep the others open or their controls disabled.
        OmoguciSveKontrole(*t);
    }
}

void SpremiTabliceForme(TMyForm* form)
{
    if (!form) return;
    // An exception from one table ends the loop, so the tables after it are not saved by this
    // call.
    for (TMyTable* t : form->Tablice())
        if (t->Active()) SpremiPromjene(t);
}

void ZatvoriBaze(bool showProgress)
{
    if (showProgress) NajaviZapisivanje();
    {
        TBravaDrzi lock(7, 37);
        // The first session, then the second when there is one; a table of
        // neither session (it could not have opened) is closed with the last.
        std::vector<TSession*> sessions{Sesija1};
        if (Sesija2) sessions.push_back(Sesija2);
        auto inSession = [](TMyTableX* t, TSession* s) { return SesijaImena(t->SessionName) == s; };
        for (TSession* s : sessions) {
            // A copy of the list, taken anew for each session, so closing a table cannot disturb
            // the walk.
            std::vector<TMyTableX*> all = SveTablice();
            for (auto it = all.rbegin(); it != all.rend(); ++it) {
                TMyTableX* t = *it;
                // OPEN.DB is passed over in this round and closed by the later loops, after the
                // other tables and the held ones.
                if (t->TableName() == "OPEN.DB" || !inSession(t, s)) continue;
                if (t->KursorOtvoren()) ZatvoriTablicuX(t);
            }
        }
        while (BrojZadrzanih() > 0) {
            int before = BrojZadrzanih();
            ZatvoriPrvuZadrzanu();
            // Stops when a round has not lowered the number of held tables; without this a table
            // that cannot be closed would keep the loop going for ever.
            if (BrojZadrzanih() >= before) break;
        }
        for (TSession* s : sessions)
            for (TMyTableX* t : SveTablice())
                if (inSession(t, s) && t->KursorOtvoren()) ZatvoriTablicuX(t);
        for (TMyTableX* t : SveTablice())
            if (t->KursorOtvoren()) ZatvoriTablicuX(t);
    }
    if (showProgress) ZatvoriSplash();
}

bool OslobodiTablice()
{
    if (IskljucenaTablica() < 0) return false;
    bool first = ZatvoriNajstarijuTablicu(nullptr);
    bool ok = first;
    // With a limit of 10 and 12 tables open, the first call leaves 11 and one round here leaves
    // 10, if each closes one. A failure in this loop only ends it: the result tells whether the
    // first table was closed.
    while (ok && IskljucenaTablica() >= 0 && BrojOtvorenihTablica() > NajviseOtvorenih)
        ok = ZatvoriNajstarijuTablicu(nullptr);
    return first;
}

bool ZatvoriNajstarijuTablicu(TMyTableX* opening)
{
    if (IskljucenaTablica() < 0) return false;
    // A table already marked means its caller has the registry, so the lock is not taken a second
    // time and the mark is left for that caller to clear.
    bool held = opening && opening->RegistarZauzet;
    if (opening && !held) opening->RegistarZauzet = true;
    bool result = false;
    try {
        std::unique_ptr<TBravaDrzi> lock;
        if (!held) lock = std::make_unique<TBravaDrzi>(7, 31);
        int slot = IskljucenaTablica();
        int count = UlazListe(slot).Otvoreno;
        std::vector<TMyTableX*> instances;
        for (TMyTableX* t : SveTablice())
            if (t->Slot == slot && t->Otvorena) instances.push_back(t);
        // The table is closed only if its open instances found here cover the count in the list.
        // With a count of 3 and two instances found, someone else still has it open, so nothing is
        // closed and the result is false.
        if (static_cast<int>(instances.size()) >= count && count > 0) {
            // Controls of the instances are disabled before the first one closes, so none redraws
            // halfway through.
            for (TMyTableX* t : instances) t->DisableControls();
            for (TMyTableX* t : instances) {
                ZatvoriTablicuXZadrzi(t);
                OmoguciSveKontrole(*t);
            }
            result = true;
        }
    } catch (...) {
        if (opening && !held) opening->RegistarZauzet = false;
        throw;
    }
    if (opening && !held) opening->RegistarZauzet = false;
    return result;
}

bool KreirajPutanju(const std::string& path)
{
    std::error_code ec;
    // Tested first because create_directory returns false for a directory that already exists. It
    // also makes only the last level, so the parent must exist. Both calls report through ec and
    // do not throw for a file system error.
    if (std::filesystem::is_directory(path, ec)) return true;
    if (std::filesystem::create_directory(path, ec)) return true;
    Poruka("Nije moguće kreirati putanju\r\n" + path);
    return false;
}

void PripremiSesiju()
{
    NacinOtvaranja = 2;
    NapraviRegistre();
    RutinaNajaveForme = &NajaviKreiranjeForme;
    // A lambda is needed because PrikaziFormu is overloaded and its bare name would not tell which
    // one to store.
    RutinaPrikazaForme = [](const TFormVariable& v, TCustomForm* caller) { PrikaziFormu(v, caller); };
    RutinaOslobadjanja = &OslobodiTablice;
    KorakNapretkaTablice = &KorakNapretka;
    InstalirajPonasanjeKontrola();
}

}  // namespace brissa
