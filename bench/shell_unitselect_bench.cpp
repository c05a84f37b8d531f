// Selecting the unit of the demo textbook with the most words: the word book
// read, the eight lists filled and the pressed mode (the lesson menu) re-run.
#include "benchsupport.h"
#include "content/contentpaths.h"
#include "content/wordbookstore.h"
#include "session/dialogs.h"
#include "shell/tfrm_main.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"

#include <QApplication>
#include <QFileInfo>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace
{

void UnitSelectionBiggestWordBook(benchmark::State &state)
{
    if (!QFileInfo::exists(qb::bench::programFolder() + u"/Data/PQ/xml/unit.xml"_s)) {
        state.SkipWithError("no demo textbook: build it into the program folder's Data first");
        return;
    }
    qb::bench::AnsweringDialogs dialogs;
    // Boxes answer at once, so a content question cannot stop the run; the current dialogs are
    // reset at the end.
    qb::Dialogs::setCurrent(&dialogs);
    qb::ShellAudio audio;
    audio.version = [] { return quint32(0x02040000); };
    qb::AudioEngine engine(qb::AudioEngine::Backend::Null);
    qb::SharedSound sound(engine);
    qb::WordBookStore books;
    qb::Services services { engine, sound, dialogs, books, nullptr, {} };
    qb::Tfrm_Main main(qb::ContentRoot(qb::bench::programFolder()), services, audio);
    // The edition timer is stopped and loadbanben is called by hand, so the PQ edition is loaded
    // at once and the timer cannot fire during the run.
    main.timer_banben.stop();
    main.resize(1148, 650);
    main.loadbanben(u"PQ"_s);

    // Find the unit with the most words, and any other unit to switch away to.
    QTreeWidgetItem *biggest = nullptr;
    QTreeWidgetItem *other = nullptr;
    qsizetype most = -1;
    QTreeWidgetItemIterator it(main.tv_mulu);
    // Selecting each leaf loads its words into UnitEnglish. A new maximum moves the previous
    // biggest into other, and the first smaller unit fills other. For example, with counts 5, 3
    // and 8: A becomes biggest, B becomes other, then C becomes biggest and A becomes other.
    for (; *it; ++it) {
        if ((*it)->childCount() > 0)
            continue;
        main.tv_mulu->setCurrentItem(*it);
        if (main.globals().UnitEnglish.size() > most) {
            most = main.globals().UnitEnglish.size();
            other = biggest ? biggest : other;
            biggest = *it;
        } else if (!other) {
            other = *it;
        }
    }
    if (!biggest || !other) {
        state.SkipWithError("the demo catalogue has fewer than two units");
        return;
    }
    // Switching to other is untimed, so each timed selection of biggest is a real change of unit.
    for (auto _ : state) {
        state.PauseTiming();
        main.tv_mulu->setCurrentItem(other);
        state.ResumeTiming();
        main.tv_mulu->setCurrentItem(biggest);
    }
    state.counters["words"] = double(most);
    qb::Dialogs::setCurrent(nullptr);
}

} // namespace

BENCHMARK(UnitSelectionBiggestWordBook)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return qb::bench::runWidgetBenchmarks(argc, argv); }
