// Binding data-aware controls: panels and scroll boxes are entered, group boxes are not.
#include "kontaro/common/_0010000Func.h"
#include "platform/db/DataSource.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Notebook.h"

namespace kontaro {

namespace {
// Builds a form of nested containers, calls PostaviIzvorPodataka once on the form and checks which
// controls then point to the data source. All controls share one owner, the form, and differ only
// in their parent, so the parent chain alone decides the expected result.
class IzvorPodataka : public OffscreenTest {};

template <class T>
T* Na(TForm& f, TWinControl* roditelj)
{
    T* k = new T(&f);
    k->SetParent(roditelj);
    return k;
}

TEST_F(IzvorPodataka, PanelsAndScrollBoxesAreWalkedGroupBoxesAreNot)
{
    TForm forma(nullptr);
    TDataSource izvor;
    auto* panel = Na<TPanel>(forma, &forma);
    auto* uPanelu = Na<TDBEdit>(forma, panel);
    auto* kvacica = Na<TDBCheckBox>(forma, panel);
    auto* okvir = Na<TScrollBox>(forma, &forma);
    auto* unutarnji = Na<TPanel>(forma, okvir);
    auto* duboko = Na<TDBEdit>(forma, unutarnji);
    auto* tekst = Na<TDBText>(forma, unutarnji);
    auto* grupa = Na<TGroupBox>(forma, panel);
    auto* uGrupi = Na<TDBEdit>(forma, grupa);
    // A plain edit has no data source to set; it stands in the panel so that the walk meets a
    // control it has to pass over.
    auto* obicni = Na<TEdit>(forma, panel);
    (void)obicni;

    PostaviIzvorPodataka(&izvor, &forma);
    EXPECT_EQ(uPanelu->DataSource(), &izvor);
    EXPECT_EQ(kvacica->DataSource(), &izvor);
    EXPECT_EQ(duboko->DataSource(), &izvor) << "a panel inside a scroll box is walked";
    EXPECT_EQ(tekst->DataSource(), &izvor);
    EXPECT_EQ(uGrupi->DataSource(), nullptr) << "group boxes are not entered";
}
}  // namespace

}  // namespace kontaro
