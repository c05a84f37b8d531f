// Start-up of the program to its first painted main window with its movie,
// as whole processes: this program runs itself as a child that builds the
// main window on the demo textbook, reports when it is painted and when
// start-up is over, and ends.
#include "common/timeline.h"
#include "content/contentpaths.h"
#include "content/wordbookstore.h"
#include "movies/player/movieplayer.h"
#include "session/dialogs.h"
#include "shell/firstframewatch.h"
#include "shell/programfont.h"
#include "shell/tfrm_main.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"

#include <QApplication>
#include <QElapsedTimer>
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

void report(const char *what)
{
    std::printf("%s %ld\n", what, qb::timeline::residentMemory().peakKb);
    std::fflush(stdout);
}

/// `oneCjkFile`: as the program starts (bold Chinese from the regular CJK
/// face); otherwise with both CJK font files, as it started before.
/// Prints "painted <peak kB>" at the first painted main window with its
/// movie, then "started <peak kB>" once start-up's deferred work and the
/// edition choice are on the screen.
int runChild(int argc, char **argv, const QString &programFolder, bool oneCjkFile)
{
    qb::MoviePlayer::useSoftwareRendering();
    if (oneCjkFile)
        qb::useOneCjkFontFile();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.setFont(qb::programFont());
    // Wired as the program wires it, so that opening the audio device counts.
    qb::AudioEngine engine;
    qb::SharedSound sound(engine);
    qb::WordBookStore books;
    qb::Services services { engine, sound, qb::Dialogs::current(), books, nullptr, {} };
    qb::ShellAudio audio = qb::shellAudioOf(services);
    audio.freeRecorder = nullptr;
    audio.freeAudio = nullptr;
    audio.openAfterFirstPaint = true;
    qb::Tfrm_Main main(qb::ContentRoot(programFolder), services, audio);
    // The edition choice shows without a nested loop; once it has had time
    // to paint, start-up is over.
    main.showModal = [](QWidget *window) {
        window->show();
        QTimer::singleShot(300, [] {
            report("started");
            _exit(0);
        });
    };
    qb::FirstFrameWatch watch(&main, [] { report("painted"); });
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
    long paintedPeak = 0;
    long startedPeak = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        QProcess child;
        clock.start();
        child.start(self, { QString::fromLatin1(ChildFlag), folder, QString::number(state.range(0)) });
        QByteArray output;
        while (!output.contains('\n') && child.waitForReadyRead(10000))
            output += child.readAllStandardOutput();
        const double seconds = clock.nsecsElapsed() / 1e9;
        child.waitForFinished(10000);
        output += child.readAllStandardOutput();
        const QList<QByteArray> lines = output.split('\n');
        if (lines.size() < 2 || !lines[0].startsWith("painted ") || !lines[1].startsWith("started ")) {
            state.SkipWithError("the child did not paint its main window or did not finish starting");
            return;
        }
        paintedPeak = std::max(paintedPeak, lines[0].mid(8).toLong());
        startedPeak = std::max(startedPeak, lines[1].mid(8).toLong());
        state.SetIterationTime(seconds);
    }
    state.counters["painted_peak_MB"] = double(paintedPeak) / 1024.0;
    state.counters["started_peak_MB"] = double(startedPeak) / 1024.0;
}

} // namespace

// Argument 0: both CJK font files (as the program started before); 1: bold
// Chinese from the regular face (as it starts now). The peaks are the
// highest of the repetitions.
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
