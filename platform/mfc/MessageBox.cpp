// The class library's message boxes.
#include "platform/mfc/MessageBox.h"

#include <string>

namespace {
// Keeps the caption title and the last box style in function-local statics; the string-id overload
// loads its text and goes through the text one, which records the style before the box opens.
std::string& AppName()
{
    static std::string name;
    return name;
}
UINT& LastType()
{
    static UINT type = 0;
    return type;
}
}  // namespace

UINT AfxLastMessageBoxType()
{
    return LastType();
}

void AfxSetAppName(const char* title)
{
    AppName() = title ? title : "";
}
const char* AfxGetAppName()
{
    return AppName().c_str();
}

int AfxMessageBox(LPCSTR text, UINT type, UINT)
{
    LastType() = type;
    HWND owner = GetActiveWindow();
    return MessageBox(owner, text ? text : "", AfxGetAppName(), type);
}

std::string AfxLoadString(UINT stringId)
{
    char buffer[1024];
    const int n = LoadString(GetModuleHandle(nullptr), stringId, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, std::size_t(n)) : std::string();
}

int AfxMessageBox(UINT stringId, UINT type, UINT)
{
    // The temporary string lives until the full expression ends, so its characters stay valid
    // while the box is open.
    return AfxMessageBox(AfxLoadString(stringId).c_str(), type, 0);
}
