// The practice windows on the demo textbook: building the sentence table of
// its biggest unit, and showing the next question in sentence practice (the
// unit recording inflated and a sentence started) and in new-word practice.
// A question must be on show within one frame (16 ms); the table within 10 ms.
#include "benchsupport.h"
#include "content/contentpaths.h"
#include "content/lrcfile.h"
#include "content/wordbookstore.h"
#include "practice/bookwords.h"
#include "practice/sentencetable.h"
#include "practice/tfrm_sentence_prac.h"
#include "practice/tfrm_shengci_practice.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace
{

/// The demo unit timing file with the most lines, without its ".lrc".
QString biggestUnit()
{
    QString biggest;
    qsizetype most = -1;
    QDirIterator it(
        qb::bench::programFolder() + u"/Data"_s, { u"*.lrc"_s }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(u"/original/"_s))
            continue;
        const qsizetype lines = qb::readLrcFile(path).lines.size();
        if (lines > most) {
            most = lines;
            biggest = path.chopped(4);
        }
    }
    return biggest;
}

struct Demo {
    qb::bench::AnsweringDialogs dialogs { qb::BoxAnswer::Yes };
    qb::AudioEngine engine { qb::AudioEngine::Backend::Null };
    qb::SharedSound sound { engine };
    qb::WordBookStore books;
    qb::Services services { engine, sound, dialogs, books, nullptr, {} };
    qb::Session session;

    Demo()
    {
        qb::Dialogs::setCurrent(&dialogs);
        engine.init();
        session.root = qb::ContentRoot(qb::bench::programFolder());
        session.CurEdition = u"PQ"_s;
        session.CourseTitle = u"Unit"_s;
    }
    ~Demo() { qb::Dialogs::setCurrent(nullptr); }
};

void SentenceTableBiggestDemoUnit(benchmark::State &state)
{
    const QString unit = biggestUnit();
    if (unit.isEmpty()) {
        state.SkipWithError("no demo textbook: build it into the program folder's Data first");
        return;
    }
    QRandomGenerator random(1);
    qsizetype rows = 0;
    // What sentence practice does at each (re)start: read, decode, filter, shuffle.
    for (auto _ : state) {
        const qb::LrcLines lines = qb::readLrcFile(unit + u".lrc"_s);
        const auto table = qb::shuffleSentences(qb::readSentenceTable(lines.lines).sentences, random);
        rows = table.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["sentences"] = double(rows);
}

void ShowSentenceQuestion(benchmark::State &state)
{
    const QString unit = biggestUnit();
    if (unit.isEmpty()) {
        state.SkipWithError("no demo textbook: build it into the program folder's Data first");
        return;
    }
    Demo demo;
    demo.session.LrcBase = unit;
    demo.session.LessonBase = QString(unit).replace(u"/original/"_s, u"/Lesson/"_s);
    // Enough words for word-gap questions too: the whole volume's.
    qb::WordBookDocument book = demo.books.load(demo.session.root.wordBook(u"PQ"_s, 1));
    for (int n = 1; n <= qb::bookWordCount(book); ++n)
        demo.session.UnitEnglish << qb::bookWord(book, n).english;
    qb::Tfrm_sentence_Prac window(demo.session, demo.services);
    window.resize(1000, 640);
    window.show();
    if (window.table().isEmpty()) {
        state.SkipWithError("the biggest unit has no practice sentences");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (window.position() + 1 >= window.table().size())
            window.restart();
        window.optionChosen(window.question().rightSlot);
        state.ResumeTiming();
        window.Timer1Timer(); // the pause ends: the next question is shown
    }
    state.counters["sentences"] = double(window.table().size());
}

void ShowNewWordQuestion(benchmark::State &state)
{
    const QString demoBook = qb::ContentRoot(qb::bench::programFolder()).wordBook(u"PQ"_s, 1);
    QTemporaryDir dir;
    if (!QFileInfo::exists(demoBook) || !dir.isValid()) {
        state.SkipWithError("no demo textbook: build it into the program folder's Data first");
        return;
    }
    // A copy of the demo's first word book with every word in the new-word book.
    Demo demo;
    demo.session.root = qb::ContentRoot(dir.path());
    const QString copy = demo.session.root.wordBook(u"PQ"_s, 1);
    QDir().mkpath(QFileInfo(copy).path());
    QFile::copy(demoBook, copy);
    demo.books.modify(copy, [](qb::WordBookDocument &doc) {
        doc.forEachElement(
            [&doc](int position, pugi::xml_node) { doc.setAttribute(position, u"Fav"_s, u"1"_s); });
    });
    qb::OpenArgs args;
    args.volumeNo = 1;
    args.name = u"三年级上册"_s;
    qb::Tfrm_shengci_Practice window(demo.session, demo.services, args);
    window.show();
    window.btn1Click();
    for (auto _ : state) {
        state.PauseTiming();
        if (window.position() + 1 >= window.newWords().size())
            window.btn1Click();
        window.optionChosen(window.question().rightSlot); // counts are written here
        state.ResumeTiming();
        window.tim_passTimer(); // the pause ends: the next question is shown
    }
    state.counters["words"] = double(window.newWords().size());
}

} // namespace

BENCHMARK(SentenceTableBiggestDemoUnit)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowSentenceQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowNewWordQuestion)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return qb::bench::runWidgetBenchmarks(argc, argv); }
