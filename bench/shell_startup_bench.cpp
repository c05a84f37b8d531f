// Start-up of the program to its first painted main window, as whole
// processes: this program runs itself as a child that builds the main window
// on the demo textbook, reports when it is painted and ends.
#include "content/contentpaths.h"
#include "content/wordbookstore.h"
#include "movies/player/movieplayer.h"
#include "session/dialogs.h"
#include "shell/tfrm_main.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

constexpr const char *ChildFlag = "--startup-child";

/// Peak resident memory of this process in kB (VmHWM).
long peakResidentKb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

/// Reports the first paint of the main window: one line "painted <peak kB>".
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *window)
        : m_window(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_done = true;
            // Once this paint has been flushed to the screen.
            QTimer::singleShot(0, [] {
                std::printf("painted %ld\n", peakResidentKb());
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_done = false;
};

/// `deferred`: as the program starts (sound devices and secondary windows
/// after the first paint); otherwise all of it before the window is shown.
int runChild(int argc, char **argv, const QString &programFolder, bool deferred)
{
    qb::MoviePlayer::useSoftwareRendering();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // Wired as the program wires it, so that opening the audio device counts.
    qb::AudioEngine engine;
    qb::SharedSound sound(engine);
    qb::WordBookStore books;
    qb::Services services { engine, sound, qb::Dialogs::current(), books, nullptr, {} };
    qb::ShellAudio audio = qb::shellAudioOf(services);
    audio.freeRecorder = nullptr;
    audio.freeAudio = nullptr;
    audio.openAfterFirstPaint = deferred;
    qb::Tfrm_Main main(qb::ContentRoot(programFolder), services, audio);
    if (!deferred)
        main.createSecondaryWindows();
    FirstPaint watch(&main);
    app.installEventFilter(&watch);
    main.show();
    return app.exec();
}

QString demoFolder()
{
    // The program folder is this program's own (build/bin), where Data lies.
    return QFileInfo(QString::fromLocal8Bit(qgetenv("QB_BENCH_PROGRAM_DIR"))).absoluteFilePath();
}

void StartupToFirstPaint(benchmark::State &state)
{
    const QString self = QFileInfo(u"/proc/self/exe"_s).symLinkTarget();
    const QString folder
        = qEnvironmentVariableIsSet("QB_BENCH_PROGRAM_DIR") ? demoFolder() : QFileInfo(self).absolutePath();
    if (!QFileInfo::exists(folder + u"/Data/PQ/xml/unit.xml"_s)) {
        state.SkipWithError("no demo textbook: build it into the program folder's Data first");
        return;
    }
    long peak = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        QProcess child;
        clock.start();
        child.start(self, { QString::fromLatin1(ChildFlag), folder, QString::number(state.range(0)) });
        QByteArray line;
        while (!line.contains('\n') && child.waitForReadyRead(10000))
            line += child.readAllStandardOutput();
        const double seconds = clock.nsecsElapsed() / 1e9;
        child.waitForFinished(10000);
        if (!line.startsWith("painted")) {
            state.SkipWithError("the child did not paint its main window");
            return;
        }
        peak = std::max(peak, line.mid(8).trimmed().toLong());
        state.SetIterationTime(seconds);
    }
    state.counters["peak_rss_MB"] = double(peak) / 1024.0;
}

} // namespace

// Argument 0: everything before the first paint (as the program started
// before); 1: sound devices and secondary windows after it (as it starts now).
BENCHMARK(StartupToFirstPaint)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], ChildFlag) == 0) {
        int childArgc = 1;
        return runChild(childArgc, argv, QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "1") == 0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
