// Virtual keys: Qt keys to Windows virtual-key codes and back, the keyboard
// state as input messages are removed from the queue, and handing key
// messages on to the Qt controls that edit text.

#include "platform/win/WinCore.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <array>

namespace win {
namespace {

// Translates key codes between Qt and Windows and keeps one table of the keys that are down or
// toggled. NoteKeyMessage updates that table from a message; GetKeyState, GetAsyncKeyState and
// HandleKeyToQt read it, so their answers are as recent as the last message noted. Modifiers and a
// character also travel packed in one DWORD, built by MakeInputBits and unpacked by two readers
// that give 0 when kInputValid is not set. HandleKeyToQt turns key messages back into Qt events
// for a control.
struct KeyPair {
    int qt;
    WORD vk;
};

// Both lookups take the first match, so order matters where a code appears twice: VK_TAB gives
// Key_Tab, VK_RETURN gives Key_Return and VK_OEM_PLUS gives Key_Plus.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Select, VK_SELECT},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Execute, VK_EXECUTE},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Asterisk, VK_MULTIPLY},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
};

// Indexed by virtual-key code: bit 0x80 means the key is down, bit 0x01 is its toggle.
std::array<BYTE, 256> keyState{};

}  // namespace

// Letters, digits and function keys are computed from their ranges, the rest looked up in kKeys; 0
// means that the key has no code here.
WORD VirtualKeyOfQt(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return WORD('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return WORD('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return WORD(VK_F1 + (qtKey - Qt::Key_F1));
    for (const auto& k : kKeys) {
        if (k.qt == qtKey) return k.vk;
    }
    return 0;
}

int QtKeyOfVirtualKey(WORD vk)
{
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    // Keypad digits become plain digits, so the way back differs: VK_NUMPAD5 gives Key_5, which
    // gives '5'.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return Qt::Key_0 + (vk - VK_NUMPAD0);
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
    for (const auto& k : kKeys) {
        if (k.vk == vk) return k.qt;
    }
    return Qt::Key_unknown;
}

DWORD ModifierBitsOfQt(int qtModifiers)
{
    DWORD bits = 0;
    if (qtModifiers & Qt::ShiftModifier) bits |= FSHIFT;
    if (qtModifiers & Qt::ControlModifier) bits |= FCONTROL;
    if (qtModifiers & Qt::AltModifier) bits |= FALT;
    return bits;
}

int QtModifiersOfBits(DWORD bits)
{
    int m = Qt::NoModifier;
    if (bits & FSHIFT) m |= Qt::ShiftModifier;
    if (bits & FCONTROL) m |= Qt::ControlModifier;
    if (bits & FALT) m |= Qt::AltModifier;
    return m;
}

DWORD MakeInputBits(DWORD modifiers, char32_t character)
{
    // The low 21 bits hold the character, enough for the last code point, 0x10FFFF. The modifiers
    // are shifted above them: FSHIFT, 4, becomes bit 24.
    return kInputValid | ((modifiers & (FSHIFT | FCONTROL | FALT)) << 22) | (DWORD(character) & 0x1FFFFF);
}

DWORD ModifiersOfInputBits(DWORD bits)
{
    return (bits & kInputValid) ? (bits >> 22) & (FSHIFT | FCONTROL | FALT) : 0;
}

char32_t CharacterOfInputBits(DWORD bits)
{
    return (bits & kInputValid) ? char32_t(bits & 0x1FFFFF) : 0;
}

void NoteKeyMessage(const MSG& msg)
{
    // Modifiers packed with the message overrule the table, which corrects a Shift, Control or Alt
    // whose own press or release was never noted. Without the valid bit the table stays as it is.
    if (msg.lPrivate & kInputValid) {
        const DWORD mods = ModifiersOfInputBits(msg.lPrivate);
        keyState[VK_SHIFT] = (mods & FSHIFT) ? 0x80 : 0;
        keyState[VK_CONTROL] = (mods & FCONTROL) ? 0x80 : 0;
        keyState[VK_MENU] = (mods & FALT) ? 0x80 : 0;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        const BYTE vk = BYTE(msg.wParam);
        // Auto-repeat finds 0x80 already set and leaves the toggle alone. Two presses of Caps Lock
        // take its byte through 0x81, 0x01, 0x80 and 0x00.
        if (!(keyState[vk] & 0x80)) keyState[vk] ^= 0x01;  // toggled at each press
        keyState[vk] |= 0x80;
    } else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
        keyState[BYTE(msg.wParam)] &= 0x7F;
    }
}

