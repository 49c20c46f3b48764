#pragma once
// The Graphics Browser installed as the art slab's way of choosing a graphic:
// the slab's type, library and name preset it; the program folder and the
// CD-ROM drives' letters tell it where to look.

// Registers the browser's template and installs it (once at start-up).
void InstallGraphicsBrowser();
