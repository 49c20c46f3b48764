#pragma once
// Field help: the entry points through which the data-aware controls and the
// form bases show a field's title and description beside it. The program has
// no source of such help, so nothing is ever shown: PrikaziPomoc answers
// false and the hiding and restoring calls find no window to act on.

#include <string>

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

namespace brissa {

// The help window: a borderless stay-on-top form with a title panel and a
// description below it. Made only by a program that has a help source.
class THintBox : public TForm {
public:
    explicit THintBox(TComponent* AOwner);
    TPanel* lNaziv;    // the field's title
    TPanel* pOpis;     // holds the description
    TLabel* lOpis;     // the field's description
    TTimer* ShowTime;  // 1 ms
    TTimer* DontMove;  // 100 ms
};

// The help window, when one exists (never in this program).
extern THintBox* HintBox;

// True when help for the field was shown beside the control.
bool PrikaziPomoc(TControl* control, const std::string& databaseName, const std::string& tableName,
                  const std::string& fieldName);
void SakrijPomoc();
// Hide the help window while another window (a dropped-down list) is open, and show it again.
void SakrijPomocPrivremeno();
void VratiPomoc();

}  // namespace brissa
