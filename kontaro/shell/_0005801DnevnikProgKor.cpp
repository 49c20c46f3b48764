// The users' view of the program's changes.
#include "kontaro/shell/_0005801DnevnikProgKor.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Paths.h"

#include "platform/base/DateTime.h"

#include <sys/stat.h>

#include <ctime>
#include <tuple>

namespace kontaro {

// Gives users a read-only window on the journal entries of partner 0, with the date of the
// previous program version above them. The shown cursor is held to partner 0 by a range on the
// partner and date index, and the grid and description follow it. A second cursor without that
// range finds typed dates, and its result is checked for the partner before the shown cursor
// moves. The version text is read once, while the form is being built.
std::string TekstPrethodneVerzije()
{
    struct stat st {};
    // Anything but a regular file, a directory of that name for instance, counts as no previous
    // version, just like a failed stat.
    if (::stat(MapPath(PutPrograma + "StariUpdateDatum").c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return "Nije bilo novih verzija programa";
    std::tm t{};
    localtime_r(&st.st_mtime, &t);
    // The tm fields count years from 1900 and months from 0, so 124 and 0 stand for January 2024.
    // The time is local, as localtime_r converted it.
    const TDateTime kada = EncodeDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 0);
    return "Datum prethodne verzije programa: " + DateTimeToStr(kada);
}

Tfm0005801DnevnikProgKor::Tfm0005801DnevnikProgKor(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Pregled promjena u programu");
    HelpContext = 580100;
    SetBounds(0, 0, 700, 520);

    auto* paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, 700, 76);
    paVrh->Align = alTop;
    paVrh->SetCaption("");
    lbVerzija = MakeControl<TLabel>(this, paVrh, "lbVerzija", 8, 6, 680, 16);
    lbVerzija->SetCaption(TekstPrethodneVerzije());
    MakeControl<TLabel>(this, paVrh, "lbTrazi", 8, 26, 60, 16)->SetCaption("Traži");
    cbTrazi = MakeControl<TComboBox>(this, paVrh, "cbTrazi", 8, 44, 100, 22);
    cbTrazi->Items().Add("datum");
    cbTrazi->SetItemIndex(0);
    edTrazi = MakeControl<TEdit>(this, paVrh, "edTrazi", 112, 44, 140, 22);
    DBNavigator1 = MakeControl<TDBNavigator>(this, paVrh, "DBNavigator1", 270, 42, 150, 25);
    DBNavigator1->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbPrior) | NavButton(nbNext) | NavButton(nbLast) |
                                    NavButton(nbRefresh));
    DBNavigator1->SetDataSource(prikaz_.dsDneprog);

    auto* paDno = MakeControl<TPanel>(this, this, "paDno", 0, 480, 700, 40);
    paDno->Align = alBottom;
    paDno->SetCaption("");
    bbIspis = MakeControl<TBitBtn>(this, paDno, "bbIspis", 440, 6, 120, 28);
    bbIspis->SetCaption("Iz&vještaji");
    bbIspis->SetVisible(false);
    bbIzlaz = MakeControl<TBitBtn>(this, paDno, "bbIzlaz", 570, 6, 120, 28);
    bbIzlaz->SetCaption("I&zlaz");

    deOpis = MakeControl<TDBRichEdit>(this, this, "deOpis", 0, 320, 700, 160);
    deOpis->Align = alBottom;
    deOpis->SetDataSource(prikaz_.dsDneprog);
    deOpis->SetDataField("Opis");
    deOpis->ReadOnly = true;

    grdStavke = MakeControl<TDBGrid>(this, this, "grdStavke", 0, 76, 700, 244);
    grdStavke->Align = alClient;
    // Whole rows are selected and cell editing is switched off; the other grid options keep their
    // values.
    grdStavke->Options = (grdStavke->Options | dgRowSelect) & ~unsigned(dgEditing);
    grdStavke->ReadOnly = true;
    grdStavke->SetDataSource(prikaz_.dsDneprog);
    for (auto [polje, naslov, sirina] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"Datum", "Datum", 90}, {"Predmet", "Predmet", 560}}) {
        TColumn* c = grdStavke->Columns().Add();
        c->FieldName = polje;
        c->Title.SetCaption(naslov);
        c->SetWidth(sirina);
        c->ReadOnly = true;
    }

    // The program's own entries: partner 0, by date.
    TTable* dnevnik = Dnevnik();
    // Read-only mode and the index are set while the table is still closed, so this window never
    // holds the journal open for writing.
    dnevnik->ReadOnly = true;
    dnevnik->SetIndexName("partner_datum");
    OtvoriTablicu(dnevnik, PutSistem);
    // The range gives only the leading index field, so all dates of partner 0 fall within it. It
    // needs an index that starts with the partner, and it makes Last stop at the newest entry of
    // partner 0 and not of the whole journal.
    dnevnik->SetRange({Variant(0)}, {Variant(0)});
    dnevnik->Last();
    trazenje_.taDneprog->SetIndexName("partner_datum");
    OtvoriTablicu(trazenje_.taDneprog, PutSistem);

    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    bbIspis->OnClick = [this](TObject* s) { bbIspisClick(s); };
    bbIzlaz->OnClick = [this](TObject* s) { bbIzlazClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

Tfm0005801DnevnikProgKor::~Tfm0005801DnevnikProgKor() = default;

void Tfm0005801DnevnikProgKor::FormShow(TObject*)
{
    grdStavke->SetFocus();
}

void Tfm0005801DnevnikProgKor::FormActivate(TObject*)
{
    // No check for a pending edit is needed here, unlike in the editable journal, because the
    // table is read-only.
    Dnevnik()->Refresh();
}

void Tfm0005801DnevnikProgKor::edTraziChange(TObject*)
{
    TDateTime datum = 0;
    if (!TryStrToDate(edTrazi->Text(), datum)) return;
    try {
        // The key needs partner 0 in front of the date to match the index order.
        NadjiNajblizi(trazenje_.taDneprog, "partner_datum", {Variant(0), Variant(datum)});
        // The search cursor has no range, so a date later than the last entry of partner 0 can
        // land on the first row of the next partner. Such a row is ignored and the selection
        // stays.
        if (!trazenje_.taDneprog->Eof() && trazenje_.taDneprog->FieldByName("Partner")->AsInteger() == 0)
            Dnevnik()->Locate("Record", {trazenje_.taDneprog->FieldByName("Record")->Value()});
    } catch (const std::exception&) {}
}

void Tfm0005801DnevnikProgKor::bbIzlazClick(TObject*)
{
    Close();
}

void Tfm0005801DnevnikProgKor::bbIspisClick(TObject*) {}

namespace {
// Registers the form under its class name during static initialization; the function passes the
// owner on to the new form.
const bool registrirana = RegistrirajFormu("Tfm0005801DnevnikProgKor", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm0005801DnevnikProgKor(vlasnik);
});
}  // namespace

}  // namespace kontaro
