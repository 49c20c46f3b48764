// The open, save and print dialogs as components.
#include "platform/vcl/FileDialogs.h"

#include <vector>

#include "platform/gdi/Printing.h"
#include "platform/vcl/Printers.h"
#include "platform/win/Windows.h"

// Runs the common dialogs of platform/win: fills the Win32 structure from the component's
// properties, shows the dialog and copies the choice back. Open and save share Run, which differs
// for them just in the function it calls. A cancelled dialog returns false and leaves the
// properties as they were.
bool TOpenDialog::Execute()
{
    return Run(false);
}

bool TOpenDialog::Run(bool save)
{
    // The filter's '|' become the NULs of the Win32 form, ending in two.
    std::string filter = Filter;
    // "Opis|*.ext" becomes Opis, NUL, *.ext, and the two NULs appended below end the list.
    for (char& c : filter)
        if (c == '|') c = '\0';
    filter.append(2, '\0');
    std::vector<char> file(4096, '\0');
    // The copy adds no terminator; stopping at 4095 of the 4096 zeroed bytes leaves one in place.
    // A longer name is cut there.
    FileName.copy(file.data(), file.size() - 1);
    OPENFILENAME ofn;
    // The test is on the property, since the local copy holds at least its two NULs and is not
    // empty. The structure points into these local strings, which must outlive the call.
    ofn.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = DWORD(FilterIndex);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(file.size());
    ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
    ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    ofn.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
    ofn.Flags = ((Options & ofOverwritePrompt) ? OFN_OVERWRITEPROMPT : 0) |
                ((Options & ofHideReadOnly) ? OFN_HIDEREADONLY : 0) |
                ((Options & ofPathMustExist) ? OFN_PATHMUSTEXIST : 0) |
                ((Options & ofFileMustExist) ? OFN_FILEMUSTEXIST : 0) |
                ((Options & ofCreatePrompt) ? OFN_CREATEPROMPT : 0) | OFN_EXPLORER;
    const BOOL chosen = save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    if (!chosen) return false;
    FileName = file.data();
    FilterIndex = int(ofn.nFilterIndex);
    return true;
}

bool TPrintDialog::Execute()
{
    PRINTDLG pd;
    pd.nCopies = WORD(Copies);
    pd.nFromPage = WORD(FromPage);
    pd.nToPage = WORD(ToPage);
    pd.nMinPage = WORD(MinPage);
    pd.nMaxPage = WORD(MaxPage);
    // A MaxPage of 0 means no page limits are known, so the choice of page numbers is disabled.
    // PD_RETURNDC asks for the device context from which the chosen printer is read below.
    pd.Flags = (PrintRange == prPageNums    ? PD_PAGENUMS
                : PrintRange == prSelection ? PD_SELECTION
                                            : PD_ALLPAGES) |
               (MaxPage == 0 ? PD_NOPAGENUMS : 0) | PD_RETURNDC;
    if (!PrintDlg(&pd)) return false;
    Copies = pd.nCopies;
    FromPage = pd.nFromPage;
    ToPage = pd.nToPage;
    PrintRange = (pd.Flags & PD_PAGENUMS) ? prPageNums : (pd.Flags & PD_SELECTION) ? prSelection : prAllPages;
    if (pd.hDC) {
        // The printer object takes the choice (printer, copies); the DC itself is not kept.
        Printer()->SetChoice(PrinterChoiceOfDC(pd.hDC));
        // The choice must be read from the context before it is deleted here, and the printer
        // object has that choice by the time ChoiceConfirmed is called.
        DeleteDC(pd.hDC);
        Printer()->ChoiceConfirmed();
    }
    return true;
}
