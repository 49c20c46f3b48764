// Test seams of the layer: finding windows by text, the records of beeps,
// help and sounds, and resetting the windowing state between tests.

#include "platform/win/WinCore.h"

#include <QApplication>

namespace win {
void ForgetAllClassesOfPrograms();
}

namespace wintest {
void ClearHelpRequests();
void ClearSoundRequests();
}

namespace {
std::vector<UINT>& BeepRecord()
{
    static std::vector<UINT> beeps;
    return beeps;
}
}  // namespace

using namespace win;

BOOL MessageBeep(UINT type)
{
    BeepRecord().push_back(type);
    if (!IsHeadless() && QApplication::instance())
        QApplication::beep();
    return TRUE;
}

namespace wintest {

HWND FindChildByText(HWND parent, const std::string& text)
{
    Window* p = Live(parent);
    if (!p)
        return nullptr;
    const QString wanted = WithoutMnemonic(text);
    for (HWND child : p->children) {
        if (!Live(child))
            continue;
        if (WithoutMnemonic(child->text) == wanted)
            return child;
        if (HWND found = FindChildByText(child, text))
            return found;
    }
    return nullptr;
}

const std::vector<UINT>& Beeps() { return BeepRecord(); }

void ClearRecords()
{
    BeepRecord().clear();
    ClearHelpRequests();
    ClearSoundRequests();
}

void ResetWindowing()
{
    for (HWND h : TopLevelWindows())
        DestroyWindow(h);
    ResetQueue();
    ResetCursorState();
    ForgetAllClassesOfPrograms();
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace wintest
