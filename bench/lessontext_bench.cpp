// What the child waits for when the lesson text opens: the timing file of
// the demo textbook's biggest unit read and its rows built, the whole file
// at once and part by part as its edition shows it.
#include "authoring/source.h"
#include "authoring/writers.h"
#include "benchsupport.h"
#include "content/wordbookstore.h"
#include "reading/tfrm_lesson_study.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace
{

/// The unit of the demo textbook with the most sentences, written as its
/// timing file: with its folder's header, or without one (`header` false).
struct BiggestUnit {
    QTemporaryDir dir;
    QString label;
    QString title;
    int sentences = 0;

    explicit BiggestUnit(bool header)
    {
        const qb::authoring::Textbook book
            = qb::authoring::loadTextbook(QStringLiteral(QB_SOURCE_DIR "/demo"));
        const qb::authoring::Folder *biggestFolder = nullptr;
        const qb::authoring::Unit *biggest = nullptr;
        for (const qb::authoring::Folder &folder : book.folders)
            for (const qb::authoring::Volume &volume : folder.volumes)
                for (const qb::authoring::Unit &unit : volume.units)
                    if (!biggest || unit.sentences().size() > biggest->sentences().size()) {
                        biggest = &unit;
                        biggestFolder = &folder;
                    }
        if (!biggest)
            std::abort();
        qb::authoring::Folder folder = *biggestFolder;
        if (!header)
            folder.header = qb::authoring::HeaderForm::None;
        label = folder.header == qb::authoring::HeaderForm::P ? u"P"_s
            : folder.header == qb::authoring::HeaderForm::W   ? u"W"_s
                                                              : u"X"_s;
        title = biggest->name + u' ' + biggest->title;
        sentences = int(biggest->sentences().size());
        // Times as the recording would give them: a sentence every three seconds.
        QHash<const qb::authoring::Item *, double> starts;
        for (const qb::authoring::Item *s : biggest->sentences())
            starts.insert(s, 0.4 + 3.0 * double(starts.size()));
        const qb::authoring::UnitTiming timing = qb::authoring::unitTiming(
            folder, *biggest, [&starts](const auto *s) { return starts.value(s); },
            0.4 + 3.0 * double(starts.size()));
        QFile file(dir.filePath(u"unit.lrc"_s));
        const QByteArray bytes = qb::authoring::encodeTimingFile(timing.lines, timing.raw);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
};

struct Window {
    qb::bench::AnsweringDialogs dialogs;
    qb::AudioEngine engine { qb::AudioEngine::Backend::Null };
    qb::SharedSound sound { engine };
    qb::WordBookStore books;
    qb::Services services { engine, sound, dialogs, books, nullptr, {} };
    qb::Session session;
    QWidget panel;
    qb::Tfrm_lesson_study window { session, services, &panel };

    explicit Window(const BiggestUnit &unit)
    {
        session.CurRCLabel = unit.label;
        session.UnitTitle = unit.title;
        session.LrcBase = unit.dir.filePath(u"unit"_s);
        session.LessonBase = unit.dir.filePath(u"unit"_s);
        panel.resize(1240, 760);
        window.setGeometry(panel.rect());
        panel.show();
    }

    /// One showing: the start timer reads the file and builds the first part.
    void show()
    {
        window.hide();
        window.show();
        window.Timer1Timer();
    }
};

// The whole unit in one list: every sentence of the file is a row.
void BM_LessonTextFullList(benchmark::State &state)
{
    const BiggestUnit unit(false);
    Window w(unit);
    for (auto _ : state) {
        w.show();
        if (w.window.rows().size() != unit.sentences)
            state.SkipWithError("not every sentence became a row");
    }
    state.counters["rows"] = double(unit.sentences);
}
BENCHMARK(BM_LessonTextFullList)->Unit(benchmark::kMillisecond);

// The unit as its edition splits it: the showing builds the first part, then
// each part button builds its part.
void BM_LessonTextEveryPart(benchmark::State &state)
{
    const BiggestUnit unit(true);
    Window w(unit);
    for (auto _ : state) {
        w.show();
        qsizetype rows = 0;
        for (int i = 0; i < 4; ++i)
            if (w.window.parts().buttons[i].visible) {
                w.window.buildPart(i);
                rows += w.window.rows().size();
            }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_LessonTextEveryPart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return qb::bench::runWidgetBenchmarks(argc, argv); }
