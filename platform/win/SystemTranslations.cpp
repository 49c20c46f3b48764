// The toolkit's own texts in the desktop's language: its translations loaded
// and installed once, with the words they misspell put right.
#include "platform/win/SystemTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Words the toolkit's translations misspell, put right wherever they appear.
struct Correction {
    QLocale::Language language;
    const char* wrong;
    const char* right;
};
constexpr Correction kCorrections[] = {
    {QLocale::Croatian, "Lakalna", "Lokalna"},  // the print dialog's "Local file"
};

class CorrectedTranslator : public QTranslator {
public:
    CorrectedTranslator(QLocale::Language language) : language_(language) {}
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        for (const Correction& c : kCorrections)
            if (c.language == language_) text.replace(QString::fromUtf8(c.wrong), QString::fromUtf8(c.right));
        return text;
    }

private:
    QLocale::Language language_;
};

}  // namespace

std::unique_ptr<QTranslator> LoadSystemTranslation(const QLocale& locale)
{
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return nullptr;
    auto translator = std::make_unique<CorrectedTranslator>(locale.language());
    if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return nullptr;
    return translator;
}

bool InstallSystemTranslations(const QLocale& locale)
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance()) return false;
    std::unique_ptr<QTranslator> translator = LoadSystemTranslation(locale);
    if (!translator) return false;
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
    installed = true;
    return true;
}
