// Word book reading and record updates on a volume-sized book: 2,000 words
// with 15 attributes each, in 20 units.
#include "content/safesave.h"
#include "content/wordbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pugixml.hpp>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

// Attribute text in the book is stored base64-encoded.
QByteArray b64(const QByteArray &text) { return text.toBase64(); }

QByteArray generatedBook()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<hanzi>\r\n";
    for (int i = 0; i < 2000; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Two-digit unit number, 100 words per unit. For example, i = 0 gives "01", i = 999 gives
        // 100 + 9 + 1 = 110, so "10", and i = 1999 gives "20". Elements are therefore lesson101_0
        // to lesson120_1999.
        const QByteArray unit = QByteArray::number(100 + i / 100 + 1).right(2);
        // English, Chinese, info and yinbiao, three juzi/juyi pairs, two snd_juzi, then Fav,
        // TestTotal and TestRight: 15 attributes.
        xml += "<lesson1" + unit + "_" + n + " English=\"" + b64("word" + n) + "\" Chinese=\""
            + b64("词语" + n) + "\" info=\"" + b64("n.") + "\" yinbiao=\"[w&#604;&#720;d]\"";
        for (int k = 1; k <= 3; ++k) {
            const QByteArray kk = QByteArray::number(k);
            xml += " juzi" + kk + "=\"" + b64("This is example sentence " + kk + " of word " + n + ".")
                + "\" juyi" + kk + "=\"" + b64("这是例句" + kk + "。") + "\"";
            // Only the first two example sentences get a sound time pair.
            if (k < 3)
                xml += " snd_juzi" + kk + "=\"" + b64("12.5,14.75") + "\"";
        }
        xml += " Fav=\"\" TestTotal=\"" + QByteArray::number(i % 7) + "\" TestRight=\""
            + QByteArray::number(i % 3) + "\"/>\r\n";
    }
    return xml + "</hanzi>\r\n";
}

struct Book {
    Book()
        : path(dir.filePath(u"hanzi1.xml"_s))
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(generatedBook()) < 0)
            std::abort();
    }
    QTemporaryDir dir;
    QString path;
};

Book &book()
{
    // Written once on first use and shared by every benchmark in this file.
    static Book b;
    return b;
}

void BM_ReadUnitWords(benchmark::State &state)
{
    for (auto _ : state) {
        // "lesson110" covers the words i = 900 to 999, so exactly 100 words are expected.
        const qb::UnitWords w = qb::ReadUnitWords(book().path, u"lesson110"_s);
        if (w.size() != 100)
            state.SkipWithError("wrong unit size");
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_ReadUnitWords)->Unit(benchmark::kMillisecond);

void BM_UpdateWordRecord(benchmark::State &state)
{
    qb::WordBookDocument doc;
    int position = 0;
    for (auto _ : state) {
        // Each iteration changes one word's record and saves the whole book back to book().path.
        if (!qb::UpdateWordRecord(doc, book().path, position, u"1"_s, u"TestTotal"_s, u"1"_s, u"TestRight"_s))
            state.SkipWithError("save failed");
        // 37 and 2000 share no factor, so the walk visits all 2000 positions before repeating. For
        // example, 0, 37, ..., 1998, then 2035 % 2000 = 35.
        position = (position + 37) % 2000;
    }
}
BENCHMARK(BM_UpdateWordRecord)->Unit(benchmark::kMillisecond);

// For comparison: the same document saved by pugixml straight over the
// file, then one fsync; no temporary file, no rename, no folder sync.
void BM_PlainSaveAndFsync(benchmark::State &state)
{
    pugi::xml_document doc;
    const QByteArray bytes = generatedBook();
    // parse_full keeps the declaration and other nodes, so the saved file holds the same content
    // as the input.
    doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_full);
    const QByteArray path = QFile::encodeName(book().dir.filePath(u"plain.xml"_s));
    for (auto _ : state) {
        if (!doc.save_file(path.constData(), "", pugi::format_raw))
            state.SkipWithError("save failed");
        // save_file works by path and hands back no descriptor, so the file is opened again only
        // to fsync it.
        const int fd = ::open(path.constData(), O_WRONLY);
        if (fd < 0 || ::fsync(fd) != 0)
            state.SkipWithError("fsync failed");
        ::close(fd);
    }
}
BENCHMARK(BM_PlainSaveAndFsync)->Unit(benchmark::kMillisecond);

// The safe save alone (bytes ready), to show where UpdateWordRecord's time goes.
void BM_SafeSaveOnly(benchmark::State &state)
{
    // The bytes are built once outside the loop, so only saveFileSafely is timed.
    const QByteArray bytes = generatedBook();
    const QString path = book().dir.filePath(u"safe.xml"_s);
    for (auto _ : state)
        qb::saveFileSafely(path, bytes);
}
BENCHMARK(BM_SafeSaveOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
