// Loading each shipped movie until its first frame is rendered.
#include "movies/player/movieplayer.h"

#include <QApplication>
#include <QImage>
#include <QQuickWidget>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace
{

// Each iteration loads the movie into the one shown player and grabs its framebuffer, so the time
// covers both the load and rendering its first frame; a missing movie root or a null grab reports
// an error and breaks out, ending this benchmark's remaining iterations.
void loadMovie(benchmark::State &state, const QString &file)
{
    qb::MoviePlayer player;
    player.resize(860, 621);
    player.show();
    const QString path = QStringLiteral(QB_SOURCE_DIR "/demo/movies/") + file;
    for (auto _ : state) {
        player.loadMovie(path);
        // The variable is set on every load, before the grab, because each load brings in a fresh
        // movie.
        player.setVariable(u"str_choicebook"_s, u"三年级上册"_s);
        const QImage frame = player.view()->grabFramebuffer();
        if (!player.movieRoot() || frame.isNull()) {
            state.SkipWithError("the movie did not load");
            break;
        }
        benchmark::DoNotOptimize(frame);
        // The old movie is deleted once control is back in the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Software rendering is chosen before the QApplication exists, as the program's own main does.
    qb::MoviePlayer::useSoftwareRendering();
    QApplication app(argc, argv);
    // Each file is its own benchmark, named after the file, and its five repetitions are reported
    // only as aggregates.
    for (const char *file :
        { "kwxx.qml", "sysdcxx.qml", "sysdclx.qml", "regll.qml", "regjy.qml", "regbq.qml", "regty.qml" })
        benchmark::RegisterBenchmark(file, loadMovie, QString::fromLatin1(file))
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
