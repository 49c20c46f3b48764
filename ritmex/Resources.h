#pragma once
// Registers the program's resources with the window layer: dialog templates,
// menus, the accelerator table, the string table, pictures, icons, the cursor
// and the three sounds; and the help file's pages.

#include <string>

namespace ritmex {

// Once, before the first window is made (later calls do nothing).
void RegisterRitmexResources();
// Pictures, icons and the cursor (RitmexPictures.cpp).
void RegisterRitmexPictures();
// The three sounds (RitmexSounds.cpp).
void RegisterRitmexSounds();
// The pages of ritmex.hlp: the folder "help" beside the program, or
// $RITMEX_HELP_DIR when set.
void RegisterRitmexHelp();
std::string HelpFolder();

}  // namespace ritmex
