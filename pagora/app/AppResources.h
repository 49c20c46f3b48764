#pragma once
// The program's resources: the string table of the application and its
// frame, the main menu and accelerators, and the templates of the splash
// window, the About and Credits boxes and the bars.

void RegisterPagoraResources();
