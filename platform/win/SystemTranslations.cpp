#include "platform/win/SystemTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

std::unique_ptr<QTranslator> LoadSystemTranslation(const QLocale& locale)
{
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

bool InstallSystemTranslations(const QLocale& locale)
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return false;
    std::unique_ptr<QTranslator> translator = LoadSystemTranslation(locale);
    if (!translator)
        return false;
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
    installed = true;
    return true;
}
