#pragma once
// The texts on a message box's buttons. `MessageBox` shows the toolkit's
// standard buttons in the desktop's language (the translation that
// SystemTranslations installs), as the system's own boxes do; a layer whose
// boxes have English texts of their own asks for those.

#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

enum class MessageBoxTexts { Desktop, English };

// The captions of the buttons of a box of `type` (MB_OK ... MB_RETRYCANCEL),
// in order, with the access keys of "&Yes", "&No", "&Abort", "&Retry" and
// "&Ignore": the translation's own, else the first letter no other button
// of the box takes.
std::vector<std::string> MessageBoxButtonTexts(UINT type, MessageBoxTexts texts);

// MessageBox with the chosen button texts; ids, default and escape buttons
// as MessageBox.
int MessageBoxWithTexts(HWND owner, LPCSTR text, LPCSTR caption, UINT type, MessageBoxTexts texts);
