// Tests of one Qt application for the whole test process, on the offscreen platform (nothing
// appears on a screen, nothing waits for a person).
#include "platform/testing/OffscreenApp.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {

TEST_F(OffscreenTest, OneApplicationOnTheOffscreenPlatform)
{
    QCoreApplication* first = QCoreApplication::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(qobject_cast<QApplication*>(first), nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    EnsureOffscreenApp();
    EXPECT_EQ(QCoreApplication::instance(), first);
}

TEST_F(OffscreenTest, WidgetsShowAndEventsRun)
{
    QLabel label("Učitavanje programa, pričekajte ...");
    label.show();
    ProcessPendingEvents();
    EXPECT_TRUE(label.isVisible());
    EXPECT_GT(label.sizeHint().width(), 0);

    auto* doomed = new QLabel;
    QPointer<QLabel> watch(doomed);
    doomed->deleteLater();
    ProcessPendingEvents();
    EXPECT_TRUE(watch.isNull());

    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    ProcessEventsFor(60);
    EXPECT_TRUE(fired);
}

}  // namespace
