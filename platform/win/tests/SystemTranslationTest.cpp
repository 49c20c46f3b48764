// Tests that the toolkit's own dialogs speak the desktop's language.
#include "platform/win/SystemTranslations.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTranslator>

TEST(SystemTranslations, TheToolkitsDialogsSpeakTheDesktopsLanguage)
{
    const std::unique_ptr<QTranslator> croatian = LoadSystemTranslation(QLocale(QLocale::Croatian, QLocale::Croatia));
    ASSERT_NE(croatian, nullptr) << "the toolkit's Croatian translation is installed with the build's packages";
    const QString print = croatian->translate("QPrintDialog", "Print");
    EXPECT_FALSE(print.isEmpty());
    EXPECT_NE(print, "Print");
    // The toolkit's misspelt "Lakalna datoteka" reads right.
    EXPECT_EQ(croatian->translate("QPrintDialog", "Local file"), QString::fromUtf8("Lokalna datoteka"));
    EXPECT_EQ(LoadSystemTranslation(QLocale(QLocale::English, QLocale::UnitedStates)), nullptr);
    EXPECT_EQ(LoadSystemTranslation(QLocale::c()), nullptr);
}
