#pragma once
// Our stand-in for <windows.h>: the Win32 user interface (windows, messages,
// dialogs, menus, resources, clipboard, sounds, help, profiles, common
// dialogs) and GDI (platform/gdi). Program code includes this one header.

#include "platform/gdi/Gdi.h"
#include "platform/win/WinTypes.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinWindows.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinMenus.h"
#include "platform/win/Resources.h"
#include "platform/win/WinStrings.h"
#include "platform/win/WinClipboard.h"
#include "platform/win/Sound.h"
#include "platform/win/Help.h"
#include "platform/win/Profile.h"
#include "platform/win/Registry.h"
#include "platform/win/WinMemory.h"
#include "platform/win/WinDrives.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/WinUpDown.h"
#include "platform/win/WinTrackbar.h"
#include "platform/win/WinListView.h"
#include "platform/win/WinTabControl.h"
#include "platform/win/WinScroll.h"
#include "platform/win/WinCaret.h"

// The program's entry point, defined by the program. The platform_win_main
// library holds main(): it starts the application and calls WinMain with the
// program's module, the command line and SW_SHOWNORMAL.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
