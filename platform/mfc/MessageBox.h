#pragma once
// The class library's message boxes: AfxMessageBox shows a text (or a string
// of the string table) in a message box captioned with the application's
// title, owned by the active window. The title is set once at start-up.

#include "platform/win/Windows.h"

#include <string>

void AfxSetAppName(const char* title);
const char* AfxGetAppName();

// The text of a string of the string table; empty when there is none.
std::string AfxLoadString(UINT stringId);

int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = UINT(-1));

// The style of the last box AfxMessageBox showed (tests check its icon).
UINT AfxLastMessageBoxType();
