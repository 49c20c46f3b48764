#pragma once
// The point-of-sale program's choices in the form layer (installed at
// start-up): the resource check before a form's control gets its window,
// the Croatian delete question of the grid, keys with Ctrl and
// Alt to the control, focus errors naming the control, the close action
// before OnClose, hidden forms without windows, the font rule of rescaling,
// data controls that take no keys while their table is out of use, the
// check box's grey state, the edit rule of Tag 55, the database-check window
// kept quiet during enter and exit handlers, and the older lookup lists
// standing on their value.

#include <string>

class TDataSet;
class TFont;

namespace brissa {

void InstalirajPonasanjeKontrola();

// A font rescaled by M/D: "MS Sans Serif" 8 and 9 become 8 × M / D and the
// face "Arial CE" unless the size is 8, 10 or 12; any font below 8 "Small fonts".
void SkalirajFont(TFont& font, int M, int D);

// Stands the lookup table of an older lookup control on the record whose
// lookup field holds `value`: a table with a master link is linked again
// when its only record is another; one without is searched by its key when
// its index is one valid field name.
void NadjiVrijednostListe(TDataSet& list, const std::string& polje, const std::string& vrijednost);

}  // namespace brissa
