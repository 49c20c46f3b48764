// The layers' texts in the desktop's or the program's language.

#include "platform/win/LayerTexts.h"

#include <QLocale>

#include <optional>

namespace {
// Chooses between an English and a Croatian wording, by the default locale for LayerText and by
// the language the program has set, if it has, for ProgramText.
std::optional<UiLanguage>& ProgramsOwn()
{
    static std::optional<UiLanguage> language;
    return language;
}
}  // namespace

UiLanguage DesktopLanguage()
{
    return QLocale().language() == QLocale::Croatian ? UiLanguage::Croatian : UiLanguage::English;
}

std::string LayerText(const char* english, const char* croatian)
{
    return DesktopLanguage() == UiLanguage::Croatian ? croatian : english;
}

void SetProgramLanguage(UiLanguage language)
{
    ProgramsOwn() = language;
}

UiLanguage ProgramLanguage()
{
    // The fallback is worked out at each call, so it follows a later change of the default locale.
    return ProgramsOwn().value_or(DesktopLanguage());
}

std::string ProgramText(const char* english, const char* croatian)
{
    return ProgramLanguage() == UiLanguage::Croatian ? croatian : english;
}
