// The word tools on the demo textbook: a search in the word table (it must
// answer in under 50 ms) and opening word detail study on the unit with the
// most words (under 100 ms).
#include "benchsupport.h"
#include "content/catalogue.h"
#include "content/contentpaths.h"
#include "content/settings.h"
#include "content/unitselection.h"
#include "content/wordbook.h"
#include "content/wordbookstore.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"
#include "wordtools/tfrmdcb.h"
#include "wordtools/tfrmwordstudy.h"
#include "wordtools/wordsearch.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace
{

/// The demo edition's session and the services over the null audio device.
struct Demo {
    qb::bench::AnsweringDialogs dialogs;
    qb::AudioEngine engine { qb::AudioEngine::Backend::Null };
    qb::SharedSound sound { engine };
    qb::WordBookStore books;
    // Services takes the members declared above it. C++ constructs members in declaration order,
    // so moving this line above them would pass it members not yet built.
    qb::Services services { engine, sound, dialogs, books, nullptr, {} };
    qb::Session g;
    qb::Catalogue catalogue;

    bool load()
    {
        // Returns false when the settings fail to load or the catalogue has no top nodes. Every
        // benchmark treats false as a missing demo textbook and skips.
        g.root = qb::ContentRoot(qb::bench::programFolder());
        const qb::SettingsLoad settings = qb::loadEditionSettings(g.root, u"PQ"_s);
        if (settings.error != qb::SettingsError::None)
            return false;
        g.applySettings(settings.settings);
        engine.init();
        // Read after applySettings, because it uses g.CurEdition, which that call sets.
        catalogue = qb::Catalogue::read(g.root.catalogue(g.CurEdition));
        return !catalogue.topNodes.empty();
    }

    /// Selects the unit with the most words, as the catalogue does.
    qsizetype selectBiggestUnit()
    {
        // Starting at -1 lets even a unit with zero words win. The result stays -1 when no unit's
        // words could be read.
        qsizetype most = -1;
        for (int t = 0; t < int(catalogue.topNodes.size()); ++t)
            for (int v = 0; v < int(catalogue.topNodes[size_t(t)].children.size()); ++v)
                for (int u = 0; u < int(catalogue.topNodes[size_t(t)].children[size_t(v)].children.size());
                     ++u) {
                    const auto place = qb::findUnit(catalogue, t, v, u);
                    if (!place)
                        continue;
                    const qb::UnitSelection s = qb::deriveUnitSelection(g.root, g.CurEdition, *place);
                    qb::UnitWords words;
                    // A unit whose word book throws ContentError is skipped rather than ending the
                    // search.
                    try {
                        words = books.unitWords(s.WordBookPath, s.unitKey);
                    } catch (const qb::ContentError &) {
                        continue;
                    }
                    // The comparison is strict, so on a tie the first unit found keeps the place.
                    if (words.size() <= most)
                        continue;
                    most = words.size();
                    // Copies the winning unit into the session, where Tfrmwordstudy reads it when
                    // it opens.
                    g.WordBookPath = s.WordBookPath;
                    g.UnitKey = s.unitKey;
                    g.UnitEnglish = words.UnitEnglish;
                    g.UnitChinese = words.UnitChinese;
                    g.UnitInfo = words.UnitInfo;
                    g.UnitYinbiao = words.UnitYinbiao;
                    g.UnitNodeIndex = words.UnitNodeIndex;
                }
        return most;
    }

    /// Every English word and meaning of the edition, to look up.
    QStringList queries() const
    {
        // A separate index, built only to collect the query texts. The table builds its own index
        // when it searches.
        qb::WordSearchIndex index;
        index.build(g.root, g.CurEdition, catalogue, books);
        QStringList q;
        // Five fixed texts come first, so queries is never empty and the modulo in WordTableSearch
        // never divides by zero.
        for (const QString &text : { u"a"_s, u"ap"_s, u"苹果"_s, u"zzz"_s, u"T-SHIRT"_s })
            q.append(text);
        for (const qb::WordSearchEntry &e : index.find(u"b"_s))
            q.append(e.english);
        return q;
    }
};

void WordTableSearch(benchmark::State &state)
{
    Demo demo;
    if (!demo.load()) {
        state.SkipWithError("no demo textbook: build it into the program folder's Data first");
        return;
    }
    qb::Tfrmdcb table(demo.g, demo.services);
    table.show();
    const QStringList queries = demo.queries();
    qsizetype i = 0;
    for (auto _ : state) {
        // A new text each time, so that every search is a fresh one.
        table.txtwordfind->setText(queries[i++ % queries.size()]);
        table.findWord();
    }
    state.counters["indexed words"] = double(table.searchIndex().size());
}

void WordTableFirstSearch(benchmark::State &state)
{
    Demo demo;
    if (!demo.load()) {
        state.SkipWithError("no demo textbook: build it into the program folder's Data first");
        return;
    }
    // The index is built by the first search; this is that search's cost.
    for (auto _ : state) {
        // Timing is paused around building and destroying the table, so only findWord is measured.
        state.PauseTiming();
        // A fresh table each iteration, so every timed findWord has to build its index again.
        auto table = std::make_unique<qb::Tfrmdcb>(demo.g, demo.services);
        table->show();
        table->txtwordfind->setText(u"apple"_s);
        state.ResumeTiming();
        table->findWord();
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}

void WordDetailOpenBiggestUnit(benchmark::State &state)
{
    Demo demo;
    if (!demo.load()) {
        state.SkipWithError("no demo textbook: build it into the program folder's Data first");
        return;
    }
    const qsizetype words = demo.selectBiggestUnit();
    QWidget panel;
    panel.resize(1148, 620);
    panel.show();
    for (auto _ : state) {
        // Building, placing and showing the window is the timed part. Deleting it is paused out of
        // the timing.
        auto *window = new qb::Tfrmwordstudy(demo.g, demo.services, &panel);
        window->setGeometry(panel.rect());
        window->show();
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
    state.counters["words"] = double(words);
}

} // namespace

BENCHMARK(WordTableSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(WordTableFirstSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(WordDetailOpenBiggestUnit)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return qb::bench::runWidgetBenchmarks(argc, argv); }
