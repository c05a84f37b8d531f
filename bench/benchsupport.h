#pragma once

// What the widget benchmarks share: dialogs that never wait for a click, the
// folder holding the demo textbook, and a headless main.

#include "session/dialogs.h"

#include <QApplication>
#include <QString>
#include <benchmark/benchmark.h>

namespace qb::bench
{

/// Answers every box at once (a Yes/No question with `yesNo`), so that a
/// content problem or a restart question cannot stop the run.
class AnsweringDialogs final : public Dialogs
{
public:
    explicit AnsweringDialogs(BoxAnswer yesNo = BoxAnswer::Ok)
        : m_yesNo(yesNo)
    {
    }
    BoxAnswer message(QWidget *, const QString &, const QString &, BoxIcon, BoxButtons buttons) override
    {
        return buttons == BoxButtons::YesNo ? m_yesNo : BoxAnswer::Ok;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }

private:
    BoxAnswer m_yesNo;
};

/// The folder whose Data holds the demo textbook: QB_BENCH_PROGRAM_DIR, or the
/// benchmark's own folder.
inline QString programFolder()
{
    if (qEnvironmentVariableIsSet("QB_BENCH_PROGRAM_DIR"))
        return QString::fromLocal8Bit(qgetenv("QB_BENCH_PROGRAM_DIR"));
    return QCoreApplication::applicationDirPath();
}

/// Runs the registered benchmarks in an application, offscreen unless the
/// caller chose a platform.
inline int runWidgetBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace qb::bench
