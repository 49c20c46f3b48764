#pragma once
// The database-check window: a small borderless strip in the top left corner
// of the screen that names the table being opened. Opening work nests (a
// master table and its details, all the tables of a form): the window stays
// up until the outermost opening ends, and it is never shown while a
// control's enter or exit event runs.

#include <string>

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

namespace brissa {

class TBazeForm : public TForm {
public:
    explicit TBazeForm(TComponent* AOwner);  // 174 x 18, borderless
    TPanel* Unutra;                          // raised frame filling the window
    TLabel* Posao;                           // the task, white on navy
    TLabel* ImeBaze;                         // the table
};

// The one window (made on the first PrikaziProvjeru, owned by the application).
extern TBazeForm* ProzorProvjere;
// True while the window does not exist (before it is made, and after it is destroyed).
extern bool NemaProzora;
// Nesting of opening work; the window hides only when it returns to 0.
extern int DubinaProvjere;
// While above 0 the window is not shown (raised while an enter or exit event runs).
extern int PrigusenjeProvjere;
// Raised while the window is being shown, and for good once it is destroyed.
extern int ProvjeraRadi;

void PocniProvjeru();
// Ends one nesting; at depth 0 a visible window hides.
void ZavrsiProvjeru();
// Shows "Provjera baza" and the table's name, unless shows are held back.
void PrikaziProvjeru(const std::string& name);
// Hides the window when no opening is in progress.
void SakrijProvjeru();

}  // namespace brissa
