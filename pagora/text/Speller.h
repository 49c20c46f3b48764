#pragma once
// The application's speller (platform/spell's CBSpeller), which the engine's
// hyphenation callback and the spelling and thesaurus dialogs ask; the
// application installs it once its start-up sequence succeeded.

#include "platform/spell/Speller.h"

// The application's speller, or none; SetApplicationSpeller returns the previous one.
CBSpeller* GetApplicationSpeller();
CBSpeller* SetApplicationSpeller(CBSpeller* speller);