void ResetKeyState()
{
    keyState.fill(0);
}

// Key messages that reach a Qt control through its procedure become Qt key
// events again, so that the control edits, moves and selects as Qt does.
// Keys that make characters are handed over with WM_CHAR; WM_KEYDOWN passes
// only the keys that do not (arrows, Delete, Home, Tab, ...) and shortcuts.
void HandleKeyToQt(Window* w, QWidget* target, UINT message, WPARAM wParam, LPARAM, DWORD bits)
{
    if (!target) return;
    // A modifier counts as held if either the packed bits or the table says so; bits without
    // kInputValid add nothing.
    const int mods =
        QtModifiersOfBits(ModifiersOfInputBits(bits) | ((keyState[VK_SHIFT] & 0x80) ? FSHIFT : 0) |
                          ((keyState[VK_CONTROL] & 0x80) ? FCONTROL : 0) | ((keyState[VK_MENU] & 0x80) ? FALT : 0));
    (void)w;
    if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) {
        const WORD vk = WORD(wParam);
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        const bool character = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') ||
                               (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) || (vk >= VK_OEM_1 && vk <= VK_OEM_102);
        // With Control or Alt held the key is a shortcut and goes on from here, without text.
        if (character && !(mods & (Qt::ControlModifier | Qt::AltModifier))) return;  // its WM_CHAR carries it
        int qtKey = QtKeyOfVirtualKey(vk);
        // The table maps VK_TAB to Key_Tab, but Qt reports Shift+Tab as Key_Backtab, which moves
        // the focus backwards.
        if (vk == VK_TAB && (mods & Qt::ShiftModifier)) qtKey = Qt::Key_Backtab;
        if (qtKey == Qt::Key_unknown) return;
        QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, Qt::KeyboardModifiers(mods));
        // sendEvent returns only after the control has handled the event, so the replaying flag
        // covers exactly that handling and the event can live on the stack.
        SetReplaying(true);
        QApplication::sendEvent(target, &e);
        SetReplaying(false);
        return;
    }
    if (message == WM_CHAR) {
        const char32_t c = char32_t(wParam);
        if (c < 0x20 || c == 0x7F) return;  // control characters came as their keys
        const QString text = QString::fromUcs4(&c, 1);
        int qtKey = Qt::Key_unknown;
        // Qt's codes for ASCII keys are the upper-case characters: 'a', 0x61, becomes 0x41, Key_A.
        // Other characters keep Key_unknown and are carried by the text alone.
        if (c < 0x80) qtKey = int(QChar(char16_t(c)).toUpper().unicode());
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(mods & Qt::ShiftModifier), text);
        SetReplaying(true);
        QApplication::sendEvent(target, &e);
        SetReplaying(false);
    }
}

}  // namespace win

using namespace win;

SHORT GetKeyState(int virtualKey)
{
    const BYTE s = keyState[BYTE(virtualKey)];
    // The down bit moves to the sign bit, so callers may test for a negative result; a byte of
    // 0x81 gives 0x8001.
    return SHORT(((s & 0x80) ? 0x8000 : 0) | (s & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey)
{
    return SHORT((keyState[BYTE(virtualKey)] & 0x80) ? 0x8000 : 0);
}
