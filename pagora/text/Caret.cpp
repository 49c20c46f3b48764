// CBCaret: the text caret's band, and the window's system caret it drives.

#include "pagora/text/TextDrawing.h"

#include "platform/win/Windows.h"

// The caret keeps its position and size in logical units, maps them to device pixels and touches
// the system caret only when the pixels change. Hides are counted because Windows adds them up,
// and each needs its own show.
int CBCaret::s_hideCount = 0;

POINT CBCaret::ToDevice(POINT logical) const
{
    if (m_mapping) m_mapping->LPtoDP(&logical);
    return logical;
}

BOOL CBCaret::Create()
{
    Destroy();
    if (!m_window || m_deviceHeight <= 0) return FALSE;
    if (!::CreateCaret(m_window, nullptr, 2, m_deviceHeight)) return FALSE;
    m_created = TRUE;
    m_shown = false;
    ::SetCaretPos(m_devicePos.x, m_devicePos.y);
    return TRUE;
}

void CBCaret::Destroy()
{
    if (!m_created) return;
    // Another window may have made the program's caret since.
    if (::CaretOwner() == m_window) ::DestroyCaret();
    m_created = FALSE;
    m_shown = false;
}

void CBCaret::SetSize(int width, int height)
{
    m_size = {width, height};
    if (!m_window) return;
    // Mapping both ends and subtracting cancels any shift of origin, so only the scale affects the
    // height. A band that shrinks below one pixel still counts as 1.
    const POINT top = ToDevice(POINT{m_pos.x, m_pos.y}), bottom = ToDevice(POINT{m_pos.x, m_pos.y + height});
    const int deviceHeight = std::max<int>(bottom.y - top.y, 1);
    if (m_created && deviceHeight == m_deviceHeight) return;
    // Hide and Create both clear m_shown, so the state has to be remembered first.
    const bool wasShown = m_shown;
    if (wasShown) Hide();
    m_deviceHeight = deviceHeight;
    Create();
    if (wasShown) Show();
}

void CBCaret::SetPos(int x, int y)
{
    m_pos = {x, y};
    if (!m_window) return;
    const POINT device = ToDevice(m_pos);
    if (device.x == m_devicePos.x && device.y == m_devicePos.y) return;
    // Stored even without a system caret, because Create places a new one from it.
    m_devicePos = device;
    if (m_created) ::SetCaretPos(device.x, device.y);
}

void CBCaret::Hide()
{
    m_shown = false;
    if (!m_created) return;
    ::HideCaret(m_window);
    ++s_hideCount;
}

void CBCaret::Show()
{
    m_shown = true;
    if (!m_created) return;
    // A new caret starts hidden once, beyond the counted hides.
    for (int i = std::max(s_hideCount, 1); i > 0; --i) ::ShowCaret(m_window);
    s_hideCount = 0;
}
