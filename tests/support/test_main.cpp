#include "common/guard.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Every test program gets a headless application so that widgets, timers and
// QML can be created; the platform is offscreen unless the caller chose one.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Headless audio unless the caller chose a driver.
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    if (qEnvironmentVariableIsEmpty("QB_AUDIO_DEVICE"))
        qputenv("QB_AUDIO_DEVICE", "null");
    // Qt Quick renders in software, as the program does: no GL context to
    // stall a headless run.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // Settings and per-user records in a folder of the run's own, never the
    // user's: a test must not depend on what the program last remembered.
    QTemporaryDir home;
    if (home.isValid()) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"config"_s)));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(u"data"_s)));
    }
    // A program bug behind a last-resort guard fails the test instead of being logged.
    qb::guardsRethrow() = true;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
