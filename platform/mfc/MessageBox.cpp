#include "platform/mfc/MessageBox.h"

#include <string>

namespace {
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

UINT AfxLastMessageBoxType() { return LastType(); }

void AfxSetAppName(const char* title) { AppName() = title ? title : ""; }
const char* AfxGetAppName() { return AppName().c_str(); }

int AfxMessageBox(LPCSTR text, UINT type, UINT)
{
    LastType() = type;
    HWND owner = GetActiveWindow();
    return MessageBox(owner, text ? text : "", AfxGetAppName(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT)
{
    char buffer[1024];
    if (LoadString(GetModuleHandle(nullptr), stringId, buffer, sizeof buffer) <= 0)
        buffer[0] = '\0';
    return AfxMessageBox(buffer, type, 0);
}
