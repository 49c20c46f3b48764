// One Qt application for the whole test process, on the offscreen platform (nothing appears on a
// screen, nothing waits for a person).
#include "platform/testing/OffscreenApp.h"

#include <cstdlib>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

void EnsureOffscreenApp()
{
    if (QApplication::instance()) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "desk-tests";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends: Qt's own statics go after it.
    new QApplication(argc, argv);
}

void ProcessPendingEvents()
{
    if (!QApplication::instance()) return;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents(QEventLoop::AllEvents);
}

void ProcessEventsFor(int milliseconds)
{
    if (!QApplication::instance()) return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    ProcessPendingEvents();
}
