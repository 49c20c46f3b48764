#pragma once
// A readable log of what DCs were asked to draw, for tests. Each entry is one
// call with its logical arguments, for example
//   "TextOut 10,20 'Physical'"   "LineTo 31,170"   "Rectangle 12,55,603,285"
//   "SelectObject pen PS_DOT 1 #000000"   "SetTextColor #808080"   "StartDoc 'Biorhythm Printing'"
// Colours are written #RRGGBB. Recording costs nothing while it is off.

#include "platform/gdi/WinDef.h"

#include <string>
#include <vector>

// Recording of one DC, kept until the DC is deleted.
void StartRecording(HDC dc);
void StopRecording(HDC dc);
std::vector<std::string> RecordedCalls(HDC dc);
void ClearRecording(HDC dc);

// The journal records every DC, also those made and deleted inside the code
// under test (a printer DC lives only during one print job). Entries are
// prefixed with the kind of DC and its number: "printer#3 TextOut 10,20 'x'".
void StartGdiJournal();
std::vector<std::string> StopGdiJournal();  // returns and clears the journal
std::vector<std::string> GdiJournal();      // the entries so far

// Live object counts, to find leaks: objects made by the program and not yet
// deleted (stock objects excluded), and DCs not yet deleted.
int LiveGdiObjectCount();
int LiveDCCount();

// The screen size the layer reports (HORZRES, VERTRES and the millimetres
// derived from them) instead of the desktop's; (0, 0) goes back to the
// desktop. Tests fix a screen this way, e.g. 1920 pixels = 508 mm at 96 dpi.
void SetScreenSizeForTesting(int width, int height);
