#pragma once
// The toolkit's own texts (its print, file and colour dialogs, the buttons of
// its standard boxes) in the desktop's language, as the system's dialogs
// speak the user's language there.

#include <memory>

class QLocale;
class QTranslator;

// The toolkit's translation for `locale`, or null when the machine has none;
// English and the C locale need none.
std::unique_ptr<QTranslator> LoadSystemTranslation(const QLocale& locale);

// Installs it in the running application, once; true when one was installed.
bool InstallSystemTranslations(const QLocale& locale);
